// The main window's saving (key_file_handlers): the key file writer, initialise, the
// close check and the difference file, with the written bytes compared exactly.
#include "platform/codepage.h"
#include "support/main_form_fixture.h"

using namespace kfk;
using namespace kfk::test;

namespace {
// Runs the form's save, initialise, difference save and apply buttons and its close check, and
// compares the files they leave byte by byte. A test writes the definition file, starts the form,
// queues a reply with Answer and then clicks; the reply has to be there before the click that
// asks. A save puts each key's command code in front of columns 4 to 103 of its definition line,
// so longer lines come out shorter, and that cut counts as a change. The difference file holds
// changed lines only, and applying it starts from the definition, not from the key file.
std::vector<u16> Definition() {
    return DefinitionWith({
        {65, u"065", u"A", u"コピー", u""},
        {83, u"083", u"S", u"ソート", u""},
        {595, u"595", u"Ctrl+S", u"保存", u"  ; a note after column 103"},
        {700, u"123", u"", u"", u" whole line kept"},   // no key: written whole
    });
}
// Lines whose slots have no key and which are at most 103 bytes: closing after
// a save or with nothing changed asks nothing.
std::vector<u16> PlainDefinition() {
    std::vector<u16> lines = Definition();
    lines[595] = DefLine(u"595", 595, u"Ctrl+S", u"保存");
    lines[700] = DefLine(u"123", 700, u"", u"");
    return lines;
}
// Gives a keyed line as a save writes it: three bytes of code and up to 100 bytes of the old line,
// counted in code page 932 and not in characters. Text after byte 103 is dropped.
u16 WithCode(const u16& line, const u16& code) { return code + CodePage::Get(932)->Columns(line, 4, 103); }
std::string KeyFileBytesForInitTest() {
    std::vector<u16> key = Definition();
    // A starts with 000, so the initialise test can see it turn back into 065.
    key[65] = WithCode(key[65], u"000");
    return AnsiFile(key);
}
}  // namespace

TEST_F(MainFormTest, SaveWritesTheImageAndMakesItTheBaseline) {
    WriteDefinition(Definition());
    Start();
    Bind(65, u"083");
    Answer(true);
    form->ButtonSave->Click();
    std::vector<u16> expected = Definition();
    expected[65] = WithCode(expected[65], u"083");
    expected[595] = WithCode(expected[595], u"595");   // cut after column 103
    EXPECT_EQ(ReadBytes(Path(u"kelbFM.key")), AnsiFile(expected));
    EXPECT_EQ(TakeDialogs(), (std::vector<u16>{u"ファイルを保存しますか？",
                                               u"Information : ファイルを保存しました\r\n" + Path(u"kelbFM.key")}));
    form->Close();
    EXPECT_FALSE(form->IsOpen()) << "saved: no question";
    EXPECT_TRUE(TakeDialogs().empty());
}

TEST_F(MainFormTest, SavingAgainAfterReadingOurOwnFileIsByteIdentical) {
    WriteDefinition(Definition());
    Start();
    Bind(595, u"065");
    Answer(true);
    form->ButtonSave->Click();
    const std::string first = ReadBytes(Path(u"kelbFM.key"));
    // The new form reads the file of the first save; a second save must add, cut or reorder
    // nothing in it.
    form.reset();
    Start();
    Answer(true);
    form->ButtonSave->Click();
    EXPECT_EQ(ReadBytes(Path(u"kelbFM.key")), first);
    form->Close();
    EXPECT_FALSE(form->IsOpen());
}

TEST_F(MainFormTest, NoAnswersWriteNothing) {
    WriteDefinition(Definition());
    // Without this file ButtonLoadChange would report it missing and ask nothing.
    WriteBytes(Path(u"kelbFM.ke1"), "");
    Start();
    Bind(65, u"083");
    const TStringList before = form->CurrentList(0);
    for (TButton* b : {form->ButtonSave, form->ButtonInit, form->ButtonSaveChange, form->ButtonLoadChange}) {
        Answer(false);
        b->Click();
        EXPECT_EQ(TakeDialogs().size(), 1u) << b->Name << ": the question only";
    }
    EXPECT_FALSE(Exists(Path(u"kelbFM.key")));
    EXPECT_EQ(ReadBytes(Path(u"kelbFM.ke1")), "");
    // Refusing must also leave the unsaved binding of key 65 in place.
    EXPECT_EQ(form->CurrentList(0).Lines, before.Lines);
}

