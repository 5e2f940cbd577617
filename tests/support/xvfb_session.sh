# Sourced by the checks that drive a program on a virtual X server.
#
# xvfb_session SCREEN SCRIPT ARGS...: the first time, runs SCRIPT ARGS again on a new virtual
# X server whose screen is SCREEN (such as 1024x768x24) and does not come back; inside it,
# makes Qt use that server instead of the offscreen platform.
xvfb_session() {
  local screen=$1
  shift
  if [ -z "${FORMULANT_IN_XVFB:-}" ]; then
    export FORMULANT_IN_XVFB=1
    exec xvfb-run -a -s "-screen 0 $screen" "$@"
  fi
  unset QT_QPA_PLATFORM
}

# start_program COMMAND ARGS...: starts the program in the background as $pid; it is stopped
# when the script exits, together with whatever the script lists in $cleanup_paths.
start_program() {
  "$@" &
  pid=$!
  trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf ${cleanup_paths:-}' EXIT
}
