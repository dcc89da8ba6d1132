#!/usr/bin/env bash
# Installs a build into a fresh prefix and checks the usual layout: the
# programs in bin/ (test in libexec/), the workbench's graphics sets in
# share/brivana/, a menu entry and an icon for each windowed program; then
# that the installed solver answers, that the installed test finds its Prolog
# code and that the installed workbench finds its sets there.
#   install_test.sh BUILD_DIR WORK_DIR
set -euo pipefail
build=$1
work=$2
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
"$prefix/bin/taveloq-prolog" --version | grep -q "^taveloq-prolog " || { echo "installed taveloq-prolog did not answer"; exit 1; }

# B. P. Barnes, Schweizerische Schachzeitung 2008: 1.d5!
answer=$("$prefix/bin/brivana-solve" --request alfabeta,n,n "c38,p37,r46,p53,R27,P56,A15,D75,P34,P44,T31,T41")
[ "$answer" = "ok,P4445" ] || { echo "installed brivana-solve answered: $answer"; exit 1; }

# The installed move-list program runs the Prolog code from share/: with
# the kings alone, White's king on e1 has five moves.
printf 'R51,r58' > "$work/kings.txt"
"$prefix/libexec/brivana/test" -- "<$work/kings.txt" "#>$work/kings_mosse.txt"
white=$(head -n 1 "$work/kings_mosse.txt" | tr ',' '\n' | grep -c .)
[ "$white" -eq 5 ] || { echo "installed test listed $white White moves"; cat "$work/kings_mosse.txt"; exit 1; }

# At its first start the workbench chooses the first set it finds and saves
# it in the settings; without sets it would say so in an error box and save
# nothing.
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/runtime
export QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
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
grep -q "Legno 40 pezzi.bmp" "$settings" 2>/dev/null || {
    echo "the installed workbench saved no graphics set; its output:"
    cat "$work/brivana.log"
    exit 1
}
echo "installed into $prefix; the workbench found its sets, the solver answered"
