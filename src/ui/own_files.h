// The files the program reads or writes as its own in its program folder. A
// file the user chooses to write (the key-list export, Save key map as) must
// be none of them, whatever path leads to it: written over, the host's key
// map, this tool's settings or its captions would be lost.
#pragma once
#include <vector>

#include "platform/process.h"

namespace kfk {

struct OwnFile {
    u16 Path;
    const char16_t* Japanese;   // what it is, for the message that refuses it
    const char16_t* English;
};

// The definition, key and difference files and the host's kelbFM.ini, this
// tool's settings file, the macro file, the language files and the help file.
// languageFolder: the folder of this program's language files, with its separator.
std::vector<OwnFile> OwnFiles(const ProgramLocation& location, const u16& languageFolder);

// Throws FileError (a refused write of path) when path names one of them, by
// its identity: a link, "..", another case on Windows or a short name lead
// to the same file. A file not there yet counts by its folder and name.
void RefuseOwnFile(const u16& path, const ProgramLocation& location, const u16& languageFolder);

}  // namespace kfk
