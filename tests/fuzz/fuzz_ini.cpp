// INI writes on any text. Input (UTF-8): the first three lines (cut at LF)
// are the section, the key and the value; the rest is the file's text.
//   - Every line of the text other than the written key's line is still
//     there, unchanged and in order: the write replaces at most one line
//     (when the key was there) and otherwise only adds lines.
//   - With plain names (not blank; no line break, brackets, '=', ';' or
//     quote; no blanks at either end) and a value without a line break,
//     blanks or quotes at its ends: reading the key gives the value, and
//     writing the same value again changes nothing.
#include <algorithm>

#include "fuzz_support.h"
#include "platform/ini_file.h"

using namespace kfk;
using namespace kfk::fuzz;

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

bool PlainName(u16v name) {
    if (name.empty() || IsBlank(name.front()) || IsBlank(name.back())) return false;
    return name.find_first_of(u"\r\n[]=;\"'") == u16v::npos;
}

bool PlainValue(u16v value) {
    if (value.find_first_of(u"\r\n") != u16v::npos) return false;
    if (value.empty()) return true;
    auto edge = [](char16_t c) { return IsBlank(c) || c == u'"' || c == u'\''; };
    return !edge(value.front()) && !edge(value.back());
}

std::vector<u16> Lines(u16v text) {
    std::vector<u16> lines;
    SplitTextLines(text, lines);
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input = AsBytes(data, size);
    u16 parts[3];
    for (u16& part : parts) {
        const size_t lf = input.find('\n');
        part = Utf8ToU16(input.substr(0, lf));
        input.remove_prefix(lf == std::string_view::npos ? input.size() : lf + 1);
    }
    const u16 &section = parts[0], &key = parts[1], &value = parts[2];
    const u16 text = Utf8ToU16(input);

    const bool keyWasThere = IniRead(text, section, key).has_value();
    const u16 written = IniWrite(text, section, key, value);
    const std::string where = "\n    section " + Units(section) + ", key " + Units(key) + ", value " + Units(value) +
                              "\n    text   " + Units(text, 200) + "\n    result " + Units(written, 200);

    // Only the key's own line may go; what comes in between is new.
    const std::vector<u16> before = Lines(text), after = Lines(written);
    size_t prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix]) ++prefix;
    size_t suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const size_t gone = before.size() - prefix - suffix;
    FUZZ_CHECK(gone <= (keyWasThere ? 1u : 0u), std::to_string(gone) + " line(s) of the text lost or changed" + where);

    if (PlainName(section) && PlainName(key) && PlainValue(value)) {
        const auto read = IniRead(written, section, key);
        FUZZ_CHECK(read.has_value(), "the written key cannot be read" + where);
        FUZZ_CHECK(*read == value, "the written key reads " + Units(*read) + where);
        if (!keyWasThere) {
            const u16 keyLine = key + u"=" + value;
            FUZZ_CHECK(std::find(after.begin() + static_cast<ptrdiff_t>(prefix),
                                 after.end() - static_cast<ptrdiff_t>(suffix), keyLine) != after.end() - static_cast<ptrdiff_t>(suffix),
                       "the new key line is not among the added lines" + where);
        }
        FUZZ_CHECK(IniWrite(written, section, key, value) == written, "writing the same value again changes the text" + where);
    }
    return 0;
}
