// INI files as the Windows private-profile functions treat them: section and
// key names compared without regard to case and surrounding blanks, a value
// replaced in place, a missing key added to its section, a missing section
// added at the end. A write changes nothing else: every other byte, the
// encoding and the line breaks of the file stay as they were.
#pragma once
#include <memory>
#include <optional>

#include "platform/string_list.h"

namespace kfk {

class FileBackups;

// Pure functions over the decoded text of a file.
std::optional<u16> IniRead(u16v text, u16v section, u16v key);
u16 IniWrite(u16v text, u16v section, u16v key, u16v value);

// One value to write: section, key and the value's text.
struct IniEntry {
    u16 Section, Key, Value;
};

class TIniFile {
public:
    // Reads the file when it exists (throws FileError when unreadable). A
    // file without a byte-order mark is text in the code page cp.
    TIniFile(u16 path, std::shared_ptr<const CodePage> cp);
    const u16& Path() const { return path_; }

    u16 ReadString(u16v section, u16v key, u16v fallback) const;
    int32_t ReadInteger(u16v section, u16v key, int32_t fallback) const;
    bool ReadBool(u16v section, u16v key, bool fallback) const;   // any non-zero integer is true

    // Each write goes to the file at once, replacing it atomically (throws FileError).
    void WriteString(u16v section, u16v key, u16v value);
    void WriteInteger(u16v section, u16v key, int32_t value);
    void WriteBool(u16v section, u16v key, bool value);
    // Several values in one replacement of the file: all of them or, when
    // the write fails, none (throws FileError).
    void WriteEntries(const std::vector<IniEntry>& entries);
    // Each later write that replaces the file keeps the file it replaces
    // there first (a write that would change no byte keeps nothing).
    void KeepVersionsIn(const FileBackups& backups) { backups_ = &backups; }

private:
    const FileBackups* backups_ = nullptr;
    u16 path_;
    std::shared_ptr<const CodePage> cp_;
    FileText file_;
};

}  // namespace kfk
