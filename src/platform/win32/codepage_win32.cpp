// The system's ANSI code page, and a decoding table read from the system for
// code pages that are not built in. Only sequences the system encodes back to
// the same bytes enter the table, so the conversion stays lossless.
#include <windows.h>

#include "platform/codepage.h"

namespace kfk {

unsigned SystemAnsiCodePageNumber() { return GetACP(); }

namespace {
bool RoundTrips(unsigned cp, const char* bytes, int n, wchar_t w) {
    char back[4];
    BOOL usedDefault = FALSE;
    int m = WideCharToMultiByte(cp, WC_NO_BEST_FIT_CHARS, &w, 1, back, sizeof back, nullptr,
                                cp == CP_UTF7 || cp == CP_UTF8 ? nullptr : &usedDefault);
    return m == n && !usedDefault && memcmp(back, bytes, n) == 0;
}
}  // namespace

std::shared_ptr<const CodePage> ProbeSystemCodePage(unsigned cp) {
    CPINFO info;
    if (!GetCPInfo(cp, &info) || info.MaxCharSize > 2) return nullptr;
    std::vector<char16_t> single(256, CodePage::kInvalid);
    std::vector<std::vector<char16_t>> dbl(256);
    for (int b = 0; b < 256; ++b) {
        char c = static_cast<char>(b);
        if (info.MaxCharSize == 2 && IsDBCSLeadByteEx(cp, static_cast<BYTE>(b))) {
            single[b] = CodePage::kLeadByte;
            dbl[b].assign(256, 0);
            for (int t = 1; t < 256; ++t) {
                char pair[2] = {c, static_cast<char>(t)};
                wchar_t w[2];
                if (MultiByteToWideChar(cp, MB_ERR_INVALID_CHARS, pair, 2, w, 2) == 1 && RoundTrips(cp, pair, 2, w[0]))
                    dbl[b][t] = static_cast<char16_t>(w[0]);
            }
            continue;
        }
        wchar_t w[2];
        if (MultiByteToWideChar(cp, MB_ERR_INVALID_CHARS, &c, 1, w, 2) == 1 && RoundTrips(cp, &c, 1, w[0]))
            single[b] = static_cast<char16_t>(w[0]);
    }
    return std::make_shared<CodePage>(cp, std::move(single), std::move(dbl));
}

}  // namespace kfk
