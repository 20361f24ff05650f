// The printed page of the key-list export: each layer's drawing against the
// keyboard's geometry, the caps' names and texts, the legend and the table.
#include <cstdio>

#include "model/export_text.h"
#include "model/key_list_export.h"
#include "model/keyboard_layout.h"
#include "support/key_list_export_fixture.h"
#include "support/key_map_fixture.h"

using namespace kfk;
using namespace kfk::test;

namespace {
// The value of an attribute of the first element at or after from (std::regex
// would do, but GCC 12 warns falsely inside it under the sanitizers).
std::string Attribute(const std::string& element, const std::string& name, size_t from = 0) {
    const std::string key = " " + name + "=\"";
    const size_t at = element.find(key, from);
    if (at == std::string::npos) return "<no " + name + ">";
    const size_t start = at + key.size();
    return element.substr(start, element.find('"', start) - start);
}
int IntAttribute(const std::string& element, const std::string& name, size_t from = 0) {
    const auto value = ParseInt32(Utf8ToU16(Attribute(element, name, from)));
    return value ? *value : -1;
}
}  // namespace

// Each layer's drawing is PlaceKeys' picture: one rect per cap at the cap's
// place, in the state of the key the layer catalogues there.
TEST_F(KeyListExportTest, EveryLayerDrawingIsPlaceKeysPicture) {
    WriteSample();
    Start();
    SavedBindings read;   // the bindings as read, as the window keeps them
    read.Take(form->Map());
    Bind(577, u"083");   // an unsaved key among the others
    const std::string html = ExportFile(u"keys.html");
    for (size_t category = 0; category < 3; ++category) {
        const std::string open = "<section class=\"layer\" data-layer=\"" +
                                 U16ToUtf8(kKeyCategories[category].ComboText) + "\">";
        const size_t start = html.find(open);
        ASSERT_NE(start, std::string::npos) << open;
        const std::string section = html.substr(start, html.find("</section>", start) - start);

        const std::vector<SheetKey> layer = SheetLayer(form->Map(), read, category);
        std::vector<int> vks;
        for (const SheetKey& k : layer) vks.push_back(k.Vk);
        const KeyboardPicture picture = PlaceKeys(vks);
        const int rowScale = SheetRowScale(picture.Height);
        EXPECT_GT(rowScale, kSvgScale) << "taller than wide, to fill the page";

        size_t i = 0;
        for (size_t at = section.find("<g data-vk="); at != std::string::npos;
             at = section.find("<g data-vk=", at + 1), ++i) {
            ASSERT_LT(i, picture.Caps.size()) << "more rects than caps in layer " << category;
            const KeyCap& c = picture.Caps[i];
            const std::string g = section.substr(at, section.find("</g>", at) - at);
            const size_t rect = g.find("<rect ");
            ASSERT_NE(rect, std::string::npos) << g;
            EXPECT_EQ(IntAttribute(g, "data-vk"), c.Vk) << "cap " << i << " of layer " << category;
            EXPECT_EQ(IntAttribute(g, "x", rect), c.X * kSvgScale + kSvgGap) << "vk " << c.Vk;
            EXPECT_EQ(IntAttribute(g, "y", rect), c.Y * rowScale + kSvgGap) << "vk " << c.Vk;
            EXPECT_EQ(IntAttribute(g, "width", rect), c.W * kSvgScale - 2 * kSvgGap) << "vk " << c.Vk;
            EXPECT_EQ(IntAttribute(g, "height", rect), c.H * rowScale - 2 * kSvgGap) << "vk " << c.Vk;
            const std::optional<SheetKey> key = SheetKeyOf(layer, c.Vk);
            EXPECT_EQ(Attribute(g, "data-state"), KeyStateName(key ? key->State : KeyState::Uncatalogued))
                << "vk " << c.Vk;
        }
        EXPECT_EQ(i, picture.Caps.size()) << "rects of layer " << category;
    }
    // Slot 577 is Ctrl+A, drawn on the A key of the Ctrl+Key page in the unsaved style with its mark.
    const KeyStateStyle& unsaved = StyleOf(KeyState::Unsaved);
    const size_t ctrlPage = html.find("data-layer=\"Ctrl+Key\"");
    const size_t a = html.find("<g data-vk=\"65\" data-state=\"unsaved\">", ctrlPage);
    ASSERT_NE(a, std::string::npos);
    const std::string g = html.substr(a, html.find("</g>", a) - a);
    char fill[16];
    std::snprintf(fill, sizeof fill, "#%06X", static_cast<unsigned>(unsaved.Fill));
    EXPECT_NE(g.find(std::string("fill=\"") + fill + "\""), std::string::npos) << g;
    EXPECT_NE(g.find(CleanUtf8(unsaved.Mark)), std::string::npos) << g;
}

