// The layouts of the three windows on the headless backend: the design
// tables (place, alignment and tab order of every control), and rules that
// must hold at every client size from the minimum up: siblings do not
// overlap, every control lies inside its parent's client area, the aligned
// controls of a container tile it, tab orders are complete within each
// parent, and every label's access key leads to a tab stop.
#include <map>

#include "platform/text_width.h"
#include "support/main_form_fixture.h"
#include "ui/find_forms.h"
#include "ui/help_form.h"
#include "ui/key_map_list_form.h"

using namespace kfk;
using namespace kfk::test;

namespace {

// The client area a window has at its minimum track size (800 x 630 with
// the frame) with a typical frame at 96 DPI: 8-pixel sizing borders, a
// 23-pixel caption and, for the main window, a 20-pixel menu bar.
constexpr int kMinimumWidth = 800 - 2 * 8;
constexpr int kMinimumHeightWithMenu = 630 - 2 * 8 - 23 - 20;
constexpr int kMinimumHeight = 630 - 2 * 8 - 23;

TControl* Named(const TForm& form, const std::string& name) {
    for (TComponent* c : form.Components())
        if (c->Name == name)
            if (auto* control = dynamic_cast<TControl*>(c)) return control;
    return nullptr;
}

const char* AlignName(Align a) {
    switch (a) {
    case Align::None: return "none";
    case Align::Top: return "top";
    case Align::Bottom: return "bottom";
    case Align::Left: return "left";
    case Align::Right: return "right";
    case Align::Client: return "client";
    }
    return "?";
}

std::string Describe(const Rect& r) {
    // Appended piece by piece: GCC 12 warns falsely about a chain of "+".
    std::string s = "(";
    s += std::to_string(r.Left);
    s += ',';
    s += std::to_string(r.Top);
    s += ' ';
    s += std::to_string(r.Width());
    s += 'x';
    s += std::to_string(r.Height());
    s += ')';
    return s;
}

Rect Intersection(const Rect& a, const Rect& b) {
    Rect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
    if (r.Left >= r.Right || r.Top >= r.Bottom) return {};
    return r;
}

// Two siblings whose design rectangles meet by design: the main window's
// first button (top 6) reaches one pixel row into the one below it (top 30),
// where every other upper button starts at 5.
struct KnownOverlap {
    const char* first;
    const char* second;
    Rect overlap;   // in the parent's client area
};
const KnownOverlap kKnownOverlaps[] = {{"ButtonRead", "ButtonInit", Rect::XYWH(10, 30, 130, 1)}};

// Checks the rules below container, recursively; where names the window and size.
void CheckContainer(const TWinControl& container, const std::string& where) {
    const int width = container.ClientWidth(), height = container.ClientHeight();
    std::vector<const TControl*> shown;
    for (const TControl* c : container.Controls())
        if (c->Visible()) shown.push_back(c);

    long alignedArea = 0;
    bool hasClient = false;
    std::map<int, int> tabOrders;   // TabOrder -> how many
    int stops = 0;
    for (const TControl* c : shown) {
        const Rect& r = c->BoundsRect();
        EXPECT_TRUE(r.Width() > 0 && r.Height() > 0) << where << ": " << c->Name << " is empty " << Describe(r);
        EXPECT_TRUE(r.Left >= 0 && r.Top >= 0 && r.Right <= width && r.Bottom <= height)
            << where << ": " << c->Name << " " << Describe(r) << " leaves " << container.Name << " (" << width << "x"
            << height << ")";
        if (c->GetAlign() != Align::None) alignedArea += static_cast<long>(r.Width()) * r.Height();
        hasClient = hasClient || c->GetAlign() == Align::Client;
        if (c->TabOrder >= 0) {
            ++tabOrders[c->TabOrder];
            ++stops;
        }
        if (auto* label = dynamic_cast<const TLabel*>(c); label && label->FocusControl) {
            EXPECT_GE(label->FocusControl->TabOrder, 0) << where << ": " << c->Name << " leads to no tab stop";
            EXPECT_TRUE(label->FocusControl->CanFocus()) << where << ": " << c->Name << " leads to a control that cannot take the focus";
        }
    }
    // Siblings: no two share a pixel, but for the known design overlaps.
    for (size_t i = 0; i < shown.size(); ++i) {
        for (size_t j = i + 1; j < shown.size(); ++j) {
            Rect both = Intersection(shown[i]->BoundsRect(), shown[j]->BoundsRect());
            if (both == Rect{}) continue;
            bool known = false;
            for (const KnownOverlap& k : kKnownOverlaps)
                if ((shown[i]->Name == k.first && shown[j]->Name == k.second) ||
                    (shown[i]->Name == k.second && shown[j]->Name == k.first))
                    known = known || both == k.overlap;
            EXPECT_TRUE(known) << where << ": " << shown[i]->Name << " and " << shown[j]->Name << " overlap in "
                               << Describe(both);
        }
    }
    // A container with a client-aligned control is tiled by its aligned
    // controls: with no overlaps, equal areas mean no gap either.
    if (hasClient) {
        EXPECT_EQ(alignedArea, static_cast<long>(width) * height) << where << ": " << container.Name << " not tiled";
    }
    // Tab orders 0 .. n-1, each once.
    for (int k = 0; k < stops; ++k) EXPECT_EQ(tabOrders[k], 1) << where << ": TabOrder " << k << " in " << container.Name;

    for (const TControl* c : shown)
        if (auto* inner = dynamic_cast<const TWinControl*>(c)) CheckContainer(*inner, where);
}

// The text a caption shows: a single "&" marks the access key and is not
// drawn, "&&" draws one "&".
u16 ShownText(const u16& caption) {
    u16 shown;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
        shown += caption[i];
    }
    return shown;
}

