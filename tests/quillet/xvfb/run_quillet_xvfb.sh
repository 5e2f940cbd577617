#!/usr/bin/env bash
# Quillet as a user meets it: the program on a virtual X server, driven with xdotool; a
# screenshot after each step (kept in OUTPUT_DIR as quillet-N-name.png) is probed for ink with
# quillet_probe:
#   1. the window opens with the erf sample, six menus and the two picker tabs;
#   2. a fraction typed from the template keys (a over b); a right click in its numerator
#      opens the fraction's popup menu, taller than the one of a plain row;
#   3. Insert > Matrix... 3 x 3 with brackets gives a matrix; Delete Row on a one-row matrix
#      removes it;
#   4. Font Color from the drop-down palette turns the selected glyph red;
#   5. Languages > Russian turns the menus, a dialog and the status hints Russian, and back;
#   6. Save As .eqx and Open give the same formula; Save As .tex asks the lossy question, and
#      the Save after it asks nothing;
#   7. Export writes PNG, SVG, JPEG and BMP files that read back;
#   8. closing with changes asks to save, and Cancel keeps the window;
#   9. a double click on the alpha cell inserts alpha at the caret.
#   run_quillet_xvfb.sh QUILLET QUILLET_PROBE OUTPUT_DIR
set -euo pipefail
program=$1
probe_program=$2
output=$3
mkdir -p "$output"

source "$(dirname "$0")/../../support/xvfb_session.sh"
xvfb_session 1024x768x24 "$0" "$@"
files=$(mktemp -d)
cleanup_paths=$files
start_program "$program"

wid=$(xdotool search --sync --onlyvisible --name "Formulant Editor Demo" | head -n 1)
xdotool windowmove --sync "$wid" 0 0 2>/dev/null || true
# Taller than its design size, so that the popup menus open over the window's white editor.
xdotool windowsize --sync "$wid" 686 740 2>/dev/null || true
xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
sleep 2

fail() {
  echo "quillet xvfb: FAILED at step ${step}: $*" >&2
  exit 1
}
step=0
# probe NAME X Y W H [RRGGBB]: "ink N left L top T right R bottom B colour C" of a screen part,
# with the screenshot kept as quillet-STEP-NAME.png.
probe() {
  local name=$1
  shift
  "$probe_program" shot "$(printf '%s/quillet-%d-%s.png' "$output" "$step" "$name")" "$@" 2>/dev/null
}
field() { echo "$1" | awk -v key="$2" '{ for (i = 1; i < NF; ++i) if ($i == key) print $(i + 1) }'; }
click() { xdotool mousemove --sync "$1" "$2" sleep 0.2 click "${3:-1}"; sleep "${4:-0.6}"; }
# A menu of the menu bar, then one of its items.
menu_item() {
  click "$1" 8 1 0.6
  click "$2" "$3" 1 1.2
}
window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true; }
# The windows on the screen other than the main one.
other_window() { xdotool search --onlyvisible --name "." 2>/dev/null | grep -v "^${wid}$" | head -n 1 || true; }
# Clicks the editor's empty part and empties the formula.
clear_formula() {
  click 400 600
  xdotool key ctrl+a Delete
  sleep 0.3
}
# The file dialog: a filter picked from its list (0 is the first; -1 keeps the one shown),
# then the file name. The name box and the type box lie along the dialog's lower edge.
file_dialog() {
  local filter=$1 name=$2 dialog
  dialog=$(other_window)
  [ -n "$dialog" ] || fail "no file dialog"
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  local x=$((X + WIDTH / 2)) name_y=$((Y + HEIGHT - 54)) type_y=$((Y + HEIGHT - 24))
  if [ "$filter" -ge 0 ]; then
    click "$x" "$type_y" 1 0.5
    xdotool key Home
    for _ in $(seq 1 "$filter"); do xdotool key Down; done
    xdotool key Return
    sleep 0.3
  fi
  click "$x" "$name_y" 1 0.2
  xdotool key ctrl+a
  xdotool type --delay 15 "$name"
  xdotool key Return
  sleep 1.2
}

# Places: the editor below the picker, the menu bar, the tabs, the status bar.
editor=(2 226 682 480)
menubar=(0 0 686 20)
tabs=(0 20 180 24)
status=(0 $((740 - 20)) 400 18)

# 1. The sample, six menus, two tabs.
step=1
start=$(probe start "${editor[@]}")
bar_english=$(field "$(probe menus "${menubar[@]}")" ink)
tabs_ink=$(field "$(probe tabs "${tabs[@]}")" ink)
echo "step 1: formula ink $(field "$start" ink), menu bar ink ${bar_english}, tabs ink ${tabs_ink}"
[ "$(field "$start" ink)" -ge 300 ] || fail "no sample formula"
[ "$(field "$start" right)" -ge 300 ] || fail "the sample is too short for the erf series"
[ "$bar_english" -ge 150 ] || fail "no menu captions"
[ "$tabs_ink" -ge 60 ] || fail "no picker tabs"
# Each of the six menus opens with items of its own.
for x in 20 56 96 141 187 230; do
  closed=$(field "$(probe "closed-$x" $((x - 15)) 22 200 120)" ink)
  click "$x" 8 1 0.5
  opened=$(field "$(probe "menu-$x" $((x - 15)) 22 200 120)" ink)
  xdotool key Escape
  sleep 0.3
  [ "$opened" -ne "$closed" ] || fail "the menu at x=${x} did not open"
