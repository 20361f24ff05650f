// A saved file stays the file it was: its owner, group and mode, a link that
// stands for it, and names and leftovers of the temporary file the save goes
// through. POSIX only: the Windows side is in win32_file_identity_test.cpp.
#ifndef _WIN32
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "platform/file_system.h"
#include "support/fixtures.h"

using namespace kfk;
using kfk::test::TempDir;

namespace {
namespace fs = std::filesystem;

std::string N(const u16& p) { return U16ToUtf8(p); }

struct stat Stat(const u16& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(N(path).c_str(), &st), 0) << N(path);
    return st;
}

// Every entry of a folder, by name, sorted.
std::vector<std::string> Entries(const u16& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(N(folder))) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool RunAsRoot() { return ::geteuid() == 0; }
}  // namespace

TEST(FileIdentity, TheReplacedFileKeepsItsOwnerGroupAndMode) {
    if (!RunAsRoot()) GTEST_SKIP() << "giving a file another owner needs root";
    struct Case { uid_t uid; gid_t gid; mode_t mode; };
    for (const Case& c : std::vector<Case>{
             {1000, 2000, 0660},   // a key file shared by a group
             {1001, 1001, 0600},
             {0, 2000, 0640},
             {4321, 0, 0604},
         }) {
        TempDir dir;
        const u16 path = dir / u"kelbFM.key";
        test::WriteBytes(path, "old\r\n");
        ASSERT_EQ(::chown(N(path).c_str(), c.uid, c.gid), 0);
        ASSERT_EQ(::chmod(N(path).c_str(), c.mode), 0);
        WriteFileAtomic(path, "new\r\n");
        const struct stat st = Stat(path);
        EXPECT_EQ(st.st_uid, c.uid);
        EXPECT_EQ(st.st_gid, c.gid);
        EXPECT_EQ(st.st_mode & 07777, c.mode) << std::oct << c.mode;
        EXPECT_EQ(test::ReadBytes(path), "new\r\n");
    }
}

// The access list (a POSIX ACL, kept as an extended attribute) and the
// user's own attributes come with the file: without them a save silently
// takes a granted user's access away, or gives it to nobody.
TEST(FileIdentity, TheReplacedFileKeepsItsAccessListAndAttributes) {
    TempDir dir;
    const u16 path = dir / u"kelbFM.key";
    test::WriteBytes(path, "old\r\n");
    const std::string p = N(path);
    ASSERT_EQ(::chmod(p.c_str(), 0640), 0);
    if (::setxattr(p.c_str(), "user.kelb.note", "tuned", 5, 0) != 0)
        GTEST_SKIP() << "this file system keeps no extended attributes";
    // The kernel's form of "user::rw- user:4242:r-- group::r-- mask::r-- other::---".
    struct Entry { uint16_t tag, perm; uint32_t id; };
    const Entry entries[] = {{0x01, 6, ~0u}, {0x02, 4, 4242}, {0x04, 4, ~0u}, {0x10, 4, ~0u}, {0x20, 0, ~0u}};
    std::string acl(4, '\0');
    acl[0] = 2;   // version 2, little-endian
    acl.append(reinterpret_cast<const char*>(entries), sizeof entries);
    const bool withAcl = ::setxattr(p.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0;

    WriteFileAtomic(path, "new\r\n");

    auto attribute = [&](const char* name) {
        std::string value(256, '\0');
        const ssize_t n = ::getxattr(p.c_str(), name, value.data(), value.size());
        value.resize(n < 0 ? 0 : static_cast<size_t>(n));
        return value;
    };
    EXPECT_EQ(test::ReadBytes(path), "new\r\n");
    EXPECT_EQ(attribute("user.kelb.note"), "tuned");
    EXPECT_EQ(Stat(path).st_mode & 07777, 0640u);
    if (!withAcl) GTEST_SKIP() << "this file system keeps no access lists: only the user attribute was checked";
    EXPECT_EQ(attribute("system.posix_acl_access"), acl);
}

// Saved by an ordinary user who may write the file but not give a new one its
// owner or group: the save stops, says why, and the old file stays.
TEST(FileIdentity, AnOwnerOrGroupThatCannotBeKeptStopsTheSave) {
    if (!RunAsRoot()) GTEST_SKIP() << "needs root to become another user";
    struct Case {
        const char* name;
        uid_t fileUid; gid_t fileGid;   // the file's
        uid_t uid; gid_t gid;           // the saving user's, who is in group gid only
        const char16_t* reason;
    };
    for (const Case& c : std::vector<Case>{
             {"another member of the group", 1000, 2000, 1001, 2000, u"the owner 1000 of the file cannot be kept"},
             {"the owner, outside the file's group", 1000, 2000, 1000, 3000,
              u"the group 2000 of the file cannot be kept"},
         }) {
        TempDir dir;
        ASSERT_EQ(::chmod(N(dir.Path()).c_str(), 0777), 0);
        const u16 path = dir / u"kelbFM.key";
        test::WriteBytes(path, "old\r\n");
        ASSERT_EQ(::chown(N(path).c_str(), c.fileUid, c.fileGid), 0);
        ASSERT_EQ(::chmod(N(path).c_str(), 0660), 0);
        const auto before = Entries(dir.Path());

        // The child becomes the user and reports: 0 refused with the reason
        // and naming the file, 1 saved, 2 refused otherwise, 3 could not become the user.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setresgid(c.gid, c.gid, c.gid) != 0 ||
                ::setresuid(c.uid, c.uid, c.uid) != 0)
                ::_exit(3);
            try {
                WriteFileAtomic(path, "new\r\n");
                ::_exit(1);
            } catch (const FileError& e) {
                const bool named = e.Text(false).find(path) != u16::npos;
                ::_exit(e.Reason() == c.reason && e.Path() == path && named ? 0 : 2);
            } catch (...) {
                ::_exit(2);
            }
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << c.name;
        EXPECT_EQ(WEXITSTATUS(status), 0) << c.name << ": 1 saved, 2 another error, 3 no such user";
        const struct stat st = Stat(path);
        EXPECT_EQ(st.st_uid, c.fileUid) << c.name;
        EXPECT_EQ(st.st_gid, c.fileGid) << c.name;
        EXPECT_EQ(test::ReadBytes(path), "old\r\n") << c.name;
        EXPECT_EQ(Entries(dir.Path()), before) << c.name << ": no temporary file left";
    }
}

