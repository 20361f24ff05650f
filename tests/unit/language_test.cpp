// Language files: validation, application by Tag, item runs, fonts, the
// language menu; and a close request that arrives while a file is read.
#include "i18n/language_file.h"
#include "platform/ini_file.h"
#include "platform/widgets/lists.h"
#include "support/main_form_fixture.h"

using namespace kfk;
using namespace kfk::test;

namespace {

// Every line, the last one included, gets its own CR LF, so a list ending in u"" puts a real empty
// line at the end of the file. An empty list gives only the mark, or no bytes at all.
std::string Utf16File(const std::vector<u16>& lines, bool mark = true) {
    std::string out = mark ? "\xFF\xFE" : "";
    for (const u16& l : lines)
        for (char16_t c : l + u"\r\n") {
            // The low byte goes first, to match the FF FE mark: マ (U+30DE) is written as DE 30.
            out.push_back(static_cast<char>(c & 0xFF));
            out.push_back(static_cast<char>(c >> 8));
        }
    return out;
}

// A window with every kind of control a language file can reach.
class TTestWindow : public TForm {
public:
    TTestWindow() : TForm("TestWindow") {
        auto add = [this](auto* c, int tag) { c->Tag = tag; return c; };
        Box1 = add(MakeControl<TListBox>(this, "ListBox4001"), 4001);
        Box2 = add(MakeControl<TListBox>(this, "ListBox4002"), 4002);
        Radio = add(MakeControl<TRadioGroup>(this, "RadioGroup5001"), 5001);
        Check = add(MakeControl<TCheckBox>(this, "CheckBox6001"), 6001);
        Combo = add(MakeControl<TComboBox>(this, "ComboBox7001"), 7001);
        Edit = add(MakeControl<TEdit>(this, "Edit8001"), 8001);
        Label = add(MakeControl<TLabel>(this, "Label2001"), 2001);
        // Box1 starts with an item, so the run tests can tell replacing from appending; Box2
        // starts empty.
        Box1->AddItem(u"old");
    }
    TListBox *Box1, *Box2;
    TRadioGroup* Radio;
    TCheckBox* Check;
    TComboBox* Combo;
    TEdit* Edit;
    TLabel* Label;
};

// Six tab-separated fields: tag, switch, note, property, Japanese text, English text. The first
// field is a word and not a number, yet a file with this line is valid.
const u16 kHeader = u"Tag\t1\tnote\tCaption\tJ\tE";
// The switch is the last parameter but the second field: Line(u"1001", u"Caption", u"a", u"b")
// gives 1001, 1, note, Caption, a, b. A tab inside an argument would add a field and make the line
// invalid.
u16 Line(const u16& tag, const u16& property, const u16& ja, const u16& en, const u16& sw = u"1") {
    return tag + u"\t" + sw + u"\tnote\t" + property + u"\t" + ja + u"\t" + en;
}

}  // namespace

class LanguageTest : public MainFormTest {
protected:
    u16 LanguageFile(const u16& name) const { return Path(u"Language") + PathSeparator() + u"kelbFMkey" + PathSeparator() + name; }
    // Call this before Start() when the test expects the captions to be in place at startup.
    void WriteMain(const std::vector<u16>& lines) { WriteBytes(LanguageFile(u"Main.txt"), Utf16File(lines)); }
};

