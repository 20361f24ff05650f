// The Win32 backend with real windows: layout applied to the child windows,
// the virtual list view's rows and selection, the aqua paint of an unfocused
// selection, combo-box notifications, key preview, deferred closing, menus,
// timers and modal loops. The window tests need an X server under Wine and
// skip without one (tests/wine/gui_smoke.sh runs them with one).
#ifdef _WIN32
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "platform/widgets/lists.h"
#include "support/win32_demo_fixture.h"

namespace kfk {
namespace {

using test::InParent;

// ---- Rules that need no window ----

TEST(Win32AccessKey, FindsTheCharacterAfterASingleAmpersand) {
    // A key of 0 stands for a caption without an access key. The character comes back as written,
    // with no change of case: "&Read" gives 'R' and "&&x&y" gives 'y'.
    struct Case {
        const char16_t* caption;
        wchar_t key;
    };
    // In "&&x&y" the first two ampersands are consumed together as a literal one, so the search
    // goes on to the "&" before y. In "trailing&" nothing follows the ampersand, so there is no
    // key.
    const Case cases[] = {
        {u"キー(&K)", L'K'}, {u"&Read", L'R'}, {u"no key", 0}, {u"", 0},
        {u"a && b", 0},       // a literal ampersand is no access key
        {u"&&x&y", L'y'},     // the first single "&" counts
        {u"trailing&", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(win32::AccessKey(c.caption), c.key) << U16ToUtf8(c.caption);
}

// CreationOrder applies two rules: tab stops are sorted by TabOrder among the positions tab stops
// already held, and a label is then moved directly before the sibling it focuses. The order counts
// because the dialog manager looks for the next tab stop in the order in which the controls were
// created.
TEST(Win32CreationOrder, TabStopsSortedInTheirSlotsAndLabelsBeforeTheirControl) {
    struct Child {
        const char* name;
        // -1 marks a child that is no tab stop and so takes no part in the sorting.
        int tabOrder;
        const char* focuses;   // labels only: the sibling their access key focuses
    };
    struct Case {
        const char* title;
        std::vector<Child> children;
        std::vector<std::string> expected;
    };
    // In the second case the tab stops hold positions 1 and 3; sorted they are a, b, while x and y
    // stay at 0 and 2. In the third, sorting gives label, button, combo, and then the label moves
    // to just before combo.
    const Case cases[] = {
        {"tab stops already in order", {{"a", 0, nullptr}, {"b", 1, nullptr}}, {"a", "b"}},
        {"tab stops swapped, others keep their place",
         {{"x", -1, nullptr}, {"b", 1, nullptr}, {"y", -1, nullptr}, {"a", 0, nullptr}},
         {"x", "a", "y", "b"}},
        {"label moves before its control",
         {{"label", -1, "combo"}, {"combo", 1, nullptr}, {"button", 0, nullptr}},
         {"button", "label", "combo"}},
        {"label of a control elsewhere stays", {{"label", -1, "away"}, {"b", 0, nullptr}}, {"label", "b"}},
    };
    for (const Case& c : cases) {
        TForm form("Form");
        // A second panel gives one label a FocusControl outside the list being ordered, so there
        // is no sibling to move it to.
        TPanel* elsewhere = form.MakeControl<TPanel>(&form, "Elsewhere");
        TButton* away = form.MakeControl<TButton>(elsewhere, "away");
        TPanel* parent = form.MakeControl<TPanel>(&form, "Parent");
        std::map<std::string, TControl*> made;
        for (const Child& ch : c.children) {
            // Only labels and tab stops matter to the order, so even the child named "combo" is a
            // plain button.
            TControl* control = ch.focuses ? static_cast<TControl*>(form.MakeControl<TLabel>(parent, ch.name))
                                           : form.MakeControl<TButton>(parent, ch.name);
            control->TabOrder = ch.tabOrder;
            made[ch.name] = control;
        }
        // A second pass, because a label can name a child that comes later in the list and is not
        // made until the first pass is over.
        for (const Child& ch : c.children)
            if (ch.focuses)
                static_cast<TLabel*>(made[ch.name])->FocusControl =
                    std::string(ch.focuses) == "away" ? static_cast<TControl*>(away) : made[ch.focuses];
        std::vector<std::string> order;
        for (TControl* control : win32::CreationOrder(parent->Controls())) order.push_back(control->Name);
        EXPECT_EQ(order, c.expected) << c.title;
    }
}

// ---- Real windows ----

std::wstring WindowText(HWND hwnd) {
    // The zeroed buffer makes a failed call read as an empty text; a text of 512 characters or
    // more comes back cut.
    wchar_t buf[512] = {};
    GetWindowTextW(hwnd, buf, 512);
    return buf;
}

// The cast works because wchar_t is a 16-bit UTF-16 unit on Windows, the same size as char16_t.
std::wstring Wide(const char16_t* s) { return std::wstring(reinterpret_cast<const wchar_t*>(s)); }

// Asks the control itself for a cell's text, so the answer shows what the control got from the
// widget. The buffer starts zeroed, so a row the control does not have reads as an empty string.
std::wstring ItemText(HWND list, int row, int column) {
    wchar_t buf[512] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = buf;
    item.cchTextMax = 512;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return buf;
}

class Win32BackendTest : public test::Win32DemoTest {
protected:
    Win32BackendTest() : Win32DemoTest(300) {}
};

TEST_F(Win32BackendTest, ChildWindowsTakeTheWidgetBoundsWhenTheFrameIsResized) {
    auto& d = ShowDemo();
    HWND frame = WindowOf(d.Form);
    ASSERT_NE(frame, nullptr);
    RECT client, window;
    GetClientRect(frame, &client);
    EXPECT_EQ(client.right, 784);
    EXPECT_EQ(client.bottom, 571);
    GetWindowRect(frame, &window);
    // SetWindowPos takes the outer size while the test thinks in client sizes, so the frame's
    // share is measured once and added to each size. A client rectangle starts at 0, 0, which
    // makes right and bottom its width and height.
    int extraW = (window.right - window.left) - client.right, extraH = (window.bottom - window.top) - client.bottom;

    // The steps grow both sides, shrink both, then widen while keeping the height low, so a layout
    // that only follows growth would fail.
    const SIZE sizes[] = {{900, 700}, {640, 480}, {1000, 520}};
    for (SIZE size : sizes) {
        // The flags make the system ignore the null window and the position 0, 0; only the size
        // changes.
        SetWindowPos(frame, nullptr, 0, 0, size.cx + extraW, size.cy + extraH, SWP_NOMOVE | SWP_NOZORDER);
        PumpFor(50);
        GetClientRect(frame, &client);
        // Stops here if the system did not grant the size, since the comparisons below would then
        // measure against the wrong edges.
        ASSERT_EQ(client.right, size.cx);
        ASSERT_EQ(client.bottom, size.cy);
        EXPECT_EQ(d.Form.ClientWidth(), size.cx);
        EXPECT_EQ(d.Form.ClientHeight(), size.cy);
        for (TControl* c : std::initializer_list<TControl*>{d.PanelTop, d.Label1, d.Button1, d.LabelStatus, d.PanelClient,
                                                            d.ListView1, d.ListView2})
            EXPECT_EQ(InParent(WindowOf(*c)), c->BoundsRect()) << c->Name << " at " << size.cx << "x" << size.cy;
        // A drop-down combo box's field keeps the height its font gives it.
        Rect combo = InParent(WindowOf(*d.ComboBox1));
        EXPECT_EQ(combo.Left, d.ComboBox1->Left());
        EXPECT_EQ(combo.Top, d.ComboBox1->Top());
        EXPECT_EQ(combo.Width(), d.ComboBox1->Width());
        // The client-aligned list view reaches the right and bottom edges.
        Rect list2 = InParent(WindowOf(*d.ListView2));
        EXPECT_EQ(list2.Right, size.cx);
        // The rectangle is relative to PanelClient, which begins under PanelTop, so the height of
        // PanelTop is taken off.
        EXPECT_EQ(list2.Bottom, size.cy - d.PanelTop->Height());
    }
}

TEST_F(Win32BackendTest, MinimumTrackSizeComesFromTheForm) {
    auto& d = ShowDemo(10);
    MINMAXINFO info{};
    // Sending the message directly with a zeroed structure shows just what the window's handler
    // fills in. The minimum track size is that of the whole window, frame included.
    SendMessageW(WindowOf(d.Form), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 500);
    EXPECT_EQ(info.ptMinTrackSize.y, 400);
}

TEST_F(Win32BackendTest, ListViewShowsTheWidgetRowsAndFollowsARefill) {
    auto& d = ShowDemo(300);
    HWND list = WindowOf(*d.ListView1);
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 300);
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    EXPECT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 4);   // three columns and the spacer
    // The first and last rows, one in the middle, and row 2, whose "&" is checked again below.
    for (int row : {0, 2, 150, 299}) {
        TListRow expected = demo::DemoRow(row);
        EXPECT_EQ(ItemText(list, row, 0), Wide(expected.Caption.c_str())) << row;
        EXPECT_EQ(ItemText(list, row, 1), Wide(expected.SubItems[0].c_str())) << row;
        EXPECT_EQ(ItemText(list, row, 2), Wide(expected.SubItems[1].c_str())) << row;
    }
    // The ampersand stays in the text: a list cell does not treat it as an access-key prefix.
    EXPECT_EQ(ItemText(list, 2, 2), L"検索&置換 2");
    // Starting from -1 searches from the first row, and a result of -1 means that no row has the
    // state.
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 5);

