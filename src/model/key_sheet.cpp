/*
 * Turns rows of the key map into display records and gives each key state its name and look.
 * SheetLayer builds a layer's records through SheetKeyOfRow, which finds the slot with
 * VkOfSlotCode and picks the state; SheetKeyOf searches the finished list. A list is a snapshot,
 * so it must be built again after the map or the saved bindings change.
 */
#include "model/key_sheet.h"

namespace kfk {

const char* KeyStateName(KeyState state) {
    switch (state) {
        case KeyState::None: return "none";
        case KeyState::Default: return "default";
        case KeyState::Changed: return "changed";
        case KeyState::Unsaved: return "unsaved";
        case KeyState::Uncatalogued: return "uncatalogued";
    }
    return "none";
}

const KeyStateStyle& StyleOf(KeyState state) {
    // Light fills that print well and keep black text readable.
    static const KeyStateStyle styles[] = {
        {0xFFFFFF, 0x8C8C8C, 0x5A5A5A, u"－", false},   // none: white, the mark says "free"
        {0xE4ECF7, 0x6F87A6, 0x000000, u"", false},     // default
        {0xFFE3A3, 0xB07A00, 0x000000, u"◆", false},    // changed from the default
        {0xFFB8B8, 0xC02020, 0x000000, u"＊", false},   // changed and not saved
        {0xF2F2F2, 0xBDBDBD, 0xA0A0A0, u"", true},      // not catalogued: drawn disabled
    };
    // The state's number is the index, so the rows must stand in the order of the KeyState
    // enumerators.
    return styles[static_cast<size_t>(state)];
}

int VkOfSlotCode(const u16& slotCode, size_t category) {
    const int first = kKeyCategories.at(category).FirstSlot;
    const auto slot = ParseInt32(slotCode);
    // Code 321 gives 65 in the layer starting at 256, but -1 in the one starting at 0, as does
    // text that does not parse.
    return slot && *slot - first >= 0 && *slot - first < 256 ? *slot - first : -1;
}

SheetKey SheetKeyOfRow(const KeyMap& map, const SavedBindings& saved, size_t category, size_t row) {
    const Assignment& a = map.Assignments(category)[row];
    const Command def = map.DefaultCommand(category, row);
    SheetKey key{row, VkOfSlotCode(a.SlotCode, category), a.SlotCode, a.KeyName, a.CommandCode, a.CommandText,
                 a.DefaultCode, def.Text, map.ChangedFromDefault(category, row), saved.Differs(map, category, row),
                 KeyState::Default};
    // Only State is decided here; a saved "000" can be None with ChangedFromDefault still true.
    if (key.Unsaved)
        key.State = KeyState::Unsaved;
    else if (a.CommandCode == kNoFunctionCode)
        key.State = KeyState::None;
    else if (key.ChangedFromDefault)
        key.State = KeyState::Changed;
    return key;
}

std::vector<SheetKey> SheetLayer(const KeyMap& map, const SavedBindings& saved, size_t category) {
    std::vector<SheetKey> keys;
    const size_t count = map.Assignments(category).size();
    keys.reserve(count);
    for (size_t row = 0; row < count; ++row) keys.push_back(SheetKeyOfRow(map, saved, category, row));
    return keys;
}

std::optional<SheetKey> SheetKeyOf(const std::vector<SheetKey>& layer, int vk) {
    // The first row wins when two share a slot.
    for (const SheetKey& key : layer)
        if (key.Vk == vk) return key;
    return std::nullopt;
}

}  // namespace kfk
