// An ordered list of text lines that is loaded from and saved to a file whole,
// remembering the encoding it was loaded with.
#pragma once
#include <vector>

#include "platform/errors.h"
#include "platform/text.h"

namespace kfk {

class CodePage;

enum class TextEncoding { Ansi, Utf8Bom, Utf16LeBom, Utf16BeBom };

// Whole-file text in the encoding that its byte-order mark names (the code
// page cp without one).
struct FileText {
    TextEncoding Encoding = TextEncoding::Ansi;
    u16 Text;
};
FileText DecodeFileText(std::string_view bytes, const CodePage& cp);
// Cuts text at CR LF, CR and LF; a break at the very end adds no empty line.
void SplitTextLines(u16v text, std::vector<u16>& lines);
Bytes EncodeFileText(TextEncoding encoding, u16v text, const CodePage& cp);   // mark included

// A line holds a character the code page has no bytes for: written, it would
// silently become '?'. Line and Unit are 0-based.
class UnwritableText : public AppError {
public:
    UnwritableText(size_t line, u16v text, size_t unit, unsigned codePage);
    size_t Line, Unit;
};

// "U+00E9 "é"": a character as messages name it (a lone surrogate without its glyph).
u16 DescribeCharacter(u16v text, size_t unit);

class TStringList {
public:
    std::vector<u16> Lines;
    TextEncoding Encoding = TextEncoding::Ansi;   // a new list saves as ANSI, no mark

    size_t Count() const { return Lines.size(); }
    void Clear() { Lines.clear(); }
    void Add(u16 line) { Lines.push_back(std::move(line)); }
    const u16& operator[](size_t i) const { return Lines[i]; }
    u16& operator[](size_t i) { return Lines[i]; }

    // Lines, encoding and line-break setting; the copy shares nothing.
    void Assign(const TStringList& other) { *this = other; }

    // Whole-file text: a UTF-8 or UTF-16 byte-order mark selects that
    // encoding (and is kept), otherwise the ANSI code page. CR LF, CR and LF
    // end a line; a break at the very end adds no empty line. An odd byte at
    // the end of a UTF-16 file is no character and is dropped. cp decodes
    // a file without a mark.
    void SetBytes(std::string_view bytes, const CodePage& cp);
    // Every line, the last one included, followed by CR LF, in the list's
    // encoding (cp for ANSI). Throws UnwritableText rather than write '?'
    // for a character cp lacks.
    Bytes GetBytes(const CodePage& cp) const;

    void LoadFromFile(const u16& path, const CodePage& cp);          // throws FileError
    // Atomic replace; throws FileError (also for a character cp lacks: nothing is written then).
    void SaveToFile(const u16& path, const CodePage& cp) const;
};

}  // namespace kfk