    d.FillList1(20);   // a refill clears the selection
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 20);
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), -1);
    // Selection and focus are two separate states in a list view, so each is asked for by itself.
    d.ListView1->SelectAndFocusRow(3);
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 3);
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 3);
    EXPECT_EQ(ItemText(list, 19, 0), L"019");
    EXPECT_EQ(ItemText(list, 20, 0), L"");   // past the rows
}

TEST_F(Win32BackendTest, SelectionMadeInTheControlReachesTheWidget) {
    auto& d = ShowDemo(50);
    HWND list = WindowOf(*d.ListView1);
    LVITEMW item{};
    // stateMask says which bits to change and state what to set them to; with both equal, the two
    // bits are switched on. The row goes in the message's first parameter.
    item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, 8, reinterpret_cast<LPARAM>(&item));   // as the keyboard does
    // Nothing calls the widget here, so it can learn of row 8 only from the control's
    // notification.
    EXPECT_EQ(d.ListView1->SelectedIndex(), 8);
    EXPECT_EQ(d.ListView1->FocusedIndex(), 8);
}

TEST_F(Win32BackendTest, SelectedRowOfTheUnfocusedViewIsPaintedAqua) {
    auto& d = ShowDemo(60);
    HWND list1 = WindowOf(*d.ListView1), list2 = WindowOf(*d.ListView2);
    // The demo selects row 5 of ListView1 and gives ListView2 the focus.
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == list2; }, 2000));
    EXPECT_EQ(d.Form.ActiveControl(), d.ListView2);
    const COLORREF aqua = RGB(0, 255, 255);
    // Samples near the left edge at half the row's height. RowBounds is used directly as window
    // pixels, which holds only while the scale is 96 DPI.
    auto pixelInRow = [&](TListView* view, HWND hwnd, int row) {
        Rect r = view->RowBounds(row);
        return PixelOf(hwnd, r.Left + 2, (r.Top + r.Bottom) / 2);
    };
    EXPECT_EQ(pixelInRow(d.ListView1, list1, 5), aqua);
    EXPECT_NE(pixelInRow(d.ListView1, list1, 6), aqua);   // not selected
    EXPECT_NE(pixelInRow(d.ListView2, list2, 0), aqua);   // selected, but focused: the system highlight

    // Moving the focus has to repaint both views: row 5 of ListView1 changes from aqua to the
    // system highlight, and row 0 of ListView2 goes the other way.
    d.Form.FocusControl(d.ListView1);
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == list1; }, 2000));
    EXPECT_NE(pixelInRow(d.ListView1, list1, 5), aqua);
    EXPECT_EQ(pixelInRow(d.ListView2, list2, 0), aqua);
}

