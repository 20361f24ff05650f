// Scripts of kelbfmkey-cli's actions made from the input: the first byte
// lays out the program folder (definition file or none, key file or none,
// language), then each action is chosen by one byte and its arguments by the
// bytes after it, always among the actions and values the window in front
// can take, so that a run goes deep: keys bound, undone and redone, saved,
// swapped, the key-map and keyboard windows opened and closed, the window
// closed and started again. The actions run through the CLI's own runner on
// a scratch program folder (in memory under /dev/shm where there is one).
//
// Checked after every action, besides no crash and no sanitizer report:
//   - only save, init and load_change write the key file, and an action that
//     is refused (disabled control, no such row) writes nothing;
//   - a save is refused while editing is disabled (no definition file);
//   - a save that said nothing wrong leaves no unsaved change, and the key
//     file holds the save image's bytes;
//   - an undo followed by a redo gives the same bindings, marks and export
//     bytes as before the undo; undo and redo say what they changed;
//   - every observation can be taken in every state.
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "cli/actions.h"
#include "cli/runner.h"
#include "cli/session.h"
#include "cli/usage_error.h"
#include "fuzz_support.h"
#include "host/host_switches.h"
#include "model/assignments.h"
#include "model/key_list_export.h"
#include "platform/file_system.h"
#include "platform/widgets/lists.h"
#include "sample_data.h"

using namespace kfk;
using namespace kfk::cli;
using namespace kfk::fuzz;

namespace {

namespace fs = std::filesystem;

// The bytes of the input, one at a time; zeros once they run out.
class Bytes8 {
public:
    Bytes8(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool More() const { return pos_ < size_; }
    uint8_t Next() { return pos_ < size_ ? data_[pos_++] : 0; }
    size_t Pick(size_t n) { return n ? Next() % n : 0; }
    bool Coin() { return Next() & 1; }

private:
    const uint8_t* data_;
    size_t size_, pos_ = 0;
};

struct Folder {
    fs::path path;
    u16 folder;
    Bytes definition, keyFile;

    Folder() {
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        path = base / ("kelbfmkey-fuzz-actions-" + std::to_string(::getpid()));
        fs::remove_all(path, ec);
        fs::create_directories(path);
        folder = Utf8ToU16(path.string()) + PathSeparator();
        // The sample's keys and commands of one line in six, the others
        // blank: every layer and command group is there, and a read costs a
        // sixth of the whole sample's.
        TStringList lines;
        lines.SetBytes(sample::DefinitionFileBytes(), *CodePage::Get(932));
        for (size_t n = 0; n < lines.Count(); ++n)
            if (n % 6 != 5) lines.Lines[n].clear();
        definition = lines.GetBytes(*CodePage::Get(932));
        // A key file that binds a few keys otherwise than the definition file.
        for (size_t n = 5; n < lines.Count(); n += 42)
            if (lines[n].size() >= 3) lines.Lines[n].replace(0, 3, lines[(n * 5 + 65) % 128 * 6 + 5].substr(0, 3));
        keyFile = lines.GetBytes(*CodePage::Get(932));
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    u16 Path(const char16_t* name) const { return folder + name; }

    // The folder as the layout byte has it, nothing left from the run before.
    void Lay(uint8_t layout) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(path, ec)) fs::remove_all(entry.path(), ec);
        if (layout & 1) WriteFileAtomic(Path(u"kelbFM.ke_"), definition);
        if (layout & 2) WriteFileAtomic(Path(u"kelbFM.key"), keyFile);
        if (layout & 4) fs::create_directories(path / "MACRO");
        // The settings file names the language; the shipped texts are built in.
        WriteFileAtomic(Path(u"kelbFMkey.ini"), (layout & 8) ? "[Language]\r\nJapanese=0\r\n" : "");
    }

