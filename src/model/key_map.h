// The key map: the keys and commands the definition file catalogues and the
// command bound to every catalogued key. The read operation builds it; it
// changes only through its own operations. The views are filled from it and
// the key file is written from it; nothing is ever read back from a view.
#pragma once
#include <array>
#include <vector>

#include "model/key_map_tables.h"

namespace kfk {

class CodePage;

// A catalogued key: its slot code (bytes 8-10 of its definition line) and name.
struct CatalogueKey {
    u16 SlotCode, KeyName;
};

// A command of the catalogue: its code and its text (for a drive command the
// name, two blanks and the key name of its own definition line).
struct Command {
    u16 Code, Text;
};

// What one catalogued key runs. An unmatched key (its slot's bound code names
// no command) has an empty command code and text. DefaultCode is the code
// the definition file itself binds to the slot (its line's bytes 1-3).
struct Assignment {
    u16 SlotCode, KeyName, CommandCode, CommandText, DefaultCode;
};

class KeyMap {
public:
    static constexpr size_t kCategoryCount = kKeyCategories.size();
    static constexpr size_t kGroupCount = kCommandGroupTexts.size();

    void Clear();

    // The key and command catalogues from lines 0..767 of the definition
    // file, each command group headed by the no-function command. Clears the
    // assignments.
    void ReadCatalogues(const TStringList& definition, const CodePage& cp);

    // Binds every catalogued key as source binds its slot: source is the key
    // file, or the definition file standing in for it. The bound code of a
    // slot is the first three characters of its source line; it is looked up
    // in the groups 1..5 in order, each top to bottom. A key whose slot code
    // is no line of the source, or whose code names no command, is unmatched.
    // Returns the loaded key-file image: per source line, its bytes 1-3 and
    // bytes 4-103 of the definition line of the same number.
    TStringList ReadAssignments(const TStringList& source, const TStringList& definition, const CodePage& cp);
    // The same, the image written over keyRead (ANSI), whose lines' buffers
    // are reused.
    void ReadAssignments(const TStringList& source, const TStringList& definition, const CodePage& cp,
                         TStringList& keyRead);

    const std::vector<CatalogueKey>& Keys(size_t category) const { return keys_.at(category); }
    const std::vector<Command>& Commands(size_t group) const { return commands_.at(group); }
    // Every group's commands at once, in the order a read looks codes up.
    const std::array<std::vector<Command>, kGroupCount>& AllCommands() const { return commands_; }
    const std::vector<Assignment>& Assignments(size_t category) const { return assignments_.at(category); }

    // Binds command to the key of the category's assignment row. False, and
    // nothing changes, when there is no such row.
    bool Bind(size_t category, size_t row, const Command& command);

    // The command the definition file binds the key of the category's row
    // to: the first command with its DefaultCode in the groups 1..5 in order,
    // as a read finds it. A default code that names no command comes back
    // with an empty text, so that saving writes the definition line's own
    // code again. An empty command when there is no such row.
    Command DefaultCommand(size_t category, size_t row) const;

    // True when the key runs another command than its definition line binds
    // it to. A key that runs no command of the catalogue while its default
    // code names none either is at its default: a reset could change nothing
    // the user sees, and a read of the saved file would find it so again.
    bool ChangedFromDefault(size_t category, size_t row) const;

    // Hands over every category's assignments and leaves none (a read that
    // replaces them keeps the old ones this way without copying them).
    std::array<std::vector<Assignment>, kKeyCategories.size()> TakeAssignments();

    // Every category's assignments at once, for keeping a copy to compare with.
    const std::array<std::vector<Assignment>, kKeyCategories.size()>& AllAssignments() const { return assignments_; }

    // The same data as the text rows the host's tools have always used:
    // "slot TAB name", "code TAB text" and assignment rows (see assignments.h).
    TStringList KeyRows(size_t category) const;
    TStringList CommandRows(size_t group) const;
    TStringList AssignmentRows(size_t category) const;

private:
    std::array<std::vector<CatalogueKey>, kCategoryCount> keys_;
    std::array<std::vector<Command>, kGroupCount> commands_;
    std::array<std::vector<Assignment>, kCategoryCount> assignments_;
    std::array<std::vector<Command>, kCategoryCount> defaults_;   // per assignment row
};

}  // namespace kfk
