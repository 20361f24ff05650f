// The current assignments: for every catalogued key, the command that the key
// file (or, without one, the definition file) binds to it.
#pragma once
#include "model/key_map_tables.h"

namespace kfk {

// Row of an assignment list: slot code, key name, command code, command text.
struct AssignmentFields {
    u16 SlotCode, KeyName, CommandCode, CommandText;
};
AssignmentFields SplitAssignmentRow(u16v row);
// The same fields as views into the row, for reading without copies.
struct AssignmentView {
    u16v SlotCode, KeyName, CommandCode, CommandText;
};
AssignmentView ViewAssignmentRow(u16v row);
u16 JoinAssignmentRow(const AssignmentFields& f);

// Rebuilds the assignment lists (parallel to the key lists) and the loaded
// key-file image. source is the key file, or the definition file standing in
// for it. The lookup takes the first command row with the bound code in the
// order group 1..5, each group top to bottom. A key whose slot code is no
// line of the source, or whose bound code names no command, gets the
// unmatched row (code and text empty).
void BuildAssignments(const KeyLists& keys, const CommandLists& commands, const TStringList& source,
                      const TStringList& definition, const KeyLists& current, TStringList& keyRead);

}  // namespace kfk
