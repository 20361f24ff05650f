// The columns of a definition line that the catalogues read.
#pragma once
#include "model/key_map_tables.h"

namespace kfk {

class CodePage;

// The three fields the catalogues read from one definition line, cut by
// bytes of the code page cp.
struct DefinitionFields {
    u16 SlotCode;      // bytes 8-10, untrimmed
    u16 KeyName;       // bytes 20-41, trimmed
    u16 CommandName;   // bytes 57-85, trimmed
};
DefinitionFields ReadDefinitionFields(u16v line, const CodePage& cp);

}  // namespace kfk
