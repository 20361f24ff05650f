/*
 * Implements the JSON value, a recursive writer and a strict reader that accepts less than the
 * writer can produce. The reader goes through the text once, its methods sharing one position:
 * each consumes its own token and leaves the position just behind it. The first thing that does
 * not fit throws, so a caller gets a whole action or none. The writer appends to one string handed
 * down the recursion.
 */
#include "cli/json.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "model/export_text.h"

namespace kfk::cli {

Json Json::Strings(const std::vector<u16>& items) {
    Json a = Array();
    for (const u16& s : items) a.Push(Json(s));
    return a;
}

// The returned reference points into the vector, so a later Push on the same value may invalidate
// it.
Json& Json::Push(Json value) {
    items_.push_back(std::move(value));
    return items_.back();
}

// The linear search keeps members in the order their keys were first set, which is also the order
// they are written in. Adding a new key may invalidate references returned earlier.
Json& Json::Set(const std::string& key, Json value) {
    for (auto& m : members_)
        if (m.first == key) return m.second = std::move(value);
    members_.emplace_back(key, std::move(value));
    return members_.back().second;
}

const Json* Json::Find(const std::string& key) const {
    for (const auto& m : members_)
        if (m.first == key) return &m.second;
    return nullptr;
}

// Kinds are compared first, so the Int 1 and the Real 1.0 differ. Objects compare member by member
// in order: the same pairs set in another order are unequal.
bool Json::operator==(const Json& o) const {
    if (kind_ != o.kind_) return false;
    switch (kind_) {
        case Kind::Null: return true;
        case Kind::Bool: return bool_ == o.bool_;
        case Kind::Int: return int_ == o.int_;
        case Kind::Real: return real_ == o.real_;
        case Kind::String: return string_ == o.string_;
        case Kind::Array: return items_ == o.items_;
        case Kind::Object: return members_ == o.members_;
    }
    return false;
}

// ---- writing

namespace {

void Write(std::string& out, const Json& v) {
    switch (v.GetKind()) {
        case Json::Kind::Null: out += "null"; break;
        case Json::Kind::Bool: out += v.AsBool() ? "true" : "false"; break;
        case Json::Kind::Int: out += std::to_string(v.AsInt()); break;
        case Json::Kind::Real: {
            // JSON has no notation for infinity or NaN.
            if (!std::isfinite(v.AsReal())) {
                out += "null";
                break;
            }
            char buf[32];
            // Seventeen significant digits are enough to read back the same double. A whole value
            // loses its point, though: 2.0 is written as 2, which the reader takes for an Int.
            std::snprintf(buf, sizeof buf, "%.17g", v.AsReal());
            out += buf;
            break;
        }
        case Json::Kind::String: AppendJsonString(out, v.AsString(), JsonForm::SameUnits); break;
        case Json::Kind::Array: {
            out += '[';
            bool first = true;
            for (const Json& item : v.Items()) {
                if (!first) out += ", ";
                first = false;
                Write(out, item);
            }
            out += ']';
            break;
        }
        case Json::Kind::Object: {
            out += '{';
            bool first = true;
            for (const auto& [key, value] : v.Members()) {
                if (!first) out += ", ";
                first = false;
                AppendJsonString(out, Utf8ToU16(key), JsonForm::SameUnits);
                out += ": ";
                Write(out, value);
            }
            out += '}';
            break;
        }
    }
}

}  // namespace

std::string WriteJson(const Json& value) {
    std::string out;
    Write(out, value);
    return out;
}

// ---- reading

namespace {

// Reads what a script line holds and nothing else: one array of strings and
// numbers. Whether a number must be whole is the action's business, so its
// message can name the argument.
class Parser {
public:
    explicit Parser(std::string_view text) : t_(text) {}

    Json Action() {
        SkipBlanks();
        Expect('[');
        Json a = Json::Array();
        SkipBlanks();
        // The empty array needs its own branch because the loop demands a value on each round.
        // That is also why "[1,]" fails: after the comma, Scalar meets the bracket.
        if (Peek() == ']') {
            ++p_;
        } else {
            for (;;) {
                SkipBlanks();
                a.Push(Scalar());
                SkipBlanks();
                if (Peek() == ',') {
                    ++p_;
                    continue;
                }
                Expect(']');
                break;
            }
        }
        SkipBlanks();
        // One text holds one action, so "[1] [2]" is refused here.
        if (p_ != t_.size()) Fail("text after the action");
        return a;
    }

private:
    std::string_view t_;
    size_t p_ = 0;

