#include "model/catalogue.h"

#include <algorithm>

#include "platform/codepage.h"

namespace kfk {

DefinitionFields ReadDefinitionFields(u16v line) {
    CodePage::ColumnCutter cut(AnsiCodePage(), line);
    DefinitionFields f;
    f.SlotCode = cut.Cut(8, 10);
    f.KeyName = TrimBlanks(cut.Cut(20, 41));
    f.CommandName = TrimBlanks(cut.Cut(57, 85));
    return f;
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
