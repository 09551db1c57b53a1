#!/usr/bin/env bash
# Keeps the C++ files a change touches in the .clang-format style (Debian's clang-format).
#
# The change is what lies between the base and the work tree: the base is
# $KIV_FORMAT_BASE when set, else where the branch left main, else (on main itself) the
# commit before HEAD. For each C++ file the change touches:
#   - a file that was formatted at the base must stay formatted, whole;
#   - a file that was not (the tree has not been formatted once yet) must have its
#     changed lines formatted, so touching an old file does not force its rewrite.
# Files the change does not touch are not looked at: they are as they were.
#   scripts/check-format.sh          report, exit 1 on a fault
#   scripts/check-format.sh --fix    format what the check would refuse
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
fix=false
[[ "${1:-}" == "--fix" ]] && fix=true

format=$(command -v clang-format || true)
format_diff=$(command -v clang-format-diff || true)
if [[ -z "$format" || -z "$format_diff" ]]; then
    echo "check-format: clang-format is not installed (scripts/packages.txt), skipped"
    exit 0
fi
if ! git rev-parse --git-dir >/dev/null 2>&1; then
    echo "check-format: not a git work tree, skipped"
    exit 0
fi

base=${KIV_FORMAT_BASE:-}
if [[ -z "$base" ]] && git rev-parse --verify -q main >/dev/null; then
    base=$(git merge-base HEAD main)
    [[ "$base" == "$(git rev-parse HEAD)" ]] && base=""
fi
if [[ -z "$base" ]]; then
    base=$(git rev-parse --verify -q HEAD~1 || true)
fi
if [[ -z "$base" ]]; then
    echo "check-format: no base to compare with, skipped"
    exit 0
fi

mapfile -t files < <(git diff --name-only --diff-filter=AM "$base" -- '*.cpp' '*.h' |
    grep -v '^tests/cmake/layering/' || true)
faults=0
for f in "${files[@]}"; do
    [[ -f "$f" ]] || continue
    was_formatted=false
    if git cat-file -e "$base:$f" 2>/dev/null; then
        if git show "$base:$f" | "$format" --assume-filename="$f" | cmp -s - <(git show "$base:$f"); then
            was_formatted=true
        fi
    else
        # A new file starts formatted.
        was_formatted=true
    fi
    if $was_formatted; then
        if ! "$format" "$f" | cmp -s - "$f"; then
            if $fix; then
                "$format" -i "$f"
            else
                echo "check-format: $f is not formatted (clang-format -i $f)"
                faults=$((faults + 1))
            fi
        fi
    else
        patch=$(git diff -U0 --no-color "$base" -- "$f" | "$format_diff" -p1 || true)
        if [[ -n "$patch" ]]; then
            if $fix; then
                git diff -U0 --no-color "$base" -- "$f" | "$format_diff" -p1 -i
            else
                echo "check-format: changed lines of $f are not formatted:"
                echo "$patch" | head -20
                faults=$((faults + 1))
            fi
        fi
    fi
done
if ((faults > 0)); then
    echo "check-format: $faults file(s) to format; scripts/check-format.sh --fix formats them"
    exit 1
fi
echo "check-format: ${#files[@]} touched file(s) in style"
