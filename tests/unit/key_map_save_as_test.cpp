// File > Save key map as: the bytes a Save writes to the key file, written to
// the file the save dialog answers, and never to a file of the program's own.
#include "support/key_list_export_fixture.h"

using namespace kfk;
using namespace kfk::test;

namespace {

class KeyMapSaveAsTest : public KeyListExportTest {
protected:
    void SaveAsByMenu(std::optional<SaveFileAnswer> answer) {
        desktop->SaveAnswers.push_back(std::move(answer));
        form->MenuSaveKeyMapAs->Click();
    }
};

// A line cut after column 103 and a line of no key: what Save writes of them is its own.
std::vector<u16> Definition() {
    return DefinitionWith({
        {65, u"065", u"A", u"コピー", u""},
        {83, u"083", u"S", u"ソート", u""},
        {595, u"595", u"Ctrl+S", u"保存", u"  ; a note after column 103"},
        {700, u"123", u"", u"", u" whole line kept"},
    });
}

std::string Utf8BomFile(const std::vector<u16>& lines) {
    std::string out = "\xEF\xBB\xBF";
    for (const u16& l : lines) out += U16ToUtf8(l) + "\r\n";
    return out;
}

}  // namespace

TEST_F(KeyMapSaveAsTest, TheCopyHasTheBytesSaveWritesAndTheMarksStay) {
    // The key file keeps the definition file's encoding: the copy too.
    const struct {
        const char* what;
        std::string definition;
    } cases[] = {
        {"ANSI", AnsiFile(Definition())},
        {"UTF-8 with a byte-order mark", Utf8BomFile(Definition())},
    };
    for (const auto& c : cases) {
        RemoveAll(Path(u"kelbFM.key"));
        WriteBytes(Path(u"kelbFM.ke_"), c.definition);
        Start();
        Bind(65, u"083");
        Bind(595, u"065");
        TakeDialogs();
        SaveAsByMenu(SaveFileAnswer{Path(u"copy.key"), 0});
        EXPECT_EQ(TakeDialogs(), std::vector<u16>{u"Information : キーマップを保存しました\r\n" + Path(u"copy.key")})
            << c.what;
        const SaveFileRequest& request = desktop->SaveRequests.back();
        EXPECT_EQ(request.Title, u"名前を付けてキーマップを保存") << c.what;
        ASSERT_EQ(request.Filters.size(), 1u) << c.what;
        EXPECT_EQ(request.Filters[0].Pattern, u"*.key") << c.what;
        // A copy is no save: the key file is not written and the marks stay.
        EXPECT_FALSE(Exists(Path(u"kelbFM.key"))) << c.what;
        EXPECT_TRUE(form->HasUnsavedChanges()) << c.what;
        SelectKey(65);
        EXPECT_TRUE(form->KeyUnsaved(0, static_cast<size_t>(form->ListView1->SelectedIndex()))) << c.what;
        EXPECT_EQ(form->Caption().substr(form->Caption().size() - 2), u" *") << c.what;

        Answer(true);
        form->ButtonSave->Click();
        const std::string saved = ReadBytes(Path(u"kelbFM.key"));
        EXPECT_EQ(ReadBytes(Path(u"copy.key")), saved) << c.what;
        EXPECT_EQ(saved.substr(0, 3) == "\xEF\xBB\xBF", c.definition.substr(0, 3) == "\xEF\xBB\xBF") << c.what;
        form.reset();
    }
}

TEST_F(KeyMapSaveAsTest, TheKeyFileIsWrittenBySaveAlone) {
    WriteDefinition(Definition());
    Start();
    Bind(65, u"083");
    TakeDialogs();
    // By its own name and through a folder and back: refused, not written.
    for (const u16& path : {Path(u"kelbFM.key"), dir / u"Language/../kelbFM.key"}) {
        ForceDirectories(Path(u"Language"));
        SaveAsByMenu(SaveFileAnswer{path, 0});
        EXPECT_EQ(TakeDialogs(), std::vector<u16>{u"Error : ファイルを書き込めません : " + path +
                                                  u"\r\nこのプログラムが使うキーファイルです。別のファイルを選んでください"});
        EXPECT_FALSE(Exists(Path(u"kelbFM.key")));
    }
    WriteBytes(Path(u"kelbFM.key"), "old");
    SaveAsByMenu(SaveFileAnswer{Path(u"kelbFM.key"), 0});
    EXPECT_EQ(TakeDialogs().size(), 1u);
    EXPECT_EQ(ReadBytes(Path(u"kelbFM.key")), "old");
    // Cancel writes nothing and says nothing.
    SaveAsByMenu(std::nullopt);
    EXPECT_TRUE(TakeDialogs().empty());
    EXPECT_TRUE(form->HasUnsavedChanges());
}
