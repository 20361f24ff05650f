// The key-list export through the File menu: what it says against what the
// key list shows, the hostile texts of the files in each format, the format
// the save dialog's answer chooses, and a write that fails.
#include <cstdio>
#include <set>

#include "model/export_text.h"
#include "model/key_list_export.h"
#include "model/keyboard_layout.h"
#include "platform/desktop.h"
#include "support/json_reader.h"
#include "support/key_list_export_fixture.h"
#include "ui/export_texts.h"

using namespace kfk;
using namespace kfk::test;

// The export says what the key list shows, before a change, while a binding
// is not saved yet and after the save.
TEST_F(KeyListExportTest, JsonIsWhatTheKeyListShowsBeforeAndAfterABindingAndASave) {
    WriteSample();
    Start();
    ExpectJsonIsListView1(ReadJson(ExportFile(u"fresh.json")), "after the read");

    Bind(595, u"083");
    const JsonValue bound = ReadJson(ExportFile(u"bound.json"));
    ExpectJsonIsListView1(bound, "after binding 083 to slot 595");
    const JsonValue* key = KeyOfSlot(bound, u"595");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ((*key)["command"].Text, u"083");
    EXPECT_TRUE((*key)["unsaved"].Flag);

    Answer(true);
    form->ButtonSave->Click();
    const JsonValue saved = ReadJson(ExportFile(u"saved.json"));
    ExpectJsonIsListView1(saved, "after the save");
    key = KeyOfSlot(saved, u"595");
    ASSERT_NE(key, nullptr);
    EXPECT_FALSE((*key)["unsaved"].Flag);
    EXPECT_EQ((*key)["changed_from_default"].Flag, (*key)["default"].Text != u"083");
}

namespace {
// A key name and command texts no file should hold: CSV's separators and
// quotes, HTML's markup, a control character, a byte code page 932 cannot
// decode (a lone surrogate inside), and a spreadsheet formula.
const u16 kHostileKey = u"A,\"b\"\x1B<&>'";   // the catalogue trims control characters at the ends
const u16 kHostileCommand = u"=HYPERLINK(\"x\")";

std::vector<u16> HostileDefinition() {
    std::vector<u16> lines = DefinitionWith({
        {65, u"065", kHostileKey, kHostileCommand, u""},
        {66, u"066", u"B", u"移動", u""},
        {321, u"066", u"Shift+A", u"", u""},
    });
    return lines;
}
}  // namespace

// CSV: a byte-order mark, a header, one CR LF row per catalogued key of all
// layers, RFC 4180 quoting, and no formula for the spreadsheet to run.
TEST_F(KeyListExportTest, CsvQuotesHostileTextAndHasOneRowPerKey) {
    WriteDefinition(HostileDefinition());
    Start();
    const std::string csv = ExportFile(u"keys.csv");
    ASSERT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_TRUE(IsValidUtf8(csv));
    size_t keys = 0;
    for (size_t c = 0; c < 3; ++c) keys += form->Map().Assignments(c).size();
    size_t rows = 0;
    for (size_t i = csv.find("\r\n"); i != std::string::npos; i = csv.find("\r\n", i + 2)) ++rows;
    EXPECT_EQ(rows, keys + 1) << "a header and a row per key (no line break inside a field here)";
    EXPECT_EQ(csv.find('\n'), csv.find("\r\n") + 1) << "only CR LF ends lines";
    EXPECT_NE(csv.find("\"Key\",\"065\",\"A,\"\"b\"\"\x1B<&>'\",\"065\",\"'=HYPERLINK(\"\"x\"\")\""),
              std::string::npos)
        << csv;
    EXPECT_NE(csv.find("\"Shift+Key\",\"321\",\"Shift+A\",\"066\",\"移動\""), std::string::npos) << csv;
}

// No field starts a formula when a spreadsheet opens the file: = + - @ and
// TAB and CR first (with more after them) get an apostrophe in front. TABs
// in a key name shift the fields of its row (as the key list has always cut
// it), so the command text of this one begins with a TAB.
TEST_F(KeyListExportTest, NoCsvFieldStartsAFormula) {
    struct Case { const char16_t* text; const char* field; };
    for (const Case& c : {Case{u"=1+2", "\"'=1+2\""}, Case{u"+1", "\"'+1\""}, Case{u"-1", "\"'-1\""},
                          Case{u"@SUM(A1)", "\"'@SUM(A1)\""}, Case{u"\t=1+2", "\"'\t=1+2\""},
                          Case{u"\r=1+2", "\"'\r=1+2\""}, Case{u"\tA", "\"'\tA\""}, Case{u"-", "\"-\""},
                          Case{u"\t", "\"\t\""}, Case{u"A=1", "\"A=1\""}, Case{u" =1", "\" =1\""}, Case{u"", "\"\""}})
        EXPECT_EQ(CsvField(c.text), c.field) << U16ToUtf8(c.text);

    WriteDefinition(DefinitionWith({{65, u"065", u"A\t\t\t=1+2", u"コピー", u""}}));
    Start();
    const std::string csv = ExportFile(u"keys.csv");
    EXPECT_NE(csv.find("\"Key\",\"065\",\"A\",\"\",\"'\t=1+2\t065\tコピー\""), std::string::npos) << csv;
}

