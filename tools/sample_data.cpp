/*
 * Builds the sample from fixed tables, going from slot number to text to bytes. A slot is first
 * split into a layer and a virtual-key code; the key name comes from that pair, and the command
 * name from it or from the slot itself. The default binding is then decided from a table of
 * exceptions and from whether both names exist. DefinitionLine joins these into a row of fixed
 * byte columns, and DefinitionFileBytes encodes one row per slot. The lookup maps are
 * function-local statics, filled on first use and only read afterwards.
 */
#include "sample_data.h"

#include <map>

#include "model/key_map_tables.h"
#include "platform/codepage.h"
#include "platform/widgets/geometry.h"

namespace kfk::sample {

namespace {

// Names of the keys by virtual-key code; slots without a name stay empty.
const std::map<int, const char16_t*>& PlainKeys() {
    // The lambda runs once, on the first call, because the digit, letter, numpad and function keys
    // are easier to add by loop than to list.
    static const std::map<int, const char16_t*> keys = [] {
        std::map<int, const char16_t*> k = {
            {0x08, u"BackSpace"}, {0x09, u"Tab"}, {0x0C, u"Clear"}, {0x0D, u"Enter"}, {0x13, u"Pause"},
            {0x14, u"CapsLock"}, {0x15, u"かな"}, {0x19, u"漢字"}, {0x1B, u"Esc"}, {0x1C, u"変換"},
            {0x1D, u"無変換"}, {0x20, u"Space"}, {0x21, u"PageUp"}, {0x22, u"PageDown"}, {0x23, u"End"},
            {0x24, u"Home"}, {0x25, u"Left"}, {0x26, u"Up"}, {0x27, u"Right"}, {0x28, u"Down"},
            {0x2C, u"PrintScreen"}, {0x2D, u"Insert"}, {0x2E, u"Delete"}, {0x5D, u"Apps"},
            {0x6A, u"Num*"}, {0x6B, u"Num+"}, {0x6D, u"Num-"}, {0x6E, u"Num."}, {0x6F, u"Num/"},
            {0x90, u"NumLock"}, {0x91, u"ScrollLock"}, {0xBA, u":"}, {0xBB, u";"}, {0xBC, u","},
            {0xBD, u"-"}, {0xBE, u"."}, {0xBF, u"/"}, {0xC0, u"@"}, {0xDB, u"["}, {0xDC, u"￥"},
            {0xDD, u"]"}, {0xDE, u"^"}, {0xE2, u"＼"}};
        static const char16_t* digits[] = {u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9"};
        static const char16_t* letters[] = {u"A", u"B", u"C", u"D", u"E", u"F", u"G", u"H", u"I",
                                            u"J", u"K", u"L", u"M", u"N", u"O", u"P", u"Q", u"R",
                                            u"S", u"T", u"U", u"V", u"W", u"X", u"Y", u"Z"};
        static const char16_t* numpad[] = {u"Num0", u"Num1", u"Num2", u"Num3", u"Num4",
                                           u"Num5", u"Num6", u"Num7", u"Num8", u"Num9"};
        static const char16_t* fkeys[] = {u"F1", u"F2", u"F3", u"F4", u"F5", u"F6",
                                          u"F7", u"F8", u"F9", u"F10", u"F11", u"F12"};
        // Virtual-key codes are contiguous within each group, so the index is the offset: i = 2 in
        // the letter loop gives 0x43, "C", and i = 11 in the last loop gives 0x7B, "F12".
        for (int i = 0; i < 10; ++i) k[0x30 + i] = digits[i];
        for (int i = 0; i < 26; ++i) k[0x41 + i] = letters[i];
        for (int i = 0; i < 10; ++i) k[0x60 + i] = numpad[i];
        for (int i = 0; i < 12; ++i) k[0x70 + i] = fkeys[i];
        return k;
    }();
    return keys;
}

// Indexed by virtual-key code minus 0x41, so entries must stay in A to Z order and number 26. A
// missing one would leave a null pointer at the end, from which CommandName would build a string.
const char16_t* kPlainLetterCommands[26] = {
    u"属性の変更", u"ブックマーク一覧", u"ファイルのコピー", u"ファイルの削除", u"エディタで編集",
    u"ファイルの検索", u"ディレクトリへ移動", u"隠しファイル表示切替", u"ファイル情報の表示", u"履歴へジャンプ",
    u"ディレクトリの作成", u"ドライブ一覧", u"ファイルの移動", u"新規ファイル作成", u"反対窓と同期",
    u"書庫に圧縮", u"終了", u"名前の変更", u"並べ替え", u"ツリー表示",
    u"書庫を展開", u"ビューアで表示", u"ワイルドカード選択", u"ファイルの実行", u"コマンド履歴", u"空き容量の表示"};

// ASCII only, so these names take one byte per character, unlike the double-byte names in the
// other two letter tables.
const char16_t* kShiftLetterCommands[26] = {
    u"Select all", u"Bookmark here", u"Copy to other pane", u"Delete to trash", u"Edit with second editor",
    u"Find in subfolders", u"Go to parent", u"Hash of file", u"Invert selection", u"Jump to root",
    u"Keep both panes", u"Label the drive", u"Move to other pane", u"New folder here", u"Open with shell",
    u"Pack selected", u"Quit without saving", u"Rename in bulk", u"Sort by size", u"Touch timestamps",
    u"Unpack here", u"View as text", u"Wipe free space", u"eXecute with args", u"Yank path", u"Zoom pane"};

const char16_t* kCtrlLetterCommands[26] = {
    u"全選択", u"パスをクリップボードへ", u"クリップボードへコピー", u"複製を作成", u"外部エディタ起動",
    u"フィルタ", u"ログの表示", u"ヘルプ目次", u"ショートカット作成", u"連結",
    u"キー設定", u"ロック", u"マスク設定", u"新しいウィンドウ", u"開く",
    u"印刷", u"即時終了", u"再読込", u"設定の保存", u"タブの切替",
    u"元に戻す", u"貼り付け", u"窓を閉じる", u"切り取り", u"やり直し", u"比較"};

// Commands of the other keys, by slot, in every range.
const std::map<int, const char16_t*>& OtherCommands() {
    // Keyed by slot, not by virtual-key code, so one key can differ per layer: F1 has separate
    // entries at 0x70, 256 + 0x70 and 512 + 0x70. Letter slots don't belong here, as CommandName
    // answers those before it looks in this map.
    static const std::map<int, const char16_t*> c = {
        {0x07, u"内部コマンド 7"}, {0x08, u"親ディレクトリへ"}, {0x09, u"反対窓へ移動"},
        {0x0D, u"実行／開く"}, {0x1B, u"キャンセル"}, {0x1C, u"表示形式の切替"}, {0x1D, u"マーク解除"},
        {0x20, u"選択／解除"}, {0x21, u"前のページ"}, {0x22, u"次のページ"}, {0x23, u"最後の行へ"},
        {0x24, u"最初の行へ"}, {0x25, u"左の窓へ"}, {0x26, u"カーソル上"}, {0x27, u"右の窓へ"},
        {0x28, u"カーソル下"}, {0x2D, u"マークして下へ"}, {0x2E, u"ごみ箱へ削除"}, {0x5D, u"コンテキストメニュー"},
        {0x70, u"ヘルプ"}, {0x71, u"名前の変更（直接）"}, {0x72, u"検索の続き"}, {0x74, u"再表示"},
        {0x75, u"窓の入れ替え"}, {0x79, u"メニューバーへ"}, {0xBA, u"コマンドライン"}, {0xBF, u"クイック検索"},
        {0xDC, u"ルートへ移動"}, {0x8F, u"内部コマンド 143"},
        {256 + 0x09, u"前の窓へ"}, {256 + 0x0D, u"関連付けで開く"}, {256 + 0x20, u"選択して上へ"},
        {256 + 0x26, u"選択しながら上へ"}, {256 + 0x28, u"選択しながら下へ"}, {256 + 0x2E, u"完全に削除"},
        {256 + 0x70, u"バージョン情報"}, {256 + 0x74, u"全体の再表示"}, {256 + 0x32, u"二画面の切替"},
        {512 + 0x21, u"前のタブ"}, {512 + 0x22, u"次のタブ"}, {512 + 0x24, u"ホームへ"},
        {512 + 0x0D, u"管理者として実行"}, {512 + 0x70, u"キー一覧の表示"}, {512 + 0xBB, u"文字を大きく"},
        {512 + 0xBD, u"文字を小さく"}, {512 + 0x35, u"表示の初期化"}, {700, u"内部コマンド 700"}};
    return c;
}

// Default bindings that name another slot's command (the rest bind their own).
const std::map<int, int>& BorrowedDefaults() {
    // Maps a slot to the slot whose command it runs. Delete (0x2E) maps to 0x44, so its row starts
    // with 068, the slot of plain D. A target of 0 yields 000, the code DefaultCode also gives
    // unbound slots, so Z stays unbound although it has a command.
    static const std::map<int, int> d = {{512 + 0x43, 0x43}, {512 + 0x56, 512 + 0x56}, {256 + 0x51, 0x51},
                                         {0x2E, 0x44}, {0x71, 0x52}, {512 + 0x2E, 256 + 0x2E},
                                         {0x74, 512 + 0x52}, {0x5A, 0}};
    return d;
}

// Width counts encoded bytes, not characters: "漢字" takes four bytes in code page 932, so a width
// of 22 adds 18 spaces. Longer text is not cut and would push every later column to the right.
u16 Pad(const CodePage& cp, u16 text, size_t width) {
    size_t bytes = cp.Encode(text).size();
    while (bytes < width) {
        text.push_back(u' ');
        ++bytes;
    }
    return text;
}

// Pads with zeros on the left, so 46 becomes "046". Numbers above 999 would come out wider than
// the three-byte column.
u16 Code3(int n) {
    u16 s = IntToU16(n);
    while (s.size() < 3) s.insert(s.begin(), u'0');
    return s;
}

// The layer (kKeyCategories) of a slot and the virtual-key code of its key.
struct LayerKey {
    size_t Layer;
    int Vk;
};
LayerKey LayerKeyOf(int slot) {
    // A slot outside every category falls back to layer 0, so the code computed from it may be no
    // real key.
    const size_t layer = CategoryOfSlot(slot).value_or(0);
    return {layer, slot - kKeyCategories[layer].FirstSlot};
}

}  // namespace

u16 KeyName(int slot) {
    const auto [range, vk] = LayerKeyOf(slot);
    const KeyCategory& layer = kKeyCategories[range];
    // The layer's own modifier key is named by the prefix alone, too short to be catalogued.
    if (const ModifierKey* m = ModifierKeyNamed(layer.Modifier()); m && vk == m->Vk) return layer.Prefix;
    // Keys are looked up by code without the layer, so one table serves all layers and the prefix
    // tells them apart.
    auto it = PlainKeys().find(vk);
    if (it == PlainKeys().end()) return u"";
    if (range == 1 && (vk == 0x14 || vk == 0x90 || vk == 0x91)) return u"";   // left free on purpose
    return u16(layer.Prefix) + it->second;
}

u16 CommandName(int slot) {
    const auto [range, vk] = LayerKeyOf(slot);
    // Letters have a table per layer; layer 1 with code 0x43 gives "Copy to other pane". The table
    // has three rows, so the layer must be 0 to 2.
    if (vk >= 0x41 && vk <= 0x5A) {
        const char16_t* const* table[] = {kPlainLetterCommands, kShiftLetterCommands, kCtrlLetterCommands};
        return table[range][vk - 0x41];
    }
    // Digits 0 to 9 give drives A to J, and the numpad continues with K to T. Only the plain layer
    // does this, so 256 + 0x32 still reaches the map below.
    if (range == 0 && vk >= 0x30 && vk <= 0x39) return u"ドライブ " + u16(1, static_cast<char16_t>(u'A' + vk - 0x30)) + u": へ移動";
    if (range == 0 && vk >= 0x60 && vk <= 0x69) return u"ドライブ " + u16(1, static_cast<char16_t>(u'K' + vk - 0x60)) + u": へ移動";
    auto it = OtherCommands().find(slot);
    return it == OtherCommands().end() ? u"" : it->second;
}

u16 DefaultCode(int slot) {
    auto it = BorrowedDefaults().find(slot);
    // Exceptions come first: Ctrl+Delete has no command of its own and would otherwise get 000.
    if (it != BorrowedDefaults().end()) return Code3(it->second);
    // A command alone is not enough: slot 7 has one but no key name, so it stays 000.
    if (KeyName(slot).empty()) return u"000";
    return CommandName(slot).empty() ? u"000" : Code3(slot);
}

u16 DefinitionLine(int slot) {
    const CodePage& cp = *CodePage::Get(932);
    u16 line = DefaultCode(slot);
    line.append(u" K").push_back(static_cast<char16_t>(u'0' + LayerKeyOf(slot).Layer));  // 4-7
    line.append(u" ").append(Code3(slot));                                                // 8-10
    line.append(u" ").append(Pad(cp, u"VK" + IntToU16(LayerKeyOf(slot).Vk), 6)).append(u" 1");  // 11-19
    line += Pad(cp, KeyName(slot), 22);                                                   // 20-41
    // Filler that varies by slot: 300 gives 11100 % 1000 = 100. At most three digits, so the
    // four-byte field keeps a trailing space.
    line.append(u" ").append(Pad(cp, IntToU16((slot * 37) % 1000), 4)).append(u" 0 0 0 ---");  // 42-56
    line += Pad(cp, CommandName(slot), 29);                                               // 57-85
    line.append(u" ;").append(Pad(cp, u"grp" + IntToU16(slot % 7), 16));                  // 86-103
    // The columns above end at byte 103, so this note makes just these four rows longer, the last
    // row of the file among them.
    if (slot == 13 || slot == 300 || slot == 600 || slot == 767)
        line += u"  ; 長い行の注記: 説明はここまで";                                           // 104 on
    return line;
}

Bytes DefinitionFileBytes() {
    const CodePage& cp = *CodePage::Get(932);
    Bytes out;
    // Rows carry no gaps, so the row's position equals its slot, counted from zero. The last row
    // ends in CRLF too.
    for (int slot = 0; slot < 768; ++slot) {
        cp.EncodeAppend(DefinitionLine(slot), out);
        out += "\r\n";
    }
    return out;
}

Bytes HostSettingsBytes() {
    return "; kelbFM settings (sample)\r\n"
           "[Boot]\r\n"
           "InitReadKeyMap=1\r\n"
           "WindowCount=2\r\n"
           "\r\n"
           "[System]\r\n"
           "SystemDirectWrite=0\r\n"
           "Theme=Classic\r\n"
           "\r\n"
           "[kelbView]\r\n"
           "kelbViewDirectWrite=0\r\n";
}

}  // namespace kfk::sample