TEST_F(Win32BackendTest, PickedComboItemIsTheTextWhenOnClickRuns) {
    auto& d = ShowDemo(10);
    HWND combo = WindowOf(*d.ComboBox1);
    u16 widgetText;
    std::wstring windowText;
    int clicks = 0;
    // The texts are copied while the handler runs, because a text that was updated only after
    // OnClick would look right by the time the checks are made.
    d.ComboBox1->OnClick = [&] {
        ++clicks;
        widgetText = d.ComboBox1->Text();
        windowText = WindowText(combo);
    };
    // A click in the drop-down list: the list selection moves, the edit part
    // still shows the old text, and the parent hears CBN_SELCHANGE.
    SendMessageW(combo, CB_SETCURSEL, 2, 0);
    COMBOBOXINFO info{};
    // GetComboBoxInfo fails unless the size is filled in beforehand.
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(combo, &info));
    SetWindowTextW(info.hwndItem, L"old text");
    // CB_SETCURSEL sends no notification, so the one a user's click would cause is sent to the
    // parent by hand, with the control's id in the low word and the code in the high word.
    SendMessageW(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    // Exactly one: bringing the edit part up to date must not run OnClick again.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(widgetText, u"Ctrl+Key");
    EXPECT_EQ(windowText, L"Ctrl+Key");
    EXPECT_EQ(d.ComboBox1->ItemIndex(), 2);
}