// JSON and HTML of the same hostile file: valid JSON that reads back to the
// texts, the control character escaped; HTML with no markup or control
// character from the file; both valid UTF-8 with the lone surrogate as U+FFFD.
TEST_F(KeyListExportTest, HostileTextsStayTextInJsonAndHtml) {
    std::vector<u16> lines = HostileDefinition();
    WriteDefinition(lines);
    // A byte code page 932 does not map (0x80) in the name of key B.
    std::string bytes = AnsiFile(lines);
    const size_t b = bytes.find("B   ", bytes.find("066", 66 * 0));
    ASSERT_NE(b, std::string::npos);
    bytes[b + 1] = '\x80';
    WriteBytes(Path(u"kelbFM.ke_"), bytes);
    Start();

    const std::string jsonBytes = ExportFile(u"keys.json");
    EXPECT_TRUE(IsValidUtf8(jsonBytes));
    EXPECT_NE(jsonBytes.find("\\u001b"), std::string::npos);
    const JsonValue json = ReadJson(jsonBytes);
    const JsonValue* a = KeyOfSlot(json, u"065");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ((*a)["key"].Text, kHostileKey);
    EXPECT_EQ((*a)["text"].Text, kHostileCommand);
    const JsonValue* bKey = KeyOfSlot(json, u"066");
    ASSERT_NE(bKey, nullptr);
    EXPECT_EQ((*bKey)["key"].Text.substr(0, 2), u"B\uFFFD");

    const std::string html = ExportFile(u"keys.html");
    EXPECT_TRUE(IsValidUtf8(html));
    EXPECT_EQ(html.find('\x1B'), std::string::npos);
    EXPECT_EQ(html.find("<&>"), std::string::npos);
    EXPECT_EQ(html.find("\"b\""), std::string::npos);
    EXPECT_NE(html.find("A,&quot;b&quot;\xE2\x90\x9B&lt;&amp;&gt;&#39;"), std::string::npos)
        << "the name as text, ESC as the visible U+241B";
    EXPECT_NE(html.find("B\xEF\xBF\xBD"), std::string::npos);
}

// A cap's tooltip keeps its lines apart with real line breaks (&#10; in
// its title), while a control character of the file's text stays a visible
// Control Picture in it.
TEST_F(KeyListExportTest, TooltipLinesBreakAndControlCharactersStayVisible) {
    WriteDefinition(HostileDefinition());
    Start();
    const std::string html = ExportFile(u"keys.html");
    const size_t a = html.find("<g data-vk=\"65\" data-state=\"default\"><title>");
    ASSERT_NE(a, std::string::npos);
    const size_t from = html.find("<title>", a) + 7;
    EXPECT_EQ(html.substr(from, html.find("</title>", from) - from),
              CleanUtf8(u"065 A,&quot;b&quot;\u241B&lt;&amp;&gt;&#39;&#10;065 =HYPERLINK(&quot;x&quot;)&#10;"
                        u"既定: 065 =HYPERLINK(&quot;x&quot;)&#10;既定のまま"));
    EXPECT_EQ(html.find(CleanUtf8(u"\u240A")), std::string::npos) << "no line break shown as a picture";
}

// The format follows the extension of the name answered; another extension
// takes the chosen file type's; Cancel writes nothing.
TEST_F(KeyListExportTest, TheAnsweredNameOrFileTypeChoosesTheFormat) {
    WriteSample();
    Start();
    struct Case { const char16_t* name; size_t filter; const char* begins; };
    const Case cases[] = {
        {u"a.html", 2, "<!DOCTYPE html>"},  {u"b.HTM", 1, "<!DOCTYPE html>"}, {u"c.csv", 0, "\xEF\xBB\xBFlayer,"},
        {u"d.Json", 0, "{\"layers\": ["},   {u"e.txt", 1, "\xEF\xBB\xBFlayer,"}, {u"f", 2, "{\"layers\": ["},
        {u"g.txt", 0, "<!DOCTYPE html>"},
    };
    for (const Case& c : cases) {
        const std::string bytes = ExportFile(c.name, c.filter);
        EXPECT_EQ(bytes.substr(0, std::string(c.begins).size()), c.begins) << U16ToUtf8(c.name);
    }
    const auto& request = desktop->SaveRequests.back();
    ASSERT_EQ(request.Filters.size(), 3u);
    EXPECT_EQ(request.Filters[1].Pattern, u"*.csv");
    EXPECT_EQ(request.Title, u"一覧を書き出す");
    EXPECT_EQ(request.Folder, dir.Path());

    TakeDialogs();
    ExportByMenu(std::nullopt);
    EXPECT_TRUE(TakeDialogs().empty()) << "Cancel: no message";
    EXPECT_EQ(desktop->SaveRequests.size(), std::size(cases) + 1);
}

