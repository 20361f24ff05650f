// What a screen reader says of each drawn key of the keyboard window: the
// key's whole name with its layer ("Ctrl+F5"), and as its value the command
// it runs with the key's states in the words of the window's legend
// ("コピー — 変更, 未保存"); the tooltip's lines are its description. A key
// the definition file does not list is named all the same.
#pragma once
#include "ui/keyboard_form.h"

namespace kfk {

// The texts of cap i of the layer the window shows, in the language in use.
ItemSpeech KeySpeech(const TFormKeyboard& window, int cap);

}  // namespace kfk
