// The command search: the folding that makes the forms of one text match,
// and the search by text or code over the command groups.
#include <gtest/gtest.h>

#include "model/command_search.h"
#include "support/key_map_fixture.h"

using namespace kfk;
using namespace kfk::test;

namespace {
// Commands 065 コピー, 067 移動, 083 ｿｰﾄ順 (half-width) and 595 ソート順序.
KeyMap SearchMap() {
    return ReadMap(DefinitionWith({
        {65, u"065", u"A", u"コピー", u""},
        {66, u"067", u"B", u"", u""},
        {67, u"067", u"C", u"移動", u""},
        {83, u"083", u"S", u"ｿｰﾄ順", u""},
        {595, u"000", u"Ctrl+S", u"ソート順序", u""},
    }));
}
}  // namespace

TEST(CommandSearchTest, FoldingJoinsTheFormsOfOneText) {
    struct Case { u16 text, folded; };
    for (const Case& c : std::vector<Case>{
             {u"ｿｰﾄ順", u"ソート順"},
             {u"そーと", u"ソート"},
             {u"ｶﾞｲﾄﾞ", u"ガイド"},
             {u"ﾊﾟｽ", u"パス"},
             {u"ｳﾞ", u"ヴ"},
             {u"ｱﾞ", u"ア゛"},                  // a kana that takes no mark keeps it apart
             {u"ﾞ", u"゛"},                     // a mark with nothing before it
             {u"カ\u3099", u"ガ"},               // combining mark
             {u"ＡＢＣ１２３　Copy", u"abc123 copy"},
             {u"ぱ", u"パ"},
         })
        EXPECT_EQ(FoldForSearch(c.text), c.folded) << U16ToUtf8(c.text);
}

TEST(CommandSearchTest, FindsByTextOrCodeInGroupOrder) {
    const KeyMap map = SearchMap();
    const CommandSearch search(map);
    auto texts = [&](const u16& query) {
        std::vector<u16> out;
        for (const CommandMatch& m : search.Find(query)) out.push_back(map.Commands(m.Group)[m.Row].Text);
        return out;
    };
    EXPECT_EQ(texts(u"ソート"), (std::vector<u16>{u"ｿｰﾄ順", u"ソート順序"}));
    EXPECT_EQ(texts(u"そーと"), (std::vector<u16>{u"ｿｰﾄ順", u"ソート順序"}));
    EXPECT_EQ(texts(u"ｿｰﾄ"), (std::vector<u16>{u"ｿｰﾄ順", u"ソート順序"}));
    EXPECT_EQ(texts(u"067"), (std::vector<u16>{u"移動"}));
    EXPECT_EQ(texts(u"機能なし"), (std::vector<u16>{u"機能なし"}));   // the heading of every group, once
    EXPECT_TRUE(texts(u"").empty());
    EXPECT_TRUE(texts(u"xyz").empty());
}
