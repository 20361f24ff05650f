/*
 * Parses JSON text by recursive descent into a tree of JsonValue. ReadJson first checks the
 * encoding of the bytes, then a Reader walks them with one shared cursor, i_, which its methods
 * leave just past what they consumed. Value calls itself for array items and object members, and
 * StringBody serves both keys and string values. Syntax errors found on the way go through Fail,
 * which adds the cursor's byte position to the message.
 */
#include "support/json_reader.h"

namespace kfk::test {

namespace {

// i_ never passes t_.size(): it moves only over bytes already checked to exist.
class Reader {
public:
    explicit Reader(const std::string& t) : t_(t) {}

    JsonValue Document() {
        JsonValue v = Value();
        Blanks();
        // Trailing blanks are fine, a second value is not: "1 2" fails at byte 2.
        if (i_ != t_.size()) Fail("text after the value");
        return v;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error(what + " at byte " + std::to_string(i_));
    }
    void Blanks() {
        while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\n' || t_[i_] == '\r')) ++i_;
    }
    // Moves the cursor only on a full match. Near the end substr returns a shorter piece, which
    // compares unequal instead of reading past the text.
    bool Take(std::string_view word) {
        if (std::string_view(t_).substr(i_, word.size()) != word) return false;
        i_ += word.size();
        return true;
    }
    void Expect(char c) {
        Blanks();
        if (i_ >= t_.size() || t_[i_] != c) Fail(std::string("expected ") + c);
        ++i_;
    }

    JsonValue Value() {
        Blanks();
        if (i_ >= t_.size()) Fail("no value");
        JsonValue v;
        const char c = t_[i_];
        if (c == '{') {
            v.Type = JsonValue::Object;
            ++i_;
            Blanks();
            // The empty object is settled here because the loop demands a key on each pass. That
            // also refuses a trailing comma: {"a":1,} fails at byte 7.
            if (i_ < t_.size() && t_[i_] == '}') return ++i_, v;
            for (;;) {
                Blanks();
                if (i_ >= t_.size() || t_[i_] != '"') Fail("expected a key");
                const std::string key = U16ToUtf8(StringBody());
                Expect(':');
                // The key was read in its own statement, so the cursor is already at the value.
                // Duplicate keys are all kept, and operator[] finds the first.
                v.Members.push_back(JsonMember{key, Value()});
                Blanks();
                if (i_ < t_.size() && t_[i_] == ',') { ++i_; continue; }
                Expect('}');
                return v;
            }
        }
        if (c == '[') {
            v.Type = JsonValue::Array;
            ++i_;
            Blanks();
            if (i_ < t_.size() && t_[i_] == ']') return ++i_, v;
            for (;;) {
                // After a comma this needs another value, so [1,] ends in "no value" at the
                // bracket.
                v.Items.push_back(Value());
                Blanks();
                if (i_ < t_.size() && t_[i_] == ',') { ++i_; continue; }
                Expect(']');
                return v;
            }
        }
        if (c == '"') {
            v.Type = JsonValue::String;
            v.Text = StringBody();
            return v;
        }
        if (Take("true")) { v.Type = JsonValue::Bool; v.Flag = true; return v; }
        if (Take("false")) { v.Type = JsonValue::Bool; return v; }
        // A fresh JsonValue already has type Null.
        if (Take("null")) return v;
        const size_t start = i_;
        while (i_ < t_.size() && std::string_view("+-0123456789.eE").find(t_[i_]) != std::string_view::npos) ++i_;
        if (start == i_) Fail("no value");
        v.Type = JsonValue::Number;
        v.Num = std::stod(t_.substr(start, i_ - start));
        return v;
    }

