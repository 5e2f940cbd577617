#!/usr/bin/env bash
# Quillet as a user meets it: the program on a virtual X server with a window manager, driven
# with xdotool at the places the program reports (xvfb_session.sh); a screenshot after each
# step (kept in OUTPUT_DIR as quillet-N-name.png) is probed for ink with shot_probe:
#   1. the window opens with the erf sample, six menus and the two picker tabs;
#   2. a fraction typed from the template keys (a over b); a right click in its numerator
#      opens the fraction's popup menu, with more items than the one of a plain row;
#   3. Insert > Matrix... 3 x 3 with brackets gives a matrix three times as tall as a one-row
#      one, and the keys go to the editor again after the dialog; Delete Row on a one-row
#      matrix removes it;
#   4. Font Color from the drop-down palette turns the selected glyph red;
#   5. Languages > Russian turns the menus, a dialog and the status hints Russian, and back;
#   6. Save As .eqx and Open give the same formula; Save As .tex asks the lossy question, and
#      the Save after it asks nothing;
#   7. Export writes PNG, SVG, JPEG and BMP files that read back;
#   8. closing with changes asks to save, and Cancel keeps the window;
#   9. a double click on a symbol cell inserts the symbol at the caret;
#  10. the SVG export of a one-line formula (opened from a LaTeX file) is one line;
#  11. a colour picked with the mouse in Font...'s colour box colours the formula after OK;
#  12. in Russian, the question on closing with changes has Russian buttons;
#  13. a paste the reader refuses shows why in an error box, in Russian and in English.
#  14. the stacked fraction double-clicked in the Structures page's grid, then 1, Down, n (and
#      Down, n, Up, 1): the keys fill the numerator and the empty denominator, as the formula
#      saved as LaTeX shows;
#  15. ab, Enter, cd: the end of the first line, reached by Ctrl+Home End, by a click right of
#      it, by Up from the end of cd and by Left from its start, is where E then goes;
#  16. after Ctrl+T Escape, Ctrl+G Left, Ctrl+K and a dismissed Open, x is a plain x;
#  17. LaTeX text in a .mml file opens as its formula; XML that is no MathML in a .txt and Save
#      As x.docx are refused with messages (in Russian and in English), and no x.docx is written.
#  The formula is read back from the LaTeX file Save writes.
#   run_quillet_xvfb.sh QUILLET SHOT_PROBE OUTPUT_DIR
set -euo pipefail
program=$1
probe_program=$2
output=$3
mkdir -p "$output"

source "$(dirname "$0")/../../support/xvfb/xvfb_session.sh"
xvfb_session 1024x768x24 "$0" "$@"
files=$(mktemp -d)
cleanup_paths=$files
start_program "$program"

step=0
fail() {
  echo "quillet xvfb: FAILED at step ${step}: $*" >&2
  exit 1
}
wid=$(xdotool search --sync --onlyvisible --name "Formulant Editor Demo" | head -n 1)
# Taller than its design size, so that the popup menus open over the window's white editor.
main_window='$1 == "window" && $2 == "MainForm" && $9 ~ /active/'
if xdotool windowsize --sync "$wid" 686 740 2>/dev/null; then main_window="$main_window"' && $7 == 686 && $8 == 740'; fi
await "$main_window" || fail "the window did not become active"
settle

