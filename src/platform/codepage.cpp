#include "platform/codepage.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>

namespace kfk {

namespace {
#include "platform/cp932_table.inc"

std::shared_ptr<const CodePage> BuildCp932() {
    std::vector<char16_t> single(256, CodePage::kInvalid);
    for (int b = 0; b < 0x80; ++b) single[b] = static_cast<char16_t>(b);
    for (int b = 0xA1; b <= 0xDF; ++b) single[b] = static_cast<char16_t>(0xFF61 + (b - 0xA1));
    std::vector<std::vector<char16_t>> dbl(256);
    for (size_t i = 0; i < sizeof kCp932Lead; ++i) {
        int lead = kCp932Lead[i];
        single[lead] = CodePage::kLeadByte;
        dbl[lead].assign(256, 0);
        for (int t = 0x40; t <= 0xFC; ++t) dbl[lead][t] = kCp932Rows[i][t - 0x40];
    }
    return std::make_shared<CodePage>(932, std::move(single), std::move(dbl));
}

std::shared_ptr<const CodePage> BuildCp1252() {
    static const char16_t high[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
                                      0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
    std::vector<char16_t> single(256);
    for (int b = 0; b < 256; ++b) single[b] = static_cast<char16_t>(b);
    for (int b = 0x80; b < 0xA0; ++b) single[b] = high[b - 0x80] ? high[b - 0x80] : CodePage::kInvalid;
    return std::make_shared<CodePage>(1252, std::move(single), std::vector<std::vector<char16_t>>(256));
}

bool IsEscape(char16_t u) { return u >= 0xDC80 && u <= 0xDCFF; }

// Word-at-a-time tests for ASCII: the host's files are mostly ASCII, and
// these loops run over every byte of every line the program reads or cuts.
bool FourAscii(const char16_t* t) {
    uint64_t w;
    std::memcpy(&w, t, sizeof w);
    return (w & 0xFF80FF80FF80FF80ull) == 0;
}
bool EightUnitsAscii(const char16_t* t) {
    uint64_t a, b;
    std::memcpy(&a, t, sizeof a);
    std::memcpy(&b, t + 4, sizeof b);
    return ((a | b) & 0xFF80FF80FF80FF80ull) == 0;
}
bool SixteenUnitsAscii(const char16_t* t) {
    uint64_t a, b, c, d;
    std::memcpy(&a, t, sizeof a);
    std::memcpy(&b, t + 4, sizeof b);
    std::memcpy(&c, t + 8, sizeof c);
    std::memcpy(&d, t + 12, sizeof d);
    return ((a | b | c | d) & 0xFF80FF80FF80FF80ull) == 0;
}
bool EightAscii(const unsigned char* p) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return (w & 0x8080808080808080ull) == 0;
}
}  // namespace

CodePage::CodePage(unsigned number, std::vector<char16_t> single, std::vector<std::vector<char16_t>> dbl)
    : number_(number), single_(std::move(single)), double_(std::move(dbl)),
      encode_(65536, 0) {
    double_.resize(256);
    for (int b = 0; b < 256; ++b) {
        char16_t u = single_[b];
        if (u == kLeadByte || u == kInvalid || IsEscape(u)) continue;
        if (b != 0 && encode_[u] == 0) encode_[u] = static_cast<uint16_t>(b);
    }
    for (int lead = 0; lead < 256; ++lead) {
        if (double_[lead].empty()) continue;
        for (int t = 0; t < 256; ++t) {
            char16_t u = double_[lead][t];
            if (u == 0 || IsEscape(u)) continue;
            if (encode_[u] == 0 && single_[0] != u) {
                encode_[u] = static_cast<uint16_t>((lead << 8) | t);
            } else {
                double_[lead][t] = 0;  // a second encoding would not survive a round trip
            }
        }
    }
}

inline size_t CodePage::DecodeTo(std::string_view bytes, char16_t* const begin) const {
    // Written through a raw pointer into a buffer sized for the worst case:
    // this runs over every byte of every file the program reads.
    char16_t* o = begin;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    const char16_t* single = single_.data();
    while (p < end) {
        // Runs of ASCII, which every code page here keeps as it is, go through a plain loop.
        while (end - p >= 8 && EightAscii(p))
            for (int k = 0; k < 8; ++k) *o++ = *p++;
        while (p < end && *p < 0x80) *o++ = *p++;
        if (p >= end) break;
        const unsigned char b = *p++;
        const char16_t u = single[b];
        if (u < 0xD800 || (u > 0xDFFF && u < kInvalid)) {
            *o++ = u;
        } else if (u == kLeadByte && p < end && double_[b][*p] != 0) {
            *o++ = double_[b][*p++];
        } else if (u == kLeadByte || u == kInvalid) {
            *o++ = static_cast<char16_t>(0xDC00 + b);
        } else {
            *o++ = u;
        }
    }
    return static_cast<size_t>(o - begin);
}

u16 CodePage::Decode(std::string_view bytes) const {
    u16 out(bytes.size(), u'\0');
    out.resize(DecodeTo(bytes, out.data()));
    return out;
}

void CodePage::DecodeInto(std::string_view bytes, u16& out) const {
    out.resize(bytes.size());
    out.resize(DecodeTo(bytes, out.data()));
}

size_t CodePage::EncodeAppend(u16v text, Bytes& out) const {
    // At most two bytes a unit: size the output once and write through a pointer.
    const size_t start = out.size();
    out.resize(start + text.size() * 2);
    char* o = out.data() + start;
    size_t lost = u16v::npos;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        if (u < 0x80) {
            *o++ = static_cast<char>(u);
        } else if (IsEscape(u)) {
            *o++ = static_cast<char>(u - 0xDC00);
        } else if (uint16_t e = encode_[u]; e != 0) {
            if (e > 0xFF) *o++ = static_cast<char>(e >> 8);
            *o++ = static_cast<char>(e & 0xFF);
        } else {
            *o++ = '?';
            if (lost == u16v::npos) lost = i;
        }
    }
    out.resize(static_cast<size_t>(o - out.data()));
    return lost;
}

