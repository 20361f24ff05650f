/*
 * Turns the command line into an Options value and builds the text that --help prints. ParseArgs
 * sorts the arguments in one pass from left to right into options and verb words, then checks that
 * the options given fit together, and last makes the program folder absolute. Whatever it refuses
 * leaves as a UsageError, so a caller gets either complete Options or an exception. HelpText takes
 * one long text with named places and fills them from the same tables the program works with, two
 * of them wrapped to fit the description column. The two halves share no state, and neither keeps
 * state here between calls.
 */
#include "cli/args.h"

#include <filesystem>

#include "cli/choices.h"
#include "cli/native_path.h"
#include "cli/usage_error.h"
#include "cli/terminal_text.h"
#include "host/host_switches.h"
#include "model/key_list_export.h"
#include "model/key_map_tables.h"
#include "platform/file_system.h"

namespace kfk::cli {

namespace {

// The real program always knows its folder as an absolute path, and its
// messages show it: a relative --dir is made absolute the same way.
u16 AbsoluteFolder(const u16& dir) {
    namespace fs = std::filesystem;
    // A copy, because the parameter is const and the separators may have to be rewritten before
    // the path library sees the text.
    u16 given = dir;
#ifdef _WIN32
    // On Windows both separators are accepted from the user. Turning them into one kind first
    // means the result shows backslashes throughout, even on the fallback path below: "C:/kelb/x"
    // becomes "C:\kelb\x".
    for (char16_t& c : given)
        if (c == u'/') c = u'\\';
#endif
    // The overload with an error code reports a failure here instead of throwing a
    // filesystem_error, which callers that expect UsageError would not be catching.
    std::error_code ec;
    // Resolves against the current directory at this moment, so a later change of directory does
    // not move the program folder. The folder is not required to exist for this step.
    fs::path abs = fs::absolute(ToNative(given), ec);
    // On failure the folder is kept as the user gave it, possibly still relative, and the function
    // goes on to normalise it and end it with a separator.
    if (ec) abs = ToNative(given);
    // Works on the text alone: "." and ".." parts are folded without looking at the disk or
    // following links. From /home/u, "a/./b/../c" becomes "/home/u/a/c".
    u16 out = FromNative(abs.lexically_normal());
    // The result must end in exactly one separator, so that a file name can be appended directly.
    // "/opt/kelbFM" gains one, while "/opt/kelbFM/" and a path that normalising has left with one,
    // such as "/opt/x/.." giving "/opt/", stay as they are.
    if (out.empty() || out.back() != PathSeparator()) out += PathSeparator();
    return out;
}

}  // namespace

// The arguments must not include the program's own name: the loop starts at index 0 and would take
// it for the verb. {"--dir", "/opt/k", "bind", "595", "083"} gives Dir "/opt/k/" and Verb {"bind",
// "595", "083"}. Whether the verb exists and has the right number of words is not checked here,
// only which options may go with it. An option given twice keeps its last value, except --slot,
// which collects them.
Options ParseArgs(const std::vector<u16>& args) {
    Options o;
    // Dir has no flag of its own in the code here, so whether --dir was given is tracked locally
    // until the check after the loop.
    bool haveDir = false;
    // Set by the first "--" and not cleared again, so from there on each argument is a verb word
    // whatever it begins with.
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const u16& a = args[i];
        // An argument counts as an option when it begins with a dash and has something after it. A
        // lone "-" is therefore a verb word, and so is an empty argument: the size test comes
        // first and keeps a[0] from being read when there is nothing in it.
        const bool isOption = !optionsEnded && a.size() > 1 && a[0] == u'-' && a != u"-";
        if (!isOption) {
            // The first word collected is the verb and the rest are its arguments, in the order
            // given. Options may stand before, between or after them, since the loop does not stop
            // at the first word.
            o.Verb.push_back(a);
            continue;
        }
        // The marker itself is dropped. It is what lets a verb take an argument with a leading
        // dash: in "find-command -- -x" the verb words are "find-command" and "-x". A second "--"
        // is no longer an option by then and is kept as a word.
        if (a == u"--") {
            optionsEnded = true;
            continue;
        }
        // Reading goes on after this, so an unknown option or a missing value later in the line is
        // still reported instead of the help being shown.
        if (a == u"--help" || a == u"-h") {
            o.Help = true;
            continue;
        }
        // The switches without a value are compared as whole arguments. "--yes=1" does not match
        // here, falls through to the options with a value and is refused there as unknown.
        if (a == u"--yes") {
            o.Yes = true;
            continue;
        }
        if (a == u"--dry-run") {
            o.DryRun = true;
            continue;
        }
        // Options with a value: "--name VALUE" or "--name=VALUE".
        u16 name = a, value;
        // Kept apart from value because an inline value may be empty: "--dir=" has a value, the
        // empty one, and must not take the next argument instead.
        bool inlineValue = false;
        // Splits at the first equals sign, so the value may contain more of them:
        // "--output=a=b.csv" gives the name "--output" and the value "a=b.csv".
        if (size_t eq = a.find(u'='); eq != u16::npos) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
            inlineValue = true;
        }
        // The name is checked before a value is fetched, so a misspelt option at the end of the
        // line is called unknown and not short of a value. This list and the chain of branches
        // below must name the same options: the last branch has no test of its own, and a name
        // added only here would be stored as the script file.
        if (name != u"--dir" && name != u"--program-name" && name != u"--exe" && name != u"--script" &&
            name != u"--format" && name != u"--output" && name != u"--with" && name != u"--from" && name != u"--slot")
            throw UsageError("unknown option " + Utf8(a) + " (see --help)");
        if (!inlineValue) {
            // The bound is tested before i moves, so the read on the next step stays inside args.
            // With "--dir" as the last of three arguments, i is 2, i + 1 is 3, and the call ends
            // here.
            if (i + 1 >= args.size()) throw UsageError(Utf8(name) + " needs a value");
            // Moving i as well keeps the value from being read again as an argument of its own. It
            // is taken as it stands, even with a leading dash, which is how "--script -" reaches
            // the script branch with "-" as its value.
            value = args[++i];
        }
        // From here name is one of the nine accepted above and value is set. Where an empty value
        // makes no sense it is refused on the spot, since "--name=" and an empty next argument
        // both arrive here as an empty string.
        if (name == u"--dir") {
            if (value.empty()) throw UsageError("--dir needs a folder");
            // Stored as given. It is made absolute only after the checks below have passed.
            o.Dir = value;
            haveDir = true;
        } else if (name == u"--program-name") {
            // The name becomes part of a file name and of a folder name under the program folder,
            // so a separator in it would point somewhere else. A forward slash is refused as well
            // as the platform's own separator, because on Windows both divide a path.
            if (value.empty() || value.find(PathSeparator()) != u16::npos || value.find(u'/') != u16::npos)
                throw UsageError("--program-name needs a plain file name without extension");
            o.ProgramName = value;
        } else if (name == u"--format") {
            // Not compared with the known formats here, as which ones are valid depends on the
            // verb. There is no flag beside it, so the checks after the loop take an empty Format
            // to mean that the option was not given.
            o.Format = value;
        } else if (name == u"--output") {
            // Output, With, From and Script each set a flag next to their value, which is what the
            // later checks look at. The relative paths among them are left as they are; only Dir
            // is rewritten.
            if (value.empty()) throw UsageError("--output needs a file");
            o.Output = value;
            o.HasOutput = true;
        } else if (name == u"--with") {
            // The words "defaults" and "saved" and a file name all travel in the same string, and
            // telling them apart is left to whoever carries out the compare verb.
            if (value.empty()) throw UsageError("--with needs a file, defaults or saved");
            o.With = value;
            o.HasWith = true;
        } else if (name == u"--from") {
            if (value.empty()) throw UsageError("--from needs a file");
            o.From = value;
            o.HasFrom = true;
        } else if (name == u"--slot") {
            // Appends, so "--slot 065 --slot 321" yields two entries in that order. The codes stay
            // text and are not checked or put in three-digit form here, and a repeated code is
            // kept twice.
            o.Slots.push_back(value);
        } else if (name == u"--exe") {
            // As an empty path is refused, an empty Exe afterwards still means that none was
            // given, without a separate flag.
            if (value.empty()) throw UsageError("--exe needs a path");
            o.Exe = value;
        } else {
            // Reached for --script alone, because the list of accepted names has turned away
            // whatever else could end up here.
            if (value.empty()) throw UsageError("--script needs a file, or - for standard input");
            o.Script = value;
            o.HasScript = true;
        }
    }
    // Leaves before the required options and the combinations are checked, so "--help" works
    // without --dir. Dir is then still as given, or empty, and must not be used as a folder.
    if (o.Help) return o;
    // The checks from here on run in order and the first that fails decides the message. They look
    // at the collected options and not at the order in which they were typed.
    if (!haveDir) throw UsageError("--dir PROGRAM_FOLDER is required (see --help)");
    // front() is called only when Verb has been found not empty, which the same condition ensures.
    if (o.HasScript && !o.Verb.empty())
        throw UsageError("give either --script or a verb, not both (" + Utf8(o.Verb.front()) + ")");
    // Together with the check above, this leaves exactly one of the two modes: either a script
    // with no verb, or a verb with no script.
    if (!o.HasScript && o.Verb.empty()) throw UsageError("nothing to do: give --script FILE or a verb (see --help)");
    // Each script action that may ask a question carries its own yes or no, so one answer for all
    // of them would have nothing to apply to.
    if (o.HasScript && o.Yes) throw UsageError("--yes is for verbs; a script answers each question itself");
    // Empty in script mode, which makes it differ from each verb name tested below. Options that
    // belong to a verb are thereby refused together with --script too: "--script s.txt --output
    // k.csv" fails at the next check because the empty verb is not "export".
    const u16 verb = o.Verb.empty() ? u16() : o.Verb.front();
    // --format also chooses the output of compare and check-upgrade (text or json).
    if ((o.HasOutput && verb != u"export") ||
        (!o.Format.empty() && verb != u"export" && verb != u"compare" && verb != u"check-upgrade"))
        throw UsageError("--format and --output go with the export verb");
    // Tests the flag and not the text, and refuses --with for any verb but compare. Whether
    // compare was given its --with is not decided here.
    if (o.HasWith && verb != u"compare") throw UsageError("--with goes with the compare verb");
    // One of the three is enough to fail for another verb: "bind 595 083 --dry-run" stops here and
    // does not go on as a real bind. An empty Slots means that no slot was named.
    if ((o.HasFrom || !o.Slots.empty() || o.DryRun) && verb != u"merge")
        throw UsageError("--from, --slot and --dry-run go with the merge verb");
    // Done last, so the path work runs once and only for a command line that has been accepted.
    // Messages thrown earlier do not depend on the current directory.
    o.Dir = AbsoluteFolder(o.Dir);
    return o;
}

