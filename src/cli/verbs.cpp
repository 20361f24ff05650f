#include "cli/terminal_text.h"
#include "cli/verbs.h"

#include "i18n/language_file.h"

#include <functional>
#include <map>
#include <string>

#include "cli/actions.h"
#include "cli/choices.h"
#include "cli/native_path.h"
#include "cli/observe.h"
#include "cli/output.h"
#include "cli/runner.h"
#include "platform/file_system.h"
#include "platform/string_list.h"
#include "platform/text_width.h"

namespace kfk::cli {

namespace {

// Terminal columns of a text as printed: control characters and units that
// are no character show as their escapes (ForTerminal).
size_t DisplayWidth(const u16& s) { return TextColumns(Utf8ToU16(ForTerminal(s))); }

std::string PadTo(const u16& s, size_t width) {
    std::string out = ForTerminal(s);
    for (size_t w = TextColumns(Utf8ToU16(out)); w < width; ++w) out += ' ';
    return out;
}

// Prints the program's messages as they come, and keeps every step for the verb to read.
class HumanSink : public StepSink {
public:
    explicit HumanSink(std::FILE* out) : out_(out) {}
    std::vector<StepRecord> Records;
    bool Refused = false;   // a question was answered No

    void Emit(const StepRecord& step) override {
        for (const Json& d : step.Dialogs.Items()) {
            const u16& type = d.Find("type")->AsString();
            std::string head = "[message] ";
            if (type == u"error") head = "[error] ";
            if (type == u"question") head = "[question] ";
            std::string text = head;
            const std::string indent(head.size(), ' ');
            const u16& shown = d.Find("text")->AsString();
            size_t run = 0;   // start of the text not yet printed
            for (size_t i = 0; i < shown.size(); ++i) {
                if (shown[i] == u'\r' || shown[i] == u'\n') {
                    text += ForTerminal(u16v(shown).substr(run, i - run));
                    if (shown[i] == u'\r' && i + 1 < shown.size() && shown[i + 1] == u'\n') ++i;
                    if (i + 1 < shown.size()) text += "\n" + indent;
                    run = i + 1;
                }
            }
            if (run < shown.size()) text += ForTerminal(u16v(shown).substr(run));
            if (const Json* answer = d.Find("answer")) {
                text += "  -> " + ForTerminal(answer->AsString());
                if (answer->AsString() == u"no") Refused = true;
            }
            Print(text + "\n");
        }
        Records.push_back(step);
    }

    void Print(const std::string& text) { WriteOutput(out_, text); }

private:
    std::FILE* out_;
};

Json Action(std::initializer_list<Json> parts) {
    Json a = Json::Array();
    for (const Json& p : parts) a.Push(p);
    return a;
}

class Verb {
public:
    Verb(Session& session, std::FILE* out) : session_(session), sink_(out), runner_(session, queue_, sink_) {
        runner_.NameStepsInErrors = false;
    }

    const StepRecord& Do(std::initializer_list<Json> action) {
        runner_.Run(Action(action));
        return sink_.Records.back();
    }
    Json See(const char* what) {
        const StepRecord& r = Do({Json(u"observe"), Json::Utf8(what)});
        return *r.Observations.Find(what);
    }
    Json Answer() const { return Json(session_.Backend().DefaultAnswer ? u"yes" : u"no"); }
    void Print(const std::string& text) { sink_.Print(text); }

    Session& GetSession() { return session_; }
    QueueSource& Queue() { return queue_; }
    const std::vector<StepRecord>& Records() const { return sink_.Records; }

    bool ErrorShown() { return runner_.ErrorShown(); }