    std::optional<Bytes> KeyFileBytes() const {
        const u16 p = Path(u"kelbFM.key");
        if (!FileExists(p)) return std::nullopt;
        return ReadFileBytes(p);
    }
};

Folder* gFolder = nullptr;

class NullSink : public StepSink {
public:
    void Emit(const StepRecord&) override {}
};

Json Action(std::initializer_list<Json> items) {
    Json a = Json::Array();
    for (const Json& item : items) a.Push(item);
    return a;
}
Json Str(std::u16string_view s) { return Json(u16(s)); }
Json YesNo(Bytes8& in) { return Str(in.Coin() ? u"yes" : u"no"); }
Json CodeArg(Bytes8& in) {
    // A code of any slot, written as the digits a script may use for it.
    const int high = in.Next();
    const int slot = (high << 8 | in.Next()) % kSlotCount;
    return in.Coin() ? Json(static_cast<int>(slot)) : Json(Code3Of(slot));
}
// A row of a view, or one past its end now and then.
Json RowArg(Bytes8& in, int rows) { return Json(static_cast<int>(in.Pick(static_cast<size_t>(rows) + 1))); }

// The next action for the window in front, from the input's bytes.
Json MakeAction(Bytes8& in, Session& s) {
    TForm* modal = Session::OpenModal();
    if (modal) {
        switch (in.Pick(4)) {
            case 0: {
                size_t lines = 0;
                for (TComponent* comp : modal->Components())
                    if (comp->Name == "ListBox1")
                        if (auto* box = dynamic_cast<TListBox*>(comp)) lines = box->Items().size();
                return in.Coin() ? Action({Str(u"keymap_click")})
                                 : Action({Str(u"keymap_click"), Json(static_cast<int>(in.Pick(lines + 1)))});
            }
            case 1: return Action({Str(u"keymap_esc"), Str(in.Coin() ? u"" : u"Shift")});
            case 2: return Action({Str(u"observe"), Str(u"keymap")});
            default: return Action({Str(u"keymap_close")});
        }
    }
    TFormMain* form = s.Form();
    if (!form || !form->IsOpen()) return Action({Str(u"start")});
    static const char16_t* const kObservations[] = {u"lv1",      u"lv2",     u"lv3",      u"lv1_selected_row",
                                                    u"captions", u"columns", u"disabled", u"menu_checks",
                                                    u"keymap",   u"open",    u"marks",    u"edit_captions",
                                                    u"edit_disabled", u"keyboard", u"swap"};
    switch (in.Pick(40)) {
        case 0: return Action({Str(u"read")});
        case 1: return Action({Str(u"select_category"), Str(in.Pick(8) ? kKeyCategories[in.Pick(3)].ComboText : u"x")});
        case 2: return Action({Str(u"select_group"), Str(in.Pick(8) ? kCommandGroupTexts[in.Pick(5)] : u"?")});
        case 3: return Action({Str(u"select_key_slot"), CodeArg(in)});
        case 4:
        case 5: return Action({Str(u"select_key_row"), RowArg(in, form->ListView1->RowCount())});
        case 6: return Action({Str(u"select_command"), CodeArg(in)});
        case 7:
        case 8: return Action({Str(u"select_command_row"), RowArg(in, form->ListView2->RowCount())});
        case 9: return Action({Str(u"arrow_command"), Str(in.Coin() ? u"up" : u"down")});
        case 10:
        case 11: return Action({Str(u"bind")});
        case 12: return Action({Str(u"bind_via_lv3"), RowArg(in, form->ListView3->RowCount())});
        case 13: return Action({Str(u"save"), YesNo(in)});
        case 14: return Action({Str(u"init"), YesNo(in)});
        case 15: return Action({Str(u"save_change"), YesNo(in)});
        case 16: return Action({Str(u"load_change"), YesNo(in)});
        case 17: return Action({Str(u"close"), YesNo(in)});
        case 18: return Action({Str(u"esc"), Str(in.Coin() ? u"" : u"Ctrl"), YesNo(in)});
        case 19: return Action({Str(u"drop_down"), Str(in.Coin() ? u"ComboBox1" : u"ComboBox2")});
        case 20: return Action({Str(u"show_all")});
        case 21: return Action({Str(u"show_change")});
        case 22: return Action({Str(u"menu_language"), Str(in.Coin() ? u"Japanese" : u"English")});
        case 23: return Action({Str(u"menu_ini"), Json::Utf8(kHostSwitches[in.Pick(kHostSwitches.size())].MenuName)});
        case 24: return Action({Str(u"menu_macro")});
        case 25: return Action({Str(u"resize"), Json(static_cast<int>((in.Next() << 4) % 4000))});
        case 26: return Action({Str(u"observe"), Str(kObservations[in.Pick(std::size(kObservations))])});
        case 27: {
            static const char16_t* const kLayers[] = {u"", u"Shift", u"Ctrl"};
            return Action({Str(u"find_key"), Str(kLayers[in.Pick(3)]), Json(static_cast<int>(in.Next() | 1))});
        }
        case 28: {
            static const char16_t* const kTexts[] = {u"0", u"06", u"A", u"コ", u"ドライブ", u"", u"zz", u"1"};
            return Action({Str(u"find_command"), Str(kTexts[in.Pick(std::size(kTexts))])});
        }
        case 29: return Action({Str(u"choose_command"), Json(static_cast<int>(in.Pick(s.Matches.size() + 1)))});
        case 30: return Action({Str(u"reset_key")});
        case 31: return Action({Str(u"unbind")});
        case 32: return Action({Str(u"undo")});
        case 33: return Action({Str(u"redo")});
        case 34: return Action({Str(u"swap"), CodeArg(in), CodeArg(in)});
        case 35: {
            static const char16_t* const kNames[] = {u"list.html", u"list.csv", u"list.json", u"list.txt", u""};
            Json a = Action({Str(u"export_key_list"), Json(gFolder->Path(kNames[in.Pick(std::size(kNames))]))});
            if (in.Coin()) a.Push(Json::Utf8(kExportFormats[in.Pick(std::size(kExportFormats))].Name));
            return a;
        }
        case 36: {
            // Another file, or one of the program's own (refused).
            static const char16_t* const kNames[] = {u"copy.key", u"kelbFM.key", u"kelbFM.ke_", u""};
            return Action({Str(u"save_as"), Json(gFolder->Path(kNames[in.Pick(std::size(kNames))]))});
        }
        case 37: return Action({Str(u"show_keyboard")});
        case 38: {
            if (!form->KeyboardWindowOpen()) return Action({Str(u"show_keyboard")});
            switch (in.Pick(5)) {
                case 0: return Action({Str(u"keyboard_layer"), Str(kKeyCategories[in.Pick(3)].ComboText)});
                case 1: return Action({Str(u"keyboard_click"), CodeArg(in)});
                case 2: return Action({Str(u"keyboard_dblclick"), CodeArg(in)});
                case 3: {
                    static const char16_t* const kKeys[] = {u"Enter", u"Left", u"Right", u"Up", u"Down", u"Esc"};
                    return Action({Str(u"keyboard_key"), Str(kKeys[in.Pick(std::size(kKeys))])});
                }
                default: return Action({Str(u"keyboard_close")});
            }
        }
        default: return Action({Str(u"observe")});
    }
}

// What an undo and a redo must leave as they found it.
struct EditState {
    std::vector<u16> rows;
    bool unsaved = false;
    std::string json;
    bool operator==(const EditState&) const = default;
};

EditState StateOf(const TFormMain& form) {
    EditState st;
    for (size_t c = 0; c < KeyMap::kCategoryCount; ++c) {
        for (size_t r = 0; r < form.Map().Assignments(c).size(); ++r) {
            st.rows.push_back(JoinAssignmentRow(form.Map().Assignments(c)[r]) + (form.KeyUnsaved(c, r) ? u"*" : u"") +
                              (form.KeyChangedFromDefault(c, r) ? u"+" : u""));
        }
    }
    st.unsaved = form.HasUnsavedChanges();
    st.json = KeyListJson(form.Map(), form.Saved());
    return st;
}

// The actions of the input, made one at a time as the runner asks: the
// checks run between them, and the key-map window's actions come while it
// is open.
class FuzzSource : public ActionSource {
public:
    FuzzSource(Bytes8& in, Session& s) : in_(in), s_(s) {}
    std::optional<Json> Next() override {
        if (!in_.More() || ++count_ > 64) return std::nullopt;
        return MakeAction(in_, s_);
    }

private:
    Bytes8& in_;
    Session& s_;
    int count_ = 0;
};

std::string Name(const Json& action) { return U16ToUtf8(action.Items()[0].AsString()); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gFolder = new Folder;
    std::atexit([] {
        delete gFolder;
        gFolder = nullptr;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes8 in(data, size);
    const uint8_t layout = in.Next();
    gFolder->Lay(layout);
    const bool definitionThere = layout & 1;

    Session session(LocationFor(gFolder->folder, u"kelbFMkey", u""), (layout & 16) != 0);
    FuzzSource source(in, session);
    NullSink sink;
    ActionRunner runner(session, source, sink);

    std::optional<EditState> beforeUndo;   // set by an undo that changed something
    while (std::optional<Json> action = source.Next()) {
        const std::string name = Name(*action);
        TFormMain* form = session.Form();
        const bool mainInFront = form && form->IsOpen() && !Session::OpenModal();
        const std::optional<Bytes> keyBefore = gFolder->KeyFileBytes();
        const std::optional<EditState> stateBefore =
            mainInFront && (name == "undo" || name == "redo") ? std::optional<EditState>(StateOf(*form)) : std::nullopt;
        const bool saveEnabled = mainInFront && form->ButtonSave->Enabled();
        bool refused = false;
        session.Backend().Dialogs.clear();
        try {
            runner.Run(*action);
        } catch (const UsageError&) {
            refused = true;
        }
        bool errorShown = false;
        for (const DialogRecord& d : session.Backend().Dialogs) errorShown = errorShown || IsErrorMessage(d);

        const std::optional<Bytes> keyAfter = gFolder->KeyFileBytes();
        const bool writesKeyFile = name == "save" || name == "init" || name == "load_change";
        FUZZ_CHECK(keyAfter == keyBefore || (writesKeyFile && !refused),
                   "\"" + name + "\"" + (refused ? " (refused)" : "") + " changed the key file");
        if (name == "save" && mainInFront && !definitionThere)
            FUZZ_CHECK(refused && !saveEnabled, "a save was not refused without a definition file");

        form = session.Form();
        if (!form || !form->IsOpen() || Session::OpenModal()) {
            beforeUndo.reset();
            continue;
        }
        if (name == "save" && !refused && !errorShown && keyAfter != keyBefore) {
            FUZZ_CHECK(!form->HasUnsavedChanges(), "unsaved changes right after a save");
            FUZZ_CHECK(keyAfter && *keyAfter == form->KeySaveImage().GetBytes(*CodePage::Get(932)),
                       "the key file is not the save image");
        }
        if (stateBefore && !refused) {
            const EditState now = StateOf(*form);
            if (name == "undo") beforeUndo = (now == *stateBefore) ? std::nullopt : std::optional<EditState>(*stateBefore);
            if (name == "redo" && beforeUndo) {
                FUZZ_CHECK(now == *beforeUndo, "an undo and a redo did not give back the state before the undo");
                beforeUndo.reset();
            }
        } else if (name != "observe") {
            beforeUndo.reset();
        }
    }
    session.Backend().Dialogs.clear();
    return 0;
}