namespace {

// The help with its @NAME@ places filled from the tables they name.
const char* const kHelp = R"(kelbfmkey-cli - drive the kelbFMkey main window without a screen

Usage:
  kelbfmkey-cli --dir PROGRAM_FOLDER [--program-name NAME] [--exe PATH] --script FILE
  kelbfmkey-cli --dir PROGRAM_FOLDER [--program-name NAME] [--exe PATH] [--yes] VERB [ARGS...]
  kelbfmkey-cli --help

The real main window runs on a backend without windows: every action below
runs the same handlers a click or a key would, message boxes are recorded
instead of shown, and questions are answered from the action.

Options:
  --dir PROGRAM_FOLDER  the folder the program stands in, as if the executable
                        lay there: kelbFM.ke_, kelbFM.key, kelbFM.ke1,
                        kelbFM.ini, MACRO/ and Language/ are read and written
                        there. It must exist.
  --program-name NAME   names the settings file (NAME.ini in the program folder)
                        and the language folder (Language/NAME/).
                        Default: kelbFMkey.
  --exe PATH            the executable path that the macro file records.
                        Default: the program folder + NAME + ".exe". Settings and
                        language folder still follow --dir and --program-name.
  --script FILE         carry out the actions in FILE; "-" reads them from
                        standard input one line at a time, answering each line
                        before the next is read, so a driver can change files in
                        the program folder between two actions.
  --yes                 verbs only: answer Yes to every question. Without it every
                        question is answered No, so nothing is written unasked.
  --format @FORMATS@  the export verb: the format of the key list
  --output FILE         the export verb: write the key list to FILE through the
                        File menu's export (standard output without it)
  --with FILE|defaults|saved  the compare verb: the other key map
  --from FILE           the merge verb: the key map to take bindings from
  --slot CODE           the merge verb: take this key's binding (any number of
                        times); without it every key that can be applied
  --dry-run             the merge verb: show what would change, change nothing

