// The main window's construction: every control with its place, size,
// alignment, tab order, Tag, caption and handler, and the main menu; plus
// resizing, Esc and the ways of closing.
#include "ui/main_form.h"

#include "host/host_switches.h"
#include "platform/codepage.h"
#include "platform/file_system.h"
#include "platform/widgets/application.h"
#include "ui/compare_form.h"
#include "ui/key_list_speech.h"
#include "ui/keyboard_form.h"
#include "ui/upgrade_report_form.h"

namespace kfk {

// Builds the window in a fixed order. The observer is registered first, then the controls, then
// the menus; FormCreate runs last, when every control, menu and handler exists. A null codePage
// falls back to SystemCodePage(), so codePage_ starts from the system's code page in that case.
TFormMain::TFormMain(ProgramLocation location, std::shared_ptr<const CodePage> codePage)
    : TForm("FormMain"), location_(std::move(location)), codePage_(codePage ? std::move(codePage) : SystemCodePage()) {
    Tag = 2999;
    SetCaption(u"kelbFMkey キー設定");
    SetFont(Font{u"ＭＳ ゴシック", 19});
    Position = FormPosition::ScreenCenter;
    MinTrackWidth = 800;
    MinTrackHeight = 630;
    document_.AddObserver(*this);
    CreateControls();
    CreateMenu();
    CreateEditMenu();
    CreateExportMenu();
    CreateSaveAsMenu();
    CreateCompareMenu();
    CreateViewMenu();
    CreateBackupMenus();
    // The design size the rectangles in CreateControls add up to: 480 + 304 = 784 across, 511 + 60
    // = 571 down. OnResize is still unset here, so this sizing does not reach FormResize through
    // it.
    SetClientSize(784, 571);

    OnShow = [this] { FormShow(); };
    // Every close request passes here first; FormCloseQuery can keep the window open by clearing
    // canClose.
    OnCloseQuery = [this](bool& canClose) { FormCloseQuery(canClose); };
    OnResize = [this] { FormResize(); };
    OnActivate = [this] { FormActivate(); };
    // The keyboard window goes with this one; its place is kept as when it closes itself.
    OnClose = [this] {
        if (KeyboardWindowOpen()) KeyboardWindowClosed();
        // The pointer is null until a report is first shown, and the window object is kept after
        // closing, so both tests are needed.
        if (upgradeReport_ && upgradeReport_->IsOpen()) upgradeReport_->Close();
    };
    OnKeyDown = [this](uint16_t& key, ShiftState shift) { FormKeyDown(key, shift); };
    // The callback belongs to the application and captures this window, so it must not outlive it;
    // the destructor replaces it.
    Application().IsJapanese = [this] { return BoolJapanese; };
    FormCreate();
}

// FormDestroy goes first, while the controls and document_ are still alive and still observed. The
// last line swaps the language callback for one without a captured pointer, so later calls answer
// Japanese instead of reading a destroyed window.
TFormMain::~TFormMain() {
    FormDestroy();
    document_.RemoveObserver(*this);
    Application().IsJapanese = [] { return true; };
}

// Panel1 must exist before the first call, as it is the parent. The height is 25 for all buttons,
// and a null handler leaves OnClick unset.
TButton* TFormMain::MakeButton(const char* name, int left, int top, int width, int tag, const u16& caption,
                               void (TFormMain::*handler)()) {
    auto* b = MakeControl<TButton>(Panel1, name);
    b->SetBounds(left, top, width, 25);
    b->Tag = tag;
    b->SetCaption(caption);
    // Relies on MakeControl having already added the button to the panel: the first button gets 0,
    // the tenth 9. Tab therefore follows the order of the calls, not the positions on screen.
    b->TabOrder = static_cast<int>(Panel1->Controls().size()) - 1;
    if (handler) b->OnClick = [this, handler] { (this->*handler)(); };
    return b;
}

// Parents are made before their children, and rectangles are relative to the parent. Moving a call
// changes the creation order, which the language files' search depends on.
void TFormMain::CreateControls() {
    auto panel = [this](TWinControl* parent, const char* name, Rect r, Align align, int tabOrder) {
        auto* p = MakeControl<TPanel>(parent, name);
        p->SetBounds(r.Left, r.Top, r.Width(), r.Height());
        p->SetAlign(align);
        p->TabOrder = tabOrder;
        return p;
    };
    auto listView = [this](TWinControl* parent, const char* name, Rect r, Align align, int tabOrder) {
        auto* v = MakeControl<TListView>(parent, name);
        v->SetBounds(r.Left, r.Top, r.Width(), r.Height());
        v->SetAlign(align);
        v->TabOrder = tabOrder;
        // The list views share one drawing handler, which tells them apart by the view it is
        // passed.
        v->OnCustomDrawItem = [this](TListView& view, int row, TCanvas& canvas, bool& defaultDraw) {
            ListViewAdvancedCustomDrawItem(view, row, canvas, defaultDraw);
        };
        return v;
    };
    auto label = [this](TWinControl* parent, const char* name, Rect r, int tag, const u16& caption) {
        auto* l = MakeControl<TLabel>(parent, name);
        l->SetBounds(r.Left, r.Top, r.Width(), r.Height());
        l->Tag = tag;
        l->SetCaption(caption);
        return l;
    };
    auto combo = [this](TWinControl* parent, const char* name, Rect r, const u16& text) {
        auto* c = MakeControl<TComboBox>(parent, name);
        c->SetBounds(r.Left, r.Top, r.Width(), r.Height());
        c->SetText(text);
        // Each combo box shares its panel with just a label, so it can be first in the tab order
        // there.
        c->TabOrder = 0;
        return c;
    };

    // The three top-level panels take tab orders 0, 1 and 2, so Tab visits the buttons, then the
    // key side, then the command side.
    Panel1 = panel(this, "Panel1", Rect::XYWH(0, 511, 784, 60), Align::Bottom, 0);
    ButtonRead = MakeButton("ButtonRead", 10, 6, 130, 2201, u"読込(&R)", &TFormMain::ButtonReadClick);
    ButtonInit = MakeButton("ButtonInit", 10, 30, 130, 2202, u"初期化(&I)", &TFormMain::ButtonInitClick);
    ButtonSave = MakeButton("ButtonSave", 140, 5, 130, 2203, u"保存(&S)", &TFormMain::ButtonSaveClick);
    ButtonCancel = MakeButton("ButtonCancel", 140, 30, 130, 2204, u"閉じる(&C)", &TFormMain::ButtonCancelClick);
    ButtonKelbFMExecute = MakeButton("ButtonKelbFMExecute", 270, 5, 160, 2205, u"kelbFM起動(&A)",
                                     &TFormMain::ButtonKelbFMExecuteClick);
    ButtonKelbFMExit = MakeButton("ButtonKelbFMExit", 270, 30, 160, 2206, u"kelbFM終了(&Q)",
                                  &TFormMain::ButtonKelbFMExitClick);
    ButtonSaveChange = MakeButton("ButtonSaveChange", 430, 5, 170, 2207, u"変更分を保存(&B)",
                                  &TFormMain::ButtonSaveChangeClick);
    ButtonLoadChange = MakeButton("ButtonLoadChange", 430, 30, 170, 2208, u"変更分を反映(&L)",
                                  &TFormMain::ButtonLoadChangeClick);
    ButtonSHowChange = MakeButton("ButtonSHowChange", 600, 5, 170, 2209, u"変更分を表示(&D)",
                                  &TFormMain::ButtonSHowChangeClick);
    ButtonShowAll = MakeButton("ButtonShowAll", 600, 30, 170, 2210, u"KEYを表示(&Y)", &TFormMain::ButtonShowAllClick);

    Panel2 = panel(this, "Panel2", Rect::XYWH(0, 0, 480, 511), Align::Left, 1);
    Panel4 = panel(Panel2, "Panel4", Rect::XYWH(0, 0, 480, 41), Align::Top, 0);
    Label1 = label(Panel4, "Label1", Rect::XYWH(14, 12, 70, 19), 2001, u"キー(&K)");
    ComboBox1 = combo(Panel4, "ComboBox1", Rect::XYWH(90, 8, 160, 27), u"ComboBox1");
    ListView1 = listView(Panel2, "ListView1", Rect::XYWH(0, 41, 480, 470), Align::Client, 1);

    Panel3 = panel(this, "Panel3", Rect::XYWH(480, 0, 304, 511), Align::Client, 2);
    Panel5 = panel(Panel3, "Panel5", Rect::XYWH(0, 0, 304, 41), Align::Top, 0);
    Label2 = label(Panel5, "Label2", Rect::XYWH(5, 12, 110, 19), 2002, u"コマンド(&M)");
    ComboBox2 = combo(Panel5, "ComboBox2", Rect::XYWH(130, 8, 160, 27), u"ComboBox2");
    // The heights in Panel3 stack to its full 511: 41 for Panel5, 365 here, 30 for Panel6 and 75
    // for ListView3. This list has Align::Client and so takes what the others leave.
    ListView2 = listView(Panel3, "ListView2", Rect::XYWH(0, 41, 304, 365), Align::Client, 1);
    Panel6 = panel(Panel3, "Panel6", Rect::XYWH(0, 406, 304, 30), Align::Bottom, 2);
    Label3 = label(Panel6, "Label3", Rect::XYWH(10, 5, 150, 19), 2003, u"割り当てキー(&Z)");
    ListView3 = listView(Panel3, "ListView3", Rect::XYWH(0, 436, 304, 75), Align::Bottom, 3);

    // A screen reader hears the key rows' marks, which the rows show as bars.
    ListView1->DescribeItem = KeyListSpeech(*this);

    // A label takes no input itself; the access key in its caption (K, M or Z) leads to the
    // control set here.
    Label1->FocusControl = ComboBox1;
    Label2->FocusControl = ComboBox2;
    Label3->FocusControl = ListView3;

    ComboBox1->OnClick = [this] { ComboBox1Click(); };
    ComboBox2->OnClick = [this] { ComboBox2Click(); };
    ComboBox1->OnKeyPress = [this](char16_t& key) { ComboBox1KeyPress(key); };
    ComboBox2->OnKeyPress = [this](char16_t& key) { ComboBox2KeyPress(key); };
    ListView2->OnClick = [this] { ListView2Click(); };
    ListView2->OnKeyUp = [this](uint16_t& key, ShiftState shift) { ListView2KeyUp(key, shift); };
    ListView2->OnDblClick = [this] { ListView2DblClick(); };
    // Shares ListView2's handler, so a double-click here acts on ListView2's selection, not on the
    // row clicked in ListView3.
    ListView3->OnDblClick = [this] { ListView2DblClick(); };

    Timer1 = Make<TTimer>("Timer1");
    Timer1->Interval = 100;
    Timer1->OnTimer = [this] { Timer1Timer(); };
}

// Every item gets its own CommandId, separators and submenu headings included. The handler stays
// null for those, and for items whose OnClick the caller sets afterwards.
TMenuItem* TFormMain::MakeMenuItem(TMenuItem* parent, const char* name, int tag, const u16& caption,
                                   void (TFormMain::*handler)()) {
    auto* item = Make<TMenuItem>(parent, name);
    item->Tag = tag;
    item->SetCaption(caption);
    item->CommandId = AllocateCommandId();
    if (handler) item->OnClick = [this, handler] { (this->*handler)(); };
    return item;
}

void TFormMain::CreateMenu() {
    MainMenu1 = Make<TMainMenu>("MainMenu1");
    Menu = MainMenu1;
    MenuFile = MakeMenuItem(MainMenu1, "MenuFile", 1000, u"ファイル(&F)");
    MenuMacro = MakeMenuItem(MenuFile, "MenuMacro", 1001, u"マクロファイルを作成(&M)", &TFormMain::MenuMacroClick);
    MenuSeparator1 = MakeMenuItem(MenuFile, "MenuSeparator1", 0, u"-");
    // The host switches in pairs, each pair after its separator.
    TMenuItem** const switchItems[] = {&MenuKeyEnable,
                                       &MenuKeyDesable,
                                       &MenuSystemDirectWriteEnable,
                                       &MenuSystemDirectWriteDesable,
                                       &MenuKelbViewDirectWriteEnable,
                                       &MenuKelbViewDirectWriteDesable,
                                       &MenuDialogFontEnable,
                                       &MenuDialogFontDesable};
    // Three separators serve four pairs, because MenuSeparator1 already stands before the first
    // pair.
    const struct {
        TMenuItem** Item;
        const char* Name;
    } separators[] = {{&MenuSeparator2, "MenuSeparator2"}, {&MenuSeparator3, "MenuSeparator3"},
                      {&MenuSeparator4, "MenuSeparator4"}};
    // switchItems holds eight slots matched to kHostSwitches by index alone, so both must keep the
    // same order and length. A longer table would run past the arrays here.
    for (size_t i = 0; i < kHostSwitches.size(); ++i) {
        // True at i = 2, 4 and 6, which pick separators[0], [1] and [2].
        if (i > 0 && i % 2 == 0) {
            const auto& sep = separators[i / 2 - 1];
            *sep.Item = MakeMenuItem(MenuFile, sep.Name, 0, u"-");
        }
        const HostSwitch& sw = kHostSwitches[i];
        TMenuItem* item = MakeMenuItem(MenuFile, sw.MenuName, sw.Tag, sw.Caption);
        // Set here because the handler needs the index, which MakeMenuItem's argumentless member
        // pointer cannot carry. i is captured by value, so each item keeps its own.
        item->OnClick = [this, i] { WriteHostSwitchOf(i); };
        *switchItems[i] = item;
    }
    MenuSeparator5 = MakeMenuItem(MenuFile, "MenuSeparator5", 0, u"-");
    MenuClose = MakeMenuItem(MenuFile, "MenuClose", 1031, u"終了(&Q)", &TFormMain::MenuCloseClick);
    MenuHelp = MakeMenuItem(MainMenu1, "MenuHelp", 1100, u"ヘルプ(&H)");
    MenuShowHelp = MakeMenuItem(MenuHelp, "MenuShowHelp", 1101, u"ヘルプ表示(&C)", &TFormMain::MenuShowHelpClick);
    MenuJpnEng = MakeMenuItem(MainMenu1, "MenuJpnEng", 1200, u"Jpn/Eng(&N)");
    MenuJapanese = MakeMenuItem(MenuJpnEng, "MenuJapanese", 1201, u"Japanese(&J)", &TFormMain::MenuJapaneseClick);
    MenuEnglish = MakeMenuItem(MenuJpnEng, "MenuEnglish", 1202, u"English(&E)", &TFormMain::MenuEnglishClick);
}

// Folder must already end with a separator, since "Language" is appended directly. The result ends
// with one too, so a file name can follow as it is.
u16 TFormMain::LanguageFolder() const {
    return location_.Folder + u"Language" + PathSeparator() + location_.Name + PathSeparator();
}

// The width is multiplied before dividing to keep the integer arithmetic exact enough: 784 * 480 /
// 780 gives 482. Panel3 is client-aligned and takes the remaining 302. Panel2 is sized first
// because the column widths below are computed from the lists' client widths.
void TFormMain::FormResize() {
    // 780, not the design width 784: the panel keeps its design proportion of the usable width.
    Panel2->SetWidth(ClientWidth() * 480 / 780);
    // The column count is checked because a resize can come while the list does not have its five
    // columns. 284 pixels are left to the other four, so a client width of 482 gives column 3 198.
    if (ListView1->Columns().size() == 5) ListView1->SetColumnWidth(3, ListView1->ClientWidth() - 284);
    if (ListView2->Columns().size() == 3) ListView2->SetColumnWidth(1, ListView2->ClientWidth() - 50);
    // Measured from ListView2, which makes column 1 equally wide in both command-side lists.
    if (ListView3->Columns().size() == 3) ListView3->SetColumnWidth(1, ListView2->ClientWidth() - 50);
}

// Both keys act only without modifiers. Enter is further limited to a focused ListView2, so
// elsewhere it passes through unchanged.
void TFormMain::FormKeyDown(uint16_t& key, ShiftState shift) {
    if (key == kKeyEscape && shift == 0) Close();
    // Enter on the command list binds, as the double-click does: the
    // keyboard alone can do everything the mouse can.
    if (key == kKeyReturn && shift == 0 && ListView2->Focused()) {
        // key is a reference; zero marks the press as used, so it gets no further handling after
        // the binding.
        key = 0;
        ListView2DblClick();
    }
}

// The button, the menu item and Esc all go through Close, so FormCloseQuery has its say whichever
// is used.
void TFormMain::ButtonCancelClick() { Close(); }

void TFormMain::MenuCloseClick() { Close(); }

// Callers must stop on false; the user has already been told by then. The check holds only for
// this moment, so opening the file can still fail.
bool TFormMain::RequireFile(const u16& path) {
    if (FileExists(path)) return true;
    Notice(u"Information : ファイルがありません\r\n", u"Information : File is not exist.\r\n[OK]\r\n", path);
    return false;
}

// The path is appended straight after the text, so a message meant to show it on its own line must
// end with a line break, as RequireFile's do. StrMsg keeps the last message after the box closes.
void TFormMain::Notice(const u16& japanese, const u16& english, const u16& path) {
    StrMsg = (BoolJapanese ? japanese : english) + path;
    Application().ShowMessage(StrMsg);
}

// Overwrites StrMsg just as Notice does, so a caller needing the earlier message must copy it
// first.
bool TFormMain::Ask(const u16& japanese, const u16& english) {
    StrMsg = BoolJapanese ? japanese : english;
    return Application().AskYesNo(StrMsg);
}

}  // namespace kfk
