/*
 * Turns one table row into a boolean write to an INI file, with optional backups set up
 * beforehand.
 */
#include "host/host_switches.h"

#include "platform/ini_file.h"

namespace kfk {

void WriteHostSwitch(const u16& iniPath, const HostSwitch& sw, std::shared_ptr<const CodePage> cp,
                     const FileBackups* backups) {
    TIniFile ini(iniPath, std::move(cp));
    if (backups) ini.KeepVersionsIn(*backups);
    ini.WriteBool(sw.Section, sw.Key, sw.On);
}

}  // namespace kfk