Script mode:
  One action per line, a JSON array of strings and numbers; empty lines are
  skipped. The first action must be ["start"]. After every action the pending
  one-shot timers run. Each action writes one line of JSON:
    {"step": N, "action": [...], "dialogs": [...], "result": ..., "observations": {...}}
  A dialog is {"type": "notice"|"error"|"question", "text": "..."} with the
  exact text shown, and "answer": "yes"|"no" for a question. "error" is an
  error the program reported ("Error : ...").

  Actions (CODE: a three-digit code such as 595 or "065"; I: a row index from 0;
  yes|no: the answer to the question the action may ask; an answer no question
  takes is dropped):
    ["start"]                     create and show the window: settings, language
                                  file, first read. Again after the window has
                                  closed: a new run of the program.
    ["read"]                      the Read button
    ["select_category", TEXT]     choose TEXT in the key combo box; a text that is
                                  no item is typed, then the choice runs
    ["select_group", TEXT]        the same for the command combo box
    ["select_key_slot", CODE]     click the first key row with that slot code
    ["select_key_row", I]         click key row I
    ["select_command", CODE]      click the first command row with that code
    ["select_command_row", I]     click command row I
    ["arrow_command", "up"|"down"]  focus the command list, press and release
                                  the arrow key
    ["bind"]                      double-click the selected command row
    ["bind_via_lv3", I]           double-click row I of the assigned-keys list
    ["save", yes|no]  ["init", yes|no]  ["save_change", yes|no]
    ["load_change", yes|no]       the buttons Save, Initialise, Save changes,
                                  Apply changes
    ["close", yes|no]             the Close button; result: whether the window closed
    ["esc", MODS, yes|no]         Esc with MODS @MODIFIER_KEYS@;
                                  result: whether the window closed
    ["drop_down", "ComboBox1"|"ComboBox2"]  focus the combo box and drop its list
                                  down (F4); Esc then closes the list only
    ["show_all"]  ["show_change"] the buttons that open the key-map window;
                                  result: whether it opened. While it is open the
                                  following lines act in it (it is modal), until
                                  it closes:
      ["keymap_click"] ["keymap_click", I]  click its list (on line I, or on no line)
      ["keymap_esc", MODS]        Esc in it; result: whether it closed
      ["keymap_close"]            close it; result: whether it closed
      ["observe", ...]
    ["menu_language", "Japanese"|"English"]
    ["menu_ini", NAME]            @HOST_SWITCHES@
    ["menu_macro"]                write the macro file
    ["resize", W]                 client width W, height unchanged; result: the
                                  widths of Panel2 and Panel3 and of the columns
  The Edit menu (its items act on the selected key row, as from the menu, the
  key list's popup menu or a shortcut):
    ["find_key", MODS, VK]        the find-key prompt takes a press of virtual key
                                  VK (1-255) with MODS @LAYER_MODIFIERS@ and
                                  selects its key row; result: the slot code, or
                                  null and the prompt's line as a notice when the
                                  definition file has no such key
    ["find_command", TEXT]        the find-command prompt with TEXT typed (code or
                                  part of the text; full-width and half-width,
                                  hiragana and katakana match alike); result: the
                                  matches as [code, text, group]
    ["choose_command", I]         choose match I of the last find_command: its
                                  group and row in the command list
    ["reset_key"]  ["unbind"]     Reset to default, Unbind; result: whether the
                                  binding changed (false when the item is disabled)
    ["swap", SLOT, SLOT]          select the first slot's key as find_key does,
                                  then Swap with a key, its prompt answered by a
                                  press of the second slot's key; result: whether
                                  the two keys swapped their commands (false with
                                  the prompt's line as a notice when they cannot)
    ["undo"]  ["redo"]            Undo, Redo; result: whether anything changed
  The File menu's export:
    ["export_key_list", FILE]  ["export_key_list", FILE, @FORMAT_STRINGS@]
                                  Export key list, the save dialog answered with
                                  FILE ("" cancels it) and that file type chosen
                                  in it (default: the one FILE's extension names,
                                  else HTML); the format follows FILE's extension,
                                  the file type's for another one. Result: the
                                  dialog's title, file types and proposed name,
                                  and the file answered (null for Cancel)
    ["save_as", FILE]             Save key map as, the save dialog answered with
                                  FILE ("" cancels it): the bytes Save writes to
                                  the key file, written to FILE; result: the
                                  dialog's title, file types and proposed name,
                                  and the file answered (null for Cancel)
  The View menu's keyboard map window (modeless: the actions above still act
  in the main window while it is open, and it follows what they change):
    ["show_keyboard"]             View > Keyboard map (Ctrl+B): opens the window,
                                  or brings it forward; result: whether it is open
    ["keyboard_layer", @LAYER_STRINGS@]  click the layer's button;
                                  the main window's key list shows that category too
    ["keyboard_click", SLOT]      click the key of slot SLOT ("065", 65, 321 for
                                  Shift+A; it must be in the layer shown): its row
                                  is selected in the main window
    ["keyboard_dblclick", SLOT]   double-click it: binds the command selected in the
                                  command list, as a double-click there does
    ["keyboard_key", KEY]         press KEY ("Enter", "Left", "Right", "Up", "Down",
                                  "Esc") with the keyboard focused; Enter binds as a
                                  double-click, the arrows move to the nearest key
    ["keyboard_close"]            close it; result: whether it closed
  The File menu's other key maps and the compare window (modeless, as the
  keyboard window; FILE is a key file of any name, a difference file (.ke1),
  or a key list exported as JSON or CSV):
    ["open_key_map", FILE]        Open a key map, its open dialog answered with
                                  FILE ("" cancels it): the compare window with
                                  every key that can be applied checked
    ["compare_with", FILE]        Compare with a key map (Ctrl+Shift+O): the same
                                  with no key checked. Result of both: the dialog's
                                  title and file types, the file, whether the
                                  window is open
    ["compare_defaults"]  ["compare_saved"]  ["preview_difference"]
                                  the window on the definition file's defaults, on
                                  the key file as last saved, on kelbFM.ke1;
                                  result: whether it is open
    ["compare_check", SLOT]  ["compare_uncheck", SLOT]  select the slot's row and
                                  press Space if it is not so yet; result: whether
                                  it is checked (a row that cannot be applied is
                                  an error)
    ["compare_check_all"]  ["compare_check_none"]  ["compare_invert"]
                                  the buttons All, None, Invert; result: how many
                                  rows are checked
    ["compare_apply"]             Apply checked: one step of the history; result:
                                  how many keys changed
    ["compare_close"]             Esc in the window; result: whether it closed
  Files over time:
    ["restore", NAME]             File > Restore an earlier version, choosing the
                                  version NAME of kelbFM.key (observe backups):
                                  its bindings are read as one undoable step
    ["activate"]                  the user comes back to the main window: a change
                                  of kelbFM.key or kelbFM.ke_ on disk is told once
    ["upgrade_report"]            Help > Host upgrade report; result: its lines
    ["system_colors"]             View > System colours: every colour from the
                                  system's colours, or the program's own again;
                                  result: whether the item is checked now
    ["observe", WHAT...]          no WHAT: all of them. WHAT is one of
      lv1, lv2, lv3               combo text (lv1, lv2), rows as arrays of cell
                                  texts, selected row or null
      lv1_selected_row            the cells of the selected key row, or null
      captions                    window title, caption of every component with a
                                  Tag by name, font: "design" or name and size
      columns                     header texts of the three lists
      disabled                    names of the disabled controls and menu items
      menu_checks                 names of the checked menu items
      keymap                      the key-map window: open, its lines, selection,
                                  changed-place box, captions and font
      open                        whether the main window is open
      marks                       the slot codes of the keys changed from their
                                  defaults and of those not saved yet, the title,
                                  whether undo and redo are possible
      edit_captions               the captions of the Edit menu's items and of its
                                  two prompts (title, components, font, columns)
                                  in the language in use
      edit_disabled               names of the disabled items of the Edit menu
      keyboard                    (only when named) the keyboard map window: open,
                                  layer, current key's slot, the grid's size, per
                                  key of the layer its slot, name, command code,
                                  text, state (none, default, changed, unsaved,
                                  uncatalogued) and place on the grid [x, y, w, h]
                                  in quarters of a key, and the window's captions
      keyboard_text               (only when named) the keyboard window's text:
                                  open, the status line's whole text (status: the
                                  current key's binding) and as shown (shortened
                                  to its width), the drawing's size in design
                                  pixels, per key of the layer its slot and the
                                  lines it draws (name_lines, command_lines), and
                                  the status line's captions
      swap                        (only when named) the Edit menu's Swap item:
                                  caption, whether enabled, and the captions of the
                                  prompt it opens
      compare                     (only when named) the compare window: the File
                                  menu's items that open it (captions, disabled),
                                  open, kind and source of the other map, per row
                                  layer, slot, key, current and other code and
                                  text, state (apply, unknown-command,
                                  not-catalogued), checked and its cells; the
                                  summary (differ, checked, unappliable) and its
                                  line, whether Apply is enabled, columns, captions
      backups                     (only when named) the Backup folder, how many
                                  versions are kept per file, every version kept
                                  (file, name, stamp) and the copy of the
                                  definition file the key file was saved with
      disk                        (only when named) whether the key file and the
                                  definition file changed on disk since the read
                                  or save, and whether the folder is watched
      upgrade                     (only when named) the host upgrade report (see
                                  check-upgrade), or null
      access                      (only when named) what a screen reader is told
                                  of the current window (the open modal window,
                                  else the main window): per node its role, name,
                                  value, description, shortcut, state and
                                  children (controls, list rows, drawn keys)
      access_keyboard             (only when named) the same of the keyboard map
                                  window, or null when it is not open
      system_colors               (only when named) whether only the system's
                                  colours are used (on, and the View menu item
                                  checked), the unfocused selected row's fill and
                                  each key state's fill, border, text ("system N":
                                  the COLOR_* index N; else #RRGGBB), mark, dashed
  captions and disabled leave out the Edit and View menus, the export and
  save-as items, the items that open the compare window and Restore an earlier
  version; the Edit menu's items are in edit_captions, edit_disabled and
  marks, but for Swap, which is in swap.

