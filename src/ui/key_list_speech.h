// What a screen reader says of a row of the key list beyond its cells: the
// marks the row is painted with ("changed from default", "not saved yet"),
// in the words of the exported page's legend in the language in force, so
// that a screen reader tells what the bars show; and on the selected key's
// row the title's note of the command its binding displaced.
#pragma once
#include <functional>

#include "ui/main_form.h"

namespace kfk {

// The words of row i's marks as its description ("" for a row without marks).
std::function<ItemSpeech(int row)> KeyListSpeech(const TFormMain& main);

}  // namespace kfk
