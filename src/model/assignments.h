// The assignment row: the text form of one key's assignment that the views
// show and that scripts observe, four fields cut at TAB: slot code, key
// name, command code, command text (code and text empty when unmatched).
#pragma once
#include "model/key_map.h"

namespace kfk {

// The fields of a row as views into it, for reading without copies.
struct AssignmentView {
    u16v SlotCode, KeyName, CommandCode, CommandText;
};
AssignmentView ViewAssignmentRow(u16v row);
u16 JoinAssignmentRow(const Assignment& a);

}  // namespace kfk
