// A command line, a script line or an action that cannot be carried out as
// asked: no such row, a disabled control, an unknown action. The driver stops
// with exit status 2 and says why in one line.
#pragma once
#include <stdexcept>
#include <string>

namespace kfk::cli {

class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& why) : std::runtime_error(why) {}
};

// Exit statuses of the driver.
constexpr int kExitOk = 0;
constexpr int kExitErrorShown = 1;   // the program showed an error message
constexpr int kExitUsage = 2;

}  // namespace kfk::cli
