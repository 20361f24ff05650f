// The names of the program's tables as usage lines, the help and messages
// list them, so that a row added to a table is offered everywhere.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"

namespace kfk::cli {

// Names for a message, each in quote: "a", "b" or "c".
std::string Choices(const std::vector<u16>& names, std::string_view quote = "\"");
// A count as the messages say it: "three".
std::string CountInWords(size_t n);

// The layers' names (kKeyCategories) joined by separator, each in quote:
// "Key|Shift+Key|Ctrl+Key".
std::string LayerNames(std::string_view separator, std::string_view quote = "");
// The layers' modifier keys as scripts name them, "" for the plain layer:
// {"", "Shift", "Ctrl"}.
std::vector<u16> LayerModifiers();
// The prefixes of the layers' key names as a usage line offers them: "[Shift+|Ctrl+]".
std::string PrefixChoice();
// "" and the modifier keys (kModifierKeys): {"", "Shift", "Ctrl", "Alt"}.
std::vector<u16> ModifierKeyNames();

}  // namespace kfk::cli
