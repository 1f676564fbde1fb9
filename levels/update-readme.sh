#!/bin/sh
# Rewrites the pack table of README.md (between the two table markers) from the sources.
#   levels/update-readme.sh PATH/TO/packtable
set -eu
packtable=${1:?usage: update-readme.sh PATH/TO/packtable}
dir=$(dirname "$0")
table=$(mktemp)
trap 'rm -f "$table" "$table.readme"' EXIT
"$packtable" "$dir"/[0-9][0-9][0-9].txt > "$table"
awk -v table="$table" '
  /<!-- pack table begin -->/ { print; while ((getline line < table) > 0) print line; skip = 1; next }
  /<!-- pack table end -->/ { skip = 0 }
  !skip { print }
' "$dir/README.md" > "$table.readme"
mv "$table.readme" "$dir/README.md"