TEST_F(LanguageTest, ValidationLooksAtFieldCountAndTagOnly) {
    WriteSample();
    Start();
    struct Case { const char* name; std::string bytes; bool valid; };
    // Tabs and commas both separate fields, so the unquoted comma line has seven and fails, while
    // the quoted one has six. The last case adds a lone CR after the header's own break, which
    // makes an empty line; its explicit length of 2 keeps the zero byte in the string.
    for (const Case& c : std::vector<Case>{
             {"empty file", "", true},
             {"only the mark", "\xFF\xFE", true},
             {"header of six fields", Utf16File({kHeader}), true},
             {"header of five fields", Utf16File({u"Tag\t1\tnote\tCaption\tJ"}), false},
             {"lower-case header word", Utf16File({u"tag\t1\tn\tCaption\tJ\tE"}), true},
             {"empty line between good ones", Utf16File({Line(u"1001", u"Caption", u"a", u"b"), u"", Line(u"1001", u"Caption", u"a", u"b")}), false},
             {"unquoted comma", Utf16File({u"1001,1,n,Caption,a,b,c"}), false},
             {"quoted commas", Utf16File({u"\"1001\",\"1\",\"n\",\"Caption\",\"a,b\",\"c\""}), true},
             {"full-width digits", Utf16File({Line(u"１００１", u"Caption", u"a", u"b")}), false},
             {"leading zero", Utf16File({Line(u"01001", u"Caption", u"a", u"b")}), true},
             {"no mark, still UTF-16", Utf16File({kHeader}, false), true},
             {"final break adds no empty line", Utf16File({kHeader}) + std::string("\r\0", 2), false},
         }) {
        WriteBytes(Path(u"lang.txt"), c.bytes);
        EXPECT_EQ(form->CheckLanguageFile(Path(u"lang.txt")), c.valid) << c.name;
    }
    // A missing file counts as valid, so a language without a file raises no error message.
    EXPECT_TRUE(form->CheckLanguageFile(Path(u"missing.txt")));
}

TEST_F(LanguageTest, IsNumericStr) {
    // Only ASCII digits count: a sign, a space or a full-width digit fails, while the empty string
    // passes.
    for (const auto& [s, numeric] : std::vector<std::pair<u16, bool>>{
             {u"", true}, {u"0123", true}, {u"12a", false}, {u"-1", false}, {u" 1", false}, {u"１", false}}) {
        EXPECT_EQ(kfk::IsNumericStr(s), numeric) << U16ToUtf8(s);
    }
}

TEST_F(LanguageTest, MainWindowCaptionsByTagAndTheFontOfTheLanguage) {
    WriteSample();
    WriteMain({kHeader, Line(u"1001", u"Caption", u"マクロ(&M)", u"&Macro"),
               Line(u"1031", u"Caption", u"終了", u"Quit", u"0"),             // switch off
               Line(u"2201", u"caption", u"x", u"x"),                          // property word in lower case
               Line(u"2203", u"Caption", u"保存する(&S)", u"&Save"),
               Line(u"29990", u"Caption", u"タイトル", u"Title"),              // 2999... sets the title
               Line(u"01001", u"Caption", u"x", u"x"),                         // belongs to no family
               Line(u"99999999999", u"Caption", u"x", u"x"),                   // no 32-bit number
               Line(u"2202", u"Caption", u"初期化", u"")});                     // empty English text
    // Japanese=0 has to be on disk before Start(), so that the first reading of Main.txt already
    // takes the English field.
    WriteBytes(Path(u"kelbFMkey.ini"), "[Language]\r\nJapanese=0\r\n[SystemFontEng]\r\nName=Arial\r\nSize=9\r\n");
    Start();
    EXPECT_EQ(form->MenuMacro->Caption(), u"&Macro");
    // The design captions remain here and on ButtonRead: the switch of 1031 is 0, and the property
    // word of 2201 is not matched in lower case.
    EXPECT_EQ(form->MenuClose->Caption(), u"終了(&Q)");
    EXPECT_EQ(form->ButtonRead->Caption(), u"読込(&R)");
    EXPECT_EQ(form->ButtonSave->Caption(), u"&Save");
    // An empty text is applied like any other and blanks the caption; it does not mean "leave as
    // it is".
    EXPECT_EQ(form->ButtonInit->Caption(), u"");
    // The sample's long definition lines make the check before closing ask,
    // and the title says so after the caption the language file gives.
    EXPECT_EQ(form->Caption(), u"Title *");
    // Size is in points and the font height in pixels: 9 points at 96 DPI are 9 * 96 / 72 = 12.
    EXPECT_EQ(form->GetFont(), (Font{u"Arial", 12}));
    EXPECT_EQ(form->ButtonSave->GetFont(), (Font{u"Arial", 12})) << "controls take the window's font";
    // Lines whose tag fits no control or no 32-bit number are passed over without a message.
    EXPECT_TRUE(TakeDialogs().empty());
}

