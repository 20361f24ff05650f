// The key-map document: the one key map every window shows and edits. It
// holds the map, its undo and redo history, the bindings as last read or
// saved (for the unsaved marks), each layer's sheet (what the keyboard
// drawing and the export show), the command search, and the key and command
// the user has chosen. Every change is a method here and ends by telling the
// observers what it touched; a window changes the map only through these
// methods and learns of every change, its own included, from the notice.
#pragma once
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "model/command_search.h"
#include "model/edit_history.h"
#include "model/key_map.h"
#include "model/key_sheet.h"

namespace kfk {

class CodePage;

// A catalogued key: its category and its row in that category's assignments.
struct KeyRef {
    size_t Category = 0, Row = 0;
    friend bool operator==(const KeyRef&, const KeyRef&) = default;
};

// What one change of the document touched.
struct KeyMapChange {
    enum class Kind {
        Catalogues,   // a read: the keys and commands themselves may be others now
        Bindings,     // the keys in Keys run other commands (their marks may have changed)
        SavedPoint,   // a save: any key's unsaved mark may have changed, no binding did
        Selection,    // the current key, the shown layer or the chosen command
    };
    Kind What;
    std::vector<KeyRef> Keys;
};

class KeyMapObserver {
public:
    virtual void KeyMapChanged(const KeyMapChange& change) = 0;

protected:
    ~KeyMapObserver() = default;
};

class KeyMapDocument {
public:
    KeyMapDocument() = default;
    KeyMapDocument(const KeyMapDocument&) = delete;
    KeyMapDocument& operator=(const KeyMapDocument&) = delete;

    void AddObserver(KeyMapObserver& observer);
    void RemoveObserver(KeyMapObserver& observer);

    // --- What the map is -------------------------------------------------
    const KeyMap& Map() const { return map_; }
    const SavedBindings& Saved() const { return saved_; }
    bool Empty() const;   // no key catalogued: no definition file was read
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    // The key runs another command than its definition line binds it to. A
    // key that runs no command of the catalogue and whose default names none
    // either is at its default: there is nothing a reset could change.
    bool ChangedFromDefault(KeyRef key) const;
    bool Unsaved(KeyRef key) const;
    bool HasUnsavedChanges() const { return unsavedCount_ > 0; }
    // The next save writes this key's line otherwise than the key file has
    // it, though the key runs what it ran when read: its code names no
    // command, and a save writes the slot code in its place.
    bool RewrittenBySave(KeyRef key) const;
    // The next save writes some line otherwise than the key file has it
    // although nothing was changed: a key above, or a line of no key that
    // is longer than 103 bytes or whose code differs from the definition
    // file's. The check before closing asks then, so the title says so too.
    bool SaveRewritesUnchanged() const;
    // The command the last binding took from its key (not the no-function
    // command), while that binding is the last step; null otherwise.
    const std::optional<Command>& DisplacedCommand() const { return displaced_; }

    // A layer's keys as the keyboard drawing and the export show them, kept
    // up to date by every change (built once per change, not per look).
    const std::vector<SheetKey>& Sheet(size_t category) const;
    // The sheet row of a key of the layer by its slot within the layer
    // (0..255); null when the layer does not catalogue it.
    const SheetKey* SheetKeyAt(size_t category, int vk) const;
    // The key of a slot (0..767) in the layer the slot belongs to; nothing
    // when that layer does not catalogue it.
    std::optional<KeyRef> KeyOfSlot(int slot) const;
    // The key a key press names: the virtual-key code in the layer of the
    // modifiers; nothing when no layer has those modifiers or it does not
    // catalogue the key.
    std::optional<KeyRef> KeyOfPress(uint16_t vk, bool shift, bool ctrl) const;
    // The commands whose code or text contains the text (folded), in the
    // order the command lists show them.
    std::vector<CommandMatch> FindCommands(u16v text);

    // Keys the definition file lists but no save can write: their slot code
    // names no line of it, a line of another layer, or a line an earlier key
    // already has (the first key of a slot is the one the keyboard shows and
    // the save writes). They
    // keep what they run; a binding of them is refused.
    bool Editable(KeyRef key) const;
    const std::vector<KeyRef>& UneditableKeys() const { return uneditableKeys_; }

    // --- The user's choice, shared by every window -----------------------
    // The layer shown, the current key in it (none in an empty layer) and
    // the command chosen to bind next (none when no command row is selected).
    size_t Layer() const { return layer_; }
    std::optional<KeyRef> CurrentKey() const { return current_; }
    const std::optional<Command>& ChosenCommand() const { return chosen_; }
    void SetLayer(size_t category);
    void SetCurrentKey(std::optional<KeyRef> key);
    void ChooseCommand(std::optional<Command> command);
    // Whether bindings may be made now (the main window's lists are enabled).
    bool Editable() const { return editable_; }
    void SetEditable(bool editable) { editable_ = editable; }

