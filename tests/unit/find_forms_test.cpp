// The find-key prompt opened by Edit > Swap with a key: the key pressed is
// the one the selected key swaps its command with, not a key to select.
#include "ui/find_forms.h"

#include "support/main_form_fixture.h"

using namespace kfk;
using namespace kfk::test;

namespace {

u16 CommandOf(const TFormMain& form, int slot) {
    const std::optional<KeyRef> key = form.Document().KeyOfSlot(slot);
    return key ? form.Map().Assignments(key->Category)[key->Row].CommandCode : u"(none)";
}

}  // namespace

TEST_F(MainFormTest, TheSwapPromptSwapsWithThePressedKeyOrSaysWhyNot) {
    WriteDefinition(DefinitionWith({{65, u"065", u"A", u"コピー", u""},
                                    {83, u"083", u"S", u"ソート", u""},
                                    {595, u"595", u"Ctrl+S", u"保存", u""}}));
    Start();
    SelectKey(65);
    WhileModal([this] { form->MenuSwapKey->Click(); }, [&](TForm& window) {
        auto* prompt = dynamic_cast<TFormFindKey*>(&window);
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->Caption(), u"キーを入れ替える");
        EXPECT_EQ(prompt->Label1->Caption(), u"入れ替える相手のキーを押してください");
        // Keys it cannot swap with: the prompt says why and waits.
        const struct {
            uint16_t key;
            ShiftState shift;
            const char16_t* line;
        } refused[] = {
            {65, 0, u"選んでいるキーと同じキーです"},
            {66, 0, u"このキー (仮想キー 66) は定義ファイルにありません"},
            {83, ssShift, u"このキー (Shift+仮想キー 83) は定義ファイルにありません"},
        };
        for (const auto& r : refused) {
            uint16_t key = r.key;
            prompt->KeyDown(key, r.shift);
            EXPECT_EQ(prompt->LabelResult->Caption(), r.line);
            EXPECT_TRUE(prompt->IsOpen());
        }
        EXPECT_FALSE(form->CanUndo());
        uint16_t key = 83;
        prompt->KeyDown(key, ssCtrl);   // Ctrl+S: another layer
        EXPECT_FALSE(prompt->IsOpen());
    });
    EXPECT_EQ(CommandOf(*form, 65), u"595");
    EXPECT_EQ(CommandOf(*form, 595), u"065");
    EXPECT_EQ(form->ListView1->SelectedIndex(), RowOf(*form->ListView1, u"065")) << "the selected key stays selected";
    EXPECT_EQ(form->ListView1->Row(form->ListView1->SelectedIndex()).SubItems.at(1), u"595") << "its row is refilled";
    ASSERT_TRUE(form->Undo());
    EXPECT_EQ(CommandOf(*form, 65), u"065");
    EXPECT_EQ(CommandOf(*form, 595), u"595");
    EXPECT_FALSE(form->CanUndo());
    EXPECT_TRUE(TakeDialogs().empty());
}
