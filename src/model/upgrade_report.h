// What a new version of the host's definition file changes for the key map:
// the definition file the key file was last saved against compared with the
// one the host has now, and the key file read over the new one.
#pragma once
#include <vector>

#include "platform/string_list.h"

namespace kfk {

class CodePage;

struct UpgradeReport {
    struct CommandEntry {
        u16 Code, Name;
    };
    // A line of the key file that a save would write otherwise: its code
    // names no command of the new definition file, so the save writes the
    // slot's own code (or, on a line of no key, the default) in its place.
    struct LostBinding {
        u16 SlotCode, KeyName;
        u16 Code;         // what the key file binds
        u16 OldCommand;   // the command the old definition file named so; empty when it named none either
        u16 Written;      // what a save writes instead
    };
    // A key the user had bound to something else than its default, whose
    // default the new definition file changes.
    struct DefaultChange {
        u16 SlotCode, KeyName, OldDefault, NewDefault, Bound;
    };
    struct KeyEntry {
        u16 SlotCode, KeyName;
    };
    std::vector<CommandEntry> NewCommands;
    std::vector<LostBinding> Lost;
    std::vector<DefaultChange> DefaultsChanged;
    std::vector<KeyEntry> KeysAdded, KeysRemoved;

    bool Empty() const {
        return NewCommands.empty() && Lost.empty() && DefaultsChanged.empty() && KeysAdded.empty() &&
               KeysRemoved.empty();
    }
};

// oldDefinition: the definition file the key file was saved against;
// newDefinition: the one there now; keyFile: the key file's lines (the new
// definition file standing in when there is none). Throws AppError (naming
// definitionPath) when the new definition file's lines cannot hold a save.
UpgradeReport CompareDefinitions(const TStringList& oldDefinition, const TStringList& newDefinition,
                                 const TStringList& keyFile, const CodePage& cp, const u16& definitionPath);

// The lines of the key file a save writes otherwise although their code
// names no command of the map's catalogue: the bindings the save loses.
// image is what the save writes; the old definition names the lost commands.
std::vector<UpgradeReport::LostBinding> LostBindings(const TStringList& keyFile, const TStringList& image,
                                                     const TStringList& newDefinition,
                                                     const TStringList* oldDefinition, const CodePage& cp);

// The report as text, lines ending in CR LF: a heading per part with its
// count, then one line per entry; in Japanese or English.
u16 UpgradeReportText(const UpgradeReport& report, bool japanese);

}  // namespace kfk