Verbs (readable text; the program's messages are printed too):
  list [@LAYERS@]   the keys and their commands (all @LAYER_COUNT@ without one)
  commands [GROUP]                @COMMAND_GROUPS@
  bind SLOT CODE                  bind command CODE to key slot SLOT and save
  save-diff                       save the changed bindings to kelbFM.ke1
  apply-diff                      apply kelbFM.ke1 and save the key file
  init                            write the defaults to the key file
  show-file key|diff              list kelbFM.key or kelbFM.ke1 as the key-map window does
  switch MENU_NAME                write a host switch (a menu_ini NAME above)
  macro                           write MACRO/kelbFMkey.fmm
  check-language FILE             whether the program accepts the language file FILE,
                                  and if not, its first bad line
  find-key @PREFIXES@KEY      press KEY in the find-key prompt and show the key row
                                  it selects; KEY as the definition file spells its
                                  name (the whole name of a @LAYER_MODIFIER_WORDS@ key works
                                  too) or vk:NN for a virtual-key code
  find-command TEXT               the commands whose code or text contains TEXT
  export --format @FORMATS@ [--output FILE]
                                  every catalogued key of the @LAYER_COUNT@ layers with
                                  its command, default and marks: a printable
                                  page with a keyboard per layer, CSV (UTF-8 with
                                  a byte-order mark, CR LF) or JSON; to standard
                                  output, or written to FILE (an extension that
                                  names another format than --format is refused)
  reset SLOT                      bind key slot SLOT to its default command and save
  unbind SLOT                     bind key slot SLOT to no function (000) and save
  swap SLOT SLOT                  the two keys exchange their commands, then save
  save-as FILE                    write the key map to FILE as Save writes kelbFM.key
  compare --with FILE|defaults|saved [--format text|json]
                                  the keys whose binding differs from the other
                                  map, with their states; exit status 0 when none
                                  differs, 1 when some do, 2 on errors (as diff)
  merge --from FILE [--slot CODE ...] [--dry-run]
                                  bind the keys to the other map's commands (all
                                  that can be applied, or the named slots) as one
                                  step, then save
  backups                         the earlier versions kept in the Backup folder
                                  (per file, oldest first) and how many are kept
  restore NAME                    read the earlier version NAME of kelbFM.key (a
                                  name backups lists) as the map's bindings, then
                                  save; the key file it replaces is kept in turn
  check-upgrade [--format text|json]
                                  what the definition file changes against the one
                                  kelbFM.key was last saved with: bindings a save
                                  would lose, new commands, defaults changed on
                                  keys bound otherwise, keys added and removed;
                                  exit status 1 when a binding would be lost
  Questions are answered No unless --yes is given.

