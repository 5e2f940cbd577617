#!/usr/bin/env bash
# Glimmet as a user meets it: the program on a virtual X server with a window manager, typed
# into and clicked with xdotool at the places the program reports (xvfb_session.sh); a
# screenshot after each step (kept in OUTPUT_DIR as glimmet-N-name.png) is probed for ink:
#   1. the window opens with the sample integral in the formula area and no error;
#   2. an unfinished fraction puts the error into the status bar and keeps the integral on
#      screen; completing it clears the status bar and shows the fraction;
#   3. with live update off the formula stays until Update is pressed;
#   4. a formula taller than the drawing scrolls by the mouse wheel, by the scroll bar's arrow
#      and by dragging its thumb: each time the picture moves up as far as the bar moved, and
#      back at the top it is the first picture again;
#   5. zoomed out to 70 % and 40 %, a fraction bar in a script and a radical's bar still
#      show: the drawing of a formula whose ink is only the bar (or the bar and the radical
#      sign) keeps dark pixels and reaches as far across as the zoom makes the formula at 100 %.
#   run_glimmet_xvfb.sh GLIMMET SHOT_PROBE OUTPUT_DIR
set -euo pipefail
program=$1
probe_program=$2
output=$3
mkdir -p "$output"

source "$(dirname "$0")/../../../support/xvfb/xvfb_session.sh"
xvfb_session 1024x768x24 "$0" "$@"
start_program "$program"

step=0
fail() {
  echo "glimmet xvfb: FAILED at step ${step}: $*" >&2
  exit 1
}
xdotool search --sync --onlyvisible --name "Formulant Demo" >/dev/null
await '$1 == "window" && $10 == "Formulant Demo" && $9 ~ /active/' || fail "the window did not become active"

shot_prefix=glimmet
# compare BEFORE AFTER [DY]: "differ N vshift V hshift H" over the drawing; with DY
# "differ N match M", how much of AFTER is BEFORE moved up by DY (per thousand).
compare() { "$probe_program" compare "$1" "$2" $drawing ${3:-} 2>/dev/null; }
# drawing_since BEFORE NAME: a screenshot NAME of the drawing compared with BEFORE.
drawing_since() {
  shot "$2" $drawing >/dev/null
  compare "$1" "$(shot_path "$2")"
}
# The drawing (the display control's viewport), the error panel and the status panel.
places() {
  read_geometry || fail "no report of the window's places"
  drawing=$(line_rect "$(geometry_where '$2 == "qt_scrollarea_viewport" && $4 == "mc"')")
  [ -n "$drawing" ] || fail "no drawing on the screen"
}
error_text() { line_text "$(geometry_line widget sbError)"; }
type_formula() {
  click_line "$(geometry_line widget memText)"
  keys ctrl+a
  xdotool type --delay 40 "$1"
  settle
}

# 1. The sample integral, no error.
step=1
places
first=$(shot start $drawing)
first_file=$(shot_path start)
echo "step 1: formula $(field "$first" ink) dark pixels, error '$(error_text)'"
[ "$(field "$first" ink)" -ge 30 ] || fail "no formula at start"
[ "$(error_text)" = "-" ] || fail "an error at start: $(error_text)"

# 2. An unfinished fraction, then the finished one.
step=2
type_formula '\frac{1}{'
places
error=$(error_text)
kept=$(drawing_since "$first_file" unfinished)
echo "step 2: error '${error}', the formula against the first: ${kept}"
[ "$error" != "-" ] || fail "no error in the status bar"
# No part of the typed command reads on its own: the integral stays as it was.
[ "$(field "$kept" differ)" -eq 0 ] || fail "the formula changed on a text that does not read"
step=3
xdotool type --delay 60 '2}'
settle
places
fraction=$(shot fraction $drawing)
fraction_file=$(shot_path fraction)
changed=$(compare "$first_file" "$fraction_file")
echo "step 3: error '$(error_text)', fraction ink $(field "$fraction" ink), against the first: ${changed}"
[ "$(error_text)" = "-" ] || fail "the error stayed"
[ "$(field "$fraction" ink)" -ge 10 ] && [ "$(field "$changed" differ)" -gt 0 ] || fail "no fraction"

# 3. Live update off: typing changes nothing until Update.
step=4
click_line "$(geometry_line widget chkLiveUpdate)"
places
case "$(line_state "$(geometry_line widget chkLiveUpdate)")" in
  *checked*) fail "Live update stayed on" ;;
esac
type_formula 'a+b+c+d+e+f+g+h'
stale=$(drawing_since "$fraction_file" stale)
echo "step 4: without Update, against the fraction: ${stale}"
[ "$(field "$stale" differ)" -eq 0 ] || fail "the formula changed without Update"
step=5
click_line "$(geometry_line widget btnUpdate)"
places
updated=$(drawing_since "$fraction_file" updated)
echo "step 5: after Update, against the fraction: ${updated}"
[ "$(field "$updated" differ)" -gt 0 ] || fail "Update did not show the new text"