TEST_F(Win32BackendTest, ComboKeyPressDecidesWhichCharactersAreTyped) {
    auto& d = ShowDemo(10);
    HWND combo = WindowOf(*d.ComboBox1);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(combo, &info));
    struct Case {
        wchar_t ch;
        const wchar_t* expected;
    };
    const Case cases[] = {{L'x', L"x"}, {L'\r', L""}, {27, L""}, {L'漢', L"漢"}};   // the demo drops Enter and Escape
    for (const Case& c : cases) {
        // Emptied before each character, so the expected string is the whole text and not an
        // addition to the last case.
        d.ComboBox1->SetText(u"");
        // The character goes to the edit window inside the combo box, which is where typing
        // arrives, and not to the combo box's own window.
        SendMessageW(info.hwndItem, WM_CHAR, c.ch, 1);
        EXPECT_EQ(WindowText(combo), c.expected) << static_cast<int>(c.ch);
        // The widget is checked as well as the window: a dropped character must reach neither, and
        // an accepted one must reach both.
        EXPECT_EQ(Wide(d.ComboBox1->Text().c_str()), c.expected) << static_cast<int>(c.ch);
    }
}

TEST_F(Win32BackendTest, KeyPreviewSeesEscapeAimedAtAFocusedListView) {
    for (bool preview : {true, false}) {
        auto& d = ShowDemo(10);
        d.Form.KeyPreview = preview;
        HWND list = WindowOf(*d.ListView1);
        // The demo starts with the focus in ListView2, so it is moved to the list the key is aimed
        // at.
        d.Form.FocusControl(d.ListView1);
        ASSERT_TRUE(PumpUntil([&] { return GetFocus() == list; }, 2000));
        // Posted and not sent, so that the key passes through the message loop as a real one does;
        // a sent message would go straight to the list's window procedure.
        PostMessageW(list, WM_KEYDOWN, VK_ESCAPE, 1);
        PumpFor(50);
        if (preview) {
            // The whole vector is compared, so a key that was previewed twice fails too.
            EXPECT_EQ(d.KeysPreviewed, std::vector<uint16_t>{VK_ESCAPE});
            EXPECT_EQ(d.LabelStatus->Caption(), u"Esc");
        } else {
            EXPECT_TRUE(d.KeysPreviewed.empty());
        }
    }
}

