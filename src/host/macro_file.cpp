/*
 * Builds the macro as a list in memory; writing it is the caller's job.
 */
#include "host/macro_file.h"

namespace kfk {

TStringList MacroFileLines(const u16& exePath) {
    TStringList macro;
    macro.Add(u"-KR");
    macro.Add(u"\"" + exePath + u"\"");
    macro.Add(u"");
    macro.Add(u"");
    return macro;
}

}  // namespace kfk
