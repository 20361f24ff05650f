#include "platform/process.h"

#include "platform/file_system.h"

namespace kfk {

ProgramLocation ProgramLocation::FromExePath(const u16& exePath) {
    ProgramLocation loc;
    loc.ExePath = exePath;
    size_t cut = exePath.find_last_of(PathSeparator());
    loc.Folder = cut == u16::npos ? u16() : exePath.substr(0, cut + 1);
    u16 file = cut == u16::npos ? exePath : exePath.substr(cut + 1);
    size_t dot = file.find_last_of(u'.');
    loc.Name = dot == u16::npos ? file : file.substr(0, dot);
    return loc;
}

u16 ProgramLocation::SettingsPath() const {
    size_t cut = ExePath.find_last_of(PathSeparator());
    size_t dot = ExePath.find_last_of(u'.');
    u16 stem = (dot != u16::npos && (cut == u16::npos || dot > cut)) ? ExePath.substr(0, dot) : ExePath;
    return stem + u".ini";
}

}  // namespace kfk
