// Reading the key map and working with the three views: the read operation,
// the assignment table, filling the views, painting the selected row of an
// unfocused view, listing the keys of a command and binding a command.
#include "model/assignments.h"
#include "model/catalogue.h"
#include "platform/file_system.h"
#include "ui/main_form.h"

namespace kfk {

void TFormMain::ButtonReadClick() {
    for (TStringList* l : KeyListRefs()) l->Clear();
    for (TStringList* l : CommandListRefs()) l->Clear();
    for (TStringList* l : CurrentListRefs()) l->Clear();
    const u16 path = PathOf(u"kelbFM.ke_");
    if (!FileExists(path)) {
        Timer1->SetEnabled(true);
        return;
    }
    const Bytes definitionBytes = ReadFileBytes(path);
    StrListKe_Load.SetBytes(definitionBytes);
    BuildCatalogues(StrListKe_Load, KeyListRefs(), CommandListRefs());
    BuildCurrentKeys(&definitionBytes);
    ComboBox1->SetItemIndex(0);
    ComboBox2->SetItemIndex(0);
    ComboBox1Click();
    ComboBox2Click();
    ListView2Click();
}

void TFormMain::SetCurreneKey() { BuildCurrentKeys(nullptr); }

void TFormMain::BuildCurrentKeys(const Bytes* justRead) {
    const u16 keyPath = PathOf(u"kelbFM.key");
    const u16 definitionPath = PathOf(u"kelbFM.ke_");
    // The definition file is read again, as it may have changed since; when
    // its bytes are still those just decoded, StrListKe_Load already holds
    // their lines and decoding them once more would only repeat that work.
    Bytes definitionBytes;
    const bool definitionExists = FileExists(definitionPath);
    if (definitionExists) definitionBytes = ReadFileBytes(definitionPath);
    const bool unchanged = definitionExists && justRead && definitionBytes == *justRead;
    TStringList decoded;
    if (definitionExists && !unchanged) decoded.SetBytes(definitionBytes);
    const TStringList& definition = unchanged ? StrListKe_Load : decoded;

    // Without a key file the definition file's default bindings stand in for it.
    const bool keyFileExists = FileExists(keyPath);
    TStringList keyFile;
    if (keyFileExists) keyFile.LoadFromFile(keyPath);
    const TStringList& source = keyFileExists ? keyFile : definition;
    BuildAssignments(KeyListRefs(), CommandListRefs(), source, definition, CurrentListRefs(), StrListKeyRead);
}

TStringList* TFormMain::CurrentListOfCombo() {
    for (size_t c = 0; c < kKeyCategories.size(); ++c)
        if (ComboBox1->Text() == kKeyCategories[c].ComboText) return CurrentListRefs()[c];
    return nullptr;
}

void TFormMain::ComboBox1Click() {
    if (TStringList* list = CurrentListOfCombo()) {
        listView1Rows_ = list;
        {
            BulkUpdate clearing(*ListView1);
            ListView1->Clear();
        }
        BulkUpdate update(*ListView1);
        for (const u16& row : list->Lines) {
            const AssignmentView f = ViewAssignmentRow(row);
            int i = ListView1->AddRow(u16(f.SlotCode));
            ListView1->AddSubItem(i, u16(f.KeyName));
            ListView1->AddSubItem(i, u16(f.CommandCode));
            ListView1->AddSubItem(i, u16(f.CommandText));
        }
    }
    ListView1->SelectAndFocusRow(0);
}

void TFormMain::ComboBox2Click() {
    for (size_t g = 0; g < kCommandGroupTexts.size(); ++g) {
        if (ComboBox2->Text() != kCommandGroupTexts[g]) continue;
        {
            BulkUpdate clearing(*ListView2);
            ListView2->Clear();
        }
        BulkUpdate update(*ListView2);
        for (const u16& row : CommandListRefs()[g]->Lines) {
            const auto [code, text] = ViewTabFields<2>(row);
            int i = ListView2->AddRow(u16(code));
            ListView2->AddSubItem(i, u16(text));
        }
        break;
    }
    ListView2->SelectAndFocusRow(0);
}

void TFormMain::ComboBox1KeyPress(char16_t& key) {
    if (key == u'\r' || key == 27) key = 0;
}

void TFormMain::ComboBox2KeyPress(char16_t& key) {
    if (key == u'\r' || key == 27) key = 0;
}

void TFormMain::ListViewAdvancedCustomDrawItem(TListView& view, int row, TCanvas& canvas, bool& defaultDraw) {
    // A list view hides its selection while unfocused; paint it ourselves so
    // the chosen key stays visible while the user picks a command.
    if (view.Focused() || !view.RowSelected(row)) return;
    canvas.FillRect(view.RowBounds(row), clAqua);
    canvas.SetTextColor(clWindowText);
    canvas.SetBkModeTransparent();
    const TListRow& item = view.Row(row);
    const int lastTextColumn = static_cast<int>(view.Columns().size()) - 1;   // the spacer is never drawn
    for (int column = 0; column < lastTextColumn; ++column) {
        Rect r = view.CellTextRect(row, column);
        r.Left += column == 0 ? 3 : 6;
        const u16 empty;
        const u16& text = column == 0 ? item.Caption
                          : static_cast<size_t>(column - 1) < item.SubItems.size() ? item.SubItems[static_cast<size_t>(column - 1)]
                                                                                   : empty;
        canvas.DrawText(text, -1, r, DT_SINGLELINE_ | DT_VCENTER_ | DT_LEFT_);
    }
    defaultDraw = false;
}

void TFormMain::ListView2Click() {
    const int selected = ListView2->SelectedIndex();
    if (selected < 0) return;
    const u16 code = ListView2->Row(selected).Caption;
    {
        BulkUpdate clearing(*ListView3);
        ListView3->Clear();
    }
    if (code == kNoFunctionCode) return;
    BulkUpdate update(*ListView3);
    for (const TStringList* list : CurrentListRefs()) {
        for (const u16& row : list->Lines) {
            const AssignmentView f = ViewAssignmentRow(row);
            if (f.CommandCode != code) continue;
            int i = ListView3->AddRow(u16(f.SlotCode));
            ListView3->AddSubItem(i, u16(f.KeyName));
        }
    }
    if (ListView3->RowCount() > 0) ListView3->SelectAndFocusRow(0);
}

void TFormMain::ListView2KeyUp(uint16_t&, ShiftState) { ListView2Click(); }

void TFormMain::ListView2DblClick() {
    const int command = ListView2->SelectedIndex();
    const int key = ListView1->SelectedIndex();
    if (command < 0 || key < 0) return;
    const TListRow& chosen = ListView2->Row(command);
    const u16 code = chosen.Caption;
    const u16 text = chosen.SubItems.empty() ? u16() : chosen.SubItems[0];
    ListView1->SetSubItem(key, 1, code);
    ListView1->SetSubItem(key, 2, text);
    const TListRow& row = ListView1->Row(key);
    // Row i of ListView1 is row i of the list it was filled from. The combo
    // box's text may name another list or none (it is editable, and typing
    // does not refill the view), so the binding goes where the row came from.
    if (listView1Rows_ && static_cast<size_t>(key) < listView1Rows_->Count())
        (*listView1Rows_)[static_cast<size_t>(key)] =
            JoinAssignmentRow({row.Caption, row.SubItems[0], row.SubItems[1], row.SubItems[2]});
    ListView2Click();
}

}  // namespace kfk
