#!/usr/bin/env bash
# vesnor-web (SQLite) killed with SIGKILL again and again while clients upload, each time started
# again on the same data and port. The clients behave as the program does: every upload has an
# Idempotency-Key, and one without a reply is sent again with the same key until a reply comes.
# Checks that every acknowledged upload is stored, that none is stored twice (acknowledged or
# not) and that nothing else is stored. Loopback only; ends by itself (about 30 s for 20 kills).
#
#   scripts/web-zabiti.sh [ZABITI] [KLIENTU] [SEMINKO]     (default 20 kills, 4 clients, random seed)
#   VESNOR_BUILD_DIR selects the build folder (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
SLOZKA_SESTAVENI=${VESNOR_BUILD_DIR:-build}
WEB="$PWD/$SLOZKA_SESTAVENI/bin/vesnor-web"
ZABITI=${1:-20}
KLIENTU=${2:-4}
SEMINKO=${3:-$(($(date +%s) % 100000))}
[ -x "$WEB" ] || { echo "Chybí $WEB; sestavte nejdřív cíl vesnor-web." >&2; exit 1; }
command -v sqlite3 >/dev/null || { echo "Chybí sqlite3 (balíček sqlite3)." >&2; exit 1; }

PRACOVNI=$(mktemp -d /tmp/vesnor-zabiti-web-XXXXXX)
PID_WEB=""
PID_KLIENTU=()
uklid() {
    touch "$PRACOVNI/konec"
    for pid in "${PID_KLIENTU[@]}"; do kill "$pid" 2>/dev/null || true; done
    [ -n "$PID_WEB" ] && kill -KILL "$PID_WEB" 2>/dev/null
    wait 2>/dev/null || true
    [ -n "${ZACHOVAT:-}" ] || rm -rf "$PRACOVNI"
}
trap uklid EXIT

PORT=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
ADRESA="http://127.0.0.1:$PORT"
spust() {
    "$WEB" --data "$PRACOVNI/data" --port "$PORT" --tichy >> "$PRACOVNI/web.out" 2>> "$PRACOVNI/web.err" &
    PID_WEB=$!
    for _ in $(seq 100); do
        curl -fs -o /dev/null --max-time 1 "$ADRESA/zarun_funkce.php?co=kategorie&typ=3" && return 0
        kill -0 "$PID_WEB" 2>/dev/null || break
        sleep 0.05
    done
    echo "Služba se nespustila:" >&2; tail -5 "$PRACOVNI/web.err" >&2; exit 1
}

HESLO_MD5=$(printf 'zabiti-heslo' | md5sum | cut -d' ' -f1)
klient() { # number; uploads until the file "konec" appears, each one until it is acknowledged
    local k=$1 i=0 klic nadpis odpoved pokusu
    while [ ! -e "$PRACOVNI/konec" ]; do
        i=$((i + 1))
        klic="zabiti-$k-$i-$(od -An -tx8 -N8 /dev/urandom | tr -d ' ')"
        nadpis="zabiti $k-$i"
        for ((pokusu = 1; pokusu <= 200; ++pokusu)); do
            odpoved=$(curl -sS --max-time 5 -H "Idempotency-Key: $klic" -F odeslano=1 -F "login=zabiti$k" \
                -F "heslo=$HESLO_MD5" -F typ=3 -F hodnoceni=-1 -F zobrazitkomu=0 -F nezobrazit=0 -F cas= \
                -F polozky1= -F polozky2= -F polozky3= -F polozky4= -F datum=2010-02-13 -F "nadpis=$nadpis" \
                -F obsah=text -F poznamky= "$ADRESA/zarun_pridat.php" 2>/dev/null | tr -d '\r') || odpoved=""
            if [ "$(sed -n 2p <<< "$odpoved")" = "$(printf 'Zážitek byl úspěšně přidán!' | iconv -f UTF-8 -t CP1250)" ]; then
                echo "$(sed -n 3p <<< "$odpoved") $nadpis $pokusu" >> "$PRACOVNI/potvrzeno.$k"
                break
            fi
            sleep 0.05
        done
        [ "$pokusu" -le 200 ] || { echo "Klient $k: nahrání $nadpis nepotvrzeno ani po 200 pokusech" >&2; exit 1; }
    done
}

spust
for ((k = 1; k <= KLIENTU; ++k)); do
    curl -fsS -o /dev/null --data "login=zabiti$k&heslo=zabiti-heslo&heslo2=zabiti-heslo" "$ADRESA/registrace.php"
done
for ((k = 1; k <= KLIENTU; ++k)); do
    klient "$k" &
    PID_KLIENTU+=($!)
done

# Kills at random moments 0.3 to 1.2 s apart, so some land in the slow password check, some in
# the write and some between requests.
RANDOM=$SEMINKO
echo "vesnor-web: $ZABITI zabití, $KLIENTU klientů, semínko $SEMINKO, složka $PRACOVNI"
for ((n = 1; n <= ZABITI; ++n)); do
    sleep "$(awk -v ms=$((300 + RANDOM % 900)) 'BEGIN { printf "%.3f", ms / 1000 }')"
    kill -KILL "$PID_WEB"
    wait "$PID_WEB" 2>/dev/null || true
    spust
done
sleep 1
touch "$PRACOVNI/konec"
for pid in "${PID_KLIENTU[@]}"; do wait "$pid"; done
PID_KLIENTU=()

cat "$PRACOVNI"/potvrzeno.* > "$PRACOVNI/potvrzeno"
sqlite3 "$PRACOVNI/data/vesnor-web.sqlite" "SELECT id FROM zazitky ORDER BY id" > "$PRACOVNI/ulozeno"
potvrzenych=$(wc -l < "$PRACOVNI/potvrzeno")
opakovanych=$(awk '$4 > 1' "$PRACOVNI/potvrzeno" | wc -l)
ulozenych=$(wc -l < "$PRACOVNI/ulozeno")
ztracenych=$(comm -23 <(cut -d' ' -f1 "$PRACOVNI/potvrzeno" | sort) <(sort "$PRACOVNI/ulozeno") | wc -l)
zdvojenych=$(sqlite3 "$PRACOVNI/data/vesnor-web.sqlite" \
    "SELECT count(*) FROM (SELECT nadpis FROM zazitky GROUP BY nadpis HAVING count(*) > 1)")
id_dvakrat=$(cut -d' ' -f1 "$PRACOVNI/potvrzeno" | sort | uniq -d | wc -l)
echo "potvrzených nahrání $potvrzenych (po opakování $opakovanych), řádků v databázi $ulozenych," \
    "ztracených $ztracenych, uložených dvakrát $zdvojenych, id potvrzených dvakrát $id_dvakrat"
[ "$potvrzenych" -gt 0 ] && [ "$ztracenych" -eq 0 ] && [ "$zdvojenych" -eq 0 ] && [ "$id_dvakrat" -eq 0 ] \
    && [ "$ulozenych" -eq "$potvrzenych" ] || { echo "SELHALO" >&2; exit 1; }