TEST_F(Win32BackendTest, CloseArrivingWhileAHandlerPumpsWaitsForTheHandler) {
    auto& d = ShowDemo(10);
    HWND frame = WindowOf(d.Form);
    bool visibleAfterPump = false, openAfterPump = false;
    int closes = 0;
    d.Form.OnClose = [&] { ++closes; };
    // The close request is queued and pumped while this handler is still running, and the state is
    // noted before it returns: the form must still be visible and open at that point.
    d.Button1->OnClick = [&] {
        PostMessageW(frame, WM_CLOSE, 0, 0);
        Application().ProcessMessages();
        visibleAfterPump = IsWindowVisible(frame) != FALSE;
        openAfterPump = d.Form.IsOpen();
    };
    // The click is sent, so it returns after the handler has. No messages are pumped before the
    // checks, so the postponed close must already have run by then.
    SendMessageW(WindowOf(*d.Button1), BM_CLICK, 0, 0);
    EXPECT_TRUE(visibleAfterPump);
    EXPECT_TRUE(openAfterPump);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(d.Form.IsOpen());
    EXPECT_FALSE(IsWindowVisible(frame));
    EXPECT_TRUE(IsWindow(frame));   // hidden, not destroyed: the form object decides that
}

TEST_F(Win32BackendTest, MenuBarMirrorsTheItemsAndRunsTheirHandlers) {
    auto& d = ShowDemo(10);
    HWND frame = WindowOf(d.Form);
    HMENU bar = GetMenu(frame);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(GetMenuItemCount(bar), 1);
    wchar_t text[64] = {};
    GetMenuStringW(bar, 0, text, 64, MF_BYPOSITION);
    EXPECT_STREQ(text, L"ファイル(&F)");
    HMENU file = GetSubMenu(bar, 0);
    ASSERT_EQ(GetMenuItemCount(file), 3);
    // Position 1 of the three entries is the line between the two commands.
    EXPECT_TRUE(GetMenuState(file, 1, MF_BYPOSITION) & MF_SEPARATOR);
    // The widget's CommandId is also the id of the native item, so one number serves to look up
    // the state and to send the command.
    UINT id = static_cast<UINT>(d.MenuShowStatus->CommandId);
    EXPECT_TRUE(GetMenuState(file, id, MF_BYCOMMAND) & MF_CHECKED);

    // For a menu choice the high word and the last parameter are both zero; a control's
    // notification carries its window there instead.
    SendMessageW(frame, WM_COMMAND, MAKEWPARAM(id, 0), 0);   // the handler unchecks it and hides the status
    EXPECT_FALSE(d.MenuShowStatus->Checked());
    EXPECT_FALSE(GetMenuState(file, id, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(IsWindowVisible(WindowOf(*d.LabelStatus)));

    // The caption changes after the native menu was made, so the change has to be passed on to the
    // existing item.
    d.MenuExit->SetCaption(u"閉じる(&C)");
    GetMenuStringW(file, static_cast<UINT>(d.MenuExit->CommandId), text, 64, MF_BYCOMMAND);
    EXPECT_STREQ(text, L"閉じる(&C)");
}

TEST_F(Win32BackendTest, LabelAccessKeyFocusesItsFocusControl) {
    auto& d = ShowDemo(10);
    HWND combo = WindowOf(*d.ComboBox1);
    // Waits until the demo's starting focus has settled, because the key below is posted to
    // whichever window has the focus.
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == WindowOf(*d.ListView2); }, 2000));
    // Bit 29 of the last parameter says that Alt was held down.
    PostMessageW(GetFocus(), WM_SYSCHAR, L'k', static_cast<LPARAM>(1) << 29);   // Alt+K
    ASSERT_TRUE(PumpUntil([&] { return d.Form.ActiveControl() == d.ComboBox1; }, 2000));
    HWND focus = GetFocus();
    // A focused combo box usually hands the focus to the edit window inside it, so a child counts
    // as well.
    EXPECT_TRUE(focus == combo || IsChild(combo, focus));
}

