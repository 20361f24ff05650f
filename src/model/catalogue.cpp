#include "model/catalogue.h"

#include <algorithm>

#include "platform/codepage.h"

namespace kfk {

namespace {
// Cuts the next field into scratch and keeps it trimmed: a blank field (most
// slots have one) costs no allocation.
void CutTrimmed(CodePage::ColumnCutter& cut, size_t first, size_t last, u16& scratch, u16& field) {
    scratch.clear();
    cut.CutAppend(first, last, scratch);
    size_t b = 0, e = scratch.size();
    while (b < e && scratch[b] <= u' ') ++b;
    while (e > b && scratch[e - 1] <= u' ') --e;
    field.assign(scratch, b, e - b);
}

DefinitionFields ReadFields(const CodePage& cp, u16v line, u16& scratch) {
    CodePage::ColumnCutter cut(cp, line);
    DefinitionFields f;
    cut.CutAppend(8, 10, f.SlotCode);
    CutTrimmed(cut, 20, 41, scratch, f.KeyName);
    CutTrimmed(cut, 57, 85, scratch, f.CommandName);
    return f;
}
}  // namespace

DefinitionFields ReadDefinitionFields(u16v line) {
    u16 scratch;
    return ReadFields(AnsiCodePage(), line, scratch);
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
    const CodePage& cp = AnsiCodePage();
    u16 scratch;
    for (int n = 0; n < count; ++n) {
        DefinitionFields f = ReadFields(cp, definition[static_cast<size_t>(n)], scratch);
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
