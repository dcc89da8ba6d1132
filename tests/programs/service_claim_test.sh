#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The programs that serve the engine link, run as the user runs them: of two
# started at the same moment on one service exactly one holds it and the
# other says so; and a program ended by SIGINT, SIGTERM or SIGHUP leaves no
# socket file behind.
#   service_claim_test.sh BIN_DIR WORK_DIR
set -uo pipefail
# Job control, so that the programs started in the background do not
# inherit SIGINT ignored, as a shell without it would start them.
set -m
bin=$1
work=$2
rm -rf "$work"
mkdir -p "$work/runtime" "$work/config"
chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config HOME=$work QT_QPA_PLATFORM=offscreen
export TAVELOQ_IDLE_MS=60000 MORRENQUIL_IDLE_MS=60000
socket_dir=$XDG_RUNTIME_DIR/dde
failed=0
fail() { echo "FAIL: $1"; failed=1; }

# Waits up to 20 s for the socket file of a service.
wait_for_socket() {  # wait_for_socket SERVICE
    for _ in $(seq 200); do
        [ -S "$socket_dir/$1.dde" ] && return 0
        sleep 0.1
    done
    return 1
}

# Waits up to 20 s for a process to end.
wait_gone() {  # wait_gone PID
    for _ in $(seq 200); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    return 1
}

# Two engines at once: one serves, the other ends at once with status 1.
for round in $(seq 8); do
    "$bin/taveloq" 2> "$work/a.err" & a=$!
    "$bin/taveloq" 2> "$work/b.err" & b=$!
    wait_for_socket taveloq || fail "round $round: no taveloq registered"
    sleep 1
    alive=0
    for pid in $a $b; do kill -0 "$pid" 2>/dev/null && alive=$((alive + 1)); done
    [ "$alive" -eq 1 ] || fail "round $round: $alive taveloq serve at once"
    taken=$(cat "$work/a.err" "$work/b.err" | grep -c "the service taveloq is already registered by another program")
    [ "$taken" -eq 1 ] || fail "round $round: $taken taveloq said the service is taken"
    kill -TERM $a $b 2>/dev/null
    wait $a $b 2>/dev/null
done

# Two workbenches at once: both run, one holds its service, the other says so.
for round in $(seq 3); do
    "$bin/brivana" 2> "$work/a.err" & a=$!
    "$bin/brivana" 2> "$work/b.err" & b=$!
    wait_for_socket brivana || fail "round $round: no workbench registered"
    for _ in $(seq 200); do
        grep -q "already registered" "$work/a.err" "$work/b.err" && break
        sleep 0.1
    done
    taken=$(cat "$work/a.err" "$work/b.err" | grep -c "the service brivana is already registered by another program")
    [ "$taken" -eq 1 ] || fail "round $round: $taken workbenches said the service is taken"
    kill -TERM $a $b 2>/dev/null
    wait $a $b 2>/dev/null
done
[ -e "$socket_dir/brivana.dde" ] && fail "the workbenches left their socket"

# Each signal that ends a program removes its socket.
for program in taveloq morrenquil brivana taveloq-prolog; do
    for signal in INT TERM HUP; do
        "$bin/$program" 2> "$work/err" & pid=$!
        if ! wait_for_socket "$program"; then
            fail "$program did not register: $(cat "$work/err")"
            kill -KILL $pid; wait $pid 2>/dev/null
            continue
        fi
        kill -"$signal" $pid
        wait_gone $pid || { fail "$program ignored SIG$signal"; kill -KILL $pid; }
        wait $pid 2>/dev/null
        [ -e "$socket_dir/$program.dde" ] && fail "$program ended by SIG$signal left its socket"
        rm -f "$socket_dir/$program.dde"
    done
done
exit $failed