size_t CodePage::FirstUnwritable(u16v text, size_t maxBytes) const {
    // ASCII eight units a step: it is always writable, and most of every line.
    // A step may pass maxBytes by a few ASCII units, which cannot matter.
    const size_t n = text.size();
    size_t bytes = 0, i = 0;
    while (i < n && bytes < maxBytes) {
        if (i + 8 <= n && EightUnitsAscii(text.data() + i)) {
            i += 8;
            bytes += 8;
            continue;
        }
        if (!CanWrite(text[i])) return i;
        bytes += Width(text[i]);
        ++i;
    }
    return u16v::npos;
}

Bytes CodePage::Encode(u16v text) const {
    Bytes out;
    out.reserve(text.size() * 2);
    EncodeAppend(text, out);
    return out;
}

size_t CodePage::Width(char16_t u) const {
    if (u < 0x80) return 1;
    return encode_[u] > 0xFF ? 2 : 1;   // escapes and characters the code page lacks take one byte
}

// Extends the known ASCII prefix up to limit units, or to the first unit that is not ASCII.
size_t CodePage::ColumnCutter::AsciiPrefix(size_t limit) {
    if (asciiEnded_) return ascii_;
    const char16_t* t = text_.data();
    limit = std::min(limit, text_.size());
    const size_t n = text_.size();
    size_t k = ascii_;
    // Eight units a step, past limit if need be (the text goes on): cheaper
    // than finishing unit by unit, and the next cut needs them anyway.
    while (k < limit && k + 16 <= n && SixteenUnitsAscii(t + k)) k += 16;
    while (k < limit && k + 8 <= n && EightUnitsAscii(t + k)) k += 8;
    while (k < limit && t[k] < 0x80) ++k;
    asciiEnded_ = k < limit;
    ascii_ = k;
    return k;
}

void CodePage::ColumnCutter::CutAppend(size_t first, size_t last, u16& out) { Cut(first, last, out, nullptr); }

u16v CodePage::ColumnCutter::CutView(size_t first, size_t last, u16& scratch) {
    scratch.clear();
    u16v view;
    Cut(first, last, scratch, &view);
    return view;
}