shot_prefix=quillet
# Places: the editor's viewport and the symbol grid's, the menu bar and the status hint.
places() {
  read_geometry || fail "no report of the window's places"
  editor=$(line_rect "$(geometry_where '$2 == "qt_scrollarea_viewport" && $4 == "mcEdit"')")
  grid=$(line_rect "$(geometry_where '$2 == "qt_scrollarea_viewport" && $4 == "egSymbols"')")
  menubar=$(line_rect "$(geometry_where '$3 == "QMenuBar" && $4 == "MainForm"')")
  [ -n "$editor" ] && [ -n "$grid" ] && [ -n "$menubar" ] || fail "the editor, the grid or the menu bar is not on the screen"
  read -r ex ey ew eh <<<"$editor"
}
hint_text() { line_text "$(geometry_line widget sbMainHint)"; }
# A line of the current report that must be there.
need() {
  local line
  line=$(geometry_where "$1")
  [ -n "$line" ] || fail "${2:-nothing on the screen meets $1}"
  echo "$line"
}
# open_menu NAME: clicks a menu's item (in the menu bar or in an open menu) and waits for the
# menu's window.
open_menu() {
  read_geometry
  click_line "$(need "\$1 == \"item\" && \$2 == \"$1\"" "no menu item $1")"
  await "\$1 == \"window\" && \$2 == \"$1\"" || fail "the menu $1 did not open"
}
# menu_command MENU ITEM: a menu of the menu bar, then one of its items.
menu_command() {
  open_menu "$1"
  click_line "$(need "\$1 == \"item\" && \$2 == \"$2\" && \$4 == \"$1\"" "no item $2 in the menu $1")"
}
# choose_language ITEM: Options > Languages > the item (miEnglish, miRussian); the menu bar's
# captions then in $captions.
choose_language() {
  open_menu miOptions
  open_menu miLanguages
  click_line "$(need "\$1 == \"item\" && \$2 == \"$1\"")"
  places
  captions=()
  local menu
  for menu in "${menus[@]}"; do captions+=("$(line_text "$(geometry_line item "$menu" MainForm)")"); done
}
# insert_hint NAME: the status hint of the Insert menu's first item under the mouse (the menu
# stays open), with a screenshot NAME of it.
insert_hint() {
  local x y
  open_menu miInsert
  read -r x y < <(line_centre "$(need '$1 == "item" && $4 == "miInsert"')")
  xdotool mousemove "$x" "$y"
  settle
  shot "$1" $(line_rect "$(geometry_line widget sbMainHint)") >/dev/null
  hint_text
}
# The window in front other than the main window, the menus and the tool tips (a dialog, a
# question); other_window waits until it is the active window, which has the keys.
dialog_window='$1 == "window" && $2 != "MainForm" && $3 !~ /Menu$/ && $3 != "QTipLabel"'
other_window() {
  await "$dialog_window"' && $9 ~ /active/' && echo "$found"
}
no_other_window() {
  await_gone "$dialog_window"
}
# question_or_file FILE OLD: after a save, either a question comes (its line is printed) or
# FILE is written, so that it is there and holds other than OLD (the text before; empty for
# none), which fails; fails too when neither comes.
question_or_file() {
  local deadline=$((SECONDS + xvfb_patience))
  while :; do
    read_geometry || return 2
    found=$(geometry_where "$dialog_window"' && $9 ~ /active/')
    if [ -n "$found" ]; then
      echo "$found"
      return 0
    fi
    [ -s "$1" ] && [ "$(cat "$1")" != "$2" ] && return 1
    [ "$SECONDS" -lt "$deadline" ] || return 2
  done
}
# A button of the window in front, by its text without the '&' marks.
click_button() {
  read_geometry
  click_line "$(need "\$1 == \"widget\" && \$3 == \"QPushButton\" && \$10 ~ /^&?${1}\$/" "no button ${1}")"
}
# cell_colour SHOT LINE: the colour in the middle of a report line's rectangle in a screenshot.
cell_colour() {
  local x y
  read -r x y < <(line_centre "$2")
  "$probe_program" pixel "$1" "$x" "$y" 2>/dev/null | cut -d' ' -f2
}
# Clicks the editor's empty lower right part and empties the formula.
clear_formula() {
  click_at $((ex + ew - 20)) $((ey + eh - 20))
  keys ctrl+a Delete
}
# The file dialog: a filter picked from its list by a pattern of its text (none keeps the one
# shown), then the file name.
# Comes back when the dialog has closed.
file_dialog() {
  local filter=$1 name=$2
  await '$1 == "widget" && $2 == "fileNameEdit"' || fail "no file dialog"
  other_window >/dev/null || fail "the file dialog did not become active"
  if [ -n "$filter" ]; then
    click_line "$(need '$1 == "widget" && $2 == "fileTypeCombo"')"
    await "\$1 == \"row\" && \$10 ~ /${filter}/" || fail "no file type ${filter}"
    click_line "$found"
    await_gone '$1 == "row" && $4 == "fileTypeCombo"' || fail "the list of file types stayed open"
  fi
  click_line "$(need '$1 == "widget" && $2 == "fileNameEdit"')"
  keys ctrl+a
  xdotool type --delay 15 "$name"
  xdotool key Return
  await_gone '$1 == "widget" && $2 == "fileNameEdit"' || fail "the file dialog stayed open"
  settle
}

# 1. The sample, six menus, two tabs.
step=1
places
start=$(shot start $editor)
echo "step 1: formula ink $(field "$start" ink), from x ${ex} to $(field "$start" right)"
[ "$(field "$start" ink)" -ge 300 ] || fail "no sample formula"
[ "$(field "$start" right)" -ge $((ex + 300)) ] || fail "the sample is too short for the erf series"
[ "$(geometry_count '$1 == "tab" && $4 == "pgcMain" && $10 != "-"')" -eq 2 ] || fail "no two picker tabs"
for name in $(printf '%s\n' "$geometry" | awk -F'\t' '$1 == "tab" && $4 == "pgcMain" { print $2 }'); do
  [ "$(field "$(shot "tab-$name" $(line_rect "$(geometry_line tab "$name" pgcMain)"))" ink)" -ge 20 ] ||
    fail "the picker tab ${name} shows no caption"