TEST_F(Win32BackendTest, TabOrderFollowsTabOrderAcrossPanels) {
    auto& d = ShowDemo(10);
    HWND frame = WindowOf(d.Form);
    HWND combo = WindowOf(*d.ComboBox1);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    // Inside the combo box the focus sits in its edit window, so that window is where the first
    // step starts.
    ASSERT_TRUE(GetComboBoxInfo(combo, &info));
    // From each control, the next tab stop the dialog manager picks.
    struct Step {
        HWND from;
        HWND to;
        const char* what;
    };
    const Step steps[] = {
        {info.hwndItem, WindowOf(*d.Button1), "combo -> button"},
        {WindowOf(*d.Button1), WindowOf(*d.ListView1), "button -> first list (into the next panel)"},
        {WindowOf(*d.ListView1), WindowOf(*d.ListView2), "first list -> second list"},
    };
    for (const Step& s : steps) {
        // Only asks for the next tab stop and moves no focus. The search enters a panel only if
        // the panel has the control-parent style, which the step from the button to the first list
        // depends on.
        HWND next = GetNextDlgTabItem(frame, s.from, FALSE);
        // The answer may be a window inside the expected control, as with a combo box.
        EXPECT_TRUE(next == s.to || IsChild(s.to, next)) << s.what;
    }
}

TEST_F(Win32BackendTest, TimerFiresThroughTheMessageLoop) {
    auto& d = ShowDemo(10);
    auto* timer = d.Form.Make<TTimer>("Timer1");
    int fired = 0;
    timer->Interval = 20;
    timer->OnTimer = [&] {
        ++fired;
        timer->SetEnabled(false);   // one-shot, as the program's timers are
    };
    timer->SetEnabled(true);
    EXPECT_TRUE(PumpUntil([&] { return fired > 0; }, 3000));
    // Five more intervals of 20 ms: a timer that was not really stopped would fire again in this
    // time.
    PumpFor(100);
    EXPECT_EQ(fired, 1);
}

TEST_F(Win32BackendTest, ModalFormDisablesItsOwnerUntilItCloses) {
    auto& d = ShowDemo(10);
    HWND owner = WindowOf(d.Form);
    // Naming the demo's form as owner decides which window is disabled and which one the modal
    // form is centred over.
    TForm modal("ModalForm", &d.Form);
    modal.SetCaption(u"modal");
    modal.SetClientSize(300, 200);
    modal.Position = FormPosition::OwnerFormCenter;
    auto* timer = modal.Make<TTimer>("CloseTimer");
    // Both start at the value that fails, so the checks also catch a timer that never ran.
    bool ownerEnabledWhileModal = true, modalVisible = false;
    timer->Interval = 50;
    // ShowModal does not return while the form is open, so the look at both windows and the
    // closing have to happen inside its message loop.
    timer->OnTimer = [&] {
        timer->SetEnabled(false);
        ownerEnabledWhileModal = IsWindowEnabled(owner) != FALSE;
        modalVisible = IsWindowVisible(WindowOf(modal)) != FALSE;
        modal.Close();
    };
    // Started before ShowModal, since no statement after that call runs until the form has closed.
    timer->SetEnabled(true);
    modal.ShowModal();   // returns when the timer has closed it
    EXPECT_TRUE(modalVisible);
    EXPECT_FALSE(ownerEnabledWhileModal);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_FALSE(IsWindowVisible(WindowOf(modal)));
    // Centred over the owner.
    RECT o, m;
    GetWindowRect(owner, &o);
    GetWindowRect(WindowOf(modal), &m);
    // The centres are halved as whole numbers, so an odd width or height can put them one pixel
    // apart.
    EXPECT_NEAR((m.left + m.right) / 2, (o.left + o.right) / 2, 1);
    EXPECT_NEAR((m.top + m.bottom) / 2, (o.top + o.bottom) / 2, 1);
}

