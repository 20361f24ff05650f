// A saved file stays the file it was on Windows: its attributes, creation
// time and security descriptor come over to the new bytes, and the temporary
// file fits wherever the file's own path fits.
#ifdef _WIN32
#include <windows.h>
#include <aclapi.h>
#include <gtest/gtest.h>
#include <sddl.h>

#include "platform/file_system.h"
#include "support/fixtures.h"

using namespace kfk;
using kfk::test::TempDir;

namespace {
const wchar_t* W(const u16& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }

FILETIME CreationTime(const u16& path) {
    FILETIME created{};
    HANDLE h = CreateFileW(W(path), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    EXPECT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(GetFileTime(h, &created, nullptr, nullptr));
    CloseHandle(h);
    return created;
}

uint64_t Ticks(FILETIME t) { return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime; }

// The file's own access list in SDDL form (inherited entries left out).
std::wstring Dacl(const u16& path) {
    PSECURITY_DESCRIPTOR sd = nullptr;
    PACL dacl = nullptr;
    if (GetNamedSecurityInfoW(W(path), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl, nullptr, &sd) !=
        ERROR_SUCCESS)
        return L"(none)";
    wchar_t* text = nullptr;
    std::wstring out = L"(none)";
    if (ConvertSecurityDescriptorToStringSecurityDescriptorW(sd, SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &text,
                                                             nullptr)) {
        out = text;
        LocalFree(text);
    }
    LocalFree(sd);
    return out;
}
}  // namespace

TEST(Win32FileIdentity, AttributesSurviveASave) {
    for (DWORD attributes : {DWORD(FILE_ATTRIBUTE_HIDDEN), DWORD(FILE_ATTRIBUTE_ARCHIVE),
                             DWORD(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE)}) {
        TempDir dir;
        const u16 path = dir / u"kelbFM.key";
        test::WriteBytes(path, "old\r\n");
        ASSERT_TRUE(SetFileAttributesW(W(path), attributes));
        ASSERT_EQ(GetFileAttributesW(W(path)) & attributes, attributes) << "the system keeps them at all";

        WriteFileAtomic(path, "new\r\n");
        EXPECT_EQ(test::ReadBytes(path), "new\r\n");
        EXPECT_EQ(GetFileAttributesW(W(path)) & attributes, attributes) << std::hex << attributes;
    }
}

TEST(Win32FileIdentity, TheCreationTimeSurvivesASave) {
    TempDir dir;
    const u16 path = dir / u"kelbFM.key";
    test::WriteBytes(path, "old\r\n");
    // A creation time long before today, which a new file cannot have.
    const FILETIME created = {0x3B3A0000u, 0x01C0F000u};
    HANDLE h = CreateFileW(W(path), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(SetFileTime(h, &created, nullptr, nullptr));
    CloseHandle(h);
    // Wine on Linux takes the call but cannot set a file's birth time.
    if (Ticks(CreationTime(path)) != Ticks(created))
        GTEST_SKIP() << "this system does not keep a creation time that is set";

    WriteFileAtomic(path, "new\r\n");
    EXPECT_EQ(test::ReadBytes(path), "new\r\n");
    EXPECT_EQ(Ticks(CreationTime(path)), Ticks(created));
}

TEST(Win32FileIdentity, TheFilesOwnAccessListSurvivesASave) {
    TempDir dir;
    const u16 path = dir / u"kelbFM.key";
    test::WriteBytes(path, "old\r\n");
    // Everyone may read, nothing inherited from the folder.
    PSECURITY_DESCRIPTOR sd = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(A;;FA;;;SY)(A;;FR;;;WD)", SDDL_REVISION_1, &sd,
                                                                     nullptr));
    BOOL present = FALSE, defaulted = FALSE;
    PACL acl = nullptr;
    ASSERT_TRUE(GetSecurityDescriptorDacl(sd, &present, &acl, &defaulted));
    const DWORD set = SetNamedSecurityInfoW(const_cast<wchar_t*>(W(path)), SE_FILE_OBJECT,
                                            DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr,
                                            nullptr, acl, nullptr);
    LocalFree(sd);
    ASSERT_EQ(set, DWORD(ERROR_SUCCESS));
    const std::wstring before = Dacl(path);
    // Wine answers with an access list made from the Unix mode bits, whatever was set.
    if (before.rfind(L"D:P(", 0) != 0) GTEST_SKIP() << "this system does not keep a file's own access list";

    WriteFileAtomic(path, "new\r\n");
    EXPECT_EQ(test::ReadBytes(path), "new\r\n");
    EXPECT_EQ(Dacl(path), before);
}

// Wherever the file's own path fits, the save fits: a whole path at the length
// Windows takes without the long-path prefix, a name of the longest length a
// folder takes (through the prefix, the path being longer than MAX_PATH).
TEST(Win32FileIdentity, AFileWhosePathFitsCanBeSaved) {
    for (const bool longName : {false, true}) {
        TempDir dir;
        u16 folder = dir.Path();
        folder.pop_back();
        const u16 name = longName ? u16(251, u'k') + u".key" : u16(u"kelbFM.key");
        while (!longName && folder.size() + 1 + name.size() < MAX_PATH - 1) {
            folder += u'\\' + u16(std::min<size_t>(60, MAX_PATH - 1 - folder.size() - 2 - name.size()), u'd');
            ASSERT_TRUE(CreateDirectoryW(W(folder), nullptr)) << folder.size();
        }
        const u16 path = (longName ? u"\\\\?\\" : u"") + folder + u'\\' + name;
        ASSERT_TRUE(longName || path.size() == size_t(MAX_PATH - 1));
        test::WriteBytes(path, "old\r\n");
        ASSERT_EQ(test::ReadBytes(path), "old\r\n") << "the test's own file, long name " << longName;
        EXPECT_NO_THROW(WriteFileAtomic(path, "new\r\n")) << "long name " << longName;
        EXPECT_EQ(test::ReadBytes(path), "new\r\n") << "long name " << longName;
    }
}

// With no file yet the save makes one.
TEST(Win32FileIdentity, ASaveWithNoOldFileCreatesIt) {
    TempDir dir;
    WriteFileAtomic(dir / u"kelbFM.key", "new\r\n");
    EXPECT_EQ(test::ReadBytes(dir / u"kelbFM.key"), "new\r\n");
}
// A symbolic link in place of the file is written through to its target, in
// the target's own folder; the link stays a link.
TEST(Win32FileIdentity, ALinkIsWrittenThroughToItsTarget) {
    TempDir dir;
    ASSERT_TRUE(CreateDirectoryW(W(dir / u"real"), nullptr));
    test::WriteBytes(dir / u"real\\kelbFM.key", "old\r\n");
    if (!CreateSymbolicLinkW(W(dir / u"kelbFM.key"), L"real\\kelbFM.key", SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) ||
        !(GetFileAttributesW(W(dir / u"kelbFM.key")) & FILE_ATTRIBUTE_REPARSE_POINT))
        GTEST_SKIP() << "no symbolic links here (error " << GetLastError() << ")";

    // Wine 8 makes the link but does not follow it when it opens a file.
    if (test::ReadBytes(dir / u"kelbFM.key") != "old\r\n")
        GTEST_SKIP() << "this system does not follow a symbolic link when it opens a file";
    WriteFileAtomic(dir / u"kelbFM.key", "new\r\n");
    EXPECT_TRUE(GetFileAttributesW(W(dir / u"kelbFM.key")) & FILE_ATTRIBUTE_REPARSE_POINT) << "still a link";
    EXPECT_EQ(test::ReadBytes(dir / u"real\\kelbFM.key"), "new\r\n");
}
#endif
