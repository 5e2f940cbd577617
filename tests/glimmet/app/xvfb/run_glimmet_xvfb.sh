#!/usr/bin/env bash
# Glimmet as a user meets it: the program on a virtual X server with a window manager, typed
# into and clicked with xdotool at the places the program reports (xvfb_session.sh); a
# screenshot after each step (kept in OUTPUT_DIR as glimmet-N-name.png) is probed for ink:
#   1. the window opens with the sample integral in the formula area and no error;
#   2. an unfinished fraction puts the error into the status bar and keeps the integral on
#      screen; completing it clears the status bar and shows the fraction;
#   3. with live update off the formula stays until Update is pressed.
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
await '$1 == "window" && $10 == "Formulant Demo" && $9 ~ /active/' 10 || fail "the window did not become active"

# shot NAME X Y W H: a screenshot kept as glimmet-STEP-NAME.png (shot_path NAME), and the
# probe's line for the rectangle.
shot_path() { printf '%s/glimmet-%d-%s.png' "$output" "$step" "$1"; }
shot() {
  local name=$1
  shift
  "$probe_program" shot "$(shot_path "$name")" "$@" 2>/dev/null
}
field() { echo "$1" | awk -v key="$2" '{ for (i = 1; i < NF; ++i) if ($i == key) print $(i + 1) }'; }
# compare BEFORE AFTER: "differ N vshift V hshift H" over the drawing.
compare() { "$probe_program" compare "$1" "$2" $drawing 2>/dev/null; }
# The drawing (the display control's viewport), the error panel and the status panel.
places() {
  read_geometry || fail "no report of the window's places"
  drawing=$(line_rect "$(geometry_where '$2 == "qt_scrollarea_viewport" && $4 == "mc"')")
  [ -n "$drawing" ] || fail "no drawing on the screen"
}
error_text() { line_text "$(geometry_line widget sbError)"; }
type_formula() {
  click_line "$(geometry_line widget memText)" 1 0.3
  xdotool key ctrl+a
  xdotool type --delay 40 "$1"
  sleep 1.2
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
shot unfinished $drawing >/dev/null
kept=$(compare "$first_file" "$(shot_path unfinished)")
echo "step 2: error '${error}', the formula against the first: ${kept}"
[ "$error" != "-" ] || fail "no error in the status bar"
# No part of the typed command reads on its own: the integral stays as it was.
[ "$(field "$kept" differ)" -eq 0 ] || fail "the formula changed on a text that does not read"
step=3
xdotool type --delay 60 '2}'
sleep 1.2
places
fraction=$(shot fraction $drawing)
fraction_file=$(shot_path fraction)
changed=$(compare "$first_file" "$fraction_file")
echo "step 3: error '$(error_text)', fraction ink $(field "$fraction" ink), against the first: ${changed}"
[ "$(error_text)" = "-" ] || fail "the error stayed"
[ "$(field "$fraction" ink)" -ge 10 ] && [ "$(field "$changed" differ)" -gt 0 ] || fail "no fraction"

# 3. Live update off: typing changes nothing until Update.
step=4
click_line "$(geometry_line widget chkLiveUpdate)" 1 0.5
places
case "$(line_state "$(geometry_line widget chkLiveUpdate)")" in
  *checked*) fail "Live update stayed on" ;;
esac
type_formula 'a+b+c+d+e+f+g+h'
shot stale $drawing >/dev/null
stale=$(compare "$fraction_file" "$(shot_path stale)")
echo "step 4: without Update, against the fraction: ${stale}"
[ "$(field "$stale" differ)" -eq 0 ] || fail "the formula changed without Update"
step=5
click_line "$(geometry_line widget btnUpdate)" 1 1.2
places
shot updated $drawing >/dev/null
updated=$(compare "$fraction_file" "$(shot_path updated)")
echo "step 5: after Update, against the fraction: ${updated}"
[ "$(field "$updated" differ)" -gt 0 ] || fail "Update did not show the new text"

echo "glimmet xvfb: passed"
