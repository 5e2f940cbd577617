# Sourced by the checks that drive a program on a virtual X server as a user's desktop does:
# the server, a window manager (which places, activates and focuses windows as on a real
# desktop), and the program's report of where its controls are (FORMULANT_GEOMETRY_REPORT),
# so that no check depends on the fonts of the machine it runs on.
#
# xvfb_session SCREEN SCRIPT ARGS...: the first time, runs SCRIPT ARGS again on a new virtual
# X server whose screen is SCREEN (such as 1024x768x24) and does not come back; inside it,
# starts the window manager and makes Qt use that server instead of the offscreen platform.
# pause SECONDS: waits without starting a process (the waits below poll fifty times a second for
# minutes; a sleep process each time costs more than the check's own work): a read with a
# time-out from a pipe that nobody writes to.
exec {pause_fd}<> <(:)
pause() {
  read -r -t "$1" -u "$pause_fd" || true
}

xvfb_session() {
  local screen=$1
  shift
  if [ -z "${FORMULANT_IN_XVFB:-}" ]; then
    export FORMULANT_IN_XVFB=1
    exec xvfb-run -a -s "-screen 0 $screen" "$@"
  fi
  unset QT_QPA_PLATFORM
  session_files=$(mktemp -d)
  export FORMULANT_GEOMETRY_REPORT=$session_files/geometry
  # The window manager says when it manages the screen by running its start-up command.
  openbox --sm-disable --startup "touch $session_files/wm-ready" >/dev/null 2>&1 &
  wm_pid=$!
  local deadline=$((SECONDS + xvfb_patience))
  until [ -e "$session_files/wm-ready" ] || [ "$SECONDS" -ge "$deadline" ]; do
    pause 0.05
  done
  [ -e "$session_files/wm-ready" ] || { echo "xvfb session: the window manager did not start" >&2; exit 1; }
  trap 'end_session' EXIT
}

end_session() {
  if [ -n "${pid:-}" ]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  kill "$wm_pid" 2>/dev/null || true
  wait "$wm_pid" 2>/dev/null || true
  rm -rf "$session_files" ${cleanup_paths:-}
}

# start_program COMMAND ARGS...: starts the program in the background as $pid; it is stopped
# when the script exits, together with the window manager and whatever the script lists in
# $cleanup_paths.
start_program() {
  "$@" &
  pid=$!
}

# How long, in seconds, a check waits at most for the program to show what a step expects (a
# report, a window, a file, a picture): generous, so that a slow or busy machine only makes a
# check slower, while a program that never gets there still fails the check with a message.
xvfb_patience=${FORMULANT_XVFB_PATIENCE:-90}

# read_geometry: a fresh report of the program's places into $geometry (see
# view/geometry_report.h for its lines): the old one is deleted and the program writes the
# next from its event loop, within a tenth of a second when it is idle.
read_geometry() {
  rm -f "$FORMULANT_GEOMETRY_REPORT"
  local deadline=$((SECONDS + xvfb_patience))
  until [ -s "$FORMULANT_GEOMETRY_REPORT" ] || [ "$SECONDS" -ge "$deadline" ]; do
    pause 0.02
  done
  geometry=$(cat "$FORMULANT_GEOMETRY_REPORT" 2>/dev/null || true)
  if [ -z "$geometry" ]; then
    echo "xvfb session: the program wrote no geometry report in ${xvfb_patience} s" >&2
    return 1
  fi
}

# settle: comes back once the program has handled the keys and clicks sent to it so far and
# drawn what they changed. The input is at the program when xdotool ends; the report is
# written from the program's event loop, which handles events, repaints and runs timers one
# after the other, so a second fresh report means the loop went round after the input had
# arrived. $geometry is then the report of that moment.
settle() {
  read_geometry && read_geometry && return 0
  echo "xvfb session: the program stopped answering" >&2
  exit 1
}

# geometry_where CONDITION: the first line of $geometry for which the awk CONDITION holds, over
# the fields $1 kind, $2 name, $3 class, $4 owner, $5..$8 the rectangle, $9 state, $10 text.
geometry_where() {
  printf '%s\n' "$geometry" | awk -F'\t' "($1) { print; exit }"
}
# geometry_count CONDITION: how many lines of $geometry the CONDITION holds for.
geometry_count() {
  printf '%s\n' "$geometry" | awk -F'\t' "($1) { ++n } END { print n + 0 }"
}
# geometry_line KIND NAME [OWNER]: the first line of that kind, name and owner ("*" for any).
geometry_line() {
  printf '%s\n' "$geometry" | awk -F'\t' -v kind="$1" -v name="$2" -v owner="${3:-*}" \
    '$1 == kind && (name == "*" || $2 == name) && (owner == "*" || $4 == owner) { print; exit }'
}
# The rectangle "X Y W H", the middle "X Y", the state and the text of a report line.
line_rect() { printf '%s\n' "$1" | cut -f5-8 | tr '\t' ' '; }
line_centre() { printf '%s\n' "$1" | awk -F'\t' '{ print int($5 + $7 / 2), int($6 + $8 / 2) }'; }
line_state() { printf '%s\n' "$1" | cut -f9; }
line_text() { printf '%s\n' "$1" | cut -f10; }
# state_value LINE KEY: the value of KEY=VALUE in the line's state ("X:Y:W:H" rectangles too).
state_value() { line_state "$1" | tr ',' '\n' | sed -n "s/^$2=//p" | head -n 1; }

