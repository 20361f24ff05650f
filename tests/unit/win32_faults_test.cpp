// Real write faults on Windows: a read-only key file, and a key file another
// program holds open without sharing. The old file must stay as it was.
#ifdef _WIN32
#include <windows.h>

#include "support/main_form_fixture.h"

using namespace kfk;
using namespace kfk::test;

namespace {
// Valid because wchar_t is 16 bits wide on Windows. The pointer belongs to s, so use it within the
// same call and don't store it.
const wchar_t* W(const u16& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }
}  // namespace

class Win32FaultTest : public MainFormTest {
protected:
    // Leaves one unsaved binding for the save to write. The last TakeDialogs drops what start-up
    // raised, so later counts cover the save alone.
    void StartWithKeyFile() {
        WriteSample();
        WriteBytes(Path(u"kelbFM.key"), sample::DefinitionFileBytes());
        Start();
        Bind(595, u"083");
        TakeDialogs();
    }
    void SaveFailsAndKeepsTheFile() {
        const std::string before = ReadBytes(Path(u"kelbFM.key"));
        // The answer is set before Click, which raises the question and then the error, hence two
        // dialogs.
        Answer(true);
        form->ButtonSave->Click();
        auto dialogs = TakeDialogs();
        ASSERT_EQ(dialogs.size(), 2u);
        EXPECT_EQ(dialogs[1].rfind(u"Error : ", 0), 0u);
        EXPECT_NE(dialogs[1].find(Path(u"kelbFM.key")), u16::npos);
        EXPECT_EQ(ReadBytes(Path(u"kelbFM.key")), before);
    }
};

TEST_F(Win32FaultTest, ReadOnlyKeyFile) {
    StartWithKeyFile();
    ASSERT_TRUE(SetFileAttributesW(W(Path(u"kelbFM.key")), FILE_ATTRIBUTE_READONLY));
    SaveFailsAndKeepsTheFile();
    // Runs even when the helper fails, since its ASSERT returns from the helper only. Windows
    // refuses to delete a read-only file.
    SetFileAttributesW(W(Path(u"kelbFM.key")), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(Win32FaultTest, KeyFileHeldOpenWithoutSharing) {
    StartWithKeyFile();
    const std::string before = ReadBytes(Path(u"kelbFM.key"));
    // Share mode 0 blocks reading too, so the bytes are read before this and again after
    // CloseHandle.
    HANDLE held = CreateFileW(W(Path(u"kelbFM.key")), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    Answer(true);
    form->ButtonSave->Click();
    auto dialogs = TakeDialogs();
    CloseHandle(held);
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].rfind(u"Error : ", 0), 0u);
    EXPECT_NE(dialogs[1].find(Path(u"kelbFM.key")), u16::npos);
    EXPECT_EQ(ReadBytes(Path(u"kelbFM.key")), before);
    // The baseline did not move: closing still asks.
    form->Close();
    EXPECT_TRUE(form->IsOpen());
}
#endif
