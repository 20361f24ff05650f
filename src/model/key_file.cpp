// The key file's image, the unsaved-change check and the difference file.
#include "model/key_file.h"

#include "platform/codepage.h"

namespace kfk {

namespace {
// A line rebuilt from bytes 4-103 of a definition line: every character
// there must have bytes in the code page, or the cut would put '?' in its
// place (a UTF-16 or UTF-8 definition file can hold any character).
void RequireWritableColumns(const CodePage& cp, const u16& line, size_t index, const u16& path) {
    const size_t unit = cp.FirstUnwritable(line, 103);
    if (unit == u16::npos) return;
    const UnwritableText why(index, line, unit, cp.Number());
    throw AppError(why.Text(true) + u" : " + path, why.Text(false) + u" : " + path);
}

// The change line k cannot be applied: its own code (bytes 1-3) or the
// definition line it rebuilds holds a character the code page lacks.
void RequireWritableChange(const CodePage& cp, const u16& change, const u16& target, size_t slot, size_t k,
                           const u16& changePath) {
    const size_t inChange = cp.FirstUnwritable(change, 3);
    // The definition line is examined only when the change line's code passes, so the message
    // names one character, the change line's first.
    const size_t inTarget = inChange == u16::npos ? cp.FirstUnwritable(target, 103) : u16::npos;
    if (inChange == u16::npos && inTarget == u16::npos) return;
    // The index follows the line at fault: k counts in the change file, slot in the definition
    // file.
    const UnwritableText why = inChange != u16::npos ? UnwritableText(k, change, inChange, cp.Number())
                                                     : UnwritableText(slot, target, inTarget, cp.Number());
    const u16 line = IntToU16(static_cast<long long>(k) + 1);
    throw AppError(u"変更分のファイルの " + line + u" 行目を反映できません : " + changePath + u"\r\n" + why.Text(true),
                   u"Line " + line + u" of the different items file cannot be applied : " + changePath + u"\r\n" +
                       why.Text(false));
}
}  // namespace

// Walks the categories in order and lets the first key that names a line claim it.
// BuildKeyFileImage relies on the result for both parsing and bounds.
std::array<std::vector<bool>, KeyMap::kCategoryCount> WritableKeys(const KeyMap& map, size_t definitionLines) {
    std::array<std::vector<bool>, KeyMap::kCategoryCount> writable;
    // One flag per definition line, shared by all categories, so a line is claimed once in the
    // whole map.
    std::vector<bool> taken(definitionLines, false);
    for (size_t c = 0; c < KeyMap::kCategoryCount; ++c) {
        const std::vector<Assignment>& rows = map.Assignments(c);
        writable[c].assign(rows.size(), false);
        for (size_t r = 0; r < rows.size(); ++r) {
            const auto slot = ParseInt32(rows[r].SlotCode);
            // A slot outside its category's range is passed over before taken is set, so it cannot
            // keep a later key from claiming that line.
            if (!slot || *slot < kKeyCategories[c].FirstSlot || *slot > kKeyCategories[c].LastSlot) continue;
            // The slot number is the zero-based line index: slot 5 is definition[5], the sixth
            // line, and needs a definition of at least 6 lines.
            const auto line = static_cast<size_t>(*slot);
            if (line >= definitionLines || taken[line]) continue;
            taken[line] = true;
            writable[c][r] = true;
        }
    }
    return writable;
}

TStringList BuildKeyFileImage(const TStringList& definition, const KeyMap& map, const CodePage& cp,
                              const u16& definitionPath) {
    TStringList image(definition);
    const auto writable = WritableKeys(map, definition.Count());
    for (size_t c = 0; c < KeyMap::kCategoryCount; ++c) {
        const std::vector<Assignment>& rows = map.Assignments(c);
        for (size_t r = 0; r < rows.size(); ++r) {
            if (!writable[c][r]) continue;
            const Assignment& a = rows[r];
            const u16& slotCode = a.SlotCode;
            // The optional can be read without a test: a true flag means the code parsed and lies
            // below definition.Count().
            const auto n = static_cast<size_t>(*ParseInt32(slotCode));
            // Must come before the cut below. When it throws, the partly built image is discarded
            // and the caller gets none.
            RequireWritableColumns(cp, definition[n], n, definitionPath);
            u16 text(a.CommandCode.empty() ? slotCode : a.CommandCode);   // an unmatched key keeps its own code
            // The tail starts at byte 4 because the code in front stands for bytes 1-3; a code of
            // another length would shift every later column, the slot number in bytes 8-10
            // included.
            text += cp.Columns(definition[n], 4, 103);
            image[n] = std::move(text);
        }
    }
    return image;
}

bool ImageDiffers(const TStringList& image, const TStringList& known) {
    // The count is tested before known[n] is read, so an image longer than known differs at its
    // first extra line at the latest.
    for (size_t n = 0; n < image.Count(); ++n)
        if (n >= known.Count() || image[n] != known[n]) return true;
    return false;
}

TStringList ChangeLines(const TStringList& image, const TStringList& definition) {
    // Whole lines are kept but their positions are not. ApplyChangeLines finds the place again
    // from the slot number in bytes 8-10.
    TStringList changes;   // a new list: ANSI, no mark
    for (size_t i = 0; i < image.Count(); ++i)
        if (i >= definition.Count() || image[i] != definition[i]) changes.Add(image[i]);
    return changes;
}

TStringList ApplyChangeLines(const TStringList& definition, const TStringList& changes, const CodePage& cp,
                             const u16& changePath) {
    // Changes go into a copy, so a line that throws leaves definition as it was and no partial
    // result gets out.
    TStringList working(definition);
    for (size_t k = 0; k < changes.Count(); ++k) {
        // For a change line with 012 in bytes 8-10, the target is working[12], the thirteenth
        // line.
        auto slot = ParseInt32(cp.Columns(changes[k], 8, 10));
        if (!slot || *slot < 0 || static_cast<size_t>(*slot) >= working.Count()) {
            const u16 line = IntToU16(static_cast<long long>(k) + 1);
            throw AppError(u"変更分のファイルの " + line + u" 行目を反映できません : " + changePath,
                           u"Line " + line + u" of the different items file cannot be applied : " + changePath);
        }
        u16& target = working[static_cast<size_t>(*slot)];
        RequireWritableChange(cp, changes[k], target, static_cast<size_t>(*slot), k, changePath);
        // Only the first three bytes are replaced. When two change lines name the same slot, the
        // later one wins, since it replaces the code the earlier one put there.
        target = cp.Columns(changes[k], 1, 3) + cp.Columns(target, 4, 103);
    }
    return working;
}

}  // namespace kfk
