// Reading another key map, comparing it with the document, applying rows.
#include "model/key_map_compare.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <map>
#include <unordered_map>

#include "model/key_file.h"
#include "platform/codepage.h"
#include "platform/file_system.h"

namespace kfk {

namespace {

// The error of a file that cannot be read as a key map: the file, the line
// (1-based; 0 when no line is to blame) and why, in both languages.
[[noreturn]] void Refuse(const u16& path, size_t line, const u16& whyJapanese, const u16& whyEnglish) {
    if (line == 0)
        throw AppError(u"比較するキーマップを読めません : " + path + u"\r\n" + whyJapanese,
                       u"The key map to compare cannot be read : " + path + u"\r\n" + whyEnglish);
    const u16 n = IntToU16(static_cast<long long>(line));
    throw AppError(u"比較するキーマップの " + n + u" 行目を読めません : " + path + u"\r\n" + whyJapanese,
                   u"Line " + n + u" of the key map to compare cannot be read : " + path + u"\r\n" + whyEnglish);
}

// The 1-based line of a byte offset.
size_t LineAt(std::string_view bytes, size_t offset) {
    offset = std::min(offset, bytes.size());
    return 1 + static_cast<size_t>(std::count(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(offset), '\n'));
}

bool ThreeDigits(u16v code) {
    return code.size() == 3 && std::all_of(code.begin(), code.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// The byte offset of the first byte that is no part of a UTF-8 character, or npos.
size_t FirstInvalidUtf8(std::string_view bytes) {
    const u16 units = Utf8ToU16(bytes);
    // Utf8ToU16 turns each such byte into U+DC80..U+DCFF; valid UTF-8 makes a
    // low surrogate only after its high one. Walk both to find the byte.
    size_t at = 0;
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (u >= 0xDC00 && u <= 0xDFFF) return at;
        if (u >= 0xD800 && u <= 0xDBFF) {   // a pair: four bytes
            at += 4;
            ++i;
        } else {
            at += u < 0x80 ? 1 : u < 0x800 ? 2 : 3;
        }
    }
    return std::string_view::npos;
}

std::optional<size_t> CategoryNamed(u16v name) {
    for (size_t c = 0; c < kKeyCategories.size(); ++c)
        if (name == kKeyCategories[c].ComboText) return c;
    return std::nullopt;
}

// One key of an exported list as read, with the line it began on.
struct ListedKey {
    u16 Layer, Slot, Key, Command, Text;
    bool HasLayer = false, HasSlot = false, HasCommand = false;
    size_t Line = 0;
};

// The key lists' common checks: layer named, slot and code three digits,
// no key twice.
OtherKeyMap MapOfListedKeys(const std::vector<ListedKey>& keys, OtherMapKind kind, const u16& path) {
    OtherKeyMap map{kind, path, {}};
    std::set<std::pair<size_t, int>> seen;
    for (const ListedKey& k : keys) {
        if (!k.HasLayer || !k.HasSlot || !k.HasCommand)
            Refuse(path, k.Line, u"キーに layer、slot、command のどれかがありません",
                   u"a key lacks its layer, slot or command");
        const std::optional<size_t> category = CategoryNamed(k.Layer);
        if (!category)
            Refuse(path, k.Line, u"レイヤー \"" + k.Layer + u"\" はありません", u"there is no layer \"" + k.Layer + u"\"");
        if (!ThreeDigits(k.Slot))
            Refuse(path, k.Line, u"slot \"" + k.Slot + u"\" は 3 桁の数字ではありません",
                   u"the slot \"" + k.Slot + u"\" is not three digits");
        if (!k.Command.empty() && !ThreeDigits(k.Command))
            Refuse(path, k.Line, u"command \"" + k.Command + u"\" は 3 桁の数字ではありません",
                   u"the command \"" + k.Command + u"\" is not three digits");
        const int slot = *ParseInt32(k.Slot);
        if (slot >= kSlotCount)
            Refuse(path, k.Line, u"slot " + k.Slot + u" はどのレイヤーにもありません",
                   u"the slot " + k.Slot + u" is in no layer");
        if (!seen.insert({*category, slot}).second)
            Refuse(path, k.Line, u"slot " + k.Slot + u" のキーが二度あります",
                   u"the key of slot " + k.Slot + u" is listed twice");
        map.Bindings.push_back({category, slot, k.Key, k.Command, k.Text});
    }
    return map;
}

// --- JSON ----------------------------------------------------------------
// The exported form: {"layers": [{"name": L, "keys": [{"slot": S, "key": K,
// "command": C, "text": T, ...}, ...]}, ...]}. Members not named here are
// passed over (whatever they hold), so a later export may add some; a
// member named twice in one object is an error, as a reader could take
// either.
class KeyListHandler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, KeyListHandler> {
public:
    explicit KeyListHandler(rapidjson::InsituStringStream& stream, std::string_view bytes)
        : stream_(stream), bytes_(bytes) {}

    // The line of the reader's position: counted on from the last position
    // asked for (the reader only goes forward), so a file costs one pass.
    size_t LineNow() {
        const size_t at = std::min(stream_.Tell(), bytes_.size());
        if (at < counted_) counted_ = 0, line_ = 1;
        line_ += static_cast<size_t>(std::count(bytes_.begin() + static_cast<ptrdiff_t>(counted_),
                                                bytes_.begin() + static_cast<ptrdiff_t>(at), '\n'));
        counted_ = at;
        return line_;
    }

    std::vector<ListedKey> Keys;
    u16 ErrorJapanese, ErrorEnglish;
    size_t ErrorLine = 0;

    bool Default() { return Scalar(Value::Other, {}); }
    bool String(const char* s, rapidjson::SizeType n, bool) { return Scalar(Value::String, std::string_view(s, n)); }
    bool StartObject() { return Open(true); }
    bool Key(const char* s, rapidjson::SizeType n, bool) {
        Frame& f = stack_.back();
        const std::string name(s, n);
        if (!f.Names.insert(name).second)
            return Fail(u"\"" + Utf8ToU16(name) + u"\" が一つのオブジェクトに二度あります",
                        u"\"" + Utf8ToU16(name) + u"\" is named twice in one object");
        member_ = name;
        return true;
    }
    bool EndObject(rapidjson::SizeType) { return Close(); }
    bool StartArray() { return Open(false); }
    bool EndArray(rapidjson::SizeType) { return Close(); }

private:
    enum class Value { String, Other, Object, Array };
    // Where a frame is in the key list's shape.
    enum class Place { Root, Layers, Layer, KeyArray, KeyObject, Elsewhere };
    struct Frame {
        Place Where;
        std::set<std::string> Names;
    };

    bool Fail(u16 japanese, u16 english) {
        ErrorJapanese = std::move(japanese);
        ErrorEnglish = std::move(english);
        ErrorLine = LineNow();
        return false;
    }

    // What a value at the current position is to be, from its container and member name.
    Place PlaceOfValue(Value v) const {
        if (stack_.empty()) return v == Value::Object ? Place::Root : Place::Elsewhere;
        const Place parent = stack_.back().Where;
        if (parent == Place::Root && member_ == "layers" && v == Value::Array) return Place::Layers;
        if (parent == Place::Layers && v == Value::Object) return Place::Layer;
        if (parent == Place::Layer && member_ == "keys" && v == Value::Array) return Place::KeyArray;
        if (parent == Place::KeyArray && v == Value::Object) return Place::KeyObject;
        return Place::Elsewhere;
    }

    // The shape's own members must have their own types.
    bool CheckShape(Value v) {
        if (stack_.empty()) {
            if (v != Value::Object) return Fail(u"JSON のキー一覧ではありません", u"it is no JSON key list");
            return true;
        }
        const Place parent = stack_.back().Where;
        auto need = [&](bool ok, const char16_t* what) {
            return ok || Fail(u"\"" + Utf8ToU16(member_) + u"\" が " + what + u" ではありません",
                              u"\"" + Utf8ToU16(member_) + u"\" is not " +
                                  (u16v(what) == u"文字列" ? u"a string" : u"an array"));
        };
        switch (parent) {
        case Place::Root:
            return member_ != "layers" || need(v == Value::Array, u"配列");
        case Place::Layers:
            return v == Value::Object || Fail(u"layers の要素がオブジェクトではありません", u"a layer is not an object");
        case Place::Layer:
            if (member_ == "keys") return need(v == Value::Array, u"配列");
            if (member_ == "name") return need(v == Value::String, u"文字列");
            return true;
        case Place::KeyArray:
            return v == Value::Object || Fail(u"keys の要素がオブジェクトではありません", u"a key is not an object");
        case Place::KeyObject:
            if (member_ == "slot" || member_ == "key" || member_ == "command" || member_ == "text")
                return need(v == Value::String, u"文字列");
            return true;
        case Place::Elsewhere:
            return true;
        }
        return true;
    }

    bool Scalar(Value v, std::string_view text) {
        if (!CheckShape(v)) return false;
        if (stack_.empty()) return true;
        const Place parent = stack_.back().Where;
        if (parent == Place::Layer && member_ == "name") layerName_ = Utf8ToU16(text), hasLayerName_ = true;
        if (parent == Place::KeyObject) {
            ListedKey& k = Keys.back();
            if (member_ == "slot") k.Slot = Utf8ToU16(text), k.HasSlot = true;
            else if (member_ == "key") k.Key = Utf8ToU16(text);
            else if (member_ == "command") k.Command = Utf8ToU16(text), k.HasCommand = true;
            else if (member_ == "text") k.Text = Utf8ToU16(text);
        }
        return true;
    }

    bool Open(bool object) {
        const Value v = object ? Value::Object : Value::Array;
        if (!CheckShape(v)) return false;
        if (stack_.size() >= kMaxJsonDepth)
            return Fail(u"入れ子が深すぎます (" + IntToU16(static_cast<long long>(kMaxJsonDepth)) + u" 段まで)",
                        u"it is nested too deeply (at most " + IntToU16(static_cast<long long>(kMaxJsonDepth)) +
                            u" levels)");
        const Place p = PlaceOfValue(v);
        if (p == Place::Layer) {
            layerName_.clear();
            hasLayerName_ = false;
            layerFirstKey_ = Keys.size();
            layerLine_ = LineNow();
        }
        if (p == Place::KeyObject) {
            Keys.emplace_back();
            Keys.back().Line = LineNow();
        }
        stack_.push_back({p, {}});
        return true;
    }

    bool Close() {
        const Place p = stack_.back().Where;
        stack_.pop_back();
        if (p == Place::Root && !sawLayers_) return Fail(u"\"layers\" がありません", u"it has no \"layers\"");
        if (p == Place::Layers) sawLayers_ = true;
        if (p == Place::Layer) {
            if (!hasLayerName_) {
                ErrorLine = layerLine_;
                ErrorJapanese = u"レイヤーに name がありません";
                ErrorEnglish = u"a layer has no name";
                return false;
            }
            if (!CategoryNamed(layerName_)) {
                ErrorLine = layerLine_;
                ErrorJapanese = u"レイヤー \"" + layerName_ + u"\" はありません";
                ErrorEnglish = u"there is no layer \"" + layerName_ + u"\"";
                return false;
            }
            for (size_t i = layerFirstKey_; i < Keys.size(); ++i) Keys[i].Layer = layerName_, Keys[i].HasLayer = true;
        }
        return true;
    }

    rapidjson::InsituStringStream& stream_;
    std::string_view bytes_;
    std::vector<Frame> stack_;
    std::string member_;
    u16 layerName_;
    bool hasLayerName_ = false, sawLayers_ = false;
    size_t layerFirstKey_ = 0, layerLine_ = 0;
    size_t counted_ = 0, line_ = 1;
};

// --- CSV -------------------------------------------------------------------
// RFC 4180 records: fields split at commas, a quoted field may hold commas,
// doubled quotes and line breaks. Each record with the line it began on
// (lines counted by line feeds).
struct CsvRecord {
    std::vector<std::string> Fields;
    size_t Line;
};

std::vector<CsvRecord> SplitCsv(std::string_view text, const u16& path) {
    std::vector<CsvRecord> records;
    size_t line = 1, i = 0;
    while (i < text.size()) {
        CsvRecord record{{}, line};
        for (;;) {
            std::string field;
            if (i < text.size() && text[i] == '"') {
                const size_t opened = line;
                ++i;
                for (;;) {
                    if (i >= text.size())
                        Refuse(path, opened, u"引用符が閉じていません", u"a quoted field is not closed");
                    if (text[i] == '"') {
                        if (i + 1 < text.size() && text[i + 1] == '"') {
                            field += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    if (text[i] == '\n') ++line;
                    field += text[i++];
                }
                if (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n')
                    Refuse(path, line, u"引用符の後に文字があります", u"a quoted field has text after its quote");
            } else {
                while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
                    if (text[i] == '"') Refuse(path, line, u"引用符が途中にあります", u"a field has a quote inside");
                    field += text[i++];
                }
            }
            record.Fields.push_back(std::move(field));
            if (i < text.size() && text[i] == ',') {
                ++i;
                continue;
            }
            break;
        }
        // A record ends at CR LF, LF or CR alone; lines are counted by their
        // line feeds, as the JSON lists' are.
        if (i < text.size() && text[i] == '\r') ++i;
        if (i < text.size() && text[i] == '\n') ++i, ++line;
        records.push_back(std::move(record));
    }
    return records;
}

// A field the export wrote with an apostrophe before its formula character.
u16 CsvText(const std::string& field) {
    u16 text = Utf8ToU16(field);
    if (text.size() > 2 && text[0] == u'\'' && u16v(u"=+-@\t\r").find(text[1]) != u16v::npos) text.erase(0, 1);
    return text;
}

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

std::string_view WithoutMark(std::string_view bytes) {
    return bytes.substr(0, 3) == kUtf8Mark ? bytes.substr(3) : bytes;
}

bool LooksLikeCsvKeyList(std::string_view bytes) {
    const std::string_view text = WithoutMark(bytes);
    return text.substr(0, 11) == "layer,slot," || text.substr(0, 15) == "\"layer\",\"slot\",";
}

bool LooksLikeJson(std::string_view bytes) {
    std::string_view text = WithoutMark(bytes);
    const size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && text[first] == '{';
}

}  // namespace

// --- Readers ------------------------------------------------------------------

OtherKeyMap ReadKeyFileMap(std::string_view bytes, const CodePage& cp, const u16& path, OtherMapKind kind) {
    TStringList lines;
    lines.SetBytes(bytes, cp);
    OtherKeyMap map{kind, path, {}};
    const size_t n = std::min<size_t>(lines.Count(), kSlotCount);
    map.Bindings.reserve(n);
    // The code of a slot is the line's first three units, as the read takes it.
    for (size_t i = 0; i < n; ++i)
        map.Bindings.push_back({std::nullopt, static_cast<int>(i), {}, u16(u16v(lines[i]).substr(0, 3)), {}});
    return map;
}

OtherKeyMap ReadDifferenceMap(std::string_view bytes, const TStringList& definition, const CodePage& cp,
                              const u16& path) {
    TStringList changes;
    changes.SetBytes(bytes, cp);
    // The same key file applying it would write (errors name the file and line).
    const TStringList applied = ApplyChangeLines(definition, changes, cp, path);
    OtherKeyMap map{OtherMapKind::DifferenceFile, path, {}};
    const size_t n = std::min<size_t>(applied.Count(), kSlotCount);
    for (size_t i = 0; i < n; ++i)
        map.Bindings.push_back({std::nullopt, static_cast<int>(i), {}, u16(u16v(applied[i]).substr(0, 3)), {}});
    return map;
}

OtherKeyMap DefaultsMap(const TStringList& definition) {
    OtherKeyMap map{OtherMapKind::Defaults, {}, {}};
    const size_t n = std::min<size_t>(definition.Count(), kSlotCount);
    for (size_t i = 0; i < n; ++i)
        map.Bindings.push_back({std::nullopt, static_cast<int>(i), {}, u16(u16v(definition[i]).substr(0, 3)), {}});
    return map;
}

OtherKeyMap ReadJsonKeyList(std::string_view bytes, const u16& path) {
    const std::string_view text = WithoutMark(bytes);
    // A zero byte would end the reader's string early.
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos)
        Refuse(path, LineAt(text, nul), u"NUL 文字があります", u"it holds a NUL byte");
    // The reader decodes strings in place, in a terminated copy as large as
    // the file (within the read limit): it then needs no stack of its own,
    // and walks the nesting by recursion that the handler stops at
    // kMaxJsonDepth. Lines are counted in the file's own bytes. The reader
    // takes all the bytes a character's first byte announces before it
    // checks them, so a file that ends inside a character would have it read
    // up to three bytes past the terminator: those are zeros of the copy's own.
    std::string buffer;
    buffer.reserve(text.size() + 4);
    buffer.append(text).append(3, '\0');
    rapidjson::InsituStringStream stream(buffer.data());
    KeyListHandler handler(stream, text);
    rapidjson::Reader reader;
    constexpr unsigned kFlags =
        rapidjson::kParseInsituFlag | rapidjson::kParseValidateEncodingFlag | rapidjson::kParseStopWhenDoneFlag;
    const rapidjson::ParseResult ok = reader.Parse<kFlags>(stream, handler);
    if (!ok) {
        if (ok.Code() == rapidjson::kParseErrorTermination)
            Refuse(path, handler.ErrorLine, handler.ErrorJapanese, handler.ErrorEnglish);
        const u16 why = ToU16(rapidjson::GetParseError_En(ok.Code()));
        Refuse(path, LineAt(text, ok.Offset()), u"JSON として読めません (" + why + u")",
               u"it is not valid JSON (" + why + u")");
    }
    // Nothing but blanks may follow the document.
    const size_t rest = text.find_first_not_of(" \t\r\n", stream.Tell());
    if (rest != std::string_view::npos)
        Refuse(path, LineAt(text, rest), u"JSON の後に文字があります", u"there is text after the JSON");
    return MapOfListedKeys(handler.Keys, OtherMapKind::Json, path);
}

OtherKeyMap ReadCsvKeyList(std::string_view bytes, const u16& path) {
    const std::string_view text = WithoutMark(bytes);
    if (const size_t bad = FirstInvalidUtf8(text); bad != std::string_view::npos)
        Refuse(path, LineAt(text, bad), u"UTF-8 ではないバイトがあります", u"it holds bytes that are not UTF-8");
    const std::vector<CsvRecord> records = SplitCsv(text, path);
    if (records.empty()) Refuse(path, 0, u"見出しの行がありません", u"it has no heading line");
    const std::vector<std::string>& heading = records[0].Fields;
    auto column = [&](std::string_view name) -> std::optional<size_t> {
        const auto it = std::find(heading.begin(), heading.end(), name);
        return it == heading.end() ? std::nullopt : std::optional<size_t>(static_cast<size_t>(it - heading.begin()));
    };
    const auto layer = column("layer"), slot = column("slot"), key = column("key"), command = column("command"),
               textColumn = column("text");
    if (!layer || !slot || !command)
        Refuse(path, 1, u"見出しに layer、slot、command のどれかがありません",
               u"the heading lacks layer, slot or command");
    std::vector<ListedKey> keys;
    for (size_t r = 1; r < records.size(); ++r) {
        const CsvRecord& rec = records[r];
        if (rec.Fields.size() == 1 && rec.Fields[0].empty()) continue;   // an empty line
        if (rec.Fields.size() != heading.size())
            Refuse(path, rec.Line,
                   IntToU16(static_cast<long long>(rec.Fields.size())) + u" 列あります (見出しは " +
                       IntToU16(static_cast<long long>(heading.size())) + u" 列)",
                   u"it has " + IntToU16(static_cast<long long>(rec.Fields.size())) + u" fields (the heading " +
                       IntToU16(static_cast<long long>(heading.size())) + u")");
        ListedKey k;
        k.Layer = Utf8ToU16(rec.Fields[*layer]);
        k.Slot = Utf8ToU16(rec.Fields[*slot]);
        k.Command = Utf8ToU16(rec.Fields[*command]);
        if (key) k.Key = CsvText(rec.Fields[*key]);
        if (textColumn) k.Text = CsvText(rec.Fields[*textColumn]);
        k.HasLayer = k.HasSlot = k.HasCommand = true;
        k.Line = rec.Line;
        keys.push_back(std::move(k));
    }
    return MapOfListedKeys(keys, OtherMapKind::Csv, path);
}

OtherMapKind KindOfFile(const u16& path, std::string_view bytes) {
    if (LooksLikeJson(bytes)) return OtherMapKind::Json;
    if (LooksLikeCsvKeyList(bytes)) return OtherMapKind::Csv;
    const size_t dot = path.find_last_of(u'.');
    const size_t sep = path.find_last_of(u"\\/");
    if (dot != u16::npos && (sep == u16::npos || dot > sep) && EqualsIgnoringAsciiCase(u16v(path).substr(dot), u".ke1"))
        return OtherMapKind::DifferenceFile;
    return OtherMapKind::KeyFile;
}

OtherKeyMap ReadOtherKeyMap(const u16& path, const TStringList& definition, const CodePage& cp) {
    const Bytes bytes = ReadFileBytes(path);
    switch (KindOfFile(path, bytes)) {
    case OtherMapKind::Json:
        return ReadJsonKeyList(bytes, path);
    case OtherMapKind::Csv:
        return ReadCsvKeyList(bytes, path);
    case OtherMapKind::DifferenceFile:
        return ReadDifferenceMap(bytes, definition, cp, path);
    default:
        return ReadKeyFileMap(bytes, cp, path);
    }
}

// --- Comparing ------------------------------------------------------------------

const char* CompareStateName(CompareState state) {
    switch (state) {
    case CompareState::Appliable:
        return "apply";
    case CompareState::UnknownCommand:
        return "unknown-command";
    case CompareState::NotCatalogued:
        return "not-catalogued";
    }
    return "";
}

std::vector<CompareRow> CompareKeyMaps(const KeyMapDocument& document, const OtherKeyMap& other,
                                       const TStringList& definition, const TStringList* readImage) {
    const TStringList& image = readImage && readImage->Count() ? *readImage : definition;
    const KeyMap& map = document.Map();
    // The commands by code, the first of a code winning as a read finds it.
    std::unordered_map<u16v, const Command*> commands;
    for (size_t g = 0; g < KeyMap::kGroupCount; ++g)
        for (const Command& c : map.Commands(g)) commands.emplace(c.Code, &c);
    auto commandOf = [&](u16v code) -> const Command* {
        const auto it = commands.find(code);
        return it == commands.end() ? nullptr : it->second;
    };

    // The other bindings by slot (key files) or by layer and slot (key lists).
    std::vector<const OtherBinding*> bySlot(kSlotCount, nullptr);
    std::map<std::pair<size_t, int>, const OtherBinding*> byKey;
    for (const OtherBinding& b : other.Bindings) {
        if (b.Slot < 0 || b.Slot >= kSlotCount) continue;
        if (b.Category) byKey.emplace(std::pair{*b.Category, b.Slot}, &b);
        else bySlot[static_cast<size_t>(b.Slot)] = &b;
    }
    std::set<const OtherBinding*> matched;
    std::vector<bool> slotHasKey(kSlotCount, false);

    std::vector<CompareRow> rows;
    for (size_t c = 0; c < KeyMap::kCategoryCount; ++c) {
        const std::vector<Assignment>& keys = map.Assignments(c);
        for (size_t r = 0; r < keys.size(); ++r) {
            const Assignment& a = keys[r];
            if (!ThreeDigits(a.SlotCode)) continue;   // a slot no source can name
            const int slot = *ParseInt32(a.SlotCode);
            if (slot >= kSlotCount) continue;
            slotHasKey[static_cast<size_t>(slot)] = true;
            const OtherBinding* b = nullptr;
            if (const auto it = byKey.find({c, slot}); it != byKey.end()) b = it->second;
            else b = bySlot[static_cast<size_t>(slot)];
            if (!b) continue;
            matched.insert(b);
            const Command* found = commandOf(b->Code);
            // A key that runs no command: the code its line has.
            const auto n = static_cast<size_t>(slot);
            const u16 currentCode = !a.CommandCode.empty() ? a.CommandCode
                                    : n < image.Count()    ? u16(u16v(image[n]).substr(0, 3))
                                                           : u16();
            // An exported list writes no code for a key that runs no command.
            const bool differs = found ? found->Code != a.CommandCode || found->Text != a.CommandText
                                       : !a.CommandCode.empty() || (!b->Code.empty() && b->Code != currentCode);
            if (!differs) continue;
            CompareRow row;
            row.Category = c;
            row.Key = KeyRef{c, r};
            row.Slot = slot;
            row.SlotCode = a.SlotCode;
            row.KeyName = a.KeyName;
            row.CurrentCode = currentCode;
            row.CurrentText = a.CommandText;
            row.OtherCode = b->Code;
            row.OtherText = found ? found->Text : b->Text;
            row.State = !document.Editable(KeyRef{c, r}) ? CompareState::NotCatalogued
                        : found                          ? CompareState::Appliable
                                                         : CompareState::UnknownCommand;
            rows.push_back(std::move(row));
        }
    }

    // The other map's keys this file does not catalogue. A key list names
    // them; a key file's line of no key here differs when its code is not the
    // definition line's own.
    std::vector<CompareRow> extra;
    for (const OtherBinding& b : other.Bindings) {
        if (matched.count(&b) || b.Slot < 0 || b.Slot >= kSlotCount) continue;
        const auto n = static_cast<size_t>(b.Slot);
        if (!b.Category) {
            if (slotHasKey[n]) continue;
            const u16v own = n < definition.Count() ? u16v(definition[n]).substr(0, 3) : u16v();
            if (b.Code == own) continue;
        }
        CompareRow row;
        row.Category = b.Category ? *b.Category : CategoryOfSlot(b.Slot).value_or(0);
        row.Slot = b.Slot;
        row.SlotCode = Code3Of(b.Slot);
        row.KeyName = b.KeyName;
        row.OtherCode = b.Code;
        const Command* found = commandOf(b.Code);
        row.OtherText = found ? found->Text : b.Text;
        row.State = CompareState::NotCatalogued;
        extra.push_back(std::move(row));
    }
    std::stable_sort(extra.begin(), extra.end(), [](const CompareRow& x, const CompareRow& y) {
        return std::pair(x.Category, x.Slot) < std::pair(y.Category, y.Slot);
    });
    rows.insert(rows.end(), std::make_move_iterator(extra.begin()), std::make_move_iterator(extra.end()));
    return rows;
}

size_t ApplyCompareRows(KeyMapDocument& document, const std::vector<CompareRow>& rows) {
    std::vector<std::pair<KeyRef, Command>> binds;
    for (const CompareRow& row : rows)
        if (row.State == CompareState::Appliable && row.Key) binds.push_back({*row.Key, {row.OtherCode, row.OtherText}});
    return document.BindAll(binds);
}

// --- The window's rows ------------------------------------------------------------

void KeyMapComparison::Refresh(const KeyMapDocument& document, const TStringList& definition,
                               const TStringList* readImage) {
    rows_ = CompareKeyMaps(document, other_, definition, readImage);
    if (checkAllNext_) {
        checkAllNext_ = false;
        CheckAll();
    }
}

bool KeyMapComparison::Checked(size_t row) const {
    return row < rows_.size() && rows_[row].State == CompareState::Appliable && checked_.count(IdOf(rows_[row]));
}

bool KeyMapComparison::SetChecked(size_t row, bool checked) {
    if (row >= rows_.size() || rows_[row].State != CompareState::Appliable) return false;
    if (checked) checked_.insert(IdOf(rows_[row]));
    else checked_.erase(IdOf(rows_[row]));
    return true;
}

void KeyMapComparison::CheckAll() {
    for (size_t i = 0; i < rows_.size(); ++i) SetChecked(i, true);
}

void KeyMapComparison::CheckNone() { checked_.clear(); }

void KeyMapComparison::InvertChecks() {
    for (size_t i = 0; i < rows_.size(); ++i) SetChecked(i, !Checked(i));
}

size_t KeyMapComparison::CheckedCount() const {
    size_t n = 0;
    for (size_t i = 0; i < rows_.size(); ++i) n += Checked(i);
    return n;
}

size_t KeyMapComparison::UnappliableCount() const {
    return static_cast<size_t>(std::count_if(rows_.begin(), rows_.end(), [](const CompareRow& r) {
        return r.State != CompareState::Appliable;
    }));
}

size_t KeyMapComparison::ApplyChecked(KeyMapDocument& document) const {
    std::vector<CompareRow> chosen;
    for (size_t i = 0; i < rows_.size(); ++i)
        if (Checked(i)) chosen.push_back(rows_[i]);
    return ApplyCompareRows(document, chosen);
}

}  // namespace kfk
