#include "platform/file_system.h"

#include <cstring>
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
      op_(op), path_(path), reason_(reason), reasonJapanese_(reason) {}

FileError::FileError(Op op, const u16& path, const u16& reasonJapanese, const u16& reasonEnglish)
    : AppError(FileError(op, path, reasonJapanese).Text(true), FileError(op, path, reasonEnglish).Text(false)),
      op_(op), path_(path), reason_(reasonEnglish), reasonJapanese_(reasonJapanese) {}

void InjectFileFault(FaultOp op, const u16& pathSuffix) {
    std::lock_guard<std::mutex> lock(gFaultMutex);
    gFaults.push_back({op, pathSuffix});
}

void ClearFileFaults() {
    std::lock_guard<std::mutex> lock(gFaultMutex);
    gFaults.clear();
}

Bytes ReadFileBytes(const u16& path, uint64_t limit) {
    if (TakeFault(FaultOp::Read, path)) throw FileError(FileError::Op::Read, path, kInjected);
    return fsimpl::Read(path, limit);
}

FileError fsimpl::TooLarge(const u16& path, uint64_t limit) {
    const u16 bytes = IntToU16(static_cast<long long>(limit));
    return FileError(FileError::Op::Read, path, u"ファイルが大きすぎます (読み込めるのは " + bytes + u" バイトまで)",
                     u"the file is larger than " + bytes + u" bytes, the most this program reads");
}

namespace {
// The temporary file of every save of target: in the target's folder, its name
// as long as the target's, so that it fits wherever the target fits, and the
// same each time, so that a leftover of a killed save is replaced by the next
// save instead of piling up. ".~" takes the place of the name's first two
// characters: ".~lbFM.key" for "kelbFM.key".
u16 TemporaryFileFor(const u16& target) {
    const size_t cut = target.find_last_of(u"\\/");
    const size_t start = cut == u16::npos ? 0 : cut + 1;
    const u16 name = target.substr(start);
    const u16 tail = name.size() > 2 ? name.substr(2) : name;
    // A name that already begins with ".~" must not be its own temporary file.
    return target.substr(0, start) + (name == u".~" + tail ? u"~." : u".~") + tail;
}
}  // namespace

namespace {
thread_local BeforeReplace* gBeforeReplace = nullptr;
}

BeforeReplace::BeforeReplace(u16 path, std::function<void(std::string_view)> work)
    : path_(std::move(path)), work_(std::move(work)), outer_(gBeforeReplace) {
    gBeforeReplace = this;
}
BeforeReplace::~BeforeReplace() { gBeforeReplace = outer_; }