    int Finish() {
        if (sink_.Refused && !session_.Backend().DefaultAnswer)
            Print("(Answered No: nothing was written. Add --yes to answer Yes.)\n");
        return runner_.ErrorShown() ? kExitErrorShown : kExitOk;
    }

private:
    Session& session_;
    QueueSource queue_;
    HumanSink sink_;
    ActionRunner runner_;
};

void RequireArgs(const std::vector<u16>& verb, size_t min, size_t max, const std::string& usage) {
    const size_t n = verb.size() - 1;
    if (n < min || n > max) throw UsageError("usage: " + usage);
}

// A choice among fixed names; the message lists them.
template <class Names>
u16 OneOf(const u16& given, const Names& names, const char* what) {
    std::string list;
    for (const char16_t* n : names) {
        if (given == n) return given;
        list += (list.empty() ? "" : ", ") + std::string("\"") + ForTerminal(n) + "\"";
    }
    throw UsageError("\"" + ForTerminal(given) + "\" is no " + what + "; one of " + list);
}

int List(Verb& v, const std::vector<u16>& args) {
    RequireArgs(args, 0, 1, "list [" + LayerNames("|") + "]");
    std::vector<const char16_t*> names;
    for (const auto& c : kKeyCategories) names.push_back(c.ComboText);
    std::vector<u16> chosen;
    if (args.size() > 1) chosen.push_back(OneOf(args[1], names, "key category"));
    else chosen.assign(names.begin(), names.end());
    v.Do({Json(u"start")});
    for (const u16& category : chosen) {
        v.Do({Json(u"select_category"), Json(category)});
        const Json view = v.See("lv1");
        const Json& rows = *view.Find("rows");
        size_t keyWidth = 0;
        for (const Json& r : rows.Items()) keyWidth = std::max(keyWidth, DisplayWidth(r.Items()[1].AsString()));
        std::string text = ForTerminal(category) + "\n";
        for (const Json& r : rows.Items()) {
            const auto& c = r.Items();
            text += "  " + ForTerminal(c[0].AsString()) + "  " + PadTo(c[1].AsString(), keyWidth) + "  " +
                    ForTerminal(c[2].AsString()) + "  " + ForTerminal(c[3].AsString()) + "\n";
        }
        v.Print(text);
    }
    return v.Finish();
}

int Commands(Verb& v, const std::vector<u16>& args) {
    RequireArgs(args, 0, 1, "commands [GROUP]");
    std::vector<u16> chosen;
    if (args.size() > 1) chosen.push_back(OneOf(args[1], kCommandGroupTexts, "command group"));
    else chosen.assign(kCommandGroupTexts.begin(), kCommandGroupTexts.end());
    v.Do({Json(u"start")});
    for (const u16& group : chosen) {
        v.Do({Json(u"select_group"), Json(group)});
        std::string text = ForTerminal(group) + "\n";
        const Json view = v.See("lv2");
        for (const Json& r : view.Find("rows")->Items())
            text += "  " + ForTerminal(r.Items()[0].AsString()) + "  " + ForTerminal(r.Items()[1].AsString()) + "\n";
        v.Print(text);
    }
    return v.Finish();
}

std::string Binding(const Json& row) {
    if (row.IsNull()) return "(no key selected)";
    const auto& c = row.Items();
    return ForTerminal(c[0].AsString()) + " " + ForTerminal(c[1].AsString()) + ": " + ForTerminal(c[2].AsString()) + " " +
           ForTerminal(c[3].AsString());
}

// A slot the definition file names no key for cannot be chosen in any view;
// say so in the user's terms.
void RequireCataloguedKey(Verb& v, const u16& slot) {
    const KeyMap& map = v.GetSession().Form()->Map();
    for (size_t c = 0; c < KeyMap::kCategoryCount; ++c)
        for (const CatalogueKey& k : map.Keys(c))
            if (k.SlotCode == slot) return;
    throw UsageError("no key with slot code " + ForTerminal(slot) + " in any category");
}

// Selects the key of a catalogued slot as a user would: its category, then its row.
Json SelectSlot(Verb& v, const u16& slot) {
    RequireCataloguedKey(v, slot);
    const auto category = kKeyCategories[*CategoryOfSlot(*ParseInt32(slot))];
    v.Do({Json(u"select_category"), Json(category.ComboText)});
    v.Do({Json(u"select_key_slot"), Json(slot)});
    return v.See("lv1_selected_row");
}

int Bind(Verb& v, const std::vector<u16>& args) {
    RequireArgs(args, 2, 2, "bind SLOT CODE");
    const u16 slot = NormalizeCode(args[1], "slot code");
    const u16 code = NormalizeCode(args[2], "command code");
    v.Do({Json(u"start")});
    // As a user would: show the slot's category, click its key, look
    // through the groups for the command, click it and double-click.
    const Json before = SelectSlot(v, slot);
    bool found = false;
    for (const char16_t* group : kCommandGroupTexts) {
        v.Do({Json(u"select_group"), Json(group)});
        const Json view = v.See("lv2");
        for (const Json& r : view.Find("rows")->Items()) found = found || r.Items()[0].AsString() == code;
        if (found) break;
    }
    if (!found) throw UsageError("command code " + ForTerminal(code) + " is not in the catalogue");
    v.Do({Json(u"select_command"), Json(code)});
    v.Do({Json(u"bind")});
    const Json after = v.See("lv1_selected_row");
    std::string line = Binding(before);
    if (!after.IsNull() && after.Items().size() >= 4)
        line += "  ->  " + ForTerminal(after.Items()[2].AsString()) + " " + ForTerminal(after.Items()[3].AsString());
    v.Print(line + "\n");
    v.Do({Json(u"save"), v.Answer()});
    return v.Finish();
}

// Reset and unbind: the Edit menu's item on the slot's key, then Save as
// bind does. A key that already has that binding changes nothing and is
// not saved again.
int EditSlot(Verb& v, const std::vector<u16>& args, const char16_t* action, const char* usage, const char* same) {
    RequireArgs(args, 1, 1, usage);
    const u16 slot = NormalizeCode(args[1], "slot code");
    v.Do({Json(u"start")});
    const Json before = SelectSlot(v, slot);
    const bool changed = v.Do({Json(action)}).Result == Json(true);
    if (!changed) {
        v.Print(Binding(before) + "  (" + same + ": nothing to save)\n");
        return v.Finish();
    }
    const Json after = v.See("lv1_selected_row");
    v.Print(Binding(before) + "  ->  " + ForTerminal(after.Items()[2].AsString()) + " " +
            ForTerminal(after.Items()[3].AsString()) + "\n");
    v.Do({Json(u"save"), v.Answer()});
    return v.Finish();
}

// Swap: the Edit menu's item on the first slot's key with the second one's,
// then Save as bind does. Keys that cannot swap (the same key, the same
// command, a key no save can write) change nothing and are not saved.
int SwapSlots(Verb& v, const std::vector<u16>& args) {
    RequireArgs(args, 2, 2, "swap SLOT SLOT");
    const u16 first = NormalizeCode(args[1], "slot code");
    const u16 second = NormalizeCode(args[2], "slot code");
    v.Do({Json(u"start")});
    const Json secondBefore = SelectSlot(v, second);
    const Json firstBefore = SelectSlot(v, first);
    if (v.Do({Json(u"swap"), Json(first), Json(second)}).Result != Json(true)) return v.Finish();
    auto line = [](const Json& before, const Json& now) {
        return Binding(before) + "  ->  " + ForTerminal(now.Items()[2].AsString()) + " " +
               ForTerminal(now.Items()[3].AsString()) + "\n";
    };
    const Json firstAfter = v.See("lv1_selected_row");
    const Json secondAfter = SelectSlot(v, second);
    v.Print(line(firstBefore, firstAfter) + line(secondBefore, secondAfter));
    v.Do({Json(u"save"), v.Answer()});
    return v.Finish();
}

// The virtual-key code a press of a catalogued key sends: the last eight
// bits of its slot code. The slot code is the file's text: one that is no
// slot number stands for no key on the keyboard, so no press can find it.
int PressOf(const CatalogueKey& k) {
    const std::optional<int32_t> slot = ParseInt32(k.SlotCode);
    if (!slot || *slot < 0 || *slot >= kSlotCount)
        throw UsageError("the key \"" + ForTerminal(k.KeyName) + "\" has the slot code \"" + ForTerminal(k.SlotCode) +
                         "\", which is no number (000-767): no key press finds it");
    return *slot - kKeyCategories[*CategoryOfSlot(*slot)].FirstSlot;
}

// A key as the user names it: "vk:NN" or a name the definition file spells,
// either after a layer's prefix ("Shift+") or whole as a name of any layer
// ("Shift+A" where the file names that key so). Answers the modifier and
// the virtual-key code a press of the key sends.
std::pair<u16, int> KeyPress(Verb& v, const u16& given) {
    const KeyMap& map = v.GetSession().Form()->Map();
    for (size_t c = 0; c < KeyMap::kCategoryCount; ++c)
        for (const CatalogueKey& k : map.Keys(c))
            if (k.KeyName == given) return {u16(kKeyCategories[c].Modifier()), PressOf(k)};
    // The modifiers in front, in any order: the key map has a layer for
    // each alone, none for both.
    bool shift = false, ctrl = false;
    u16 key = given;
    for (bool more = true; more;) {
        more = false;
        for (const KeyCategory& layer : kKeyCategories) {
            const u16 p = layer.Prefix;
            if (p.empty() || key.size() <= p.size() || key.compare(0, p.size(), p) != 0) continue;
            bool& seen = layer.Modifier() == u"Shift" ? shift : ctrl;
            if (seen)
                throw UsageError("\"" + ForTerminal(given) + "\" names " + ForTerminal(p.substr(0, p.size() - 1)) +
                                 " twice");
            seen = more = true;
            key = key.substr(p.size());
        }
    }
    if (shift && ctrl)
        throw UsageError("\"" + ForTerminal(given) +
                         "\": Ctrl with Shift has no layer in the key map (Key, Shift+Key, Ctrl+Key)");
    const u16 modifier = shift ? u"Shift" : ctrl ? u"Ctrl" : u"";
    if (key.size() > 3 && key.compare(0, 3, u"vk:") == 0) {
        // Digits only: no blank, no sign, as every other number the verbs take.
        const u16 digits = key.substr(3);
        const std::optional<int32_t> vk = ParseInt32(digits);
        if (digits.find_first_not_of(u"0123456789") != u16::npos || !vk || *vk < 1 || *vk > 255)
            throw UsageError("\"" + ForTerminal(key) + "\" is no virtual-key code; vk:1 to vk:255");
        return {modifier, *vk};
    }
    for (const CatalogueKey& k : map.Keys(0))
        if (k.KeyName == key) return {modifier, PressOf(k)};
    throw UsageError("the definition file names no key \"" + ForTerminal(key) +
                     "\"; give the name as it spells it, or vk:NN");
}

int FindKey(Verb& v, const std::vector<u16>& args) {
    RequireArgs(args, 1, 1, "find-key " + PrefixChoice() + "KEY");
    v.Do({Json(u"start")});
    const auto [modifier, vk] = KeyPress(v, args[1]);
    const StepRecord& step = v.Do({Json(u"find_key"), Json(modifier), Json(vk)});
    // A key the file does not catalogue: the prompt's line was printed as a message.
    if (step.Result.IsNull()) return v.Finish();
    const Json combo = *v.See("lv1").Find("combo");
    v.Print(ForTerminal(combo.AsString()) + "  " + Binding(v.See("lv1_selected_row")) + "\n");
    return v.Finish();
}

int FindCommand(Verb& v, const std::vector<u16>& args) {
    RequireArgs(args, 1, 1, "find-command TEXT");
    v.Do({Json(u"start")});
    const Json matches = v.Do({Json(u"find_command"), Json(args[1])}).Result;
    std::string text;
    for (const Json& m : matches.Items()) {
        const auto& c = m.Items();
        text += ForTerminal(c[0].AsString()) + "  " + ForTerminal(c[1].AsString()) + "  (" +
                ForTerminal(c[2].AsString()) + ")\n";
    }
    v.Print(text.empty() ? "(no command matches)\n" : text);
    return v.Finish();
}

int Button(Verb& v, const std::vector<u16>& args, const char16_t* action) {
    RequireArgs(args, 0, 0, ForTerminal(args[0]).c_str());
    v.Do({Json(u"start")});
    v.Do({Json(action), v.Answer()});
    return v.Finish();
}

int ShowFile(Verb& v, const std::vector<u16>& args) {
    RequireArgs(args, 1, 1, "show-file key|diff");
    if (args[1] != u"key" && args[1] != u"diff") throw UsageError("usage: show-file key|diff");
    v.Do({Json(u"start")});
    // What to do once the window is open: it is modal, so these wait in the queue.
    v.Queue().Actions = {Action({Json(u"observe"), Json(u"keymap")}), Action({Json(u"keymap_close")})};
    const size_t from = v.Records().size();
    v.Do({Json(args[1] == u"key" ? u"show_all" : u"show_change")});
    v.Queue().Actions.clear();
    bool opened = false;
    for (size_t i = from; i < v.Records().size(); ++i) {
        const Json* keymap = v.Records()[i].Observations.Find("keymap");
        if (!keymap || !keymap->Find("open")->AsBool()) continue;
        opened = true;
        std::string text;
        for (const Json& line : keymap->Find("lines")->Items()) text += ForTerminal(line.AsString()) + "\n";
        v.Print(text);
    }
    if (!opened && v.Records()[from].Result == Json(false)) v.Print("(the key-map window did not open)\n");
    return v.Finish();
}

int Switch(Verb& v, const std::vector<u16>& args) {
    RequireArgs(args, 1, 1, "switch MENU_NAME");
    v.Do({Json(u"start")});
    v.Do({Json(u"menu_ini"), Json(args[1])});
    return v.Finish();
}

int Macro(Verb& v, const std::vector<u16>& args) {
    RequireArgs(args, 0, 0, "macro");
    v.Do({Json(u"start")});
    v.Do({Json(u"menu_macro")});
    return v.Finish();
}

int CheckLanguage(Verb& v, const std::vector<u16>& args) {
    RequireArgs(args, 1, 1, "check-language FILE");
    const u16& file = args[1];
    if (!FileExists(file)) throw UsageError("no such language file: " + ForTerminal(file));
    v.Do({Json(u"start")});
    // The rule the program applies before it uses a file: valid as a whole,
    // or not used at all. An invalid file is an error (exit status 1).
    std::vector<u16> lines;
    try {
        lines = ReadLanguageLines(file);
    } catch (const FileError&) {
        v.Print("not valid: the file cannot be read\n");
        return kExitErrorShown;
    }
    const std::optional<size_t> bad = FirstBadLanguageLine(lines);
    if (!bad) {
        v.Print("valid\n");
        return v.Finish();
    }
    v.Print("not valid: line " + std::to_string(*bad + 1) + ": " + ForTerminal(lines[*bad]) + "\n");
    return kExitErrorShown;
}

// The key list: written to a file through the File menu's export (its
// messages printed as any verb's), or its bytes to standard output.
int Export(Verb& v, const std::vector<u16>& args, const Options& o) {
    const std::string usage = "export --format " + ExportFormatNames("|") + " [--output FILE]";
    RequireArgs(args, 0, 0, usage);
    if (o.Format.empty()) throw UsageError("usage: " + usage);
    const std::optional<ExportFormat> format = ExportFormatNamed(o.Format);
    if (!format)
        throw UsageError("\"" + ForTerminal(o.Format) + "\" is no format; one of " + ExportFormatNames(", ", "\""));
    if (o.HasOutput) {
        const std::optional<ExportFormat> named = ExportFormatOfPath(o.Output);
        if (named && named != format)
            throw UsageError("the extension of " + ForTerminal(o.Output) + " names another format than --format " +
                             format->Name);
    }
    v.Do({Json(u"start")});
    if (o.HasOutput) {
        v.Do({Json(u"export_key_list"), Json(o.Output), Json::Utf8(format->Name)});
        return v.Finish();
    }
    v.Print(v.GetSession().Form()->ExportKeyListBytes(*format));
    return v.Finish();
}

// The key map written to FILE through File > Save key map as (its messages
// printed as any verb's); the key file is left as it is.
int SaveAs(Verb& v, const std::vector<u16>& args) {
    RequireArgs(args, 1, 1, "save-as FILE");
    if (args[1].empty()) throw UsageError("usage: save-as FILE");
    v.Do({Json(u"start")});
    v.Do({Json(u"save_as"), Json(args[1])});
    return v.Finish();
}

// One row of the compare window as a line: layer, slot and key, the command
// now and the other map's, and the state.
std::string CompareLine(const Json& row) {
    auto text = [&row](const char* name) { return ForTerminal(row.Find(name)->AsString()); };
    std::string line = "  " + text("layer") + "  " + text("slot") + " " + text("key") + ": " + text("current") + " " +
                       text("current_text") + "  ->  " + text("other") + " " + text("other_text");
    const std::string state = text("state");
    if (state == "unknown-command") line += "  (no such command here: never applied)";
    else if (state == "not-catalogued") line += "  (key not catalogued here: skipped)";
    return line + "\n";
}

// Opens the compare window on the other map through its menu item.
void OpenOther(Verb& v, const u16& with, bool checkAll) {
    if (with == u"defaults") v.Do({Json(u"compare_defaults")});
    else if (with == u"saved") v.Do({Json(u"compare_saved")});
    else v.Do({Json(checkAll ? u"open_key_map" : u"compare_with"), Json(with)});
}

// The keys whose binding differs from another map's, and how they stand.
// Exit status as diff's: 0 equal, 1 different, 2 trouble (an error shown included).
int Compare(Verb& v, const std::vector<u16>& args, const Options& o) {
    const std::string usage = "compare --with FILE|defaults|saved [--format text|json]";
    RequireArgs(args, 0, 0, usage);
    if (!o.HasWith) throw UsageError("usage: " + usage);
    const u16 format = o.Format.empty() ? u16(u"text") : o.Format;
    if (format != u"text" && format != u"json")
        throw UsageError("\"" + ForTerminal(format) + "\" is no format of compare; one of \"text\", \"json\"");
    v.Do({Json(u"start")});
    OpenOther(v, o.With, false);
    if (v.ErrorShown()) return kExitUsage;
    const Json cmp = v.See("compare");
    if (!cmp.Find("open")->AsBool()) throw UsageError("the compare window did not open");
    const Json& rows = *cmp.Find("rows");
    if (format == u"json") {
        Json out = Json::Object();
        out.Set("with", Json(o.With));
        Json plain = Json::Array();
        for (const Json& r : rows.Items()) {
            Json row = Json::Object();
            for (const char* name : {"layer", "slot", "key", "current", "current_text", "other", "other_text", "state"})
                row.Set(name, *r.Find(name));
            plain.Push(std::move(row));
        }
        out.Set("rows", std::move(plain));
        out.Set("summary", *cmp.Find("summary"));
        v.Print(WriteJson(out) + "\n");
    } else {
        std::string text = ForTerminal(cmp.Find("source")->AsString()) + "\n";
        for (const Json& r : rows.Items()) text += CompareLine(r);
        text += ForTerminal(cmp.Find("summary_text")->AsString()) + "\n";
        v.Print(text);
    }
    v.Do({Json(u"compare_close")});
    if (v.ErrorShown()) return kExitUsage;
    return rows.Items().empty() ? kExitOk : kExitErrorShown;
}

// The other map's bindings taken into the key map as one step (every key
// that can be applied, or the named ones), then saved as bind saves.
int Merge(Verb& v, const std::vector<u16>& args, const Options& o) {
    const std::string usage = "merge --from FILE [--slot CODE ...] [--dry-run]";
    RequireArgs(args, 0, 0, usage);
    if (!o.HasFrom) throw UsageError("usage: " + usage);
    std::vector<u16> slots;
    for (const u16& s : o.Slots) slots.push_back(NormalizeCode(s, "slot code"));
    v.Do({Json(u"start")});
    OpenOther(v, o.From, true);
    if (v.ErrorShown()) return v.Finish();
    if (!slots.empty()) {
        v.Do({Json(u"compare_check_none")});
        for (const u16& slot : slots) v.Do({Json(u"compare_check"), Json(slot)});
    }
    const Json cmp = v.See("compare");
    std::string taken, left;
    for (const Json& r : cmp.Find("rows")->Items()) {
        if (r.Find("checked")->AsBool()) taken += CompareLine(r);
        else if (r.Find("state")->AsString() != u"apply") left += CompareLine(r);
    }
    if (taken.empty()) {
        v.Print(left + "(no key to take from " + ForTerminal(o.From) + ": nothing changed)\n");
        return v.Finish();
    }
    v.Print(taken + left);
    if (o.DryRun) {
        v.Print("(dry run: nothing changed)\n");
        return v.Finish();
    }
    v.Do({Json(u"compare_apply")});
    v.Do({Json(u"save"), v.Answer()});
    return v.Finish();
}

// The earlier versions the Backup folder keeps, per file, oldest first.
int Backups(Verb& v, const std::vector<u16>& args) {
    RequireArgs(args, 0, 0, "backups");
    v.Do({Json(u"start")});
    const Json seen = v.See("backups");
    std::string text = "folder: " + ForTerminal(seen.Find("folder")->AsString()) + "\n";
    text += "kept per file: " + WriteJson(*seen.Find("keep")) + "\n";
    u16 file;
    for (const Json& one : seen.Find("versions")->Items()) {
        if (one.Find("file")->AsString() != file) {
            file = one.Find("file")->AsString();
            text += ForTerminal(file) + "\n";
        }
        text += "  " + ForTerminal(one.Find("name")->AsString()) + "\n";
    }
    if (seen.Find("versions")->Items().empty()) text += "(no earlier versions)\n";
    v.Print(text);
    return v.Finish();
}

// An earlier version of the key file read as the map's bindings (File >
// Restore an earlier version), then saved as bind saves: the question is
// answered No unless --yes is given. The file it replaces is kept in turn.
int Restore(Verb& v, const std::vector<u16>& args) {
    RequireArgs(args, 1, 1, "restore NAME");
    v.Do({Json(u"start")});
    v.Do({Json(u"restore"), Json(args[1])});
    v.Do({Json(u"save"), v.Answer()});
    return v.Finish();
}

// What the definition file there now changes against the one the key file
// was last saved with. Exit status 1 when a save would lose a binding, 0
// otherwise; 2 when the files cannot be read or compared.
int CheckUpgrade(Verb& v, const std::vector<u16>& args, const Options& o) {
    RequireArgs(args, 0, 0, "check-upgrade [--format text|json]");
    const u16 format = o.Format.empty() ? u16(u"text") : o.Format;
    if (format != u"text" && format != u"json")
        throw UsageError("\"" + ForTerminal(format) + "\" is no format of check-upgrade; one of \"text\", \"json\"");
    v.Do({Json(u"start")});
    TFormMain& form = *v.GetSession().Form();
    std::optional<UpgradeReport> report;
    try {
        report = form.UpgradeReportNow();
    } catch (const AppError& e) {
        throw UsageError("cannot compare the definition files: " + U16ToUtf8(e.Text(false)));
    }
    if (format == u"json") {
        Json out = Json::Object();
        out.Set("saved_definition", FileExists(form.SavedDefinitionPath()) ? Json(form.SavedDefinitionPath()) : Json());
        out.Set("report", report ? UpgradeReportJson(*report) : Json());
        v.Print(WriteJson(out) + "\n");
    } else if (!report) {
        v.Print(FileExists(form.SavedDefinitionPath())
                    ? "The definition file is the one the key file was saved with.\n"
                    : "No copy of the definition file the key file was saved with (it is made by a save or a read).\n");
    } else {
        const u16 text = UpgradeReportText(*report, false);
        for (size_t at = 0; at < text.size();) {
            const size_t end = text.find(u"\r\n", at);
            v.Print(ForTerminal(u16v(text).substr(at, end == u16::npos ? u16::npos : end - at)) + "\n");
            at = end == u16::npos ? text.size() : end + 2;
        }
    }
    return report && !report->Lost.empty() ? kExitErrorShown : kExitOk;
}

}  // namespace

int RunVerb(Session& session, const Options& options, std::FILE* out) {
    const std::vector<u16>& verb = options.Verb;
    using Run = std::function<int(Verb&, const std::vector<u16>&)>;
    const std::map<u16, Run> verbs = {
        {u"list", List},
        {u"commands", Commands},
        {u"bind", Bind},
        {u"save-diff", [](Verb& v, const std::vector<u16>& a) { return Button(v, a, u"save_change"); }},
        {u"apply-diff", [](Verb& v, const std::vector<u16>& a) { return Button(v, a, u"load_change"); }},
        {u"init", [](Verb& v, const std::vector<u16>& a) { return Button(v, a, u"init"); }},
        {u"show-file", ShowFile},
        {u"switch", Switch},
        {u"macro", Macro},
        {u"check-language", CheckLanguage},
        {u"find-key", FindKey},
        {u"find-command", FindCommand},
        {u"reset", [](Verb& v, const std::vector<u16>& a) {
             return EditSlot(v, a, u"reset_key", "reset SLOT", "already the default");
         }},
        {u"unbind", [](Verb& v, const std::vector<u16>& a) {
             return EditSlot(v, a, u"unbind", "unbind SLOT", "already unbound");
         }},
        {u"swap", SwapSlots},
        {u"save-as", SaveAs},
        {u"export", [&options](Verb& v, const std::vector<u16>& a) { return Export(v, a, options); }},
        {u"compare", [&options](Verb& v, const std::vector<u16>& a) { return Compare(v, a, options); }},
        {u"merge", [&options](Verb& v, const std::vector<u16>& a) { return Merge(v, a, options); }},
        {u"backups", Backups},
        {u"restore", Restore},
        {u"check-upgrade", [&options](Verb& v, const std::vector<u16>& a) { return CheckUpgrade(v, a, options); }},
    };
    auto it = verbs.find(verb.front());
    if (it == verbs.end()) throw UsageError("unknown verb \"" + ForTerminal(verb.front()) + "\" (see --help)");
    Verb v(session, out);
    return it->second(v, verb);
}

}  // namespace kfk::cli
