// Helpers shared by the fuzz targets: a failed property stops the run with a
// readable message (libFuzzer then keeps the input), the byte-level
// references the column checks compare with, and the layout of inputs that
// carry two files.
#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "model/key_map.h"
#include "platform/codepage.h"
#include "platform/string_list.h"
#include "platform/text.h"

namespace kfk::fuzz {

inline std::string Hex(std::string_view bytes, size_t limit = 160) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < bytes.size() && i < limit; ++i) {
        auto b = static_cast<unsigned char>(bytes[i]);
        if (i) out += ' ';
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    if (bytes.size() > limit) out += " ...";
    return out;
}

inline std::string Units(u16v text, size_t limit = 80) {
    std::string out;
    char buf[8];
    for (size_t i = 0; i < text.size() && i < limit; ++i) {
        std::snprintf(buf, sizeof buf, "%s%04X", i ? " " : "", static_cast<unsigned>(text[i]));
        out += buf;
    }
    if (text.size() > limit) out += " ...";
    return out;
}

[[noreturn]] inline void Fail(const char* file, int line, const char* condition, const std::string& detail) {
    std::fprintf(stderr, "\n*** property failed at %s:%d\n    %s\n    %s\n", file, line, condition, detail.c_str());
    std::abort();
}

// Abort (libFuzzer records the input as a crash) when a property does not hold.
#define FUZZ_CHECK(condition, detail)                                       \
    do {                                                                    \
        if (!(condition)) ::kfk::fuzz::Fail(__FILE__, __LINE__, #condition, (detail)); \
    } while (0)

inline std::string_view AsBytes(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Bytes first..last (1-based, inclusive) of a byte string; what is there of
// them when the string is shorter, nothing beyond its end.
inline Bytes ByteColumns(std::string_view bytes, size_t first, size_t last) {
    if (first < 1 || last < first || first > bytes.size()) return {};
    return Bytes(bytes.substr(first - 1, last - first + 1));
}

// The reference for every column cut: encode the line, cut the bytes, decode
// them again. Results are compared as encoded bytes, since a cut may give
// the same bytes as other units (an escaped lead byte before an ASCII letter
// is the same bytes as the double-byte character they make).
inline Bytes ReferenceColumnBytes(const CodePage& cp, u16v text, size_t first, size_t last) {
    return cp.Encode(cp.Decode(ByteColumns(cp.Encode(text), first, last)));
}

// Inputs that carry two files: the first two bytes (little-endian) give the
// length of the first file, which follows them; the rest is the second file.
// A length beyond the input gives the first file all there is.
inline std::pair<std::string_view, std::string_view> SplitTwo(std::string_view input) {
    if (input.size() < 2) return {std::string_view(), input};
    size_t n = static_cast<unsigned char>(input[0]) | (static_cast<size_t>(static_cast<unsigned char>(input[1])) << 8);
    std::string_view rest = input.substr(2);
    if (n > rest.size()) n = rest.size();
    return {rest.substr(0, n), rest.substr(n)};
}

inline Bytes JoinTwo(std::string_view first, std::string_view second) {
    Bytes out;
    out += static_cast<char>(first.size() & 0xFF);
    out += static_cast<char>((first.size() >> 8) & 0xFF);
    out.append(first);
    out.append(second);
    return out;
}

// The file as the program reads it, its lines past maxLines left out: a
// target whose code reads no further (a definition file has 768 lines)
// checks nothing more on them, and each run costs what a real file does.
inline TStringList ListOf(std::string_view bytes, size_t maxLines = static_cast<size_t>(-1)) {
    TStringList list;
    list.SetBytes(bytes, *CodePage::Get(932));
    if (list.Lines.size() > maxLines) list.Lines.resize(maxLines);
    return list;
}

// Lines a few past the definition file's 768, for the targets that check
// what happens to the lines beyond it.
inline constexpr size_t kLinesPastDefinition = 8;

// Whether every unit is ASCII: such a text is its own bytes in every code
// page here, so a byte column is a unit index and a cut a substring.
inline bool AllAscii(u16v text) {
    for (char16_t c : text)
        if (c >= 0x80) return false;
    return true;
}

// A key map read the program's way, with its catalogues and assignments as
// the text rows the checks compare.
struct ReadTables {
    KeyMap map;
    std::array<TStringList, 3> keyLists, currentLists;
    std::array<TStringList, 5> commandLists;

    void ReadCatalogues(const TStringList& definition, const CodePage& cp) {
        map.ReadCatalogues(definition, cp);
        TakeRows();
    }
    TStringList ReadAssignments(const TStringList& source, const TStringList& definition, const CodePage& cp) {
        TStringList keyRead = map.ReadAssignments(source, definition, cp);
        TakeRows();
        return keyRead;
    }

private:
    void TakeRows() {
        for (size_t c = 0; c < 3; ++c) {
            keyLists[c] = map.KeyRows(c);
            currentLists[c] = map.AssignmentRows(c);
        }
        for (size_t g = 0; g < 5; ++g) commandLists[g] = map.CommandRows(g);
    }
};

}  // namespace kfk::fuzz
