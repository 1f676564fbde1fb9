#!/bin/sh
# Proposes the generated levels of the pack with levelgen and writes them as NNN.txt.
# Sources that exist are kept (hand-made and reviewed levels); delete one to propose it anew.
#   levels/generate.sh PATH/TO/levelgen
set -eu
levelgen=${1:?usage: generate.sh PATH/TO/levelgen}
dir=$(dirname "$0")

# number size balls colours min-shots max-shots density tries max-states
plan() {
  n=9
  while [ $n -le 100 ]; do
    if   [ $n -le 14 ]; then echo "$n $((7 + n % 2)) $((1 + n % 2)) $((1 + n % 2)) 3 5 12 150 50000"
    elif [ $n -le 24 ]; then echo "$n $((8 + n % 2)) 2 2 4 7 12 100 50000"
    elif [ $n -le 40 ]; then echo "$n $((9 + n % 3)) $((2 + n % 2)) $((2 + n % 2)) 6 10 14 40 80000"
    elif [ $n -le 60 ]; then echo "$n $((10 + n % 3)) 3 $((2 + n % 2)) 8 12 15 30 100000"
    elif [ $n -le 80 ]; then echo "$n $((11 + n % 3)) 3 $((2 + n % 2)) 10 15 18 20 120000"
    else                     echo "$n $((12 + n % 4)) 3 2 14 24 18 15 120000"
    fi
    n=$((n + 1))
  done
}

plan | while read -r n size balls colours min max density tries states; do
  file=$dir/$(printf '%03d' "$n").txt
  [ -e "$file" ] && continue
  for attempt in 1 2 3 4; do
    seed=$((n * 100 + attempt))
    if "$levelgen" --seed $seed --size $size --balls $balls --colours $colours \
         --shots $min $max --density $density --tries $tries --max-states $states > "$file.new"; then
      mv "$file.new" "$file"
      echo "$file: $(sed -n 2p "$file")"
      break
    fi
    rm -f "$file.new"
  done
  [ -e "$file" ] || echo "$file: no candidate found" >&2
done
