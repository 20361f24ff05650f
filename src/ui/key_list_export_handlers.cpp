// The File menu's key-list export: the item, the save dialog and the write.
#include "platform/desktop.h"
#include "platform/file_system.h"
#include "platform/widgets/application.h"
#include "ui/export_texts.h"
#include "ui/main_form.h"
#include "ui/own_files.h"

namespace kfk {

void TFormMain::CreateExportMenu() {
    MenuExportKeyList = MakeMenuItem(MenuFile, "MenuExportKeyList", 1041, u"一覧を書き出す(&X)...",
                                     &TFormMain::MenuExportKeyListClick);
    MenuSeparator8 = MakeMenuItem(MenuFile, "MenuSeparator8", 0, u"-");
    // Just before Quit, below the separator above it, with a separator of its own.
    const auto& items = MenuFile->Items();
    size_t close = 0;
    while (close < items.size() && items[close] != MenuClose) ++close;
    MenuFile->MoveItem(MenuExportKeyList, close);
    MenuFile->MoveItem(MenuSeparator8, close + 1);
}

std::string TFormMain::ExportKeyListBytes(ExportFormat format) const {
    TFormExportTexts texts;
    texts.ApplyLanguage(LanguageFolder() + u"Main.txt", BoolJapanese);
    return ExportKeyList(format, document_.Map(), document_.Saved(), texts.PageTexts(BoolJapanese));
}

void TFormMain::MenuExportKeyListClick() {
    // The texts in the language in force, from the main window's language file.
    TFormExportTexts texts;
    texts.ApplyLanguage(LanguageFolder() + u"Main.txt", BoolJapanese);
    SaveFileRequest request;
    // The dialog's title is the item's caption without its access key and dots.
    request.Title = MenuExportKeyList->Caption();
    if (const size_t open = request.Title.find(u"(&"); open != u16::npos) request.Title.erase(open, 4);
    if (const size_t amp = request.Title.find(u'&'); amp != u16::npos) request.Title.erase(amp, 1);
    while (!request.Title.empty() && request.Title.back() == u'.') request.Title.pop_back();
    request.Filters = texts.Filters();
    request.FileName = u"kelbFM-keys.html";
    request.Folder = ProgramFolder();
    const std::optional<SaveFileAnswer> answer = TheDesktop().AskSaveFile(this, request);
    if (!answer || answer->Path.empty()) return;
    const size_t filter = answer->FilterIndex < std::size(kExportFormats) ? answer->FilterIndex : 0;
    const ExportFormat format = ExportFormatOfPath(answer->Path).value_or(kExportFormats[filter]);
    // Never over a file of the program's own: its loss would be silent.
    RefuseOwnFile(answer->Path, Location(), LanguageFolder());
    WriteFileAtomic(answer->Path, ExportKeyList(format, document_.Map(), document_.Saved(), texts.PageTexts(BoolJapanese)));
    Notice(u"Information : 一覧を書き出しました\r\n", u"Information : Key list exported.\r\n[OK]\r\n", answer->Path);
}

}  // namespace kfk