done
menus=(miFile miEdit miFont miInsert miOptions miHelp)
english=()
for menu in "${menus[@]}"; do
  item=$(need "\$1 == \"item\" && \$2 == \"$menu\" && \$4 == \"MainForm\"" "no menu ${menu} in the menu bar")
  english+=("$(line_text "$item")")
  [ "$(field "$(shot "caption-$menu" $(line_rect "$item"))" ink)" -ge 20 ] || fail "the menu ${menu} shows no caption"
  # Each opens with items of its own, drawn on the screen.
  shot "closed-$menu" 0 0 1 1 >/dev/null
  open_menu "$menu"
  shot "menu-$menu" 0 0 1 1 >/dev/null
  drawn=$("$probe_program" compare "$(shot_path "closed-$menu")" "$(shot_path "menu-$menu")" $(line_rect "$found"))
  items=$(geometry_count "\$1 == \"item\" && \$4 == \"$menu\"")
  xdotool key Escape
  await_gone "\$1 == \"window\" && \$2 == \"$menu\"" || fail "Escape did not close the menu ${menu}"
  [ "$items" -ge 1 ] && [ "$(field "$drawn" differ)" -ge $((items * 20)) ] || fail "the menu ${menu} shows no items"
done
echo "step 1: menus ${english[*]}"

# 2. A fraction from the template keys, then the popup menu in its numerator.
step=2
clear_formula
# 200 %
keys ctrl+2
type_text c
click_at $((ex + ew / 2)) $((ey + eh / 2)) 3
await '$1 == "window" && $2 == "pmEdit"' || fail "no popup menu over a plain row"
plain_items=$(geometry_count '$1 == "item" && $4 == "pmEdit"')
shot plain-menu $(line_rect "$found") >/dev/null
xdotool key Escape
await_gone '$1 == "window" && $2 == "pmEdit"' || fail "Escape did not close the popup menu"
clear_formula
xdotool key ctrl+t f
xdotool type a
xdotool key Right
type_text b
fraction=$(shot fraction $editor)
height=$(($(field "$fraction" bottom) - $(field "$fraction" top)))
echo "step 2: fraction ink $(field "$fraction" ink), height ${height}"
[ "$(field "$fraction" ink)" -ge 60 ] || fail "no fraction"
# The numerator: the upper quarter of the ink, in the middle.
click_at $((($(field "$fraction" left) + $(field "$fraction" right)) / 2)) $(($(field "$fraction" top) + height / 4)) 3
await '$1 == "window" && $2 == "pmEdit"' || fail "no popup menu in the numerator"
numerator_items=$(geometry_count '$1 == "item" && $4 == "pmEdit"')
shot numerator-menu 0 0 1 1 >/dev/null
numerator_menu=$("$probe_program" compare "$(shot_path fraction)" "$(shot_path numerator-menu)" $(line_rect "$found"))
xdotool key Escape
await_gone '$1 == "window" && $2 == "pmEdit"' || fail "Escape did not close the popup menu"
echo "step 2: popup menu items ${numerator_items} in the numerator, ${plain_items} in a plain row"
[ "$plain_items" -ge 5 ] || fail "no popup menu over a plain row"
[ "$(field "$numerator_menu" differ)" -ge $((numerator_items * 20)) ] || fail "the numerator's popup menu is not drawn"
# Skewed, Linear, Fraction Bar, Alignment, Bar Thickness and more.
[ "$numerator_items" -ge $((plain_items + 5)) ] || fail "no fraction items in the numerator's menu"

# 3. A 3 x 3 matrix with brackets; the keys go to the editor after the dialog; Delete Row on a
# one-row matrix removes it.
step=3
# matrix_dialog COLUMNS ROWS: Insert > Matrix..., the sizes typed, OK by Enter.
matrix_dialog() {
  menu_command miInsert InsertMatrixMathAction1
  dialog=$(other_window) || fail "no matrix dialog"
  xdotool key alt+c ctrl+a
  xdotool type "$1"
  xdotool key alt+r ctrl+a
  type_text "$2"
  shot "matrix-dialog-$2" $(line_rect "$dialog") >/dev/null
  xdotool key Return
  no_other_window || fail "the matrix dialog stayed"
  settle
}
clear_formula
matrix_dialog 3 3
dialog_english=$(line_text "$dialog")
matrix=$(shot matrix $editor)
matrix_height=$(($(field "$matrix" bottom) - $(field "$matrix" top)))
echo "step 3: matrix ink $(field "$matrix" ink), height ${matrix_height}"
[ "$(field "$matrix" ink)" -ge 300 ] || fail "no matrix"
# Typed without a click: the dialog gave the keyboard back to the editor.
read_geometry
focus=$(geometry_line focus '*')
type_text 7
shot typed-after-dialog $editor >/dev/null
typed=$("$probe_program" compare "$(shot_path matrix)" "$(shot_path typed-after-dialog)" $editor 2>/dev/null)
echo "step 3: the focus after the dialog: $(echo "$focus" | cut -f2,3); typing then changed: ${typed}"
[ "$(echo "$focus" | cut -f2)" = "mcEdit" ] || fail "after the dialog the keyboard focus is not in the editor"
[ "$(field "$typed" differ)" -gt 0 ] || fail "after the dialog typing goes nowhere"
clear_formula
matrix_dialog 3 1
row=$(shot one-row $editor)
row_height=$(($(field "$row" bottom) - $(field "$row" top)))
echo "step 3: one-row matrix height ${row_height}, right edge $(field "$row" right)"
[ "$(field "$row" ink)" -ge 100 ] || fail "no one-row matrix"
[ "$matrix_height" -ge $((row_height * 5 / 2)) ] || fail "the matrix has not three rows"
# Delete Row from the matrix's popup menu, in its submenu Delete.
click_at $((($(field "$row" left) + $(field "$row" right)) / 2)) $((($(field "$row" top) + $(field "$row" bottom)) / 2)) 3
await '$1 == "window" && $2 == "pmEdit"' || fail "no popup menu in the matrix"
submenu=$(need '$1 == "item" && $4 == "pmEdit" && $2 == "-" && $10 == "Delete"' "no submenu Delete in the matrix's popup menu")
read -r sx sy < <(line_centre "$submenu")
xdotool mousemove "$sx" "$sy"
await '$1 == "item" && $2 ~ /Delete.*Row|Row.*Delete/' ||
  { printf '%s\n' "$geometry" | grep -P '^item\t' >&2; fail "no Delete Row in the matrix's popup menu"; }