// How wide a text is in a font, in design pixels, from the character widths
// of the fonts the program uses: ＭＳ ゴシック is fixed-pitch with half-width
// characters half as wide as the font is high (full-width ones as wide), and
// Courier New's characters are 3/5 as wide as it is high. Another font fails
// the test: its widths belong here first.
int TextWidth(const u16& text, const Font& font) {
    const std::map<u16, std::pair<int, int>> perColumn = {{u"ＭＳ ゴシック", {1, 2}}, {u"Courier New", {3, 5}}};
    const auto ratio = perColumn.find(font.Name);
    if (ratio == perColumn.end()) {
        ADD_FAILURE() << "no character widths for the font " << U16ToUtf8(font.Name);
        return 0;
    }
    const int64_t scaled = static_cast<int64_t>(TextColumns(text)) * font.Height * ratio->second.first;
    return static_cast<int>((scaled + ratio->second.second - 1) / ratio->second.second);
}

// Every caption of a window fits its control in the control's font: a
// button's text within its edges, a layer button's beside its round box, a
// label's within its width; each as high as a line of its font.
void CheckCaptionsFit(const TWinControl& container, const std::string& where) {
    for (const TControl* c : container.Controls()) {
        if (!c->Visible()) continue;
        if (auto* inner = dynamic_cast<const TWinControl*>(c)) CheckCaptionsFit(*inner, where);
        const bool radio = dynamic_cast<const TRadioButton*>(c) != nullptr;
        const bool button = !radio && dynamic_cast<const TButton*>(c) != nullptr;
        if (!radio && !button && !dynamic_cast<const TLabel*>(c)) continue;
        const int margin = radio ? 20 : button ? 8 : 0;
        const int text = TextWidth(ShownText(c->Caption()), c->GetFont());
        EXPECT_GE(c->Width(), text + margin) << where << ": " << c->Name << " \"" << U16ToUtf8(c->Caption())
                                               << "\" needs " << text + margin << " pixels";
        EXPECT_GE(c->Height(), c->GetFont().Height) << where << ": " << c->Name;
    }
}

struct Row {
    const char* name;
    const char* parent;   // "" for the form
    Rect bounds;
    Align align;
    int tabOrder;
};

void CheckTable(const TForm& form, const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        const TControl* c = Named(form, row.name);
        ASSERT_NE(c, nullptr) << form.Name << ": " << row.name;
        const std::string parent = c->Parent() == &form ? "" : c->Parent()->Name;
        EXPECT_EQ(parent, row.parent) << form.Name << ": parent of " << row.name;
        EXPECT_EQ(c->BoundsRect(), row.bounds) << form.Name << ": " << row.name << " is at " << Describe(c->BoundsRect());
        EXPECT_EQ(c->GetAlign(), row.align) << form.Name << ": " << row.name << " aligned " << AlignName(c->GetAlign());
        EXPECT_EQ(c->TabOrder, row.tabOrder) << form.Name << ": TabOrder of " << row.name;
    }
}

}  // namespace

