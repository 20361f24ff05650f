// The macro file that lets the host start this tool: MACRO\kelbFMkey.fmm.
#pragma once
#include "platform/string_list.h"

namespace kfk {

inline constexpr char16_t kMacroFileName[] = u"kelbFMkey.fmm";

// The file's lines: the option that runs a program, the quoted executable
// path, two empty lines. A new list: the code page, no mark, CR LF each.
TStringList MacroFileLines(const u16& exePath);

}  // namespace kfk
