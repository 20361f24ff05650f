#include "platform/console.h"

namespace kfk {

void UseUtf8Console() {}   // POSIX streams pass bytes unchanged already

}  // namespace kfk