// A link in place of the file is written through: its target gets the new
// bytes (replaced in its own folder), the link stays a link.
TEST(FileIdentity, ALinkIsWrittenThroughToItsTarget) {
    struct Case { const char* name; const char* link; };   // the link's text; "@" is the scratch folder
    for (const Case& c : std::vector<Case>{
             {"relative, into another folder", "real/kelbFM.key"},
             {"absolute", "@real/kelbFM.key"},
             {"through a second link", "chain"},
             {"to a file not there yet", "real/new.key"},
         }) {
        TempDir dir;
        const std::string base = N(dir.Path());
        fs::create_directories(base + "real");
        test::WriteBytes(dir / u"real/kelbFM.key", "old\r\n");
        ::chmod((base + "real/kelbFM.key").c_str(), 0640);
        ASSERT_EQ(::symlink("real/kelbFM.key", (base + "chain").c_str()), 0);
        std::string text = c.link;
        if (text[0] == '@') text = base + text.substr(1);
        ASSERT_EQ(::symlink(text.c_str(), (base + "kelbFM.key").c_str()), 0);
        const std::string target = text == "chain" ? base + "real/kelbFM.key"
                                                   : (text[0] == '/' ? text : base + text);
        const auto folderBefore = Entries(dir.Path());

        WriteFileAtomic(dir / u"kelbFM.key", "new\r\n");
        EXPECT_TRUE(S_ISLNK(Stat(dir / u"kelbFM.key").st_mode)) << c.name << ": the link is still a link";
        EXPECT_EQ(test::ReadBytes(Utf8ToU16(target)), "new\r\n") << c.name;
        EXPECT_EQ(Entries(dir.Path()), folderBefore) << c.name;
        if (text != "real/new.key") {
            EXPECT_EQ(Stat(Utf8ToU16(target)).st_mode & 07777, 0640u) << c.name;
        }
        std::vector<std::string> real = {"kelbFM.key"};
        if (text == "real/new.key") real.push_back("new.key");
        EXPECT_EQ(Entries(dir / u"real"), real) << c.name << ": nothing else in the target's folder";
    }
}

// A link to something that is not a file (a device, a folder) is refused:
// nothing is written anywhere, the link stays.
TEST(FileIdentity, ALinkToSomethingNotAFileIsRefused) {
    for (const char* to : {"/dev/zero", "/dev/null", "folder"}) {
        TempDir dir;
        const std::string base = N(dir.Path());
        fs::create_directories(base + "folder");
        ASSERT_EQ(::symlink(to, (base + "kelbFM.key").c_str()), 0);
        const auto before = Entries(dir.Path());
        const auto devBefore = Entries(u"/dev");
        try {
            WriteFileAtomic(dir / u"kelbFM.key", "new\r\n");
            ADD_FAILURE() << to << ": saved";
        } catch (const FileError& e) {
            EXPECT_EQ(e.Path(), dir / u"kelbFM.key") << to;
        }
        EXPECT_TRUE(S_ISLNK(Stat(dir / u"kelbFM.key").st_mode)) << to;
        EXPECT_EQ(Entries(dir.Path()), before) << to;
        EXPECT_TRUE(Entries(dir / u"folder").empty()) << to;
        EXPECT_EQ(Entries(u"/dev"), devBefore) << to;
        struct stat st {};
        ASSERT_EQ(::stat("/dev/zero", &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode));
    }
}

