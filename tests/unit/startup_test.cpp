// Starting the main window: settings file, language folders, columns, the
// first read, the missing-file notice; resizing and Esc.
#include "platform/ini_file.h"
#include "support/main_form_fixture.h"

using namespace kfk;
using namespace kfk::test;

namespace {
// Starts the main form over different folders and settings files and checks what the user then
// sees: language, headers, column widths, layout, enabled controls and notices. Files go in place
// before Start, because the settings and the definition are read there. Later steps drive the form
// through clicks, resizing and keys, and TakeDialogs collects the messages since the previous
// call, so its place in a test decides which messages are compared.
std::vector<u16> Headers(const TListView& v) {
    std::vector<u16> h;
    for (const auto& c : v.Columns()) h.push_back(c.Caption);
    return h;
}
}  // namespace

TEST_F(MainFormTest, FirstStartWritesTheFontSectionsAndNoLanguage) {
    WriteSample();
    Start();
    EXPECT_TRUE(form->BoolJapanese);
    EXPECT_TRUE(form->MenuJapanese->Checked());
    EXPECT_FALSE(form->MenuEnglish->Checked());
    // With no setting the form comes up in Japanese, but that default is not recorded in the file.
    EXPECT_EQ(ReadBytes(Path(u"kelbFMkey.ini")).find("[Language]"), std::string::npos);
    TIniFile check(Path(u"kelbFMkey.ini"), CodePage::Get(932));
    // The fallbacks "" and 0 differ from the expected values, so a missing key fails the check.
    EXPECT_EQ(check.ReadString(u"SystemFontJpn", u"Name", u""), u"ＭＳ ゴシック");
    EXPECT_EQ(check.ReadInteger(u"SystemFontJpn", u"Size", 0), 14);
    EXPECT_EQ(check.ReadString(u"SystemFontEng", u"Name", u""), u"Courier New");
    EXPECT_EQ(check.ReadInteger(u"SystemFontEng", u"Size", 0), 12);
    EXPECT_TRUE(Exists(Path(u"Language")));
    EXPECT_TRUE(Exists(Path(u"Language") + PathSeparator() + u"kelbFMkey"));
    EXPECT_TRUE(TakeDialogs().empty());
}

TEST_F(MainFormTest, LanguageSettingChoosesHeadersAndMenuChecks) {
    struct Case { const char* value; bool japanese; };
    // Only 0 selects English here. Another number, or text that is no number, gives Japanese, just
    // as a missing setting does.
    for (const Case& c : {Case{"0", false}, Case{"1", true}, Case{"5", true}, Case{"x", true}}) {
        WriteSample();
        WriteBytes(Path(u"kelbFMkey.ini"), std::string("[Language]\r\nJapanese=") + c.value + "\r\n");
        Start();
        EXPECT_EQ(form->BoolJapanese, c.japanese) << c.value;
        EXPECT_EQ(form->MenuJapanese->Checked(), c.japanese);
        EXPECT_EQ(form->MenuEnglish->Checked(), !c.japanese);
        const std::vector<u16> lv1 = c.japanese ? std::vector<u16>{u"No", u"キー", u"No", u"コマンド", u""}
                                                : std::vector<u16>{u"No", u"Key", u"No", u"Command", u""};
        EXPECT_EQ(Headers(*form->ListView1), lv1) << c.value;
        EXPECT_EQ(Headers(*form->ListView3)[1], c.japanese ? u"キー" : u"Key");
        // The form goes before the next round rewrites the settings file and starts a new one.
        form.reset();
    }
}

TEST_F(MainFormTest, AnotherExecutableNameNamesSettingsAndLanguageFolder) {
    WriteSample();
    Start(u"keys.exe");
    // The extension is dropped and the rest of the name is reused: keys.exe gives keys.ini and the
    // folder Language/keys.
    EXPECT_TRUE(Exists(Path(u"keys.ini")));
    EXPECT_FALSE(Exists(Path(u"kelbFMkey.ini")));
    EXPECT_TRUE(Exists(Path(u"Language") + PathSeparator() + u"keys"));
    EXPECT_GT(form->ListView1->RowCount(), 0) << "the host's files keep their own names";
}

TEST_F(MainFormTest, ColumnWidthsAndViewStyles) {
    WriteSample();
    Start();
    std::vector<int> widths;
    for (const auto& c : form->ListView1->Columns()) widths.push_back(c.Width);
    EXPECT_EQ(widths, (std::vector<int>{40, 190, 44, 180, 10}));
    for (TListView* v : {form->ListView1, form->ListView2, form->ListView3}) {
        EXPECT_TRUE(v->ReportStyle && v->RowSelect && v->ReadOnly && !v->MultiSelect) << v->Name;
    }
    EXPECT_TRUE(form->KeyPreview);
}