# 4. A formula taller than the drawing: twice the font size and forty fractions, pasted into
# the text box, then Update.
step=6
click_line "$(geometry_line widget cbMathFontSize)"
keys ctrl+a
type_text 20
keys Return
type_formula '\frac{x_{i}^{2}+\sqrt{y_{i}}}{1+e^{-it}}+'
xdotool key ctrl+a ctrl+c End
for _ in $(seq 2 40); do xdotool key ctrl+v; done
click_line "$(geometry_line widget btnUpdate)"
await '$3 == "QScrollBar" && $4 == "mc" && $9 ~ /vertical/ && $9 !~ /max=0,/' ||
  fail "no vertical scroll bar for a formula taller than the drawing"
places
bar=$(geometry_where '$3 == "QScrollBar" && $4 == "mc" && $9 ~ /vertical/')
top=$(state_value "$bar" value)
shot top $drawing >/dev/null
top_file=$(shot_path top)
echo "step 6: the bar $(line_state "$bar")"
[ "$top" -eq 0 ] || fail "the tall formula does not start at the top"

# scrolled NAME BEFORE_FILE BEFORE_VALUE: after a scroll, the bar moved on and the picture
# moved up as far; leaves the screenshot's path in $shot_file and the bar's value in $value.
scrolled() {
  local name=$1 before_file=$2 before=$3 moved
  places
  value=$(state_value "$(geometry_where '$3 == "QScrollBar" && $4 == "mc" && $9 ~ /vertical/')" value)
  shot "$name" $drawing >/dev/null
  shot_file=$(shot_path "$name")
  moved=$(compare "$before_file" "$shot_file" $((value - before)))
  echo "step ${step}: ${name}: the bar from ${before} to ${value}; the picture: ${moved}"
  [ "$value" -gt "$before" ] || fail "${name} did not move the scroll bar"
  [ "$(field "$moved" differ)" -gt 0 ] || fail "${name} moved the bar, but the drawing stayed"
  [ "$(field "$moved" match)" -ge 990 ] ||
    fail "${name} moved the bar by $((value - before)) pixels, but the picture did not move up as far"
}
step=7
read -r x y w h <<<"$drawing"
click_at $((x + w / 2)) $((y + h / 2)) 5
scrolled wheel "$top_file" "$top"
step=8
click_at $(rect_centre "$(state_value "$bar" add)")
scrolled arrow "$shot_file" "$value"
step=9
bar=$(geometry_where '$3 == "QScrollBar" && $4 == "mc" && $9 ~ /vertical/')
read -r tx ty < <(rect_centre "$(state_value "$bar" slider)")
# A short drag: the picture keeps a part of the last one to find the move by.
xdotool mousemove "$tx" "$ty" mousedown 1
settle
xdotool mousemove "$tx" $((ty + 10))
settle
xdotool mousemove "$tx" $((ty + 20))
settle
xdotool mouseup 1
settle
scrolled thumb "$shot_file" "$value"
step=10
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click --repeat 60 --delay 20 4
settle
places
back=$(drawing_since "$top_file" back-at-top)
echo "step 10: back at the top, against the first picture there: ${back}"
[ "$(state_value "$(geometry_where '$3 == "QScrollBar" && $4 == "mc" && $9 ~ /vertical/')" value)" -eq 0 ] ||
  fail "the wheel did not scroll back to the top"
[ "$(field "$back" differ)" -eq 0 ] || fail "back at the top, the drawing is not the first picture"

# 5. Rules zoomed out. zoom_to PERCENT: the zoom slider to PERCENT (40 .. 500, in its steps of
# 10) by its keys.
zoom_to() {
  places
  click_line "$(geometry_line widget tbZoom)"
  xdotool key Home
  local i
  for ((i = 40; i < $1; i += 10)); do xdotool key Right; done
  settle
  places
}
# ink_width LINE: how far across the ink of a probe's line reaches (0 without ink).
ink_width() {
  local width=$(($(field "$1" right) - $(field "$1" left) + 1))
  echo $((width > 0 ? width : 0))
}
step=10
for formula in '{}^{\frac{\quad}{\quad}}' '\sqrt{\qquad}'; do
  step=$((step + 1))
  zoom_to 100
  type_formula "$formula"
  click_line "$(geometry_line widget btnUpdate)"
  places
  normal=$(shot rule-100 $drawing)
  full=$(ink_width "$normal")
  echo "step ${step}: ${formula} at 100 %: ${normal}"
  [ "$(error_text)" = "-" ] || fail "${formula} does not read: $(error_text)"
  [ "$(field "$normal" ink)" -ge 1 ] && [ "$full" -gt 0 ] || fail "no rule at 100 %"
  for zoom in 70 40; do
    zoom_to "$zoom"
    small=$(shot "rule-${zoom}" $drawing)
    width=$(ink_width "$small")
    echo "step ${step}: at ${zoom} %: ${small}"
    [ "$(field "$small" ink)" -ge 1 ] || fail "the rule of ${formula} vanished at ${zoom} %"
    # Three quarters of the width the zoom gives, for the rounding of a small drawing.
    [ $((width * 400)) -ge $((full * zoom * 3)) ] ||
      fail "at ${zoom} % the ink of ${formula} reaches ${width} pixels across, at 100 % ${full}: the rule is missing"
  done
done
zoom_to 100
echo "glimmet xvfb: passed"
