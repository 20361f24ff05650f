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

std::vector<SheetKey> SheetLayer(const KeyMap& map, const SavedBindings& saved, size_t category) {
    std::vector<SheetKey> keys;
    const auto& assignments = map.Assignments(category);
    keys.reserve(assignments.size());
    const int first = kKeyCategories.at(category).FirstSlot;
    for (size_t row = 0; row < assignments.size(); ++row) {
        const Assignment& a = assignments[row];
        const auto slot = ParseInt32(a.SlotCode);
        const int vk = slot && *slot - first >= 0 && *slot - first < 256 ? *slot - first : -1;
        const Command def = map.DefaultCommand(category, row);
        SheetKey key{row, vk, a.SlotCode, a.KeyName, a.CommandCode, a.CommandText,
                     a.DefaultCode, def.Text, ChangedFromDefault(a), saved.Differs(map, category, row),
                     KeyState::Default};
        if (key.Unsaved)
            key.State = KeyState::Unsaved;
        else if (a.CommandCode == kNoFunctionCode)
            key.State = KeyState::None;
        else if (key.ChangedFromDefault)
            key.State = KeyState::Changed;
        keys.push_back(std::move(key));
    }
    return keys;
}

std::optional<SheetKey> SheetKeyOf(const std::vector<SheetKey>& layer, int vk) {
    for (const SheetKey& key : layer)
        if (key.Vk == vk) return key;
    return std::nullopt;
}

}  // namespace kfk
