/*
 * Keeps undo and redo stacks of key-map changes and, apart from them, a copy of the command codes
 * a map held at one moment. Bind edits the map and records the edit, while RecordDifference and
 * Record take a step the map already shows; recording a step empties the redo stack. Undo and Redo
 * write the step's old or new commands back by category and row, then move the step to the other
 * stack. Steps hold positions, so they fit only a map whose rows stay where they were.
 */
#include "model/edit_history.h"

namespace kfk {

namespace {
bool SameCommand(const Assignment& a, const Command& c) { return a.CommandCode == c.Code && a.CommandText == c.Text; }
Command CommandOf(const Assignment& a) { return {a.CommandCode, a.CommandText}; }
// Undo, Redo and LastUnrestored return references, so their empty answers need objects that
// outlive the call.
const std::vector<BindingChange> kNoChanges;
const std::vector<UnrestoredKey> kNoKeys;
}  // namespace

void EditHistory::Clear() {
    undo_.clear();
    redo_.clear();
}

bool EditHistory::Bind(KeyMap& map, size_t category, size_t row, const Command& command) {
    if (category >= KeyMap::kCategoryCount || row >= map.Assignments(category).size()) return false;
    const Assignment& a = map.Assignments(category)[row];
    if (SameCommand(a, command)) return false;
    // The old command is copied before map.Bind, because a refers into the map's own row.
    BindingChange change{category, row, CommandOf(a), command};
    map.Bind(category, row, command);
    undo_.push_back({{std::move(change)}, {}});
    redo_.clear();
    return true;
}

bool EditHistory::RecordDifference(const std::array<std::vector<Assignment>, KeyMap::kCategoryCount>& before,
                                   const KeyMap& map) {
    std::vector<BindingChange> step;
    for (size_t c = 0; c < KeyMap::kCategoryCount; ++c) {
        const std::vector<Assignment>& now = map.Assignments(c);
        // Sizes are compared before before[c][r] is read. A mismatch in a later category also
        // drops the changes gathered so far.
        if (now.size() != before[c].size()) {
            Clear();
            return false;
        }
        for (size_t r = 0; r < now.size(); ++r) {
            if (now[r].SlotCode != before[c][r].SlotCode) {
                Clear();
                return false;
            }
            if (!SameCommand(now[r], CommandOf(before[c][r])))
                step.push_back({c, r, CommandOf(before[c][r]), CommandOf(now[r])});
        }
    }
    return Record({std::move(step), {}});
}

bool EditHistory::Record(HistoryStep step) {
    if (step.Changes.empty() && step.Unrestored.empty()) return false;
    undo_.push_back(std::move(step));
    redo_.clear();
    return true;
}

const std::vector<BindingChange>& EditHistory::Undo(KeyMap& map) {
    if (undo_.empty()) return kNoChanges;
    // Backwards, so a step that changed one key twice ends at its first Before.
    const std::vector<BindingChange>& step = undo_.back().Changes;
    for (auto it = step.rbegin(); it != step.rend(); ++it) map.Bind(it->Category, it->Row, it->Before);
    // step refers into undo_ and is not used after this move; the result is read from redo_
    // instead. It lasts only until the history next changes.
    redo_.push_back(std::move(undo_.back()));
    undo_.pop_back();
    return redo_.back().Changes;
}

const std::vector<BindingChange>& EditHistory::Redo(KeyMap& map) {
    if (redo_.empty()) return kNoChanges;
    const std::vector<BindingChange>& step = redo_.back().Changes;
    // Forwards, unlike Undo: a key changed A to B to C in one step gets B, then C.
    for (const BindingChange& change : step) map.Bind(change.Category, change.Row, change.After);
    undo_.push_back(std::move(redo_.back()));
    redo_.pop_back();
    return undo_.back().Changes;
}

const BindingChange* EditHistory::LastSingleChange() const {
    return !undo_.empty() && undo_.back().Changes.size() == 1 ? &undo_.back().Changes.front() : nullptr;
}

const std::vector<UnrestoredKey>& EditHistory::LastUnrestored() const {
    return redo_.empty() ? kNoKeys : redo_.back().Unrestored;
}

void SavedBindings::Take(const KeyMap& map) {
    for (size_t c = 0; c < KeyMap::kCategoryCount; ++c) {
        codes_[c].clear();
        for (const Assignment& a : map.Assignments(c)) codes_[c].push_back(a.CommandCode);
    }
}

bool SavedBindings::Differs(const KeyMap& map, size_t category, size_t row) const {
    const std::vector<Assignment>& now = map.Assignments(category);
    if (row >= now.size()) return false;
    // A row added since Take counts as different. Only command codes are compared, not texts, and
    // category must be below kCategoryCount.
    return row >= codes_[category].size() || codes_[category][row] != now[row].CommandCode;
}

bool SavedBindings::AnyDiffers(const KeyMap& map) const {
    for (size_t c = 0; c < KeyMap::kCategoryCount; ++c)
        for (size_t r = 0; r < map.Assignments(c).size(); ++r)
            if (Differs(map, c, r)) return true;
    return false;
}

}  // namespace kfk