# await CONDITION [SECONDS]: reads reports until a line meets the awk CONDITION (as for
# geometry_where), for SECONDS ($xvfb_patience) at most; the line is left in $found (empty on
# time-out, which also fails).
await() {
  local deadline=$((SECONDS + ${2:-$xvfb_patience}))
  found=
  while :; do
    read_geometry || return 1
    found=$(geometry_where "$1")
    [ -n "$found" ] && return 0
    [ "$SECONDS" -lt "$deadline" ] || return 1
  done
}
# await_gone CONDITION [SECONDS]: reads reports until no line meets the CONDITION (a window
# closed, a menu gone), for SECONDS ($xvfb_patience) at most; fails on time-out.
await_gone() {
  local deadline=$((SECONDS + ${2:-$xvfb_patience}))
  while :; do
    read_geometry || return 1
    [ -z "$(geometry_where "$1")" ] && return 0
    [ "$SECONDS" -lt "$deadline" ] || return 1
  done
}
# await_file FILE [SECONDS]: waits until FILE is there and not empty, for SECONDS
# ($xvfb_patience) at most; fails on time-out.
await_file() {
  local deadline=$((SECONDS + ${2:-$xvfb_patience}))
  until [ -s "$1" ]; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    pause 0.05
  done
}

# keys KEY...: the keys pressed one after the other (as xdotool key names them), handled.
keys() {
  xdotool key "$@"
  settle
}
# type_text TEXT: TEXT typed, handled.
type_text() {
  xdotool type --delay 15 "$1"
  settle
}

# Two clicks of one button close in time and place make a double click: a click near the last
# one waits out the rest of the double-click interval first (Qt's 400 ms, with room to spare).
last_click=
last_click_time=0
double_click_apart() {
  local x=$1 y=$2 button=$3 lx ly lb dx dy now rest
  if [ -n "$last_click" ]; then
    read -r lx ly lb <<<"$last_click"
    dx=$((x - lx))
    dy=$((y - ly))
    now=${EPOCHREALTIME/./}
    rest=$((last_click_time + 600000 - now))
    if [ "$button" = "$lb" ] && [ "${dx#-}" -le 10 ] && [ "${dy#-}" -le 10 ] && [ "$rest" -gt 0 ]; then
      pause "$(printf '0.%06d' "$rest")"
    fi
  fi
  last_click="$x $y $button"
  last_click_time=${EPOCHREALTIME/./}
}
# click_at X Y [BUTTON]: a click of the button (1, the left, by default), handled. The server
# takes one client's requests in order, so the click lands where the pointer was moved (a
# move that waits for the pointer to arrive can wait long when it is there already).
click_at() {
  double_click_apart "$1" "$2" "${3:-1}"
  xdotool mousemove "$1" "$2" click "${3:-1}"
  settle
}
# click_line LINE [BUTTON]: a click in the middle of a report line's rectangle.
click_line() {
  local x y
  if [ -z "$1" ]; then
    echo "xvfb session: nothing to click on" >&2
    exit 1
  fi
  read -r x y < <(line_centre "$1")
  click_at "$x" "$y" "${2:-1}"
}
# rect_centre X:Y:W:H: "X Y" of the middle of a rectangle given in a state.
rect_centre() { echo "$1" | awk -F: '{ print int($1 + $3 / 2), int($2 + $4 / 2) }'; }

# Screenshots: shot NAME X Y W H [RRGGBB] takes one, kept as shot_path NAME
# (OUTPUT/PREFIX-STEP-NAME.png from $output, $shot_prefix and $step), and prints the probe's
# line for the rectangle ("ink N left L top T right R bottom B colour C ..."); field LINE KEY
# reads a value of such a line.
shot_path() { printf '%s/%s-%d-%s.png' "$output" "$shot_prefix" "$step" "$1"; }
shot() {
  local name=$1
  shift
  "$probe_program" shot "$(shot_path "$name")" "$@" 2>/dev/null
}
field() { echo "$1" | awk -v key="$2" '{ for (i = 1; i < NF; ++i) if ($i == key) print $(i + 1) }'; }