    [[noreturn]] void Fail(const std::string& what) const { throw JsonError(p_, what); }
    bool AtEnd() const { return p_ >= t_.size(); }
    // The '\0' at the end matches none of the characters the callers look for, so they can test
    // Peek without checking for the end first.
    char Peek() const { return AtEnd() ? '\0' : t_[p_]; }
    void SkipBlanks() {
        while (!AtEnd() && (t_[p_] == ' ' || t_[p_] == '\t' || t_[p_] == '\n' || t_[p_] == '\r')) ++p_;
    }
    void Expect(char c) {
        if (Peek() != c) Fail(std::string("'") + c + "' expected");
        ++p_;
    }

    Json Scalar() {
        if (AtEnd()) Fail("a value expected");
        const char c = Peek();
        if (c == '"') return Json(StringValue());
        if (c == '-' || (c >= '0' && c <= '9')) return Number();
        Fail("a string or a number expected");
    }

    unsigned Hex4() {
        // Checked once up front, so the loop can index the text without testing for the end.
        if (p_ + 4 > t_.size()) Fail("four hex digits expected");
        unsigned v = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = t_[p_++];
            v <<= 4;
            if (c >= '0' && c <= '9') v |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') v |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') v |= static_cast<unsigned>(c - 'A' + 10);
            else Fail("four hex digits expected");
        }
        return v;
    }

    // Plain bytes are only scanned over and then converted a run at a time; an escape ends the
    // run, adds its own unit and starts the next. For ab\ncd that means "ab", the newline, then
    // "cd".
    u16 StringValue() {
        Expect('"');
        u16 out;
        size_t run = p_;   // start of the raw bytes not yet decoded
        auto flush = [&] {
            // Converting whole runs keeps multi-byte characters together; a quote or backslash
            // byte never occurs inside a UTF-8 sequence, so a run cannot end in the middle of one.
            out += Utf8ToU16(t_.substr(run, p_ - run));
        };
        for (;;) {
            if (AtEnd()) Fail("unterminated string");
            // Unsigned, because with a signed char the bytes from 0x80 up would be negative and
            // fail the control character test below.
            const unsigned char c = static_cast<unsigned char>(t_[p_]);
            if (c == '"') {
                flush();
                ++p_;
                return out;
            }
            if (c < 0x20) Fail("control character in a string");
            if (c != '\\') {
                ++p_;
                continue;
            }
            flush();
            ++p_;
            if (AtEnd()) Fail("unterminated string");
            const char e = t_[p_++];
            switch (e) {
                case '"': out += u'"'; break;
                case '\\': out += u'\\'; break;
                case '/': out += u'/'; break;
                case 'b': out += u'\b'; break;
                case 'f': out += u'\f'; break;
                case 'n': out += u'\n'; break;
                case 'r': out += u'\r'; break;
                case 't': out += u'\t'; break;
                case 'u': out += static_cast<char16_t>(Hex4()); break;
                // Steps back so that the error's offset names the escape letter and not the byte
                // after it.
                default: --p_; Fail("unknown escape");
            }
            run = p_;
        }
    }

    Json Number() {
        const size_t start = p_;
        bool integral = true;
        if (Peek() == '-') ++p_;
        // A leading zero stands alone: 012 ends after the 0, and Action then fails because it
        // expects a comma or the closing bracket.
        if (Peek() == '0') {
            ++p_;
        } else if (Peek() >= '1' && Peek() <= '9') {
            while (Peek() >= '0' && Peek() <= '9') ++p_;
        } else {
            Fail("a digit expected");
        }
        if (Peek() == '.') {
            integral = false;
            ++p_;
            if (!(Peek() >= '0' && Peek() <= '9')) Fail("a digit expected");
            while (Peek() >= '0' && Peek() <= '9') ++p_;
        }
        if (Peek() == 'e' || Peek() == 'E') {
            integral = false;
            ++p_;
            if (Peek() == '+' || Peek() == '-') ++p_;
            if (!(Peek() >= '0' && Peek() <= '9')) Fail("a digit expected");
            while (Peek() >= '0' && Peek() <= '9') ++p_;
        }
        // The conversion functions need a terminated string, which a view into the text is not.
        const std::string digits(t_.substr(start, p_ - start));
        if (integral) {
            // strtoll sets errno on overflow but never clears it, so an old error would make a
            // good number look too large. On overflow the code goes on to strtod:
            // 9223372036854775808 becomes a Real.
            errno = 0;
            char* end = nullptr;
            const long long n = std::strtoll(digits.c_str(), &end, 10);
            if (errno == 0 && end && *end == '\0') return Json(n);
        }
        const double d = std::strtod(digits.c_str(), nullptr);
        // Too large for a double: no action takes it, and it could not be echoed back as JSON.
        if (!std::isfinite(d)) Fail("a number out of range");
        return Json(d);
    }
};

}  // namespace

// The parser only views the text, while the result owns its strings, so the text need not outlive
// the call.
Json ParseAction(std::string_view text) { return Parser(text).Action(); }

}  // namespace kfk::cli
