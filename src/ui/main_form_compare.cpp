// The File menu's other key maps as the main window sees them: reading the
// other map (a file picked in the open dialog, the defaults, the key file as
// last saved, the difference file) and showing it in the compare window on
// the same document.
#include "model/key_map_compare.h"
#include "platform/desktop.h"
#include "platform/file_system.h"
#include "platform/widgets/application.h"
#include "ui/compare_form.h"
#include "ui/keyboard_form.h"
#include "ui/main_form.h"

namespace kfk {

void TFormMain::CreateCompareMenu() {
    MenuOpenKeyMap = MakeMenuItem(MenuFile, "MenuOpenKeyMap", 1043, u"キーマップを開く(&O)...", &TFormMain::MenuOpenKeyMapClick);
    MenuCompareWith = MakeMenuItem(MenuFile, "MenuCompareWith", 1044, u"キーマップと比較(&C)...",
                                   &TFormMain::MenuCompareWithClick);
    MenuCompareWith->ShortCutKey = 'O';
    MenuCompareWith->ShortCutShift = ssCtrl | ssShift;
    MenuCompareDefaults = MakeMenuItem(MenuFile, "MenuCompareDefaults", 1045, u"既定値と比較(&T)",
                                       &TFormMain::MenuCompareDefaultsClick);
    MenuCompareSaved = MakeMenuItem(MenuFile, "MenuCompareSaved", 1046, u"保存済みのキーファイルと比較(&V)",
                                    &TFormMain::MenuCompareSavedClick);
    MenuPreviewDifference = MakeMenuItem(MenuFile, "MenuPreviewDifference", 1047, u"変更分をプレビュー(&P)",
                                         &TFormMain::MenuPreviewDifferenceClick);
    MenuSeparator9 = MakeMenuItem(MenuFile, "MenuSeparator9", 0, u"-");
    // After the host switches, with a separator of their own, before the
    // separator above Save key map as.
    const auto& items = MenuFile->Items();
    size_t at = 0;
    while (at < items.size() && items[at] != MenuSeparator5) ++at;
    for (TMenuItem* item : {MenuSeparator9, MenuOpenKeyMap, MenuCompareWith, MenuCompareDefaults, MenuCompareSaved,
                            MenuPreviewDifference})
        MenuFile->MoveItem(item, at++);
}

TFormCompare& TFormMain::EnsureCompareWindow() {
    // Made once: a second opening costs no new window objects.
    if (!compare_) {
        compare_ = std::make_unique<TFormCompare>(
            *this, CompareWindowContext{document_, StrListKe_Load, StrListKeyRead,
                                        [this](TForm& window, const u16& file) { ApplyLanguage(window, file); },
                                        LanguageFolder() + u"Compare.txt", nullptr, [this] {
                                            if (KeyboardWindowOpen()) keyboard_->ComparisonChanged();
                                        }});
        // Undo, redo and the other shortcuts of this window work there too.
        compare_->ShortcutsFrom = this;
    }
    return *compare_;
}

bool TFormMain::CompareWindowOpen() const { return compare_ && compare_->IsOpen(); }

void TFormMain::OpenComparison(OtherKeyMap other, bool checkAll) {
    EnsureCompareWindow().ShowComparison(std::move(other), checkAll);
}

OtherKeyMap TFormMain::ReadKeyMapFile(const u16& path) const { return ReadOtherKeyMap(path, StrListKe_Load, *codePage_); }

OtherKeyMap TFormMain::DefaultKeyMap() const { return DefaultsMap(StrListKe_Load); }

OtherKeyMap TFormMain::SavedKeyMap() const {
    // As a read finds it: the key file, or the definition file standing in for a missing one.
    const u16 path = PathOf(u"kelbFM.key");
    if (!FileExists(path)) {
        OtherKeyMap defaults = DefaultsMap(StrListKe_Load);
        defaults.Kind = OtherMapKind::Saved;
        return defaults;
    }
    return ReadKeyFileMap(ReadFileBytes(path), *codePage_, path, OtherMapKind::Saved);
}

OtherKeyMap TFormMain::DifferenceKeyMap() const {
    const u16 path = PathOf(u"kelbFM.ke1");
    return ReadDifferenceMap(ReadFileBytes(path), StrListKe_Load, *codePage_, path);
}

u16 TFormMain::AskKeyMapFile(const TMenuItem& item) {
    TFormCompare& window = EnsureCompareWindow();
    ApplyLanguage(window, LanguageFolder() + u"Compare.txt");   // the file types in the language in use
    SaveFileRequest request;
    // The dialog's title is the item's caption without its access key and dots.
    request.Title = item.Caption();
    if (const size_t open = request.Title.find(u"(&"); open != u16::npos) request.Title.erase(open, 4);
    if (const size_t amp = request.Title.find(u'&'); amp != u16::npos) request.Title.erase(amp, 1);
    while (!request.Title.empty() && request.Title.back() == u'.') request.Title.pop_back();
    request.Filters = {{window.LabelFileTypeKeyMaps->Caption(), u"*.key;*.ke1;*.json;*.csv"},
                       {window.LabelFileTypeAll->Caption(), u"*.*"}};
    request.Folder = ProgramFolder();
    const std::optional<SaveFileAnswer> answer = TheDesktop().AskOpenFile(this, request);
    return answer ? answer->Path : u16();
}

void TFormMain::MenuOpenKeyMapClick() {
    const u16 path = AskKeyMapFile(*MenuOpenKeyMap);
    if (!path.empty()) OpenComparison(ReadKeyMapFile(path), true);
}

void TFormMain::MenuCompareWithClick() {
    const u16 path = AskKeyMapFile(*MenuCompareWith);
    if (!path.empty()) OpenComparison(ReadKeyMapFile(path), false);
}

void TFormMain::MenuCompareDefaultsClick() { OpenComparison(DefaultKeyMap(), false); }

void TFormMain::MenuCompareSavedClick() { OpenComparison(SavedKeyMap(), false); }

void TFormMain::MenuPreviewDifferenceClick() {
    if (!RequireFile(PathOf(u"kelbFM.ke1"))) return;
    OpenComparison(DifferenceKeyMap(), false);
}

}  // namespace kfk
