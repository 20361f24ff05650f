/*
 * Builds a form in one constructor pass and fills it with computed sample rows, so a test can
 * predict each cell from its row number. Containers are made before the controls placed in them,
 * and rows are added once the columns exist. Handlers are connected next, most of them writing to
 * the status label, and the selection and focus come last. The handlers capture the object's
 * address, so it has to stay where it was built.
 */
#include "wine/demo_form.h"

#include "ui/row_painter.h"

namespace kfk::demo {

namespace {

// DemoRow and the second list index this with % 10, and kKeys below with % 6; change those numbers
// along with the tables.
const char16_t* const kCommands[] = {
    u"ファイルを開く", u"名前の変更", u"検索&置換", u"ディレクトリ移動", u"圧縮ファイル作成", u"表示の切り替え",
    u"コピー", u"移動", u"削除", u"属性の変更",
};
const char16_t* const kKeys[] = {u"A", u"Shift+B", u"Ctrl+C", u"Alt+D", u"F5", u"Enter"};

// Keeps the last three digits and pads with zeros: 7 gives 007, 1234 gives 234. Codes therefore
// repeat from row 1000 on.
u16 ThreeDigits(int n) {
    u16 s = IntToU16(n % 1000);
    while (s.size() < 3) s.insert(s.begin(), u'0');
    return s;
}

}  // namespace

// Row 13 gets code 013, key Shift+B (13 % 6 = 1) and the fourth command followed by 13. The number
// keeps command texts distinct although the tables repeat.
TListRow DemoRow(int i) {
    u16 command = kCommands[i % 10];
    command += u' ';
    command += IntToU16(i);
    return {ThreeDigits(i), {kKeys[i % 6], command}};
}

DemoForm::DemoForm(int rows) {
    Form.SetCaption(u"kelbFMkey widget demo - ウィジェット");
    Form.SetFont(Font{u"ＭＳ ゴシック", 19});
    // Lets Form.OnKeyDown see a key before the focused control does.
    Form.KeyPreview = true;
    Form.MinTrackWidth = 500;
    Form.MinTrackHeight = 400;
    // The bounds below add up to this size: heights 41 + 530 = 571, widths 480 + 304 = 784.
    Form.SetClientSize(784, 571);

    Menu = Form.Make<TMainMenu>("MainMenu1");
    Form.Menu = Menu;
    MenuFile = Form.Make<TMenuItem>(Menu, "MenuFile");
    MenuFile->SetCaption(u"ファイル(&F)");
    MenuShowStatus = Form.Make<TMenuItem>(MenuFile, "MenuShowStatus");
    MenuShowStatus->SetCaption(u"状態を表示(&S)");
    MenuShowStatus->SetChecked(true);
    // A caption of a single hyphen makes the item a separator line.
    Form.Make<TMenuItem>(MenuFile, "MenuSeparator1")->SetCaption(u"-");
    MenuExit = Form.Make<TMenuItem>(MenuFile, "MenuExit");
    MenuExit->SetCaption(u"終了(&X)");

    PanelTop = Form.MakeControl<TPanel>(&Form, "PanelTop");
    PanelTop->SetBounds(0, 0, 784, 41);
    PanelTop->SetAlign(Align::Top);
    PanelTop->TabOrder = 0;
    Label1 = Form.MakeControl<TLabel>(PanelTop, "Label1");
    Label1->SetBounds(14, 12, 70, 19);
    Label1->SetCaption(u"キー(&K)");
    ComboBox1 = Form.MakeControl<TComboBox>(PanelTop, "ComboBox1");
    ComboBox1->SetBounds(90, 8, 160, 27);
    ComboBox1->TabOrder = 0;
    for (const char16_t* item : {u"Normal", u"Shift+Key", u"Ctrl+Key", u"Alt+Key"}) ComboBox1->AddItem(item);
    ComboBox1->SetItemIndex(0);
    // A label cannot take the focus, so Alt+K goes to the combo box. Set here because the combo
    // box did not exist when the label was made.
    Label1->FocusControl = ComboBox1;
    Button1 = Form.MakeControl<TButton>(PanelTop, "Button1");
    Button1->SetBounds(260, 8, 130, 25);
    Button1->SetCaption(u"ボタン(&B)");
    Button1->TabOrder = 1;
    LabelStatus = Form.MakeControl<TLabel>(PanelTop, "LabelStatus");
    LabelStatus->SetBounds(400, 12, 380, 19);
    LabelStatus->SetCaption(u"準備完了");

    PanelClient = Form.MakeControl<TPanel>(&Form, "PanelClient");
    PanelClient->SetBounds(0, 41, 784, 530);
    PanelClient->SetAlign(Align::Client);
    PanelClient->TabOrder = 1;
    ListView1 = Form.MakeControl<TListView>(PanelClient, "ListView1");
    ListView1->SetBounds(0, 0, 480, 530);
    ListView1->SetAlign(Align::Left);
    ListView1->TabOrder = 0;
    ListView2 = Form.MakeControl<TListView>(PanelClient, "ListView2");
    ListView2->SetBounds(480, 0, 304, 530);
    ListView2->SetAlign(Align::Client);
    ListView2->TabOrder = 1;
    for (TListView* v : {ListView1, ListView2}) {
        v->ReportStyle = true;
        v->RowSelect = true;
        v->ReadOnly = true;
        v->OnCustomDrawItem = PaintSelectedRowWhenUnfocused;
    }
    ListView1->AddColumn(u"コード", 70);
    ListView1->AddColumn(u"キー", 90);
    ListView1->AddColumn(u"コマンド", 280);
    ListView1->AddColumn(u"", 10);   // the spacer the program's views end with; never painted
    ListView2->AddColumn(u"番号", 60);
    ListView2->AddColumn(u"名前", 200);
    ListView2->AddColumn(u"", 10);
    FillList1(rows);
    {
        // The inner block ends the bulk update before the handlers and selection are set up.
        BulkUpdate update(*ListView2);
        for (int i = 0; i < 40; ++i) {
            int r = ListView2->AddRow(ThreeDigits(i));
            ListView2->AddSubItem(r, kCommands[i % 10]);
        }
    }

    // Handlers: each leaves a trace in the status line for the driver to read.
    Button1->OnClick = [this] { LabelStatus->SetCaption(u"クリック " + IntToU16(++ButtonClicks)); };
    ComboBox1->OnClick = [this] { LabelStatus->SetCaption(u"選択 " + ComboBox1->Text()); };
    // Enter (13) and Esc (27) are swallowed by zeroing the character.
    ComboBox1->OnKeyPress = [](char16_t& c) {
        if (c == 13 || c == 27) c = 0;
    };
    ListView1->OnClick = [this] { LabelStatus->SetCaption(u"行 " + IntToU16(ListView1->SelectedIndex())); };
    ListView1->OnDblClick = [this] { LabelStatus->SetCaption(u"ダブルクリック " + IntToU16(ListView1->SelectedIndex())); };
    ListView2->OnKeyUp = [this](uint16_t& key, ShiftState) { LabelStatus->SetCaption(u"キー離す " + IntToU16(key)); };
    // The tick is flipped first and the label's visibility then read from it, so the two stay in
    // step.
    MenuShowStatus->OnClick = [this] {
        MenuShowStatus->SetChecked(!MenuShowStatus->Checked());
        LabelStatus->SetVisible(MenuShowStatus->Checked());
    };
    MenuExit->OnClick = [this] { Form.Close(); };
    Form.OnKeyDown = [this](uint16_t& key, ShiftState) {
        // Recorded before the Esc test, so a swallowed Esc is listed too.
        KeysPreviewed.push_back(key);
        if (key == kKeyEscape) {
            LabelStatus->SetCaption(u"Esc");
            key = 0;
        }
    };

    // Needs the rows added above; row 5 exists only if at least six were asked for. Focusing
    // ListView2 last leaves ListView1 with a selected row but no focus, the state its custom
    // drawing is for.
    ListView1->SelectAndFocusRow(5);
    ListView2->SelectAndFocusRow(0);
    Form.FocusControl(ListView2);
}

// Can be called again at any time to replace the rows; a count of 0 leaves the list empty.
void DemoForm::FillList1(int rows) {
    {
        // The braces end this update, so clearing and refilling are two separate bulk updates.
        BulkUpdate update(*ListView1);
        ListView1->Clear();
    }
    BulkUpdate update(*ListView1);
    for (int i = 0; i < rows; ++i) {
        TListRow row = DemoRow(i);
        int r = ListView1->AddRow(row.Caption);
        // Sub-items go in column order after the caption: key, then command. The spacer column
        // gets no text.
        for (const u16& s : row.SubItems) ListView1->AddSubItem(r, s);
    }
}

}  // namespace kfk::demo