// The extension after the last separator chooses a format; a name chooses
// by the format's name only (htm is an extension, no name).
TEST(ExportFormats, AnExtensionOrANameChoosesItsRow) {
    struct Case { const char16_t* path; const char* format; };
    for (const Case& c : std::vector<Case>{
             {u"keys.HTM", "html"}, {u"keys.html", "html"}, {u"/tmp/out.d/keys.csv", "csv"}, {u".json", "json"},
             {u"C:\\out.json\\keys", nullptr}, {u"dir.json/keys", nullptr}, {u"keys.", nullptr},
             {u"keys.json.txt", nullptr}, {u"keys", nullptr},
         }) {
        const std::optional<ExportFormat> f = ExportFormatOfPath(c.path);
        EXPECT_EQ(std::string(f ? f->Name : "none"), c.format ? c.format : "none") << U16ToUtf8(c.path);
    }
    EXPECT_EQ(ExportFormatNamed(u"JSON").value_or(kExportFormats[0]).Name, std::string_view("json"));
    EXPECT_FALSE(ExportFormatNamed(u"htm"));
    EXPECT_FALSE(ExportFormatNamed(u"xml"));
    EXPECT_EQ(ExportFormatNames("|"), "html|csv|json");
    EXPECT_EQ(ExportFormatIndex(*ExportFormatNamed(u"csv")), 1u);
}

// A write that fails is an error naming the file; the file there before stays.
TEST_F(KeyListExportTest, AFailedWriteNamesTheFileAndLeavesTheOldOne) {
    WriteSample();
    Start();
    for (FaultOp fault : {FaultOp::WriteTemp, FaultOp::Rename}) {
        WriteBytes(Path(u"keys.csv"), "old");
        TakeDialogs();
        InjectFileFault(fault, u"keys.csv");
        ExportByMenu(SaveFileAnswer{Path(u"keys.csv"), 1});
        const std::vector<u16> dialogs = TakeDialogs();
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].rfind(u"Error : ファイルを書き込めません : " + Path(u"keys.csv"), 0), 0u)
            << U16ToUtf8(dialogs[0]);
        EXPECT_EQ(backend->Dialogs.size(), 0u);
        EXPECT_EQ(ReadBytes(Path(u"keys.csv")), "old");
    }
}

// The export never writes over a file of the program's own, there or not
// yet, by a path that reaches it another way: an error naming the file and
// what it is, and the file stays as it was (or is still not there).
TEST_F(KeyListExportTest, TheProgramsOwnFilesAreNeverWrittenOver) {
    WriteSample();
    ForceDirectories(dir / u"MACRO");
    ForceDirectories(dir / u"Language/kelbFMkey");
    Start();
    struct Case { const char16_t* name; const char16_t* what; };
    const Case cases[] = {
        {u"kelbFM.ke_", u"キー定義ファイル"},
        {u"kelbFM.key", u"キーファイル"},
        {u"kelbFM.ke1", u"変更分のファイル"},
        {u"kelbFM.ini", u"kelbFM の設定ファイル"},
        {u"kelbFMkey.ini", u"このツールの設定ファイル"},
        {u"MACRO/kelbFMkey.fmm", u"マクロファイル"},
        {u"kelbFMkeyHelp.txt", u"ヘルプファイル"},
        {u"Language/kelbFMkey/Main.txt", u"言語ファイル"},
        {u"Language/kelbFMkey/KeyMap.txt", u"言語ファイル"},
        {u"Language/kelbFMkey/Keyboard.txt", u"言語ファイル"},
        {u"Language/kelbFMkey/Help.txt", u"言語ファイル"},
    };
    auto expectRefused = [&](const u16& path, const Case& c, const char* when) {
        ExportByMenu(SaveFileAnswer{path, 2});
        const std::vector<u16> dialogs = TakeDialogs();
        ASSERT_EQ(dialogs.size(), 1u) << U16ToUtf8(c.name) << when;
        EXPECT_EQ(dialogs[0], u"Error : ファイルを書き込めません : " + path + u"\r\nこのプログラムが使う" + c.what +
                                  u"です。別のファイルを選んでください")
            << U16ToUtf8(c.name) << when;
    };
    for (const Case& c : cases) {
        // Through a folder and back: the text of the path is not the file's.
        u16 path = dir / u"MACRO/../" + c.name;
#ifdef _WIN32
        for (char16_t& ch : path) ch = ch == u'/' ? u'\\' : AsciiUpper(ch);   // Windows names ignore case
#endif
        TakeDialogs();
        if (!Exists(Path(c.name))) {
            expectRefused(path, c, " (not there yet)");
            EXPECT_FALSE(Exists(Path(c.name))) << U16ToUtf8(c.name);
            WriteBytes(Path(c.name), "old");
        }
        const std::string before = ReadBytes(Path(c.name));
        expectRefused(path, c, "");
        EXPECT_TRUE(ReadBytes(Path(c.name)) == before) << U16ToUtf8(c.name) << " was written over";
    }
    // Beside them, any other name is written.
    EXPECT_EQ(ExportFile(u"kelbFM.key.json").substr(0, 11), "{\"layers\": ");
    // In English, the English text.
    form->MenuEnglishClick();
    TakeDialogs();
    ExportByMenu(SaveFileAnswer{Path(u"kelbFM.key"), 2});
    EXPECT_EQ(TakeDialogs(), std::vector<u16>{u"Error : Cannot write file : " + Path(u"kelbFM.key") +
                                              u"\r\nit is the key file this program uses; choose another file"});
}