Exit status:
  0  every action ran and no error message appeared
  1  the program showed an error message: any message whose text begins with
     "Error :", whatever box it came in; check-language on an invalid file
  2  the command line or an action could not be carried out (unknown action,
     no such row, a disabled control, a missing program folder, a number out
     of range, a script line longer than 1 MiB) or the output could not be
     written; one line on standard error says why
  The compare verb answers as diff does: 0 the maps are equal, 1 they differ,
  2 an error (the other map could not be read included).

Examples:
  kelbfmkey-cli --dir /opt/kelbFM list Ctrl+Key
  kelbfmkey-cli --dir /opt/kelbFM --yes bind 595 083
  kelbfmkey-cli --dir /opt/kelbFM find-key Ctrl+S
  kelbfmkey-cli --dir /opt/kelbFM --yes reset 595
  kelbfmkey-cli --dir /opt/kelbFM export --format html --output keys.html
  printf '%s\n' '["start"]' '["select_category", "Ctrl+Key"]' '["observe", "lv1"]' |
      kelbfmkey-cli --dir /opt/kelbFM --script -
)";

// Takes text by value and edits that copy, replacing each occurrence of each name. The pairs are
// applied in order, so a value put in by an early pair is searched for the names of later ones.
// After a replacement the search resumes behind the inserted value: with "x@A@y" and "Shift" it
// goes on at 1 + 5 = 6, so a value holding its own name cannot loop. A name must not be empty,
// because find would match it at every position. The closing @ keeps a name from matching the
// beginning of a longer one.
std::string Filled(std::string text, const std::vector<std::pair<std::string, std::string>>& values) {
    for (const auto& [name, value] : values)
        for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size()))
            text.replace(at, name.size(), value);
    // A place that no pair names is left standing in the text, so a new @NAME@ in the help needs
    // its entry in HelpText.
    return text;
}

