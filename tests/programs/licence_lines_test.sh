#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file of the project says its licence in its first comment,
# so a file copied out of the tree still carries it.
#   licence_lines_test.sh SOURCE_DIR
set -euo pipefail
cd "$1"
missing=$(find . \( -path ./.git -o -path './build*' -o -path ./fuzz/corpus -o -path ./fuzz/reproducers \) -prune -o \
               -type f \( -name '*.cpp' -o -name '*.h' -o -name CMakeLists.txt -o -name '*.pl' -o -name '*.pl.in' \
                          -o -name '*.sh' -o -name '*.sh.in' -o -name '*.py' -o -name '*.desktop' -o -name '*.svg' \) \
               -print | sort | while read -r file; do
    head -n 3 "$file" | grep -q 'SPDX-License-Identifier: GPL-3.0-or-later' || echo "$file"
done)
if [ -n "$missing" ]; then
    echo "files without the licence line:"
    echo "$missing"
    exit 1
fi
