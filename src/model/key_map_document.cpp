/*
 * Carries out reads, edits, undo and save marks on one key map and keeps the facts derived from it
 * in step: unsaved flags, lines a save would rewrite, keys that can't be edited, drawn sheets and
 * the search index. Read replaces the bindings, takes a new saved point and then works out the
 * flags. An edit changes the map, records a history step and passes its changes to
 * BindingsChanged, which refreshes the flags before observers hear of it. Sheets and search are
 * built on first use and dropped when their source changes.
 */
#include "model/key_map_document.h"

#include <algorithm>
#include <unordered_map>

#include "model/command_index.h"
#include "model/key_file.h"
#include "platform/codepage.h"

namespace kfk {

namespace {

Command CommandOf(const Assignment& a) { return {a.CommandCode, a.CommandText}; }

// Compares slot codes only, by layer and in order; commands are ignored. Rows 065, 066 against
// 066, 065 do not match. A match means a row number still names the same key, which lets history
// steps recorded earlier stay valid.
bool SameShape(const std::array<std::vector<Assignment>, KeyMap::kCategoryCount>& before, const KeyMap& map) {
    for (size_t c = 0; c < KeyMap::kCategoryCount; ++c) {
        const std::vector<Assignment>& now = map.Assignments(c);
        if (now.size() != before[c].size()) return false;
        for (size_t r = 0; r < now.size(); ++r)
            if (now[r].SlotCode != before[c][r].SlotCode) return false;
    }
    return true;
}

}  // namespace

// Keeps the address only, so the observer must outlive its registration and remove itself first.
// Adding it twice still gives it one call per change.
void KeyMapDocument::AddObserver(KeyMapObserver& observer) {
    if (std::find(observers_.begin(), observers_.end(), &observer) == observers_.end())
        observers_.push_back(&observer);
}

void KeyMapDocument::RemoveObserver(KeyMapObserver& observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), &observer), observers_.end());
}

void KeyMapDocument::Notify(const KeyMapChange& change) {
    // A copy: an observer may add or remove observers (a window opening or closing).
    const std::vector<KeyMapObserver*> observers = observers_;
    // The second look at the live list skips an observer that an earlier one removed during this
    // round, as its object may be gone. One added during the round first hears of the next change.
    for (KeyMapObserver* o : observers)
        if (std::find(observers_.begin(), observers_.end(), o) != observers_.end()) o->KeyMapChanged(change);
}

bool KeyMapDocument::Empty() const {
    for (size_t c = 0; c < KeyMap::kCategoryCount; ++c)
        if (!map_.Assignments(c).empty()) return false;
    return true;
}

bool KeyMapDocument::ChangedFromDefault(KeyRef key) const { return map_.ChangedFromDefault(key.Category, key.Row); }

// The pointer leads into the cached sheet: a later binding alters what it shows, and a rebuild
// after a read or a save ends its life. Use it at once rather than store it.
const SheetKey* KeyMapDocument::SheetKeyAt(size_t category, int vk) const {
    if (category >= KeyMap::kCategoryCount || vk < 0 || vk > 255) return nullptr;
    if (!sheetBuilt_[category]) BuildSheet(category);
    const int row = sheetIndex_[category][static_cast<size_t>(vk)];
    return row < 0 ? nullptr : &sheets_[category][static_cast<size_t>(row)];
}

std::optional<KeyRef> KeyMapDocument::KeyOfSlot(int slot) const {
    if (slot < 0 || slot >= kSlotCount) return std::nullopt;
    // A layer spans 256 slots, so slot 300 falls in layer 1. The slot less that layer's first slot
    // is the virtual key to look up.
    const auto category = static_cast<size_t>(slot / 256);
    const SheetKey* key = SheetKeyAt(category, slot - kKeyCategories[category].FirstSlot);
    if (!key) return std::nullopt;
    return KeyRef{category, key->Row};
}

