// Files and folders by identity: a folder reached by another path is the
// same folder.
#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "support/fixtures.h"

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
