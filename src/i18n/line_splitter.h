// The field splitter of the language files.
#pragma once
#include "platform/string_list.h"

namespace kfk {

// Appends the fields of one line to list: split at every TAB when the line
// has one; else, when it starts with a double quote, as "a","b","c" (the
// last character is dropped whatever it is); else at every comma. Lets the
// user interface handle waiting events first, so a long file does not
// freeze the window.
void SplitLineToList(u16 line, TStringList& list);

}  // namespace kfk
