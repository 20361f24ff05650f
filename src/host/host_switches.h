// The host's switches that the File menu writes into its settings file
// kelbFM.ini: one table, read by the menu, its handlers and the scripts.
#pragma once
#include <array>
#include <memory>

#include "platform/text.h"

namespace kfk {

class FileBackups;

class CodePage;

struct HostSwitch {
    const char* MenuName;      // the File menu item that writes it
    int Tag;                   // that item's Tag for the language files
    const char16_t* Caption;   // its built-in caption
    const char16_t* Section;
    const char16_t* Key;
    bool On;
};

// In menu order, in pairs (on, off). The dialog-font pair is read by the
// host from "Settings", whatever the captions say.
inline constexpr std::array<HostSwitch, 8> kHostSwitches{{
    {"MenuKeyEnable", 1011, u"INIファイルにキー有効を書き込み[Boot](&K)", u"Boot", u"InitReadKeyMap", true},
    {"MenuKeyDesable", 1012, u"INIファイルにキー無効を書き込み[Boot](&L)", u"Boot", u"InitReadKeyMap", false},
    {"MenuSystemDirectWriteEnable", 1013, u"INIファイルにDirectWrite有効を書き込み[System](&D)", u"System",
     u"SystemDirectWrite", true},
    {"MenuSystemDirectWriteDesable", 1014, u"INIファイルにDirectWrite無効を書き込み[System](&E)", u"System",
     u"SystemDirectWrite", false},
    {"MenuKelbViewDirectWriteEnable", 1015, u"INIファイルにDirectWrite有効を書き込み[kelbView](&A)", u"kelbView",
     u"kelbViewDirectWrite", true},
    {"MenuKelbViewDirectWriteDesable", 1016, u"INIファイルにDirectWrite無効を書き込み[kelbView](&B)", u"kelbView",
     u"kelbViewDirectWrite", false},
    {"MenuDialogFontEnable", 1017, u"INIファイルにダイアログ文字は大きく表示を書き込み[Setting](&F)", u"Settings",
     u"SetDialogFont", true},
    {"MenuDialogFontDesable", 1018, u"INIファイルにダイアログ文字は通常の大きさで表示を書き込み[Setting](&G)",
     u"Settings", u"SetDialogFont", false},
}};

// Writes the switch into the host's settings file at iniPath (text in the
// code page cp when it has no byte-order mark). Throws FileError. With
// backups, a write that changes the file keeps the file it replaces there
// first (throws BackupError, writing nothing, when it cannot).
void WriteHostSwitch(const u16& iniPath, const HostSwitch& sw, std::shared_ptr<const CodePage> cp,
                     const FileBackups* backups = nullptr);

}  // namespace kfk
