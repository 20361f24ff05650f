// The invented sample definition file and host settings file, as bytes.
#pragma once
#include "platform/text.h"

namespace kfk::sample {

// 768 lines in code page 932, CR LF after each.
Bytes DefinitionFileBytes();
// One line of it, as text, for tests that want a single slot.
u16 DefinitionLine(int slot);
Bytes HostSettingsBytes();

// The key name of a slot as the sample gives it ("" for an empty slot).
u16 KeyName(int slot);
u16 CommandName(int slot);
u16 DefaultCode(int slot);

}  // namespace kfk::sample