// The item sits just before Quit with its own separator; every other item
// keeps its order, and no two items of the File menu share an access key.
TEST_F(KeyListExportTest, TheMenuItemComesBeforeQuitWithItsOwnAccessKey) {
    WriteSample();
    Start();
    std::vector<std::string> names;
    for (const TMenuItem* item : form->MenuFile->Items()) names.push_back(item->Name);
    // Save key map as comes just before it.
    const std::vector<std::string> tail(names.end() - 5, names.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"MenuSeparator5", "MenuSaveKeyMapAs", "MenuExportKeyList", "MenuSeparator8",
                                              "MenuClose"}));
    EXPECT_EQ(names.front(), "MenuMacro");
    EXPECT_EQ(form->MenuExportKeyList->Tag, 1041);
    // The built-in captions; tools/make_dist_texts.py checks the English ones of Main.txt the same way.
    std::set<char16_t> keys;
    for (const TMenuItem* item : form->MenuFile->Items()) {
        const size_t amp = item->Caption().find(u'&');
        if (amp == u16::npos) continue;
        EXPECT_TRUE(keys.insert(AsciiUpper(item->Caption()[amp + 1])).second) << "access key of " << item->Name << " twice";
    }
    EXPECT_EQ(form->MenuExportKeyList->Caption(), u"一覧を書き出す(&X)...");
}


// In English the page and the dialog take the English column of Main.txt;
// a language file that lacks a line leaves that text Japanese, as for any caption.
TEST_F(KeyListExportTest, ThePageAndTheDialogSpeakTheLanguageInUse) {
    WriteSample();
    std::string file = "\xFF\xFE";
    for (const u16& line : std::vector<u16>{u"Tag\tSwitch\tNote\tProperty\tJapanese\tEnglish",
                                            u"1041\t1\tmenu\tCaption\t一覧を書き出す(&X)...\tE&xport key list...",
                                            u"2702\t1\tlegend\tCaption\t凡例\tLegend",
                                            u"2721\t1\thtml\tCaption\tHTML ファイル (*.html)\tHTML file (*.html)"})
        for (char16_t c : line + u"\r\n") {
            file.push_back(static_cast<char>(c & 0xFF));
            file.push_back(static_cast<char>(c >> 8));
        }
    ForceDirectories(dir / u"Language/kelbFMkey");
    WriteBytes(dir / u"Language/kelbFMkey/Main.txt", file);
    Start();
    form->MenuEnglishClick();
    const std::string html = ExportFile(u"keys.html");
    EXPECT_NE(html.find("<html lang=\"en\">"), std::string::npos);
    EXPECT_NE(html.find(">Legend</span>"), std::string::npos);
    EXPECT_NE(html.find(Cat<std::string>(">", CleanUtf8(u"未保存の変更"))), std::string::npos) << "a text the file lacks stays Japanese";
    const SaveFileRequest& request = desktop->SaveRequests.back();
    EXPECT_EQ(request.Title, u"Export key list");
    EXPECT_EQ(request.Filters.at(0).Name, u"HTML file (*.html)");
}
