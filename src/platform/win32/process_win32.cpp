/*
 * Fetches the running program's path, doubling the buffer until it fits.
 */
#include <windows.h>

#include <vector>

#include "platform/process.h"
#include "platform/win32/wide.h"

namespace kfk {

u16 RunningExecutablePath() {
    std::vector<wchar_t> buf(MAX_PATH);
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
        if (n == 0) return u16();
        // On truncation n equals the buffer size, so only a smaller n is complete.
        if (n < buf.size()) return FromWide(buf.data(), n);
        buf.resize(buf.size() * 2);
    }
}

}  // namespace kfk