std::optional<KeyRef> KeyMapDocument::KeyOfPress(uint16_t vk, bool shift, bool ctrl) const {
    const std::optional<size_t> category = CategoryOfModifiers(shift, ctrl);
    if (!category || vk > 255) return std::nullopt;
    const SheetKey* key = SheetKeyAt(*category, vk);
    if (!key) return std::nullopt;
    return KeyRef{*category, key->Row};
}

std::vector<CommandMatch> KeyMapDocument::FindCommands(u16v text) {
    // Built over the map at the first search and kept for later ones; Read and Clear drop it, so
    // the next search sees the new catalogue.
    if (!search_) search_.emplace(map_);
    return search_->Find(text);
}

// Moving to another layer drops the current key, since that key belongs to the old one. Naming the
// layer already shown keeps the key and tells nobody.
void KeyMapDocument::SetLayer(size_t category) {
    if (category >= KeyMap::kCategoryCount || (layer_ == category && !current_)) return;
    if (layer_ == category && current_ && current_->Category == category) return;
    layer_ = category;
    current_.reset();
    Notify({KeyMapChange::Kind::Selection, {}});
}

// A key outside the map is ignored and the old selection stays. A valid key brings its layer with
// it, while an empty one clears the selection and leaves the layer as it is.
void KeyMapDocument::SetCurrentKey(std::optional<KeyRef> key) {
    if (key && (key->Category >= KeyMap::kCategoryCount || key->Row >= map_.Assignments(key->Category).size())) return;
    if (key == current_ && (!key || key->Category == layer_)) return;
    current_ = key;
    if (key) layer_ = key->Category;
    Notify({KeyMapChange::Kind::Selection, {}});
}

void KeyMapDocument::ChooseCommand(std::optional<Command> command) {
    const bool same = command.has_value() == chosen_.has_value() &&
                      (!command || (command->Code == chosen_->Code && command->Text == chosen_->Text));
    if (same) return;
    chosen_ = std::move(command);
    Notify({KeyMapChange::Kind::Selection, {}});
}

bool KeyMapDocument::Unsaved(KeyRef key) const {
    return key.Category < KeyMap::kCategoryCount && key.Row < unsaved_[key.Category].size() &&
           unsaved_[key.Category][key.Row];
}

// Makes the map as it stands the state that later edits are compared with. The flag arrays take
// their size from the current rows, so this must follow any change of rows and come before
// FindRewrites, which writes rewritten_ by index. Sheets are dropped because they too are built
// against the saved point.
void KeyMapDocument::SavedPointTaken() {
    saved_.Take(map_);
    unsavedCount_ = 0;
    for (size_t c = 0; c < KeyMap::kCategoryCount; ++c) {
        unsaved_[c].assign(map_.Assignments(c).size(), false);
        rewritten_[c].assign(map_.Assignments(c).size(), false);
        sheetBuilt_[c] = false;
    }
    // FindRewrites scans the other lines only while this is false; left true from an earlier read,
    // it would skip the scan and keep the old answer.
    otherLinesRewritten_ = false;
}

// A key outside the map counts as not editable, so Bind, Swap and BindAll can index the rows
// freely once this has said yes. After Clear there are no flags, hence no editable key.
bool KeyMapDocument::Editable(KeyRef key) const {
    return key.Category < KeyMap::kCategoryCount && key.Row < uneditable_[key.Category].size() &&
           !uneditable_[key.Category][key.Row];
}

