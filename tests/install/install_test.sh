#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs a build into a fresh prefix and checks the usual layout: the
# programs in bin/ (test in libexec/), the workbench's graphics sets in
# share/brivana/, a menu entry and an icon for each windowed program; then
# that the installed solver answers, that the installed engines (the Prolog
# ones included) answer over the engine link, that the installed test finds
# its Prolog code, that the installed filetto starts and that the installed
# workbench finds its sets there.
#   install_test.sh BUILD_DIR WORK_DIR LINK_ASK
# LINK_ASK is the test's own client of the engine link (tests/install/LinkAsk.cpp).
set -euo pipefail
build=$1
work=$2
link_ask=$3
rm -rf "$work"
mkdir -p "$work"
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" > "$work/install.log"

for file in bin/brivana bin/filetto bin/brivana-solve bin/filetto-solve bin/taveloq bin/morrenquil \
            "share/brivana/Graphics sets/Legno 40.txt" "share/brivana/Graphics sets/Legno 40 pezzi.bmp" \
            share/applications/brivana.desktop share/applications/filetto.desktop \
            share/icons/hicolor/scalable/apps/brivana.svg share/icons/hicolor/scalable/apps/filetto.svg \
            share/man/man6/brivana.6 share/man/man6/filetto.6 share/man/man1/brivana-solve.1 \
            share/man/man1/filetto-solve.1 share/man/man1/taveloq.1 share/man/man1/morrenquil.1 \
            share/man/man1/taveloq-prolog.1 share/man/man1/morrenquil-prolog.1 \
            share/doc/brivana/README.md share/doc/brivana/engine-link.md share/doc/brivana/LICENSE \
            share/brivana-prolog/about.pl; do
    [ -e "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
for program in bin/brivana bin/filetto bin/brivana-solve bin/filetto-solve bin/taveloq bin/morrenquil \
               bin/taveloq-prolog bin/morrenquil-prolog libexec/brivana/test; do
    [ -x "$prefix/$program" ] || { echo "not a program: $program"; exit 1; }
done
# test would hide the system's test in bin/.
[ ! -e "$prefix/bin/test" ] || { echo "test installed into bin/"; exit 1; }
# The sets are found in share/, not beside the installed program.
[ ! -e "$prefix/bin/Graphics sets" ] || { echo "graphics sets installed into bin/"; exit 1; }

# The manual pages carry the programs' own words.
grep -q "versione e licenza" "$prefix/share/man/man1/taveloq.1" || { echo "taveloq.1 lacks its options"; exit 1; }
grep -q "è una richiesta" "$prefix/share/man/man1/taveloq.1" || { echo "taveloq.1 lost its accents"; exit 1; }
# The installed Prolog engines find their code.
# The output is read whole before it is looked at: grep -q on a pipe ends at
# its first match and, with pipefail, fails a program still writing.
version=$("$prefix/bin/taveloq-prolog" --version) && [[ $version == "taveloq-prolog "* ]] ||
    { echo "installed taveloq-prolog did not answer"; exit 1; }

# The programs run as a user would, in folders of the test's own: settings,
# data, and the runtime folder where the engine link's services live.
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/runtime
export QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# B. P. Barnes, Schweizerische Schachzeitung 2008: 1.d5!
barnes="c38,p37,r46,p53,R27,P56,A15,D75,P34,P44,T31,T41"
answer=$("$prefix/bin/brivana-solve" --request alfabeta,n,n "$barnes")
[ "$answer" = "ok,P4445" ] || { echo "installed brivana-solve answered: $answer"; exit 1; }

# The installed engines, started over the engine link and asked over a real
# socket: the mate-in-two engines hand the key move to the service the
# workbench would listen on, the three-in-a-row engines answer a request
# (X to move wins at once on the third cell: cell 3, a win).
export TAVELOQ_IDLE_MS=2000 MORRENQUIL_IDLE_MS=2000 TAVELOQ_PROLOG_IDLE_MS=2000 MORRENQUIL_PROLOG_IDLE_MS=2000
export TAVELOQ_REPLY_SERVICE=banco-installato TAVELOQ_PROLOG_REPLY_SERVICE=banco-installato
for engine in taveloq taveloq-prolog; do
    answer=$("$link_ask" execute "$prefix/bin/$engine" alfabeta,n,n "$barnes" banco-installato) ||
        { echo "installed $engine did not answer over the engine link"; exit 1; }
    [ "$answer" = "ok,P4445" ] || { echo "installed $engine answered over the engine link: $answer"; exit 1; }
done
for engine in morrenquil morrenquil-prolog; do
    answer=$("$link_ask" request "$prefix/bin/$engine" alfabeta,9 "XX OO    ") ||
        { echo "installed $engine did not answer over the engine link"; exit 1; }
    [ "$answer" = "3,1" ] || { echo "installed $engine answered over the engine link: $answer"; exit 1; }
done

# The installed move-list program runs the Prolog code from share/: with
# the kings alone, White's king on e1 has five moves.
printf 'R51,r58' > "$work/kings.txt"
"$prefix/libexec/brivana/test" -- "<$work/kings.txt" "#>$work/kings_mosse.txt"
white=$(head -n 1 "$work/kings_mosse.txt" | tr ',' '\n' | grep -c .)
[ "$white" -eq 5 ] || { echo "installed test listed $white White moves"; cat "$work/kings_mosse.txt"; exit 1; }

# At its first start the workbench chooses the first set it finds and saves
# it in the settings; without sets it would say so in an error box and save
# nothing.
# The installed filetto names itself and its options, and starts: it is
# still running when the workbench, started after it, has found its sets.
version=$("$prefix/bin/filetto" --version) && [[ $version == "filetto "* ]] ||
    { echo "installed filetto did not give its version"; exit 1; }
usage=$("$prefix/bin/filetto" --help) && [[ $usage == *"Uso: filetto"* ]] ||
    { echo "installed filetto did not give its options"; exit 1; }
(cd "$work" && exec "$prefix/bin/filetto") > "$work/filetto.log" 2>&1 &
game=$!

settings=$XDG_CONFIG_HOME/Quarvex/Brivana.conf
(cd "$work" && exec "$prefix/bin/brivana") > "$work/brivana.log" 2>&1 &
workbench=$!
for _ in $(seq 150); do
    grep -q "Legno 40 pezzi.bmp" "$settings" 2>/dev/null && break
    kill -0 "$workbench" 2>/dev/null || break
    sleep 0.2
done
kill "$workbench" 2>/dev/null || true
wait "$workbench" 2>/dev/null || true
game_running=0
kill -0 "$game" 2>/dev/null && game_running=1
kill "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true
grep -q "Legno 40 pezzi.bmp" "$settings" 2>/dev/null || {
    echo "the installed workbench saved no graphics set; its output:"
    cat "$work/brivana.log"
    exit 1
}
[ "$game_running" -eq 1 ] || {
    echo "the installed filetto ended at its start; its output:"
    cat "$work/filetto.log"
    exit 1
}
echo "installed into $prefix; the workbench found its sets, filetto started, the solver and the engines answered"