TEST_F(MainFormTest, EveryControlOfTheThreeWindowsAsDesigned) {
    WriteSample();
    Start();
    const Align N = Align::None, T = Align::Top, B = Align::Bottom, L = Align::Left, C = Align::Client;
    CheckTable(*form, {
        {"Panel1", "", Rect::XYWH(0, 511, 784, 60), B, 0},
        {"ButtonRead", "Panel1", Rect::XYWH(10, 6, 130, 25), N, 0},
        {"ButtonInit", "Panel1", Rect::XYWH(10, 30, 130, 25), N, 1},
        {"ButtonSave", "Panel1", Rect::XYWH(140, 5, 130, 25), N, 2},
        {"ButtonCancel", "Panel1", Rect::XYWH(140, 30, 130, 25), N, 3},
        {"ButtonKelbFMExecute", "Panel1", Rect::XYWH(270, 5, 160, 25), N, 4},
        {"ButtonKelbFMExit", "Panel1", Rect::XYWH(270, 30, 160, 25), N, 5},
        {"ButtonSaveChange", "Panel1", Rect::XYWH(430, 5, 170, 25), N, 6},
        {"ButtonLoadChange", "Panel1", Rect::XYWH(430, 30, 170, 25), N, 7},
        {"ButtonSHowChange", "Panel1", Rect::XYWH(600, 5, 170, 25), N, 8},
        {"ButtonShowAll", "Panel1", Rect::XYWH(600, 30, 170, 25), N, 9},
        {"Panel2", "", Rect::XYWH(0, 0, 480, 511), L, 1},
        {"Panel4", "Panel2", Rect::XYWH(0, 0, 480, 41), T, 0},
        {"Label1", "Panel4", Rect::XYWH(14, 12, 70, 19), N, -1},
        {"ComboBox1", "Panel4", Rect::XYWH(90, 8, 160, 27), N, 0},
        {"ListView1", "Panel2", Rect::XYWH(0, 41, 480, 470), C, 1},
        {"Panel3", "", Rect::XYWH(480, 0, 304, 511), C, 2},
        {"Panel5", "Panel3", Rect::XYWH(0, 0, 304, 41), T, 0},
        {"Label2", "Panel5", Rect::XYWH(5, 12, 110, 19), N, -1},
        {"ComboBox2", "Panel5", Rect::XYWH(130, 8, 160, 27), N, 0},
        {"ListView2", "Panel3", Rect::XYWH(0, 41, 304, 365), C, 1},
        {"Panel6", "Panel3", Rect::XYWH(0, 406, 304, 30), B, 2},
        {"Label3", "Panel6", Rect::XYWH(10, 5, 150, 19), N, -1},
        {"ListView3", "Panel3", Rect::XYWH(0, 436, 304, 75), B, 3},
    });
    EXPECT_EQ(form->ClientWidth(), 784);
    EXPECT_EQ(form->ClientHeight(), 571);

    TFormKeyMap keyMap(*form);
    EXPECT_EQ(keyMap.ClientWidth(), 784);
    EXPECT_EQ(keyMap.ClientHeight(), 327);
    CheckTable(keyMap, {
        {"Panel1", "", Rect::XYWH(0, 0, 784, 25), T, 2},
        {"ListBox2", "", Rect::XYWH(0, 25, 784, 23), T, 0},
        {"Panel2", "", Rect::XYWH(0, 48, 784, 25), T, 3},
        {"ListBox1", "", Rect::XYWH(0, 73, 784, 254), C, 1},
    });

    TFormHelp help(*form);
    EXPECT_EQ(help.ClientWidth(), 784);
    EXPECT_EQ(help.ClientHeight(), 461);
    CheckTable(help, {{"Memo1", "", Rect::XYWH(0, 0, 784, 461), C, 0}});

    for (const TForm* f : {static_cast<const TForm*>(form.get()), static_cast<const TForm*>(&keyMap), static_cast<const TForm*>(&help)}) {
        EXPECT_EQ(f->MinTrackWidth, 800) << f->Name;
        EXPECT_EQ(f->MinTrackHeight, 630) << f->Name;
    }
}

