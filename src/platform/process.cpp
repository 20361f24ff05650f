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

// From the folder and the name rather than the executable's path, so that a
// front end that stands in for the executable elsewhere (the command-line
// driver with --exe) still finds the settings beside the program folder. For
// a location made by FromExePath the two are the same path.
u16 ProgramLocation::SettingsPath() const { return Folder + Name + u".ini"; }

}  // namespace kfk
