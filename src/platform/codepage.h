// The ANSI code page: lossless conversion between file bytes and UTF-16, and
// the byte-column cuts of the fixed-column files.
//
// Every byte sequence survives decode followed by encode unchanged: a byte that
// is no character of the code page on its own place (a lone lead byte, an
// unassigned pair, a duplicate encoding) decodes to the escape unit
// U+DC00 + byte and encodes back to that byte. Characters the code page lacks
// encode as '?', as the system's own converter does.
#pragma once
#include <memory>
#include <vector>

#include "platform/text.h"

namespace kfk {

class CodePage {
public:
    // 932 is built in everywhere; 1252 too, for tests of single-byte systems.
    // On Windows any other installed code page is read from the system.
    // Throws std::runtime_error for a code page that is not available.
    static std::shared_ptr<const CodePage> Get(unsigned number);

    unsigned Number() const { return number_; }
    u16 Decode(std::string_view bytes) const;
    // The same written over out, whose buffer is reused.
    void DecodeInto(std::string_view bytes, u16& out) const;
    Bytes Encode(u16v text) const;
    // Appends the bytes of text; a unit the code page lacks becomes '?'.
    // Returns the index of the first such unit, or npos when none was lost.
    size_t EncodeAppend(u16v text, Bytes& out) const;
    // Whether the code page has bytes for the unit (an escape unit stands for its byte).
    bool CanWrite(char16_t u) const { return u < 0x80 || (u >= 0xDC80 && u <= 0xDCFF) || encode_[u] != 0; }
    // The index of the first unit among those that fill the first maxBytes
    // bytes that the code page lacks, or npos.
    size_t FirstUnwritable(u16v text, size_t maxBytes = static_cast<size_t>(-1)) const;

    // Bytes first..last (1-based, inclusive) of the text as encoded here,
    // decoded again. Beyond the end: empty; cut short: what is there. A
    // character split by the cut keeps its bytes as escape units.
    u16 Columns(u16v text, size_t first, size_t last) const;

    // Several cuts of one text in one pass: each Cut must begin after the
    // previous one ended.
    class ColumnCutter {
    public:
        ColumnCutter(const CodePage& cp, u16v text) : cp_(cp), text_(text) {}
        u16 Cut(size_t first, size_t last) {
            u16 out;
            CutAppend(first, last, out);
            return out;
        }
        void CutAppend(size_t first, size_t last, u16& out);   // appends the cut to out
        // The cut as a view: into the text when it is a run of the text's own
        // units (no character split by the cut, none the code page lacks),
        // else into scratch, which then holds the cut. Valid while both live.
        u16v CutView(size_t first, size_t last, u16& scratch);

    private:
        size_t AsciiPrefix(size_t limit);
        // The cut appended to out; or, with view given and the cut a run of
        // the text's units, that run in *view and out left as it is.
        void Cut(size_t first, size_t last, u16& out, u16v* view);

        const CodePage& cp_;
        u16v text_;
        size_t i_ = 0;     // next unit
        size_t pos_ = 1;   // its byte column
        // Units before ascii_ are known to be ASCII, so unit k there is byte
        // column k + 1 and a cut inside is a plain substring.
        size_t ascii_ = 0;
        bool asciiEnded_ = false;   // a unit at ascii_ is not ASCII
    };
    size_t Width(char16_t u) const;   // bytes of a unit once encoded

    // Builds a code page from a decoding table: single[b] is the unit of byte
    // b, or kLeadByte / kInvalid; double_[lead][trail] is the unit of a pair
    // or 0 when the pair is no character. Exposed for the system probe.
    static constexpr char16_t kLeadByte = 0xFFFF;
    static constexpr char16_t kInvalid = 0xFFFE;
    CodePage(unsigned number, std::vector<char16_t> single, std::vector<std::vector<char16_t>> double_);

private:
    // Decodes into a buffer of at least bytes.size() units; returns the units written.
    size_t DecodeTo(std::string_view bytes, char16_t* begin) const;

    unsigned number_;
    std::vector<char16_t> single_;                // 256 entries
    std::vector<std::vector<char16_t>> double_;   // 256 lead rows, empty or 256 entries
    // 65536 entries: the byte (<= 0xFF) or lead and trail byte (> 0xFF, the
    // lead byte is never below 0x80) of a unit; 0 when the code page lacks it.
    std::vector<uint16_t> encode_;
};

// The system's ANSI code page; 932 where the system has none (Linux) or
// where its own is not available. A window or session that works in another
// one (a setting may name it) holds that code page and passes it on: every
// function that decodes, encodes or cuts by bytes takes the code page as an
// argument, so two callers with different settings never disturb each other.
std::shared_ptr<const CodePage> SystemCodePage();
unsigned SystemAnsiCodePageNumber();

// Implemented per platform: the system's table for a code page other than the
// built-in ones, or nullptr.
std::shared_ptr<const CodePage> ProbeSystemCodePage(unsigned number);

}  // namespace kfk
