#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every program answers --help and --version and ends, and refuses an
# option it does not know, before it opens a window or serves the engine
# link (an engine that served would leave its socket in the runtime folder).
#   standard_options_test.sh BIN_DIR WORK_DIR VERSION
set -euo pipefail
bin=$1
work=$2
version=$3
rm -rf "$work"
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime TMPDIR=$work/runtime QT_QPA_PLATFORM=offscreen
failed=0
fail() { echo "$1"; failed=1; }
for program in brivana filetto brivana-solve filetto-solve taveloq morrenquil taveloq-prolog morrenquil-prolog test; do
    out=$(timeout 20 "$bin/$program" --version) || fail "$program --version ended with $?"
    [ "$(head -n 1 <<< "$out")" = "$program $version" ] || fail "$program --version said: $(head -n 1 <<< "$out")"
    grep -q "GPL versione 3 o successiva" <<< "$out" || fail "$program --version names no licence"
    out=$(timeout 20 "$bin/$program" --help) || fail "$program --help ended with $?"
    grep -q "^Uso: $program" <<< "$out" || fail "$program --help said: $(head -n 1 <<< "$out")"
    grep -q -- "--version" <<< "$out" || fail "$program --help does not list --version"
    status=0
    err=$(timeout 20 "$bin/$program" --sconosciuta 2>&1 >/dev/null) || status=$?
    [ "$status" -eq 2 ] || fail "$program --sconosciuta ended with $status"
    grep -q "opzione sconosciuta: --sconosciuta" <<< "$err" || fail "$program --sconosciuta said: $err"
done
leftovers=$(find "$work/runtime" -mindepth 1 | head -n 5)
[ -z "$leftovers" ] || fail "something served the engine link: $leftovers"
exit $failed
