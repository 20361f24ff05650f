#!/usr/bin/env python3
"""Writes the text files kelbFMkey ships beside its executable.

The texts live here as UTF-8 source so that they can be edited; running

    python3 tools/make_dist_texts.py

(re)writes, under dist/:

  Language/kelbFMkey/Main.txt    captions of the main window
  Language/kelbFMkey/KeyMap.txt  captions of the key map list window
  Language/kelbFMkey/Help.txt    captions of the help window
  Language/kelbFMkey/Keyboard.txt  captions of the keyboard map window
  Language/kelbFMkey/Compare.txt   captions of the compare window
  Language/kelbFMkey/Upgrade.txt   captions of the host upgrade report window
  Language/kelbFMkey/Restore.txt   captions of the window that restores an earlier version
      UTF-16 little-endian with the byte-order mark FF FE, CR LF line ends.
      Every line has six TAB-separated fields:
        Tag, Switch ("1" = used), Note, Property ("Caption"), Japanese, English
      The first line is the header "Tag Switch Note Property Japanese English".
      No empty lines: an empty line makes the whole file invalid.

  kelbFMkeyHelp.txt              the help text, Japanese first, then English
      UTF-8 with the byte-order mark EF BB BF, CR LF line ends.

After writing, every file is read back and checked; the script fails loudly
if a rule is broken.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DIST = os.path.join(ROOT, "dist")
LANG_DIR = os.path.join(DIST, "Language", "kelbFMkey")

HEADER = ("Tag", "Switch", "Note", "Property", "Japanese", "English")

# (tag, note, Japanese caption, English caption). The Japanese captions are
# the program's built-in ones and must stay exactly as they are.
MAIN = [
    (2999, "FormMain", "kelbFMkey キー設定", "kelbFMkey Key Settings"),
    # Menu bar: File
    (1000, "MenuFile", "ファイル(&F)", "&File"),
    (1001, "MenuMacro", "マクロファイルを作成(&M)", "&Make macro file"),
    (1011, "MenuKeyEnable", "INIファイルにキー有効を書き込み[Boot](&K)",
     "Write &keys enabled to INI [Boot]"),
    (1012, "MenuKeyDesable", "INIファイルにキー無効を書き込み[Boot](&L)",
     "Write keys disab&led to INI [Boot]"),
    (1013, "MenuSystemDirectWriteEnable", "INIファイルにDirectWrite有効を書き込み[System](&D)",
     "Write &DirectWrite enabled to INI [System]"),
    (1014, "MenuSystemDirectWriteDesable", "INIファイルにDirectWrite無効を書き込み[System](&E)",
     "Write DirectWrite disabl&ed to INI [System]"),
    (1015, "MenuKelbViewDirectWriteEnable", "INIファイルにDirectWrite有効を書き込み[kelbView](&A)",
     "Write DirectWrite en&abled to INI [kelbView]"),
    (1016, "MenuKelbViewDirectWriteDesable", "INIファイルにDirectWrite無効を書き込み[kelbView](&B)",
     "Write DirectWrite disa&bled to INI [kelbView]"),
    (1017, "MenuDialogFontEnable", "INIファイルにダイアログ文字は大きく表示を書き込み[Setting](&F)",
     "Write large dialog &font to INI [Setting]"),
    (1018, "MenuDialogFontDesable", "INIファイルにダイアログ文字は通常の大きさで表示を書き込み[Setting](&G)",
     "Write normal dialo&g font to INI [Setting]"),
    (1043, "MenuOpenKeyMap", "キーマップを開く(&O)...", "&Open a key map..."),
    (1044, "MenuCompareWith", "キーマップと比較(&C)...", "&Compare with a key map..."),
    (1045, "MenuCompareDefaults", "既定値と比較(&T)", "Compare with defaul&ts"),
    (1046, "MenuCompareSaved", "保存済みのキーファイルと比較(&V)", "Compare with the key file as sa&ved"),
    (1047, "MenuPreviewDifference", "変更分をプレビュー(&P)", "&Preview difference"),
    (1050, "MenuRestoreBackup", "以前の版に戻す(&R)...", "&Restore an earlier version..."),
    (1042, "MenuSaveKeyMapAs", "名前を付けてキーマップを保存(&S)...", "&Save key map as..."),
    (1041, "MenuExportKeyList", "一覧を書き出す(&X)...", "E&xport key list..."),
    (1031, "MenuClose", "終了(&Q)", "&Quit"),
    # Menu bar: Edit (also the popup menu of the key list)
    (1300, "MenuEdit", "編集(&E)", "&Edit"),
    (1301, "MenuFindKey", "キーを押して検索(&K)", "Find &key by pressing it"),
    (1302, "MenuFindCommand", "コマンドを検索(&F)", "&Find command"),
    (1303, "MenuResetKey", "既定に戻す(&D)", "Reset to &default"),
    (1304, "MenuUnbind", "機能なしにする(&N)", "U&nbind"),
    (1307, "MenuSwapKey", "キーを入れ替える(&W)...", "S&wap with a key..."),
    (1305, "MenuUndo", "元に戻す(&U)", "&Undo"),
    (1306, "MenuRedo", "やり直し(&R)", "&Redo"),
    # Menu bar: View
    (1400, "MenuView", "表示(&W)", "Vie&w"),
    (1401, "MenuKeyboard", "キーボード表示(&K)", "&Keyboard map"),
    (1402, "MenuSystemColors", "システムの色で表示(&O)", "System c&olours"),
    # Menu bar: Help
    (1100, "MenuHelp", "ヘルプ(&H)", "&Help"),
    (1101, "MenuShowHelp", "ヘルプ表示(&C)", "Help &contents"),
    (1102, "MenuUpgradeReport", "定義ファイルの更新の報告(&U)", "Host &upgrade report"),
    # Menu bar: language
    (1200, "MenuJpnEng", "Jpn/Eng(&N)", "Jpn/E&ng"),
    (1201, "MenuJapanese", "Japanese(&J)", "&Japanese"),
    (1202, "MenuEnglish", "English(&E)", "&English"),
    # Labels (each focuses the box or list below it)
    (2001, "Label1 (key category box)", "キー(&K)", "&Key"),
    (2002, "Label2 (command group box)", "コマンド(&M)", "Co&mmand"),
    (2003, "Label3 (keys bound to the command)", "割り当てキー(&Z)", "&Bound keys"),
    # Buttons
    (2201, "ButtonRead", "読込(&R)", "&Read"),
    (2202, "ButtonInit", "初期化(&I)", "&Initialise"),
    (2203, "ButtonSave", "保存(&S)", "&Save"),
    (2204, "ButtonCancel", "閉じる(&C)", "&Close"),
    (2205, "ButtonKelbFMExecute", "kelbFM起動(&A)", "St&art kelbFM"),
    (2206, "ButtonKelbFMExit", "kelbFM終了(&Q)", "Cl&ose kelbFM"),
    (2207, "ButtonSaveChange", "変更分を保存(&B)", "Sa&ve difference"),
    (2208, "ButtonLoadChange", "変更分を反映(&L)", "App&ly difference"),
    (2209, "ButtonSHowChange", "変更分を表示(&D)", "Show &difference"),
    (2210, "ButtonShowAll", "KEYを表示(&Y)", "Show KE&Y"),
    # The Edit menu's prompts (their titles are the menu items' captions)
    (2301, "FormFindKey Label1", "探すキーを押してください", "Press the key to find"),
    (2302, "FormFindKey ButtonCancel", "キャンセル", "Cancel"),
    (2303, "FormFindKey Label1 (opened by Swap)", "入れ替える相手のキーを押してください", "Press the key to swap with"),
    (2311, "FormFindCommand Label1", "コードか名前の一部(&T)", "Part of the code or &text"),
    (2312, "FormFindCommand ButtonOK", "選択", "Choose"),
    (2313, "FormFindCommand ButtonCancel", "キャンセル", "Cancel"),
    # The key-list export: the printed page and the save dialog's file types
    (2701, "Export page title", "kelbFMkey キー一覧", "kelbFMkey key list"),
    (2702, "Export legend", "凡例", "Legend"),
    (2703, "Export state: no function", "機能なし", "No function"),
    (2704, "Export state: default", "既定のまま", "Default"),
    (2705, "Export state: changed", "既定から変更", "Changed from default"),
    (2706, "Export state: not saved", "未保存の変更", "Not saved yet"),
    (2707, "Export state: not catalogued", "定義ファイルにないキー", "Not in the definition file"),
    (2708, "Export table heading", "割り当て一覧", "Bound keys"),
    (2709, "Export column: layer", "種類", "Layer"),
    (2710, "Export column: slot", "No", "Slot"),
    (2711, "Export column: key", "キー", "Key"),
    (2712, "Export column: command code", "No", "Code"),
    (2713, "Export column: command", "コマンド", "Command"),
    (2714, "Export column: default code", "既定", "Default"),
    (2715, "Export column: default command", "既定のコマンド", "Default command"),
    (2716, "Export column: changed", "変更", "Changed"),
    (2717, "Export column: not saved", "未保存", "Not saved"),
    (2718, "Export mark in the two columns above", "○", "yes"),
    (2719, "Export page of the keys changed from their defaults", "自分の変更", "My changes"),
    (2720, "Export line of that page when no key is changed", "既定から変更したキーはありません",
     "No key differs from its default"),
    (2721, "Export file type HTML", "HTML ファイル (*.html)", "HTML file (*.html)"),
    (2722, "Export file type CSV", "CSV ファイル (*.csv)", "CSV file (*.csv)"),
    (2723, "Export file type JSON", "JSON ファイル (*.json)", "JSON file (*.json)"),
    (2724, "Export layer name: Key", "キー", "Key"),
    (2725, "Export layer name: Shift+Key", "Shift+キー", "Shift+Key"),
    (2726, "Export layer name: Ctrl+Key", "Ctrl+キー", "Ctrl+Key"),
]

KEYMAP = [
    (2999, "FormKeyMap", "一覧表示", "Key Map List"),
    (2401, "Panel1 (definition line of the bound command)", "変更箇所", "Changed place"),
    (2402, "Panel2 (list)", "一覧", "List"),
]

KEYBOARD = [
    (2999, "FormKeyboard", "キーボード表示", "Keyboard Map"),
    (2501, "RadioKey (layer)", "キー(&1)", "&1 Key"),
    (2502, "RadioShiftKey (layer)", "Shift+キー(&2)", "&2 Shift+Key"),
    (2503, "RadioCtrlKey (layer)", "Ctrl+キー(&3)", "&3 Ctrl+Key"),
    (2511, "LabelNone (legend: no function)", "機能なし", "No function"),
    (2512, "LabelDefault (legend: the default command)", "既定", "Default"),
    (2513, "LabelChanged (legend: changed from the default)", "変更", "Changed"),
    (2514, "LabelUnsaved (legend: not saved yet)", "未保存", "Not saved"),
    (2515, "LabelUncatalogued (legend: not in the definition file)", "定義なし", "Not defined"),
    (2516, "LabelRewritten (tooltip: the next save rewrites the key)",
     "保存すると書き直されます: コードに当たるコマンドがなく、番号を書きます",
     "Saving rewrites it: its code names no command, so the slot code is written"),
    (2517, "LabelStatusKey (status line: the current key)", "キー", "Key"),
    (2518, "LabelStatusCommand (status line: the command bound)", "コマンド", "Command"),
    (2519, "LabelStatusState (status line: the key's state)", "状態", "State"),
    (2520, "LabelAsDefault (status line: bound as the default)", "既定のまま", "As the default"),
    (2521, "LabelSaved (status line: as in the key file)", "保存済み", "Saved"),
    (2849, "LabelCompared (legend: differs from the map the compare window shows)", "比較先と違う",
     "Differs from the compared map"),
]

COMPARE = [
    (2999, "FormCompare", "キーマップの比較", "Compare Key Maps"),
    (2801, "LabelSourcePrefix (before the file compared with)", "比較先 : ", "Compared with : "),
    (2802, "LabelDefaults (compared with the defaults)", "定義ファイルの既定値", "the definition file's defaults"),
    (2803, "LabelSaved (compared with the key file as saved)", "最後に保存したキーファイル",
     "the key file as last saved"),
    (2804, "LabelSummaryFormat (%1 differ, %2 checked, %3 not appliable)",
     "違うキー %1 個、チェック %2 個、適用できない %3 個", "%1 keys differ, %2 checked, %3 cannot be applied"),
    (2811, "Column: check mark", "適用", "Apply"),
    (2812, "Column: layer", "種類", "Layer"),
    (2813, "Column: key", "キー", "Key"),
    (2814, "Column: current code", "現在", "Now"),
    (2815, "Column: current command", "現在のコマンド", "Current command"),
    (2816, "Column: other code", "比較先", "Other"),
    (2817, "Column: other command", "比較先のコマンド", "Other map's command"),
    (2818, "Column: state", "状態", "State"),
    (2821, "State: can be applied", "適用できます", "can be applied"),
    (2822, "State: the code names no command here", "このコマンドはありません", "no such command here"),
    (2823, "State: the key is not catalogued here", "このキーはありません（飛ばします）",
     "key not catalogued here (skipped)"),
    (2831, "ButtonAll", "すべて(&A)", "&All"),
    (2832, "ButtonNone", "なし(&N)", "&None"),
    (2833, "ButtonInvert", "反転(&I)", "&Invert"),
    (2834, "ButtonApply", "チェックを適用(&P)", "A&pply checked"),
    (2835, "ButtonClose", "閉じる(&C)", "&Close"),
    (2841, "Open dialog file type: key maps", "キーマップ (*.key;*.ke1;*.json;*.csv)",
     "Key maps (*.key;*.ke1;*.json;*.csv)"),
    (2842, "Open dialog file type: all files", "すべてのファイル (*.*)", "All files (*.*)"),
]

HELP_FORM = [
    (2999, "FormHelp", "ヘルプ表示", "Help"),
]

UPGRADE = [
    (2999, "FormUpgradeReport", "定義ファイルの更新の報告", "Host Upgrade Report"),
    (2851, "Label1 (the report)", "キーファイルを保存したときの定義ファイルとの違い(&R)",
     "&Report: changes against the definition file the key file was saved with"),
    (2852, "ButtonExport", "テキストに書き出す(&X)...", "E&xport as text..."),
    (2853, "ButtonClose", "閉じる(&C)", "&Close"),
]

RESTORE = [
    (2999, "FormRestore", "以前の版に戻す", "Restore an Earlier Version"),
    (2861, "Label1 (the versions)", "キーファイルの以前の版 (新しい順)(&V)", "Earlier &versions of the key file (newest first)"),
    (2862, "ButtonRestore", "この版を読み込む(&R)", "&Read this version"),
    (2863, "ButtonCancel", "キャンセル", "Cancel"),
]

# Groups of captions whose access keys must not clash, in either language:
# the menu bar shares its window's Alt keys with the labels and buttons.
ACCESS_KEY_GROUPS = {
    "main window menu bar, labels and buttons": [1000, 1300, 1400, 1100, 1200, 2001, 2002, 2003]
    + list(range(2201, 2211)),
    "View menu": [1401, 1402],
    "keyboard window layers": [2501, 2502, 2503],
    "File menu": [1001, 1011, 1012, 1013, 1014, 1015, 1016, 1017, 1018, 1043, 1044, 1045, 1046, 1047, 1050, 1042,
                  1041, 1031],
    "compare window buttons": [2831, 2832, 2833, 2834, 2835],
    "Edit menu": list(range(1301, 1308)),
    "Help menu": [1101, 1102],
    "upgrade report window": [2851, 2852, 2853],
    "restore window": [2861, 2862, 2863],
    "Jpn/Eng menu": [1201, 1202],
    "find-key prompt": [2301, 2302, 2303],
    "find-command prompt": [2311, 2312, 2313],
}

HELP_JA = """\
kelbFMkey ヘルプ（日本語）
========================

