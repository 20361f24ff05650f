/*
 * Follows the /proc/self/exe link to the running program's path, and gives an empty path when that
 * fails.
 */
#include <unistd.h>

#include <climits>

#include "platform/process.h"

namespace kfk {

u16 RunningExecutablePath() {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? Utf8ToU16(std::string_view(buf, static_cast<size_t>(n))) : u16();
}

}  // namespace kfk
