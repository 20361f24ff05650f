// Files and folders as the program uses them: whole-file reads, atomic
// replacement on write, existence checks, folder creation. Paths are UTF-16
// in the platform's own form; PathSeparator() joins them.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/errors.h"
#include "platform/text.h"

namespace kfk {

char16_t PathSeparator();   // '\\' on Windows, '/' elsewhere

// Thrown by every failed file operation; names the file and the system's reason.
class FileError : public AppError {
public:
    enum class Op { Read, Write, CreateFolder };
    FileError(Op op, const u16& path, const u16& reason);   // the system's words, in its language
    FileError(Op op, const u16& path, const u16& reasonJapanese, const u16& reasonEnglish);   // ours
    const u16& Path() const { return path_; }
    const u16& Reason() const { return reason_; }   // the system's words, or ours (in English)
    Op Operation() const { return op_; }
    // The same error about another path (the file the user knows rather than
    // a temporary file or a link's target), the reason in both languages.
    FileError About(const u16& path) const { return FileError(op_, path, reasonJapanese_, reason_); }

private:
    Op op_;
    u16 path_;
    u16 reason_;
    u16 reasonJapanese_;
};

// The most bytes a read of one file takes unless its caller names another
// limit. Every file the program reads as its own is a small text file: a
// definition file is 768 lines of about 110 bytes (85 KB; 170 KB as UTF-16),
// a key or difference file no more, a language or help file a few tens of
// KB. 4 MiB is more than twenty times the largest of them and reads in a few
// milliseconds; a file beyond it is no file of the program's (junk appended,
// a sparse file of gigabytes, a device) and is refused before it is read
// instead of filling memory.
inline constexpr uint64_t kMaxFileBytes = 4 * 1024 * 1024;

// The whole file, at most limit bytes: a larger file is refused (FileError
// naming the file and the limit) before a byte is read, and a device or a
// file that grows is cut off once it passes the limit.
Bytes ReadFileBytes(const u16& path, uint64_t limit = kMaxFileBytes);

// Writes a temporary file beside the target and renames it over the target,
// so the target is either the old file or the new one, never a torn one. A
// read-only target is refused, as on Windows. On failure the temporary file
// is removed and the target is untouched.
// The file stays the file it was: a link is followed and its final target
// replaced in the target's own folder (a target that is no regular file, such
// as a device or a folder, is refused); the new file gets the old one's owner,
// group and mode (on Windows its attributes, creation time and security), and
// a save that cannot keep the owner or group is refused rather than changing
// them. The temporary file's name is as long as the target's and the same for
// every save of it, so it fits wherever the target fits and a leftover of a
// killed save is replaced by the next save instead of piling up.
void WriteFileAtomic(const u16& path, std::string_view bytes);

// Work that runs inside the next atomic writes of path (the same text), while
// this object lives: after the new bytes (given to it) are on disk in the
// temporary file, just before they replace the file. An error it throws stops
// the write (the temporary file goes, the file stays). A write that does not
// happen runs nothing. Hooks of this thread only.
class BeforeReplace {
public:
    BeforeReplace(u16 path, std::function<void(std::string_view newBytes)> work);
    ~BeforeReplace();
    BeforeReplace(const BeforeReplace&) = delete;
    BeforeReplace& operator=(const BeforeReplace&) = delete;

private:
    friend void WriteFileAtomic(const u16& path, std::string_view bytes);
    u16 path_;
    std::function<void(std::string_view)> work_;
    BeforeReplace* outer_;
};

bool FileExists(const u16& path);        // a regular file; a link counts as its target
bool DirectoryExists(const u16& path);   // a folder; a link counts as its target
bool ForceDirectories(const u16& path);  // creates the folder and its parents; true when it exists after

// What makes a file or folder itself, whatever path names it: another drive
// letter mapped or substituted for it, a link or junction on the way, a short
// name, letters in another case all lead to the same identity.
struct FileIdentity {
    uint64_t Volume = 0;
    uint64_t Index = 0;
    bool operator==(const FileIdentity&) const = default;
};
std::optional<FileIdentity> IdentityOf(const u16& path);   // empty when it cannot be opened
// Whether path names an entry directly inside folder, by the folder's identity.
bool LiesDirectlyIn(const u16& path, const u16& folder);
// Whether a and b name the same file, whatever paths lead to it: by identity
// when both exist. When neither exists yet, by what a write would make: the
// final target of the links each names, the identity of the folder it would
// be made in and its name as the system compares names (without regard to
// case on Windows). A file that exists and one that does not differ.
bool SameFile(const u16& a, const u16& b);

// What a read saw of a file: enough to tell later whether it is still the
// same file. Size and time are cheap to ask; the hash of the bytes settles
// it when a tool writes the same size within the time's granularity.
struct FileStamp {
    bool Exists = false;
    uint64_t Size = 0;
    int64_t Time = 0;   // last write, in the system's units
    uint64_t Hash = 0;  // of the bytes (HashOfBytes)
    bool operator==(const FileStamp&) const = default;
};
uint64_t HashOfBytes(std::string_view bytes);
// The stamp of the file as it is now: its bytes read once. A file that
// cannot be read counts as missing.
FileStamp StampOf(const u16& path);
// The stamp of bytes just read from path (size and time asked now).
FileStamp StampOfRead(const u16& path, std::string_view bytes);
// Whether the file is no longer the one stamped: size or time first, then
// the bytes when those agree.
bool ChangedSince(const u16& path, const FileStamp& stamp);

// The names of the regular files directly in folder, in no order; none when
// it cannot be listed.
std::vector<u16> FileNamesIn(const u16& folder);
// Removes a file; false when it is still there afterwards.
bool RemoveFile(const u16& path);
// A second name for the file at existing, made at link; false where the file
// system has no links or refuses (another volume, no rights).
bool MakeHardLink(const u16& existing, const u16& link);
// The local time now as "YYYYMMDD-HHMMSS-mmm": names made of it sort by time.
u16 LocalTimeStamp();

// Test hook: the next matching operation on a path ending in pathSuffix fails
// as if the system had refused it. Each fault fires once.
enum class FaultOp { Read, WriteTemp, Rename, Link };   // Link: MakeHardLink (link path)
void InjectFileFault(FaultOp op, const u16& pathSuffix);
void ClearFileFaults();

// Low-level operations implemented per platform (posix / win32).
namespace fsimpl {
FileError TooLarge(const u16& path, uint64_t limit);          // the refusal of a read beyond limit
Bytes Read(const u16& path, uint64_t limit);                  // throws FileError, TooLarge beyond limit
// The file a write of path replaces: path itself, or the final target of the
// link(s) it names. Throws FileError about path for a target that is not a
// regular file (missing is fine: the write makes it).
u16 WriteTarget(const u16& path);
// Writes a new file at tempPath (a leftover there is removed first) with the
// owner, group and mode of target when target exists. Throws FileError.
void WriteNew(const u16& tempPath, std::string_view bytes, const u16& target);
void ReplaceWith(const u16& tempPath, const u16& target);     // throws FileError
void Remove(const u16& path) noexcept;
bool IsReadOnlyFile(const u16& path);
bool IsFile(const u16& path);
bool IsDirectory(const u16& path);
bool MakeDirectory(const u16& path);
bool Identity(const u16& path, FileIdentity& out);
// The path as the system resolves its text (on Windows: full, with "." and
// ".." and the trailing dots and blanks of names taken out); elsewhere as it is.
u16 FullPath(const u16& path);
// Whether two names of entries in one folder name the same entry.
bool SameName(const u16& a, const u16& b);
bool SizeAndTime(const u16& path, uint64_t& size, int64_t& time);   // false when there is no such file
std::vector<u16> FileNames(const u16& folder);
bool HardLink(const u16& existing, const u16& link);
u16 LocalTimeStamp();
}  // namespace fsimpl

}  // namespace kfk