TEST_F(Win32BackendTest, ListBoxMemoAndEditMirrorTheirWidgets) {
    TForm form("ListsForm");
    form.SetClientSize(400, 300);
    auto* box = form.MakeControl<TListBox>(&form, "ListBox1");
    box->SetBounds(0, 0, 200, 150);
    box->TabOrder = 0;
    auto* memo = form.MakeControl<TMemo>(&form, "Memo1");
    memo->SetBounds(200, 0, 200, 150);
    memo->ReadOnly = true;
    memo->TabOrder = 1;
    auto* edit = form.MakeControl<TEdit>(&form, "Edit1");
    edit->SetBounds(0, 160, 200, 25);
    edit->TabOrder = 2;
    auto* radios = form.MakeControl<TRadioGroup>(&form, "RadioGroup1");
    radios->SetBounds(200, 160, 200, 120);
    for (const char16_t* item : {u"一", u"二", u"三"}) radios->AddItem(item);
    // Added while the box has no window, so it has to be carried over when the window is made.
    box->AddItem(u"before show");
    form.Show();
    PumpFor(50);
    HWND boxWindow = WindowOf(*box), memoWindow = WindowOf(*memo), editWindow = WindowOf(*edit);
    ASSERT_NE(boxWindow, nullptr);

    // Items added one by one after the window exists, then a clear and a refill.
    for (const char16_t* item : {u"行 1", u"行 2", u"行 3"}) box->AddItem(item);
    // One item from before the window existed and three from after.
    EXPECT_EQ(SendMessageW(boxWindow, LB_GETCOUNT, 0, 0), 4);
    box->ClearItems();
    for (const char16_t* item : {u"a", u"b"}) box->AddItem(item);
    ASSERT_EQ(SendMessageW(boxWindow, LB_GETCOUNT, 0, 0), 2);
    wchar_t text[64] = {};
    SendMessageW(boxWindow, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L"b");
    box->SetItemIndex(1);
    EXPECT_EQ(SendMessageW(boxWindow, LB_GETCURSEL, 0, 0), 1);
    // The user picks row 0: the box tells its parent, the widget follows and runs OnClick.
    int clicks = 0;
    // Set after SetItemIndex, so the count covers only the pick that follows.
    box->OnClick = [&] { ++clicks; };
    SendMessageW(boxWindow, LB_SETCURSEL, 0, 0);
    // LB_SETCURSEL moves the selection silently; the notification a real click would cause is sent
    // by hand.
    SendMessageW(GetParent(boxWindow), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(boxWindow), LBN_SELCHANGE), reinterpret_cast<LPARAM>(boxWindow));
    EXPECT_EQ(box->ItemIndex(), 0);
    EXPECT_EQ(clicks, 1);

    memo->SetLines({u"一行目", u"", u"三行目"});
    // The lines are joined by CR LF with none after the last, unlike a saved string list, which
    // ends each line with one.
    EXPECT_EQ(WindowText(memoWindow), L"一行目\r\n\r\n三行目");
    EXPECT_TRUE(GetWindowLongPtrW(memoWindow, GWL_STYLE) & ES_READONLY);
    // The point lies inside the memo but clear of its three short lines, so it shows the
    // background.
    EXPECT_EQ(PixelOf(memoWindow, 150, 100), GetSysColor(COLOR_WINDOW));   // not the grey of a read-only edit
    memo->SetWordWrap(true);   // a new window in the same place
    // The handle is fetched again because memoWindow belongs to the window that was replaced.
    HWND wrapped = WindowOf(*memo);
    // This style makes long lines scroll sideways instead of wrapping, so its absence shows that
    // wrapping is on.
    EXPECT_FALSE(GetWindowLongPtrW(wrapped, GWL_STYLE) & ES_AUTOHSCROLL);
    EXPECT_EQ(WindowText(wrapped), L"一行目\r\n\r\n三行目");
    EXPECT_EQ(InParent(wrapped), memo->BoundsRect());

    // First from window to widget by typing, then from widget to window by SetText.
    SendMessageW(editWindow, WM_CHAR, L'字', 1);
    EXPECT_EQ(edit->Text(), u"字");
    edit->SetText(u"abc");
    EXPECT_EQ(WindowText(editWindow), L"abc");

    int buttons = 0;
    // Walks the direct children of the group's window: one button for each of the three items.
    for (HWND child = GetWindow(WindowOf(*radios), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) ++buttons;
    EXPECT_EQ(buttons, 3);
}