// Words set in the help's description column (from column 34) up to the
// right edge width, as many to a line as fit. The actions' descriptions end
// by column 80, the verbs' by column 100.
constexpr size_t kActionsWidth = 80, kVerbsWidth = 100;
// Returns the words joined by spaces and line breaks, with no break at the end. The first line
// gets no indent, because the place it fills already stands at the description column; each
// further line is indented here. Words are not split, so text that must stay together has to be
// passed as one word.
std::string InDescriptionColumn(const std::vector<std::string>& words, size_t width) {
    // Must agree with where @HOST_SWITCHES@ and @COMMAND_GROUPS@ stand in the help text. If those
    // lines are shifted, this has to change with them, or the continuation lines no longer line up
    // and the width is measured from the wrong place.
    constexpr size_t column = 34;
    std::string out;
    // The column at which the next character would go. Being equal to column means that the line
    // is still empty, and both tests below rely on that.
    size_t used = column;
    for (const std::string& w : words) {
        // The 1 is the space before the word, and a word that ends exactly at width still fits.
        // With width 80 and words of 20, 20 and 10 characters, used goes from 34 to 54 to 75; the
        // third would need 75 + 1 + 10 = 86 and starts a new line. The test on used > column puts
        // a word too long for a whole line on a line of its own without an empty line before it.
        if (used > column && used + 1 + w.size() > width) {
            out += "\n" + std::string(column, ' ');
            // Back to an empty line: the indent just written is already counted in column, and the
            // word follows without a space.
            used = column;
        } else if (used > column) {
            out += ' ';
            ++used;
        }
        out += w;
        used += w.size();
    }
    return out;
}

