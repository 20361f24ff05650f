// A key map read the way the read operation reads it, from definition lines
// and key-file lines in memory (code page 932).
#pragma once
#include <vector>

#include "model/key_map.h"
#include "platform/string_list.h"
#include "support/fixtures.h"

namespace kfk::test {

// keyFile empty: the definition file stands in for the key file, as when
// there is none.
inline KeyMap ReadMap(const std::vector<u16>& definitionLines, const std::vector<u16>& keyFile = {}) {
    TStringList definition;
    definition.Lines = definitionLines;
    TStringList source;
    source.Lines = keyFile.empty() ? definitionLines : keyFile;
    KeyMap map;
    map.ReadCatalogues(definition, Cp932());
    map.ReadAssignments(source, definition, Cp932());
    return map;
}

}  // namespace kfk::test