// A cap names its key without the layer's prefix, which the page's heading
// says (a name without the prefix stays whole); the tooltip keeps the whole
// name. The table lists the keys bound to a command and those changed, and
// no key that is free as it always was.
TEST(KeyListHtml, CapsLeaveOutTheLayersPrefixAndTheTableListsWhatMatters) {
    KeyMap map = ReadMap(DefinitionWith({
        {65, u"065", u"A", u"コピー", u""},
        {66, u"000", u"B", u"", u""},
        {321, u"321", u"Shift+A", u"全選択", u""},
        {322, u"000", u"Shift-B", u"", u""},
        {577, u"000", u"Ctrl+A", u"", u""},
    }));
    SavedBindings saved;
    saved.Take(map);
    ASSERT_TRUE(map.Bind(2, 0, Command{u"065", u"コピー"}));   // Ctrl+A, not saved
    ExportTexts texts;
    texts.Title = u"Keys";
    texts.Default = u"Default";
    const std::string html = KeyListHtml(map, saved, texts);

    const size_t shiftPage = html.find("<section class=\"layer\" data-layer=\"Shift+Key\">");
    ASSERT_NE(shiftPage, std::string::npos);
    EXPECT_NE(html.find("<h1>Keys : Shift+Key</h1>", shiftPage), std::string::npos);
    auto cap = [&](size_t page, int vk) {
        const size_t at = html.find(Cat<std::string>("<g data-vk=\"", std::to_string(vk), "\""), page);
        return at == std::string::npos ? std::string() : html.substr(at, html.find("</g>", at) - at);
    };
    const std::string shiftA = cap(shiftPage, 65);
    EXPECT_NE(shiftA.find("<title>321 Shift+A&#10;321 全選択"), std::string::npos) << shiftA;
    EXPECT_NE(shiftA.find("font-weight=\"bold\">A</text>"), std::string::npos) << shiftA;
    EXPECT_NE(cap(shiftPage, 66).find("font-weight=\"bold\">Shift-B</text>"), std::string::npos) << cap(shiftPage, 66);
    const std::string ctrlA = cap(html.find("data-layer=\"Ctrl+Key\""), 65);
    EXPECT_NE(ctrlA.find("data-state=\"unsaved\""), std::string::npos) << ctrlA;
    EXPECT_NE(ctrlA.find("font-weight=\"bold\">A</text>"), std::string::npos) << ctrlA;

    const std::string table = html.substr(html.find("<section class=\"table\">"));
    std::vector<std::string> rows;
    for (size_t at = table.find("<tr data-state="); at != std::string::npos; at = table.find("<tr data-state=", at + 1))
        rows.push_back(table.substr(at, table.find("</tr>", at) - at));
    ASSERT_EQ(rows.size(), 3u) << table;
    EXPECT_NE(rows[0].find("<td>Key</td><td>065</td><td>A</td><td>065</td>"), std::string::npos) << rows[0];
    EXPECT_NE(rows[1].find("<td>Shift+Key</td><td>321</td><td>Shift+A</td>"), std::string::npos) << rows[1];
    EXPECT_NE(rows[2].find("<td>Ctrl+Key</td><td>577</td><td>Ctrl+A</td><td>065</td>"), std::string::npos) << rows[2];
}

namespace {
// The sections of the page in order: their class and, for a keyboard, its layer.
std::vector<std::string> Sections(const std::string& html) {
    std::vector<std::string> sections;
    for (size_t at = html.find("<section "); at != std::string::npos; at = html.find("<section ", at + 1)) {
        const std::string tag = html.substr(at, html.find('>', at) - at);
        std::string name = Attribute(tag, "class");
        if (tag.find("data-layer") != std::string::npos) name += Cat<std::string>(" ", Attribute(tag, "data-layer"));
        sections.push_back(name);
    }
    return sections;
}
std::string SectionOf(const std::string& html, const std::string& open) {
    const size_t start = html.find(open);
    if (start == std::string::npos) return "";
    return html.substr(start, html.find("</section>", start) - start);
}
std::string Utf8(u16v text) { return CleanUtf8(text); }
}  // namespace

// Page 1 is the Key layer's keyboard, page 2 the keys changed from their
// defaults, then the other two keyboards and the table; the headings and the
// table's layer column name the layers in the language in use.
TEST_F(KeyListExportTest, TheKeyLayerFirstThenMyChangesThenTheOtherLayersThenTheTable) {
    WriteSample();
    WriteShippedLanguageFiles();
    Start();
    struct Language {
        TMenuItem* item;
        const char* key;
        const char* shiftKey;
        const char* changes;
    };
    for (const Language& l : {Language{form->MenuJapanese, "キー", "Shift+キー", "自分の変更"},
                              Language{form->MenuEnglish, "Key", "Shift+Key", "My changes"}}) {
        l.item->Click();
        const std::string html = ExportFile(u"keys.html");
        EXPECT_EQ(Sections(html), (std::vector<std::string>{"layer Key", "changes", "layer Shift+Key", "layer Ctrl+Key", "table"}));
        const std::string title = Utf8(form->BoolJapanese ? u"kelbFMkey キー一覧" : u"kelbFMkey key list");
        EXPECT_NE(SectionOf(html, "<section class=\"layer\" data-layer=\"Key\">").find("<h1>" + title + " : " + l.key + "</h1>"),
                  std::string::npos) << l.key;
        EXPECT_NE(SectionOf(html, "<section class=\"changes\">").find("<h1>" + title + " : " + l.changes + "</h1>"),
                  std::string::npos) << l.changes;
        const std::string table = SectionOf(html, "<section class=\"table\">");
        EXPECT_NE(table.find(std::string("<td>") + l.shiftKey + "</td>"), std::string::npos) << l.shiftKey;
        if (form->BoolJapanese) {
            EXPECT_EQ(table.find("<td>Shift+Key</td>"), std::string::npos);
        }
    }
}