TEST_F(MainFormTest, MissingDefinitionFileDisablesTheEditingControlsForGood) {
    Start();
    EXPECT_EQ(form->ListView1->RowCount(), 0);
    EXPECT_EQ(form->ListView2->RowCount(), 0);
    ASSERT_EQ(TakeDialogs(), std::vector<u16>{u"Information : キー設定ファイルがありません\r\n" + Path(u"kelbFM.ke_")});
    // The list is kept because the same controls are checked again after the file has appeared.
    const std::vector<TControl*> disabled = {form->ComboBox1, form->ComboBox2, form->ListView1, form->ListView2,
                                             form->ButtonSave, form->ButtonInit, form->ButtonSaveChange,
                                             form->ButtonLoadChange, form->ButtonShowAll, form->ButtonSHowChange};
    for (TControl* c : disabled) EXPECT_FALSE(c->Enabled()) << c->Name;
    for (TControl* c : std::vector<TControl*>{form->ListView3, form->ButtonRead, form->ButtonCancel,
                                              form->ButtonKelbFMExecute, form->ButtonKelbFMExit})
        EXPECT_TRUE(c->Enabled()) << c->Name;
    EXPECT_FALSE(backend->TimerPending()) << "the notice comes once";

    // ButtonRead stays enabled, so the file can be read once it exists. A successful read fills
    // the list but does not enable the other controls again.
    WriteSample();
    form->ButtonRead->Click();
    EXPECT_GT(form->ListView1->RowCount(), 0);
    EXPECT_TRUE(TakeDialogs().empty());
    for (TControl* c : disabled) EXPECT_FALSE(c->Enabled()) << c->Name << " stays disabled";
}

TEST_F(MainFormTest, MissingFileNoticeInEnglish) {
    WriteBytes(Path(u"kelbFMkey.ini"), "[Language]\r\nJapanese=0\r\n");
    Start();
    EXPECT_EQ(TakeDialogs(),
              std::vector<u16>{u"Information : Key Map File is not exist.\r\n[OK]\r\n" + Path(u"kelbFM.ke_")});
}

TEST_F(MainFormTest, UnwritableSettingsFileDoesNotStopStartUp) {
    WriteSample();
    WriteBytes(Path(u"kelbFMkey.ini"), "[Language]\r\nJapanese=0\r\n");
    // The setting can still be read, so English takes effect. What the start would write is lost:
    // the bytes stay the same, without font sections, and no dialog appears.
    SetReadOnly(Path(u"kelbFMkey.ini"), true);
    Start();
    EXPECT_FALSE(form->BoolJapanese);
    EXPECT_EQ(ReadBytes(Path(u"kelbFMkey.ini")), "[Language]\r\nJapanese=0\r\n");
    EXPECT_GT(form->ListView1->RowCount(), 0);
    EXPECT_TRUE(TakeDialogs().empty());
}

TEST_F(MainFormTest, ResizeKeepsThePanelProportionAndWidensNameColumns) {
    WriteSample();
    Start();
    struct Case { int width, panel2; };
    // Panel2 takes 480/780 of the client width, rounded down: 1000 gives 615 and 784 gives 482.
    // The design width is 784 with a panel of 480, so resizing to that same width does not bring
    // back the design value.
    for (const Case& c : {Case{1000, 615}, Case{784, 482}, Case{780, 480}}) {
        form->SetClientSize(c.width, 600);
        EXPECT_EQ(form->Panel2->Width(), c.panel2);
        EXPECT_EQ(form->Panel3->Left(), c.panel2);
        EXPECT_EQ(form->Panel3->Width(), c.width - c.panel2);
        // 284 is the sum of the other four columns, 40 + 190 + 44 + 10, so the command column
        // takes what is left. A change to one of those widths must be carried over here.
        EXPECT_EQ(form->ListView1->Columns()[3].Width, form->ListView1->ClientWidth() - 284);
        EXPECT_EQ(form->ListView2->Columns()[1].Width, form->ListView2->ClientWidth() - 50);
        // ListView3 takes its column width from ListView2's client width, not its own, so the two
        // name columns stay equally wide.
        EXPECT_EQ(form->ListView3->Columns()[1].Width, form->ListView2->ClientWidth() - 50);
    }
}