done

# 2. A fraction from the template keys, then the popup menu in its numerator.
step=2
clear_formula
xdotool key ctrl+2
xdotool type c
click 400 300 3 0.8
plain_menu=$(probe plain-menu 410 295 270 400)
xdotool key Escape
sleep 0.4
clear_formula
xdotool key ctrl+t f
xdotool type a
xdotool key Right
xdotool type b
sleep 0.5
fraction=$(probe fraction "${editor[@]}")
echo "step 2: fraction ink $(field "$fraction" ink), height $(( $(field "$fraction" bottom) - 226 ))"
[ "$(field "$fraction" ink)" -ge 60 ] || fail "no fraction"
click 17 239 3 0.8
numerator_menu=$(probe numerator-menu 40 232 300 470)
xdotool key Escape
sleep 0.4
numerator_height=$(( $(field "$numerator_menu" bottom) - $(field "$numerator_menu" top) ))
plain_height=$(( $(field "$plain_menu" bottom) - $(field "$plain_menu" top) ))
echo "step 2: popup menu height ${numerator_height} in the numerator, ${plain_height} in a plain row"
[ "$plain_height" -ge 100 ] || fail "no popup menu over a plain row"
# Skewed, Linear, Fraction Bar, Alignment, Bar Thickness and a separator more.
[ "$numerator_height" -ge $((plain_height + 90)) ] || fail "no fraction items in the numerator's menu"

# 3. A 3 x 3 matrix with brackets; Delete Row on a one-row matrix removes it.
step=3
clear_formula
menu_item 141 172 251
dialog=$(other_window)
[ -n "$dialog" ] || fail "no matrix dialog"
dialog_english=$(xdotool getwindowname "$dialog")
probe matrix-dialog 0 0 700 420 >/dev/null
xdotool key alt+c ctrl+a
xdotool type 3
xdotool key alt+r ctrl+a
xdotool type 3
xdotool key Return
sleep 1
matrix=$(probe matrix "${editor[@]}")
matrix_height=$(( $(field "$matrix" bottom) - $(field "$matrix" top) ))
echo "step 3: matrix ink $(field "$matrix" ink), height ${matrix_height}"
[ "$(field "$matrix" ink)" -ge 300 ] || fail "no matrix"
[ "$matrix_height" -ge 80 ] || fail "the matrix has not three rows"
clear_formula
menu_item 141 172 251
xdotool key alt+c ctrl+a
xdotool type 3
xdotool key alt+r ctrl+a
xdotool type 1
xdotool key Return
sleep 1
row=$(probe one-row "${editor[@]}")
[ "$(field "$row" ink)" -ge 100 ] || fail "no one-row matrix"
click 89 253 3 0.8
xdotool mousemove --sync 135 464 sleep 0.8 mousemove 300 464 sleep 0.3 mousemove 343 464 sleep 0.3
probe delete-menu 0 0 686 740 >/dev/null
xdotool click 1
sleep 0.8
deleted=$(probe row-deleted "${editor[@]}")
echo "step 3: one-row matrix right edge $(field "$row" right), after Delete Row $(field "$deleted" right)"
# Nothing but the caret at the start is left.
[ "$(field "$row" right)" -ge 100 ] || fail "the one-row matrix is too narrow"
[ "$(field "$deleted" right)" -lt 40 ] || fail "Delete Row left the one-row matrix"

# 4. Font Color from the palette.
step=4
clear_formula
xdotool key ctrl+4
xdotool type x
xdotool key shift+Left
menu_item 96 137 121
probe palette 0 0 686 400 >/dev/null
click 169 268 1 0.5
xdotool key End
sleep 0.5
red=$(probe red-glyph "${editor[@]}" FF0000)
echo "step 4: red pixels $(field "$red" colour)"
[ "$(field "$red" colour)" -ge 40 ] || fail "the glyph did not turn red"

