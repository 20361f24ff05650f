// Loading and saving string lists: encodings, line ends, atomic replacement.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/codepage.h"
#include "platform/file_system.h"
#include "platform/string_list.h"
#include "support/fixtures.h"

using namespace kfk;
using kfk::test::Cp932;
using kfk::test::TempDir;

// CR LF together end one line, a CR or an LF alone ends one as well, and a line end at the very
// end adds no empty line. So "a\r\nb\rc\nd" gives four lines, but "a\n\r" gives "a" and an empty
// line, because LF followed by CR counts as two ends.
TEST(StringList, SplitsAtCrLfCrAndLf) {
    struct Case { std::string bytes; std::vector<u16> lines; };
    for (const Case& c : std::vector<Case>{
             {"", {}},
             {"a", {u"a"}},
             {"a\r\n", {u"a"}},
             {"a\r\nb\rc\nd", {u"a", u"b", u"c", u"d"}},
             {"\r\n", {u""}},
             {"a\r\n\r\nb\r\n", {u"a", u"", u"b"}},
             {"a\n\r", {u"a", u""}},
         }) {
        TStringList l;
        l.SetBytes(c.bytes, test::Cp932());
        EXPECT_EQ(l.Lines, c.lines) << c.bytes;
    }
}

// One list set from file after file (its lines' buffers reused) holds what
// a fresh list set from the last file holds.
TEST(StringList, SetAgainItHoldsOnlyTheNewFile) {
    // The order matters: each file follows one that differs in its lines or its encoding, so
    // anything left over from the one before shows, and the empty file must leave no lines. The
    // UTF-16 bytes need the explicit length 8, since a string built from the literal alone would
    // stop at its first zero byte.
    const std::vector<std::string> files = {
        "long line one, longer than the next\r\nline two\r\nline three\r\n",
        "\x93\xFA\r\n\r\nx",                                // fewer, shorter lines; an empty one
        "\xEF\xBB\xBF" "\xE6\x97\xA5\r\nb\r\nc\r\nd\r\n",   // UTF-8, more lines again
        std::string("\xFF\xFE\xE5\x65\r\0\n\0", 8),             // UTF-16
        "a\x82\r\n",                                       // ANSI with a lone lead byte
        "",
    };
    TStringList reused;
    for (const std::string& bytes : files) {
        reused.SetBytes(bytes, Cp932());
        TStringList fresh;
        fresh.SetBytes(bytes, Cp932());
        EXPECT_EQ(reused.Lines, fresh.Lines) << bytes;
        // The encoding has to be found anew as well: the ANSI file comes right after the UTF-16
        // one and must not inherit its encoding.
        EXPECT_EQ(reused.Encoding, fresh.Encoding) << bytes;
    }
}

TEST(StringList, KeepsTheEncodingItWasLoadedWith) {
    struct Case { std::string bytes; TextEncoding enc; u16 first; };
    // All four cases hold the same character, U+65E5: E6 97 A5 in UTF-8, E5 65 or 65 E5 in the two
    // UTF-16 byte orders, and 93 FA in code page 932. The mark in front selects the encoding;
    // without one the code page passed in is used.
    for (const Case& c : std::vector<Case>{
             {"\xEF\xBB\xBF" "\xE6\x97\xA5\r\n", TextEncoding::Utf8Bom, u"日"},
             {std::string("\xFF\xFE\xE5\x65\r\0\n\0", 8), TextEncoding::Utf16LeBom, u"日"},
             {std::string("\xFE\xFF\x65\xE5\0\r\0\n", 8), TextEncoding::Utf16BeBom, u"日"},
             {"\x93\xFA\r\n", TextEncoding::Ansi, u"日"},
         }) {
        TStringList l;
        l.SetBytes(c.bytes, test::Cp932());
        EXPECT_EQ(l.Encoding, c.enc);
        // Stops the test here if there is no line, because the next check reads the first one.
        ASSERT_EQ(l.Count(), 1u);
        EXPECT_EQ(l[0], c.first);
        EXPECT_EQ(l.GetBytes(test::Cp932()), c.bytes) << "written back with its mark and CR LF";
    }
}

TEST(StringList, SavesCrLfAfterEveryLineAndReplacesTheFile) {
    TempDir dir;
    const u16 path = dir / u"out.txt";
    // These 27 bytes are longer than the 9 written below, so a save that wrote over the file
    // without shortening it would leave a tail behind.
    test::WriteBytes(path, "old content that is longer\n");
    TStringList l;
    l.Add(u"one");
    l.Add(u"二");
    l.SaveToFile(path, test::Cp932());
    // A list filled by Add has no loaded encoding to keep, so it is written in the code page
    // without a mark; 93 F1 is the second line's character.
    EXPECT_EQ(test::ReadBytes(path), "one\r\n\x93\xF1\r\n");
}