TEST_F(MainFormTest, CloseCheckAsksOnlyForUnsavedChanges) {
    WriteDefinition(Definition());
    Start();
    form->Close();
    EXPECT_TRUE(form->IsOpen()) << "line 595 is longer than 103 bytes, so even the first close asks";
    EXPECT_EQ(TakeDialogs(), std::vector<u16>{u"変更されていますが終了しますか？"});

    WriteDefinition(PlainDefinition());
    form.reset();
    Start();
    // The check goes by content and not by whether a key was touched: 065 to 083 and back to 065
    // ends equal.
    Bind(65, u"083");
    Bind(65, u"065");   // assigned back: equal again
    form->Close();
    EXPECT_FALSE(form->IsOpen());
    EXPECT_TRUE(TakeDialogs().empty());
}

TEST_F(MainFormTest, DifferenceSaveLeavesTheCloseQuestion) {
    const std::vector<u16> def = PlainDefinition();
    WriteDefinition(def);
    WriteBytes(Path(u"kelbFMkey.ini"), "[Language]\r\nJapanese=0\r\n");
    Start();
    Bind(65, u"083");
    Answer(true);
    form->ButtonSaveChange->Click();
    // One line only: the code 083, then the definition's columns 4 to 103, among them the slot
    // number that applying goes by.
    EXPECT_EQ(ReadBytes(Path(u"kelbFM.ke1")), AnsiFile({WithCode(def[65], u"083")}));
    EXPECT_EQ(TakeDialogs(), (std::vector<u16>{u"Over write different items file ?\r\n[OK] / [NO]",
                                               u"Information : File had saved.\r\n[OK]\r\n" + Path(u"kelbFM.ke1")}));
    // The difference save does not move the baseline, so the binding is still unsaved for the
    // close check.
    Answer(false);
    form->Close();
    EXPECT_TRUE(form->IsOpen());
    EXPECT_EQ(TakeDialogs(), std::vector<u16>{u"Items is changed. Exit this ?\r\n[OK] / [NO]"});
}

TEST_F(MainFormTest, DifferenceSaveWithNoChangesWritesAnEmptyFile) {
    WriteDefinition(PlainDefinition());
    Start();
    Answer(true);
    form->ButtonSaveChange->Click();
    // The file must exist although empty, because applying requires it and accepts an empty one.
    EXPECT_TRUE(Exists(Path(u"kelbFM.ke1")));
    EXPECT_EQ(ReadBytes(Path(u"kelbFM.ke1")), "");
}

TEST_F(MainFormTest, ApplyingPlacesChangeLinesByTheirSlotCode) {
    WriteDefinition(Definition());
    // Out of order, two lines for slot 65 (the later wins), and a foreign tail that is ignored.
    WriteBytes(Path(u"kelbFM.ke1"), AnsiFile({WithCode(Definition()[595], u"065"), WithCode(Definition()[65], u"595"),
                                              u"083" + Definition()[65].substr(3, 7) + u" other text"}));
    Start();
    Bind(83, u"000");   // unsaved, lost with the re-read
    Answer(true);
    form->ButtonLoadChange->Click();
    // Columns 8 to 10 name the slot. The first line puts 065 into slot 595, the second 595 into
    // slot 65, and the third, coming later, replaces that with 083. Only columns 1 to 3 are taken
    // over from a change line; the rest comes from the definition.
    std::vector<u16> expected = Definition();
    expected[65] = WithCode(expected[65], u"083");
    expected[595] = WithCode(expected[595], u"065");
    EXPECT_EQ(ReadBytes(Path(u"kelbFM.key")), AnsiFile(expected));
    EXPECT_EQ(form->CurrentList(0)[0], u"065\tA\t083\tソート");
    EXPECT_EQ(form->CurrentList(0)[1], u"083\tS\t083\tソート");
    EXPECT_EQ(TakeDialogs().back(), u"Information : ファイルを読み込み反映しました\r\n" + Path(u"kelbFM.key"));
}

TEST_F(MainFormTest, ApplyingAnEmptyDifferenceFileCopiesTheDefinition) {
    WriteDefinition(Definition());
    WriteBytes(Path(u"kelbFM.ke1"), "");
    Start();
    Answer(true);
    form->ButtonLoadChange->Click();
    // Unlike a save, this keeps the text after column 103, since no line was touched.
    EXPECT_EQ(ReadBytes(Path(u"kelbFM.key")), AnsiFile(Definition()));
}

TEST_F(MainFormTest, MissingDifferenceFileAsksNothing) {
    WriteDefinition(Definition());
    Start();
    // Existence is checked before the question, so no answer is queued.
    form->ButtonLoadChange->Click();
    EXPECT_EQ(TakeDialogs(), std::vector<u16>{u"Information : ファイルがありません\r\n" + Path(u"kelbFM.ke1")});
    EXPECT_FALSE(Exists(Path(u"kelbFM.key")));
}

