// Writing the driver's own output. A write that fails (a full disk, a closed
// pipe) must not pass for success: it stops the driver with exit status 2
// and the reason; the files the program wrote before stay written.
#pragma once
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "cli/usage_error.h"

namespace kfk::cli {

inline void WriteOutput(std::FILE* out, std::string_view text) {
    errno = 0;
    const size_t written = std::fwrite(text.data(), 1, text.size(), out);
    if (written != text.size() || std::fflush(out) != 0 || std::ferror(out)) {
        const int error = errno;
        std::clearerr(out);
        throw UsageError(std::string("cannot write the output: ") +
                         (error ? std::strerror(error) : "the write failed"));
    }
}

}  // namespace kfk::cli
