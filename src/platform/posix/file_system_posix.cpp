// File operations on POSIX systems, for the native build (tests, command line).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/file_system.h"

namespace kfk {

char16_t PathSeparator() { return u'/'; }

namespace fsimpl {
namespace {
u16 Reason(int err) { return Utf8ToU16(std::strerror(err)); }
std::string Native(const u16& p) { return U16ToUtf8(p); }
}  // namespace

Bytes Read(const u16& path) {
    int fd = ::open(Native(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw FileError(FileError::Op::Read, path, Reason(errno));
    Bytes data;
    struct stat st;
    if (::fstat(fd, &st) == 0 && st.st_size > 0) data.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            throw FileError(FileError::Op::Read, path, Reason(err));
        }
        if (n == 0) break;
        data.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return data;
}

void WriteNew(const u16& tempPath, std::string_view bytes) {
    int fd = ::open(Native(tempPath).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) throw FileError(FileError::Op::Write, tempPath, Reason(errno));
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            throw FileError(FileError::Op::Write, tempPath, Reason(err));
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) throw FileError(FileError::Op::Write, tempPath, Reason(errno));
}

void ReplaceWith(const u16& tempPath, const u16& target) {
    // Keep the permissions of the file being replaced.
    struct stat st;
    if (::stat(Native(target).c_str(), &st) == 0) ::chmod(Native(tempPath).c_str(), st.st_mode & 07777);
    if (::rename(Native(tempPath).c_str(), Native(target).c_str()) != 0)
        throw FileError(FileError::Op::Write, target, Reason(errno));
}

void Remove(const u16& path) noexcept { ::unlink(Native(path).c_str()); }

bool IsReadOnlyFile(const u16& path) {
    // The stand-in for the Windows read-only attribute: no write bit at all.
    struct stat st;
    return ::stat(Native(path).c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0;
}

bool IsFile(const u16& path) {
    struct stat st;
    return ::stat(Native(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsDirectory(const u16& path) {
    struct stat st;
    return ::stat(Native(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeDirectory(const u16& path) { return ::mkdir(Native(path).c_str(), 0755) == 0; }

bool Identity(const u16& path, FileIdentity& out) {
    struct stat st;
    if (::stat(Native(path).c_str(), &st) != 0) return false;
    out = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
    return true;
}

u16 UniqueSuffix() {
    static std::atomic<unsigned> counter{0};
    return IntToU16(::getpid()) + u"-" + IntToU16(counter++);
}

}  // namespace fsimpl
}  // namespace kfk
