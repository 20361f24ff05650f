// File operations on Windows, with wide-character paths throughout.
#include <windows.h>

#include <atomic>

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

Bytes Read(const u16& path) {
    Handle f(CreateFileW(Wide(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr));
    if (f.h == INVALID_HANDLE_VALUE) throw FileError(FileError::Op::Read, path, Reason(GetLastError()));
    Bytes data;
    char buf[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(f.h, buf, sizeof buf, &got, nullptr)) throw FileError(FileError::Op::Read, path, Reason(GetLastError()));
        if (got == 0) break;
        data.append(buf, got);
    }
    return data;
}

void WriteNew(const u16& tempPath, std::string_view bytes) {
    Handle f(CreateFileW(Wide(tempPath), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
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

u16 UniqueSuffix() {
    static std::atomic<unsigned> counter{0};
    return IntToU16(GetCurrentProcessId()) + u"-" + IntToU16(counter++);
}

}  // namespace fsimpl
}  // namespace kfk
