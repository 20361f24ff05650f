// Systems without an ANSI code page work in 932, the code page of the host's files.
#include "platform/codepage.h"

namespace kfk {
unsigned SystemAnsiCodePageNumber() { return 932; }
std::shared_ptr<const CodePage> ProbeSystemCodePage(unsigned) { return nullptr; }
}  // namespace kfk
