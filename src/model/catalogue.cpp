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
    field.assign(TrimBlanksView(scratch));
}

void ReadFields(const CodePage& cp, u16v line, u16& scratch, DefinitionFields& f) {
    CodePage::ColumnCutter cut(cp, line);
    f.SlotCode.clear();
    cut.CutAppend(8, 10, f.SlotCode);
    CutTrimmed(cut, 20, 41, scratch, f.KeyName);
    CutTrimmed(cut, 57, 85, scratch, f.CommandName);
}

// a TAB b, with room for more bytes to follow.
u16 JoinWithTab(u16v a, u16v b, size_t more = 0) {
    u16 row;
    row.reserve(a.size() + 1 + b.size() + more);
    row.append(a).append(1, u'\t').append(b);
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
            const bool drive = group == 4;   // drive commands show their key after two blanks
            u16 row = JoinWithTab(f.SlotCode, f.CommandName, drive ? 2 + f.KeyName.size() : 0);
            if (drive) row.append(u"  ").append(f.KeyName);
            commands[static_cast<size_t>(group)]->Add(std::move(row));
        }
    }
    for (TStringList* group : commands) group->Lines.insert(group->Lines.begin(), kNoFunctionRow);
}

}  // namespace kfk
