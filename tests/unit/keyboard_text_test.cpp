// What each key of the keyboard window shows, read from the lines the drawing
// makes (LayOutCapText, the runs the painter draws) and measured with the
// character widths of text_width: every key's name whole, its command wrapped
// at a size still easy to read, each line inside its key.
#include "platform/text_width.h"
#include "support/main_form_fixture.h"
#include "ui/keyboard_form.h"

namespace kfk::test {
namespace {

using Part = KeyboardTextRun::Part;

u16 Joined(const std::vector<KeyboardTextRun>& runs, Part part, const char16_t* between) {
    u16 text;
    for (const KeyboardTextRun& r : runs) {
        if (r.What != part) continue;
        if (!text.empty()) text += between;
        text += r.Text;
    }
    return text;
}

// The characters of a command a cap shows, spaces and the "…" not counted.
size_t ShownCharacters(const std::vector<KeyboardTextRun>& runs) {
    size_t n = 0;
    for (const KeyboardTextRun& r : runs)
        if (r.What == Part::Command)
            for (char16_t c : r.Text) n += c != u' ' && c != u'…';
    return n;
}

size_t Characters(const u16& text) {
    size_t n = 0;
    for (char16_t c : text) n += c != u' ';
    return n;
}

// Every line lies inside the cap and is no wider than its box; the boxes do not overlap.
void ExpectInside(const std::vector<KeyboardTextRun>& runs, const Rect& cap, const std::string& where) {
    for (size_t i = 0; i < runs.size(); ++i) {
        const KeyboardTextRun& r = runs[i];
        EXPECT_TRUE(r.Box.Left >= cap.Left && r.Box.Top >= cap.Top && r.Box.Right <= cap.Right && r.Box.Bottom <= cap.Bottom)
            << where << ": \"" << U16ToUtf8(r.Text) << "\" outside its cap";
        EXPECT_LE(KeyboardTextWidth(r.Text, r.FontHeight), r.Box.Width()) << where << ": \"" << U16ToUtf8(r.Text) << "\"";
        for (size_t j = i + 1; j < runs.size(); ++j)
            EXPECT_FALSE(r.Box.Intersects(runs[j].Box))
                << where << ": \"" << U16ToUtf8(r.Text) << "\" over \"" << U16ToUtf8(runs[j].Text) << "\"";
    }
}

// One cap as the window's default size at 96 DPI draws it (a 4 x 4 key at
// about 42 x 39 pixels), and a larger one.
TEST(KeyboardText, NamesStayWholeCommandsWrapAndAreShortenedLast) {
    struct Case {
        const char* name;
        int width, height;   // the client area the keyboard is drawn in, 96 DPI
        const char16_t *key, *command, *mark;
        std::vector<u16> nameLines, commandLines;
    };
    const Case cases[] = {
        {"a short command on one line", 1000, 359, u"F2", u"終了", u"", {u"F2"}, {u"終了"}},
        {"Japanese wraps between characters", 1000, 359, u"F4", u"ファイル削除", u"◆", {u"F4"}, {u"ファイ", u"ル削除"}},
        {"no line starts with a closing mark", 1000, 359, u"A", u"ラベル。次", u"", {u"A"}, {u"ラベ", u"ル。次"}},
        {"at a smaller size the whole of it", 1000, 359, u"C", u"ファイルのコピー", u"", {u"C"},
         {u"ファイル", u"のコピー"}},
        {"too long: the last line ends in an ellipsis", 1000, 359, u"I", u"ファイル情報の表示", u"", {u"I"},
         {u"ファイル", u"情報の…"}},
        {"English wraps between words", 1000, 359, u"E", u"Go to parent", u"", {u"E"}, {u"Go to", u"parent"}},
        {"a long name shrinks to one line", 1000, 359, u"PageDown", u"次", u"", {u"PageDown"}, {u"次"}},
        {"a longer name beside a mark breaks between its words", 1000, 359, u"PrintScreen", u"なし", u"－",
         {u"Print", u"Screen"}, {u"なし"}},
        {"a name that cannot break shrinks as far as it must", 1000, 359, u"WWWWWWWWWWWW", u"x", u"", {u"WWWWWWWWWWWW"},
         {u"x"}},
        {"a big window shows it all", 1880, 760, u"C", u"ファイルのコピー", u"", {u"C"}, {u"ファイルの", u"コピー"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KeyboardGeometry g = LayOutKeyboard(90, 32, c.width, c.height, 96);   // the sample's Key layer
        const Rect cap = g.CapRect({16, 6, 20, 10});
        const std::vector<KeyboardTextRun> runs = LayOutCapText(g, cap, c.key, c.command, c.mark);
        std::vector<u16> names, commands;
        for (const KeyboardTextRun& r : runs) {
            if (r.What == Part::Name) names.push_back(r.Text);
            if (r.What == Part::Command) commands.push_back(r.Text);
        }
        EXPECT_EQ(names, c.nameLines);
        EXPECT_EQ(commands, c.commandLines);
        EXPECT_EQ(Joined(runs, Part::Mark, u""), c.mark);
        ExpectInside(runs, cap, c.name);
        for (const KeyboardTextRun& r : runs) {
            if (r.What == Part::Command) {
                EXPECT_GE(r.FontHeight, g.CommandMin) << U16ToUtf8(r.Text);
            }
        }
    }
}

class KeyboardTextTest : public MainFormTest {};

// The window at its default size at 96 DPI (and at 144 DPI, in its device
// pixels), with the sample and the shipped language files: every key of every
// layer in both languages shows its name whole and at least six characters of
// its command (all of a shorter one). At other sizes, down to the minimum, the
// names stay whole and every line inside its key.
TEST_F(KeyboardTextTest, EveryKeyOfTheSampleShowsItsNameAndSixCharactersOfItsCommand) {
    WriteSample();
    WriteShippedLanguageFiles();
    Start();
    form->MenuKeyboard->Click();
    TFormKeyboard* k = form->KeyboardWindow();
    ASSERT_TRUE(k && k->IsOpen());
    const TKeyboardView& v = *k->Keyboard;
    const struct {
        int Width, Height;   // the client area, design pixels
        int Dpi;
        bool Default;
    } sizes[] = {{kKeyboardDefaultWidth, kKeyboardDefaultHeight, 96, true},
                 {kKeyboardDefaultWidth, kKeyboardDefaultHeight, 144, true},
                 {1080, 460, 96, false},
                 {1880, 800, 96, false},
                 {kKeyboardMinWidth - 16, kKeyboardMinHeight - 39, 96, false}};
    for (const auto& size : sizes) {
        k->SetClientSize(size.Width, size.Height);
        ASSERT_EQ(v.Height(), size.Height - 33 - kKeyboardStatusHeight);
        // The drawing's pixels at the DPI, as the Win32 painter has them.
        const int w = v.Width() * size.Dpi / 96, h = v.Height() * size.Dpi / 96;
        for (TMenuItem* language : {form->MenuJapanese, form->MenuEnglish}) {
            language->Click();
            for (size_t layer = 0; layer < kKeyCategories.size(); ++layer) {
                k->ShowLayer(layer);
                const KeyboardGeometry g = LayOutKeyboard(v.GridWidth(), v.GridHeight(), w, h, size.Dpi);
                size_t checked = 0;
                for (size_t i = 0; i < v.Caps().size(); ++i) {
                    const KeyboardCap& cap = v.Caps()[i];
                    const std::string where = std::to_string(size.Width) + "x" + std::to_string(size.Height) + " at " +
                                              std::to_string(size.Dpi) + ", " + U16ToUtf8(language->Caption()) +
                                              ", layer " + std::to_string(layer) + ", " + U16ToUtf8(cap.Name) + " \"" +
                                              U16ToUtf8(cap.Command) + "\"";
                    const std::vector<KeyboardTextRun> runs = v.CapText(i, w, h, size.Dpi);
                    const Rect r = g.CapRect(cap.Place);
                    ExpectInside(runs, r, where);
                    EXPECT_EQ(Joined(runs, Part::Name, u""), cap.Name) << where;
                    if (!size.Default) continue;
                    for (const KeyboardTextRun& run : runs)
                        EXPECT_GE(run.FontHeight, run.What == Part::Command ? g.CommandMin : g.NameMin) << where;
                    if (!k->CapKeys()[i] || cap.Command.empty()) continue;
                    EXPECT_GE(ShownCharacters(runs), std::min<size_t>(6, Characters(cap.Command))) << where << [&] {
                        std::string d = " cap " + std::to_string(r.Width()) + "x" + std::to_string(r.Height());
                        for (const auto& run : runs)
                            d += " [" + U16ToUtf8(run.Text) + " f" + std::to_string(run.FontHeight) + " w" +
                                 std::to_string(run.Box.Width()) + " h" + std::to_string(run.Box.Height()) + "]";
                        return d;
                    }();
                    ++checked;
                }
                if (size.Default) {
                    EXPECT_GT(checked, 40u) << "layer " << layer;
                }
            }
        }
    }
}

// The status line names the current key's whole binding and follows it.
TEST_F(KeyboardTextTest, TheStatusLineGivesTheCurrentKeysWholeBinding) {
    WriteSample();
    Start();
    form->MenuKeyboard->Click();
    TFormKeyboard* k = form->KeyboardWindow();
    ASSERT_TRUE(k && k->IsOpen());
    k->SetClientSize(kKeyboardDefaultWidth, kKeyboardDefaultHeight);
    const int f2 = k->CapsOfSlot(0x71).front();
    k->Keyboard->ClickCap(f2);
    // F2 runs R's command by default.
    EXPECT_EQ(k->LabelStatus->Caption(), u"キー: F2 (113)   コマンド: 082 名前の変更   既定: 082 名前の変更   状態: 既定のまま, 保存済み");

    // A binding: changed from the default, not saved.
    SelectCommand(u"000");
    k->Keyboard->DoubleClickCap(f2);
    EXPECT_NE(k->LabelStatus->Caption().find(u"コマンド: 000 "), u16::npos) << U16ToUtf8(k->LabelStatus->Caption());
    EXPECT_NE(k->LabelStatus->Caption().find(u"状態: 機能なし, 変更, 未保存"), u16::npos) << U16ToUtf8(k->LabelStatus->Caption());

    // A key the definition file does not list.
    const int win = k->CapsOfSlot(0x5B).front();
    k->Keyboard->ClickCap(win);
    EXPECT_EQ(k->LabelStatus->Caption(), u"キー: Win   状態: 定義なし");

    // Narrow: shortened with "…" to the label's width, the whole text kept for the tooltip's readers.
    k->Keyboard->ClickCap(f2);
    k->SetClientSize(kKeyboardMinWidth - 16, kKeyboardMinHeight - 39);
    const u16& shown = k->LabelStatus->Caption();
    EXPECT_EQ(shown.back(), u'…');
    EXPECT_LE(TextColumns(shown) * 10, static_cast<size_t>(k->LabelStatus->Width()));
    EXPECT_EQ(k->StatusText().substr(0, shown.size() - 1), shown.substr(0, shown.size() - 1));
}

}  // namespace
}  // namespace kfk::test
