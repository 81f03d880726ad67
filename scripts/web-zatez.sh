#!/usr/bin/env bash
# Load test of vesnor-web on loopback: 50 connections for 20 s (wrk), half uploads and half page
# reads, first on SQLite, then on a throw-away PostgreSQL cluster, then two services on that
# cluster behind haproxy with TLS (a self-signed certificate made here), once steady and once with
# one service killed (SIGKILL) at a third of the run and started again at two thirds. Checks that
# every acknowledged upload is stored exactly once and, except during the kill, that no reply was
# an error; prints requests per second and the 99th percentile latency of each, and the errors of
# the kill. Not part of test.sh (it runs for about two minutes).
#
#   scripts/web-zatez.sh            (VESNOR_BUILD_DIR selects the build folder, default build)
#   DOBA=20 SPOJENI=50 scripts/web-zatez.sh
set -euo pipefail
cd "$(dirname "$0")/.."
SLOZKA_SESTAVENI=${VESNOR_BUILD_DIR:-build}
WEB="$PWD/$SLOZKA_SESTAVENI/bin/vesnor-web"
DOBA=${DOBA:-20}
DOBA=${DOBA%s}
SPOJENI=${SPOJENI:-50}
PG_BIN=${VESNOR_PG_BIN:-/usr/lib/postgresql/15/bin}

[ -x "$WEB" ] || { echo "Chybí $WEB; sestavte nejdřív cíl vesnor-web." >&2; exit 1; }
command -v wrk >/dev/null || { echo "Chybí wrk (balíček wrk)." >&2; exit 1; }
command -v haproxy >/dev/null || { echo "Chybí haproxy (balíček haproxy)." >&2; exit 1; }

PRACOVNI=$(mktemp -d /tmp/vesnor-zatez-XXXXXX)
PID_WEB=""
PG_DATA=""
JAKO=()
if [ "$(id -u)" -eq 0 ]; then JAKO=(runuser -u nobody --); fi

PID_PROXY=""
PID_DALSI=()
uklid() {
    [ -n "$PID_WEB" ] && kill "$PID_WEB" 2>/dev/null && wait "$PID_WEB" 2>/dev/null || true
    for pid in "${PID_DALSI[@]}" $PID_PROXY; do kill "$pid" 2>/dev/null || true; done
    [ -n "$PG_DATA" ] && "${JAKO[@]}" "$PG_BIN/pg_ctl" -D "$PG_DATA" -m fast -w stop >/dev/null 2>&1 || true
    [ -n "${ZACHOVAT:-}" ] || rm -rf "$PRACOVNI"
}
trap uklid EXIT

# Text in Windows-1250 as a Lua string with decimal escapes.
lua1250() { printf '%s' "$1" | iconv -f UTF-8 -t CP1250 | od -An -tu1 -v | tr -s ' \n' ' ' | sed 's/ *\([0-9][0-9]*\)/\\\1/g' | tr -d ' '; }

USPECH=$(lua1250 'Zážitek byl úspěšně přidán!')
NADPIS=$(lua1250 'Zátěžový sen č.')
OBSAH=$(lua1250 'Příliš žluťoučký kůň úpěl ďábelské ódy. ')
HESLO_MD5=$(printf 'zatez-heslo' | md5sum | cut -d' ' -f1)

cat > "$PRACOVNI/zatez.lua" <<LUA
-- Odd requests upload an experience, even ones read the home page.
local hranice = "----vesnorzatez"
local citac = 0
local ucet = 0
local vlakna = {}
ids = {}
chyby = 0
odpovedi = 0

