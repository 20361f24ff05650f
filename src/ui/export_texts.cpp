/*
 * Keeps the words for an export page and its file filters as captions of labels on a form, which
 * serves as a lookup table by tag. The constructor fills in the built-in texts, ApplyLanguage may
 * overwrite them from a language file, and PageTexts and Filters copy out the captions as they
 * stand at the call. A language therefore has to be applied before either is asked.
 */
#include "ui/export_texts.h"

#include "i18n/language_file.h"
#include "platform/file_system.h"
#include "platform/widgets/controls.h"

namespace kfk {

namespace {

struct TextLabel {
    int Tag;
    const char* Name;
    const char16_t* Japanese;   // built in; Main.txt's English column replaces it
};

// Two runs of tags must stay unbroken and in order, from 2703 for the states and from 2724 for the
// layers, because PageTexts computes them from an array index: StateNames[2] is tag 2705.
const TextLabel kLabels[] = {
    {2701, "LabelTitle", u"kelbFMkey キー一覧"},
    {2702, "LabelLegend", u"凡例"},
    {2703, "LabelStateNone", u"機能なし"},
    {2704, "LabelStateDefault", u"既定のまま"},
    {2705, "LabelStateChanged", u"既定から変更"},
    {2706, "LabelStateUnsaved", u"未保存の変更"},
    {2707, "LabelStateUncatalogued", u"定義ファイルにないキー"},
    {2708, "LabelTableHeading", u"割り当て一覧"},
    {2709, "LabelColumnLayer", u"種類"},
    {2710, "LabelColumnSlot", u"No"},
    {2711, "LabelColumnKey", u"キー"},
    {2712, "LabelColumnCommand", u"No"},
    {2713, "LabelColumnText", u"コマンド"},
    {2714, "LabelColumnDefault", u"既定"},
    {2715, "LabelColumnDefaultText", u"既定のコマンド"},
    {2716, "LabelColumnChanged", u"変更"},
    {2717, "LabelColumnUnsaved", u"未保存"},
    {2718, "LabelYes", u"○"},
    {2719, "LabelMyChanges", u"自分の変更"},
    {2720, "LabelNoChanges", u"既定から変更したキーはありません"},
    {2724, "LabelLayerKey", u"キー"},
    {2725, "LabelLayerShiftKey", u"Shift+キー"},
    {2726, "LabelLayerCtrlKey", u"Ctrl+キー"},
};

}  // namespace

TFormExportTexts::TFormExportTexts() : TForm("FormExportTexts") {
    for (const TextLabel& l : kLabels) {
        auto* label = MakeControl<TLabel>(this, l.Name);
        label->Tag = l.Tag;
        label->SetCaption(l.Japanese);
    }
    // These tags share one number space with kLabels; a repeated tag would hide one of the two
    // labels from CaptionOf.
    for (const ExportFormat& f : kExportFormats) {
        auto* label = MakeControl<TLabel>(this, f.FilterLabel);
        label->Tag = f.FilterTag;
        label->SetCaption(f.FilterText);
    }
}

void TFormExportTexts::ApplyLanguage(const u16& languageFile, bool japanese) {
    if (!FileExists(languageFile)) return;
    try {
        const std::vector<u16> lines = ReadLanguageLines(languageFile);
        // One bad line rejects the file before a caption is touched, so the texts are not left
        // half replaced.
        if (!FirstBadLanguageLine(lines)) ApplyLanguageLines(*this, lines, japanese);
    } catch (const FileError&) {
        // Not readable: the built-in texts, as for a broken file.
    }
}

// Returns the first label with the tag, passing over other kinds of component that carry it; an
// unknown tag gives an empty text.
u16 TFormExportTexts::CaptionOf(int tag) const {
    for (const TComponent* c : Components())
        if (c->Tag == tag)
            if (const auto* label = dynamic_cast<const TLabel*>(c)) return label->Caption();
    return u16();
}

// The flag sets just the language code and translates nothing, so it should match the one given to
// ApplyLanguage.
ExportTexts TFormExportTexts::PageTexts(bool japanese) const {
    ExportTexts t;
    t.Language = japanese ? u"ja" : u"en";
    t.Title = CaptionOf(2701);
    t.Legend = CaptionOf(2702);
    for (size_t i = 0; i < t.StateNames.size(); ++i) t.StateNames[i] = CaptionOf(2703 + static_cast<int>(i));
    t.TableHeading = CaptionOf(2708);
    t.MyChanges = CaptionOf(2719);
    t.NoChanges = CaptionOf(2720);
    for (size_t i = 0; i < t.LayerNames.size(); ++i) t.LayerNames[i] = CaptionOf(2724 + static_cast<int>(i));
    t.Layer = CaptionOf(2709);
    t.Slot = CaptionOf(2710);
    t.Key = CaptionOf(2711);
    t.Command = CaptionOf(2712);
    t.Text = CaptionOf(2713);
    t.Default = CaptionOf(2714);
    t.DefaultText = CaptionOf(2715);
    t.Changed = CaptionOf(2716);
    t.Unsaved = CaptionOf(2717);
    t.Yes = CaptionOf(2718);
    return t;
}

std::vector<SaveFileFilter> TFormExportTexts::Filters() const {
    std::vector<SaveFileFilter> filters;
    // The first extension alone makes the pattern, so a format needs at least one.
    for (const ExportFormat& f : kExportFormats) filters.push_back({CaptionOf(f.FilterTag), u"*." + u16(f.Extensions[0])});
    return filters;
}

}  // namespace kfk