    unsigned Hex4() {
        if (i_ + 4 > t_.size()) Fail("short \\u escape");
        unsigned n = 0;
        for (int k = 0; k < 4; ++k) {
            const char h = t_[i_++];
            // Each digit shifts the earlier ones up four bits: 00e9 gives 0, 0, 0xE, 0xE9.
            n <<= 4;
            if (h >= '0' && h <= '9') n |= static_cast<unsigned>(h - '0');
            else if (h >= 'a' && h <= 'f') n |= static_cast<unsigned>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F') n |= static_cast<unsigned>(h - 'A' + 10);
            else Fail("bad hex digit");
        }
        return n;
    }

    u16 StringBody() {
        ++i_;   // the opening quote
        std::string raw;
        u16 out;
        // Converts a whole run of plain bytes at once. Runs end only at a quote or backslash,
        // which are ASCII, so no multi-byte character is split.
        auto flush = [&] {
            out += Utf8ToU16(raw);
            raw.clear();
        };
        for (;;) {
            if (i_ >= t_.size()) Fail("unterminated string");
            // Unsigned, so that bytes from 0x80 up don't compare as below 0x20.
            const unsigned char c = static_cast<unsigned char>(t_[i_]);
            if (c == '"') { ++i_; break; }
            if (c < 0x20) Fail("raw control character in a string");
            if (c != '\\') { raw += static_cast<char>(c); ++i_; continue; }
            ++i_;
            if (i_ >= t_.size()) Fail("unterminated escape");
            const char e = t_[i_++];
            // The text before the escape must go out first to keep the order.
            flush();
            switch (e) {
                case '"': out += u'"'; break;
                case '\\': out += u'\\'; break;
                case '/': out += u'/'; break;
                case 'b': out += u'\b'; break;
                case 'f': out += u'\f'; break;
                case 'n': out += u'\n'; break;
                case 'r': out += u'\r'; break;
                case 't': out += u'\t'; break;
                case 'u': {
                    const unsigned u = Hex4();
                    // A valid low half is consumed together with its high half below, so one met
                    // here stands alone.
                    if (u >= 0xDC00 && u <= 0xDFFF) Fail("lone low surrogate escape");
                    if (u >= 0xD800 && u <= 0xDBFF) {
                        if (!Take("\\u")) Fail("lone high surrogate escape");
                        const unsigned low = Hex4();
                        if (low < 0xDC00 || low > 0xDFFF) Fail("lone high surrogate escape");
                        out += static_cast<char16_t>(u);
                        out += static_cast<char16_t>(low);
                    } else {
                        out += static_cast<char16_t>(u);
                    }
                    break;
                }
                default: Fail("unknown escape");
            }
        }
        flush();
        return out;
    }

    // Held by reference: the text must outlive the Reader.
    const std::string& t_;
    size_t i_ = 0;
};

}  // namespace

JsonValue ReadJson(const std::string& text) {
    // Done before parsing, so StringBody passes only well-formed runs to Utf8ToU16.
    if (!IsValidUtf8(text)) throw std::runtime_error("not UTF-8");
    return Reader(text).Document();
}

bool IsValidUtf8(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        size_t n = 0;
        unsigned cp = 0;
        if (c < 0x80) { ++i; continue; }
        // n is the number of continuation bytes. Leads 0xC0 and 0xC1 could only start overlong
        // forms, so two-byte sequences need no check below.
        if (c >= 0xC2 && c <= 0xDF) { n = 1; cp = c & 0x1F; }
        else if (c >= 0xE0 && c <= 0xEF) { n = 2; cp = c & 0x0F; }
        else if (c >= 0xF0 && c <= 0xF4) { n = 3; cp = c & 0x07; }
        else return false;
        for (size_t k = 1; k <= n; ++k) {
            if (i + k >= bytes.size()) return false;
            const unsigned char d = static_cast<unsigned char>(bytes[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            // Six bits per byte: E2 82 AC gives 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (d & 0x3F);
        }
        // Catches what the lead byte alone can't show, such as E0 80 80 (overlong), ED A0 80
        // (0xD800) and F4 90 80 80 (0x110000).
        if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

}  // namespace kfk::test