■ kelbFMkey とは
kelbFMkey は、ファイルマネージャー kelbFM のキー割り当てを変更するツールです。
kelbFMkey.exe は kelbFM と同じフォルダ（以下「プログラムフォルダ」）に置いてください。kelbFMkey はプログラムフォルダにある kelbFM のファイルを読み書きします。

■ 使うファイル（すべてプログラムフォルダ内）
kelbFM.ke_ : 定義ファイル。読み込むだけで、書き換えません。768 行あり、1 行が 1 つのキー枠です（キー単独 256、Shift+キー 256、Ctrl+キー 256）。すべてのキーとコマンドの名前と、各キーの初期コマンドが書かれています。
kelbFM.key : キーファイル。現在のキー割り当てです。「保存」「初期化」「変更分を反映」で書き込まれます。
kelbFM.ke1 : 変更分ファイル。初期値と異なる割り当てだけが入ります。
kelbFM.ini : kelbFM の設定ファイル。ファイルメニューから 4 つの設定を書き込みます。このファイルがないときは何も書き込まず、新しく作ることもありません。
MACRO\\kelbFMkey.fmm : kelbFM 用のマクロファイル。オプション -KR とこのツールのパスが入ります。MACRO フォルダが先にあることが必要です。
kelbFMkey.ini : このツール自身の設定。表示言語と、フォント（[SystemFontJpn] と [SystemFontEng] の Name と Size）を記録します。[Options] に CodePage=932 のように書くと、kelbFM のファイルを読み書きするときの ANSI コードページを指定できます（書かなければシステムのコードページを使います）。
Language\\kelbFMkey\\Main.txt, KeyMap.txt, Help.txt, Keyboard.txt, Compare.txt : 5 つのウィンドウの表示文字（日本語と英語）。
kelbFMkeyHelp.txt : このヘルプです。

