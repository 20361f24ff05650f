// Earlier versions of the files the program replaces: before a write, the
// file as it is is kept in a backup folder under its name and the time
// ("kelbFM.key.20261218-121530-123"), so that sorting the names sorts by
// time; the last few of each file are kept, older ones removed. A write of
// the bytes the file already has keeps nothing.
//
// A version is a second name of the old file (a hard link) where the file
// system allows it, which costs no copy: the write replaces the file under
// its name by a new one, so the link keeps the old bytes. Elsewhere it is a copy.
#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "platform/file_system.h"

namespace kfk {

// A backup that could not be made: the write it came before was not done.
class BackupError : public AppError {
public:
    BackupError(const u16& file, const u16& folder, const u16& reasonJapanese, const u16& reasonEnglish);
    const u16& Folder() const { return folder_; }

private:
    u16 folder_;
};

struct BackupVersion {
    u16 Path;    // folder + name
    u16 Name;    // "kelbFM.key.20261218-121530-123"
    u16 Stamp;   // "20261218-121530-123"
};

class FileBackups {
public:
    static constexpr int kDefaultKeep = 20;

    FileBackups() = default;
    // folder ends with the path separator. keep: versions kept per file; 0
    // makes none (and removes none).
    FileBackups(u16 folder, int keep) : folder_(std::move(folder)), keep_(keep < 0 ? 0 : keep) {}

    const u16& Folder() const { return folder_; }
    int Keep() const { return keep_; }
    bool On() const { return keep_ > 0 && !folder_.empty(); }
    // The stamp a new version is named with; the local time unless a test sets another clock.
    std::function<u16()> Clock = LocalTimeStamp;

    // Runs write; the atomic write of path it makes (WriteFileAtomic) keeps
    // the file as it is, just before the new bytes replace it. A file that
    // does not exist yet, and a write of the bytes it has, keep nothing. When
    // the version cannot be made, BackupError is thrown and the file is not
    // replaced; when the write fails after it, the version just made is
    // removed again (the file is still that version) and the error goes on.
    // After the write the oldest versions of the file beyond Keep() are
    // removed. Answers the version made, if any.
    std::optional<BackupVersion> WriteKeeping(const u16& path, const std::function<void()>& write) const;

    // The versions of the file named fileName (a name, no folder), oldest first.
    std::vector<BackupVersion> VersionsOf(const u16& fileName) const;
    // Every version in the folder, by file name, each oldest first.
    std::vector<BackupVersion> AllVersions() const;
    // The version named name, if the folder holds it.
    std::optional<BackupVersion> VersionNamed(const u16& name) const;

private:
    BackupVersion MakeVersion(const u16& path) const;
    // The file at path has these bytes.
    static bool Holds(const u16& path, std::string_view bytes);
    void Prune(const u16& fileName) const;

    u16 folder_;
    int keep_ = 0;
};

// Whether name is "<fileName>.<stamp>" with a stamp LocalTimeStamp makes
// (and a "-N" when two saves fell on one millisecond); the stamp when it is.
std::optional<u16> BackupStampOf(u16v name, u16v fileName);

}  // namespace kfk
