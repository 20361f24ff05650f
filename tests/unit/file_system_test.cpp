// Files and folders by identity: a folder or a file reached by another path
// is the same one.
#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "support/fixtures.h"

#ifndef _WIN32
#include <unistd.h>
#endif

using namespace kfk;
using namespace kfk::test;

TEST(FileIdentityTest, AFolderByAnotherPathIsTheSameFolder) {
    TempDir dir;
    const u16 sep(1, PathSeparator());
    ASSERT_TRUE(ForceDirectories(dir / u"a") && ForceDirectories(dir / u"b"));
    struct Case {
        u16 path;
        bool inA;
    };
    for (const Case& c : {Case{dir / u"a" + sep + u"x.exe", true},
                          Case{dir / u"b" + sep + u".." + sep + u"a" + sep + u"x.exe", true},
                          Case{dir / u"b" + sep + u"x.exe", false},
                          Case{dir / u"missing" + sep + u"x.exe", false},
                          Case{dir / u"a" + sep, false},   // the folder itself lies not in itself
                          Case{u"x.exe", false}})
        EXPECT_EQ(LiesDirectlyIn(c.path, dir / u"a"), c.inA) << U16ToUtf8(c.path);
    EXPECT_FALSE(IdentityOf(dir / u"missing"));
    EXPECT_TRUE(IdentityOf(dir / u"a") != IdentityOf(dir / u"b"));
}

// Two paths of one file, and of one file not made yet (what a write would
// make): by identity, not by their text.
TEST(FileIdentityTest, TwoPathsOfOneFileAreTheSameFile) {
    TempDir dir;
    const u16 sep(1, PathSeparator());
    ASSERT_TRUE(ForceDirectories(dir / u"a") && ForceDirectories(dir / u"b"));
    WriteBytes(dir / u"a" + sep + u"k.key", "k");
    WriteBytes(dir / u"a" + sep + u"other", "o");
    const u16 a = dir / u"a" + sep, viaB = dir / u"b" + sep + u".." + sep + u"a" + sep;
    struct Case {
        u16 one, two;
        bool same;
    };
    std::vector<Case> cases = {
        {a + u"k.key", viaB + u"k.key", true},
        {a + u"k.key", a + u"other", false},
        {a + u"new.key", viaB + u"new.key", true},             // neither there yet: the same folder and name
        {a + u"new.key", a + u"k.key", false},                 // one there, one not
        {a + u"new.key", dir / u"b" + sep + u"new.key", false},
        {a + u"new.key", dir / u"missing" + sep + u"new.key", false},
        {a + u"new.key", a, false},
    };
#ifdef _WIN32
    cases.push_back({a + u"K.KEY", viaB + u"k.key", true});
    cases.push_back({a + u"NEW.Key", a + u"new.key", true});
    cases.push_back({a + u"new.key.", a + u"new.key", true});   // Windows drops a name's trailing dots
#else
    cases.push_back({a + u"K.key", a + u"k.key", false});
    cases.push_back({a + u"NEW.key", a + u"new.key", false});
    ASSERT_EQ(::symlink("a/k.key", U16ToUtf8(dir / u"link").c_str()), 0);
    ASSERT_EQ(::symlink("a/new.key", U16ToUtf8(dir / u"dangling").c_str()), 0);
    cases.push_back({dir / u"link", a + u"k.key", true});
    cases.push_back({dir / u"dangling", viaB + u"new.key", true});   // a write through it makes a/new.key
    cases.push_back({dir / u"dangling", a + u"other", false});
#endif
    for (const Case& c : cases) {
        EXPECT_EQ(SameFile(c.one, c.two), c.same) << U16ToUtf8(c.one) << " and " << U16ToUtf8(c.two);
        EXPECT_EQ(SameFile(c.two, c.one), c.same) << U16ToUtf8(c.two) << " and " << U16ToUtf8(c.one);
    }
}

// The hash that tells a file changed when its size and time did not: a change
// of any one byte, wherever it falls (the four lanes, the eight-byte tail, the
// last bytes), and a zero byte more, each give another hash.
TEST(FileStampTest, EveryByteAndTheLengthChangeTheHash) {
    std::string bytes;
    for (int i = 0; i < 75; ++i) bytes.push_back(static_cast<char>(i * 37 + 11));
    for (size_t length = 0; length <= bytes.size(); ++length) {
        const std::string_view original(bytes.data(), length);
        const uint64_t hash = HashOfBytes(original);
        EXPECT_NE(HashOfBytes(std::string(original) + '\0'), hash) << "a zero byte appended to " << length;
        for (size_t at = 0; at < length; ++at) {
            std::string changed(original);
            changed[at] = static_cast<char>(changed[at] ^ 0x01);
            EXPECT_NE(HashOfBytes(changed), hash) << "byte " << at << " of " << length;
        }
    }
}
