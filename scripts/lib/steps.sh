# Sourced by the scripts: one line per step on the terminal, the step's own
# output (package manager, compiler) in a log whose path is shown on failure.
#   step_log_init NAME     log to $ORVANE_LOG_DIR (default build/logs)/NAME.log
#   step "Building" cmd... runs cmd; prints "Building ... ok" or the failure

step_log_init() {
  local dir=${ORVANE_LOG_DIR:-$PWD/build/logs}
  mkdir -p "$dir"
  STEP_LOG=$dir/$1.log
  : >"$STEP_LOG"
}

step() {
  local text=$1 status=0
  shift
  printf '%s ... ' "$text"
  { echo "=== $text: $*"; } >>"$STEP_LOG"
  "$@" >>"$STEP_LOG" 2>&1 </dev/null || status=$?
  if [ $status -eq 0 ]; then
    echo ok
    return 0
  fi
  echo "FAILED (exit $status)"
  echo "--- last lines of $STEP_LOG:" >&2
  tail -n 25 "$STEP_LOG" >&2
  echo "--- full log: $STEP_LOG" >&2
  exit $status
}

# The apt-get prefix: sudo unless we are root.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# install_missing PACKAGE...: installs those not yet installed, as one step.
install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  step "Updating the package lists" as_root apt-get update
  step "Installing ${missing[*]}" as_root env DEBIAN_FRONTEND=noninteractive \
       apt-get install -y --no-install-recommends "${missing[@]}"
}
