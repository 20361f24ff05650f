// A small definition file for the tests of the views and the assignments.
#pragma once
#include <vector>

#include "support/fixtures.h"

namespace kfk::test {

// 768 lines: a few keys and commands, every other slot empty.
inline std::vector<u16> SmallDefinition() {
    return DefinitionWith({
        {50, u"050", u"2", u"ドライブC", u""},
        {65, u"065", u"A", u"コピー", u""},
        {66, u"066", u"B", u"", u""},          // a key without a command of its own
        {67, u"067", u"C", u"移動", u""},
        {321, u"321", u"Shift+A", u"全選択", u""},
        {595, u"000", u"Ctrl+S", u"保存", u""},
        {577, u"065", u"Ctrl+A", u"", u""},    // bound by default to the command of line 65
    });
}

}  // namespace kfk::test
