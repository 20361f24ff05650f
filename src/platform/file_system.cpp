#include "platform/file_system.h"

#include <mutex>
#include <vector>

namespace kfk {

namespace {
struct Fault {
    FaultOp op;
    u16 suffix;
};
std::mutex gFaultMutex;
std::vector<Fault> gFaults;

bool TakeFault(FaultOp op, const u16& path) {
    std::lock_guard<std::mutex> lock(gFaultMutex);
    for (auto it = gFaults.begin(); it != gFaults.end(); ++it) {
        if (it->op == op && path.size() >= it->suffix.size() &&
            path.compare(path.size() - it->suffix.size(), it->suffix.size(), it->suffix) == 0) {
            gFaults.erase(it);
            return true;
        }
    }
    return false;
}

const u16 kInjected = u"injected fault";
}  // namespace

FileError::FileError(Op op, const u16& path, const u16& reason)
    : AppError(
          (op == Op::Read ? u"ファイルを読み込めません : " : op == Op::Write ? u"ファイルを書き込めません : "
                                                                          : u"フォルダを作成できません : ") +
              path + u"\r\n" + reason,
          (op == Op::Read ? u"Cannot read file : " : op == Op::Write ? u"Cannot write file : "
                                                                     : u"Cannot create folder : ") +
              path + u"\r\n" + reason),
      op_(op), path_(path), reason_(reason) {}

FileError::FileError(Op op, const u16& path, const u16& reasonJapanese, const u16& reasonEnglish)
    : AppError(FileError(op, path, reasonJapanese).Text(true), FileError(op, path, reasonEnglish).Text(false)),
      op_(op), path_(path), reason_(reasonEnglish) {}

void InjectFileFault(FaultOp op, const u16& pathSuffix) {
    std::lock_guard<std::mutex> lock(gFaultMutex);
    gFaults.push_back({op, pathSuffix});
}

void ClearFileFaults() {
    std::lock_guard<std::mutex> lock(gFaultMutex);
    gFaults.clear();
}

Bytes ReadFileBytes(const u16& path) {
    if (TakeFault(FaultOp::Read, path)) throw FileError(FileError::Op::Read, path, kInjected);
    return fsimpl::Read(path);
}

void WriteFileAtomic(const u16& path, std::string_view bytes) {
    if (fsimpl::IsReadOnlyFile(path))
        throw FileError(FileError::Op::Write, path, u"read-only file");
    const u16 temp = path + u"." + fsimpl::UniqueSuffix() + u".tmp";
    try {
        if (TakeFault(FaultOp::WriteTemp, path)) throw FileError(FileError::Op::Write, path, kInjected);
        fsimpl::WriteNew(temp, bytes);
        if (TakeFault(FaultOp::Rename, path)) throw FileError(FileError::Op::Write, path, kInjected);
        fsimpl::ReplaceWith(temp, path);
    } catch (const FileError& e) {
        fsimpl::Remove(temp);
        // Report the target, not the temporary name the user never sees.
        if (e.Path() == path) throw;
        throw FileError(FileError::Op::Write, path, e.Reason());
    }
}

std::optional<FileIdentity> IdentityOf(const u16& path) {
    FileIdentity id;
    if (path.empty() || !fsimpl::Identity(path, id)) return std::nullopt;
    return id;
}

bool LiesDirectlyIn(const u16& path, const u16& folder) {
    // Both separators: a path from Windows may use either.
    const size_t cut = path.find_last_of(u"\\/");
    if (cut == u16::npos || cut + 1 == path.size()) return false;
    const auto parent = IdentityOf(path.substr(0, cut + 1));
    return parent && parent == IdentityOf(folder);
}

bool FileExists(const u16& path) { return fsimpl::IsFile(path); }
bool DirectoryExists(const u16& path) { return fsimpl::IsDirectory(path); }

bool ForceDirectories(const u16& path) {
    u16 p = path;
    while (p.size() > 1 && p.back() == PathSeparator()) p.pop_back();
    if (p.empty() || DirectoryExists(p)) return !p.empty();
    size_t cut = p.find_last_of(PathSeparator());
    if (cut != u16::npos && cut > 0) {
        u16 parent = p.substr(0, cut);
        // "C:" is a drive, not a folder to create.
        if (!(parent.size() == 2 && parent[1] == u':') && !ForceDirectories(parent)) return false;
    }
    return fsimpl::MakeDirectory(p) || DirectoryExists(p);
}

}  // namespace kfk
