#include "model/catalogue.h"

#include <algorithm>

#include "platform/codepage.h"

namespace kfk {

namespace {
// Cuts the next field into scratch and keeps it trimmed in field. Both
// strings are reused from line to line, so reading a line allocates nothing.
void CutTrimmed(CodePage::ColumnCutter& cut, size_t first, size_t last, u16& scratch, u16& field) {
    scratch.clear();
    cut.CutAppend(first, last, scratch);
    size_t b = 0, e = scratch.size();
    while (b < e && scratch[b] <= u' ') ++b;
    while (e > b && scratch[e - 1] <= u' ') --e;
    field.assign(scratch, b, e - b);
}

void ReadFields(const CodePage& cp, u16v line, u16& scratch, DefinitionFields& f) {
    CodePage::ColumnCutter cut(cp, line);
    f.SlotCode.clear();
    cut.CutAppend(8, 10, f.SlotCode);
    CutTrimmed(cut, 20, 41, scratch, f.KeyName);
    CutTrimmed(cut, 57, 85, scratch, f.CommandName);
}

u16 JoinWithTab(u16v a, u16v b, u16v tail = {}) {
    u16 row;
    row.reserve(a.size() + 1 + b.size() + tail.size());
    row.append(a).append(1, u'\t').append(b).append(tail);
    return row;
}
}  // namespace

DefinitionFields ReadDefinitionFields(u16v line) {
    u16 scratch;
    DefinitionFields f;
    ReadFields(AnsiCodePage(), line, scratch, f);
    return f;
}

void BuildCatalogues(const TStringList& definition, const KeyLists& keys, const CommandLists& commands) {
    const int count = static_cast<int>(std::min<size_t>(definition.Count(), kSlotCount));
    const CodePage& cp = AnsiCodePage();
    u16 scratch;
    DefinitionFields f;
    for (int n = 0; n < count; ++n) {
        ReadFields(cp, definition[static_cast<size_t>(n)], scratch, f);
        const int category = n / 256;
        if (!f.KeyName.empty() && f.KeyName.size() > kKeyCategories[static_cast<size_t>(category)].MinNameLength)
            keys[static_cast<size_t>(category)]->Add(JoinWithTab(f.SlotCode, f.KeyName));
        if (!f.CommandName.empty()) {
            const int group = CommandGroupOfLine(n);
            // Drive commands show their key after two blanks.
            commands[static_cast<size_t>(group)]->Add(
                group == 4 ? JoinWithTab(f.SlotCode, f.CommandName, scratch.assign(u"  ").append(f.KeyName))
                           : JoinWithTab(f.SlotCode, f.CommandName));
        }
    }
    for (TStringList* group : commands) group->Lines.insert(group->Lines.begin(), kNoFunctionRow);
}

}  // namespace kfk