void WriteFileAtomic(const u16& path, std::string_view bytes) {
    try {
        const u16 target = fsimpl::WriteTarget(path);
        if (fsimpl::IsReadOnlyFile(target)) throw FileError(FileError::Op::Write, path, u"read-only file");
        const u16 temp = TemporaryFileFor(target);
        try {
            if (TakeFault(FaultOp::WriteTemp, path)) throw FileError(FileError::Op::Write, path, kInjected);
            fsimpl::WriteNew(temp, bytes, target);
            for (BeforeReplace* hook = gBeforeReplace; hook; hook = hook->outer_)
                if (hook->path_ == path && hook->work_) hook->work_(bytes);
            if (TakeFault(FaultOp::Rename, path)) throw FileError(FileError::Op::Write, path, kInjected);
            fsimpl::ReplaceWith(temp, target);
        } catch (...) {
            fsimpl::Remove(temp);
            throw;
        }
    } catch (const FileError& e) {
        // Report the file the user knows, not the temporary name or a link's target.
        if (e.Path() == path) throw;
        throw e.About(path);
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

namespace {
// The folder a new file at path would be made in, and its name there: after
// the links path names, split at the last separator.
std::pair<u16, u16> FolderAndName(const u16& path) {
    u16 target = path;
    try {
        target = fsimpl::WriteTarget(path);
    } catch (const FileError&) {
        // No write can make a file there; the path itself is compared.
    }
    target = fsimpl::FullPath(target);
    const size_t cut = target.find_last_of(PathSeparator() == u'/' ? u"/" : u"\\/");
    if (cut == u16::npos) return {u".", target};
    return {target.substr(0, cut + 1), target.substr(cut + 1)};
}
}  // namespace

bool SameFile(const u16& a, const u16& b) {
    const auto idA = IdentityOf(a), idB = IdentityOf(b);
    if (idA || idB) return idA == idB;
    const auto [folderA, nameA] = FolderAndName(a);
    const auto [folderB, nameB] = FolderAndName(b);
    if (nameA.empty() || !fsimpl::SameName(nameA, nameB)) return false;
    const auto folder = IdentityOf(folderA);
    return folder && folder == IdentityOf(folderB);
}

// Eight bytes at a time in four independent lanes, in the manner of xxHash's
// 64-bit hash, then the rest byte by byte and a final mix: every read stamps
// both files, and a byte at a time cost more than decoding them.
uint64_t HashOfBytes(std::string_view bytes) {
    constexpr uint64_t k1 = 0x9E3779B185EBCA87ull, k2 = 0xC2B2AE3D27D4EB4Full, k3 = 0x165667B19E3779F9ull;
    auto rotl = [](uint64_t x, int r) { return (x << r) | (x >> (64 - r)); };
    auto round = [&](uint64_t acc, uint64_t word) { return rotl(acc + word * k2, 31) * k1; };
    auto word = [](const char* at) {
        uint64_t w;
        std::memcpy(&w, at, sizeof w);
        return w;
    };
    const char* p = bytes.data();
    size_t n = bytes.size();
    uint64_t lane0 = k1 + k2, lane1 = k2, lane2 = 0, lane3 = 0 - k1;
    for (; n >= 32; p += 32, n -= 32) {
        lane0 = round(lane0, word(p));
        lane1 = round(lane1, word(p + 8));
        lane2 = round(lane2, word(p + 16));
        lane3 = round(lane3, word(p + 24));
    }
    uint64_t h = rotl(lane0, 1) + rotl(lane1, 7) + rotl(lane2, 12) + rotl(lane3, 18) + bytes.size();
    for (; n >= 8; p += 8, n -= 8) h = rotl(h ^ round(0, word(p)), 27) * k1 + k3;
    for (; n > 0; ++p, --n) h = rotl(h ^ static_cast<unsigned char>(*p) * k3, 11) * k1;
    h ^= h >> 33;
    h *= k2;
    h ^= h >> 29;
    h *= k3;
    h ^= h >> 32;
    return h;
}

FileStamp StampOfRead(const u16& path, std::string_view bytes) {
    FileStamp s;
    if (!fsimpl::SizeAndTime(path, s.Size, s.Time)) return s;
    s.Exists = true;
    s.Size = bytes.size();
    s.Hash = HashOfBytes(bytes);
    return s;
}

FileStamp StampOf(const u16& path) {
    if (!fsimpl::IsFile(path)) return {};
    try {
        return StampOfRead(path, ReadFileBytes(path));
    } catch (const FileError&) {
        return {};
    }
}

bool ChangedSince(const u16& path, const FileStamp& stamp) {
    FileStamp now;
    now.Exists = fsimpl::IsFile(path) && fsimpl::SizeAndTime(path, now.Size, now.Time);
    if (now.Exists != stamp.Exists) return true;
    if (!now.Exists) return false;
    if (now.Size != stamp.Size) return true;
    if (now.Time == stamp.Time) return false;
    // The same size at another time: a touch, or new bytes of the same length.
    return StampOf(path).Hash != stamp.Hash;
}

std::vector<u16> FileNamesIn(const u16& folder) { return fsimpl::FileNames(folder); }
bool RemoveFile(const u16& path) {
    fsimpl::Remove(path);
    return !fsimpl::IsFile(path);
}
bool MakeHardLink(const u16& existing, const u16& link) {
    return !TakeFault(FaultOp::Link, link) && fsimpl::HardLink(existing, link);
}
u16 LocalTimeStamp() { return fsimpl::LocalTimeStamp(); }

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
