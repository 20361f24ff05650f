// The main window with a scripted desktop whose save dialog the tests
// answer, for exporting the key list through the File menu.
#pragma once
#include <memory>
#include <optional>

#include "platform/desktop.h"
#include "support/json_reader.h"
#include "support/main_form_fixture.h"

namespace kfk::test {

// Installs a scripted desktop, exports through the main window's menu and compares the parsed JSON
// with what that window shows. The window exists only after the inherited Start, so a test writes
// its files and calls Start before any helper. The JSON comparison itself switches the window's
// category and leaves the last one selected.
class KeyListExportTest : public MainFormTest {
protected:
    ScriptedDesktop* desktop = nullptr;

    void SetUp() override {
        MainFormTest::SetUp();
        auto scripted = std::make_unique<ScriptedDesktop>();
        // The raw pointer is taken before the move hands over ownership; tests use it to queue
        // answers.
        desktop = scripted.get();
        SetDesktop(std::move(scripted));
    }
    void TearDown() override {
        // The window is destroyed first, while the desktop it was started with is still installed.
        MainFormTest::TearDown();
        SetDesktop(nullptr);
    }

    // The File menu's item with the save dialog answered (nothing: Cancel).
    void ExportByMenu(std::optional<SaveFileAnswer> answer) {
        // Queued before the click, because the click is what asks for the answer.
        desktop->SaveAnswers.push_back(std::move(answer));
        form->MenuExportKeyList->Click();
    }
    std::string ExportFile(const u16& name, size_t filter = 0) {
        ExportByMenu(SaveFileAnswer{Path(name), filter});
        return ReadBytes(Path(name));
    }

    // Every key of every category as ListView1 shows it, against the
    // export's JSON: same keys, same order, same cells, same marks.
    void ExpectJsonIsListView1(const JsonValue& json, const char* when) {
        const auto& layers = json["layers"].Items;
        // The layers are indexed below, so a wrong count has to stop here; this ends only the
        // helper, not the calling test.
        ASSERT_EQ(layers.size(), 3u) << when;
        for (int category = 0; category < 3; ++category) {
            form->ComboBox1->SelectItem(category);
            const JsonValue& layer = layers[static_cast<size_t>(category)];
            EXPECT_EQ(layer["name"].Text, kKeyCategories[static_cast<size_t>(category)].ComboText) << when;
            const auto& keys = layer["keys"].Items;
            ASSERT_EQ(keys.size(), static_cast<size_t>(form->ListView1->RowCount())) << when << ", " << category;
            for (size_t row = 0; row < keys.size(); ++row) {
                const TListRow& shown = form->ListView1->Row(static_cast<int>(row));
                const JsonValue& key = keys[row];
                const std::string where = std::string(when) + ", category " + std::to_string(category) + ", row " +
                                          std::to_string(row);
                // The slot is the row's caption, so the sub-items start one column later: 0 is the
                // key, 1 the command, 2 the text.
                EXPECT_EQ(key["slot"].Text, shown.Caption) << where;
                EXPECT_EQ(key["key"].Text, shown.SubItems.at(0)) << where;
                EXPECT_EQ(key["command"].Text, shown.SubItems.at(1)) << where;
                EXPECT_EQ(key["text"].Text, shown.SubItems.at(2)) << where;
                // The default code is compared with the map's, by the same row number, since it is
                // not among the cells compared above.
                EXPECT_EQ(key["default"].Text, form->Map().Assignments(static_cast<size_t>(category))[row].DefaultCode)
                    << where;
                EXPECT_EQ(key["changed_from_default"].Flag,
                          form->KeyChangedFromDefault(static_cast<size_t>(category), row)) << where;
                EXPECT_EQ(key["unsaved"].Flag, form->KeyUnsaved(static_cast<size_t>(category), row)) << where;
            }
        }
    }

    // The result points into json, which must outlive it; null means no layer has the slot.
    const JsonValue* KeyOfSlot(const JsonValue& json, const u16& slot) {
        for (const JsonValue& layer : json["layers"].Items)
            for (const JsonValue& key : layer["keys"].Items)
                if (key["slot"].Text == slot) return &key;
        return nullptr;
    }
};

}  // namespace kfk::test
