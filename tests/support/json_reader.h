// A strict reader of whole JSON documents for tests of files the program
// writes: objects, arrays, strings (every escape, surrogate pairs), numbers,
// true, false, null. Anything RFC 8259 does not allow (a raw control
// character in a string, a lone surrogate escape, bytes that are no UTF-8,
// trailing text) throws, so a test that reads a file also proves it valid.
#pragma once
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/text.h"

namespace kfk::test {

struct JsonMember;

struct JsonValue {
    enum Kind { Null, Bool, Number, String, Array, Object } Type = Null;
    bool Flag = false;
    double Num = 0;
    u16 Text;
    std::vector<JsonValue> Items;
    // In document order. A vector of a type completed below: a pair holding
    // this very type would need it complete here, which clang's checks refuse.
    std::vector<JsonMember> Members;

    const JsonValue& operator[](const std::string& key) const;
};

struct JsonMember {
    std::string first;
    JsonValue second;
};

inline const JsonValue& JsonValue::operator[](const std::string& key) const {
    for (const auto& m : Members)
        if (m.first == key) return m.second;
    throw std::runtime_error("no member " + key);
}

// Throws std::runtime_error naming the byte where the text goes wrong.
JsonValue ReadJson(const std::string& text);
// Whether bytes are well-formed UTF-8 (no surrogates, no overlong forms).
bool IsValidUtf8(const std::string& bytes);

}  // namespace kfk::test
