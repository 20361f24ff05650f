// Earlier versions kept in the Backup folder before each write of the key
// file, the difference file, the host's settings file and the macro file.
#include <algorithm>

#include "platform/backups.h"
#include "support/main_form_fixture.h"

using namespace kfk;
using namespace kfk::test;

namespace {
std::vector<u16> Definition() {
    return DefinitionWith({{65, u"065", u"A", u"コピー", u""}, {83, u"083", u"S", u"ソート", u""}});
}

class BackupTest : public MainFormTest {
protected:
    u16 BackupFolder() const { return dir / u"Backup" + PathSeparator(); }
    std::vector<u16> VersionNames(const u16& file) const {
        std::vector<u16> names;
        for (const BackupVersion& v : form->Backups().VersionsOf(file)) names.push_back(v.Name);
        return names;
    }
    // Stamps that are all the same moment unless a test moves the clock:
    // names then differ by the suffix of saves within one millisecond.
    void FakeClock() {
        form->Backups().Clock = [this] { return stamp; };
    }
    u16 stamp = u"20261218-121530-123";
    // Binds slot 65 to the command it does not run and saves, answering Yes.
    void SaveAChange() {
        u16 now;
        for (const Assignment& a : form->Map().Assignments(0))
            if (a.SlotCode == u"065") now = a.CommandCode;
        Bind(65, now == u"083" ? u"065" : u"083");
        Answer(true);
        form->ButtonSave->Click();
    }
};
}  // namespace

TEST(BackupNames, StampsThatSortByTime) {
    struct Case {
        const char16_t* Name;
        bool Is;
    } cases[] = {
        {u"kelbFM.key.20261218-121530-123", true},
        {u"kelbFM.key.20261218-121530-123-01", true},
        {u"kelbFM.key.20261218-121530-12", false},
        {u"kelbFM.key.20261218-121530-1234", false},
        {u"kelbFM.key.20261218_121530-123", false},
        {u"kelbFM.ke_.20261218-121530-123", false},   // another file's
        {u"kelbFM.key", false},
        {u"kelbFM.key.saved", false},
    };
    for (const Case& c : cases) EXPECT_EQ(BackupStampOf(c.Name, u"kelbFM.key").has_value(), c.Is) << U16ToUtf8(c.Name);
}

TEST_F(BackupTest, ASaveKeepsThePreviousKeyFileByteIdentical) {
    WriteDefinition(Definition());
    std::vector<u16> key = Definition();
    key[65] = u"000" + key[65].substr(3) + u" tail past column 103 that a save drops";
    const std::string before = AnsiFile(key);
    WriteBytes(Path(u"kelbFM.key"), before);
    Start();
    SaveAChange();
    const auto versions = form->Backups().VersionsOf(u"kelbFM.key");
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(ReadBytes(versions[0].Path), before);
    EXPECT_NE(ReadBytes(Path(u"kelbFM.key")), before);
    // The link or copy is the old file, not the new one: a second save keeps
    // the first save's bytes and leaves the first version as it was.
    const std::string first = ReadBytes(Path(u"kelbFM.key"));
    SaveAChange();
    const auto after = form->Backups().VersionsOf(u"kelbFM.key");
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(ReadBytes(after[0].Path), before);
    EXPECT_EQ(ReadBytes(after[1].Path), first);
}

TEST_F(BackupTest, TheLastOnesAreKeptAsTheSettingsFileSays) {
    struct Case {
        const char* Settings;   // the settings file's [Backup] section, or none
        int Saves;
        size_t Kept;
    } cases[] = {{"", 25, 20}, {"[Backup]\r\nKeep=3\r\n", 5, 3}, {"[Backup]\r\nKeep=0\r\n", 4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Settings);
        RemoveAll(dir / u"Backup");
        WriteDefinition(Definition());
        WriteBytes(Path(u"kelbFM.key"), AnsiFile(Definition()));
        WriteBytes(Path(u"kelbFMkey.ini"), c.Settings);
        Start();
        FakeClock();
        std::vector<u16> expected;
        for (int i = 0; i < c.Saves; ++i) {
            // Every third save falls on the millisecond of the one before.
            if (i % 3 != 2) stamp = u"20261218-1215" + Code3(100 + i).substr(1) + u"-123";
            SaveAChange();
            expected.push_back(u"kelbFM.key." + stamp);
            if (i % 3 == 2) expected.back() += u"-01";
        }
        EXPECT_TRUE(TakeDialogs().size() == static_cast<size_t>(2 * c.Saves));
        expected.erase(expected.begin(), expected.end() - static_cast<long>(c.Kept));
        EXPECT_EQ(VersionNames(u"kelbFM.key"), expected);
        // Only the versions are counted: the copy of the definition file the
        // key file was saved against is kept whatever Keep says.
        EXPECT_EQ(form->Backups().AllVersions().size(), c.Kept);
        form.reset();
    }
}

TEST_F(BackupTest, SavingTheSameBytesAgainKeepsNothing) {
    WriteDefinition(Definition());
    WriteBytes(Path(u"kelbFM.key"), AnsiFile(Definition()));
    Start();
    SaveAChange();
    ASSERT_EQ(VersionNames(u"kelbFM.key").size(), 1u);
    for (int i = 0; i < 3; ++i) {   // nothing changed: the file is written, but replaces nothing worth keeping
        Answer(true);
        form->ButtonSave->Click();
    }
    EXPECT_EQ(VersionNames(u"kelbFM.key").size(), 1u);
    const std::string saved = ReadBytes(Path(u"kelbFM.key"));
    SaveAChange();
    const auto versions = form->Backups().VersionsOf(u"kelbFM.key");
    ASSERT_EQ(versions.size(), 2u);
    EXPECT_EQ(ReadBytes(versions[1].Path), saved);
}

