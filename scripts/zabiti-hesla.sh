#!/usr/bin/env bash
# The password change of a large enciphered diary, killed with SIGKILL at points spread over its
# whole run; after each kill the next start's repair runs and the diary is checked: exactly one
# password holds, every day and picture reads with it as before, no leftover remains.
#   scripts/zabiti-hesla.sh [DNU] [BODU] [SEMINKO]     (default 10000 days, 20 points, random seed)
# Builds the helper in VESNOR_BUILD_DIR (default build); works in VESNOR_ZABITI_DIR (default /tmp).
# A point is a step of the one write path (creating, writing, flushing, renaming, deleting a file,
# flushing a folder): a counting run gives their number N, each point lies at a random step of its
# own equal share of 1..N, and the change kills itself with SIGKILL just before that step (the
# failure hook of the write path, which the tests use too). Steps rather than times, so that the
# short swap at the end gets its share of the points.
set -euo pipefail
cd "$(dirname "$0")/.."

dnu=${1:-10000}
bodu=${2:-20}
seminko=${3:-$(( $(date +%s) % 100000 ))}
slozka=${VESNOR_BUILD_DIR:-build}
cmake --build "$slozka" --target zabiti_hesla -j2 >/dev/null
nastroj="$slozka/bin/zabiti_hesla"

prace=$(mktemp -d "${VESNOR_ZABITI_DIR:-/tmp}/vesnor-zabiti-XXXXXX")
trap 'rm -rf "$prace"' EXIT
echo "Deník: $dnu dnů, $bodu bodů, semínko $seminko, složka $prace"
"$nastroj" vytvor "$prace/vzor" "$dnu"

cp -a "$prace/vzor" "$prace/beh"
zacatek=$(date +%s%N)
kroku=$("$nastroj" pocitej "$prace/beh")
echo "Celá změna hesla: $kroku kroků zápisu, $(( ($(date +%s%N) - zacatek) / 1000000 )) ms"
"$nastroj" over "$prace/beh" | grep -q '^OK nove' || { echo "Celá změna hesla neskončila novým heslem"; exit 1; }

RANDOM=$seminko
vad=0; stare=0; nove=0
printf '| bod | zabita před krokem | změna | po opravě |\n|---|---|---|---|\n'
for (( i = 0; i < bodu; i++ )); do
    od=$(( kroku * i / bodu + 1 ))
    do_=$(( kroku * (i + 1) / bodu ))
    krok=$(( od + (RANDOM * 32768 + RANDOM) % (do_ - od + 1) ))
    rm -rf "$prace/beh"
    cp -a "$prace/vzor" "$prace/beh"
    { "$nastroj" zmen "$prace/beh" "$krok"; } 2>/dev/null && kod=0 || kod=$?
    case $kod in
        0) konec=doběhla ;;
        137) konec=zabita ;;
        *) konec="selhala ($kod)" ;;
    esac
    vysledek=$("$nastroj" over "$prace/beh" || true)
    case "$vysledek" in
        "OK nove"*) nove=$((nove + 1)) ;;
        "OK stare"*) stare=$((stare + 1)) ;;
        *) vad=$((vad + 1)) ;;
    esac
    printf '| %d | %d | %s | %s |\n' $((i + 1)) "$krok" "$konec" "$vysledek"
done
echo "Výsledek: $bodu bodů, staré heslo $stare, nové heslo $nove, vad $vad ($SECONDS s)"
[ "$vad" -eq 0 ]
