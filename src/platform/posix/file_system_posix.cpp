// File operations on POSIX systems, for the native build (tests, command line).
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace kfk {

char16_t PathSeparator() { return u'/'; }

namespace fsimpl {
namespace {
u16 Reason(int err) { return Utf8ToU16(std::strerror(err)); }
// The first UTF-16 unit of a path that has no bytes in a name here: a
// surrogate without its partner, other than the escape units of bytes
// (U+DC80..U+DCFF). U16ToUtf8 would write U+FFFD for it: a name other than
// the one asked for.
std::optional<char16_t> UnitWithoutBytes(const u16& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        const char16_t c = p[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < p.size() && p[i + 1] >= 0xDC00 && p[i + 1] <= 0xDFFF) ++i;
        else if (c >= 0xD800 && c <= 0xDFFF && !(c >= 0xDC80 && c <= 0xDCFF)) return c;
    }
    return std::nullopt;
}

// The refusal of an operation on such a path, naming the unit.
FileError NoBytes(FileError::Op op, const u16& path, char16_t unit) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(unit));
    const u16 name = Utf8ToU16(hex);
    return FileError(op, path, u"名前に文字でない UTF-16 単位 " + name + u" があり、このシステムではファイルの名前にできません",
                     u"the name holds " + name + u", a UTF-16 unit that is no character, which no file name here can hold");
}

// The bytes of a path; none (an empty path, which names nothing) for a path
// that has a unit without bytes, so that no call reaches another file.
std::string Native(const u16& p) { return UnitWithoutBytes(p) ? std::string() : U16ToUtf8(p); }

// The names of a file's extended attributes, or none when it has none or
// the file system keeps none.
std::vector<std::string> AttributeNames(const std::string& path) {
    std::vector<std::string> names;
    for (;;) {
        const ssize_t size = ::listxattr(path.c_str(), nullptr, 0);
        if (size <= 0) return names;
        std::string list(static_cast<size_t>(size), '\0');
        const ssize_t got = ::listxattr(path.c_str(), list.data(), list.size());
        if (got < 0 && errno == ERANGE) continue;   // one was added meanwhile
        if (got <= 0) return names;
        for (size_t at = 0; at < static_cast<size_t>(got);) {
            const size_t end = list.find('\0', at);
            names.push_back(list.substr(at, end - at));
            at = end == std::string::npos ? list.size() : end + 1;
        }
        return names;
    }
}

// Gives the new file the old one's extended attributes: its access list
// (system.posix_acl_access: who besides owner and group may read or write
// the key map) and the user's own attributes. Returns the name of the first
// one that cannot be kept. Those of the security and trusted namespaces are
// the system's to set (a label policy, root only) and are left to it.
std::optional<std::string> CopyAttributes(const std::string& from, int toFd) {
    for (const std::string& name : AttributeNames(from)) {
        const bool mustKeep = name.rfind("user.", 0) == 0 || name == "system.posix_acl_access";
        std::string value;
        ssize_t size = ::getxattr(from.c_str(), name.c_str(), nullptr, 0);
        if (size > 0) {
            value.resize(static_cast<size_t>(size));
            size = ::getxattr(from.c_str(), name.c_str(), value.data(), value.size());
        }
        if (size < 0 || ::fsetxattr(toFd, name.c_str(), value.data(), static_cast<size_t>(size), 0) != 0) {
            if (mustKeep) return name;
        }
    }
    return std::nullopt;
}
}  // namespace

Bytes Read(const u16& path, uint64_t limit) {
    if (const auto unit = UnitWithoutBytes(path)) throw NoBytes(FileError::Op::Read, path, *unit);
    int fd = ::open(Native(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw FileError(FileError::Op::Read, path, Reason(errno));
    auto fail = [&](FileError error) {
        ::close(fd);
        throw error;
    };
    Bytes data;
    struct stat st;
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        if (static_cast<uint64_t>(st.st_size) > limit) fail(TooLarge(path, limit));
        data.reserve(static_cast<size_t>(st.st_size));
    }
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(FileError(FileError::Op::Read, path, Reason(errno)));
        }
        if (n == 0) break;
        // A device has no size to check first, and a file may grow.
        if (data.size() + static_cast<size_t>(n) > limit) fail(TooLarge(path, limit));
        data.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return data;
}

