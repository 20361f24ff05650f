// Where the keyboard map window opens when the settings file has no place for
// it: beside the main window on the side with the most room, never over it
// while some side has room; else beside the lists or the command list at a
// size that shows the keys' text; else where it covers the key list and the
// command list least.
#include "support/main_form_fixture.h"
#include "ui/keyboard_form.h"

namespace kfk::test {
namespace {

// Frames as Windows 10 draws them: 16 pixels of borders across, 39 of
// caption and borders down at 96 DPI; 22 and 53 at 144 DPI.
constexpr WindowFrame k96{96, 16, 39};
constexpr WindowFrame k144{144, 22, 53};

TEST(KeyboardPlace, BesideOrBelowTheMainWindowElseCoveringTheListsLeast) {
    struct Case {
        const char* name;
        WindowFrame frame;
        Rect area, main;
        std::vector<Rect> lists;   // the key list and the command list on the screen
        KeyboardWindowPlace want;  // left and top in screen pixels, client size in design pixels
    };
    const Case cases[] = {
        {"room on the right: the default size at the main window's right edge", k96, {0, 0, 1920, 1040},
         {0, 0, 800, 630}, {}, {800, 0, 1000, 420}},
        {"a task bar on the left, room on the right", k96, {100, 0, 1380, 1000}, {100, 50, 330, 700}, {},
         {330, 50, 1000, 420}},
        {"main window centred: scaled down to the room on the right, touching the screen's edge", k96,
         {0, 0, 1920, 1040}, {560, 205, 1360, 835}, {}, {1360, 205, 544, 228}},
        {"main window at the right edge: on the left", k96, {0, 0, 1920, 1040}, {1120, 100, 1920, 730}, {},
         {104, 100, 1000, 420}},
        {"little room on the right: scaled to the room on the left", k96, {100, 0, 1380, 1000},
         {900, 50, 1300, 700}, {}, {100, 50, 784, 329}},
        {"main window as wide as the screen: below", k96, {0, 0, 1600, 1000}, {0, 0, 1600, 500}, {},
         {0, 500, 1000, 420}},
        {"main window at the bottom: above", k96, {0, 0, 1600, 1000}, {0, 500, 1600, 1000}, {}, {0, 41, 1000, 420}},
        {"144 DPI, a wide screen: scaled to the room on the right", k144, {0, 0, 2560, 1400}, {0, 0, 1198, 916},
         {}, {1198, 0, 893, 375}},
        // No side of the main window holds the minimum size. A binding needs
        // the command list, the keyboard stands for the key list: left of the
        // command list, over the top of the key list, at the default size
        // scaled to that room rather than the minimum.
        {"144 DPI, main window centred on 1920 x 1080: no side has room", k144, {0, 0, 1920, 1040},
         {361, 62, 1559, 978}, {{372, 172, 1092, 877}, {1092, 172, 1548, 719}}, {0, 0, 713, 299}},
        // Below the command list and right of the key list: over neither.
        {"main window maximised: below the command list, clear of both lists", k96, {0, 0, 1920, 1040},
         {-8, -8, 1928, 1048}, {{0, 61, 1181, 990}, {1181, 61, 1920, 700}}, {1181, 700, 716, 301}},
        {"a small screen: below the command list, over the key list as little as it must", k96, {0, 0, 1024, 728},
         {112, 49, 912, 679}, {{120, 140, 600, 570}, {600, 140, 904, 465}}, {475, 465, 533, 224}},
        // Not even beside the command list: the side of the main window with
        // the most room, at the minimum size, covering the lists least.
        {"a tiny screen: at the minimum size", k96, {0, 0, 640, 480}, {0, 0, 640, 480},
         {{8, 80, 400, 440}, {400, 80, 632, 300}}, {160, 240, 464, 201}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KeyboardWindowPlace got = DefaultKeyboardPlace(c.main, c.lists, c.area, c.frame);
        EXPECT_EQ(got.Left, c.want.Left);
        EXPECT_EQ(got.Top, c.want.Top);
        EXPECT_EQ(got.Width, c.want.Width);
        EXPECT_EQ(got.Height, c.want.Height);
        // The window on the screen: inside the work area, at the minimum size at least.
        const Rect window = Rect::XYWH(got.Left, got.Top, c.frame.ToScreen(got.Width) + c.frame.Width,
                                       c.frame.ToScreen(got.Height) + c.frame.Height);
        EXPECT_TRUE(window.Left >= c.area.Left && window.Top >= c.area.Top && window.Right <= c.area.Right &&
                    window.Bottom <= c.area.Bottom);
        EXPECT_GE(window.Width(), c.frame.ToScreen(kKeyboardMinWidth));
        EXPECT_GE(window.Height(), c.frame.ToScreen(kKeyboardMinHeight));
        if (c.lists.empty()) {
            EXPECT_FALSE(window.Intersects(c.main)) << "a side has room";
        } else if (got.Width > kKeyboardMinWidth - c.frame.Width) {
            EXPECT_FALSE(window.Intersects(c.lists.back())) << "over the command list";
        }
    }
}

class KeyboardPlaceTest : public MainFormTest {};

// The window opened from the menu, without a place in the settings: beside
// the main window, not over it; a place from the settings still wins.
TEST_F(KeyboardPlaceTest, TheMenuOpensTheWindowBesideTheMainWindowUnlessTheSettingsSayWhere) {
    WriteSample();
    Start();
    form->MenuKeyboard->Click();
    ASSERT_TRUE(form->KeyboardWindowOpen());
    const Rect main = backend->WindowRect(*form), keyboard = backend->WindowRect(*form->KeyboardWindow());
    EXPECT_FALSE(keyboard.Intersects(main));
    EXPECT_EQ(keyboard.Left, main.Right);
    EXPECT_EQ(keyboard.Top, main.Top);
    form->KeyboardWindow()->Close();

    WriteBytes(Path(u"kelbFMkey.ini"), "[KeyboardWindow]\r\nLeft=600\r\nTop=300\r\nWidth=900\r\nHeight=400\r\n");
    form.reset();
    Start();
    form->MenuKeyboard->Click();
    EXPECT_EQ(backend->WindowRect(*form->KeyboardWindow()), Rect::XYWH(600, 300, 900, 400));
}

}  // namespace
}  // namespace kfk::test
