#!/usr/bin/env bash
# scripts/format.sh --check names each text split over lines, by file and line, and nothing
# else: a text's own line end, a numeric escape C++ can only end at a literal's end, and a
# quoted word in a comment may end a line before a literal. A copy of the script runs in a
# scratch tree without git, formatted first so that only the splits stand out.
set -euo pipefail
source_dir="$1"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/scripts" "$scratch/src" "$scratch/tests" "$scratch/bench"
cp "$source_dir/scripts/format.sh" "$scratch/scripts/"
cp "$source_dir/.clang-format" "$scratch/"
cat >"$scratch/src/Texts.cpp" <<'CPP'
#include <QString>

QString split()
{
    return QStringLiteral("Select the encrypted file using the toolbar button, Decrypt File, or the "
                          "menu option.");
}

QString lines()
{
    return QStringLiteral("Encryption Warning: 1001\nYou Attempted an Unsupported Operation\n"
                          "Did You Attempt to Encrypt a Bundle ?");
}

const char *escaped()
{
    return "a\x01"
           "b.txt";
}

// Named "Batch"
const char *quoted = "Batch";
CPP
cat >"$scratch/src/Whole.h" <<'CPP'
// A header whose texts are whole: "Continue"
inline const char *whole()
{
    return "Decryption Warning: 1002";
}
CPP
"$scratch/scripts/format.sh"
if "$scratch/scripts/format.sh" --check >"$scratch/out" 2>&1; then
  echo "format.sh --check passed a text split over lines" >&2
  exit 1
fi
found=$(sed -n 's/^  //p' "$scratch/out")
wanted="src/Texts.cpp:$(grep -n 'or the "$' "$scratch/src/Texts.cpp" | cut -d: -f1)"
if [ "$found" != "$wanted" ]; then
  printf 'format.sh --check named:\n%s\nwanted only %s; its output:\n' "$found" "$wanted" >&2
  cat "$scratch/out" >&2
  exit 1
fi
