// The key file: the image a save writes, the check for unsaved changes, and
// the difference file of the bindings that differ from the defaults.
#pragma once
#include <array>
#include <vector>

#include "model/key_map.h"
#include "platform/errors.h"

namespace kfk {

// The key-file image of the map's assignments: the definition file's lines
// (and its encoding), where every assignment, plain keys first, then Shift,
// then Ctrl, puts its command code (the slot code when it has none) before
// bytes 4-103 (of the code page cp) of its slot's line. A key whose slot code
// names no line of the definition file, and a key of a slot an earlier key
// already has, cannot be written: their lines stay as the definition file has
// them (the read tells the user which keys these are).
// The keys a save can write, per category and row: a key's slot code must
// name a line of the definition file within its own layer's slots, and the
// first key of a slot is the one written (the one the keyboard shows).
std::array<std::vector<bool>, KeyMap::kCategoryCount> WritableKeys(const KeyMap& map, size_t definitionLines);

TStringList BuildKeyFileImage(const TStringList& definition, const KeyMap& map, const CodePage& cp,
                              const u16& definitionPath);

// True when a save would write something else than the image last read or
// saved. Lines the known image lacks count as different.
bool ImageDiffers(const TStringList& image, const TStringList& known);

// The lines of the image that differ from the definition line of the same
// number, as a new list in the ANSI code page without mark.
TStringList ChangeLines(const TStringList& image, const TStringList& definition);

// The key file that applying the change lines gives: a copy of the
// definition file in which each change line's slot (its bytes 8-10) gets the
// change line's code (bytes 1-3) before bytes 4-103 of its own line. Throws
// AppError naming changePath and the line number when a line names no line
// of the definition file. Columns are bytes of the code page cp.
TStringList ApplyChangeLines(const TStringList& definition, const TStringList& changes, const CodePage& cp,
                             const u16& changePath);

}  // namespace kfk
