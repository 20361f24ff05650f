// Test helpers: a scratch program folder, file bytes in and out, and
// definition lines built column by column.
#pragma once
#include <string>

#include "platform/text.h"

namespace kfk { class CodePage; }

namespace kfk::test {

// A fresh empty folder, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const u16& Path() const { return path_; }   // with the trailing separator
    u16 operator/(const u16& name) const { return path_ + name; }

private:
    u16 path_;
};

void WriteBytes(const u16& path, const std::string& bytes);
std::string ReadBytes(const u16& path);
bool Exists(const u16& path);
void RemoveAll(const u16& path);   // a file, or a folder with everything in it
void SetReadOnly(const u16& path, bool readOnly);

// A definition line: code (bytes 1-3), slot code (8-10), key name (20-41),
// command name (57-85), filler elsewhere; extra is appended after byte 103.
// Joins the pieces by appending (GCC 12 warns falsely about "literal" + string).
template <class S, class... Piece>
S Cat(const Piece&... pieces) {
    S s;
    ((s += pieces), ...);
    return s;
}

u16 DefLine(const u16& code, int slot, const u16& key, const u16& command, const u16& extra = u"");
u16 Code3(int n);
// One slot of a test definition file: DefLine's fields for line Slot.
struct DefSlot {
    int Slot;
    u16 Code, Key, Command, Extra;
};
// A definition file of 768 lines: the slots given, every other slot empty.
std::vector<u16> DefinitionWith(const std::vector<DefSlot>& slots);
// Code page 932, the code page of the host's files, which the tests use.
const CodePage& Cp932();
// Code page 932 bytes of the lines, CR LF after each.
std::string AnsiFile(const std::vector<u16>& lines);

}  // namespace kfk::test