delete=$found
shot delete-menu 0 0 1024 768 >/dev/null
read -r dx dy < <(line_centre "$delete")
# Along the submenu's row first, so that the pointer does not cross other items.
xdotool mousemove "$dx" "$(echo "$submenu" | cut -f6)"
settle
xdotool mousemove "$dx" "$dy"
settle
click_at "$dx" "$dy"
await_gone '$1 == "window" && $2 == "pmEdit"' || fail "the popup menu stayed after Delete Row"
places
deleted=$(shot row-deleted $editor)
echo "step 3: after Delete Row the ink reaches $(field "$deleted" right) from ${ex}"
# Nothing but the caret at the start is left.
[ "$(field "$row" right)" -ge $((ex + 100)) ] || fail "the one-row matrix is too narrow"
[ "$(field "$deleted" right)" -lt $((ex + 40)) ] || fail "Delete Row left the one-row matrix"

# 4. Font Color from the palette.
step=4
clear_formula
# 400 %
keys ctrl+4
type_text x
keys shift+Left
menu_command miFont MathFontColorAction1
await '$1 == "widget" && $3 == "TVeColorButton" && $10 == "Red"' || fail "no palette with a red cell"
# The last red cell: the row of standard colours.
red_cell=$(printf '%s\n' "$geometry" | awk -F'\t' '$1 == "widget" && $3 == "TVeColorButton" && $10 == "Red"' | tail -n 1)
shot palette 0 0 1 1 >/dev/null
red_colour=$(cell_colour "$(shot_path palette)" "$red_cell")
click_line "$red_cell"
keys End
red=$(shot red-glyph $editor "$red_colour")
echo "step 4: the cell's colour ${red_colour}, pixels of it $(field "$red" colour)"
[ "$red_colour" = FF0000 ] || fail "the red cell shows ${red_colour}"
[ "$(field "$red" colour)" -ge 40 ] || fail "the glyph did not turn red"

# 5. Russian and back: menus, a dialog, a status hint.
step=5
hint_english=$(insert_hint hint-english)
xdotool key Escape
await_gone '$1 == "window" && $2 == "miInsert"' || fail "Escape did not close the menu miInsert"
choose_language miRussian
russian=("${captions[@]}")
shot menus-russian $menubar >/dev/null
hint_russian=$(insert_hint hint-russian)
read_geometry
echo "step 5: menus ${russian[*]}; hint '${hint_english}' / '${hint_russian}'"
[ "${russian[*]}" != "${english[*]}" ] || fail "the menus stayed English"
[ "$hint_russian" != "-" ] && [ "$hint_russian" != "$hint_english" ] || fail "the status hint stayed English"
click_line "$(need '$1 == "item" && $2 == "InsertMatrixMathAction1"')"
dialog=$(other_window) || fail "no matrix dialog in Russian"
dialog_russian=$(line_text "$dialog")
shot dialog-russian $(line_rect "$dialog") >/dev/null
echo "step 5: dialog title '${dialog_english}' / '${dialog_russian}'"
[ "$dialog_russian" != "$dialog_english" ] || fail "the dialog stayed English"
xdotool key Escape
no_other_window || fail "Escape did not close the matrix dialog"
choose_language miEnglish
back=("${captions[@]}")
shot menus-english $menubar >/dev/null
echo "step 5: menus back in English: ${back[*]}"
[ "${back[*]}" = "${english[*]}" ] || fail "the menus did not come back to English"

