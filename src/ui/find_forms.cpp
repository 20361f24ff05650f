/*
 * Builds the two prompts in code and passes what the user picks to the main window. The key prompt
 * sends a press to FindKeyByPress or SwapSelectedKeyWithPress and closes when that succeeds,
 * otherwise showing the line it got back. The command prompt searches again at each change of the
 * text and keeps the result in matches_, whose order is the order of the list's rows, so a row
 * number is enough to find the match again. Both take their captions when shown, not when
 * constructed, and read the map through the main window without holding a copy.
 */
#include "ui/find_forms.h"

#include "model/command_search.h"
#include "platform/widgets/application.h"
#include "ui/main_form.h"
#include "ui/row_painter.h"

namespace kfk {

namespace {
// Centred over the main window in its font; fixed size, no minimise button.
void DesignPrompt(TForm& window, const u16& caption, int width, int height) {
    window.SetCaption(caption);
    window.SetFont(Font{u"ＭＳ ゴシック", 19});
    window.Position = FormPosition::OwnerFormCenter;
    window.MinimizeBox = false;
    window.SetClientSize(width, height);
}

// The rectangle is split because SetBounds takes a width and height: XYWH(492, 94, 120, 25)
// arrives as left 492, top 94, 120 wide, 25 high. A tag of 0 goes to controls whose text is filled
// in at run time, such as LabelResult.
template <class T>
T* Place(TForm& form, const char* name, Rect r, int tag, const u16& caption) {
    T* c = form.MakeControl<T>(&form, name);
    c->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    c->Tag = tag;
    c->SetCaption(caption);
    return c;
}

// The captions of the main window's language file (the prompts' Tags are
// among its lines); the window's title is its menu item's caption without
// the access key, as that item is what opened it.
void ApplyPromptLanguage(TFormMain& main, TForm& window, const TMenuItem& item) {
    // The language file is applied first and the title set last, so the menu item's wording is
    // what stays on the window.
    main.ApplyLanguage(window, main.LanguageFolder() + u"Main.txt");
    u16 title = item.Caption();
    // The four characters are "(&", the letter and ")": "検索(&F)..." becomes "検索...", and the loop
    // then takes off the dots. A caption with the key inside the word, such as "Find &key...",
    // loses just the "&" and the dots.
    if (const size_t open = title.find(u"(&"); open != u16::npos) title.erase(open, 4);
    if (const size_t amp = title.find(u'&'); amp != u16::npos) title.erase(amp, 1);
    while (!title.empty() && title.back() == u'.') title.pop_back();
    window.SetCaption(title);
}

// The modifier keys alone are no key of the definition file: the prompt waits for the key they go with.
bool IsModifierKey(uint16_t key) {
    for (const ModifierKey& m : kModifierKeys)
        if (m.Vk == key) return true;
    return false;
}
}  // namespace

TFormFindKey::TFormFindKey(TFormMain& main, Purpose purpose)
    : TForm("FormFindKey", &main), main_(main), purpose_(purpose) {
    // As wide as the longest line of LabelResult ("This key (Shift+virtual key
    // 255) is not in the definition file") in the English font; the buttons of
    // both prompts hold "キャンセル" in the Japanese one with room to spare.
    DesignPrompt(*this, u"キーを押して検索", 624, 130);
    Label1 = Place<TLabel>(*this, "Label1", Rect::XYWH(12, 12, 600, 19), 2301, u"探すキーを押してください");
    // The Tag changes along with the caption, as ApplyLanguage looks the text up by Tag: with 2301
    // left in place, showing the prompt would bring back the wording for Find.
    if (purpose_ == Purpose::Swap) {
        Label1->Tag = 2303;
        Label1->SetCaption(u"入れ替える相手のキーを押してください");
    }
    LabelResult = Place<TLabel>(*this, "LabelResult", Rect::XYWH(12, 40, 600, 42), 0, u"");
    ButtonCancel = Place<TButton>(*this, "ButtonCancel", Rect::XYWH(492, 94, 120, 25), 2302, u"キャンセル");
    ButtonCancel->TabOrder = 0;
    ButtonCancel->OnClick = [this] { Close(); };
    // The form must see each key before the focused Cancel button does, or Enter and Esc could not
    // be looked up.
    KeyPreview = true;
    OnKeyDown = [this](uint16_t& key, ShiftState shift) { FormKeyDown(key, shift); };
    OnShow = [this] { ApplyLanguage(); };
}

void TFormFindKey::ApplyLanguage() {
    ApplyPromptLanguage(main_, *this, purpose_ == Purpose::Swap ? *main_.MenuSwapKey : *main_.MenuFindKey);
}

// Returning early leaves key untouched, so the press goes on to its usual handling. Any other
// press is taken over whether or not it leads to a result.
void TFormFindKey::FormKeyDown(uint16_t& key, ShiftState shift) {
    if (IsModifierKey(key) || (shift & ssAlt)) return;   // Alt+F4 still closes the prompt
    // Copied before key is zeroed, as key is a reference: the zero stops Enter, Esc or Tab from
    // also acting on the button, and the lookup still needs the code.
    const uint16_t pressed = key;
    key = 0;
    u16 line;
    // Keeps Shift and Ctrl alone, so other bits in shift cannot make a known combination look
    // unknown.
    const ShiftState mods = shift & (ssShift | ssCtrl);
    const bool done = purpose_ == Purpose::Swap ? main_.SwapSelectedKeyWithPress(pressed, mods, &line)
                                                : main_.FindKeyByPress(pressed, mods, &line).has_value();
    if (done) Close();
    else LabelResult->SetCaption(line);
}

TFormFindCommand::TFormFindCommand(TFormMain& main) : TForm("FormFindCommand", &main), main_(main) {
    DesignPrompt(*this, u"コマンドを検索", 480, 360);
    Label1 = Place<TLabel>(*this, "Label1", Rect::XYWH(12, 12, 456, 19), 2311, u"コードか名前の一部(&T)");
    Edit1 = Place<TEdit>(*this, "Edit1", Rect::XYWH(12, 36, 456, 25), 0, u"");
    Edit1->TabOrder = 0;
    Label1->FocusControl = Edit1;
    ListView1 = Place<TListView>(*this, "ListView1", Rect::XYWH(12, 68, 456, 248), 0, u"");
    ListView1->TabOrder = 1;
    ButtonOK = Place<TButton>(*this, "ButtonOK", Rect::XYWH(220, 326, 120, 25), 2312, u"選択");
    ButtonOK->TabOrder = 2;
    ButtonCancel = Place<TButton>(*this, "ButtonCancel", Rect::XYWH(348, 326, 120, 25), 2313, u"キャンセル");
    ButtonCancel->TabOrder = 3;
    const bool japanese = Application().IsJapanese();
    // The headings are chosen once, at construction, and carry no Tag, unlike the captions that
    // ApplyLanguage sets at each showing.
    ListView1->AddColumn(u"No", 50);
    ListView1->AddColumn(japanese ? u"コマンド" : u"Command", 250);
    ListView1->AddColumn(japanese ? u"グループ" : u"Group", 126);
    ListView1->AddColumn(u"", 10);
    ListView1->ReportStyle = true;
    ListView1->RowSelect = true;
    ListView1->ReadOnly = true;
    ListView1->OnCustomDrawItem = [](TListView& view, int row, TCanvas& canvas, bool& defaultDraw) {
        PaintSelectedRowWhenUnfocused(view, row, canvas, defaultDraw);
    };
    Edit1->OnChange = [this] { Edit1Change(); };
    ListView1->OnDblClick = [this] { Choose(); };
    ButtonOK->OnClick = [this] { Choose(); };
    ButtonCancel->OnClick = [this] { Close(); };
    KeyPreview = true;
    OnKeyDown = [this](uint16_t& key, ShiftState shift) { FormKeyDown(key, shift); };
    OnShow = [this] {
        ApplyLanguage();
        FocusControl(Edit1);
    };
}

void TFormFindCommand::ApplyLanguage() { ApplyPromptLanguage(main_, *this, *main_.MenuFindCommand); }

// Rows are added in the order of matches_, one for each match, which Choose relies on. Selecting
// the first row lets Enter choose straight after typing.
void TFormFindCommand::Edit1Change() {
    matches_ = main_.FindCommands(Edit1->Text());
    std::vector<TListRow> rows;
    rows.reserve(matches_.size());
    for (const CommandMatch& m : matches_) {
        const Command& c = main_.Map().Commands(m.Group)[m.Row];
        rows.push_back({c.Code, {c.Text, TFormMain::GroupText(m.Group)}});
    }
    ListView1->SetRows(std::move(rows));
    if (!matches_.empty()) ListView1->SelectAndFocusRow(0);
}

// With no matches or no selection this does nothing and the prompt stays open. chosen_ is set
// after ChooseCommand returns, so an exception there leaves it false.
void TFormFindCommand::Choose() {
    const int selected = ListView1->SelectedIndex();
    if (selected < 0 || static_cast<size_t>(selected) >= matches_.size()) return;
    main_.ChooseCommand(matches_[static_cast<size_t>(selected)]);
    chosen_ = true;
    Close();
}

void TFormFindCommand::FormKeyDown(uint16_t& key, ShiftState shift) {
    if (shift & (ssShift | ssCtrl | ssAlt)) return;
    if (key == kKeyEscape) {
        key = 0;
        Close();
    } else if (key == kKeyReturn) {
        key = 0;
        // Enter is handled here for the whole form, so it works while the focus is still in the
        // edit box.
        Choose();
    } else if (key == kKeyDown && Edit1->Focused() && ListView1->RowCount() > 0) {
        key = 0;
        FocusControl(ListView1);
    }
}

}  // namespace kfk