// The modifier keys of the layers that have one: {"Shift", "Ctrl"}.
std::vector<u16> LayerModifierWords() {
    // The layers without a modifier give an empty entry, which makes sense as a choice for a
    // script's MODS but not in a sentence that names the keys. The order of the layers is kept.
    std::vector<u16> words;
    for (const u16& m : LayerModifiers())
        if (!m.empty()) words.push_back(m);
    return words;
}

// Each comma is attached to the name before it, so a line break cannot put one at the start of a
// line. With two entries A and B the result reads "one of A, B".
std::string HostSwitchNames() {
    std::vector<std::string> words = {"one", "of"};
    for (const HostSwitch& sw : kHostSwitches) words.push_back(std::string(sw.MenuName) + ",");
    // Takes the comma off the last name. This counts on kHostSwitches having at least one entry,
    // as otherwise the last word would be "of" and would lose its f.
    words.back().pop_back();
    return InDescriptionColumn(words, kActionsWidth);
}

// With two groups A and B this gives: the commands of a group ("A", "B"; all without one). A
// group's text is shown in quotes and passed as one word together with its punctuation, so a name
// that contains spaces is not broken over two lines.
std::string CommandGroupNames() {
    std::vector<std::string> words = {"the", "commands", "of", "a", "group"};
    // The first name also carries the opening parenthesis, and the last one ends in a semicolon
    // where the others have a comma. With a single group both apply to it: ("A"; and the sentence
    // goes on from there.
    for (size_t g = 0; g < kCommandGroupTexts.size(); ++g)
        words.push_back((g == 0 ? "(\"" : "\"") + Utf8(kCommandGroupTexts[g]) +
                        (g + 1 < kCommandGroupTexts.size() ? "\"," : "\";"));
    // These follow the semicolon and close the parenthesis opened by the first group, so the
    // wording here and in the loop has to be changed together.
    for (const char* w : {"all", "without", "one)"}) words.push_back(w);
    return InDescriptionColumn(words, kVerbsWidth);
}

}  // namespace