# 6. Save As .eqx, change, Open: the saved formula; Save As .tex asks once, Save asks nothing.
step=6
saved=$(shot saved $editor FF0000)
menu_command miFile MathSaveAsAction1
file_dialog "" "$files/doc.eqx"
[ -s "$files/doc.eqx" ] || fail "Save As wrote no file"
clear_formula
type_text yy
changed=$(shot changed $editor FF0000)
menu_command miFile MathOpenAction1
question=$(other_window) || fail "Open did not ask about the changes"
[ "$(line_text "$question")" = "Confirm" ] || fail "Open did not ask about the changes"
shot open-asks $(line_rect "$question") >/dev/null
click_button No
file_dialog "" "$files/doc.eqx"
places
opened=$(shot opened $editor FF0000)
echo "step 6: red pixels saved $(field "$saved" colour), changed $(field "$changed" colour), opened $(field "$opened" colour)"
[ "$(field "$changed" colour)" -lt "$(field "$saved" colour)" ] || fail "the change did not show"
[ "$(field "$opened" colour)" -eq "$(field "$saved" colour)" ] || fail "Open gave another formula"
# The same glyphs; the caret may stand elsewhere.
edge_saved=$(field "$saved" cright)
edge_opened=$(field "$opened" cright)
[ $((edge_opened - edge_saved)) -le 6 ] && [ $((edge_saved - edge_opened)) -le 6 ] || fail "Open gave another formula"
menu_command miFile MathSaveAsAction1
file_dialog '\*\.tex' "$files/doc.tex"
questions=0
if question=$(question_or_file "$files/doc.tex" ""); then
  questions=$((questions + 1))
  shot lossy-question $(line_rect "$question") >/dev/null
  click_button Yes
fi
await_file "$files/doc.tex" || fail "Save As .tex wrote no file"
before=$(cat "$files/doc.tex")
click_at $((ex + ew - 20)) $((ey + eh - 20))
keys End
type_text z
menu_command miFile MathSaveAction1
if question=$(question_or_file "$files/doc.tex" "$before"); then
  questions=$((questions + 1))
  click_button Yes
fi
echo "step 6: lossy questions ${questions}"
[ "$questions" -eq 1 ] || fail "the lossy question came ${questions} times"
[ "$(cat "$files/doc.tex")" != "$before" ] || fail "Save did not write the LaTeX file"

# 7. Export PNG, SVG, JPEG and BMP.
step=7
for kind in png svg jpg bmp; do
  menu_command miFile MathExportAction1
  file_dialog "\\*\\.${kind}" "$files/export.${kind}"
  await_file "$files/export.${kind}" || fail "Export wrote no export.${kind}"
done
shot exported $editor >/dev/null
for kind in png jpg bmp; do
  picture=$("$probe_program" image "$files/export.$kind" 2>/dev/null) || fail "export.$kind does not read"
  echo "step 7: export.$kind ${picture}"
done
grep -q "<svg" "$files/export.svg" || fail "export.svg holds no SVG"

# 8. Closing with changes asks; Cancel keeps the window.
step=8
click_at $((ex + ew - 20)) $((ey + eh - 20))
type_text w
menu_command miFile miExit
question=$(other_window) || fail "closing did not ask about the changes"
[ "$(line_text "$question")" = "Confirm" ] || fail "closing did not ask about the changes"
shot close-asks $(line_rect "$question") >/dev/null
click_button Cancel
no_other_window || fail "Cancel did not close the question"
[ -n "$(geometry_where '$1 == "window" && $2 == "MainForm"')" ] || fail "Cancel closed the window"
shot kept 0 0 1024 768 >/dev/null

# 9. A double click on a symbol cell inserts the symbol at the caret.
step=9
places
before=$(shot before-symbol $editor)
read -r gx gy _ _ <<<"$grid"
# Inside the grid's first cell.
xdotool mousemove $((gx + 6)) $((gy + 6)) click --repeat 2 --delay 80 1
settle
after=$(shot symbol $editor)
echo "step 9: formula right edge $(field "$before" right) -> $(field "$after" right)"
[ "$(field "$after" right)" -gt $(($(field "$before" right) + 6)) ] || fail "no symbol at the caret"
# 10. The SVG export of a one-line formula is one line: its picture has the proportions of the
# formula in the editor.
step=10
printf '%s\n' 'x=\frac{-b\pm\sqrt{b^2-4ac}}{2a}' >"$files/quadratic.tex"
menu_command miFile MathOpenAction1
# Either the question about the changes or the file dialog comes first.
question=$(other_window) || fail "Open showed no window"
if [ "$(line_text "$question")" = "Confirm" ]; then click_button No; fi
file_dialog '\*\.tex' "$files/quadratic.tex"
places
shown=$(shot quadratic $editor)
menu_command miFile MathExportAction1
file_dialog '\*\.svg' "$files/quadratic.svg"
await_file "$files/quadratic.svg" || fail "Export wrote no SVG"
cp "$files/quadratic.svg" "$output/quillet-10-quadratic.svg"
rsvg-convert --background-color=white -o "$output/quillet-10-quadratic-svg.png" "$files/quadratic.svg" ||
  fail "the exported SVG does not render"
picture=$("$probe_program" image "$output/quillet-10-quadratic-svg.png")
# Width over height, in hundredths, of the ink on the screen (without the caret's column at
# its end) and in the picture.
shown_ratio=$(( ($(field "$shown" right) - $(field "$shown" left) - 2) * 100 / ($(field "$shown" bottom) - $(field "$shown" top) + 1) ))
svg_ratio=$(( ($(field "$picture" right) - $(field "$picture" left) + 1) * 100 / ($(field "$picture" bottom) - $(field "$picture" top) + 1) ))
echo "step 10: width over height on the screen ${shown_ratio}/100, in the SVG ${svg_ratio}/100 (${picture})"
[ "$shown_ratio" -ge 300 ] || fail "the formula is not one line on the screen"
[ $((svg_ratio * 100)) -ge $((shown_ratio * 80)) ] && [ $((svg_ratio * 100)) -le $((shown_ratio * 125)) ] ||
  fail "the SVG does not show the formula in one line"

