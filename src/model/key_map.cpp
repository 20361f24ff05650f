/*
 * Keeps the bindings in parallel lists: within a category, row n of the assignments and row n of
 * the defaults belong to the same key. Binding and the default queries check the category and row
 * first and give false or an empty command outside the range. Binding overwrites only the
 * command's code and text, so a key keeps its slot, name and default code through every edit.
 */
#include "model/key_map.h"

#include "model/assignments.h"

namespace kfk {

namespace {
u16 JoinWithTab(u16v a, u16v b) {
    u16 row;
    row.reserve(a.size() + 1 + b.size());
    row.append(a).append(1, u'\t').append(b);
    return row;
}
}  // namespace

void KeyMap::Clear() {
    for (auto& l : keys_) l.clear();
    for (auto& l : commands_) l.clear();
    for (auto& l : assignments_) l.clear();
    for (auto& l : defaults_) l.clear();
}

bool KeyMap::Bind(size_t category, size_t row, const Command& command) {
    if (category >= kCategoryCount || row >= assignments_[category].size()) return false;
    Assignment& a = assignments_[category][row];
    a.CommandCode = command.Code;
    a.CommandText = command.Text;
    return true;
}

Command KeyMap::DefaultCommand(size_t category, size_t row) const {
    if (category >= kCategoryCount || row >= defaults_[category].size()) return {};
    return defaults_[category][row];
}

// The defaults go by assignment row, so they are emptied together with the rows. The explicit
// clears leave both lists surely empty after the move.
std::array<std::vector<Assignment>, kKeyCategories.size()> KeyMap::TakeAssignments() {
    auto taken = std::move(assignments_);
    for (auto& l : assignments_) l.clear();
    for (auto& l : defaults_) l.clear();
    return taken;
}

// With a default code "123" that names no command, a key without a command counts as unchanged,
// while one bound to "045" counts as changed.
bool KeyMap::ChangedFromDefault(size_t category, size_t row) const {
    if (category >= kCategoryCount || row >= assignments_[category].size()) return false;
    const Assignment& a = assignments_[category][row];
    const Command& def = defaults_[category][row];
    // A command row always has a name: an empty text is a default code that names no command.
    const bool defaultNamesNone = def.Text.empty();
    if (defaultNamesNone && (a.CommandCode.empty() || a.CommandCode == def.Code)) return false;
    return a.CommandCode != a.DefaultCode;
}

TStringList KeyMap::KeyRows(size_t category) const {
    TStringList rows;
    for (const CatalogueKey& k : Keys(category)) rows.Add(JoinWithTab(k.SlotCode, k.KeyName));
    return rows;
}

TStringList KeyMap::CommandRows(size_t group) const {
    TStringList rows;
    for (const Command& c : Commands(group)) rows.Add(JoinWithTab(c.Code, c.Text));
    return rows;
}

TStringList KeyMap::AssignmentRows(size_t category) const {
    TStringList rows;
    for (const Assignment& a : Assignments(category)) rows.Add(JoinAssignmentRow(a));
    return rows;
}

}  // namespace kfk
