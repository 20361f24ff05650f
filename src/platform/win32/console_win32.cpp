#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <windows.h>

#include "platform/console.h"

namespace kfk {

void UseUtf8Console() {
    SetConsoleOutputCP(CP_UTF8);
    // No CR added before LF, no Ctrl+Z taken as the end of input.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
}

}  // namespace kfk