# 5. Russian and back: menus, a dialog, a status hint.
step=5
click 141 8 1 0.6
xdotool mousemove --sync 200 95
sleep 0.6
hint_english=$(field "$(probe hint-english "${status[@]}")" ink)
xdotool key Escape
sleep 0.3
click 187 8 1 0.6
xdotool mousemove --sync 230 139 sleep 0.6 mousemove 380 139 sleep 0.2 mousemove 416 161 sleep 0.3 click 1
sleep 1
bar_russian=$(field "$(probe menus-russian "${menubar[@]}")" ink)
click 203 8 1 0.6
xdotool mousemove --sync 260 95
sleep 0.6
hint_russian=$(field "$(probe hint-russian "${status[@]}")" ink)
echo "step 5: menu bar ink ${bar_english} / ${bar_russian}, hint ink ${hint_english} / ${hint_russian}"
[ "$bar_russian" -ne "$bar_english" ] || fail "the menus stayed English"
[ "$hint_russian" -ge 50 ] && [ "$hint_russian" -ne "$hint_english" ] || fail "the status hint stayed English"
click 235 251 1 1.2
dialog=$(other_window)
[ -n "$dialog" ] || fail "no matrix dialog in Russian"
dialog_russian=$(xdotool getwindowname "$dialog")
probe dialog-russian 0 0 700 420 >/dev/null
echo "step 5: dialog title '${dialog_english}' / '${dialog_russian}'"
[ "$dialog_russian" != "$dialog_english" ] || fail "the dialog stayed English"
xdotool key Escape
sleep 0.5
click 265 8 1 0.6
xdotool mousemove --sync 286 139 sleep 0.6 mousemove 440 139 sleep 0.2 mousemove 510 139 sleep 0.3 click 1
sleep 1
bar_back=$(field "$(probe menus-english "${menubar[@]}")" ink)
echo "step 5: menu bar ink back in English ${bar_back}"
[ "$bar_back" -eq "$bar_english" ] || fail "the menus did not come back to English"

# 6. Save As .eqx, change, Open: the saved formula; Save As .tex asks once, Save asks nothing.
step=6
saved=$(probe saved "${editor[@]}" FF0000)
menu_item 20 60 95
file_dialog -1 "$files/doc.eqx"
[ -s "$files/doc.eqx" ] || fail "Save As wrote no file"
click 400 600
xdotool key End
xdotool type yy
sleep 0.3
changed=$(probe changed "${editor[@]}" FF0000)
menu_item 20 55 51
[ -n "$(window_named Confirm)" ] || fail "Open did not ask about the changes"
probe open-asks 0 0 686 400 >/dev/null
xdotool key alt+n
sleep 1
file_dialog -1 "$files/doc.eqx"
opened=$(probe opened "${editor[@]}" FF0000)
echo "step 6: ink saved $(field "$saved" ink), changed $(field "$changed" ink), opened $(field "$opened" ink)"
[ "$(field "$opened" colour)" -eq "$(field "$saved" colour)" ] || fail "Open gave another formula"
# The same glyphs; the caret may stand elsewhere.
edge_saved=$(field "$saved" right)
edge_opened=$(field "$opened" right)
[ $((edge_opened - edge_saved)) -le 6 ] && [ $((edge_saved - edge_opened)) -le 6 ] || fail "Open gave another formula"
[ "$(field "$changed" right)" -gt $((edge_saved + 20)) ] || fail "the change did not show"
menu_item 20 60 95
file_dialog 2 "$files/doc.tex"
questions=0
if [ -n "$(window_named Confirm)" ]; then
  questions=$((questions + 1))
  probe lossy-question 0 0 686 400 >/dev/null
  xdotool key alt+y
  sleep 1
fi
[ -s "$files/doc.tex" ] || fail "Save As .tex wrote no file"
before=$(cat "$files/doc.tex")
click 400 600
xdotool key End
xdotool type z
menu_item 20 48 73
if [ -n "$(window_named Confirm)" ]; then
  questions=$((questions + 1))
  xdotool key alt+y
  sleep 1
fi
echo "step 6: lossy questions ${questions}"
[ "$questions" -eq 1 ] || fail "the lossy question came ${questions} times"
[ "$(cat "$files/doc.tex")" != "$before" ] || fail "Save did not write the LaTeX file"

# 7. Export PNG, SVG, JPEG and BMP.
step=7
for pair in 9:png 10:svg 8:jpg 7:bmp; do
  menu_item 20 59 117
  file_dialog "${pair%%:*}" "$files/export.${pair##*:}"
done
probe exported "${editor[@]}" >/dev/null
for kind in png jpg bmp; do
  picture=$("$probe_program" image "$files/export.$kind" 2>/dev/null) || fail "export.$kind does not read"
  echo "step 7: export.$kind ${picture}"
done
grep -q "<svg" "$files/export.svg" || fail "export.svg holds no SVG"

# 8. Closing with changes asks; Cancel keeps the window.
step=8
click 400 600
xdotool type w
menu_item 20 45 141
[ -n "$(window_named Confirm)" ] || fail "closing did not ask about the changes"
probe close-asks 0 0 686 400 >/dev/null
xdotool key Escape
sleep 0.8
[ -n "$(window_named 'Formulant Editor Demo')" ] || fail "Cancel closed the window"
probe kept 0 0 686 740 >/dev/null

# 9. A double click on the alpha cell inserts alpha at the caret.
step=9
before=$(probe before-alpha "${editor[@]}")
xdotool mousemove --sync 515 118 click --repeat 2 --delay 80 1
sleep 0.8
after=$(probe alpha "${editor[@]}")
echo "step 9: formula right edge $(field "$before" right) -> $(field "$after" right)"
[ "$(field "$after" right)" -gt $(( $(field "$before" right) + 15 )) ] || fail "no alpha at the caret"
echo "quillet xvfb: passed"
