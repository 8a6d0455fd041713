# Sourced by run.sh and web.sh: one short line on the terminal for each step,
# everything the step prints into one log, and the log's end when it fails.
#   steps_log FILE                 where the steps write from now on
#   step WHAT COMMAND...           runs COMMAND as the step WHAT
#   step_value VAR WHAT COMMAND... the same, and its standard output into VAR
#   install_step PACKAGES...       installs those of PACKAGES that are missing

steps_log() {
    STEPS_LOG=$1
    mkdir -p "$(dirname "$STEPS_LOG")"
    : >"$STEPS_LOG"
}

# Ends the script with the log's last lines after a failed step.
step_failed() {
    local status=$1
    echo "failed."
    echo "The end of $STEPS_LOG:"
    tail -n 20 "$STEPS_LOG" | sed 's/^/    /'
    exit "$status"
}

step() {
    local what=$1 start=$SECONDS status=0
    shift
    printf '%s ... ' "$what"
    echo "=== $what" >>"$STEPS_LOG"
    "$@" >>"$STEPS_LOG" 2>&1 </dev/null || status=$?
    [ "$status" -eq 0 ] || step_failed "$status"
    echo "done ($((SECONDS - start)) s)."
}

step_value() {
    local var=$1 what=$2 start=$SECONDS status=0 value
    shift 2
    printf '%s ... ' "$what"
    echo "=== $what" >>"$STEPS_LOG"
    value=$("$@" 2>>"$STEPS_LOG" </dev/null) || status=$?
    [ "$status" -eq 0 ] || step_failed "$status"
    printf -v "$var" '%s' "$value"
    echo "done ($((SECONDS - start)) s)."
}

install_step() {
    local missing
    read -r -a missing <<<"$(missing_packages "$@")"
    [ ${#missing[@]} -eq 0 ] && return 0
    # sudo asks for its password on the terminal itself.
    local count="${#missing[@]} Debian packages"
    [ ${#missing[@]} -ne 1 ] || count="1 Debian package"
    step "Installing $count (apt): ${missing[*]}" need_packages "${missing[@]}"
}
