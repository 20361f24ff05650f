// Starting the host and closing its windows: only those of the host in this
// program folder, whichever path leads to it.
#include "platform/codepage.h"
#include "support/host_fixture.h"

using namespace kfk;
using namespace kfk::test;

TEST_F(HostTest, StartingTheHost) {
    WriteSample();
    Start();
    form->ButtonKelbFMExecute->Click();
    EXPECT_EQ(TakeDialogs(), std::vector<u16>{u"Information : ファイルがありません\r\n" + Path(u"kelbFM.exe")});
    EXPECT_TRUE(desktop->StartedPrograms.empty());
    WriteBytes(Path(u"kelbFM.exe"), "MZ");
    form->ButtonKelbFMExecute->Click();
    ASSERT_EQ(desktop->StartedPrograms.size(), 1u);
    EXPECT_EQ(desktop->StartedPrograms[0].File, Cat<u16>(u"\"", Path(u"kelbFM.exe"), u"\""));
    EXPECT_EQ(desktop->StartedPrograms[0].Parameters, u"");
    desktop->ShellSucceeds = false;
    form->ButtonKelbFMExecute->Click();
    EXPECT_TRUE(TakeDialogs().empty()) << "a failed start says nothing";
}

TEST_F(HostTest, ClosingTheHostsWindowsOnly) {
    WriteSample();
    Start();
    const u16 host = Path(u"kelbFM.exe"), viewer = Path(u"kelbView.exe");
    const u16 longTitle = u16(250, u'x') + u"abcde - kelbFM";   // the match lies beyond 255 characters
    desktop->MainWindowHandle = 7;
    desktop->Windows = {
        {10, u"a.txt - kelbFM", host, false},
        {7, u"kelbFMkey - kelbFM", u"", true},           // this program's main window
        {11, u"notes - kelbFM.txt - Editor", u"/usr/bin/editor", false},
        {12, u"x -kelbFM", host, false},
        {13, u"x - KELBFM", host, false},
        {14, u"pic.png - kelbFM", viewer, false},
        {15, u"dialog - kelbFM", u"", true},             // another window of ours
        {16, longTitle, host, false},
        {17, u"b.txt - kelbFM", Path(u"sub") + PathSeparator() + u"kelbFM.exe", false},
    };
    form->ButtonKelbFMExit->Click();
    EXPECT_EQ(desktop->CloseRequests, (std::vector<uint32_t>{14, 10})) << "later enumerated first";
    EXPECT_EQ(form->ClosedWindowHandles().Lines, (std::vector<u16>{u"14", u"10"}));
    EXPECT_EQ(form->SeenWindowTitles().Count(), 8u) << "all but our main window";
    EXPECT_EQ(form->SeenWindowTitles()[6].size(), 255u);
    EXPECT_TRUE(TakeDialogs().empty());

    desktop->Windows.clear();
    desktop->CloseRequests.clear();
    form->ButtonKelbFMExit->Click();
    EXPECT_TRUE(desktop->CloseRequests.empty());
    EXPECT_EQ(form->ClosedWindowTitles().Count(), 0u);
}

// The host's folder is the folder itself, whichever path leads to it; a
// matching window whose program cannot be looked at is left open, and the
// user is told which.
TEST_F(HostTest, TheHostsFolderByIdentityAndWindowsThatCannotBeChecked) {
    WriteSample();
    Start();
    ASSERT_TRUE(ForceDirectories(Path(u"sub")));
    const u16 sep(1, PathSeparator());
    const u16 roundabout = Path(u"sub") + sep + u".." + sep;   // the program folder, spelt another way
    desktop->Windows = {
        {20, u"a.txt - kelbFM", roundabout + u"kelbFM.exe", false},
        {21, u"b.txt - kelbFM", u"", false},                       // its process cannot be inspected
        {22, u"c.txt - kelbFM", Path(u"sub") + sep + u"kelbFM.exe", false},
        {23, u"notes", u"", false},                                // no match: nothing to tell
        {24, u"d.txt - kelbFM", u"", false},
    };
    form->ButtonKelbFMExit->Click();
    EXPECT_EQ(desktop->CloseRequests, std::vector<uint32_t>{20});
    EXPECT_EQ(TakeDialogs(), std::vector<u16>{u"Information : プログラムを確認できないため、次のウィンドウは閉じていません"
                                              u"\r\nd.txt - kelbFM\r\nb.txt - kelbFM"});
}
