/*
 * Builds what the tests stand on: scratch folders and files, definition text laid out by code page
 * 932 bytes, and selections in the main window by slot or command code. Paths stay UTF-16 and turn
 * native just for file system calls. Definition text grows from padded fields to lines to a whole
 * 768-line file, which can then be encoded.
 */
#include "support/fixtures.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/codepage.h"
#include "platform/file_system.h"

namespace kfk::test {

namespace fs = std::filesystem;

namespace {
fs::path Native(const u16& p) {
#ifdef _WIN32
    return fs::path(std::wstring(p.begin(), p.end()));
#else
    return fs::path(U16ToUtf8(p));
#endif
}

u16 FromNative(const fs::path& p) {
#ifdef _WIN32
    std::wstring w = p.wstring();
    return u16(w.begin(), w.end());
#else
    return Utf8ToU16(p.string());
#endif
}
}  // namespace

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    // The process id keeps parallel test runs apart, the counter the folders within one run.
    fs::path base = fs::temp_directory_path() /
                    ("kelbfmkey-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids come round again, so a folder of this name may be left from an earlier run.
    fs::remove_all(base);
    fs::create_directories(base);
    path_ = FromNative(base) + PathSeparator();
}

TempDir::~TempDir() {
    std::error_code ec;
    // Tests may leave read-only entries, which can block deletion, so the owner's rights come back
    // first.
    for (auto& e : fs::recursive_directory_iterator(Native(path_), ec))
        fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(Native(path_), ec);
}

void WriteBytes(const u16& path, const std::string& bytes) {
    fs::create_directories(Native(path).parent_path());
    std::ofstream f(Native(path), std::ios::binary | std::ios::trunc);
    f << bytes;
}

std::string ReadBytes(const u16& path) {
    // A file that cannot be opened reads as an empty string, just like an empty file; Exists tells
    // them apart.
    std::ifstream f(Native(path), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

bool Exists(const u16& path) { return fs::exists(Native(path)); }

void RemoveAll(const u16& path) { fs::remove_all(Native(path)); }

void SetReadOnly(const u16& path, bool readOnly) {
    fs::permissions(Native(path), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    readOnly ? fs::perm_options::remove : fs::perm_options::add);
}

u16 Code3(int n) {
    u16 s = IntToU16(n);
    while (s.size() < 3) s.insert(s.begin(), u'0');
    return s;
}

// Pads by encoded bytes, not characters: two double-byte characters count as 4, so a 22-byte field
// gets 18 spaces. Longer text is not cut and would shift every later column.
static u16 PadTo(const u16& text, size_t bytes) {
    u16 out = text;
    size_t have = CodePage::Get(932)->Encode(text).size();
    while (have++ < bytes) out.push_back(u' ');
    return out;
}

u16 DefLine(const u16& code, int slot, const u16& key, const u16& command, const u16& extra) {
    // The fillers of 4, 9, 15 and 18 bytes and the fields of 3, 3, 22 and 29 make 103 bytes.
    u16 line = PadTo(code, 3) + u"abcd" + Code3(slot) + u"efghijklm" + PadTo(key, 22) + u"nopqrstuvwxyz01" +
               PadTo(command, 29) + u"234567890ABCDEFGHI";
    return line + extra;
}

std::vector<u16> DefinitionWith(const std::vector<DefSlot>& slots) {
    std::vector<u16> lines;
    for (int i = 0; i < 768; ++i) lines.push_back(DefLine(u"000", i, u"", u""));
    // For a repeated slot the last entry wins; a slot outside 0 to 767 makes at() throw.
    for (const DefSlot& s : slots) lines.at(static_cast<size_t>(s.Slot)) = DefLine(s.Code, s.Slot, s.Key, s.Command, s.Extra);
    return lines;
}

const CodePage& Cp932() { return *CodePage::Get(932); }

std::string AnsiFile(const std::vector<u16>& lines) {
    std::string out;
    for (const auto& l : lines) out += CodePage::Get(932)->Encode(l) + "\r\n";
    return out;
}

}  // namespace kfk::test

#include "platform/codepage.h"
#include "support/main_form_fixture.h"

namespace kfk::test {


void MainFormTest::SelectKey(int slot) {
    // Each category spans 256 slots: slot 321 is in category 1, yet its row is sought by the full
    // code 321.
    const int category = slot / 256;
    form->ComboBox1->SelectItem(category);
    int row = RowOf(*form->ListView1, Code3(slot));
    ASSERT_GE(row, 0) << "no key row for slot " << slot;
    form->ListView1->ClickRow(row);
}

void MainFormTest::SelectCommand(const u16& code) {
    for (int g = 0; g < 5; ++g) {
        form->ComboBox2->SelectItem(g);
        int row = RowOf(*form->ListView2, code);
        // The first group holding the code wins and stays selected.
        if (row >= 0) {
            form->ListView2->ClickRow(row);
            return;
        }
    }
    FAIL() << "no command row with code " << U16ToUtf8(code);
}

}  // namespace kfk::test