TEST_F(LanguageTest, AnInvalidFileChangesNothingAndSaysSoInTheMessageLanguage) {
    WriteSample();
    // The first line is good and only the empty second one is bad, so this shows that nothing is
    // applied unless the whole file passes.
    WriteMain({Line(u"1001", u"Caption", u"x", u"y"), u""});
    Start();
    EXPECT_EQ(form->MenuMacro->Caption(), u"マクロファイルを作成(&M)");
    EXPECT_EQ(form->GetFont(), (Font{u"ＭＳ ゴシック", 19})) << "the design font stays";
    EXPECT_EQ(TakeDialogs(), std::vector<u16>{u"Error : 言語設定ファイルが不正です"});
    form->MenuEnglish->Click();
    // The new language is already in force when the file is checked again, hence the English
    // message. The list holds one entry because the earlier TakeDialogs() removed the first.
    EXPECT_EQ(TakeDialogs(), std::vector<u16>{u"Error : This language file format is wrong.\r\n[OK]"});
}

TEST_F(LanguageTest, SwitchingLanguageWritesTheSettingAndReappliesMainTxt) {
    WriteSample();
    WriteMain({kHeader, Line(u"2201", u"Caption", u"読込(&R)", u"&Read")});
    Start();
    // A copy, taken before the click, so that the later comparison is with the old title.
    const auto japaneseHeaders = form->ListView1->Columns()[1].Caption;
    form->MenuEnglish->Click();
    EXPECT_FALSE(form->BoolJapanese);
    EXPECT_TRUE(form->MenuEnglish->Checked());
    EXPECT_FALSE(form->MenuJapanese->Checked());
    EXPECT_EQ(form->ButtonRead->Caption(), u"&Read");
    EXPECT_EQ(form->ListView1->Columns()[1].Caption, japaneseHeaders) << "column titles keep their first language";
    // The default passed is the opposite of the expected value, here and after the switch back, so
    // a key that was never written fails the test.
    EXPECT_FALSE(TIniFile(Path(u"kelbFMkey.ini"), CodePage::Get(932)).ReadBool(u"Language", u"Japanese", true));
    form->MenuJapanese->Click();
    EXPECT_EQ(form->ButtonRead->Caption(), u"読込(&R)");
    EXPECT_TRUE(TIniFile(Path(u"kelbFMkey.ini"), CodePage::Get(932)).ReadBool(u"Language", u"Japanese", false));
}

TEST_F(LanguageTest, SwitchingWithoutMainTxtOnlyChangesTheMessages) {
    WriteSample();
    Start();
    form->MenuEnglish->Click();
    EXPECT_EQ(form->ButtonRead->Caption(), u"読込(&R)");
    form->ButtonLoadChange->Click();
    // The exact match also proves that switching without Main.txt showed no dialog of its own.
    EXPECT_EQ(TakeDialogs(), std::vector<u16>{u"Information : File is not exist.\r\n[OK]\r\n" + Path(u"kelbFM.ke1")});
}

