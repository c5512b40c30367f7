#!/usr/bin/env bash
# scripts/format.sh --check names each text split over lines, by file and line, and nothing
# else: a literal continued by the next line's literal, or in the program by one joined with +
# or <<, is named; a text's own line end, a numeric escape C++ can only end at a literal's
# end, a quoted word in a comment and a test's table row may end a line before a literal. In
# a git tree it checks new files not yet added too. A copy of the script runs in a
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

QString joined()
{
    return QStringLiteral("Select the encrypted file using the toolbar button, Decrypt File, ")
           + QStringLiteral("or the menu option.");
}
CPP
cat >"$scratch/src/Streamed.cpp" <<'CPP'
#include <QDebug>

void streamed()
{
    qWarning() << "No private folder for the hand-over socket:"
               << "later launches start programs of their own";
}
CPP
# A test's table streams its row's values with <<: no text is split there.
cat >"$scratch/tests/Rows.cpp" <<'CPP'
#include <QTest>

void rows()
{
    QTest::newRow("a row")
        << QStringLiteral("tooOpen") << QStringList{QStringLiteral("open")};
}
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
found=$(sed -n 's/^  //p' "$scratch/out" | sort)
line_of() { grep -n "$2" "$scratch/$1" | head -n 1 | cut -d: -f1; }
wanted=$(printf '%s\n' "src/Streamed.cpp:$(line_of src/Streamed.cpp 'socket:"$')" \
  "src/Texts.cpp:$(line_of src/Texts.cpp 'or the "$')" \
  "src/Texts.cpp:$(line_of src/Texts.cpp 'File, ")$')" | sort)
if [ "$found" != "$wanted" ]; then
  printf 'format.sh --check named:\n%s\nwanted only:\n%s\nits output:\n' "$found" "$wanted" >&2
  cat "$scratch/out" >&2
  exit 1
fi

# In a git tree, a new file not yet added is checked too.
git -C "$scratch" init -q
rm "$scratch/src/Texts.cpp" "$scratch/src/Streamed.cpp"
git -C "$scratch" add src/Whole.h
printf 'int  badly_formatted ( ) ;\n' >"$scratch/src/New.h"
if "$scratch/scripts/format.sh" --check >"$scratch/out" 2>&1 \
  || ! grep -qx '  src/New.h' "$scratch/out"; then
  echo "format.sh --check did not name src/New.h, a new file not yet added to git; its output:" >&2
  cat "$scratch/out" >&2
  exit 1
fi