u16 WriteTarget(const u16& path) {
    if (const auto unit = UnitWithoutBytes(path)) throw NoBytes(FileError::Op::Write, path, *unit);
    std::string p = Native(path);
    // Follow the links as open() would (the same bound on their number), so
    // the save replaces the file the link stands for and the link stays.
    for (int links = 0;; ++links) {
        struct stat st;
        if (::lstat(p.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return Utf8ToU16(p);   // missing: made new
        if (!S_ISLNK(st.st_mode))
            throw FileError(FileError::Op::Write, path, u"通常のファイルではありません", u"not a regular file");
        if (links == 40) throw FileError(FileError::Op::Write, path, Reason(ELOOP));
        std::string text(static_cast<size_t>(st.st_size > 0 ? st.st_size : 0) + 256, '\0');
        const ssize_t n = ::readlink(p.c_str(), text.data(), text.size());
        if (n < 0) throw FileError(FileError::Op::Write, path, Reason(errno));
        text.resize(static_cast<size_t>(n));
        if (text.empty() || text[0] != '/') {   // relative to the link's own folder
            const size_t cut = p.rfind('/');
            text.insert(0, cut == std::string::npos ? std::string() : p.substr(0, cut + 1));
        }
        p = std::move(text);
    }
}

void WriteNew(const u16& tempPath, std::string_view bytes, const u16& target) {
    const std::string temp = Native(tempPath);
    // A leftover of a killed save of this file (or a link someone put there:
    // it goes, and O_EXCL creates a file of our own).
    ::unlink(temp.c_str());
    struct stat old;
    const bool replacing = ::stat(Native(target).c_str(), &old) == 0;
    // Private until it has the old file's owner, group and mode.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replacing ? 0600 : 0644);
    if (fd < 0) throw FileError(FileError::Op::Write, tempPath, Reason(errno));
    auto fail = [&](FileError error) {
        ::close(fd);
        throw error;
    };
    if (replacing) {
        struct stat mine;
        if (::fstat(fd, &mine) != 0) fail(FileError(FileError::Op::Write, tempPath, Reason(errno)));
        // Only root may give a file away: another user saving a file it may
        // write (through its group) would leave it owned by itself, and the
        // owner locked out. Refused rather than changed behind the user's back.
        if (mine.st_uid != old.st_uid && ::fchown(fd, old.st_uid, static_cast<gid_t>(-1)) != 0)
            fail(FileError(FileError::Op::Write, target, u"ファイルの所有者 " + IntToU16(old.st_uid) + u" を保てません",
                           u"the owner " + IntToU16(old.st_uid) + u" of the file cannot be kept"));
        if (mine.st_gid != old.st_gid && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0)
            fail(FileError(FileError::Op::Write, target, u"ファイルのグループ " + IntToU16(old.st_gid) + u" を保てません",
                           u"the group " + IntToU16(old.st_gid) + u" of the file cannot be kept"));
        // After the owner: a change of owner clears the set-id bits.
        if (::fchmod(fd, old.st_mode & 07777) != 0) fail(FileError(FileError::Op::Write, tempPath, Reason(errno)));
        // After the mode: an access list sets the group bits from its mask.
        if (const auto lost = CopyAttributes(Native(target), fd))
            fail(FileError(FileError::Op::Write, target,
                           u"ファイルの拡張属性 " + Utf8ToU16(*lost) + u" を保てません",
                           u"the extended attribute " + Utf8ToU16(*lost) + u" of the file cannot be kept"));
    }
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(FileError(FileError::Op::Write, tempPath, Reason(errno)));
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) fail(FileError(FileError::Op::Write, tempPath, Reason(errno)));
    if (::close(fd) != 0) throw FileError(FileError::Op::Write, tempPath, Reason(errno));
}

void ReplaceWith(const u16& tempPath, const u16& target) {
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

u16 FullPath(const u16& path) { return path; }

bool SameName(const u16& a, const u16& b) { return a == b; }

bool SizeAndTime(const u16& path, uint64_t& size, int64_t& time) {
    struct stat st;
    if (::stat(Native(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    size = static_cast<uint64_t>(st.st_size);
    time = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

std::vector<u16> FileNames(const u16& folder) {
    std::vector<u16> names;
    const std::string dir = Native(folder);
    DIR* d = dir.empty() ? nullptr : ::opendir(dir.c_str());
    if (!d) return names;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        // The entry's type where the file system tells it; a link or an
        // untold type is asked for (a link counts as its target).
        bool regular = e->d_type == DT_REG;
        if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
            struct stat st;
            regular = ::fstatat(::dirfd(d), e->d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
        }
        if (regular) names.push_back(Utf8ToU16(name));
    }
    ::closedir(d);
    return names;
}

bool HardLink(const u16& existing, const u16& link) {
    const std::string from = Native(existing), to = Native(link);
    return !from.empty() && !to.empty() && ::link(from.c_str(), to.c_str()) == 0;
}

u16 LocalTimeStamp() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    ::localtime_r(&now.tv_sec, &local);
    char text[96];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d-%03d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(now.tv_nsec / 1000000));
    return Utf8ToU16(text);
}

}  // namespace fsimpl
}  // namespace kfk