# 11. Font > Font...: a colour picked with the mouse from the dialog's drop-down, then OK,
# colours the formula; the keys go to the editor again after the dialog.
step=11
click_at $((ex + ew - 20)) $((ey + eh - 20))
keys ctrl+a
menu_command miFont MathFontPropertiesAction1
dialog=$(other_window) || fail "no font dialog"
read_geometry
click_line "$(need '$1 == "widget" && $3 == "TVeColorCombo" && $10 == "Font &color:"' "no font colour box in the dialog")"
await '$1 == "widget" && $3 == "TVeColorButton" && $10 == "Red"' || fail "the font colour box opens no colours"
cell=$(printf '%s\n' "$geometry" | awk -F'\t' '$1 == "widget" && $3 == "TVeColorButton" && $10 == "Red"' | tail -n 1)
shot font-colours 0 0 1 1 >/dev/null
cell_shown=$(cell_colour "$(shot_path font-colours)" "$cell")
click_line "$cell"
await_gone '$1 == "widget" && $3 == "TVeColorButton"' || fail "the font colour box stayed open"
shot font-colour-chosen $(line_rect "$dialog") >/dev/null
click_button OK
no_other_window || fail "OK did not close the font dialog"
keys End
coloured=$(shot font-coloured $editor FF0000)
echo "step 11: the red cell on the screen ${cell_shown}; red pixels of the formula $(field "$coloured" colour)"
[ "$cell_shown" = FF0000 ] || fail "the colours of the font colour box are not on the screen"
[ "$(field "$coloured" colour)" -ge 300 ] || fail "the colour chosen in Font... did not colour the formula"
read_geometry
focus=$(geometry_line focus '*' | cut -f2)
type_text 7
shot typed-after-font $editor >/dev/null
typed=$("$probe_program" compare "$(shot_path font-coloured)" "$(shot_path typed-after-font)" $editor 2>/dev/null)
echo "step 11: the focus after the dialog: ${focus}; typing then changed: ${typed}"
[ "$focus" = mcEdit ] || fail "after the font dialog the keyboard focus is not in the editor"
[ "$(field "$typed" differ)" -gt 0 ] || fail "after the font dialog typing goes nowhere"

# 12. In Russian, the question on closing has Russian buttons.
step=12
choose_language miRussian
click_at $((ex + ew - 20)) $((ey + eh - 20))
type_text w
menu_command miFile miExit
question=$(other_window) || fail "closing did not ask about the changes"
read_geometry
buttons=$(printf '%s\n' "$geometry" | awk -F'\t' '$1 == "widget" && $3 == "QPushButton" && $4 == "QMessageBox" { print $10 }')
shot close-asks-russian $(line_rect "$question") >/dev/null
echo "step 12: the question '$(line_text "$question")' with the buttons" $buttons
xdotool key Escape
no_other_window || fail "Escape did not close the question"
[ -n "$buttons" ] || fail "the question has no buttons"
# Every caption has Cyrillic letters (their UTF-8 lead bytes).
[ -z "$(printf '%s\n' "$buttons" | LC_ALL=C grep -v $'[\xD0\xD1]')" ] || fail "the question's buttons are not Russian"

# 13. Text that is no formula the reader accepts, put on the clipboard from the file dialog's
# name box, pasted into the editor: an error box says why, in the language of the moment.
step=13
# paste_refused NAME: the box's text (its label) after the paste, with a screenshot NAME of it.
paste_refused() {
  local box text
  menu_command miFile MathSaveAsAction1
  await '$1 == "widget" && $2 == "fileNameEdit"' || fail "no file dialog"
  other_window >/dev/null || fail "the file dialog did not become active"
  click_line "$(need '$1 == "widget" && $2 == "fileNameEdit"')"
  keys ctrl+a
  xdotool type --delay 15 '<math><mfrac><mi>a</mi></mfrac></math>'
  xdotool key ctrl+a ctrl+c Escape
  no_other_window || fail "Escape did not close the file dialog"
  click_at $((ex + ew - 20)) $((ey + eh - 20))
  xdotool key ctrl+v
  box=$(other_window) || fail "the refused paste showed no box"
  read_geometry
  text=$(printf '%s\n' "$geometry" | awk -F'\t' '$1 == "widget" && $2 == "qt_msgbox_label" { print $10 }')
  shot "$1" $(line_rect "$box") >/dev/null
  xdotool key Return
  no_other_window || fail "Return did not close the box of the refused paste"
  echo "$text"
}
refused_russian=$(paste_refused paste-refused-russian)
choose_language miEnglish
refused_english=$(paste_refused paste-refused-english)
echo "step 13: '${refused_russian}' / '${refused_english}'"
[[ "$refused_english" == "Error pasting from the clipboard."*mfrac* ]] || fail "the box does not say why the paste was refused"
[[ "$refused_russian" == *mfrac* ]] && [ "$refused_russian" != "$refused_english" ] || fail "the box is not Russian"