void CodePage::ColumnCutter::Cut(size_t first, size_t last, u16& out, u16v* view) {
    // Units wholly inside the byte range are copied as they are; a unit that
    // straddles either edge gives only its bytes inside, as escape units.
    // Only those edges and units the code page lacks need out; all else of
    // the cut is one run of the text's units, which a view can hand over.
    if (first < 1 || last < first) return;
    const size_t n = text_.size();
    const char16_t* t = text_.data();
    // Most lines of the host's files are ASCII up to the columns cut: there
    // the cut is the substring, found without walking unit by unit.
    const size_t end = std::min(last, n);
    if (i_ <= end && pos_ <= first && AsciiPrefix(end) >= end) {
        const u16v run = first - 1 < end ? text_.substr(first - 1, end - (first - 1)) : u16v();
        if (view) *view = run;
        else out.append(run);
        i_ = end;
        pos_ = end + 1;
        return;
    }
    // Within the ASCII prefix, skip to the cut or to the prefix's end at once.
    if (i_ < ascii_ && pos_ < first) {
        const size_t skip = std::min(ascii_ - i_, first - pos_);
        i_ += skip;
        pos_ += skip;
    }
    bool split = false;   // out holds the bytes of a unit split by the left edge
    while (i_ < n && pos_ < first) {
        while (i_ + 4 <= n && pos_ + 4 <= first && FourAscii(t + i_)) {   // the common case, kept tight
            i_ += 4;
            pos_ += 4;
        }
        while (i_ < n && pos_ < first && t[i_] < 0x80) {
            ++i_;
            ++pos_;
        }
        if (i_ >= n || pos_ >= first) break;
        const size_t w = cp_.Width(t[i_]);
        if (pos_ + w - 1 >= first) {   // straddles the left edge
            Bytes bytes = cp_.Encode(text_.substr(i_, 1));
            out += cp_.Decode(std::string_view(bytes).substr(first - pos_, std::min(last, pos_ + w - 1) - first + 1));
            split = true;
        }
        pos_ += w;
        ++i_;
    }
    const size_t begin = i_;
    // Units of the known ASCII prefix are one byte each: skip them at once.
    if (i_ < ascii_ && pos_ <= last) {
        const size_t skip = std::min(ascii_ - i_, last + 1 - pos_);
        i_ += skip;
        pos_ += skip;
    }
    bool lacking = false;   // a unit the code page lacks reads back as '?'
    while (i_ < n) {
        if (i_ + 8 <= n && pos_ + 7 <= last && EightUnitsAscii(t + i_)) {
            i_ += 8;
            pos_ += 8;
            continue;
        }
        if (i_ + 4 <= n && pos_ + 3 <= last && FourAscii(t + i_)) {
            i_ += 4;
            pos_ += 4;
            continue;
        }
        const char16_t u = t[i_];
        size_t w = 1;
        bool lacks = false;
        if (u >= 0x80) {
            const uint16_t e = cp_.encode_[u];
            if (e > 0xFF) w = 2;
            else if (e == 0 && !IsEscape(u)) lacks = true;
        }
        if (pos_ + w - 1 > last) break;
        lacking = lacking || lacks;
        pos_ += w;
        ++i_;
    }
    const size_t inner = i_ - begin;
    const bool splitRight = i_ < n && pos_ <= last;
    if (view && !split && !lacking && !splitRight) {
        *view = text_.substr(begin, inner);
        return;
    }
    out.append(t + begin, inner);
    if (lacking) {
        for (size_t k = out.size() - inner; k < out.size(); ++k)
            if (out[k] >= 0x80 && cp_.encode_[out[k]] == 0 && !IsEscape(out[k])) out[k] = u'?';
    }
    if (splitRight) {   // straddles the right edge
        Bytes bytes = cp_.Encode(text_.substr(i_, 1));
        out += cp_.Decode(std::string_view(bytes).substr(0, last - pos_ + 1));
    }
    if (view) *view = out;
}

u16 CodePage::Columns(u16v text, size_t first, size_t last) const { return ColumnCutter(*this, text).Cut(first, last); }

std::shared_ptr<const CodePage> CodePage::Get(unsigned number) {
    static std::mutex cacheMutex;
    static std::map<unsigned, std::shared_ptr<const CodePage>> cache;
    std::lock_guard<std::mutex> lock(cacheMutex);
    auto it = cache.find(number);
    if (it != cache.end()) return it->second;
    std::shared_ptr<const CodePage> cp;
    if (number == 932) cp = BuildCp932();
    else if (number == 1252) cp = BuildCp1252();
    else cp = ProbeSystemCodePage(number);
    if (!cp) throw std::runtime_error("code page " + std::to_string(number) + " is not available");
    cache[number] = cp;
    return cp;
}

std::shared_ptr<const CodePage> SystemCodePage() {
    // Worked out once: the system's code page does not change while we run.
    static const std::shared_ptr<const CodePage> system = [] {
        try {
            return CodePage::Get(SystemAnsiCodePageNumber());
        } catch (const std::exception&) {
            return CodePage::Get(932);
        }
    }();
    return system;
}

}  // namespace kfk