TEST_F(MainFormTest, UnusableDifferenceLineStopsBeforeWriting) {
    struct Case { const char* name; std::string file; u16 line; };
    for (const Case& c : std::vector<Case>{{"empty line", "\r\n", u"1"},
                                           {"foreign text", AnsiFile({WithCode(Definition()[65], u"083"), u"hello"}), u"2"},
                                           {"slot beyond the file", AnsiFile({u"083abcd999"}), u"1"}}) {
        WriteDefinition(Definition());
        WriteBytes(Path(u"kelbFM.key"), "old key file\r\n");
        WriteBytes(Path(u"kelbFM.ke1"), c.file);
        Start();
        // Drops what reading the odd key file may have reported, so that the count below is the
        // question and the error alone.
        TakeDialogs();
        Answer(true);
        form->ButtonLoadChange->Click();
        auto dialogs = TakeDialogs();
        ASSERT_EQ(dialogs.size(), 2u) << c.name;
        EXPECT_EQ(dialogs[1], u"Error : 変更分のファイルの " + c.line + u" 行目を反映できません : " + Path(u"kelbFM.ke1"))
            << c.name;
        EXPECT_EQ(ReadBytes(Path(u"kelbFM.key")), "old key file\r\n") << c.name;
        form.reset();
    }
}

TEST_F(MainFormTest, InitialiseWritesTheDefinitionInItsOwnEncoding) {
    std::string utf8 = "\xEF\xBB\xBF";
    for (const u16& l : Definition()) utf8 += U16ToUtf8(l) + "\r\n";
    WriteBytes(Path(u"kelbFM.ke_"), utf8);
    WriteBytes(Path(u"kelbFM.key"), KeyFileBytesForInitTest());
    Start();
    Answer(true);
    form->ButtonInit->Click();
    // Byte for byte the definition, with its mark and the text after column 103; the old key
    // file's encoding and its 000 are gone.
    EXPECT_EQ(ReadBytes(Path(u"kelbFM.key")), utf8);
    EXPECT_EQ(form->CurrentList(0)[0], u"065\tA\t065\tコピー");
    EXPECT_EQ(TakeDialogs().back(),
              u"Information : 初期化したファイルを保存して、再読み込みを行いました\r\n" + Path(u"kelbFM.key"));

    Bind(65, u"083");
    Answer(true);
    form->ButtonSave->Click();
    const std::string saved = ReadBytes(Path(u"kelbFM.key"));
    EXPECT_EQ(saved.substr(0, 3), "\xEF\xBB\xBF") << "the key file keeps the definition's mark";
    Answer(true);
    form->ButtonSaveChange->Click();
    // The last save already holds 083, yet the line is in the difference file: changes are taken
    // against the definition, not against the last save.
    EXPECT_EQ(ReadBytes(Path(u"kelbFM.ke1")).substr(0, 3), "083") << "the difference file never has a mark";
}

TEST_F(MainFormTest, FailedWritesKeepTheOldFileAndTheBaseline) {
    WriteDefinition(Definition());
    WriteBytes(Path(u"kelbFM.key"), AnsiFile(Definition()));
    Start();
    Bind(65, u"083");
    // KeyReadImage is the baseline for the close check; a failed save that moved it would let the
    // form close without asking, and the change would be lost.
    const TStringList baseline = form->KeyReadImage();
    for (FaultOp op : {FaultOp::WriteTemp, FaultOp::Rename}) {
        InjectFileFault(op, u"kelbFM.key");
        Answer(true);
        form->ButtonSave->Click();
        auto dialogs = TakeDialogs();
        ASSERT_EQ(dialogs.size(), 2u);
        EXPECT_EQ(dialogs[1].rfind(u"Error : ", 0), 0u);
        EXPECT_NE(dialogs[1].find(Path(u"kelbFM.key")), u16::npos) << "names the file";
        EXPECT_EQ(ReadBytes(Path(u"kelbFM.key")), AnsiFile(Definition()));
        EXPECT_EQ(form->KeyReadImage().Lines, baseline.Lines);
    }
    SetReadOnly(Path(u"kelbFM.key"), true);
    Answer(true);
    form->ButtonSave->Click();
    EXPECT_EQ(TakeDialogs().size(), 2u);
    EXPECT_EQ(ReadBytes(Path(u"kelbFM.key")), AnsiFile(Definition()));
    Answer(false);
    form->Close();
    EXPECT_TRUE(form->IsOpen()) << "the change is still unsaved";
}