void KeyMapDocument::FindRewrites(const TStringList& source, const TStringList& definition, const TStringList& image,
                                  const CodePage& cp) {
    uneditableKeys_.clear();
    const auto writable = WritableKeys(map_, definition.Count());
    for (size_t c = 0; c < KeyMap::kCategoryCount; ++c) {
        uneditable_[c].assign(writable[c].size(), false);
        for (size_t r = 0; r < writable[c].size(); ++r) {
            if (writable[c][r]) continue;
            uneditable_[c][r] = true;
            uneditableKeys_.push_back({c, r});
        }
    }
    // The lines the save builds from a key: the key's code, or its slot code
    // when it runs no command, before bytes 4-103 of its definition line. The
    // image read holds bytes 1-3 of the source line before the same bytes, so
    // the two differ exactly when the codes do.
    std::vector<bool> keyLine(definition.Count(), false);
    u16 code;
    for (size_t c = 0; c < KeyMap::kCategoryCount; ++c) {
        const std::vector<Assignment>& rows = map_.Assignments(c);
        for (size_t r = 0; r < rows.size(); ++r) {
            const auto slot = ParseInt32(rows[r].SlotCode);
            if (!slot || *slot < 0) continue;
            const auto n = static_cast<size_t>(*slot);
            if (n < keyLine.size()) keyLine[n] = true;
            const u16& written = rows[r].CommandCode.empty() ? rows[r].SlotCode : rows[r].CommandCode;
            // The source ends before this slot, so a save would add the line: that counts as a
            // rewrite.
            if (n >= source.Count()) {
                rewritten_[c][r] = true;
                continue;
            }
            // Three ASCII units are three bytes in every code page: no cut needed.
            const u16& line = source[n];
            if (line.size() >= 3 && line[0] < 0x80 && line[1] < 0x80 && line[2] < 0x80) {
                rewritten_[c][r] = line.compare(0, 3, written) != 0;
                continue;
            }
            // The buffer is shared by all rows and CutAppend adds to it, so it must be emptied
            // first.
            code.clear();
            CodePage::ColumnCutter(cp, line).CutAppend(1, 3, code);
            rewritten_[c][r] = code != written;
        }
    }
    // A line of no key is written whole from the definition file; the image
    // read has the key file's bytes 1-3 before the same line's bytes 4-103.
    // Lines of one length whose first three units are the same ASCII differ
    // nowhere else, so only the rest of the lines is compared in full.
    auto same = [](const u16& a, const u16& b) {
        if (a.size() != b.size()) return false;
        if (a.size() >= 3 && a[0] < 0x80 && a[1] < 0x80 && a[2] < 0x80)
            return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
        return a == b;
    };
    // One flag serves all lines of no key, so the scan stops at the first difference. A line the
    // image lacks counts as one.
    for (size_t n = 0; n < definition.Count() && !otherLinesRewritten_; ++n)
        if (!keyLine[n] && (n >= image.Count() || !same(definition[n], image[n]))) otherLinesRewritten_ = true;
}

// Leaves out keys with unsaved edits, whose lines change because of the edit. Undo such an edit
// back to the saved binding and the key is reported again.
bool KeyMapDocument::RewrittenBySave(KeyRef key) const {
    return key.Category < KeyMap::kCategoryCount && key.Row < rewritten_[key.Category].size() &&
           rewritten_[key.Category][key.Row] && !Unsaved(key);
}

bool KeyMapDocument::SaveRewritesUnchanged() const {
    if (otherLinesRewritten_) return true;
    for (size_t c = 0; c < KeyMap::kCategoryCount; ++c)
        for (size_t r = 0; r < rewritten_[c].size(); ++r)
            if (rewritten_[c][r] && !unsaved_[c][r]) return true;
    return false;
}

// The index stores row numbers, and SheetKeyAt and UpdateKey use a row as a position in the sheet.
// The sheet must therefore hold one entry per row, in row order. An index of -1 means that no key
// of this layer has that virtual key.
void KeyMapDocument::BuildSheet(size_t category) const {
    sheets_[category] = SheetLayer(map_, saved_, category);
    sheetIndex_[category].fill(-1);
    for (const SheetKey& key : sheets_[category]) {
        // Two lines of one slot: the first is the key the drawing shows, as a read finds the first.
        if (key.Vk >= 0 && sheetIndex_[category][static_cast<size_t>(key.Vk)] < 0)
            sheetIndex_[category][static_cast<size_t>(key.Vk)] = static_cast<int>(key.Row);
    }
    sheetBuilt_[category] = true;
}

const std::vector<SheetKey>& KeyMapDocument::Sheet(size_t category) const {
    // at() throws for a layer out of range, where SheetKeyAt returns null.
    if (!sheetBuilt_.at(category)) BuildSheet(category);
    return sheets_[category];
}