# 14. The Structures page: its first category is the fractions, its grid's first cell the
# stacked fraction. A double click inserts it, and the keys fill both of its slots, whichever
# is typed first.
step=14
choose_language miEnglish
read_geometry
click_line "$(need '$1 == "tab" && $4 == "pgcMain" && $2 == "1"' "no Structures tab")"
[ "$(line_text "$(need '$1 == "widget" && $2 == "cbExprEx"' "no category box on the Structures page")")" = Fraction ] ||
  fail "the Structures page does not show the fractions"
structures=$(line_rect "$(need '$2 == "qt_scrollarea_viewport" && $4 == "egExpression"' "the structure grid is not on the screen")")
read -r sx sy _ _ <<<"$structures"
shot structures $structures >/dev/null
n=0
for keys in "1 Down n" "Down n Up 1"; do
  n=$((n + 1))
  clear_formula
  # Inside the grid's first cell.
  xdotool mousemove $((sx + 6)) $((sy + 6)) click --repeat 2 --delay 80 1
  settle
  for key in $keys; do
    case $key in
      Up | Down) keys "$key" ;;
      *) type_text "$key" ;;
    esac
  done
  typed=$(shot "fraction-typed-$n" $editor)
  menu_command miFile MathSaveAsAction1
  file_dialog '\*\.tex' "$files/fraction-$n.tex"
  if question=$(question_or_file "$files/fraction-$n.tex" ""); then click_button Yes; fi
  await_file "$files/fraction-$n.tex" || fail "Save As .tex wrote no file"
  saved=$(tr -d ' \n' <"$files/fraction-$n.tex")
  echo "step 14: ${keys}: ink $(field "$typed" ink), saved ${saved}"
  case $saved in
    *'\frac{1}{n}'*) ;;
    *) fail "after ${keys} the formula is ${saved}, not the fraction 1 over n" ;;
  esac
done

# The formula as Save writes it into FILE, a LaTeX file the document is saved in: its text
# without the byte order mark, spaces and line ends (a line ends in \break).
saved_formula() {
  rm -f "$1"
  menu_command miFile MathSaveAction1
  if question=$(question_or_file "$1" ""); then click_button Yes; fi
  await_file "$1" || fail "Save wrote no file $(basename "$1")"
  sed '1s/^\xEF\xBB\xBF//' "$1" | tr -d ' \r\n'
}

# 15. The end of a line that ends in a break and the start of the next are two caret places:
# the end of the first line of ab, Enter, cd is reached by Ctrl+Home then End, by a click right
# of it, by Up from the end of cd and by Left from the start of cd, and a key typed there ends
# the first line.
step=15
# The Symbols page again, with the editor's places.
read_geometry
click_line "$(need '$1 == "tab" && $4 == "pgcMain" && $2 == "0"' "no Symbols tab")"
places
steps_file=$files/steps.tex
clear_formula
type_text ab
keys Return
type_text cd
menu_command miFile MathSaveAsAction1
file_dialog '\*\.tex' "$steps_file"
if question=$(question_or_file "$steps_file" ""); then click_button Yes; fi
await_file "$steps_file" || fail "Save As .tex wrote no file"
lines=$(shot lines $editor)
n=0
for reach in "ctrl+Home End" click "Up" "Home Left"; do
  n=$((n + 1))
  clear_formula
  type_text ab
  keys Return
  type_text cd
  case $reach in
    click)
      # Right of the first line, in the upper half of the two lines' ink.
      click_at $(($(field "$lines" right) + 20)) $(($(field "$lines" top) + ($(field "$lines" bottom) - $(field "$lines" top)) / 4))
      ;;
    *) keys $reach ;;
  esac
  shot "line-end-$n" $editor >/dev/null
  type_text E
  shot "line-end-$n-typed" $editor >/dev/null
  formula=$(saved_formula "$steps_file")
  echo "step 15: ab, Enter, cd, ${reach}, E: ${formula}"
  case $reach in
    # Up from the end of cd lands on the first line, at the place nearest to it.
    Up) case $formula in 'Eab\breakcd' | 'aEb\breakcd' | 'abE\breakcd') ;; *) false ;; esac ;;
    *) [ "$formula" = 'abE\breakcd' ] ;;
  esac || fail "after ab, Enter, cd, ${reach}, E the formula is ${formula}, not ab and E on the first line and cd on the second"
done

