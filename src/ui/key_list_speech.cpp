/*
 * Builds the function that describes a key-list row: its marks' words, then the displaced-command
 * note if the row is selected. The words are cached between calls and loaded when a marked row
 * first needs them.
 */
#include "ui/key_list_speech.h"

#include <memory>

#include "ui/export_texts.h"

namespace kfk {

namespace {

// The two words, read from the language file once per language.
struct MarkWords {
    bool Read = false;
    bool Japanese = true;
    u16 File, Changed, Unsaved;
};

}  // namespace

std::function<ItemSpeech(int row)> KeyListSpeech(const TFormMain& main) {
    // Shared, so copies of the returned function use one cache; main is captured by reference and
    // must outlive them.
    auto words = std::make_shared<MarkWords>();
    return [&main, words](int row) {
        ItemSpeech said;
        // The selected key's row also tells the title's note of the command its binding displaced.
        const u16 note = main.ListView1->SelectedIndex() == row ? main.DisplacedNote() : u16();
        const RowMarks marks = main.KeyRowMarks(row);
        if (!marks.ChangedFromDefault && !marks.Unsaved) {
            said.Description = note;
            return said;
        }
        const u16 file = main.LanguageFolder() + u"Main.txt";
        // Language and path form the cache key; an edit to the file under the same path is not
        // picked up.
        if (!words->Read || words->Japanese != main.BoolJapanese || words->File != file) {
            TFormExportTexts texts;
            texts.ApplyLanguage(file, main.BoolJapanese);
            const ExportTexts page = texts.PageTexts(main.BoolJapanese);
            *words = {true, main.BoolJapanese, file, page.StateNames[static_cast<size_t>(KeyState::Changed)],
                      page.StateNames[static_cast<size_t>(KeyState::Unsaved)]};
        }
        if (marks.ChangedFromDefault) said.Description = words->Changed;
        if (marks.Unsaved) said.Description += (said.Description.empty() ? u"" : u", ") + words->Unsaved;
        // Rows without marks have already returned, so the note always follows a mark's words
        // here.
        if (!note.empty()) said.Description += u", " + note;
        return said;
    };
}

}  // namespace kfk
