// The definition file's columns and the key and command catalogues built from it.
#pragma once
#include "model/key_map_tables.h"

namespace kfk {

// The three fields the catalogues read from one definition line.
struct DefinitionFields {
    u16 SlotCode;      // bytes 8-10, untrimmed
    u16 KeyName;       // bytes 20-41, trimmed
    u16 CommandName;   // bytes 57-85, trimmed
};
DefinitionFields ReadDefinitionFields(u16v line);

// Fills the (already cleared) key and command lists from lines 0..767 of the
// definition file, then puts the no-function row at the head of every group.
void BuildCatalogues(const TStringList& definition, const KeyLists& keys, const CommandLists& commands);

}  // namespace kfk
