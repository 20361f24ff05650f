#include "platform/codepage.h"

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

u16 CodePage::Decode(std::string_view bytes) const {
    u16 out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        auto b = static_cast<unsigned char>(bytes[i]);
        char16_t u = single_[b];
        if (u == kLeadByte) {
            if (i + 1 < bytes.size()) {
                char16_t pair = double_[b][static_cast<unsigned char>(bytes[i + 1])];
                if (pair != 0) {
                    out.push_back(pair);
                    ++i;
                    continue;
                }
            }
            out.push_back(static_cast<char16_t>(0xDC00 + b));
        } else if (u == kInvalid) {
            out.push_back(static_cast<char16_t>(0xDC00 + b));
        } else {
            out.push_back(u);
        }
    }
    return out;
}

void CodePage::EncodeAppend(u16v text, Bytes& out) const {
    for (char16_t u : text) {
        if (u == 0) {
            out.push_back('\0');
        } else if (IsEscape(u)) {
            out.push_back(static_cast<char>(u - 0xDC00));
        } else if (uint16_t e = encode_[u]; e != 0) {
            if (e > 0xFF) out.push_back(static_cast<char>(e >> 8));
            out.push_back(static_cast<char>(e & 0xFF));
        } else {
            out.push_back('?');
        }
    }
}

Bytes CodePage::Encode(u16v text) const {
    Bytes out;
    out.reserve(text.size() * 2);
    EncodeAppend(text, out);
    return out;
}

u16 CodePage::Columns(u16v text, size_t first, size_t last) const {
    if (first < 1 || last < first) return u16();
    // Walk the text counting bytes, so that a line is not encoded whole for
    // every cut; only a character that straddles the cut is encoded bytewise.
    u16 out;
    size_t pos = 1;  // byte column of the next unit
    char buf[2];
    for (char16_t u : text) {
        if (pos > last) break;
        size_t n;
        if (u == 0 || IsEscape(u)) {
            n = 1;
            buf[0] = static_cast<char>(u == 0 ? 0 : u - 0xDC00);
        } else if (uint16_t e = encode_[u]; e != 0) {
            if (e > 0xFF) { n = 2; buf[0] = static_cast<char>(e >> 8); buf[1] = static_cast<char>(e & 0xFF); }
            else { n = 1; buf[0] = static_cast<char>(e); }
        } else {
            n = 1;
            buf[0] = '?';
        }
        size_t end = pos + n - 1;
        if (pos >= first && end <= last) {
            if (n == 1 && buf[0] == '?' && u != u'?') out.push_back(u'?');
            else out.push_back(u);
        } else if (end >= first) {
            // Straddles a cut edge: keep the bytes inside as escape units.
            for (size_t k = 0; k < n; ++k) {
                size_t col = pos + k;
                if (col >= first && col <= last) out.append(Decode(std::string_view(&buf[k], 1)));
            }
        }
        pos = end + 1;
    }
    return out;
}

namespace {
std::mutex gMutex;
std::shared_ptr<const CodePage> gAnsi;
}  // namespace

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

std::shared_ptr<const CodePage> AnsiCodePagePtr() {
    std::lock_guard<std::mutex> lock(gMutex);
    if (!gAnsi) {
        try {
            gAnsi = CodePage::Get(SystemAnsiCodePageNumber());
        } catch (const std::exception&) {
            gAnsi = CodePage::Get(932);
        }
    }
    return gAnsi;
}

const CodePage& AnsiCodePage() {
    // The pointer is kept alive by the cache, so a reference is safe to hand out.
    return *AnsiCodePagePtr();
}

void SetAnsiCodePage(unsigned number) {
    auto cp = CodePage::Get(number);
    std::lock_guard<std::mutex> lock(gMutex);
    gAnsi = cp;
}

}  // namespace kfk
