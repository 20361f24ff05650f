// Reading the key map and working with the three views: the read operation,
// the assignment table, filling the views from the map, listing the keys of
// a command and binding a command. A binding goes into the map first; the
// view row is then refilled from the map.
#include "model/key_map.h"
#include "platform/codepage.h"
#include "platform/file_system.h"
#include "ui/main_form.h"
#include "ui/row_painter.h"

namespace kfk {

namespace {
TListRow RowOf(const Assignment& a) { return {a.SlotCode, {a.KeyName, a.CommandCode, a.CommandText}}; }
}  // namespace

void TFormMain::ButtonReadClick() {
    const u16 path = PathOf(u"kelbFM.ke_");
    if (!FileExists(path)) {
        definitionStamp_ = toldDefinition_ = FileStamp{};
        definitionBytes_.clear();
        document_.Clear();
        Timer1->SetEnabled(true);
        return;
    }
    Bytes definitionBytes = ReadFileBytes(path);
    StrListKe_Load.SetBytes(definitionBytes, *codePage_);
    definitionBytes_ = std::move(definitionBytes);
    ReadAssignmentTable(&definitionBytes_);
    ComboBox1->SetItemIndex(0);
    ComboBox2->SetItemIndex(0);
    ComboBox1Click();
    ComboBox2Click();
    ListView2Click();
    NoticeUneditableKeys();
    CheckHostUpgrade();
}

void TFormMain::NoticeUneditableKeys() {
    const std::vector<KeyRef>& keys = document_.UneditableKeys();
    if (keys.empty()) return;
    u16 list;
    for (const KeyRef& k : keys) {
        const Assignment& a = document_.Map().Assignments(k.Category)[k.Row];
        list += u"\r\n\"" + a.SlotCode + u"\" " + a.KeyName;
    }
    Notice(u"Information : 次のキーは番号が定義ファイルの行を指していないか、前のキーと同じ行を指しているため、"
           u"割り当てを変更できません" + list + u"\r\n",
           u"Information : These keys cannot be changed: their slot codes name no line of the definition file, or "
           u"the line of an earlier key." + list + u"\r\n[OK]\r\n",
           PathOf(u"kelbFM.ke_"));
}

void TFormMain::SetCurreneKey() { ReadAssignmentTable(nullptr); }

void TFormMain::ReadAssignmentTable(const Bytes* justRead) {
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
    if (definitionExists && !unchanged) decoded.SetBytes(definitionBytes, *codePage_);
    const TStringList& definition = unchanged ? StrListKe_Load : decoded;

    // Without a key file the definition file's default bindings stand in for it.
    const bool keyFileExists = FileExists(keyPath);
    // The key file's lines go into the list of the last read, over its buffers.
    TStringList& keyFile = keyFileLines_;
    Bytes keyBytes;
    if (keyFileExists) {
        keyBytes = ReadFileBytes(keyPath);
        keyFile.SetBytes(keyBytes, *codePage_);
    }
    // What was read, to tell later whether another program changed it.
    keyStamp_ = toldKey_ = keyFileExists ? StampOfRead(keyPath, keyBytes) : FileStamp{};
    definitionStamp_ = toldDefinition_ = definitionExists ? StampOfRead(definitionPath, definitionBytes) : FileStamp{};
    const TStringList& source = keyFileExists ? keyFile : definition;
    // The catalogues come from the lines the read decoded; the bindings from the files as they are now.
    // The image is built in the spare list, over the lines of the image
    // before last, and takes StrListKeyRead's place once the read is done.
    document_.Read(justRead ? &StrListKe_Load : nullptr, source, definition, *codePage_, spareKeyRead_);
    std::swap(StrListKeyRead, spareKeyRead_);
}

std::optional<size_t> TFormMain::CategoryOfCombo() const {
    for (size_t c = 0; c < kKeyCategories.size(); ++c)
        if (ComboBox1->Text() == kKeyCategories[c].ComboText) return c;
    return std::nullopt;
}

std::optional<size_t> TFormMain::GroupOfCombo() const {
    for (size_t g = 0; g < kCommandGroupTexts.size(); ++g)
        if (ComboBox2->Text() == kCommandGroupTexts[g]) return g;
    return std::nullopt;
}

void TFormMain::ComboBox1Click() {
    if (const auto category = CategoryOfCombo()) {
        listView1Category_ = category;
        std::vector<TListRow> rows;
        rows.reserve(document_.Map().Assignments(*category).size());
        for (const Assignment& a : document_.Map().Assignments(*category)) rows.push_back(RowOf(a));
        ListView1->SetRows(std::move(rows));
    }
    ListView1->SelectAndFocusRow(0);
    TellCurrentKey();   // every window shows the layer the key list shows
}

void TFormMain::ComboBox2Click() {
    if (const auto group = GroupOfCombo()) {
        listView2Group_ = group;
        std::vector<TListRow> rows;
        rows.reserve(document_.Map().Commands(*group).size());
        for (const Command& c : document_.Map().Commands(*group)) rows.push_back({c.Code, {c.Text}});
        ListView2->SetRows(std::move(rows));
    }
    ListView2->SelectAndFocusRow(0);
    TellChosenCommand();
}

const Command* TFormMain::SelectedCommand() const {
    const int selected = ListView2->SelectedIndex();
    if (selected < 0 || !listView2Group_) return nullptr;
    const std::vector<Command>& commands = document_.Map().Commands(*listView2Group_);
    return static_cast<size_t>(selected) < commands.size() ? &commands[static_cast<size_t>(selected)] : nullptr;
}

void TFormMain::ComboBox1KeyPress(char16_t& key) {
    if (key == u'\r' || key == 27) key = 0;
}

void TFormMain::ComboBox2KeyPress(char16_t& key) {
    if (key == u'\r' || key == 27) key = 0;
}

RowMarks TFormMain::KeyRowMarks(int row) const {
    if (!listView1Category_ || row < 0 || row >= ListView1->RowCount()) return {};
    const auto r = static_cast<size_t>(row);
    return {KeyChangedFromDefault(*listView1Category_, r), KeyUnsaved(*listView1Category_, r),
            document_.RewrittenBySave({*listView1Category_, r})};
}

void TFormMain::ListViewAdvancedCustomDrawItem(TListView& view, int row, TCanvas& canvas, bool& defaultDraw) {
    if (&view == ListView1 && listView1Category_ && row >= 0) {
        PaintKeyRow(view, row, canvas, defaultDraw, KeyRowMarks(row));
        return;
    }
    PaintSelectedRowWhenUnfocused(view, row, canvas, defaultDraw);
}

void TFormMain::ListView2Click() {
    const int selected = ListView2->SelectedIndex();
    if (selected < 0) return;
    // Row i of the view is command i of the group it was filled from. After
    // a read that found no definition file the view still shows its old rows
    // while the map is empty: then no key runs the command.
    const Command* chosen = SelectedCommand();
    std::vector<TListRow> rows;
    if (chosen && chosen->Code != kNoFunctionCode) {
        const u16& code = chosen->Code;
        for (size_t c = 0; c < KeyMap::kCategoryCount; ++c)
            for (const Assignment& a : document_.Map().Assignments(c))
                if (a.CommandCode == code) rows.push_back({a.SlotCode, {a.KeyName}});
    }
    ListView3->SetRows(std::move(rows));
    if (ListView3->RowCount() > 0) ListView3->SelectAndFocusRow(0);
}

void TFormMain::ListView2KeyUp(uint16_t&, ShiftState) { ListView2Click(); }

void TFormMain::ListView2DblClick() {
    // With no definition file read there is nothing to bind to: say so
    // rather than let the double-click (on ListView3, which stays enabled)
    // do nothing.
    if (document_.Empty()) {
        NoticeNoKeyMap();
        return;
    }
    const Command* chosen = SelectedCommand();
    const std::optional<KeyRef> key = SelectedKey();
    if (!chosen || !key) return;
    // The binding goes into the category the view's rows came from, so the
    // view and the map never disagree and no other category's row is
    // overwritten by index. It goes through the document's history, so
    // Ctrl+Z takes it back; binding the command the key already runs records
    // nothing but refreshes the views all the same.
    if (document_.Bind(*key, *chosen)) return;
    ListView1->SetRow(static_cast<int>(key->Row), RowOf(document_.Map().Assignments(key->Category)[key->Row]));
    ListView2Click();
}

}  // namespace kfk
