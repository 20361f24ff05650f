// A program folder in a temporary directory and the main window running on
// the headless backend, started the way the program starts it.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/codepage.h"
#include "platform/file_system.h"
#include "platform/headless/headless_backend.h"
#include "sample_data.h"
#include "support/fixtures.h"
#include "ui/compare_form.h"
#include "ui/keyboard_form.h"
#include "ui/main_form.h"

namespace kfk::test {

class MainFormTest : public ::testing::Test {
protected:
    TempDir dir;
    HeadlessBackend* backend = nullptr;
    std::unique_ptr<TFormMain> form;

    void SetUp() override {
        backend = &UseHeadlessBackend();
    }
    void TearDown() override {
        form.reset();
        ClearFileFaults();
    }

    u16 Path(const u16& name) const { return dir / name; }
    void WriteSample() { WriteBytes(Path(u"kelbFM.ke_"), sample::DefinitionFileBytes()); }
    void WriteDefinition(const std::vector<u16>& lines) { WriteBytes(Path(u"kelbFM.ke_"), AnsiFile(lines)); }

    // Creates and shows the window, then lets its timers run once.
    void Start(const u16& exeName = u"kelbFMkey.exe") {
        // Code page 932 on every system, as the host's files are written.
        form = std::make_unique<TFormMain>(ProgramLocation::FromExePath(dir / exeName), CodePage::Get(932));
        Application().MainForm = form.get();
        form->Show();
        backend->RunTimers();
    }

    // The language files the program ships (dist/Language/kelbFMkey), in the program folder.
    void WriteShippedLanguageFiles() {
        const u16 folder = Path(u"Language") + PathSeparator() + u"kelbFMkey" + PathSeparator();
        ForceDirectories(folder);
        for (const char* name : {"Main.txt", "KeyMap.txt", "Help.txt", "Keyboard.txt", "Compare.txt"})
            WriteBytes(folder + Utf8ToU16(name),
                       ReadBytes(Utf8ToU16(Cat<std::string>(KELBFMKEY_SOURCE_DIR, "/dist/Language/kelbFMkey/", name))));
    }

    // Runs look on the modal window the action opens, while it is open.
    void WhileModal(const std::function<void()>& open, const std::function<void(TForm&)>& look) {
        bool opened = false;
        backend->ModalDriver = [&](TForm& window) {
            opened = true;
            look(window);
        };
        open();
        backend->ModalDriver = nullptr;
        EXPECT_TRUE(opened);
    }
    // Opens every window of the program the way the user does, one at a
    // time, and runs look on each while it is open: the main window, the two
    // find prompts, the help window, the key-map list window (over a key
    // file), the keyboard window and the compare window (on the defaults).
    // The caller makes the key file.
    void ForEveryWindow(const std::function<void(TForm&)>& look) {
        look(*form);
        WhileModal([this] { form->MenuFindKey->Click(); }, look);
        WhileModal([this] { form->MenuFindCommand->Click(); }, look);
        WhileModal([this] { form->MenuShowHelp->Click(); }, look);
        WhileModal([this] { form->ButtonShowAll->Click(); }, look);
        form->MenuKeyboard->Click();
        ASSERT_TRUE(form->KeyboardWindowOpen());
        look(*form->KeyboardWindow());
        form->KeyboardWindow()->Close();
        form->MenuCompareDefaults->Click();
        ASSERT_TRUE(form->CompareWindowOpen());
        look(*form->CompareWindow());
        form->CompareWindow()->Close();
    }

    // Dialog texts shown since the last call, and forget them.
    std::vector<u16> TakeDialogs() {
        std::vector<u16> texts;
        for (const auto& d : backend->Dialogs) texts.push_back(d.Text);
        backend->Dialogs.clear();
        return texts;
    }
    void Answer(bool yes) { backend->Answers.push_back(yes); }

    // The first row of a view whose caption is the given code, or -1.
    static int RowOf(const TListView& view, const u16& caption) {
        for (int i = 0; i < view.RowCount(); ++i)
            if (view.Row(i).Caption == caption) return i;
        return -1;
    }
    // Shows the category of a slot and selects its key row; shows the group
    // holding the code and selects it, as a user's clicks would.
    void SelectKey(int slot);
    void SelectCommand(const u16& code);
    void Bind(int slot, const u16& code) {
        SelectKey(slot);
        SelectCommand(code);
        form->ListView2->DoubleClickRow(form->ListView2->SelectedIndex());
    }
};

}  // namespace kfk::test
