// The little JSON the command-line driver speaks: actions come in as arrays
// of strings and numbers (nothing else is read), steps go out as objects. Strings are UTF-16 inside,
// as everywhere in the program; the text form is UTF-8.
#pragma once
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/text.h"

namespace kfk::cli {

class Json {
public:
    enum class Kind { Null, Bool, Int, Real, String, Array, Object };
    using Member = std::pair<std::string, Json>;   // keys are UTF-8

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool b) : kind_(Kind::Bool), bool_(b) {}
    Json(int n) : kind_(Kind::Int), int_(n) {}
    Json(long long n) : kind_(Kind::Int), int_(n) {}
    Json(double d) : kind_(Kind::Real), real_(d) {}
    Json(u16 s) : kind_(Kind::String), string_(std::move(s)) {}
    Json(const char16_t* s) : Json(u16(s)) {}
    static Json Array() { return Json(Kind::Array); }
    static Json Object() { return Json(Kind::Object); }
    static Json Strings(const std::vector<u16>& items);
    static Json Utf8(std::string_view s) { return Json(Utf8ToU16(s)); }

    Kind GetKind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsInt() const { return kind_ == Kind::Int; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsObject() const { return kind_ == Kind::Object; }

    bool AsBool() const { return bool_; }
    long long AsInt() const { return int_; }
    double AsReal() const { return real_; }
    const u16& AsString() const { return string_; }
    const std::vector<Json>& Items() const { return items_; }
    const std::vector<Member>& Members() const { return members_; }

    // Array: appends. Object: sets a key (replacing its value, keeping its place).
    Json& Push(Json value);
    Json& Set(const std::string& key, Json value);
    const Json* Find(const std::string& key) const;   // null when the object lacks the key

    bool operator==(const Json& other) const;

private:
    explicit Json(Kind k) : kind_(k) {}
    Kind kind_ = Kind::Null;
    bool bool_ = false;
    long long int_ = 0;
    double real_ = 0;
    u16 string_;
    std::vector<Json> items_;
    std::vector<Member> members_;
};

// One line of text, ", " and ": " between the parts. Non-ASCII text is
// written as UTF-8; control characters, quotes and backslashes are escaped,
// and a UTF-16 unit that is no character (a lone surrogate, such as the
// escape unit of an undecodable byte) as \uXXXX, so the line is valid UTF-8
// and reads back to the same units.
std::string WriteJson(const Json& value);

class JsonError : public std::runtime_error {
public:
    JsonError(size_t offset, const std::string& what)
        : std::runtime_error(what + " at byte " + std::to_string(offset + 1)), Offset(offset) {}
    size_t Offset;
};

// One action filling the whole text (blanks around it allowed): an array of
// strings and numbers, as scripts hold. Throws JsonError for anything else.
Json ParseAction(std::string_view text);

}  // namespace kfk::cli
