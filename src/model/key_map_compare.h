// Another key map beside the document: read from a key file of any name, a
// difference file, a key list this program exported as JSON or CSV, the
// definition file's defaults or the key file as last saved; compared key by
// key with the document; and the chosen keys applied as one undoable step.
//
// Every source is hostile input. A reader either returns the whole map or
// throws an AppError naming the file (and the line, where one is to blame);
// nothing is changed by a read.
#pragma once
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "model/key_map_document.h"
#include "platform/string_list.h"

namespace kfk {

class CodePage;

enum class OtherMapKind { KeyFile, DifferenceFile, Json, Csv, Defaults, Saved };

// One binding of the other map. Key files (and what a difference file makes
// of the definition file) bind by line: line n is slot n, and they name no
// layer or key. The exported key lists name the layer and the key.
struct OtherBinding {
    std::optional<size_t> Category;   // the layer the source names (JSON, CSV)
    int Slot = 0;                     // 0..767
    u16 KeyName;                      // the source's name of the key (JSON, CSV)
    u16 Code;                         // the command code it binds; may name no command
    u16 Text;                         // the source's text of the command (JSON, CSV)
};

struct OtherKeyMap {
    OtherMapKind Kind = OtherMapKind::KeyFile;
    u16 Path;   // the file read; empty for the defaults
    std::vector<OtherBinding> Bindings;
};

// JSON and CSV: the deepest nesting a key list has is 5 (the document, its
// layers, a layer, its keys, a key); a reader refuses anything nested deeper
// than this rather than walk it.
inline constexpr size_t kMaxJsonDepth = 8;

// The readers. bytes is the whole file (read within kMaxFileBytes); path
// names it in errors.
OtherKeyMap ReadKeyFileMap(std::string_view bytes, const CodePage& cp, const u16& path, OtherMapKind kind = OtherMapKind::KeyFile);
OtherKeyMap ReadDifferenceMap(std::string_view bytes, const TStringList& definition, const CodePage& cp,
                              const u16& path);
OtherKeyMap ReadJsonKeyList(std::string_view bytes, const u16& path);
OtherKeyMap ReadCsvKeyList(std::string_view bytes, const u16& path);
OtherKeyMap DefaultsMap(const TStringList& definition);

// What a file holds: a JSON key list (its first character after a mark and
// blanks is "{"), a CSV key list (its first line begins with the export's
// column names), a difference file (extension .ke1), else a key file.
OtherMapKind KindOfFile(const u16& path, std::string_view bytes);
// Reads the file (at most kMaxFileBytes) and the map it holds.
OtherKeyMap ReadOtherKeyMap(const u16& path, const TStringList& definition, const CodePage& cp);

// How a key that differs stands.
enum class CompareState {
    Appliable,        // the other map's command is one of this definition file's
    UnknownCommand,   // its code names no command here: shown, never applied
    NotCatalogued,    // the key is not catalogued here, or no save could write it: skipped
};
const char* CompareStateName(CompareState state);   // "apply", "unknown-command", "not-catalogued"

struct CompareRow {
    size_t Category = 0;          // the layer (of the key here; else of the source, or the slot's)
    std::optional<KeyRef> Key;    // the key here; none when NotCatalogued by the slot
    int Slot = 0;
    u16 SlotCode, KeyName;
    u16 CurrentCode, CurrentText;   // what the key runs now (empty for no key or no command)
    u16 OtherCode, OtherText;       // what the other map binds (the text this file's when it names a command)
    CompareState State = CompareState::Appliable;
};

// Every key whose binding differs: catalogued keys in the key list's order
// (layer by layer), then the other map's keys this definition file does not
// catalogue, by slot. definition is the definition file's lines (the codes
// of lines of no key). A key that runs no command here has the code of its
// line in readImage (the key-file image as last read or saved; the
// definition file's line without one) as its current code: it differs from
// another code naming no command only when the codes differ.
std::vector<CompareRow> CompareKeyMaps(const KeyMapDocument& document, const OtherKeyMap& other,
                                       const TStringList& definition, const TStringList* readImage = nullptr);

// The rows shown in the compare window and the rows checked in it. A check
// belongs to a key (layer and slot), so it survives the rows being built
// again after a change of the document. Only appliable rows can be checked.
class KeyMapComparison {
public:
    KeyMapComparison() = default;
    // checkAll: every appliable row of the first Refresh is checked ("Open a key map").
    KeyMapComparison(OtherKeyMap other, bool checkAll) : other_(std::move(other)), checkAllNext_(checkAll) {}

    const OtherKeyMap& Other() const { return other_; }
    void Refresh(const KeyMapDocument& document, const TStringList& definition, const TStringList* readImage = nullptr);
    const std::vector<CompareRow>& Rows() const { return rows_; }

    bool Checked(size_t row) const;
    // False when the row cannot be checked (not appliable, or no such row).
    bool SetChecked(size_t row, bool checked);
    void CheckAll();
    void CheckNone();
    void InvertChecks();

    size_t DifferCount() const { return rows_.size(); }
    size_t CheckedCount() const;
    size_t UnappliableCount() const;

    // Binds every checked appliable row's key to the other map's command as
    // one step of the document's history. Returns how many keys changed.
    size_t ApplyChecked(KeyMapDocument& document) const;

private:
    static std::pair<size_t, int> IdOf(const CompareRow& row) { return {row.Category, row.Slot}; }
    OtherKeyMap other_;
    std::vector<CompareRow> rows_;
    std::set<std::pair<size_t, int>> checked_;
    bool checkAllNext_ = false;
};

// Binds the rows' keys (appliable rows only) to their other commands as one
// step. Returns how many keys changed.
size_t ApplyCompareRows(KeyMapDocument& document, const std::vector<CompareRow>& rows);

}  // namespace kfk