function setup(vlakno)
    vlakno:set("cislo", #vlakna + 1)
    table.insert(vlakna, vlakno)
end

local function pole(nazev, hodnota)
    return "--" .. hranice .. "\r\nContent-Disposition: form-data; name=\"" .. nazev .. "\"\r\n\r\n" .. hodnota .. "\r\n"
end

function request()
    citac = citac + 1
    if citac % 2 == 0 then
        return wrk.format("GET", "/")
    end
    ucet = ucet % 5 + 1
    local telo = pole("odeslano", "1") .. pole("login", "zatez" .. ucet) .. pole("heslo", "$HESLO_MD5")
        .. pole("typ", "3") .. pole("kategorie", "31") .. pole("hodnoceni", "3") .. pole("zobrazitkomu", "1")
        .. pole("nezobrazit", "0") .. pole("cas", "") .. pole("polozky1", "Let") .. pole("polozky2", "Jana")
        .. pole("polozky3", "Les") .. pole("polozky4", "voda") .. pole("datum", "2010-02-13")
        .. pole("nadpis", "$NADPIS " .. cislo .. "-" .. citac)
        .. pole("obsah", string.rep("$OBSAH", 20)) .. pole("poznamky", "") .. "--" .. hranice .. "--\r\n"
    return wrk.format("POST", "/zarun_pridat.php",
        {["Content-Type"] = "multipart/form-data; boundary=" .. hranice}, telo)
end

function response(stav, hlavicky, telo)
    odpovedi = odpovedi + 1
    if stav ~= 200 then
        chyby = chyby + 1
        return
    end
    if telo:sub(1, 12) == "vesnor-web\r\n" then
        local radek, id = telo:match("^vesnor%-web\r\n([^\r\n]*)\r\n(%d+)\r\n")
        if radek ~= "$USPECH" or id == nil then
            chyby = chyby + 1
        else
            table.insert(ids, id)
        end
    end
end

function done(souhrn, latence, pozadavky)
    local soubor = io.open(os.getenv("SOUBOR_ID"), "w")
    local vsechny_chyby = 0
    for _, vlakno in ipairs(vlakna) do
        for _, id in ipairs(vlakno:get("ids")) do
            soubor:write(id, "\n")
        end
        vsechny_chyby = vsechny_chyby + vlakno:get("chyby")
    end
    soubor:close()
    local vysledek = io.open(os.getenv("SOUBOR_VYSLEDKU"), "w")
    vysledek:write(string.format("chyby=%d\nchyby_spojeni=%d\npozadavky=%d\nza_sekundu=%.1f\np99_ms=%.2f\np50_ms=%.2f\n",
        vsechny_chyby + souhrn.errors.status, souhrn.errors.connect + souhrn.errors.read + souhrn.errors.write
        + souhrn.errors.timeout, souhrn.requests, souhrn.requests / (souhrn.duration / 1e6),
        latence:percentile(99) / 1000, latence:percentile(50) / 1000))
    vysledek:close()
end
LUA

spust_sluzbu() { # name, extra arguments...
    local nazev=$1; shift
    "$WEB" --data "$PRACOVNI/$nazev" --port 0 --tichy "$@" > "$PRACOVNI/$nazev.out" 2> "$PRACOVNI/$nazev.err" &
    PID_WEB=$!
    for _ in $(seq 100); do
        grep -q "Naslouchám" "$PRACOVNI/$nazev.out" 2>/dev/null && break
        kill -0 "$PID_WEB" 2>/dev/null || { cat "$PRACOVNI/$nazev.err" >&2; exit 1; }
        sleep 0.1
    done
    ADRESA=$(sed -n 's/^Naslouchám na \(http:[^ ]*\)$/\1/p' "$PRACOVNI/$nazev.out")
    ADRESA=${ADRESA%/}
    zahrej "$nazev"
}

zahrej() { # name; accounts and one upload each through ADRESA
    local nazev=$1
    : > "$PRACOVNI/$nazev.zahrati"
    for ucet in 1 2 3 4 5; do
        curl -kfsS -o /dev/null --data "login=zatez$ucet&heslo=zatez-heslo&heslo2=zatez-heslo" "$ADRESA/registrace.php"
        # One upload per account first: the slow password hash runs once, later uploads are checked
        # against the service's memory of it.
        curl -kfsS -F odeslano=1 -F login=zatez$ucet -F heslo=$HESLO_MD5 -F typ=3 -F hodnoceni=-1 \
            -F zobrazitkomu=0 -F nezobrazit=0 -F cas= -F polozky1= -F polozky2= -F polozky3= -F polozky4= \
            -F datum=2010-02-13 -F nadpis=zahrati -F obsah= -F poznamky= "$ADRESA/zarun_pridat.php" \
            | sed -n '3s/\r$//p' >> "$PRACOVNI/$nazev.zahrati"
    done
}

zastav_sluzbu() {
    kill "$PID_WEB"; wait "$PID_WEB" || true; PID_WEB=""
}

mer() { # name, command that prints the stored ids
    local nazev=$1; shift
    echo "== $nazev: $SPOJENI spojení, $DOBA s =="
    SOUBOR_ID="$PRACOVNI/$nazev.id" SOUBOR_VYSLEDKU="$PRACOVNI/$nazev.vysledek" \
        wrk -t2 -c"$SPOJENI" -d"${DOBA}s" --timeout 10s --latency -s "$PRACOVNI/zatez.lua" "$ADRESA" \
        > "$PRACOVNI/$nazev.wrk"
    "$@" > "$PRACOVNI/$nazev.db"
    # shellcheck disable=SC1090
    source "$PRACOVNI/$nazev.vysledek"
    sort "$PRACOVNI/$nazev.id" "$PRACOVNI/${nazev,,}.zahrati" > "$PRACOVNI/$nazev.id.serazene"
    local potvrzene radky zdvojene chybejici navic
    potvrzene=$(wc -l < "$PRACOVNI/$nazev.id.serazene")
    radky=$(wc -l < "$PRACOVNI/$nazev.db")
    zdvojene=$(uniq -d "$PRACOVNI/$nazev.id.serazene" | wc -l)
    chybejici=$(comm -23 "$PRACOVNI/$nazev.id.serazene" <(sort "$PRACOVNI/$nazev.db") | wc -l)
    navic=$((radky - potvrzene))
    printf '%s: %s požadavků, %s za sekundu, p50 %s ms, p99 %s ms\n' "$nazev" "$pozadavky" "$za_sekundu" "$p50_ms" "$p99_ms"
    printf '%s: potvrzená nahrání %s, řádků v databázi %s, zdvojená id %s, chybějící %s, chybné odpovědi %s, chyby spojení %s\n' \
        "$nazev" "$potvrzene" "$radky" "$zdvojene" "$chybejici" "$chyby" "$chyby_spojeni"
    # Uploads still in flight when wrk stops are stored but their replies are never read.
    # During a kill, replies may be errors; what was acknowledged must still be stored once.
    if [ -n "${CHYBY_POVOLENY:-}" ]; then chyby=0; chyby_spojeni=0; navic=0; fi
    [ "$navic" -ge 0 ] && [ "$navic" -le "$SPOJENI" ] && [ "$zdvojene" -eq 0 ] && [ "$chybejici" -eq 0 ] \
        && [ "$chyby" -eq 0 ] && [ "$chyby_spojeni" -eq 0 ] && [ "$potvrzene" -gt 0 ] || {
        echo "$nazev: SELHALO (řádků navíc: $navic)" >&2; VYSLEDEK=1; }
}

VYSLEDEK=0

spust_sluzbu sqlite
mer SQLite sqlite3 "$PRACOVNI/sqlite/vesnor-web.sqlite" "SELECT id FROM zazitky ORDER BY id"
zastav_sluzbu

# PostgreSQL: a cluster in the work folder, listening only on a socket there.
mkdir -p "$PRACOVNI/pg"
[ ${#JAKO[@]} -gt 0 ] && chown nobody "$PRACOVNI" "$PRACOVNI/pg"
PG_HESLO=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
printf '%s' "$PG_HESLO" > "$PRACOVNI/pg/heslo"
[ ${#JAKO[@]} -gt 0 ] && chown nobody "$PRACOVNI/pg/heslo"
(cd "$PRACOVNI/pg" && "${JAKO[@]}" "$PG_BIN/initdb" -D "$PRACOVNI/pg/data" -U vesnor --pwfile="$PRACOVNI/pg/heslo" \
    -A scram-sha-256 -E UTF8 --locale=C > "$PRACOVNI/pg/initdb.log")
rm -f "$PRACOVNI/pg/heslo"
PG_DATA="$PRACOVNI/pg/data"
(cd "$PRACOVNI/pg" && "${JAKO[@]}" "$PG_BIN/pg_ctl" -D "$PG_DATA" -l "$PRACOVNI/pg/server.log" \
    -o "-c listen_addresses='' -k $PRACOVNI/pg -c max_connections=150" -w start > /dev/null)
export PGPASSWORD=$PG_HESLO
psql -h "$PRACOVNI/pg" -U vesnor -d postgres -qc "CREATE DATABASE vesnor" > /dev/null
spust_sluzbu postgresql --db "postgresql://vesnor@/vesnor?host=$PRACOVNI/pg"
mer PostgreSQL psql -h "$PRACOVNI/pg" -U vesnor -d vesnor -Atc "SELECT id FROM zazitky ORDER BY id"
zastav_sluzbu

# Two services on one PostgreSQL behind haproxy, which ends TLS, spreads the requests, checks the
# services twice a second and sends a request elsewhere only when it could not connect (an upload
# that reached a service is never sent twice). The services believe X-Forwarded-For from it alone.
psql -h "$PRACOVNI/pg" -U vesnor -d postgres -qc "CREATE DATABASE vesnor_proxy" > /dev/null
DB_PROXY="postgresql://vesnor@/vesnor_proxy?host=$PRACOVNI/pg"
spust_za_proxy() { # index, port
    "$WEB" --data "$PRACOVNI/proxy$1" --port "$2" --tichy --db "$DB_PROXY" --proxy 127.0.0.1 \
        > "$PRACOVNI/proxy$1.out" 2> "$PRACOVNI/proxy$1.err" &
    PID_DALSI[$1]=$!
    for _ in $(seq 100); do
        grep -q "Naslouchám" "$PRACOVNI/proxy$1.out" 2>/dev/null && break
        sleep 0.1
    done
    PORT_ZA_PROXY[$1]=$(sed -n 's/^Naslouchám na http:[^ ]*:\([0-9]*\)\/$/\1/p' "$PRACOVNI/proxy$1.out")
}
PORT_ZA_PROXY=()
spust_za_proxy 1 0
spust_za_proxy 2 0
openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=localhost -days 1 -keyout "$PRACOVNI/klic.pem" \
    -out "$PRACOVNI/cert.pem" 2> /dev/null
cat "$PRACOVNI/cert.pem" "$PRACOVNI/klic.pem" > "$PRACOVNI/proxy.pem"
PORT_PROXY=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
cat > "$PRACOVNI/haproxy.cfg" <<CFG
global
    maxconn 4000
defaults
    mode http
    timeout connect 1s
    timeout client 30s
    timeout server 30s
    timeout check 2s
    retries 2
    option redispatch
frontend vesnor
    bind 127.0.0.1:$PORT_PROXY ssl crt $PRACOVNI/proxy.pem
    option forwardfor
    default_backend sluzby
backend sluzby
    balance roundrobin
    option httpchk GET /zarun_funkce.php?co=kategorie&typ=3
    server s1 127.0.0.1:${PORT_ZA_PROXY[1]} check inter 500 fall 2 rise 1
    server s2 127.0.0.1:${PORT_ZA_PROXY[2]} check inter 500 fall 2 rise 1
CFG
haproxy -f "$PRACOVNI/haproxy.cfg" > "$PRACOVNI/haproxy.log" 2>&1 &
PID_PROXY=$!
sleep 1
ADRESA="https://127.0.0.1:$PORT_PROXY"
zahrej "dvě za proxy"
: > "$PRACOVNI/dvě za proxy se zabitím.zahrati"
ID_PROXY=(psql -h "$PRACOVNI/pg" -U vesnor -d vesnor_proxy -Atc "SELECT id FROM zazitky ORDER BY id")
mer "Dvě za proxy" "${ID_PROXY[@]}"
# The same with one service killed and started again on its port; the ids of both runs together.
cat "$PRACOVNI/Dvě za proxy.id" >> "$PRACOVNI/dvě za proxy se zabitím.zahrati"
sort "$PRACOVNI/dvě za proxy.zahrati" >> "$PRACOVNI/dvě za proxy se zabitím.zahrati"
(
    sleep $((DOBA / 3)); kill -KILL "${PID_DALSI[1]}"
    sleep $((DOBA / 3)); spust_za_proxy 1 "${PORT_ZA_PROXY[1]}"; echo "${PID_DALSI[1]}" > "$PRACOVNI/pid1"
) &
PID_ZABITI=$!
CHYBY_POVOLENY=1 mer "Dvě za proxy se zabitím" "${ID_PROXY[@]}"
wait "$PID_ZABITI"
PID_DALSI[1]=$(cat "$PRACOVNI/pid1")
# shellcheck disable=SC1090
source "$PRACOVNI/Dvě za proxy se zabitím.vysledek"
echo "Dvě za proxy se zabitím: chybné odpovědi $chyby, chyby spojení $chyby_spojeni z $pozadavky požadavků" \
    "($(awk -v c="$chyby" -v s="$chyby_spojeni" -v p="$pozadavky" 'BEGIN { printf "%.2f", 100 * (c + s) / p }') %)"

exit $VYSLEDEK