// A backup folder that takes no new file (read-only, or no folder at all):
// the save is refused and says why, the key file keeps its bytes and the
// map its unsaved changes, so that a later save still can keep them.
TEST_F(BackupTest, AFailedBackupRefusesTheSaveAndSaysSo) {
    for (bool japanese : {true, false}) {
        SCOPED_TRACE(japanese);
        RemoveAll(dir / u"Backup");
        WriteDefinition(Definition());
        const std::string before = AnsiFile(Definition());
        WriteBytes(Path(u"kelbFM.key"), before);
        Start();
        if (!japanese) form->MenuEnglish->Click();
        FakeClock();
        ForceDirectories(BackupFolder());
        // Read-only: neither a link nor a copy can be made there.
        InjectFileFault(FaultOp::Link, u"kelbFM.key." + stamp);
        InjectFileFault(FaultOp::WriteTemp, u"kelbFM.key." + stamp);
        TakeDialogs();
        SaveAChange();
        const auto dialogs = TakeDialogs();
        ASSERT_EQ(dialogs.size(), 2u);   // the question, then the refusal
        const u16 expected = japanese ? u"Error : 以前の版をバックアップできないため、ファイルを保存しませんでした : "
                                      : u"Error : The earlier version cannot be backed up, so the file was not saved : ";
        EXPECT_EQ(dialogs[1].rfind(expected + Path(u"kelbFM.key"), 0), 0u) << U16ToUtf8(dialogs[1]);
        EXPECT_EQ(ReadBytes(Path(u"kelbFM.key")), before);
        EXPECT_TRUE(form->HasUnsavedChanges());
        EXPECT_TRUE(VersionNames(u"kelbFM.key").empty());
        // The folder is writable again: the same map saves, keeping the old file.
        Answer(true);
        form->ButtonSave->Click();
        EXPECT_FALSE(form->HasUnsavedChanges());
        ASSERT_EQ(VersionNames(u"kelbFM.key").size(), 1u);
        EXPECT_EQ(ReadBytes(form->Backups().VersionsOf(u"kelbFM.key")[0].Path), before);
        form.reset();
        ClearFileFaults();
    }
    // No folder can be made where a file has its name.
    RemoveAll(dir / u"Backup");
    WriteBytes(dir / u"Backup", "");
    WriteBytes(Path(u"kelbFM.key"), AnsiFile(Definition()));
    Start();
    TakeDialogs();
    SaveAChange();
    const auto dialogs = TakeDialogs();
    ASSERT_EQ(dialogs.size(), 2u);
    // In English, as the language was left.
    EXPECT_NE(dialogs[1].find(u"\r\nCannot create folder : " + BackupFolder() + u"\r\n"), u16::npos)
        << U16ToUtf8(dialogs[1]);
    EXPECT_EQ(ReadBytes(Path(u"kelbFM.key")), AnsiFile(Definition()));
}

TEST_F(BackupTest, AFailedWriteTakesItsVersionBack) {
    WriteDefinition(Definition());
    const std::string before = AnsiFile(Definition());
    WriteBytes(Path(u"kelbFM.key"), before);
    Start();
    InjectFileFault(FaultOp::Rename, u"kelbFM.key");
    SaveAChange();
    EXPECT_EQ(ReadBytes(Path(u"kelbFM.key")), before);
    EXPECT_TRUE(VersionNames(u"kelbFM.key").empty()) << "the file is still that version";
}

// Every file the program replaces for the host is kept the same way.
TEST_F(BackupTest, TheDifferenceFileTheHostSettingsAndTheMacroFileAreKept) {
    WriteDefinition(Definition());
    WriteBytes(Path(u"kelbFM.ke1"), "old difference\r\n");
    WriteBytes(Path(u"kelbFM.ini"), "[Boot]\r\nInitReadKeyMap=0\r\n");
    ForceDirectories(dir / u"MACRO");
    WriteBytes(dir / u"MACRO" + PathSeparator() + u"kelbFMkey.fmm", "old macro\r\n");
    Start();
    struct Case {
        const char16_t* File;
        std::string Before;
        std::function<void()> Write;
    } cases[] = {
        {u"kelbFM.ke1", "old difference\r\n", [&] { Answer(true); form->ButtonSaveChange->Click(); }},
        {u"kelbFM.ini", "[Boot]\r\nInitReadKeyMap=0\r\n", [&] { form->MenuKeyEnable->Click(); }},
        {u"kelbFMkey.fmm", "old macro\r\n", [&] { form->MenuMacro->Click(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(U16ToUtf8(c.File));
        c.Write();
        const auto versions = form->Backups().VersionsOf(c.File);
        ASSERT_EQ(versions.size(), 1u);
        EXPECT_EQ(ReadBytes(versions[0].Path), c.Before);
    }
    // A switch already set writes nothing, so it keeps nothing either.
    form->MenuKeyEnable->Click();
    EXPECT_EQ(form->Backups().VersionsOf(u"kelbFM.ini").size(), 1u);
}