TEST_F(LanguageTest, ItemRunsAndTheOtherSettersOnATestWindow) {
    WriteSample();
    Start();
    struct Case { const char* name; std::vector<u16> lines; std::vector<u16> box1, box2; };
    // In the second case 4001 puts a in Box1, 4002 starts a run in Box2, and the next 4001 starts
    // a new run that clears a, leaving b. In the third, 1001 lies between but takes no items, so
    // the run goes on to a, b.
    for (const Case& c : std::vector<Case>{
             {"a run replaces the items", {Line(u"4001", u"Item", u"a", u"-"), Line(u"4001", u"Item", u"b", u"-")}, {u"a", u"b"}, {}},
             {"another tag breaks the run",
              {Line(u"4001", u"Item", u"a", u"-"), Line(u"4002", u"Item", u"x", u"-"), Line(u"4001", u"Item", u"b", u"-")},
              {u"b"}, {u"x"}},
             {"other families do not break it",
              {Line(u"4001", u"Item", u"a", u"-"), Line(u"1001", u"Caption", u"m", u"-"), Line(u"4001", u"Item", u"b", u"-")},
              {u"a", u"b"}, {}},
         }) {
        // A new window for each case brings back the "old" item and an empty Box2.
        TTestWindow window;
        WriteBytes(Path(u"t.txt"), Utf16File(c.lines));
        form->SetJapanese(window, Path(u"t.txt"));
        EXPECT_EQ(window.Box1->Items(), c.box1) << c.name;
        EXPECT_EQ(window.Box2->Items(), c.box2) << c.name;
        // The second pass must start a new run even where the first ended on the same tag;
        // otherwise Box1 would hold a, b, a, b.
        form->SetJapanese(window, Path(u"t.txt"));
        EXPECT_EQ(window.Box1->Items(), c.box1) << c.name << ": applying twice doubles nothing";
    }
    TTestWindow window;
    // The last line gives the check box a Text property, which that family does not take, so its
    // caption must stay "Check".
    WriteBytes(Path(u"t.txt"), Utf16File({Line(u"5001", u"Caption", u"グループ", u"Group"), Line(u"5001", u"Item", u"一", u"One"),
                                          Line(u"6001", u"Caption", u"確認", u"Check"), Line(u"7001", u"Item", u"甲", u"A"),
                                          Line(u"8001", u"Text", u"文字", u"Text"), Line(u"2001", u"Caption", u"ラベル", u"Label"),
                                          Line(u"6001", u"Text", u"x", u"x")}));
    form->SetEnglish(window, Path(u"t.txt"));
    EXPECT_EQ(window.Radio->Caption(), u"Group");
    EXPECT_EQ(window.Radio->Items(), std::vector<u16>{u"One"});
    EXPECT_EQ(window.Check->Caption(), u"Check");
    EXPECT_EQ(window.Combo->Items(), std::vector<u16>{u"A"});
    EXPECT_EQ(window.Edit->Text(), u"Text");
    EXPECT_EQ(window.Label->Caption(), u"Label");
    // SetEnglish sets the window's font as well as its texts.
    EXPECT_EQ(window.GetFont(), (Font{u"Courier New", 16}));
}

TEST_F(LanguageTest, ACloseRequestDuringTheReadWaitsForTheHandler) {
    WriteSample();
    WriteMain({kHeader, Line(u"2201", u"Caption", u"a", u"b"), Line(u"2202", u"Caption", u"a", u"b")});
    Start();
    Answer(true);   // the sample's long last line makes the close check ask
    bool openDuringPump = false;
    // Runs whenever the program handles waiting messages, which it does while reading the file.
    // The flag starts false, so it also shows that this happened at all.
    backend->OnProcessMessages = [&] {
        form->Close();                       // the user closes the window meanwhile
        openDuringPump = form->IsOpen();
    };
    form->MenuJapanese->Click();
    // The handler refers to a local variable of this test, so it must be removed before the test
    // ends.
    backend->OnProcessMessages = nullptr;
    EXPECT_TRUE(openDuringPump);
    // Tag 2202 is on the last line, so its new caption shows that reading went on to the end after
    // the close request.
    EXPECT_EQ(form->ButtonInit->Caption(), u"a") << "the whole file was applied";
    EXPECT_FALSE(form->IsOpen()) << "the close came after the handler";
}