// The count moves only when the flag flips, so it stays equal to the number of set flags however
// often a key is updated. Binding a saved key anew adds one; undoing that takes it off again.
void KeyMapDocument::UpdateKey(size_t category, size_t row) {
    const bool now = saved_.Differs(map_, category, row);
    if (unsaved_[category][row] != now) {
        unsaved_[category][row] = now;
        now ? ++unsavedCount_ : --unsavedCount_;
    }
    if (sheetBuilt_[category]) sheets_[category][row] = SheetKeyOfRow(map_, saved_, category, row);
}

// Refreshes all changed keys before the single notification, so an observer that looks at another
// key of the same step does not see it half updated. The map must already hold the new bindings.
void KeyMapDocument::BindingsChanged(const std::vector<BindingChange>& changes) {
    KeyMapChange change{KeyMapChange::Kind::Bindings, {}};
    change.Keys.reserve(changes.size());
    for (const BindingChange& c : changes) {
        UpdateKey(c.Category, c.Row);
        change.Keys.push_back({c.Category, c.Row});
    }
    Notify(change);
}

// Builds the step that lets Undo take back a read: Before is the old binding, After the one just
// read. A key that ran 412 and now runs 500 gives the change 412 to 500. Bindings with no key or
// command to return to go into Unrestored. Call it once the map holds the new rows.
HistoryStep KeyMapDocument::ReadStep(const std::array<std::vector<Assignment>, KeyMap::kCategoryCount>& before,
                                     bool sameCatalogue) {
    HistoryStep step;
    // The commands of the new catalogue by code, the first of a code winning as a read finds it.
    std::unordered_map<u16, const Command*> commands;
    auto commandOf = [&](const u16& code) -> const Command* {
        if (commands.empty())
            for (size_t g = 0; g < KeyMap::kGroupCount; ++g)
                for (const Command& c : map_.Commands(g)) commands.emplace(c.Code, &c);
        const auto it = commands.find(code);
        return it == commands.end() ? nullptr : it->second;
    };
    for (size_t c = 0; c < KeyMap::kCategoryCount; ++c) {
        const std::vector<Assignment>& now = map_.Assignments(c);
        // The new rows by slot code: the same rows when the catalogue is the same.
        std::unordered_map<u16, size_t> rowOfSlot;
        if (!sameCatalogue)
            for (size_t r = 0; r < now.size(); ++r) rowOfSlot.emplace(now[r].SlotCode, r);
        for (size_t r = 0; r < before[c].size(); ++r) {
            const Assignment& old = before[c][r];
            std::optional<size_t> row;
            if (sameCatalogue) row = r;
            else if (const auto it = rowOfSlot.find(old.SlotCode); it != rowOfSlot.end()) row = it->second;
            const bool wasFree = old.CommandCode.empty() || old.CommandCode == kNoFunctionCode;
            if (!row) {
                // A key that ran nothing loses nothing when it leaves the catalogue, so it isn't
                // reported.
                if (!wasFree) step.Unrestored.push_back({old.SlotCode, old.KeyName, old.CommandCode, old.CommandText});
                continue;
            }
            const Assignment& fresh = now[*row];
            if (fresh.CommandCode == old.CommandCode && fresh.CommandText == old.CommandText) continue;
            Command restore = CommandOf(old);
            // Over the same catalogue every binding the map held is one it
            // can hold again, a reset to a default code that names no command
            // among them; over another one a code must name a command there.
            if (!sameCatalogue && !old.CommandCode.empty()) {
                const Command* found = commandOf(old.CommandCode);
                if (!found) {
                    step.Unrestored.push_back({old.SlotCode, old.KeyName, old.CommandCode, old.CommandText});
                    continue;
                }
                restore = *found;
            }
            // Taking the new catalogue's command can remove the difference. If 412 only got a new
            // text and the file still binds 412, restore now equals the fresh binding and there is
            // nothing to undo.
            if (restore.Code == fresh.CommandCode && restore.Text == fresh.CommandText) continue;
            step.Changes.push_back({c, *row, std::move(restore), CommandOf(fresh)});
        }
    }
    return step;
}