TEST_F(MainFormTest, DesignLayout) {
    WriteSample();
    Start();
    struct Case { TControl* c; Rect r; };
    // Positions are relative to the parent, and the parts must fill it exactly. In Panel3 the
    // heights 41 + 365 + 30 + 75 add up to 511, and the widths of Panel2 and Panel3, 480 + 304,
    // make 784.
    for (const Case& c : std::vector<Case>{
             {form->Panel1, Rect::XYWH(0, 511, 784, 60)}, {form->Panel2, Rect::XYWH(0, 0, 480, 511)},
             {form->Panel3, Rect::XYWH(480, 0, 304, 511)}, {form->Panel4, Rect::XYWH(0, 0, 480, 41)},
             {form->ListView1, Rect::XYWH(0, 41, 480, 470)}, {form->Panel5, Rect::XYWH(0, 0, 304, 41)},
             {form->ListView2, Rect::XYWH(0, 41, 304, 365)}, {form->Panel6, Rect::XYWH(0, 406, 304, 30)},
             {form->ListView3, Rect::XYWH(0, 436, 304, 75)}, {form->ComboBox2, Rect::XYWH(130, 8, 160, 27)},
             {form->ButtonShowAll, Rect::XYWH(600, 30, 170, 25)}}) {
        EXPECT_EQ(c.c->BoundsRect(), c.r) << c.c->Name;
    }
}

// Esc or Enter in a combo box whose list is down closes the list only: the
// close check's question would take the next Enter as its default Yes.
TEST_F(MainFormTest, ADroppedDownListTakesEscAndEnter) {
    WriteSample();
    Start();
    for (TComboBox* combo : {form->ComboBox1, form->ComboBox2}) {
        // The combo box needs the focus, since the key is sent to the form and not to the box.
        form->FocusControl(combo);
        for (uint16_t key : {kKeyEscape, kKeyReturn}) {
            combo->SetDroppedDown(true);
            form->KeyDown(key, 0);
            EXPECT_FALSE(combo->DroppedDown()) << combo->Name << " " << key;
            EXPECT_TRUE(form->IsOpen()) << combo->Name << " " << key;
        }
    }
    // An open window alone would not prove the point, because a question answered No leaves it
    // open too. The absence of dialogs shows that the keys never reached the close check.
    EXPECT_TRUE(TakeDialogs().empty());
    // With the list up, Esc is the form's again.
    form->KeyDown(kKeyEscape, 0);
    EXPECT_EQ(TakeDialogs(), std::vector<u16>{u"変更されていますが終了しますか？"});
    EXPECT_TRUE(form->IsOpen()) << "answered No";
}

// The end of the session asks the same question at once, and No keeps the
// window; closing without the question afterwards ends the program.
TEST_F(MainFormTest, TheCloseCheckAnsweredAtOnce) {
    WriteSample();
    Start();
    // The reply must be set before CloseQuery, which puts the question and returns the answer.
    Answer(false);
    EXPECT_FALSE(form->CloseQuery());
    EXPECT_EQ(TakeDialogs(), std::vector<u16>{u"変更されていますが終了しますか？"});
    EXPECT_TRUE(form->IsOpen());
    Answer(true);
    EXPECT_TRUE(form->CloseQuery());
    // Messages are collected after both calls, so a second question from CloseUnasked would show
    // up as an extra entry.
    form->CloseUnasked();
    EXPECT_EQ(TakeDialogs(), std::vector<u16>{u"変更されていますが終了しますか？"}) << "asked once";
    EXPECT_FALSE(form->IsOpen());
    EXPECT_TRUE(backend->MainLoopQuit());
}

TEST_F(MainFormTest, EscClosesOnlyWithoutModifiers) {
    WriteSample();
    Start();
    // The shift state must be completely empty for Esc to close, so ssLeft, a held mouse button,
    // blocks it as well.
    for (ShiftState s : {ShiftState(ssShift), ShiftState(ssCtrl), ShiftState(ssAlt), ShiftState(ssLeft)}) {
        form->KeyDown(kKeyEscape, s);
        EXPECT_TRUE(form->IsOpen()) << s;
    }
    // No question was asked, so the window stayed open because the key was ignored and not because
    // of a No.
    EXPECT_TRUE(TakeDialogs().empty());
    // The sample's last line is longer than 103 bytes and has no key, so the
    // image differs from the file as read and the close check asks.
    Answer(true);
    form->KeyDown(kKeyEscape, 0);
    EXPECT_EQ(TakeDialogs(), std::vector<u16>{u"変更されていますが終了しますか？"});
    EXPECT_FALSE(form->IsOpen());
    EXPECT_TRUE(backend->MainLoopQuit());
}