TEST_F(MainFormTest, LayoutRulesHoldFromTheMinimumSizeUp) {
    WriteSample();
    Start();
    TFormKeyMap keyMap(*form);
    TFormHelp help(*form);
    TFormFindKey findKey(*form);
    TFormFindCommand findCommand(*form);
    form->MenuKeyboard->Click();
    TFormKeyboard* keyboard = form->KeyboardWindow();
    ASSERT_NE(keyboard, nullptr);
    form->MenuCompareDefaults->Click();
    TFormCompare* compare = form->CompareWindow();
    ASSERT_NE(compare, nullptr);
    // The keyboard window's minimum (480 x 240 with the frame) as a client area, as above.
    const int keyboardMinimumWidth = kKeyboardMinWidth - 2 * 8, keyboardMinimumHeight = kKeyboardMinHeight - 2 * 8 - 23;
    struct Case {
        TForm* window;
        int width, height;
    };
    const Case cases[] = {
        {form.get(), 784, 571},                              // its own client size
        {form.get(), kMinimumWidth, kMinimumHeightWithMenu},   // the minimum track size
        {form.get(), 1000, 571},
        {form.get(), 1000, 800},
        {form.get(), 1920, 1140},
        {&keyMap, 784, 327},
        {&keyMap, kMinimumWidth, kMinimumHeight},
        {&keyMap, 1280, 960},
        {&help, 784, 461},
        {&help, kMinimumWidth, kMinimumHeight},
        {&help, 1280, 960},
        {&findKey, findKey.ClientWidth(), findKey.ClientHeight()},   // fixed size
        {&findCommand, findCommand.ClientWidth(), findCommand.ClientHeight()},
        {keyboard, kKeyboardDefaultWidth, kKeyboardDefaultHeight},
        {keyboard, keyboardMinimumWidth, keyboardMinimumHeight},
        {keyboard, 1920, 1000},
        {compare, 1040, 440},
        {compare, compare->MinTrackWidth - 2 * 8, compare->MinTrackHeight - 2 * 8 - 23},
        {compare, 1920, 1000},
    };
    for (const Case& c : cases) {
        c.window->SetClientSize(c.width, c.height);
        std::string where = c.window->Name;
        where += " at ";
        where += std::to_string(c.width);
        where += 'x';
        where += std::to_string(c.height);
        CheckContainer(*c.window, where);
    }
}

// Every caption of every window fits its control, in Japanese and in English
// with the shipped language files and the fonts of the settings' defaults;
// the find-key prompt with the longest line it shows for a key the
// definition file does not list (Shift and a three-digit key code).
TEST_F(MainFormTest, EveryCaptionFitsItsControlInBothLanguages) {
    WriteSample();
    WriteBytes(Path(u"kelbFM.key"), sample::DefinitionFileBytes());
    WriteShippedLanguageFiles();
    Start();
    for (TMenuItem* language : {form->MenuJapanese, form->MenuEnglish}) {
        language->Click();
        const std::string name = language == form->MenuJapanese ? "Japanese" : "English";
        ForEveryWindow([&](TForm& window) {
            if (auto* prompt = dynamic_cast<TFormFindKey*>(&window)) {
                prompt->KeyDown(255, ssShift);
                EXPECT_NE(prompt->LabelResult->Caption().find(u"255"), u16::npos) << name;
            }
            CheckCaptionsFit(window, window.Name + " in " + name);
        });
    }
}

// The find-key prompt as Swap opens it has a label of its own.
TEST_F(MainFormTest, TheSwapPromptsCaptionsFitInBothLanguages) {
    WriteSample();
    WriteShippedLanguageFiles();
    Start();
    for (TMenuItem* language : {form->MenuJapanese, form->MenuEnglish}) {
        language->Click();
        TFormFindKey prompt(*form, TFormFindKey::Purpose::Swap);
        prompt.ApplyLanguage();
        EXPECT_EQ(prompt.Label1->Caption(), language == form->MenuJapanese ? u16(u"入れ替える相手のキーを押してください")
                                                                            : u16(u"Press the key to swap with"));
        CheckCaptionsFit(prompt, "FormFindKey (Swap) in " + language->Name);
    }
}
