// Reading the catalogues from the definition file.
#include "model/catalogue.h"

#include <algorithm>

#include "model/key_map.h"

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

// Catalogue entries have always been rows "slot TAB name" and "code TAB
// text" cut at their first TAB: a TAB inside the slot code's columns moves
// the rest into the name, and every view and file keeps seeing it so.
void CutAtFirstTab(u16& first, u16& second) {
    const size_t tab = first.find(u'\t');
    if (tab == u16::npos) return;
    second = first.substr(tab + 1) + u"\t" + second;
    first.resize(tab);
}

void ReadFields(const CodePage& cp, u16v line, u16& scratch, DefinitionFields& f) {
    CodePage::ColumnCutter cut(cp, line);
    f.SlotCode.clear();
    cut.CutAppend(8, 10, f.SlotCode);
    CutTrimmed(cut, 20, 41, scratch, f.KeyName);
    CutTrimmed(cut, 57, 85, scratch, f.CommandName);
}

}  // namespace

DefinitionFields ReadDefinitionFields(u16v line, const CodePage& cp) {
    u16 scratch;
    DefinitionFields f;
    ReadFields(cp, line, scratch, f);
    return f;
}

void KeyMap::ReadCatalogues(const TStringList& definition, const CodePage& cp) {
    Clear();
    const int count = static_cast<int>(std::min<size_t>(definition.Count(), kSlotCount));
    for (auto& group : commands_) group.push_back({kNoFunctionCode, kNoFunctionText});
    u16 scratch;
    DefinitionFields f;
    for (int n = 0; n < count; ++n) {
        ReadFields(cp, definition[static_cast<size_t>(n)], scratch, f);
        const size_t category = *CategoryOfSlot(n);
        if (!f.KeyName.empty() && f.KeyName.size() > kKeyCategories[category].MinNameLength()) {
            CatalogueKey key{f.SlotCode, f.KeyName};
            CutAtFirstTab(key.SlotCode, key.KeyName);
            keys_[category].push_back(std::move(key));
        }
        if (!f.CommandName.empty()) {
            const auto group = static_cast<size_t>(CommandGroupOfLine(n));
            Command command{f.SlotCode, f.CommandName};
            // Drive commands show their key after two blanks.
            if (group == 4) command.Text.append(u"  ").append(f.KeyName);
            CutAtFirstTab(command.Code, command.Text);
            commands_[group].push_back(std::move(command));
        }
    }
}

}  // namespace kfk