    // --- Changes ----------------------------------------------------------
    // Reads the catalogues from catalogue (the definition file's lines as
    // the read decoded them; null keeps the catalogues) and the bindings
    // from source (the key file, or the definition file standing in for it)
    // with the defaults of definition; returns the loaded key-file image. The read is a step of the history:
    // undoing it brings back the bindings the map had before, by slot, so
    // unsaved work survives a read or an initialisation. Over the same
    // catalogue the earlier history is kept; over another one it cannot be
    // replayed and only the read's own step remains.
    TStringList Read(const TStringList* catalogue, const TStringList& source, const TStringList& definition,
                     const CodePage& cp);
    // The same, the image written over image, whose lines' buffers are
    // reused. image is written before the observers hear of the read.
    void Read(const TStringList* catalogue, const TStringList& source, const TStringList& definition,
              const CodePage& cp, TStringList& image);
    // No definition file: no keys, no commands, no history.
    void Clear();
    // Binds the command to the key, as one undoable step. False when the key
    // does not exist or already runs the command.
    bool Bind(KeyRef key, const Command& command);
    bool Reset(KeyRef key);
    bool Unbind(KeyRef key);
    // The two keys exchange their commands, as one undoable step (the keys
    // may be of different layers). False, and nothing changes, when either
    // key is not editable, they are the same key, or they run the same command.
    bool Swap(KeyRef a, KeyRef b);
    // Binds every key to its command, as one undoable step (one Ctrl+Z takes
    // them all back). Keys that are not editable, do not exist or already run
    // their command are left out; a key named twice takes its last command.
    // Returns how many keys changed (0: nothing recorded).
    size_t BindAll(const std::vector<std::pair<KeyRef, Command>>& binds);
    // Every editable key gets the command source (the lines of a key file,
    // such as an earlier version of it) binds its slot to, as one undoable
    // step; the saved point stays, so the keys show as not saved. A code
    // that names no command of the catalogue leaves its key as it is and is
    // listed in unknown (slot code, code). Answers how many keys changed.
    size_t ApplyBindings(const TStringList& source, std::vector<std::pair<u16, u16>>* unknown = nullptr);
    bool Undo();
    bool Redo();
    // The keys the last undo of a read could not bring back (empty otherwise).
    const std::vector<UnrestoredKey>& Unrestored() const { return unrestored_; }
    // The map was written to the key file: the unsaved marks count from here.
    void MarkSaved();

private:
    void Notify(const KeyMapChange& change);
    void BindingsChanged(const std::vector<BindingChange>& changes);
    // After a read or a save nothing differs from the saved point; the
    // sheets are built again when next looked at.
    void SavedPointTaken();
    void BuildSheet(size_t category) const;
    void UpdateKey(size_t category, size_t row);
    HistoryStep ReadStep(const std::array<std::vector<Assignment>, KeyMap::kCategoryCount>& before,
                         bool sameCatalogue);

    KeyMap map_;
    SavedBindings saved_;
    EditHistory history_;
    // Built on the first look after a read or a save, then kept key by key.
    mutable std::array<std::vector<SheetKey>, KeyMap::kCategoryCount> sheets_;
    mutable std::array<std::array<int, 256>, KeyMap::kCategoryCount> sheetIndex_{};
    mutable std::array<bool, KeyMap::kCategoryCount> sheetBuilt_{};
    // What the next save would write otherwise than the key file as read:
    // per key, and whether any line of no key.
    std::array<std::vector<bool>, KeyMap::kCategoryCount> rewritten_;
    bool otherLinesRewritten_ = false;
    std::vector<KeyRef> uneditableKeys_;
    std::array<std::vector<bool>, KeyMap::kCategoryCount> uneditable_;
    void FindRewrites(const TStringList& source, const TStringList& definition, const TStringList& image,
                      const CodePage& cp);
    // Per key: not saved yet; and how many are.
    std::array<std::vector<bool>, KeyMap::kCategoryCount> unsaved_;
    size_t unsavedCount_ = 0;
    std::optional<Command> displaced_;
    std::optional<CommandSearch> search_;
    std::vector<UnrestoredKey> unrestored_;
    size_t layer_ = 0;
    std::optional<KeyRef> current_;
    std::optional<Command> chosen_;
    bool editable_ = true;
    std::vector<KeyMapObserver*> observers_;
};

}  // namespace kfk
