/*
 * Shows where the document's key map differs from another one and applies the differences the user
 * has checked. comparison_ holds the rows and their check marks, and Refill works them out again
 * from the document and copies them into the list view, the differing_ set and the summary line.
 * The window observes the document, so an edit made elsewhere or by ApplyChecked comes back
 * through KeyMapChanged and ends in Refill. ShowComparison is the way in: it puts the new
 * comparison in place before anything is drawn. Visible texts are read from labels, so
 * ApplyLanguage has to run before the columns, source line and rows are filled.
 */
#include "ui/compare_form.h"

#include <algorithm>

#include "platform/widgets/application.h"

namespace kfk {

namespace {
constexpr int kClientWidth = 1040, kClientHeight = 440;
constexpr int kSourceHeight = 29, kButtonsHeight = 70;
// The check mark column's texts: plain characters every font has, read aloud as they are.
constexpr char16_t kChecked[] = u"[x]", kUnchecked[] = u"[ ]";
constexpr int kSpace = 32;
}  // namespace

// document_ is bound through context_ and not through the parameter, which has been moved from by
// then. Members are initialized in declaration order, so context_ must stay declared before
// document_.
TFormCompare::TFormCompare(TForm& owner, CompareWindowContext context)
    : TForm("FormCompare", &owner), context_(std::move(context)), document_(context_.Document) {
    Tag = 2999;
    SetCaption(u"キーマップの比較");
    SetFont(Font{u"ＭＳ ゴシック", 19});
    Position = FormPosition::OwnerFormCenter;
    MinimizeBox = false;
    MinTrackWidth = 740;   // the buttons' row at the least
    MinTrackHeight = 320;

    PanelSource = MakeControl<TPanel>(this, "PanelSource");
    PanelSource->SetBounds(0, 0, kClientWidth, kSourceHeight);
    PanelSource->SetAlign(Align::Top);
    LabelSource = MakeControl<TLabel>(PanelSource, "LabelSource");
    LabelSource->SetBounds(8, 5, kClientWidth - 16, 20);
    // Texts the window puts together itself, kept in hidden labels for the language files.
    auto hidden = [this](const char* name, int tag, const char16_t* caption) {
        auto* l = MakeControl<TLabel>(PanelSource, name);
        l->Tag = tag;
        l->SetCaption(caption);
        l->SetVisible(false);
        return l;
    };
    LabelSourcePrefix = hidden("LabelSourcePrefix", 2801, u"比較先 : ");
    LabelDefaults = hidden("LabelDefaults", 2802, u"定義ファイルの既定値");
    LabelSaved = hidden("LabelSaved", 2803, u"最後に保存したキーファイル");
    LabelSummaryFormat = hidden("LabelSummaryFormat", 2804, u"違うキー %1 個、チェック %2 個、適用できない %3 個");
    LabelColumnCheck = hidden("LabelColumnCheck", 2811, u"適用");
    LabelColumnLayer = hidden("LabelColumnLayer", 2812, u"種類");
    LabelColumnKey = hidden("LabelColumnKey", 2813, u"キー");
    LabelColumnCurrent = hidden("LabelColumnCurrent", 2814, u"現在");
    LabelColumnCurrentText = hidden("LabelColumnCurrentText", 2815, u"現在のコマンド");
    LabelColumnOther = hidden("LabelColumnOther", 2816, u"比較先");
    LabelColumnOtherText = hidden("LabelColumnOtherText", 2817, u"比較先のコマンド");
    LabelColumnState = hidden("LabelColumnState", 2818, u"状態");
    LabelStateAppliable = hidden("LabelStateAppliable", 2821, u"適用できます");
    LabelStateUnknown = hidden("LabelStateUnknown", 2822, u"このコマンドはありません");
    LabelStateNotCatalogued = hidden("LabelStateNotCatalogued", 2823, u"このキーはありません（飛ばします）");
    LabelFileTypeKeyMaps = hidden("LabelFileTypeKeyMaps", 2841, u"キーマップ (*.key;*.ke1;*.json;*.csv)");
    LabelFileTypeAll = hidden("LabelFileTypeAll", 2842, u"すべてのファイル (*.*)");

    PanelButtons = MakeControl<TPanel>(this, "PanelButtons");
    PanelButtons->SetBounds(0, kClientHeight - kButtonsHeight, kClientWidth, kButtonsHeight);
    PanelButtons->SetAlign(Align::Bottom);
    // The list view is created after this panel but has TabOrder 0, so it comes before the
    // buttons.
    PanelButtons->TabOrder = 1;
    LabelSummary = MakeControl<TLabel>(PanelButtons, "LabelSummary");
    LabelSummary->SetBounds(8, 6, kClientWidth - 16, 20);
    // ButtonApply has no handler here because ApplyChecked returns a size_t and does not fit the
    // void member pointer. It gets its OnClick after the loop.
    const struct {
        TButton** Button;
        const char* Name;
        int Tag, Left, Width;
        const char16_t* Caption;
        void (TFormCompare::*Click)();
    } buttons[] = {
        {&ButtonAll, "ButtonAll", 2831, 8, 110, u"すべて(&A)", &TFormCompare::CheckAll},
        {&ButtonNone, "ButtonNone", 2832, 126, 110, u"なし(&N)", &TFormCompare::CheckNone},
        {&ButtonInvert, "ButtonInvert", 2833, 244, 110, u"反転(&I)", &TFormCompare::InvertChecks},
        {&ButtonApply, "ButtonApply", 2834, 362, 220, u"チェックを適用(&P)", nullptr},
        {&ButtonClose, "ButtonClose", 2835, 590, 110, u"閉じる(&C)", &TFormCompare::Close},
    };
    int order = 0;
    for (const auto& b : buttons) {
        auto* button = MakeControl<TButton>(PanelButtons, b.Name);
        button->SetBounds(b.Left, 34, b.Width, 28);
        button->Tag = b.Tag;
        button->SetCaption(b.Caption);
        button->TabOrder = order++;
        // The member pointer is copied into the lambda: b refers to an element of the local table,
        // which is gone once the constructor returns.
        if (b.Click) button->OnClick = [this, click = b.Click] { (this->*click)(); };
        *b.Button = button;
    }
    ButtonApply->OnClick = [this] { ApplyChecked(); };

    ListViewRows = MakeControl<TListView>(this, "ListViewRows");
    ListViewRows->SetBounds(0, kSourceHeight, kClientWidth, kClientHeight - kSourceHeight - kButtonsHeight);
    ListViewRows->SetAlign(Align::Client);
    ListViewRows->TabOrder = 0;
    // The eight widths add up to 1018 of the 1040 client width. Their order is the column order
    // that UpdateColumns and RowOf also follow, so a new column has to be added in all three. The
    // captions stay empty until UpdateColumns runs.
    const int widths[] = {64, 90, 130, 60, 180, 84, 180, 230};
    for (int w : widths) ListViewRows->AddColumn(u"", w);
    // Space checks or unchecks the selected row, as in a list of check boxes; so does a double-click.
    ListViewRows->OnKeyUp = [this](uint16_t& key, ShiftState shift) {
        if (key == kSpace && (shift & (ssShift | ssCtrl | ssAlt)) == 0) ToggleRow(ListViewRows->SelectedIndex());
    };
    ListViewRows->OnDblClick = [this] { ToggleRow(ListViewRows->SelectedIndex()); };
    SetClientSize(kClientWidth, kClientHeight);

    OnShow = [this] { FormShow(); };
    OnClose = [this] { FormClose(); };
    // The two lines of text take the window's width.
    OnResize = [this] {
        LabelSource->SetWidth(std::max(1, PanelSource->ClientWidth() - 16));
        LabelSummary->SetWidth(std::max(1, PanelButtons->ClientWidth() - 16));
    };
    OnKeyDown = [this](uint16_t& key, ShiftState shift) { FormKeyDown(key, shift); };
    KeyPreview = true;
    document_.AddObserver(*this);
}

// Pairs with AddObserver at the end of the constructor. Without it the document would go on
// notifying a destroyed window, so the document must also outlive this form.
TFormCompare::~TFormCompare() { document_.RemoveObserver(*this); }

// Replaces the comparison whether or not the window is open. An open window is refilled in place;
// a closed one gets its rows and source line from FormShow, which reads comparison_, so the
// assignment has to come before Show.
void TFormCompare::ShowComparison(OtherKeyMap other, bool checkAll) {
    comparison_ = KeyMapComparison(std::move(other), checkAll);
    if (IsOpen()) {
        Refill();
        UpdateSource();
        Application().GetBackend().ShowForm(*this);   // to the front, as it is
        return;
    }
    Show();
}

void TFormCompare::FormShow() {
    ListViewRows->ReportStyle = true;
    ListViewRows->RowSelect = true;
    ListViewRows->ReadOnly = true;
    ListViewRows->OptionsChanged();
    ApplyLanguage();
    FocusControl(ListViewRows);
}

// The hook is optional and runs first, because the three updates after it read the label captions
// it may replace. Refill is needed too: the state column and the summary are built from those
// labels.
void TFormCompare::ApplyLanguage() {
    if (context_.ApplyLanguage) context_.ApplyLanguage(*this, context_.LanguageFile);
    UpdateColumns();
    UpdateSource();
    Refill();
}

// differing_ is emptied before the callbacks, so code that asks about differing keys from
// RowsChanged already finds none.
void TFormCompare::FormClose() {
    differing_.clear();
    if (context_.Closed) context_.Closed();
    if (context_.RowsChanged) context_.RowsChanged();
}

void TFormCompare::FormKeyDown(uint16_t& key, ShiftState shift) {
    if (key == kKeyEscape && (shift & (ssShift | ssCtrl | ssAlt)) == 0) {
        key = 0;
        Close();
    }
}

// A closed window is still registered, so it ignores changes here and catches up in FormShow.
// Selection changes are skipped because they alter no binding, and a refill would rebuild every
// row for nothing.
void TFormCompare::KeyMapChanged(const KeyMapChange& change) {
    if (!IsOpen() || change.What == KeyMapChange::Kind::Selection) return;
    Refill();
}

void TFormCompare::UpdateColumns() {
    const TLabel* captions[] = {LabelColumnCheck, LabelColumnLayer,     LabelColumnKey,       LabelColumnCurrent,
                                LabelColumnCurrentText, LabelColumnOther, LabelColumnOtherText, LabelColumnState};
    for (size_t i = 0; i < std::size(captions); ++i)
        ListViewRows->SetColumnCaption(static_cast<int>(i), captions[i]->Caption());
}

// A saved map that has a path shows that path; the fixed text for the last saved file is used only
// when the path is empty.
void TFormCompare::UpdateSource() {
    const OtherKeyMap& other = comparison_.Other();
    const u16& what = other.Kind == OtherMapKind::Defaults ? LabelDefaults->Caption()
                      : other.Kind == OtherMapKind::Saved && other.Path.empty() ? LabelSaved->Caption()
                                                                                : other.Path;
    LabelSource->SetCaption(LabelSourcePrefix->Caption() + what);
}

const u16& TFormCompare::StateText(CompareState state) const {
    switch (state) {
    case CompareState::Appliable:
        return LabelStateAppliable->Caption();
    case CompareState::UnknownCommand:
        return LabelStateUnknown->Caption();
    case CompareState::NotCatalogued:
        break;
    }
    return LabelStateNotCatalogued->Caption();
}

// Row i of the view is row i of comparison_, which ToggleRow relies on. A row that cannot be
// applied has a blank check cell instead of an unchecked one.
TListRow TFormCompare::RowOf(size_t i) const {
    const CompareRow& r = comparison_.Rows()[i];
    TListRow row;
    row.Caption = r.State != CompareState::Appliable ? u"" : comparison_.Checked(i) ? kChecked : kUnchecked;
    row.SubItems = {kKeyCategories[r.Category].ComboText,
                    r.SlotCode + u" " + r.KeyName,
                    r.CurrentCode,
                    r.CurrentText,
                    r.OtherCode,
                    r.OtherText,
                    StateText(r.State)};
    return row;
}

void TFormCompare::Refill() {
    // Read before SetRows replaces the rows. Clamping turns -1 (nothing selected) into row 0, and
    // row 7 of a list shrunk to 5 rows into row 4. An empty list is skipped, as std::clamp needs
    // an upper bound not below the lower one.
    const int selected = ListViewRows->SelectedIndex();
    comparison_.Refresh(document_, context_.Definition, &context_.ReadImage);
    std::vector<TListRow> rows;
    rows.reserve(comparison_.Rows().size());
    for (size_t i = 0; i < comparison_.Rows().size(); ++i) rows.push_back(RowOf(i));
    ListViewRows->SetRows(std::move(rows));
    // Rows without a Key have no place in the document's map and are left out. The set is complete
    // before RowsChanged is called below.
    differing_.clear();
    for (const CompareRow& r : comparison_.Rows())
        if (r.Key) differing_.insert({r.Key->Category, r.Key->Row});
    // The selection stays where it was (the next row when its own went), so Space goes on from there.
    if (ListViewRows->RowCount() > 0)
        ListViewRows->SelectAndFocusRow(std::clamp(selected, 0, ListViewRows->RowCount() - 1));
    UpdateSummary();
    if (context_.RowsChanged) context_.RowsChanged();
}

// Puts the counts in place of %1, %2 and %3, wherever a translation has moved them. With 12
// differing, 5 checked and 2 unappliable, the built-in text reads "違うキー 12 個、チェック 5 個、適用できない 2 個".
// Only the first occurrence of each mark is replaced, and a missing one is passed over.
void TFormCompare::UpdateSummary() {
    u16 text = LabelSummaryFormat->Caption();
    const size_t counts[] = {comparison_.DifferCount(), comparison_.CheckedCount(), comparison_.UnappliableCount()};
    for (size_t i = 0; i < 3; ++i) {
        const u16 place = u"%" + IntToU16(static_cast<long long>(i + 1));
        if (const size_t at = text.find(place); at != u16::npos)
            text.replace(at, place.size(), IntToU16(static_cast<long long>(counts[i])));
    }
    LabelSummary->SetCaption(text);
    ButtonApply->SetEnabled(comparison_.CheckedCount() > 0 && document_.Editable());
}

// The row is -1 when Space or a double-click comes with nothing selected. If SetChecked refuses,
// nothing is redrawn. Otherwise one row is rewritten without a Refill, since the key map itself
// has not changed.
void TFormCompare::ToggleRow(int row) {
    if (row < 0 || row >= ListViewRows->RowCount()) return;
    const auto i = static_cast<size_t>(row);
    if (!comparison_.SetChecked(i, !comparison_.Checked(i))) return;
    ListViewRows->SetRow(row, RowOf(i));
    UpdateSummary();
}

// Any number of check cells may change here, so the whole list is refilled, as in the next two
// methods.
void TFormCompare::CheckAll() {
    comparison_.CheckAll();
    Refill();
}

void TFormCompare::CheckNone() {
    comparison_.CheckNone();
    Refill();
}

void TFormCompare::InvertChecks() {
    comparison_.InvertChecks();
    Refill();
}

size_t TFormCompare::ApplyChecked() {
    // The same condition disables the button in UpdateSummary; testing it here covers calls that
    // do not come from the button.
    if (!document_.Editable()) return 0;
    // The document tells every observer, this window included: the rows are built again from the notice.
    return comparison_.ApplyChecked(document_);
}

}  // namespace kfk
