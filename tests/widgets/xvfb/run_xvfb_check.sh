#!/usr/bin/env bash
# The editor control as a user meets it: a real window on a virtual X server with a window
# manager (xvfb_session.sh), a formula typed with the keyboard, then zoomed to 200 % with
# Ctrl+2; a screenshot after each step is probed, in the control's frame as the program
# reports it, for glyphs and the caret. The screenshots stay in the build folder as artifacts
# (OUTPUT.png and OUTPUT-zoom.png).
#   run_xvfb_check.sh FORMULA_WINDOW SCREEN_PROBE OUTPUT.png
set -euo pipefail
window_program=$1
probe_program=$2
output=$3
mkdir -p "$(dirname "$output")"

source "$(dirname "$0")/../../support/xvfb/xvfb_session.sh"
xvfb_session 800x600x24 "$0" "$@"
start_program "$window_program" --steady-caret

xdotool search --sync --onlyvisible --name "Formulant editor" >/dev/null
# The control's frame as the program reports it, once the window is active.
await '$1 == "window" && $9 ~ /active/' 10 || { echo "editor xvfb: the window did not become active" >&2; exit 1; }
read_geometry
area=$(line_rect "$(geometry_line widget control)")
settle
# The minus is translated to U+2212 on its way in. Each step waits until the program has
# handled the input and drawn it (settle), then takes its screenshot.
xdotool type --delay 60 'x-y=2'
settle
"$probe_program" "$output" $area 60
# Twice the size: the ink spans about twice as far.
xdotool key ctrl+2
settle
"$probe_program" "${output%.png}-zoom.png" $area 180
