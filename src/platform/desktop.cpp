/*
 * Keeps the desktop in one function-local static; SetDesktop destroys the previous one, so
 * references from TheDesktop end there.
 */
#include "platform/desktop.h"

namespace kfk {

namespace {
std::unique_ptr<Desktop>& Current() {
    static std::unique_ptr<Desktop> desktop;
    return desktop;
}
}  // namespace

Desktop& TheDesktop() {
    if (!Current()) Current() = std::make_unique<ScriptedDesktop>();
    return *Current();
}

void SetDesktop(std::unique_ptr<Desktop> desktop) { Current() = std::move(desktop); }

}  // namespace kfk
