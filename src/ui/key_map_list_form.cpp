/*
 * Shows a file's lines in the lower list and, above it, the definition line that belongs to the
 * selected one. FormShow reads the file afresh at each showing, choosing it by the main window's
 * BoolKeyMapKey, which therefore has to be set beforehand. ListBox1Click then looks the line's
 * code up in the main window's StrListKe_Load, which is read here and not changed.
 */
#include "ui/key_map_list_form.h"

#include "platform/file_system.h"
#include "platform/widgets/application.h"
#include "ui/main_form.h"
#include "ui/secondary_window_design.h"

namespace kfk {

TFormKeyMap::TFormKeyMap(TFormMain& main) : TForm("FormKeyMap", &main), main_(main) {
    DesignSecondaryWindow(*this, u"一覧表示");

    // The tops stack without gaps: 25 + 23 + 25 puts ListBox1 at 73, and its height of 254 ends at
    // the client height of 327.
    auto panel = [this](const char* name, int top, int tag, const u16& caption, int tabOrder) {
        auto* p = MakeControl<TPanel>(this, name);
        p->SetBounds(0, top, 784, 25);
        p->SetAlign(Align::Top);
        p->Tag = tag;
        p->SetCaption(caption);
        p->BevelOuter = Bevel::Lowered;
        p->TabOrder = tabOrder;
        return p;
    };
    Panel1 = panel("Panel1", 0, 2401, u"変更箇所", 2);
    ListBox2 = MakeControl<TListBox>(this, "ListBox2");
    ListBox2->SetBounds(0, 25, 784, 23);
    ListBox2->SetAlign(Align::Top);
    ListBox2->TabOrder = 0;
    Panel2 = panel("Panel2", 48, 2402, u"一覧", 3);
    ListBox1 = MakeControl<TListBox>(this, "ListBox1");
    ListBox1->SetBounds(0, 73, 784, 254);
    ListBox1->SetAlign(Align::Client);
    ListBox1->TabOrder = 1;
    ListBox1->OnClick = [this] { ListBox1Click(); };
    SetClientSize(784, 327);

    OnShow = [this] { FormShow(); };
    OnKeyDown = [this](uint16_t& key, ShiftState shift) { FormKeyDown(key, shift); };
}

void TFormKeyMap::FormShow() {
    KeyPreview = true;
    // Cleared first, so a second showing does not add to the lines of the one before.
    ListBox1->ClearItems();
    ListBox2->ClearItems();
    const u16 path = main_.ProgramFolder() + (main_.BoolKeyMapKey ? u"kelbFM.key" : u"kelbFM.ke1");
    // The main window opens this window only when the file exists; one that
    // has gone since is a file that cannot be read.
    TStringList lines;
    try {
        lines.LoadFromFile(path, main_.FileCodePage());
    } catch (const AppError& e) {
        // The window still opens, empty, and works.
        Application().ReportError(e);
    }
    for (const u16& line : lines.Lines) ListBox1->AddItem(line);
    if (!ListBox1->Items().empty()) {
        // The selection comes before the call, as ListBox1Click works from ItemIndex.
        ListBox1->SetItemIndex(0);
        ListBox1Click();
    }
    BoolJapanese = main_.BoolJapanese;
    StrLanguageFileName = main_.LanguageFolder() + u"KeyMap.txt";
    if (BoolJapanese) main_.SetJapanese(*this, StrLanguageFileName);
    else main_.SetEnglish(*this, StrLanguageFileName);
}

void TFormKeyMap::ListBox1Click() {
    u16 shown;
    if (ListBox1->Items().empty()) {
        shown = u"";
    } else if (ListBox1->ItemIndex() >= 0) {
        // Characters, not bytes: the code and slot code are digits at the line's start.
        const u16& line = ListBox1->Items()[static_cast<size_t>(ListBox1->ItemIndex())];
        const u16 code = line.substr(0, 3);
        // The size test is needed because substr throws when it starts past the end. A line with
        // "012" at 0 and "045" at 7 is looked up by "012"; with "045" in both places, no
        // definition is shown.
        const u16 ownSlot = line.size() > 7 ? line.substr(7, 3) : u16();
        if (code != ownSlot) {
            for (const u16& def : main_.StrListKe_Load.Lines) {
                // The first definition line that starts with the code wins; without one, shown
                // stays empty.
                if (def.substr(0, 3) == code) {
                    shown = def;
                    break;
                }
            }
        }
    }
    ListBox2->ClearItems();
    // Added even when empty, so row 0 exists for the selection that follows.
    ListBox2->AddItem(shown);
    ListBox2->SetItemIndex(0);
    FocusControl(ListBox1);
}

void TFormKeyMap::FormKeyDown(uint16_t& key, ShiftState shift) {
    if (key == kKeyEscape && (shift & (ssShift | ssCtrl | ssAlt)) == 0) Close();
}

}  // namespace kfk
