// Where the running program lives: its executable path, and the program
// folder and program name derived from it.
#pragma once
#include "platform/text.h"

namespace kfk {

u16 RunningExecutablePath();   // implemented per platform

struct ProgramLocation {
    u16 ExePath;         // full path of the executable
    u16 Folder;          // its folder, with the trailing separator
    u16 Name;            // file name without extension
    static ProgramLocation FromExePath(const u16& exePath);
    u16 SettingsPath() const;   // program folder + name + ".ini": the executable's path with ".ini" for its extension
};

}  // namespace kfk