// Every cap of the keyboards shows its key's whole command, wrapped over at
// most three lines: the sample's and the longest a definition line holds
// (29 columns), on the narrowest cap.
TEST_F(KeyListExportTest, EveryCapShowsItsWholeCommandOverAtMostThreeLines) {
    const u16 longest = u"Copy the marked files to the";   // 28 columns
    const u16 fullWidth = u"ファイルのコピーを実行する処";   // 14 full-width characters
    WriteDefinition(DefinitionWith({{65, u"065", u"A", longest, u""}, {66, u"066", u"B", fullWidth, u""},
                                    {67, u"067", u"C", u"終了", u""}}));
    Start();
    const std::string page = SectionOf(ExportFile(u"keys.html"), "<section class=\"layer\" data-layer=\"Key\">");
    struct Case {
        int vk;
        u16 command;
    };
    for (const Case& c : {Case{65, longest}, Case{66, fullWidth}, Case{67, u"終了"}}) {
        const size_t at = page.find("<g data-vk=\"" + std::to_string(c.vk) + "\"");
        ASSERT_NE(at, std::string::npos) << c.vk;
        const std::string g = page.substr(at, page.find("</g>", at) - at);
        std::string shown;
        int lines = 0;
        for (size_t t = g.find("<text class=\"cmd\""); t != std::string::npos; t = g.find("<text class=\"cmd\"", t + 1), ++lines) {
            const size_t from = g.find('>', t) + 1;
            shown += g.substr(from, g.find("</text>", from) - from);
        }
        EXPECT_EQ(shown, Utf8(c.command)) << c.vk;
        EXPECT_GE(lines, 1) << c.vk;
        EXPECT_LE(lines, kCapCommandLines) << c.vk;
    }
}

// The page of my changes: every key whose binding differs from its default,
// of every layer, with both whole texts and the unsaved mark; a line saying
// there is none when no key differs. The table writes a default only where
// it differs from the binding.
TEST_F(KeyListExportTest, MyChangesListsTheKeysThatDifferFromTheirDefaultsWithBothTexts) {
    WriteSample();
    Start();
    const std::string none = SectionOf(ExportFile(u"none.html"), "<section class=\"changes\">");
    EXPECT_EQ(none.find("<tr"), std::string::npos);
    EXPECT_NE(none.find("<p class=\"none\">" + Utf8(u"既定から変更したキーはありません") + "</p>"), std::string::npos);

    Bind(65, u"083");
    Bind(595, u"065");
    const std::string html = ExportFile(u"keys.html");
    const std::string changes = SectionOf(html, "<section class=\"changes\">");
    std::vector<std::string> rows;
    for (size_t at = changes.find("<tr data-slot="); at != std::string::npos; at = changes.find("<tr data-slot=", at + 1))
        rows.push_back(changes.substr(at, changes.find("</tr>", at) - at));
    ASSERT_EQ(rows.size(), 2u);
    const std::optional<SheetKey> keyA = SheetKeyOf(SheetLayer(form->Map(), form->Saved(), 0), 65);
    ASSERT_TRUE(keyA.has_value());
    const SheetKey& a = *keyA;
    EXPECT_EQ(rows[0], "<tr data-slot=\"065\"><td>" + Utf8(u"キー") + "</td><td>065</td><td>A</td><td>083</td><td>" +
                           Utf8(a.CommandText) + "</td><td>" + Utf8(a.DefaultCode) + "</td><td>" + Utf8(a.DefaultText) +
                           "</td><td>" + Utf8(u"○") + "</td>");
    EXPECT_NE(rows[1].find("data-slot=\"595\""), std::string::npos);
    EXPECT_NE(rows[1].find("<td>" + Utf8(u"Ctrl+キー") + "</td>"), std::string::npos);

    // The table: A's default written, a key at its default without one.
    const std::string table = SectionOf(html, "<section class=\"table\">");
    const size_t rowA = table.find("<td>065</td><td>A</td>");
    ASSERT_NE(rowA, std::string::npos);
    EXPECT_NE(table.substr(rowA, table.find("</tr>", rowA) - rowA).find(Utf8(a.DefaultText)), std::string::npos);
    const size_t rowQ = table.find("<td>081</td><td>Q</td>");
    ASSERT_NE(rowQ, std::string::npos);
    EXPECT_NE(table.substr(rowQ, table.find("</tr>", rowQ) - rowQ).find("</td><td></td><td></td><td></td><td></td>"),
              std::string::npos) << "no default, no marks";
}
