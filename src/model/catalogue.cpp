#include "model/catalogue.h"

#include <algorithm>

#include "platform/codepage.h"

namespace kfk {

DefinitionFields ReadDefinitionFields(u16v line) {
    // Encode once and decode the three byte ranges, so each cut is exact to the byte.
    const CodePage& cp = AnsiCodePage();
    Bytes bytes = cp.Encode(line);
    auto cut = [&](size_t first, size_t last) -> u16 {
        if (bytes.size() < first) return u16();
        return cp.Decode(std::string_view(bytes).substr(first - 1, last - first + 1));
    };
    return {cut(8, 10), TrimBlanks(cut(20, 41)), TrimBlanks(cut(57, 85))};
}

void BuildCatalogues(const TStringList& definition, const KeyLists& keys, const CommandLists& commands) {
    const int count = static_cast<int>(std::min<size_t>(definition.Count(), kSlotCount));
    for (int n = 0; n < count; ++n) {
        DefinitionFields f = ReadDefinitionFields(definition[static_cast<size_t>(n)]);
        const int category = n / 256;
        if (!f.KeyName.empty() && f.KeyName.size() > kKeyCategories[static_cast<size_t>(category)].MinNameLength)
            keys[static_cast<size_t>(category)]->Add(f.SlotCode + u"\t" + f.KeyName);
        if (!f.CommandName.empty()) {
            const int group = CommandGroupOfLine(n);
            u16 row = f.SlotCode + u"\t" + f.CommandName;
            if (group == 4) row += u"  " + f.KeyName;   // drive commands show their key
            commands[static_cast<size_t>(group)]->Add(std::move(row));
        }
    }
    for (TStringList* group : commands) group->Lines.insert(group->Lines.begin(), kNoFunctionRow);
}

}  // namespace kfk
