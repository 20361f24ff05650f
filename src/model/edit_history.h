// Editing the key map with a memory: every change of a binding since the last
// read is one step that can be undone and redone, and the map remembers the
// commands it had when it was last read or saved, so the views can mark the
// keys that differ from their defaults and the keys not saved yet.
#pragma once
#include <vector>

#include "model/key_map.h"

namespace kfk {

// One key's change: where it is and the command before and after.
struct BindingChange {
    size_t Category, Row;
    Command Before, After;
};

// A key the undo of a step cannot bring back: its slot is no longer
// catalogued, or the command it ran is no longer in the catalogue.
struct UnrestoredKey {
    u16 SlotCode, KeyName, CommandCode, CommandText;
};

// One action's changes, and what its undo cannot restore.
struct HistoryStep {
    std::vector<BindingChange> Changes;
    std::vector<UnrestoredKey> Unrestored;
};

// The undo and redo stacks. A step holds every change one action made (one
// for a binding, many for a difference file); undoing it costs its own
// changes, never a re-read.
class EditHistory {
public:
    void Clear();

    // Binds command to the key and records the change. False, and nothing is
    // recorded, when there is no such row or the key already runs the command
    // (a step that changes nothing would make Ctrl+Z seem to do nothing).
    bool Bind(KeyMap& map, size_t category, size_t row, const Command& command);
    // The key gets the command its definition line binds it to.
    bool Reset(KeyMap& map, size_t category, size_t row) {
        return Bind(map, category, row, map.DefaultCommand(category, row));
    }
    // The key gets the no-function command.
    bool Unbind(KeyMap& map, size_t category, size_t row) {
        return Bind(map, category, row, Command{kNoFunctionCode, kNoFunctionText});
    }

    // Records, as one step, every key whose command differs between before
    // (the assignments of the same catalogue) and the map as it is now. A
    // before of another shape (the definition file changed its keys) cannot
    // be undone into: the history is cleared instead. False when nothing
    // differs.
    bool RecordDifference(const std::array<std::vector<Assignment>, KeyMap::kCategoryCount>& before,
                          const KeyMap& map);
    // Records a step already made on the map. False, and nothing recorded,
    // when it holds neither a change nor a key it cannot restore.
    bool Record(HistoryStep step);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // Undoes or redoes the last step; returns its changes (empty when there
    // was none), for the views to refresh those rows alone.
    const std::vector<BindingChange>& Undo(KeyMap& map);
    const std::vector<BindingChange>& Redo(KeyMap& map);

    // The change of the last step done, when that step was one key's change;
    // null after an undo, a multi-key step, or when there is none.
    const BindingChange* LastSingleChange() const;
    // The keys the step last undone could not restore.
    const std::vector<UnrestoredKey>& LastUnrestored() const;

private:
    std::vector<HistoryStep> undo_, redo_;
};

// The commands of every key as last read or saved: a key whose command
// differs from it has a change not on disk yet.
class SavedBindings {
public:
    void Take(const KeyMap& map);
    bool Differs(const KeyMap& map, size_t category, size_t row) const;
    bool AnyDiffers(const KeyMap& map) const;

private:
    std::array<std::vector<u16>, KeyMap::kCategoryCount> codes_;
};

}  // namespace kfk
