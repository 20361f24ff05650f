// Paths between the program's UTF-16 form and std::filesystem, for the few
// places the driver needs the standard library's view of the disk.
#pragma once
#include <filesystem>

#include "platform/text.h"

namespace kfk::cli {

inline std::filesystem::path ToNative(const u16& p) {
#ifdef _WIN32
    return std::filesystem::path(std::wstring(p.begin(), p.end()));
#else
    return std::filesystem::path(U16ToUtf8(p));
#endif
}

inline u16 FromNative(const std::filesystem::path& p) {
#ifdef _WIN32
    const std::wstring w = p.wstring();
    return u16(w.begin(), w.end());
#else
    return Utf8ToU16(p.string());
#endif
}

}  // namespace kfk::cli