// Builds the text anew on each call from the tables, so a layer, format, host switch or command
// group added there shows up in the help without an edit here. The variants given a quote mark
// fill places inside script actions, where the values are JSON strings; the plain ones fill the
// verbs and options. Only the host switches and command groups are wrapped. The other values go in
// on the line where their place stands, so a longer list makes that line longer.
std::string HelpText() {
    return Filled(kHelp, {
                             {"@FORMATS@", ExportFormatNames("|")},
                             {"@FORMAT_STRINGS@", ExportFormatNames("|", "\"")},
                             {"@HOST_SWITCHES@", HostSwitchNames()},
                             {"@COMMAND_GROUPS@", CommandGroupNames()},
                             {"@LAYERS@", LayerNames("|")},
                             {"@LAYER_STRINGS@", LayerNames("|", "\"")},
                             {"@LAYER_COUNT@", CountInWords(kKeyCategories.size())},
                             {"@LAYER_MODIFIERS@", Choices(LayerModifiers())},
                             {"@LAYER_MODIFIER_WORDS@", Choices(LayerModifierWords(), "")},
                             {"@PREFIXES@", PrefixChoice()},
                             {"@MODIFIER_KEYS@", Choices(ModifierKeyNames())},
                         });
}

}  // namespace kfk::cli
