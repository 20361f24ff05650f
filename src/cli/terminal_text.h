// Text for people: what the verbs print and the reasons on standard error.
#pragma once
#include <string>

#include "platform/text.h"

namespace kfk::cli {

// UTF-8 as it is (file paths, names the user typed back in messages).
inline std::string Utf8(const u16& s) { return U16ToUtf8(s); }

// UTF-8 safe to show on a terminal: a surrogate pair is one character;
// control characters (C0, DEL, C1) are shown as \xNN so that a key name
// holding ESC [2J cannot clear the screen; a unit that stands for a byte no
// character could be made of (U+DC80..U+DCFF) as that byte \xNN; any other
// lone surrogate as \uXXXX.
std::string ForTerminal(u16v text);

}  // namespace kfk::cli