// Wherever the file's own name fits, the save fits: a folder path near the
// system's limit, a name of the longest length a folder takes.
TEST(FileIdentity, AFileWhoseNameFitsCanBeSaved) {
    struct Case { const char* name; size_t folderLength; size_t nameLength; };
    for (const Case& c : std::vector<Case>{
             {"folder path of 4,083 bytes", 4083, 10},
             {"name of 255 bytes", 0, 255},
         }) {
        TempDir dir;
        u16 folder = dir.Path();
        folder.pop_back();
        while (folder.size() < c.folderLength) {
            folder += u'/' + u16(std::min<size_t>(200, c.folderLength - folder.size() - 1), u'd');
            ASSERT_EQ(::mkdir(N(folder).c_str(), 0755), 0) << folder.size();
        }
        ASSERT_TRUE(c.folderLength == 0 || folder.size() == c.folderLength);
        const u16 name = c.nameLength == 10 ? u16(u"kelbFM.key") : u16(c.nameLength - 4, u'k') + u".key";
        const u16 path = folder + u'/' + name;
        test::WriteBytes(path, "old\r\n");
        ASSERT_EQ(test::ReadBytes(path), "old\r\n") << c.name << ": the test's own file";
        EXPECT_NO_THROW(WriteFileAtomic(path, "new\r\n")) << c.name;
        EXPECT_EQ(test::ReadBytes(path), "new\r\n") << c.name;
        EXPECT_EQ(Entries(folder).size(), 1u) << c.name;
    }
}

// A save killed half-way leaves its temporary file; the next saves of the
// same file take it up instead of leaving one more each time.
TEST(FileIdentity, ATemporaryFileOfAKilledSaveDoesNotPileUp) {
    TempDir dir;
    const u16 path = dir / u"kelbFM.key";
    test::WriteBytes(path, "old\r\n");
    const std::string big(2 << 20, 'x');
    for (int kill = 0; kill < 3; ++kill) {
        // The child's file size limit kills it (SIGXFSZ) while it writes.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            struct rlimit limit = {1 << 20, 1 << 20};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ::signal(SIGXFSZ, SIG_DFL);
            try {
                WriteFileAtomic(path, big);
            } catch (...) {
            }
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the save was not killed";
        EXPECT_EQ(test::ReadBytes(path), "old\r\n");
        EXPECT_LE(Entries(dir.Path()).size(), 2u) << "killed saves: " << kill + 1;
    }
    WriteFileAtomic(path, "new\r\n");
    EXPECT_EQ(test::ReadBytes(path), "new\r\n");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"kelbFM.key"});
}

// A name with a UTF-16 unit that is no character (a lone surrogate) has no
// bytes here: no operation reaches the file whose name has U+FFFD in its
// place, reads and writes are refused naming the unit. The escape units of
// bytes (U+DC80..U+DCFF) are those bytes.
TEST(FileIdentity, ANameWithALoneSurrogateNamesNoFile) {
    TempDir dir;
    test::WriteBytes(dir / u"x\uFFFD", "other");
    for (const u16& name : {u16(u"x\xD800"), u16(u"x\xDC00"), u16(u"x\xDFFF"), u16(u"x\xDBFF")}) {
        const u16 path = dir / name;
        EXPECT_FALSE(FileExists(path)) << N(path);
        EXPECT_FALSE(IdentityOf(path)) << N(path);
        EXPECT_THROW(ReadFileBytes(path), FileError) << N(path);
        try {
            WriteFileAtomic(path, "new");
            ADD_FAILURE() << N(path) << ": written";
        } catch (const FileError& e) {
            EXPECT_NE(e.Text(false).find(u"a UTF-16 unit that is no character"), u16::npos) << N(e.Text(false));
        }
    }
    EXPECT_EQ(test::ReadBytes(dir / u"x\uFFFD"), "other");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"x\xEF\xBF\xBD"});
    WriteFileAtomic(dir / u"y\xDCFF", "byte");
    EXPECT_EQ(test::ReadBytes(dir / u"y\xDCFF"), "byte");
    EXPECT_TRUE(fs::exists(N(dir.Path()) + "y\xFF"));
}
#endif