TEST(StringList, AFailedSaveLeavesTheOldFileIntact) {
    TempDir dir;
    const u16 path = dir / u"kelbFM.key";
    test::WriteBytes(path, "original\r\n");
    TStringList l;
    l.Add(u"new");
    // The two faults hit a save at different stages, while the new content is written and when it
    // is to take the old file's place; at both, the old bytes must survive.
    for (FaultOp op : {FaultOp::WriteTemp, FaultOp::Rename}) {
        InjectFileFault(op, u"kelbFM.key");
        EXPECT_THROW(l.SaveToFile(path, test::Cp932()), FileError);
        EXPECT_EQ(test::ReadBytes(path), "original\r\n");
    }
    test::SetReadOnly(path, true);
    try {
        l.SaveToFile(path, test::Cp932());
        FAIL() << "a read-only file was replaced";
    } catch (const FileError& e) {
        // The error has to carry the path the caller asked for, not that of a temporary file.
        EXPECT_EQ(e.Path(), path);
        EXPECT_NE(e.Text(false).find(path), u16::npos) << "the message names the file";
    }
    EXPECT_EQ(test::ReadBytes(path), "original\r\n");
    // The faults are set through free functions and belong to no object of this test, so they are
    // cleared before another test saves a file.
    ClearFileFaults();
}

TEST(StringListEncoding, RefusesToWriteWhatTheCodePageLacks) {
    struct Case { const char* name; u16 text; size_t line, unit; };
    for (const Case& c : std::vector<Case>{
             {"emoji", u"ok\r\nab😀", 1, 2},
             {"lone surrogate", u"\xD800x", 0, 0},
             {"euro sign", u"€", 0, 0},
         }) {
        TStringList list;
        SplitTextLines(c.text, list.Lines);
        try {
            list.GetBytes(Cp932());
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": written";
        } catch (const UnwritableText& e) {
            EXPECT_EQ(e.Line, c.line) << c.name;
            EXPECT_EQ(e.Unit, c.unit) << c.name;
        }
    }
    TStringList escapes;   // an undecodable byte comes back as itself
    // 0x81 is a lead byte in code page 932, but CR is no valid trail byte: it must still end the
    // line rather than be taken as the second half of a character.
    escapes.SetBytes("\x81\r\n", Cp932());
    EXPECT_EQ(escapes.GetBytes(Cp932()), "\x81\r\n");
}

// A read takes at most its limit: a file beyond it is refused before it is
// read (a sparse file of gigabytes costs nothing), naming the file and the
// limit; a device without end stops at the limit. A file of exactly the
// limit is read.
TEST(FileRead, AFileBeyondTheLimitIsRefusedBeforeItIsRead) {
    TempDir dir;
    test::WriteBytes(dir / u"ten", "0123456789");
    EXPECT_EQ(ReadFileBytes(dir / u"ten", 10), "0123456789");
    struct Case { u16 path; uint64_t size, limit; };
    // A size of 10 stands for the file already written above, here one byte over its limit of 9; a
    // larger size makes the loop create the file.
    std::vector<Case> cases = {
        {dir / u"ten", 10, 9},
        {dir / u"default", kMaxFileBytes + 1, kMaxFileBytes},
        {dir / u"three-gigabytes", 3ull << 30, kMaxFileBytes},
    };
#ifndef _WIN32
    // The device reports no useful size, so only counting the bytes while reading can stop this
    // case.
    cases.push_back({u"/dev/zero", 0, 1000});
#endif
    for (const Case& c : cases) {
        if (c.size > 10) {
            test::WriteBytes(c.path, "");
            std::error_code error;
            std::filesystem::resize_file(std::filesystem::path(c.path), c.size, error);   // sparse where the system can
            if (error) GTEST_SKIP() << "no file of " << c.size << " bytes here: " << error.message();
        }
        try {
            // The cases at the default limit call the function without a limit, which also checks
            // that kMaxFileBytes is what it then uses.
            const bool defaultLimit = c.limit == kMaxFileBytes;
            const Bytes read = defaultLimit ? ReadFileBytes(c.path) : ReadFileBytes(c.path, c.limit);
            ADD_FAILURE() << U16ToUtf8(c.path) << ": " << read.size() << " bytes read";
        } catch (const FileError& e) {
            EXPECT_EQ(e.Path(), c.path);
            EXPECT_EQ(e.Operation(), FileError::Op::Read);
            const u16 limit = IntToU16(static_cast<long long>(c.limit));
            EXPECT_EQ(e.Text(false), u"Cannot read file : " + c.path + u"\r\nthe file is larger than " + limit +
                                         u" bytes, the most this program reads")
                << U16ToUtf8(c.path);
            EXPECT_EQ(e.Text(true), u"ファイルを読み込めません : " + c.path + u"\r\nファイルが大きすぎます (読み込めるのは " +
                                        limit + u" バイトまで)")
                << U16ToUtf8(c.path);
        }
        // Removes only what the loop created. The condition also keeps the removal away from the
        // device, whose size is given as 0, and each big file goes before the next is made.
        if (c.size > 10) std::filesystem::remove(std::filesystem::path(c.path));
    }
}
