/*
 * Folds texts to one common form and finds commands by substring. The constructor folds the code
 * and text of the map's commands into entries_, and Find folds the query with the same
 * FoldForSearch, so both sides meet in one form. A match is a group and row, a position in the map
 * the search was built from; build a new search once that map is read again.
 */
#include "model/command_search.h"

#include <iterator>

namespace kfk {

namespace {

// Half-width katakana U+FF61..U+FF9F as their full-width forms.
constexpr char16_t kHalfWidthKana[] = {
    u'。', u'「', u'」', u'、', u'・', u'ヲ', u'ァ', u'ィ', u'ゥ', u'ェ', u'ォ', u'ャ', u'ュ', u'ョ', u'ッ', u'ー',
    u'ア', u'イ', u'ウ', u'エ', u'オ', u'カ', u'キ', u'ク', u'ケ', u'コ', u'サ', u'シ', u'ス', u'セ', u'ソ', u'タ',
    u'チ', u'ツ', u'テ', u'ト', u'ナ', u'ニ', u'ヌ', u'ネ', u'ノ', u'ハ', u'ヒ', u'フ', u'ヘ', u'ホ', u'マ', u'ミ',
    u'ム', u'メ', u'モ', u'ヤ', u'ユ', u'ヨ', u'ラ', u'リ', u'ル', u'レ', u'ロ', u'ワ', u'ン', u'゛', u'゜'};
static_assert(std::size(kHalfWidthKana) == 0xFF9F - 0xFF61 + 1);

char16_t FoldUnit(char16_t u) {
    if (u >= 0xFF01 && u <= 0xFF5E) u = static_cast<char16_t>(u - 0xFF01 + 0x21);
    else if (u == 0x3000) u = u' ';
    else if (u >= 0xFF61 && u <= 0xFF9F) u = kHalfWidthKana[u - 0xFF61];
    else if ((u >= 0x3041 && u <= 0x3096) || u == 0x309D || u == 0x309E) u = static_cast<char16_t>(u + 0x60);
    if (u >= u'A' && u <= u'Z') u = static_cast<char16_t>(u - u'A' + u'a');
    return u;
}

// Half-width marks need no test: FoldUnit has already turned U+FF9E and U+FF9F into U+309B and
// U+309C.
bool IsVoicedMark(char16_t u) { return u == 0x309B || u == 0x3099; }
bool IsSemiVoicedMark(char16_t u) { return u == 0x309C || u == 0x309A; }

// The kana with the mark joined, or 0 when the kana takes no such mark.
char16_t Voiced(char16_t kana) {
    if (kana >= u'カ' && kana <= u'チ' && (kana - u'カ') % 2 == 0) return static_cast<char16_t>(kana + 1);
    // The small ッ lies between ヂ and ツ and breaks the even steps counted from カ, so these three
    // are named singly.
    if (kana == u'ツ' || kana == u'テ' || kana == u'ト') return static_cast<char16_t>(kana + 1);
    if (kana >= u'ハ' && kana <= u'ホ' && (kana - u'ハ') % 3 == 0) return static_cast<char16_t>(kana + 1);
    if (kana == u'ウ') return u'ヴ';
    return 0;
}
char16_t SemiVoiced(char16_t kana) {
    if (kana >= u'ハ' && kana <= u'ホ' && (kana - u'ハ') % 3 == 0) return static_cast<char16_t>(kana + 2);
    return 0;
}

}  // namespace

u16 FoldForSearch(u16v text) {
    u16 out;
    out.reserve(text.size());
    for (char16_t unit : text) {
        const char16_t u = FoldUnit(unit);
        // Half-width U+FF76 U+FF9E folds to カ and a mark, which join to the single unit ガ. A mark
        // at the start, or after a kana that takes none, stays as a unit of its own.
        if (!out.empty() && (IsVoicedMark(u) || IsSemiVoicedMark(u))) {
            const char16_t joined = IsVoicedMark(u) ? Voiced(out.back()) : SemiVoiced(out.back());
            if (joined) {
                out.back() = joined;
                continue;
            }
        }
        out.push_back(u);
    }
    return out;
}

CommandSearch::CommandSearch(const KeyMap& map) {
    for (size_t g = 0; g < KeyMap::kGroupCount; ++g) {
        const std::vector<Command>& commands = map.Commands(g);
        for (size_t r = 0; r < commands.size(); ++r) {
            if (g > 0 && r == 0 && commands[r].Code == kNoFunctionCode) continue;   // the heading, once is enough
            entries_.push_back({{g, r}, FoldForSearch(commands[r].Code), FoldForSearch(commands[r].Text)});
        }
    }
}

std::vector<CommandMatch> CommandSearch::Find(u16v query) const {
    std::vector<CommandMatch> found;
    const u16 folded = FoldForSearch(query);
    // An empty text is found in every string, so without this return an empty query would match
    // all entries.
    if (folded.empty()) return found;
    for (const Entry& e : entries_)
        if (e.Code.find(folded) != u16::npos || e.Text.find(folded) != u16::npos) found.push_back(e.Where);
    return found;
}

}  // namespace kfk
