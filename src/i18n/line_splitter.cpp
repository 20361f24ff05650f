/*
 * Picks one of three cutting rules for a line and appends the pieces to the caller's list, which
 * is not cleared first.
 */
#include "i18n/line_splitter.h"

#include "platform/widgets/application.h"

namespace kfk {

namespace {
// Adds one field more than there are separators, so "a,,b" gives a, an empty field and b, and an
// empty text gives one empty field.
void SplitAt(u16v rest, u16v separator, TStringList& list) {
    for (size_t at; (at = rest.find(separator)) != u16v::npos; rest.remove_prefix(at + separator.size()))
        list.Add(u16(rest.substr(0, at)));
    list.Add(u16(rest));
}
}  // namespace

void SplitLineToList(u16 line, TStringList& list) {
    if (Application().HasBackend()) Application().ProcessMessages();
    u16v text = line;
    if (text.find(u'\t') != u16v::npos) {
        SplitAt(text, u"\t", list);
    } else if (!text.empty() && text.front() == u'"') {
        u16v rest = text.substr(1);
        size_t quote = rest.find(u'"');
        if (rest.empty() || quote == rest.size() - 1) {
            // One quoted field: the line without its first and last character.
            list.Add(text.size() <= 2 ? u16() : u16(text.substr(1, text.size() - 2)));
            return;
        }
        for (size_t at; (at = rest.find(u"\",\"")) != u16v::npos; rest.remove_prefix(at + 3))
            list.Add(u16(rest.substr(0, at)));
        // What is left is the last field with its closing quote: b" becomes b.
        list.Add(u16(rest.substr(0, rest.empty() ? 0 : rest.size() - 1)));
    } else {
        SplitAt(text, u",", list);
    }
}

}  // namespace kfk
