// The File menu's Save key map as: the bytes a Save writes to the key file,
// written to a file the user chooses instead. The copy is no save of the
// key file: the unsaved marks stay, and the key file itself is written by
// Save alone, as is every other file of the program's own.
#include "platform/desktop.h"
#include "platform/file_system.h"
#include "platform/widgets/application.h"
#include "ui/main_form.h"
#include "ui/own_files.h"

namespace kfk {

void TFormMain::CreateSaveAsMenu() {
    MenuSaveKeyMapAs = MakeMenuItem(MenuFile, "MenuSaveKeyMapAs", 1042, u"名前を付けてキーマップを保存(&S)...",
                                    &TFormMain::MenuSaveKeyMapAsClick);
    // Just before the export.
    const auto& items = MenuFile->Items();
    size_t exportItem = 0;
    while (exportItem < items.size() && items[exportItem] != MenuExportKeyList) ++exportItem;
    MenuFile->MoveItem(MenuSaveKeyMapAs, exportItem);
}

void TFormMain::SaveKeyMapAs(const u16& path) {
    RefuseOwnFile(path, Location(), LanguageFolder());
    TStringList image;
    SetSaveFile(image);
    image.SaveToFile(path, *codePage_);
}

void TFormMain::MenuSaveKeyMapAsClick() {
    SaveFileRequest request;
    // The dialog's title is the item's caption without its access key and dots.
    request.Title = MenuSaveKeyMapAs->Caption();
    if (const size_t open = request.Title.find(u"(&"); open != u16::npos) request.Title.erase(open, 4);
    if (const size_t amp = request.Title.find(u'&'); amp != u16::npos) request.Title.erase(amp, 1);
    while (!request.Title.empty() && request.Title.back() == u'.') request.Title.pop_back();
    request.Filters = {{BoolJapanese ? u"キーファイル (*.key)" : u"Key file (*.key)", u"*.key"}};
    request.FileName = u"kelbFM-copy.key";
    request.Folder = ProgramFolder();
    const std::optional<SaveFileAnswer> answer = TheDesktop().AskSaveFile(this, request);
    if (!answer || answer->Path.empty()) return;
    SaveKeyMapAs(answer->Path);
    Notice(u"Information : キーマップを保存しました\r\n", u"Information : Key map saved.\r\n[OK]\r\n", answer->Path);
}

}  // namespace kfk
