#include "model/catalogue.h"

#include <algorithm>

#include "platform/codepage.h"

namespace kfk {

DefinitionFields ReadDefinitionFields(u16v line) {
    CodePage::ColumnCutter cut(AnsiCodePage(), line);
    DefinitionFields f;
    f.SlotCode = cut.Cut(8, 10);
    f.KeyName = cut.Cut(20, 41);
    TrimBlanksInPlace(f.KeyName);
    f.CommandName = cut.Cut(57, 85);
    TrimBlanksInPlace(f.CommandName);
    return f;
}

namespace {
u16 JoinWithTab(const u16& a, const u16& b) {
    u16 row;
    row.reserve(a.size() + 1 + b.size());
    row.append(a).append(1, u'\t').append(b);
    return row;
}
}  // namespace

void BuildCatalogues(const TStringList& definition, const KeyLists& keys, const CommandLists& commands) {
    const int count = static_cast<int>(std::min<size_t>(definition.Count(), kSlotCount));
    for (int n = 0; n < count; ++n) {
        DefinitionFields f = ReadDefinitionFields(definition[static_cast<size_t>(n)]);
        const int category = n / 256;
        if (!f.KeyName.empty() && f.KeyName.size() > kKeyCategories[static_cast<size_t>(category)].MinNameLength)
            keys[static_cast<size_t>(category)]->Add(JoinWithTab(f.SlotCode, f.KeyName));
        if (!f.CommandName.empty()) {
            const int group = CommandGroupOfLine(n);
            u16 row = JoinWithTab(f.SlotCode, f.CommandName);
            if (group == 4) row.append(u"  ").append(f.KeyName);   // drive commands show their key
            commands[static_cast<size_t>(group)]->Add(std::move(row));
        }
    }
    for (TStringList* group : commands) group->Lines.insert(group->Lines.begin(), kNoFunctionRow);
}

}  // namespace kfk