// What FrameOf says a form's window will add to its client area, before the
// window exists, is what the window adds once made: with and without a menu bar.
TEST_F(Win32BackendTest, FrameOfAFormIsWhatItsWindowAddsToItsClientArea) {
    for (bool menu : {false, true}) {
        TForm form(menu ? "MenuForm" : "PlainForm");
        // The minimize box changes along with the menu, so the two rounds differ in the window's
        // style as well as in the menu bar.
        form.MinimizeBox = menu;
        if (menu) {
            form.Menu = form.Make<TMainMenu>("MainMenu1");
            auto* item = form.Make<TMenuItem>(form.Menu, "MenuFile");
            item->SetCaption(u"&File");
            item->CommandId = form.AllocateCommandId();
        }
        form.SetClientSize(600, 300);
        // Has to be asked before Show: the point is the prediction made while there is no window
        // to measure.
        const WindowFrame before = Application().GetBackend().FrameOf(form);
        form.Show();
        PumpFor(50);
        RECT window{}, client{};
        GetWindowRect(WindowOf(form), &window);
        GetClientRect(WindowOf(form), &client);
        EXPECT_EQ(before.Width, (window.right - window.left) - client.right) << form.Name;
        EXPECT_EQ(before.Height, (window.bottom - window.top) - client.bottom) << form.Name;
        // The client width of 600 is in design pixels; ToScreen turns it into the real pixels of
        // the window.
        EXPECT_EQ(before.ToScreen(600), client.right) << form.Name;
        // The DPI assumed beforehand must be the one the window really has, or the sizes above
        // would agree only by chance.
        EXPECT_EQ(Application().GetBackend().FrameOf(form).Dpi, before.Dpi) << form.Name;
    }
}

// The memo's top line is a line of its text: the first the edit control
// shows, with the caret at its start, before and after word wrap (when the
// control counts more lines for the same text).
TEST_F(Win32BackendTest, MemoShowsItsTopLineFirstWithAndWithoutWordWrap) {
    TForm form("MemoForm");
    form.SetClientSize(300, 200);
    auto* memo = form.MakeControl<TMemo>(&form, "Memo1");
    memo->SetBounds(0, 0, 300, 200);
    memo->ReadOnly = true;
    memo->VerticalScrollBar = true;
    memo->TabOrder = 0;
    std::vector<u16> lines;
    // The tails are 0, 40 or 80 characters long in turn, so that some lines wrap in a memo 300
    // wide and others do not. With wrapping on, the control's line numbers then differ from the
    // text's.
    for (int i = 0; i < 100; ++i) lines.push_back(u"行 " + IntToU16(i) + u" " + u16(static_cast<size_t>(i % 3) * 40, u'x'));
    memo->SetLines(lines);
    form.Show();
    PumpFor(50);
    // Where the first line shown starts and where the caret is, as character
    // positions; the start of line n is after n lines and their CR LF.
    auto shown = [&] {
        // Fetched on each call, because switching word wrap replaces the window.
        HWND w = WindowOf(*memo);
        // This counts lines as displayed, so a wrapped line counts several times. EM_LINEINDEX
        // turns the number into a character position, which means the same with and without
        // wrapping.
        const auto first = SendMessageW(w, EM_GETFIRSTVISIBLELINE, 0, 0);
        DWORD caret = 0;
        // Gives the start of the selection, which is the caret's position when nothing is
        // selected.
        SendMessageW(w, EM_GETSEL, reinterpret_cast<WPARAM>(&caret), 0);
        return std::make_pair(static_cast<size_t>(SendMessageW(w, EM_LINEINDEX, static_cast<WPARAM>(first), 0)),
                              static_cast<size_t>(caret));
    };
    auto startOf = [&](size_t n) {
        size_t at = 0;
        for (size_t i = 0; i < n; ++i) at += lines[i].size() + 2;
        return std::make_pair(at, at);
    };
    memo->SetTopLine(60);
    EXPECT_EQ(shown(), startOf(60));
    memo->SetWordWrap(true);
    PumpFor(50);
    EXPECT_EQ(shown(), startOf(60)) << "after word wrap";
    memo->SetTopLine(0);
    EXPECT_EQ(shown(), startOf(0)) << "back to the top";
}

}  // namespace
}  // namespace kfk
#endif  // _WIN32
