// The INI reader and writer: the private-profile conventions, and a write
// that changes nothing but the one value.
#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "platform/codepage.h"
#include "platform/ini_file.h"
#include "support/fixtures.h"

using namespace kfk;

// Checks reading and writing of INI text at two levels: IniRead and IniWrite work on strings
// alone, while TIniFile works on a file with a given code page. The file tests compare bytes, and
// one uses an injected write fault to tell whether a write was tried at all.
TEST(IniRead, FindsKeysWithoutRegardToCaseAndBlanks) {
    const u16 text = u"; comment\r\n[Boot]\r\n InitReadKeyMap = 1 \r\n[Language]\r\nJapanese=\"0\"\r\n";
    EXPECT_EQ(IniRead(text, u"boot", u"initreadkeymap"), u"1");
    EXPECT_EQ(IniRead(text, u"Language", u"Japanese"), u"0");
    EXPECT_EQ(IniRead(text, u"Boot", u"Japanese"), std::nullopt);
    EXPECT_EQ(IniRead(text, u"Missing", u"x"), std::nullopt);
}

TEST(IniWrite, ChangesOnlyWhatItMust) {
    struct Case { const char* name; u16 before; u16 section, key, value; u16 after; };
    // Section and key are found without regard to case, but a line keeps its own spelling and
    // blanks: "initreadkeymap = 0" becomes "initreadkeymap = 1". A new key goes before the blank
    // line that ends its section, and added lines take the file's own line break.
    for (const Case& c : std::vector<Case>{
             {"replace in place", u"[Boot]\r\nInitReadKeyMap=0\r\nX=1\r\n", u"Boot", u"InitReadKeyMap", u"1",
              u"[Boot]\r\nInitReadKeyMap=1\r\nX=1\r\n"},
             {"keeps the key's spelling and blanks", u"[boot]\r\ninitreadkeymap = 0\r\n", u"Boot", u"InitReadKeyMap", u"1",
              u"[boot]\r\ninitreadkeymap = 1\r\n"},
             {"adds a key after the section's last line", u"[Boot]\r\nA=1\r\n\r\n[System]\r\nB=2\r\n", u"Boot", u"C", u"0",
              u"[Boot]\r\nA=1\r\nC=0\r\n\r\n[System]\r\nB=2\r\n"},
             {"adds a missing section at the end", u"[Boot]\r\nA=1\r\n", u"Settings", u"SetDialogFont", u"1",
              u"[Boot]\r\nA=1\r\n[Settings]\r\nSetDialogFont=1\r\n"},
             {"keeps LF line ends", u"[Boot]\nA=1\n", u"Boot", u"B", u"2", u"[Boot]\nA=1\nB=2\n"},
             {"file without final break", u"[Boot]\r\nA=1", u"Boot", u"B", u"2", u"[Boot]\r\nA=1\r\nB=2\r\n"},
             {"empty file", u"", u"Language", u"Japanese", u"0", u"[Language]\r\nJapanese=0\r\n"},
         }) {
        EXPECT_EQ(IniWrite(c.before, c.section, c.key, c.value), c.after) << c.name;
    }
}

TEST(IniFile, WritesKeepTheFileEncodingAndReadBack) {
    test::TempDir dir;
    const u16 path = dir / u"a.ini";
    test::WriteBytes(path, std::string("\xFF\xFE[\0B\0]\0\r\0\n\0", 12));
    TIniFile ini(path, CodePage::Get(932));
    ini.WriteBool(u"B", u"K", true);
    // Five new characters at two bytes each bring the 12 bytes to 22. The literal is split before
    // the 1 because \01 would be read as one octal escape, and the length is given because the
    // text holds zero bytes.
    EXPECT_EQ(test::ReadBytes(path), std::string("\xFF\xFE[\0B\0]\0\r\0\n\0K\0=\0" "1\0\r\0\n\0", 22));
    TIniFile again(path, CodePage::Get(932));
    EXPECT_TRUE(again.ReadBool(u"b", u"k", false));
    EXPECT_EQ(again.ReadInteger(u"B", u"missing", 14), 14);
}

// The program writes its settings back at every start; when they are there
// already the file must not be replaced (a failed write shows that it was tried).
TEST(IniFile, WritingTheValueAlreadyThereLeavesTheFileAlone) {
    test::TempDir dir;
    const u16 path = dir / u"s.ini";
    test::WriteBytes(path, "[F]\r\nSize=14\r\n");
    TIniFile ini(path, CodePage::Get(932));
    // With the fault set a write would throw, so silence shows that none was tried; section and
    // key are given in another case and still match.
    InjectFileFault(FaultOp::WriteTemp, u"s.ini");
    EXPECT_NO_THROW(ini.WriteInteger(u"f", u"size", 14));
    EXPECT_THROW(ini.WriteInteger(u"F", u"Size", 15), FileError) << "a change is written";
    ClearFileFaults();
    ini.WriteInteger(u"F", u"Size", 15);
    EXPECT_EQ(test::ReadBytes(path), "[F]\r\nSize=15\r\n");
    const u16 fresh = dir / u"new.ini";
    TIniFile(fresh, CodePage::Get(932)).WriteString(u"A", u"B", u"");
    EXPECT_EQ(test::ReadBytes(fresh), "[A]\r\nB=\r\n") << "a missing file is made even for an empty value";
}

TEST(IniFile, ReadsIntegersAndBooleansWithDefaults) {
    test::TempDir dir;
    const u16 path = dir / u"s.ini";
    test::WriteBytes(path, "[Language]\r\nJapanese=5\r\n[F]\r\nSize=abc\r\nZero=0\r\n");
    TIniFile ini(path, CodePage::Get(932));
    // A 5 reads as true, not only a 1; text that is no integer falls back to the caller's default.
    EXPECT_TRUE(ini.ReadBool(u"Language", u"Japanese", false));
    EXPECT_FALSE(ini.ReadBool(u"F", u"Zero", true));
    EXPECT_EQ(ini.ReadInteger(u"F", u"Size", 12), 12);
    EXPECT_TRUE(ini.ReadBool(u"F", u"Size", true)) << "no integer: the default";
}