■ メインウィンドウ
左側 : キーの種類のボックス（Key、Shift+Key、Ctrl+Key）と、その種類のキーの一覧です。列は No、キー、No、コマンドで、各キーにいま割り当てられているコマンドが見えます。
右側 : コマンドのグループのボックス（Cmd Key、Cmd Shift+Key、Cmd Ctrl+Key、Cmd Others、Cmd Drive）と、そのグループのコマンドの一覧です。
右下 : 右側で選んだコマンドがすでに割り当てられているキーの一覧です。
Alt+K でキーの種類、Alt+M でコマンドのグループ、Alt+Z で割り当てキーの一覧に移動します。

■ キーを割り当てる
1. 左の一覧でキーを選びます。
2. 右の一覧でコマンドを選びます。
3. そのコマンドをダブルクリックすると、選んだキーに割り当てられます。
右下の一覧の行をダブルクリックしても、選んでいるコマンドを選んでいるキーにもう一度割り当てます。
「000 機能なし」を割り当てると、そのキーは何もしなくなります（割り当ての解除）。
ほかの一覧で作業している間も、選んだキーは水色（アクア）で表示されたままです。
割り当てを変えても、保存するまでファイルには何も書き込まれません。

■ ボタン
読込 : 定義ファイルとキーファイルを読み直します。保存していない割り当ては破棄されます。
初期化 : 確認のあと、定義ファイルの初期値をキーファイルに書き込み、読み直します。
保存 : 確認のあと、キーファイル kelbFM.key を書き込みます。
閉じる : ウィンドウを閉じます。保存していない割り当てがあるときは先に確認します。閉じるときに保存はされません。
kelbFM起動 : kelbFM を起動します。
kelbFM終了 : kelbFM のウィンドウ（タイトルに " - kelbFM" を含み、プログラムがこのフォルダにあるもの）に、閉じるよう求めます。
変更分を保存 : 確認のあと、いまの割り当てのうち初期値と異なるものをすべて kelbFM.ke1 に書き込みます。キーファイルは変わらないので、閉じるときの確認は引き続き出ます。
変更分を反映 : 確認のあと、定義ファイルの初期値に kelbFM.ke1 の内容を重ねてキーファイルを作り直し、読み直します。保存していない割り当ては失われます。
変更分を表示 : kelbFM.ke1 の内容を別のウィンドウに一覧表示します。
KEYを表示 : kelbFM.key の内容を別のウィンドウに一覧表示します。
一覧表示のウィンドウでは、選んだ行が本来のコマンドとは別のコマンドを割り当てているとき、上の「変更箇所」欄に、そのコマンドを初期値とする最初のキー枠の定義行が表示されます。
Esc キーでウィンドウを閉じられます（メインウィンドウでは「閉じる」と同じです）。

