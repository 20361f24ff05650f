// File operations on Windows, with wide-character paths throughout.
#include <windows.h>

#include <cwchar>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/win32/wide.h"

namespace kfk {

char16_t PathSeparator() { return u'\\'; }

namespace fsimpl {
namespace {
u16 Reason(DWORD err) {
    wchar_t* text = nullptr;
    DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, err, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    u16 reason = n ? FromWide(text) : u"Windows error " + IntToU16(err);
    if (text) LocalFree(text);
    while (!reason.empty() && (reason.back() == u'\r' || reason.back() == u'\n' || reason.back() == u' '))
        reason.pop_back();
    return reason;
}

struct Handle {
    HANDLE h;
    explicit Handle(HANDLE handle) : h(handle) {}
    ~Handle() { if (h != INVALID_HANDLE_VALUE) CloseHandle(h); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
};
}  // namespace

Bytes Read(const u16& path, uint64_t limit) {
    Handle f(CreateFileW(Wide(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr));
    if (f.h == INVALID_HANDLE_VALUE) throw FileError(FileError::Op::Read, path, Reason(GetLastError()));
    Bytes data;
    LARGE_INTEGER size;
    if (GetFileType(f.h) == FILE_TYPE_DISK && GetFileSizeEx(f.h, &size) && size.QuadPart > 0) {
        if (static_cast<uint64_t>(size.QuadPart) > limit) throw TooLarge(path, limit);
        data.reserve(static_cast<size_t>(size.QuadPart));
    }
    char buf[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(f.h, buf, sizeof buf, &got, nullptr)) throw FileError(FileError::Op::Read, path, Reason(GetLastError()));
        if (got == 0) break;
        // A device has no size to check first, and a file may grow.
        if (data.size() + got > limit) throw TooLarge(path, limit);
        data.append(buf, got);
    }
    return data;
}

u16 WriteTarget(const u16& path) {
    const DWORD a = GetFileAttributesW(Wide(path));
    if (a == INVALID_FILE_ATTRIBUTES) return path;   // a new file
    const FileError notAFile(FileError::Op::Write, path, u"通常のファイルではありません", u"not a regular file");
    if (a & FILE_ATTRIBUTE_DIRECTORY) throw notAFile;
    if (!(a & FILE_ATTRIBUTE_REPARSE_POINT)) return path;
    // A symbolic link: the save replaces the file it leads to, the link stays.
    Handle f(CreateFileW(Wide(path), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (f.h == INVALID_HANDLE_VALUE) throw FileError(FileError::Op::Write, path, Reason(GetLastError()));
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileType(f.h) != FILE_TYPE_DISK || !GetFileInformationByHandle(f.h, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        throw notAFile;
    // The \\?\ form the system returns takes paths of any length.
    std::wstring final(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetFinalPathNameByHandleW(f.h, final.data(), static_cast<DWORD>(final.size()),
                                                  FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (n == 0) throw FileError(FileError::Op::Write, path, Reason(GetLastError()));
        if (n < final.size()) {
            final.resize(n);
            return FromWide(final.c_str());
        }
        final.resize(n);
    }
}

void WriteNew(const u16& tempPath, std::string_view bytes, const u16& target) {
    // A leftover of a killed save of this file goes first.
    SetFileAttributesW(Wide(tempPath), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(Wide(tempPath));
    // The old file's attributes from the start: ReplaceFileW carries them over
    // on Windows, Wine's does not.
    const DWORD old = GetFileAttributesW(Wide(target));
    const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                       FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    const DWORD attributes = old != INVALID_FILE_ATTRIBUTES && (old & kept) ? old & kept : FILE_ATTRIBUTE_NORMAL;
    Handle f(CreateFileW(Wide(tempPath), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr));
    if (f.h == INVALID_HANDLE_VALUE) throw FileError(FileError::Op::Write, tempPath, Reason(GetLastError()));
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1 << 20));
        DWORD put = 0;
        if (!WriteFile(f.h, bytes.data() + done, chunk, &put, nullptr))
            throw FileError(FileError::Op::Write, tempPath, Reason(GetLastError()));
        done += put;
    }
    if (!FlushFileBuffers(f.h)) throw FileError(FileError::Op::Write, tempPath, Reason(GetLastError()));
}

void ReplaceWith(const u16& tempPath, const u16& target) {
    // ReplaceFileW gives the new bytes the old file's identity: its security
    // descriptor, attributes, creation time, streams. A plain move would
    // leave the folder's inherited access list and fresh attributes instead.
    if (GetFileAttributesW(Wide(target)) != INVALID_FILE_ATTRIBUTES) {
        if (ReplaceFileW(Wide(target), Wide(tempPath), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
            return;
        const DWORD err = GetLastError();
        // The old file is gone already and the new one is still under its
        // temporary name: move it in place rather than lose both.
        if (err != ERROR_UNABLE_TO_MOVE_REPLACEMENT && err != ERROR_UNABLE_TO_MOVE_REPLACEMENT_2)
            throw FileError(FileError::Op::Write, target, Reason(err));
    }
    if (!MoveFileExW(Wide(tempPath), Wide(target), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throw FileError(FileError::Op::Write, target, Reason(GetLastError()));
}

void Remove(const u16& path) noexcept { DeleteFileW(Wide(path)); }

bool IsReadOnlyFile(const u16& path) {
    DWORD a = GetFileAttributesW(Wide(path));
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY) && (a & FILE_ATTRIBUTE_READONLY);
}

bool IsFile(const u16& path) {
    DWORD a = GetFileAttributesW(Wide(path));
    if (a == INVALID_FILE_ATTRIBUTES || (a & FILE_ATTRIBUTE_DIRECTORY)) return false;
    if (!(a & FILE_ATTRIBUTE_REPARSE_POINT)) return true;
    // A link counts as the file it points to: open it to follow the link.
    Handle f(CreateFileW(Wide(path), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr));
    return f.h != INVALID_HANDLE_VALUE;
}

bool IsDirectory(const u16& path) {
    DWORD a = GetFileAttributesW(Wide(path));
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool MakeDirectory(const u16& path) { return CreateDirectoryW(Wide(path), nullptr) != 0; }

bool Identity(const u16& path, FileIdentity& out) {
    // Only the attributes are asked for, so a folder opens too (with backup
    // semantics), even one this user may not list.
    Handle f(CreateFileW(Wide(path), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    if (f.h == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(f.h, &info)) return false;
    out = {info.dwVolumeSerialNumber, (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
    return true;
}

u16 FullPath(const u16& path) {
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetFullPathNameW(Wide(path), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (n == 0) return path;
        if (n < full.size()) {
            full.resize(n);
            return FromWide(full.c_str());
        }
        full.resize(n);
    }
}

bool SameName(const u16& a, const u16& b) {
    // As the file system compares names: by their upper-case forms, without the locale.
    return CompareStringOrdinal(Wide(a), static_cast<int>(a.size()), Wide(b), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

bool SizeAndTime(const u16& path, uint64_t& size, int64_t& time) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(Wide(path), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    time = static_cast<int64_t>((static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                                data.ftLastWriteTime.dwLowDateTime);
    return true;
}

std::vector<u16> FileNames(const u16& folder) {
    std::vector<u16> names;
    u16 pattern = folder;
    if (!pattern.empty() && pattern.back() != u'\\' && pattern.back() != u'/') pattern += u'\\';
    pattern += u"*";
    WIN32_FIND_DATAW found;
    HANDLE h = FindFirstFileExW(Wide(pattern), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (h == INVALID_HANDLE_VALUE) return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(FromWide(found.cFileName));
    } while (FindNextFileW(h, &found));
    FindClose(h);
    return names;
}

bool HardLink(const u16& existing, const u16& link) {
    return CreateHardLinkW(Wide(link), Wide(existing), nullptr) != 0;
}

u16 LocalTimeStamp() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    wchar_t text[32];
    swprintf(text, 32, L"%04u%02u%02u-%02u%02u%02u-%03u", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond,
             t.wMilliseconds);
    return FromWide(text);
}

}  // namespace fsimpl
}  // namespace kfk
