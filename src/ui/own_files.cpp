/*
 * Lists the paths the program keeps for itself and refuses a chosen target that is one of them.
 * The list is built anew from the location and language folder at each check, and the first match
 * ends the check by throwing; a return means that nothing matched.
 */
#include "ui/own_files.h"

#include "host/macro_file.h"
#include "platform/file_system.h"
#include "ui/help_form.h"

namespace kfk {

std::vector<OwnFile> OwnFiles(const ProgramLocation& location, const u16& languageFolder) {
    const u16& folder = location.Folder;
    std::vector<OwnFile> files = {
        {folder + u"kelbFM.ke_", u"キー定義ファイル", u"the definition file"},
        {folder + u"kelbFM.key", u"キーファイル", u"the key file"},
        {folder + u"kelbFM.ke1", u"変更分のファイル", u"the difference file"},
        {folder + u"kelbFM.ini", u"kelbFM の設定ファイル", u"kelbFM's settings file"},
        {location.SettingsPath(), u"このツールの設定ファイル", u"this tool's settings file"},
        {folder + u"MACRO" + PathSeparator() + kMacroFileName, u"マクロファイル", u"the macro file"},
        {folder + kHelpFileName, u"ヘルプファイル", u"the help file"},
        {folder + u"Backup" + PathSeparator() + u"kelbFM.ke_.saved", u"キーファイルを保存したときの定義ファイル",
         u"the definition file the key file was saved with"},
    };
    // The name is joined directly, so a folder without its trailing separator would give paths
    // that match no language file.
    for (const char16_t* name : {u"Main.txt", u"KeyMap.txt", u"Keyboard.txt", u"Help.txt", u"Upgrade.txt", u"Restore.txt"})
        files.push_back({languageFolder + name, u"言語ファイル", u"a language file"});
    return files;
}

void RefuseOwnFile(const u16& path, const ProgramLocation& location, const u16& languageFolder) {
    for (const OwnFile& own : OwnFiles(location, languageFolder)) {
        if (!SameFile(path, own.Path)) continue;
        // The description lands mid-sentence, as in "it is the key file this program uses", so
        // each English text in the list needs its own article.
        throw FileError(FileError::Op::Write, path,
                        u16(u"このプログラムが使う") + own.Japanese + u"です。別のファイルを選んでください",
                        u16(u"it is ") + own.English + u" this program uses; choose another file");
    }
}

}  // namespace kfk