■ メニュー
ファイル
  マクロファイルを作成 : MACRO\\kelbFMkey.fmm を作ります。kelbFM からこのツールを起動するのに使えます。
  INIファイルに…を書き込み : kelbFM.ini に次の設定を書き込みます。有効は "1"、無効は "0" です。
    キー有効 / キー無効 : [Boot] InitReadKeyMap
    DirectWrite 有効 / 無効 [System] : kelbFM 本体の [System] SystemDirectWrite
    DirectWrite 有効 / 無効 [kelbView] : ビューア kelbView の [kelbView] kelbViewDirectWrite
    ダイアログ文字は大きく / 通常の大きさ : [Settings] SetDialogFont（メニューの表示は [Setting] ですが、書き込むセクションは [Settings] です）
  設定は kelbFM を再起動すると有効になります。
  キーマップを開く / キーマップと比較 (Ctrl+Shift+O) / 既定値と比較 / 保存済みのキーファイルと比較 / 変更分をプレビュー : 別のキーマップ（名前は何でもよいキーファイル、変更分のファイル .ke1、このツールで書き出した JSON か CSV の一覧、定義ファイルの既定値、保存済みの kelbFM.key、kelbFM.ke1）と今の割り当てを比べる窓を開きます。違うキーごとに、種類、キー、今のコマンド、比較先のコマンド、状態（適用できます／このコマンドはありません：コードだけ表示し、適用しません／このキーはありません：飛ばします）が並びます。Space かダブルクリックでチェックし、「チェックを適用」(Alt+P) でチェックしたキーをまとめて割り当てます。元に戻す (Ctrl+Z) 1 回で全部戻ります。「キーマップを開く」は適用できるキーをすべてチェックした状態で開きます。開いている間、キーボード表示では違うキーに「≠」の印と紫の枠が付きます。読めないファイルは、ファイル名と行を示すエラーになり、何も変わりません。
  名前を付けてキーマップを保存 : 保存先を尋ねてから、「保存」が kelbFM.key に書くのとまったく同じ内容をそのファイルに書きます。kelbFM.key は書き換えず、保存していない印もそのまま残ります。kelbFM.key などこのツールが使うファイルには書き込めません。
  一覧を書き出す : 3 種類（キー単独、Shift+キー、Ctrl+キー）のすべてのキーの割り当てを、保存先を尋ねてからファイルに書き出します。HTML は印刷用（A4 横。1 ページ目はページいっぱいのキー単独のキーボードの図で、各キーにコマンドの全文。2 ページ目は既定と違うキーの一覧「自分の変更」。そのあと Shift+キーと Ctrl+キーの図、割り当ての表）、CSV は表計算ソフト用（UTF-8、BOM 付き）、JSON はプログラム用です。形式はファイル名の拡張子で決まり、ほかの拡張子のときは選んだファイルの種類で決まります。既定から変更したキーと未保存のキーには印が付きます。
  終了 : kelbFMkey を終了します（「閉じる」と同じです）。
