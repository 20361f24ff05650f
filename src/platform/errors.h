// The program's own error type. It carries its text in both languages; the
// handler dispatcher shows the one of the language in force.
#pragma once
#include <stdexcept>

#include "platform/text.h"

namespace kfk {

class AppError : public std::runtime_error {
public:
    AppError(u16 japanese, u16 english)
        : std::runtime_error(U16ToUtf8(english)), japanese_(std::move(japanese)), english_(std::move(english)) {}
    const u16& Text(bool japanese) const { return japanese ? japanese_ : english_; }

private:
    u16 japanese_;
    u16 english_;
};

}  // namespace kfk