# 16. A one-key input mode ends on anything but a character it maps: after Ctrl+T and Escape,
# Ctrl+G and Left, Ctrl+K and an Open whose file dialog is dismissed, x is a plain x.
step=16
n=0
for event in "ctrl+t Escape" "ctrl+g Left" "ctrl+k Open"; do
  n=$((n + 1))
  clear_formula
  type_text a
  read -r mode after <<<"$event"
  keys "$mode"
  case $after in
    Open)
      menu_command miFile MathOpenAction1
      question=$(other_window) || fail "Open showed no window"
      if [ "$(line_text "$question")" = "Confirm" ]; then click_button No; fi
      await '$1 == "widget" && $2 == "fileNameEdit"' || fail "no file dialog"
      other_window >/dev/null || fail "the file dialog did not become active"
      xdotool key Escape
      await_gone '$1 == "widget" && $2 == "fileNameEdit"' || fail "Escape did not close the file dialog"
      settle
      ;;
    *) keys "$after" ;;
  esac
  type_text x
  shot "plain-x-$n" $editor >/dev/null
  formula=$(saved_formula "$steps_file")
  echo "step 16: a, ${event}, x: ${formula}"
  case $after in
    # Left moved the caret before a.
    Left) [ "$formula" = xa ] ;;
    *) [ "$formula" = ax ] ;;
  esac || fail "after a, ${event}, x the formula is ${formula}, not a and a plain x"
done

# 17. Files are read as what they hold: LaTeX text in a file named .mml opens as its formula
# (and Save writes LaTeX back); XML whose root is not math, in a .txt, is refused with a message
# that names MathML; Save As a .docx name is refused with a message that points to Export,
# writes no file, and the document keeps its file. The messages in Russian, then in English.
step=17
printf '%s\n' '<svg/>' >"$files/shape.txt"
printf '%s\n' '\sqrt{p}' >"$files/latex.mml"
# open_file FILTER FILE: File > Open (No to a question about changes), the file by the filter.
open_file() {
  local question
  menu_command miFile MathOpenAction1
  question=$(other_window) || fail "Open showed no window"
  read_geometry
  if [ -z "$(geometry_where '$1 == "widget" && $2 == "fileNameEdit"')" ]; then click_button "$no"; fi
  file_dialog "$1" "$2"
}
# refusal NAME WHY: the text of the box in front, with a screenshot NAME of it; Return closes
# it. Fails with WHY when no box comes.
refusal() {
  local box text
  box=$(other_window) || fail "$2"
  read_geometry
  text=$(printf '%s\n' "$geometry" | awk -F'\t' '$1 == "widget" && $2 == "qt_msgbox_label" { print $10 }')
  shot "$1" $(line_rect "$box") >/dev/null
  xdotool key Return
  no_other_window || fail "Return did not close the box"
  echo "$text"
}
# refused_files LANGUAGE LOAD_ERROR SAVE_ERROR: the XML file that is no MathML opened, refused
# with a load error that names MathML; Save As x.docx refused with a save error about .docx,
# no x.docx written; Save then writes the document's own file, latex.mml. The messages in
# $xml_refused and $docx_refused.
refused_files() {
  open_file '' "$files/shape.txt"
  xml_refused=$(refusal "xml-refused-$1" "the XML file that is no MathML opened without a message")
  echo "step 17: ${1}: the XML file: '${xml_refused}'"
  [[ "$xml_refused" == "$2"*MathML* ]] || fail "the box on opening the XML file is no load error that names MathML"
  menu_command miFile MathSaveAsAction1
  file_dialog 'MathML' "$files/x.docx"
  question_or_file "$files/x.docx" "" >/dev/null || fail "Save As x.docx wrote the file"
  docx_refused=$(refusal "docx-refused-$1" "Save As x.docx showed no message")
  echo "step 17: ${1}: Save As x.docx: '${docx_refused}'"
  [[ "$docx_refused" == "$3"*.docx* ]] || fail "the box after Save As x.docx is no save error about .docx"
  [ ! -e "$files/x.docx" ] || fail "Save As x.docx wrote the file"
  type_text y
  formula=$(saved_formula "$files/latex.mml")
  echo "step 17: ${1}: Save then wrote latex.mml: ${formula}"
  [ ! -e "$files/x.docx" ] || fail "Save As x.docx wrote the file"
  [[ "$formula" == *'\sqrt{p}'* && "$formula" == *y* ]] || fail "after the refusals Save did not write the document's formula into its file"
}
# LaTeX text in a .mml file, opened with the MathML filter.
open_file 'MathML' "$files/latex.mml"
read_geometry
[ -z "$(geometry_where "$dialog_window")" ] || fail "the LaTeX text in a .mml file was refused: $(line_text "$(geometry_where '$1 == "widget" && $2 == "qt_msgbox_label"')")"
shot latex-mml $editor >/dev/null
keys ctrl+End
type_text z
formula=$(saved_formula "$files/latex.mml")
echo "step 17: latex.mml opened, z typed at its end, saved: ${formula}"
[ "$formula" = '\sqrt{p}z' ] || fail "latex.mml holding \\sqrt{p} opened and saved as ${formula}"
no=Нет
choose_language miRussian
refused_files russian 'Ошибка при загрузке файла' 'Ошибка при сохранении файла'
no=No
choose_language miEnglish
refused_files english 'Error loading file' 'Error saving file'
[[ "$xml_refused" == "Error loading file"*"holds no formula in the MathML format"* ]] || fail "the message on the XML file is not the one of a refused MathML file"
[[ "$docx_refused" == "Error saving file"*Export* ]] || fail "the message on Save As x.docx does not point to Export"
echo "quillet xvfb: passed"