編集（キーの一覧を右クリック、Shift+F10、アプリケーションキーでも同じ項目が出ます）
  キーを押して検索 (Ctrl+K) : 押したキー（Shift、Ctrl との組み合わせも）を一覧で選びます。
  コマンドを検索 (Ctrl+F) : 入力した文字を含むコマンドを全グループから探します（全角と半角、ひらがなとカタカナは区別しません）。
  既定に戻す / 機能なしにする : 選んでいるキーを定義ファイルの初期コマンドに戻す / 「000 機能なし」にします。
  キーを入れ替える : 選んでいるキーと、続けて押したキー（Shift、Ctrl との組み合わせも）のコマンドを入れ替えます。種類の違うキーどうしでも入れ替えられます。元に戻す (Ctrl+Z) 1 回で両方が戻ります。同じキー、同じコマンドのキー、割り当てを変更できないキーを押したときは、その旨を表示して次のキーを待ちます。
  元に戻す (Ctrl+Z) / やり直し (Ctrl+Y) : 割り当て、既定に戻す、機能なしにする、キーの入れ替え、変更分を反映、読込、初期化の操作を 1 つずつ戻す / やり直します。読込や初期化の後の元に戻すは、保存していなかった割り当ても含めて前の状態に戻します。
  既定から変更したキーは行の左端に、保存していないキーは最初の列の右に縦の線が付きます。変更していなくても次の保存で書き直されるキー（キーファイルのコードに当たるコマンドがなく、保存すると番号が書かれるキー）は最初の列の右に点線が付きます。閉じるときに「変更されていますが終了しますか？」と尋ねられる状態のとき（保存していない変更があるとき、または保存で書き直される行があるとき）、タイトルに " *" が付きます。
表示 (Alt+W)
  キーボード表示 (Ctrl+B) : メインウィンドウの横にキーボードの絵を開きます。開いたままメインウィンドウを操作できます。各キーにキー名と割り当てたコマンドを表示し（コマンドは折り返して数行に、収まらないときは末尾を「…」に。マウスを乗せると全文）、キーボードの下の状態行に選んでいるキーの割り当て（キー、コマンド、既定、状態）をすべて表示します。色と右上の印で状態を示します：機能なし（白、－）、既定（青）、変更（黄、◆）、未保存（赤、＊）、定義ファイルにないキー（灰色、点線）。ボタン 1、2、3 で段（キー、Shift+キー、Ctrl+キー）を切り替えます。キーをクリックするとメインウィンドウでその行を選び、ダブルクリックまたは Enter でコマンド一覧で選んでいるコマンドを割り当てます。矢印キーで隣のキーへ移ります。Esc で閉じます。
  システムの色で表示 : キーの色や選択行の色をすべて Windows の色（ハイコントラストの色）で表示します。ハイコントラストのときは自動でこの表示になります。キーの状態は右上の印と点線の枠で区別できます。
  スクリーンリーダー : ボタン・一覧・コンボボックスは表示中の言語の名前で読み上げられます。キーボード表示の各キーは「Ctrl+F5」のようなキー名で、値は割り当てたコマンドと状態です。矢印キーで移ると読み上げも移ります。
ヘルプ
  ヘルプ表示 : このヘルプを表示します。
Jpn/Eng
  Japanese / English : メッセージと表示文字の言語を切り替えます。一覧の列見出しは次に起動したときに切り替わります。

■ 変更分ファイルで割り当てを元に戻す
kelbFM.ke1 は自分の割り当ての控えになります。「変更分を保存」で作り、大切に保管してください。
kelbFM を更新して定義ファイルが新しくなったとき : 「初期化」を押す（または kelbFM.key を削除する）と新しい初期値になります。続けて「変更分を反映」を押すと、自分の割り当てが戻ります。
別の PC に割り当てを移すとき : kelbFM.ke1 をその PC のプログラムフォルダにコピーし、「変更分を反映」を押します。