TStringList KeyMapDocument::Read(const TStringList* catalogue, const TStringList& source,
                                 const TStringList& definition, const CodePage& cp) {
    TStringList image;
    Read(catalogue, source, definition, cp, image);
    return image;
}

void KeyMapDocument::Read(const TStringList* catalogue, const TStringList& source, const TStringList& definition,
                          const CodePage& cp, TStringList& image) {
    // The old bindings must be taken out before the reads below replace them; ReadStep needs them
    // afterwards.
    const auto before = map_.TakeAssignments();
    if (catalogue) map_.ReadCatalogues(*catalogue, cp);
    map_.ReadAssignments(source, definition, cp, image);
    const bool sameCatalogue = SameShape(before, map_);
    // Recorded steps name keys by layer and row, so with other rows they would bind the wrong
    // keys. Clearing comes before Record, which leaves the read itself as a step to undo.
    if (!sameCatalogue) history_.Clear();
    history_.Record(ReadStep(before, sameCatalogue));
    SavedPointTaken();
    FindRewrites(source, definition, image, cp);
    search_.reset();
    displaced_.reset();
    unrestored_.clear();
    if (!sameCatalogue) {
        current_.reset();
        chosen_.reset();
    } else if (current_ && current_->Row >= map_.Assignments(current_->Category).size()) {
        current_.reset();
    }
    Notify({KeyMapChange::Kind::Catalogues, {}});
}

void KeyMapDocument::Clear() {
    map_.Clear();
    uneditableKeys_.clear();
    for (auto& flags : uneditable_) flags.clear();
    history_.Clear();
    SavedPointTaken();
    search_.reset();
    displaced_.reset();
    unrestored_.clear();
    current_.reset();
    chosen_.reset();
    Notify({KeyMapChange::Kind::Catalogues, {}});
}

// Returns false, with nobody notified, when the key is not editable or the history refuses the
// binding. displaced_ is set before observers run, so they can already ask for the command pushed
// out: a key going from 412 to 500 leaves 412 there, a free key leaves nothing.
bool KeyMapDocument::Bind(KeyRef key, const Command& command) {
    if (!Editable(key)) return false;
    if (!history_.Bind(map_, key.Category, key.Row, command)) return false;
    const BindingChange* change = history_.LastSingleChange();
    displaced_.reset();
    unrestored_.clear();
    if (change && !change->Before.Code.empty() && change->Before.Code != kNoFunctionCode) displaced_ = change->Before;
    BindingsChanged({*change});
    return true;
}

bool KeyMapDocument::Reset(KeyRef key) {
    // Checked here because the map is asked about the key before Bind makes its own test.
    if (key.Category >= KeyMap::kCategoryCount || key.Row >= map_.Assignments(key.Category).size()) return false;
    if (!map_.ChangedFromDefault(key.Category, key.Row)) return false;
    return Bind(key, map_.DefaultCommand(key.Category, key.Row));
}

bool KeyMapDocument::Unbind(KeyRef key) { return Bind(key, Command{kNoFunctionCode, kNoFunctionText}); }

bool KeyMapDocument::Swap(KeyRef a, KeyRef b) {
    if (!Editable(a) || !Editable(b) || a == b) return false;
    // Both commands are copied before either key is bound; otherwise the second key would get its
    // own command back. Binding the map directly and recording once makes the swap a single undo
    // step.
    const Command first = CommandOf(map_.Assignments(a.Category)[a.Row]);
    const Command second = CommandOf(map_.Assignments(b.Category)[b.Row]);
    if (first.Code == second.Code && first.Text == second.Text) return false;
    map_.Bind(a.Category, a.Row, second);
    map_.Bind(b.Category, b.Row, first);
    const std::vector<BindingChange> changes = {{a.Category, a.Row, first, second},
                                                {b.Category, b.Row, second, first}};
    history_.Record({changes, {}});
    displaced_.reset();
    unrestored_.clear();
    BindingsChanged(changes);
    return true;
}

