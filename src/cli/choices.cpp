/*
 * Turns name lists and the model's key tables into text for usage lines and messages. Names come
 * out in table order, converted from UTF-16 to UTF-8 where they join a message.
 */
#include "cli/choices.h"

#include "cli/terminal_text.h"
#include "model/key_map_tables.h"
#include "platform/widgets/geometry.h"

namespace kfk::cli {

std::string Choices(const std::vector<u16>& names, std::string_view quote) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) {
        // Two names get the word alone, "a" or "b", and a single name gets no separator.
        out += i == 0 ? "" : i + 1 < names.size() ? ", " : " or ";
        out += quote;
        out += Utf8(names[i]);
        out += quote;
    }
    return out;
}

std::string CountInWords(size_t n) {
    static const char* const words[] = {"no",    "one",   "two", "three", "four",   "five",  "six",
                                        "seven", "eight", "nine", "ten", "eleven", "twelve"};
    // The array covers 0 to 12, so 12 gives "twelve" and 13 gives "13".
    return n < std::size(words) ? words[n] : std::to_string(n);
}

std::string LayerNames(std::string_view separator, std::string_view quote) {
    std::string out;
    for (const KeyCategory& c : kKeyCategories) {
        if (!out.empty()) out += separator;
        out += quote;
        out += Utf8(c.ComboText);
        out += quote;
    }
    return out;
}

std::vector<u16> LayerModifiers() {
    std::vector<u16> names;
    for (const KeyCategory& c : kKeyCategories) names.push_back(u16(c.Modifier()));
    return names;
}

std::string PrefixChoice() {
    std::string out;
    for (const KeyCategory& c : kKeyCategories) {
        // Skipping an empty prefix leaves out empty, so the bracket opens at the first real one;
        // with none, the result is "".
        if (!*c.Prefix) continue;
        out += out.empty() ? "[" : "|";
        out += Utf8(c.Prefix);
    }
    if (!out.empty()) out += ']';
    return out;
}

std::vector<u16> ModifierKeyNames() {
    std::vector<u16> names = {u""};
    for (const ModifierKey& m : kModifierKeys) names.push_back(m.Name);
    return names;
}

}  // namespace kfk::cli
