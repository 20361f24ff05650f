// Finding a command by part of its text or code. The host's command names
// mix full-width and half-width letters and katakana with hiragana, so
// texts are compared folded: one form for each of those pairs.
#pragma once
#include <vector>

#include "model/key_map.h"

namespace kfk {

// The text in its search form: full-width ASCII as ASCII, the ideographic
// space as a space, A-Z as a-z, hiragana as katakana, half-width katakana as
// full-width, with a following voiced or semi-voiced mark (half-width or
// combining) joined to the kana it marks.
u16 FoldForSearch(u16v text);

struct CommandMatch {
    size_t Group, Row;   // Commands(Group)[Row]
};

// The folded texts of every command of a map, built once per read so that a
// search per keystroke folds only the query.
class CommandSearch {
public:
    explicit CommandSearch(const KeyMap& map);
    // The commands whose code or text contains the query (folded), group by
    // group, each top to bottom. The no-function command heads every group;
    // it is listed once, from the first. An empty query finds nothing.
    std::vector<CommandMatch> Find(u16v query) const;

private:
    struct Entry {
        CommandMatch Where;
        u16 Code, Text;   // folded
    };
    std::vector<Entry> entries_;
};

}  // namespace kfk
