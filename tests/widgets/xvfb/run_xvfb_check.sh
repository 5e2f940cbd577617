#!/usr/bin/env bash
# The editor control as a user meets it: a real window on a virtual X server, a formula
# typed with the keyboard, then zoomed to 200 % with Ctrl+2; a screenshot after each step
# is probed for glyphs and the caret. The screenshots stay in the build folder as artifacts
# (OUTPUT.png and OUTPUT-zoom.png).
#   run_xvfb_check.sh FORMULA_WINDOW SCREEN_PROBE OUTPUT.png
set -euo pipefail
window_program=$1
probe_program=$2
output=$3
mkdir -p "$(dirname "$output")"

source "$(dirname "$0")/../../support/xvfb_session.sh"
xvfb_session 800x600x24 "$0" "$@"
start_program "$window_program" --steady-caret

wid=$(xdotool search --sync --onlyvisible --name "Formulant editor" | head -n 1)
xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
sleep 0.5
# The minus is translated to U+2212 on its way in.
xdotool type --delay 60 --window "$wid" 'x-y=2'
sleep 0.8
eval "$(xdotool getwindowgeometry --shell "$wid")"
"$probe_program" "$output" "$X" "$Y" "$WIDTH" "$HEIGHT" 60
# Twice the size: the ink spans about twice as far.
xdotool key --window "$wid" ctrl+2
sleep 0.8
"$probe_program" "${output%.png}-zoom.png" "$X" "$Y" "$WIDTH" "$HEIGHT" 180
