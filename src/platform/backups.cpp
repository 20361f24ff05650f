#include "platform/backups.h"

#include <algorithm>
#include <string_view>

namespace kfk {

namespace {
u16 NameOf(const u16& path) {
    const size_t cut = path.find_last_of(u"\\/");
    return cut == u16::npos ? path : path.substr(cut + 1);
}

bool Digits(u16v s, size_t from, size_t count) {
    if (from + count > s.size()) return false;
    for (size_t i = from; i < from + count; ++i)
        if (s[i] < u'0' || s[i] > u'9') return false;
    return true;
}
}  // namespace

BackupError::BackupError(const u16& file, const u16& folder, const u16& reasonJapanese, const u16& reasonEnglish)
    : AppError(u"以前の版をバックアップできないため、ファイルを保存しませんでした : " + file + u"\r\n" + reasonJapanese +
                   u"\r\n(設定ファイルの [Backup] の Keep=0 でバックアップを止めると保存できます)",
               u"The earlier version cannot be backed up, so the file was not saved : " + file + u"\r\n" +
                   reasonEnglish + u"\r\n(Keep=0 under [Backup] in the settings file saves without backups.)"),
      folder_(folder) {}

std::optional<u16> BackupStampOf(u16v name, u16v fileName) {
    // "<fileName>." then YYYYMMDD-HHMMSS-mmm, then maybe -NN.
    if (name.size() <= fileName.size() + 1 || name.substr(0, fileName.size()) != fileName ||
        name[fileName.size()] != u'.')
        return std::nullopt;
    const u16v stamp = name.substr(fileName.size() + 1);
    const bool base = stamp.size() >= 19 && Digits(stamp, 0, 8) && stamp[8] == u'-' && Digits(stamp, 9, 6) &&
                      stamp[15] == u'-' && Digits(stamp, 16, 3);
    if (!base) return std::nullopt;
    if (stamp.size() == 19 || (stamp.size() == 22 && stamp[19] == u'-' && Digits(stamp, 20, 2))) return u16(stamp);
    return std::nullopt;
}

std::vector<BackupVersion> FileBackups::VersionsOf(const u16& fileName) const {
    std::vector<BackupVersion> versions;
    if (folder_.empty()) return versions;
    for (const u16& name : FileNamesIn(folder_))
        if (const auto stamp = BackupStampOf(name, fileName)) versions.push_back({folder_ + name, name, *stamp});
    std::sort(versions.begin(), versions.end(), [](const auto& a, const auto& b) { return a.Name < b.Name; });
    return versions;
}

std::vector<BackupVersion> FileBackups::AllVersions() const {
    std::vector<BackupVersion> versions;
    if (folder_.empty()) return versions;
    for (const u16& name : FileNamesIn(folder_)) {
        // The file's name is the name without its last ".stamp".
        const size_t dot = name.size() >= 21 ? name.rfind(u'.', name.size() - 20) : u16::npos;
        if (dot == u16::npos || dot == 0) continue;
        const u16 file = name.substr(0, dot);
        if (const auto stamp = BackupStampOf(name, file)) versions.push_back({folder_ + name, name, *stamp});
    }
    std::sort(versions.begin(), versions.end(), [](const auto& a, const auto& b) {
        const u16 fa = a.Name.substr(0, a.Name.size() - a.Stamp.size() - 1);
        const u16 fb = b.Name.substr(0, b.Name.size() - b.Stamp.size() - 1);
        return fa != fb ? fa < fb : a.Name < b.Name;
    });
    return versions;
}

std::optional<BackupVersion> FileBackups::VersionNamed(const u16& name) const {
    for (const BackupVersion& v : AllVersions())
        if (v.Name == name) return v;
    return std::nullopt;
}

bool FileBackups::Holds(const u16& path, std::string_view bytes) {
    uint64_t size = 0;
    int64_t time = 0;
    if (!fsimpl::SizeAndTime(path, size, time) || size != bytes.size()) return false;
    try {
        return ReadFileBytes(path) == bytes;
    } catch (const FileError&) {
        return false;
    }
}

BackupVersion FileBackups::MakeVersion(const u16& path) const {
    const u16 fileName = NameOf(path);
    if (!ForceDirectories(folder_))
        throw BackupError(path, folder_, u"フォルダを作成できません : " + folder_, u"Cannot create folder : " + folder_);
    const u16 stamp = Clock();
    u16 name = fileName + u"." + stamp;
    // Two saves within one millisecond: the later one sorts after.
    for (int n = 1; FileExists(folder_ + name); ++n) {
        if (n > 99)
            throw BackupError(path, folder_, u"同じ時刻の版が多すぎます : " + folder_ + name,
                              u"Too many versions of one moment : " + folder_ + name);
        name = fileName + u"." + stamp + (n < 10 ? u"-0" : u"-") + IntToU16(n);
    }
    const u16 version = folder_ + name;
    // The old file itself, not a link that names it.
    u16 target = path;
    try {
        target = fsimpl::WriteTarget(path);
    } catch (const FileError&) {
    }
    if (!MakeHardLink(target, version)) {
        try {
            WriteFileAtomic(version, ReadFileBytes(target));
        } catch (const FileError& e) {
            throw BackupError(path, folder_, e.Text(true), e.Text(false));
        }
    }
    return {version, name, name.substr(fileName.size() + 1)};
}

void FileBackups::Prune(const u16& fileName) const {
    // Every save comes here: the names alone, and paths only for the versions that go.
    std::vector<u16> names;
    for (u16& name : FileNamesIn(folder_))
        if (BackupStampOf(name, fileName)) names.push_back(std::move(name));
    const auto keep = static_cast<size_t>(keep_);
    if (names.size() <= keep) return;
    // The stamps sort by time, so the names do.
    std::sort(names.begin(), names.end());
    for (size_t i = 0; i + keep < names.size(); ++i) RemoveFile(folder_ + names[i]);
}

std::optional<BackupVersion> FileBackups::WriteKeeping(const u16& path, const std::function<void()>& write) const {
    if (!On()) {
        write();
        return std::nullopt;
    }
    // The version is made inside the write, once the new bytes are on disk
    // and just before they replace the file: a write that never comes (a
    // value already set) keeps nothing, and the flush of the new file does
    // not wait for the folder's changes.
    std::optional<BackupVersion> made;
    BeforeReplace hook(path, [&](std::string_view newBytes) {
        // A write of the bytes the file has replaces nothing worth keeping:
        // its copies would push the earlier versions out.
        if (made || !FileExists(path) || Holds(path, newBytes)) return;
        made = MakeVersion(path);
    });
    try {
        write();
    } catch (...) {
        // The file is still the version just made: a second copy of it is no
        // earlier version, and as a link it would follow later writes in place.
        if (made) RemoveFile(made->Path);
        throw;
    }
    if (made) Prune(NameOf(path));
    return made;
}

}  // namespace kfk