// Collects the changes first and touches the map only when some remain, so a list that alters
// nothing leaves no empty step in the history.
size_t KeyMapDocument::BindAll(const std::vector<std::pair<KeyRef, Command>>& binds) {
    std::vector<BindingChange> changes;
    // A key named again takes its later command: its first change is the one kept, updated.
    std::unordered_map<size_t, size_t> changeOfKey;
    for (const auto& [key, command] : binds) {
        if (!Editable(key)) continue;
        // Layer and row in one number, unique while a layer has at most 65536 rows: layer 2, row 5
        // gives 0x20005.
        const size_t id = key.Category * 0x10000 + key.Row;
        const auto it = changeOfKey.find(id);
        if (it != changeOfKey.end()) {
            changes[it->second].After = command;
            continue;
        }
        const Command now = CommandOf(map_.Assignments(key.Category)[key.Row]);
        changeOfKey.emplace(id, changes.size());
        changes.push_back({key.Category, key.Row, now, command});
    }
    // Runs after repeated keys are merged: a key running 412 that is given 500 and then 412 ends
    // where it began and drops out. The positions in changeOfKey are no longer valid from here on.
    std::erase_if(changes, [](const BindingChange& c) {
        return c.Before.Code == c.After.Code && c.Before.Text == c.After.Text;
    });
    if (changes.empty()) return 0;
    for (const BindingChange& c : changes) map_.Bind(c.Category, c.Row, c.After);
    history_.Record({changes, {}});
    displaced_.reset();
    unrestored_.clear();
    BindingsChanged(changes);
    return changes.size();
}

// Takes bindings from key-file lines as an edit, so the saved point stays and one Undo reverts
// them all. Keys that aren't editable, or whose slot lies past the end of source, keep their
// command.
size_t KeyMapDocument::ApplyBindings(const TStringList& source, std::vector<std::pair<u16, u16>>* unknown) {
    // The first command of a code as a read finds it.
    const CommandIndex index(map_.AllCommands());
    std::vector<std::pair<KeyRef, Command>> binds;
    for (size_t c = 0; c < KeyMap::kCategoryCount; ++c) {
        for (size_t r = 0; r < map_.Assignments(c).size(); ++r) {
            if (!Editable(KeyRef{c, r})) continue;
            const Assignment& a = map_.Assignments(c)[r];
            const auto slot = ParseInt32(a.SlotCode);
            if (!slot || *slot < 0 || static_cast<size_t>(*slot) >= source.Count()) continue;
            const u16v code = u16v(source[static_cast<size_t>(*slot)]).substr(0, 3);
            const Command* command = index.Find(code);
            if (!command) {
                // A code naming no command is reported only if the key doesn't already hold that
                // same code.
                if (unknown && code != a.CommandCode) unknown->push_back({a.SlotCode, u16(code)});
                continue;
            }
            binds.push_back({KeyRef{c, r}, *command});
        }
    }
    return BindAll(binds);
}

// The flags are worked out anew against the saved point, so undoing an edit made before the last
// save marks its key unsaved. unrestored_ takes over what this step could not bring back, ready
// before observers are told.
bool KeyMapDocument::Undo() {
    if (!history_.CanUndo()) return false;
    const std::vector<BindingChange> changes = history_.Undo(map_);
    displaced_.reset();
    unrestored_ = history_.LastUnrestored();
    BindingsChanged(changes);
    return true;
}

bool KeyMapDocument::Redo() {
    if (!history_.CanRedo()) return false;
    const std::vector<BindingChange> changes = history_.Redo(map_);
    displaced_.reset();
    unrestored_.clear();
    BindingsChanged(changes);
    return true;
}

// Call it only after the file has been written, as it clears the unsaved and rewrite flags alike.
// The history is kept, so edits from before the save can still be undone.
void KeyMapDocument::MarkSaved() {
    SavedPointTaken();
    Notify({KeyMapChange::Kind::SavedPoint, {}});
}

}  // namespace kfk