■ 安全のために
ファイルは安全に置き換えられます。保存に失敗したときは元のファイルがそのまま残り、その旨が表示されます。
定義ファイル kelbFM.ke_ がないときは、その旨が表示され、割り当ての操作はできません。kelbFMkey.exe が kelbFM と同じフォルダにあるか確かめてください。

■ 以前の版、ほかのプログラムによる変更、kelbFM の更新
kelbFM.key、kelbFM.ke1、kelbFM.ini、マクロファイルを書き込む前に、元のファイルをプログラムフォルダの Backup フォルダに、ファイル名と時刻の名前（kelbFM.key.20261218-121530-123）で残します。名前の順が時刻の順です。各ファイルの最新 20 個を残します。kelbFMkey.ini の [Backup] に Keep=N と書くと N 個、Keep=0 で残しません。以前の版を残せないとき（書き込めないフォルダなど）は保存せず、理由を表示します。ファイルも保存していない割り当ても失われません。
ファイル > 以前の版に戻す : kelbFM.key の以前の版を新しい順に表示します。「この版を読み込む」（または Enter）で、その版のとおりに割り当てます。元に戻す (Ctrl+Z) 1 回で戻せます。保存するまでファイルには書き込みません。
kelbFMkey を開いている間に、ほかのプログラムが kelbFM.key や kelbFM.ke_ を変更したときは、ウィンドウに戻ったときに一度だけ知らせ、読み込むか尋ねます（保存していない割り当てがあるときは、それを残して知らせるだけです）。読み込んだ後に変更された kelbFM.key を保存で上書きする前にも確認します。「いいえ」ならそのファイルはそのままです。
kelbFM の更新で定義ファイルが新しくなったときは、読み込みのときに更新の報告を表示します。保存すると失われる割り当て（コマンドがなくなったもの、そのキー）、新しいコマンド、別のコマンドを割り当てていたキーの既定の変更、追加・削除されたキーです。ヘルプ > 定義ファイルの更新の報告 でもう一度表示でき、「テキストに書き出す」でファイルに書き出せます。そのような割り当てを失う保存の前には、キーとコードを示して確認します。「いいえ」なら何も書き込みません。キーファイルを最後に保存したときの定義ファイルは Backup\\kelbFM.ke_.saved に残します。
"""

HELP_EN = """\
kelbFMkey Help (English)
========================

== What kelbFMkey is
kelbFMkey changes the key bindings of the file manager kelbFM.
Put kelbFMkey.exe in kelbFM's own folder (the "program folder"). kelbFMkey reads and writes kelbFM's files there.

== Files (all in the program folder)
kelbFM.ke_ : the definition file. It is only read, never written. It has 768 lines, one per key slot (256 plain keys, 256 with Shift, 256 with Ctrl), and names every key and command and each key's default command.
kelbFM.key : the key file, holding the current bindings. Save, Initialise and Apply difference write it.
kelbFM.ke1 : the difference file. It holds only the bindings that differ from the defaults.
kelbFM.ini : kelbFM's settings. The File menu writes four switches into it. If the file does not exist, nothing is written; this tool never creates it.
MACRO\\kelbFMkey.fmm : a macro file for kelbFM, holding the option -KR and the path of this tool. The MACRO folder must already exist.
kelbFMkey.ini : this tool's own settings: the language and the fonts ([SystemFontJpn] and [SystemFontEng], Name and Size). Add CodePage=932 (for example) under [Options] to choose the ANSI code page used for kelbFM's files; without it the system's code page is used.
Language\\kelbFMkey\\Main.txt, KeyMap.txt, Help.txt, Keyboard.txt, Compare.txt : the captions of the five windows, in Japanese and English.
kelbFMkeyHelp.txt : this help.

== The main window
Left: the key category box (Key, Shift+Key, Ctrl+Key) and the keys of that category. The columns are No, Key, No, Command, so you see the command each key is bound to now.
Right: the command group box (Cmd Key, Cmd Shift+Key, Cmd Ctrl+Key, Cmd Others, Cmd Drive) and the commands of that group.
Bottom right: the keys already bound to the command selected on the right.
Alt+K goes to the key category box, Alt+M to the command group box, Alt+B to the list of bound keys.

== Binding a key
1. Select a key in the left list.
2. Select a command in the right list.
3. Double-click the command: it is bound to the selected key.
Double-clicking a row of the bottom list also binds the selected command to the selected key again.
"000 機能なし" means no function: binding it makes the key do nothing (unbinds it).
The selected key stays highlighted in aqua while you work in another list.
Nothing is written to a file until you save.

== Buttons
Read : reads the definition file and the key file again. Unsaved bindings are dropped.
Initialise : after a confirmation, writes the defaults of the definition file to the key file and reads again.
Save : after a confirmation, writes the key file kelbFM.key.
Close : closes the window. If there are unsaved bindings it asks first. Closing never saves.
Start kelbFM : starts kelbFM.
Close kelbFM : asks kelbFM's windows (those whose title contains " - kelbFM" and whose program lies in this folder) to close.
Save difference : after a confirmation, writes every current binding that differs from the defaults to kelbFM.ke1. The key file is not changed, so closing still asks.
Apply difference : after a confirmation, rebuilds the key file from the defaults plus kelbFM.ke1 and reads again. Unsaved bindings are lost.
Show difference : lists kelbFM.ke1 in a window.
Show KEY : lists kelbFM.key in a window.
In the list window, when the selected line binds a key to another command than its own, the upper box "Changed place" shows the definition line of the first slot whose default is that command.
Esc closes windows (in the main window it does the same as Close).