TEST_F(MainFormTest, KeysNoSaveCanWriteAreNamedAtReadAndNeverStopASave) {
    // Each odd line of the definition file, and what the save writes.
    struct Case { const char* what; int line; u16 slotCode; };
    for (const Case& c : std::vector<Case>{{"a slot code beyond the file", 66, u"800"},
                                           {"a slot code that is no number", 66, u"ABC"},
                                           {"a slot of another layer", 66, u"321"},
                                           {"the slot of an earlier key", 66, u"065"}}) {
        std::vector<u16> def = Definition();
        def[static_cast<size_t>(c.line)] = DefLine(u"000", 66, u"B", u"");
        // The line is built for slot 66 and then gets the odd slot code in columns 8 to 10, which
        // start at index 7 of the string.
        def[static_cast<size_t>(c.line)].replace(7, 3, c.slotCode);
        WriteDefinition(def);
        RemoveAll(Path(u"kelbFM.key"));
        Start();
        const std::vector<u16> read = TakeDialogs();
        ASSERT_EQ(read.size(), 1u) << c.what;
        EXPECT_NE(read[0].find(u"\"" + c.slotCode + u"\" B"), u16::npos) << c.what;
        // B cannot be bound; A, the first key of slot 065, can.
        SelectKey(65);
        SelectCommand(u"083");
        form->ListView2->DoubleClickRow(form->ListView2->SelectedIndex());
        // The selection has to be on A still, or the row after it would not be B.
        ASSERT_EQ(form->ListView1->Row(form->ListView1->SelectedIndex()).Caption, u"065");
        form->ListView1->SelectAndFocusRow(form->ListView1->SelectedIndex() + 1);   // B's row follows A's
        ASSERT_EQ(form->ListView1->Row(form->ListView1->SelectedIndex()).SubItems[0], u"B") << c.what;
        // The same double click that bound A must leave B alone.
        form->ListView2->DoubleClickRow(form->ListView2->SelectedIndex());
        EXPECT_NE(form->Map().Assignments(0)[1].CommandCode, u"083") << c.what << ": B was bound";
        Answer(true);
        form->ButtonSave->Click();
        const std::vector<u16> saved = TakeDialogs();
        ASSERT_EQ(saved.size(), 2u) << c.what;
        EXPECT_EQ(saved[1].rfind(u"Information : ", 0), 0u) << c.what << ": the save is done";
        const std::string bytes = ReadBytes(Path(u"kelbFM.key"));
        TStringList written;
        written.SetBytes(Bytes(bytes.begin(), bytes.end()), Cp932());
        ASSERT_EQ(written.Count(), def.size()) << c.what;
        EXPECT_EQ(written[65].substr(0, 3), u"083") << c.what << ": A as bound";
        EXPECT_EQ(written[66], def[66]) << c.what << ": B's line stays the definition file's";
        form.reset();
    }
}

TEST_F(MainFormTest, ACharacterTheCodePageLacksIsNeverSavedAsAQuestionMark) {
    // A UTF-16 file can hold any character; code page 932 bytes behind a
    // UTF-8 mark read as UTF-8 where they happen to be valid ("ﾃｩ" is C3 A9,
    // an "é"). Either way a rebuilt line would get '?' for the character.
    std::vector<u16> utf16Lines = Definition();
    utf16Lines[65] = DefLine(u"065", 65, u"A", u"コピé");
    std::string utf16 = "\xFF\xFE";
    for (const u16& line : utf16Lines)
        for (char16_t u : line + u"\r\n") utf16 += {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
    std::vector<u16> cp932Lines = Definition();
    cp932Lines[65] = DefLine(u"065", 65, u"A", u"コピーﾃｩ");
    struct Case { const char* name; std::string bytes; };
    for (const Case& c : std::vector<Case>{{"UTF-16", utf16}, {"UTF-8 mark on code page 932", "\xEF\xBB\xBF" + AnsiFile(cp932Lines)}}) {
        WriteBytes(Path(u"kelbFM.ke_"), c.bytes);
        RemoveAll(Path(u"kelbFM.key"));
        Start();
        Answer(true);
        form->ButtonSave->Click();
        const auto dialogs = TakeDialogs();
        ASSERT_EQ(dialogs.size(), 2u) << c.name;
        // Index 65 is the 66th line. The message names the definition file, where the character
        // stands, and not the key file that was to be written.
        EXPECT_EQ(dialogs[1], u"Error : 66 行目の文字 U+00E9 \"é\" はコードページ 932 で書けません : " + Path(u"kelbFM.ke_"))
            << c.name;
        EXPECT_FALSE(Exists(Path(u"kelbFM.key"))) << c.name;
        Answer(true);
        form->Close();
        // Clears what closing reported, so the next round counts its dialogs from none.
        TakeDialogs();
        form.reset();
    }
}
