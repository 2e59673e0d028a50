# wait-until.sh, sourced by the shell tests: `wait_until SECONDS COMMAND...` runs COMMAND until
# it succeeds (0) or SECONDS have passed (1), the shell's form of WaitFor.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}