== Menus
File
  Make macro file : writes MACRO\\kelbFMkey.fmm, which kelbFM can use to start this tool.
  Write ... to INI : writes one switch into kelbFM.ini; "1" enables, "0" disables.
    keys enabled / disabled [Boot] : InitReadKeyMap in [Boot]
    DirectWrite enabled / disabled [System] : SystemDirectWrite in [System], for kelbFM itself
    DirectWrite enabled / disabled [kelbView] : kelbViewDirectWrite in [kelbView], for the viewer kelbView
    large / normal dialog font [Setting] : SetDialogFont in [Settings] (the menu says [Setting]; the section written is [Settings])
  Restart kelbFM for a switch to take effect.
  Open a key map / Compare with a key map (Ctrl+Shift+O) / Compare with defaults / Compare with the key file as saved / Preview difference : open a window comparing the bindings with another key map (a key file of any name, a difference file .ke1, a key list this tool exported as JSON or CSV, the definition file's defaults, kelbFM.key as saved, kelbFM.ke1). Each key that differs shows its layer, key, command now, the other map's command and its state (can be applied / no such command here: shown with its code, never applied / key not catalogued here: skipped). Space or a double-click checks a row; "Apply checked" (Alt+P) binds the checked keys at once, and one Undo (Ctrl+Z) takes them all back. "Open a key map" opens it with every key that can be applied checked. While it is open, the keyboard map marks the keys that differ with "≠" and a purple border. A file that cannot be read gives an error naming the file and the line, and nothing changes.
  Save key map as : asks where to save, then writes exactly what Save writes to kelbFM.key into that file. kelbFM.key is not written and the marks of unsaved changes stay. kelbFM.key and the other files this tool uses are refused.
  Export key list : asks where to save, then writes every key of the three layers (Key, Shift+Key, Ctrl+Key) with its command and default: HTML to print (A4 landscape: page 1 the plain keys' keyboard filling the page, each key with its whole command; page 2 "My changes", the keys that differ from their defaults; then the Shift+Key and Ctrl+Key keyboards and the table of bindings), CSV for a spreadsheet (UTF-8 with a byte-order mark) or JSON for programs. The file name's extension chooses the format; for another extension the chosen file type does. Keys changed from their default and keys not saved yet are marked.
  Quit : ends kelbFMkey (the same as Close).
Edit (the same items on a right-click in the key list, Shift+F10 or the Apps key)
  Find key by pressing it (Ctrl+K) : selects the key you press (with Shift or Ctrl too) in the key list.
  Find command (Ctrl+F) : finds the commands of every group that contain the text you type (full and half width, hiragana and katakana alike).
  Reset to default / Unbind : gives the selected key its default command from the definition file / "000 no function".
  Swap with a key : the selected key and the key you press next (with Shift or Ctrl too) exchange their commands, also across layers. One Undo (Ctrl+Z) takes both back. The same key, a key running the same command or a key whose binding cannot be changed is named as such, and the prompt waits for another key.
  Undo (Ctrl+Z) / Redo (Ctrl+Y) : takes back or repeats one binding, reset, unbind, swap, applied difference file, Read or Initialise at a time. Undo after Read or Initialise brings back the bindings from before, unsaved ones included.
  A key changed from its default has a bar at the left edge of its row, a key not saved yet a bar after the first column. A key nobody changed that the next save rewrites all the same (its code in the key file names no command, so the save writes its slot code) has a dotted bar after the first column. The title ends with " *" whenever closing would ask whether to quit: while changes are not saved, or while the next save would rewrite lines nobody changed.
View (Alt+W)
  Keyboard map (Ctrl+B) : opens a picture of the keyboard beside the main window, which stays usable. Each key shows its name and bound command (wrapped over a few lines, ending in "…" when still too long; the whole text when the mouse is over it), and the status line under the keyboard gives the current key's whole binding (key, command, default, state); its colour and corner mark give its state: no function (white, －), default (blue), changed (yellow, ◆), not saved (red, ＊), not in the definition file (grey, dashed). The buttons 1, 2, 3 switch the layer (Key, Shift+Key, Ctrl+Key). A click selects the key's row in the main window; a double-click or Enter binds the command selected in the command list. The arrow keys move to the next key; Esc closes the window.
  System colours : draws the keys and the selected rows in the colours of Windows only (the high-contrast colours); high-contrast mode turns it on by itself. The keys' states stay apart by their corner marks and the dashed border.
  Screen readers : buttons, lists and combo boxes are read by their names in the language in use. Each key of the keyboard map is read by its name ("Ctrl+F5"), with its bound command and state as its value; the arrow keys move the screen reader with them.
Help
  Help contents : shows this help.
Jpn/Eng
  Japanese / English : the language of messages and captions. The column titles of the lists change at the next start.

== Getting your bindings back with a difference file
kelbFM.ke1 is a backup of your own bindings. Make it with Save difference and keep it safe.
After kelbFM is updated with a new definition file: press Initialise (or delete kelbFM.key) to get the new defaults, then press Apply difference to put your bindings back.
To move your bindings to another PC: copy kelbFM.ke1 into the program folder there and press Apply difference.

== Safety
Files are replaced safely: if a save fails, the old file stays as it was and a message says so.
If the definition file kelbFM.ke_ is missing, a message says so and bindings cannot be changed. Check that kelbFMkey.exe is in kelbFM's folder.

== Earlier versions, files changed by other programs, host upgrades
Before it writes kelbFM.key, kelbFM.ke1, kelbFM.ini or the macro file, kelbFMkey keeps the file as it was in the folder Backup of the program folder, named after the file and the time (kelbFM.key.20261218-121530-123), so that sorting by name sorts by time. The last 20 of each file are kept; Keep=N under [Backup] in kelbFMkey.ini keeps N, and Keep=0 keeps none. When the earlier version cannot be kept (a read-only folder), the file is not written and a message says why: nothing is lost, and the unsaved bindings stay.
File > Restore an earlier version lists the versions of kelbFM.key, newest first; Read this version (or Enter) binds every key as that version does, as one step that Undo (Ctrl+Z) takes back. Nothing is written until you save.
If another program changes kelbFM.key or kelbFM.ke_ while kelbFMkey is open, kelbFMkey says so once when you come back to its window and offers to read them (with unsaved bindings it keeps them and only tells you). Save asks before it overwrites a kelbFM.key changed since it was read; No leaves that file as it is.
When kelbFM brings a new definition file, the read shows the host upgrade report: the bindings a save would lose because their commands are gone (with their keys), new commands, keys whose default changed while you had bound them to something else, and keys added or removed. Help > Host upgrade report shows it again; Export as text writes it to a file. Before a save that would lose such bindings, kelbFMkey names them and asks; No writes nothing. The definition file the key file was last saved with is kept as Backup\\kelbFM.ke_.saved.
"""


def language_lines(rows):
    lines = ["\t".join(HEADER)]
    for tag, note, ja, en in rows:
        lines.append("\t".join((str(tag), "1", note, "Caption", ja, en)))
    return lines


def write_language_file(name, rows):
    path = os.path.join(LANG_DIR, name)
    text = "".join(line + "\r\n" for line in language_lines(rows))
    with open(path, "wb") as f:
        f.write(b"\xff\xfe" + text.encode("utf-16-le"))
    return path


def write_help_file():
    path = os.path.join(DIST, "kelbFMkeyHelp.txt")
    separator = "-" * 60
    lines = HELP_JA.splitlines() + [separator] + HELP_EN.splitlines()
    text = "".join(line + "\r\n" for line in lines)
    with open(path, "wb") as f:
        f.write(b"\xef\xbb\xbf" + text.encode("utf-8"))
    return path


def access_key(caption):
    m = re.search(r"&(.)", caption.replace("&&", ""))
    return m.group(1).upper() if m else None


def check_language_file(path, rows):
    raw = open(path, "rb").read()
    problems = []
    if not raw.startswith(b"\xff\xfe"):
        problems.append("no UTF-16 LE byte-order mark")
    text = raw[2:].decode("utf-16-le")
    if not text.endswith("\r\n"):
        problems.append("last line does not end with CR LF")
    body = text[:-2] if text.endswith("\r\n") else text
    lines = body.split("\r\n")
    if "\r" in body.replace("\r\n", "") or "\n" in body.replace("\r\n", ""):
        problems.append("bare CR or LF")
    for i, line in enumerate(lines, 1):
        fields = line.split("\t")
        if line.strip() == "":
            problems.append(f"line {i} is empty")
        elif len(fields) != 6:
            problems.append(f"line {i} has {len(fields)} fields")
        elif i == 1:
            if tuple(fields) != HEADER:
                problems.append("bad header line")
        elif not fields[0].isdigit() or fields[1] != "1" or fields[3] != "Caption":
            problems.append(f"line {i}: bad tag, switch or property")
    for tag, _, ja, en in rows:
        if access_key(ja) and not access_key(en):
            problems.append(f"tag {tag}: English caption has no access key")
    for language, column in (("Japanese", 2), ("English", 3)):
        by_tag = {row[0]: row[column] for row in rows}
        for group, tags in ACCESS_KEY_GROUPS.items():
            keys = [access_key(by_tag[t]) for t in tags if t in by_tag and access_key(by_tag[t])]
            if len(set(keys)) != len(keys):
                problems.append(f"{group}: {language} access keys clash: {keys}")
    return problems


def check_help_file(path):
    raw = open(path, "rb").read()
    problems = []
    if not raw.startswith(b"\xef\xbb\xbf"):
        problems.append("no UTF-8 byte-order mark")
    text = raw[3:].decode("utf-8")
    if "\r" in text.replace("\r\n", "") or "\n" in text.replace("\r\n", ""):
        problems.append("bare CR or LF")
    if not text.endswith("\r\n"):
        problems.append("last line does not end with CR LF")
    return problems


def main():
    os.makedirs(LANG_DIR, exist_ok=True)
    failed = False
    for name, rows in (("Main.txt", MAIN), ("KeyMap.txt", KEYMAP), ("Help.txt", HELP_FORM), ("Keyboard.txt", KEYBOARD),
                       ("Compare.txt", COMPARE), ("Upgrade.txt", UPGRADE), ("Restore.txt", RESTORE)):
        path = write_language_file(name, rows)
        for p in check_language_file(path, rows):
            print(f"{path}: {p}", file=sys.stderr)
            failed = True
    path = write_help_file()
    for p in check_help_file(path):
        print(f"{path}: {p}", file=sys.stderr)
        failed = True
    if failed:
        return 1
    print(f"wrote {len(MAIN) + 1}+{len(KEYMAP) + 1}+{len(HELP_FORM) + 1}+{len(KEYBOARD) + 1}+{len(COMPARE) + 1}"
          f"+{len(UPGRADE) + 1}+{len(RESTORE) + 1} caption lines and "
          f"{len(HELP_JA.splitlines())}+{len(HELP_EN.splitlines())} help lines under {DIST}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
