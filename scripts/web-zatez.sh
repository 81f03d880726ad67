#!/usr/bin/env bash
# Load test of vesnor-web on loopback: 50 connections for 20 s (wrk), half uploads and half page
# reads, first on SQLite, then on a throw-away PostgreSQL cluster, then two services on that
# cluster behind haproxy with TLS (a self-signed certificate made here): steady, with one service
# killed (SIGKILL) at a third of the run and started again at two thirds, and with PostgreSQL
# restarted at a third of the run (once fast, once immediate). Uploads carry an Idempotency-Key, as the
# program's do. Checks that every acknowledged upload is stored exactly once, that no reply was an
# error in the steady runs, and that after each database restart every request succeeds again
# within 2 s; prints requests per second and the 99th percentile latency of each run and the errors
# of the kill and the restarts, and haproxy's log of what it counted as errors (haproxy.log).
# Not part of test.sh (it runs for about three minutes; DOBA=9 is the shortest that leaves the
# restarts time to show recovery).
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
local ffi = require("ffi")
ffi.cdef[[
typedef struct { long tv_sec; long tv_nsec; } casova_znacka;
int clock_gettime(int hodiny, casova_znacka* cas);
]]
local znacka = ffi.new("casova_znacka")
local function ted_ms()
    ffi.C.clock_gettime(0, znacka)
    return tonumber(znacka.tv_sec) * 1000 + math.floor(tonumber(znacka.tv_nsec) / 1e6)
end
local hranice = "----vesnorzatez"
local citac = 0
local ucet = 0
local vlakna = {}
local soubor_chyb = nil
ids = {}
chyby = 0
odpovedi = 0

-- The wall-clock time of every error reply, so the script can tell when they stopped.
local function chyba()
    chyby = chyby + 1
    soubor_chyb = soubor_chyb or io.open(os.getenv("SOUBOR_ID") .. ".casy-chyb-" .. cislo, "w")
    soubor_chyb:write(ted_ms(), "\n")
    soubor_chyb:flush()
end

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
        .. pole("nadpis", "$NADPIS " .. os.getenv("BEH") .. "-" .. cislo .. "-" .. citac)
        .. pole("obsah", string.rep("$OBSAH", 20)) .. pole("poznamky", "") .. "--" .. hranice .. "--\r\n"
    return wrk.format("POST", "/zarun_pridat.php",
        {["Content-Type"] = "multipart/form-data; boundary=" .. hranice,
         ["Idempotency-Key"] = "zatez-" .. os.getenv("BEH") .. "-" .. cislo .. "-" .. citac}, telo)
end

function response(stav, hlavicky, telo)
    odpovedi = odpovedi + 1
    if stav ~= 200 then
        chyba()
        return
    end
    if telo:sub(1, 12) == "vesnor-web\r\n" then
        local radek, id = telo:match("^vesnor%-web\r\n([^\r\n]*)\r\n(%d+)\r\n")
        if radek ~= "$USPECH" or id == nil then
            chyba()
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
        vsechny_chyby, souhrn.errors.connect + souhrn.errors.read + souhrn.errors.write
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
            -F datum=2010-02-13 -F nadpis=zahrati-$ucet -F obsah= -F poznamky= "$ADRESA/zarun_pridat.php" \
            | sed -n '3s/\r$//p' >> "$PRACOVNI/$nazev.zahrati"
    done
}

zastav_sluzbu() {
    kill "$PID_WEB"; wait "$PID_WEB" || true; PID_WEB=""
}

BEH=0
mer() { # name, database command that takes an SQL statement last
    local nazev=$1; shift
    BEH=$((BEH + 1))
    echo "== $nazev: $SPOJENI spojení, $DOBA s =="
    rm -f "$PRACOVNI/$nazev.id.casy-chyb-"*
    BEH="$$-$BEH" SOUBOR_ID="$PRACOVNI/$nazev.id" SOUBOR_VYSLEDKU="$PRACOVNI/$nazev.vysledek" \
        wrk -t2 -c"$SPOJENI" -d"${DOBA}s" --timeout 10s --latency -s "$PRACOVNI/zatez.lua" "$ADRESA" \
        > "$PRACOVNI/$nazev.wrk"
    # A database that is just restarting is waited for.
    for _ in $(seq 100); do
        "$@" "SELECT id FROM zazitky ORDER BY id" > "$PRACOVNI/$nazev.db" 2>/dev/null && break
        sleep 0.3
    done
    cat "$PRACOVNI/$nazev.id.casy-chyb-"* 2>/dev/null | sort -n > "$PRACOVNI/$nazev.casy-chyb" || true
    # shellcheck disable=SC1090
    source "$PRACOVNI/$nazev.vysledek"
    sort "$PRACOVNI/$nazev.id" "$PRACOVNI/${nazev,,}.zahrati" > "$PRACOVNI/$nazev.id.serazene"
    local potvrzene radky zdvojene chybejici navic dvakrat
    potvrzene=$(wc -l < "$PRACOVNI/$nazev.id.serazene")
    radky=$(wc -l < "$PRACOVNI/$nazev.db")
    zdvojene=$(uniq -d "$PRACOVNI/$nazev.id.serazene" | wc -l)
    chybejici=$(comm -23 "$PRACOVNI/$nazev.id.serazene" <(sort "$PRACOVNI/$nazev.db") | wc -l)
    # Every upload has a title of its own: one stored twice, acknowledged or not, shows here.
    dvakrat=$("$@" "SELECT count(*) FROM (SELECT nadpis FROM zazitky GROUP BY nadpis HAVING count(*) > 1) d")
    navic=$((radky - potvrzene))
    printf '%s: %s požadavků, %s za sekundu, p50 %s ms, p99 %s ms\n' "$nazev" "$pozadavky" "$za_sekundu" "$p50_ms" "$p99_ms"
    printf '%s: potvrzená nahrání %s, řádků v databázi %s, zdvojená id %s, chybějící %s, uložená dvakrát %s, chybné odpovědi %s, chyby spojení %s\n' \
        "$nazev" "$potvrzene" "$radky" "$zdvojene" "$chybejici" "$dvakrat" "$chyby" "$chyby_spojeni"
    # Uploads still in flight when wrk stops are stored but their replies are never read.
    # During a kill, replies may be errors; what was acknowledged must still be stored once.
    if [ -n "${CHYBY_POVOLENY:-}" ]; then chyby=0; chyby_spojeni=0; navic=0; fi
    [ "$navic" -ge 0 ] && [ "$navic" -le "$SPOJENI" ] && [ "$zdvojene" -eq 0 ] && [ "$chybejici" -eq 0 ] \
        && [ "$dvakrat" -eq 0 ] && [ "$chyby" -eq 0 ] && [ "$chyby_spojeni" -eq 0 ] && [ "$potvrzene" -gt 0 ] || {
        echo "$nazev: SELHALO (řádků navíc: $navic)" >&2; VYSLEDEK=1; }
}

# What haproxy logged since the line given (it logs only errors and retried requests): errors by
# status and by how the session ended (haproxy's termination state, e.g. SC--: no service to
# connect to), and how many requests it sent again to the other service with success.
chyby_proxy() { # name, first line
    tail -n +"$2" "$PRACOVNI/haproxy.log" | { grep ' HTTP/' || true; } | awk -v nazev="$1" '
        $6 >= 500 || $10 != "----" { chyb++; druh[$6 " " $10]++; next }
        { znovu++ }
        END {
            printf "%s: haproxy zapsal %d chyb", nazev, chyb
            if (chyb > 0) {
                s = " ("
                for (d in druh) { printf "%s%d× %s", s, druh[d], d; s = ", " }
                printf ")"
            }
            printf ", znovu jiné službě a úspěšně %d požadavků\n", znovu
        }'
}

VYSLEDEK=0

spust_sluzbu sqlite
mer SQLite sqlite3 "$PRACOVNI/sqlite/vesnor-web.sqlite"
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
mer PostgreSQL psql -h "$PRACOVNI/pg" -U vesnor -d vesnor -Atc
zastav_sluzbu

# Two services on one PostgreSQL behind haproxy, which ends TLS, spreads the requests and checks the
# services twice a second. It sends a request again, to the other service, when it could not
# connect or the service closed without a reply; an upload without an Idempotency-Key only when it
# could not connect, since one that reached a service may be stored. The services believe
# X-Forwarded-For from it alone.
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
    log stdout format raw local0
defaults
    mode http
    log global
    option httplog
    option dontlog-normal
    timeout connect 1s
    timeout client 30s
    timeout server 30s
    timeout check 2s
    retries 2
    option redispatch 1
frontend vesnor
    bind 127.0.0.1:$PORT_PROXY ssl crt $PRACOVNI/proxy.pem
    option forwardfor
    default_backend sluzby
backend sluzby
    balance roundrobin
    retry-on conn-failure empty-response
    http-request disable-l7-retry if METH_POST !{ req.hdr(idempotency-key) -m found }
    option httpchk GET /zarun_funkce.php?co=kategorie&typ=3
    server s1 127.0.0.1:${PORT_ZA_PROXY[1]} check inter 500 fall 2 rise 1
    server s2 127.0.0.1:${PORT_ZA_PROXY[2]} check inter 500 fall 2 rise 1
CFG
haproxy -f "$PRACOVNI/haproxy.cfg" > "$PRACOVNI/haproxy.log" 2>&1 &
PID_PROXY=$!
ADRESA="https://127.0.0.1:$PORT_PROXY"
for _ in $(seq 100); do
    curl -kfs -o /dev/null "$ADRESA/zarun_funkce.php?co=kategorie&typ=3" && break
    kill -0 "$PID_PROXY" 2>/dev/null || { cat "$PRACOVNI/haproxy.log" >&2; exit 1; }
    sleep 0.1
done
zahrej "dvě za proxy"
: > "$PRACOVNI/dvě za proxy se zabitím.zahrati"
ID_PROXY=(psql -h "$PRACOVNI/pg" -U vesnor -d vesnor_proxy -Atc)
radek_logu() { echo $(($(wc -l < "$PRACOVNI/haproxy.log") + 1)); }
# The ids of every earlier run on the same database, for the next run's check.
dalsi_beh() { # earlier run, next run
    { sort "$PRACOVNI/${1,,}.zahrati"; cat "$PRACOVNI/$1.id"; } > "$PRACOVNI/${2,,}.zahrati"
}
podil() { awk -v c="$1" -v p="$2" 'BEGIN { printf "%.2f", 100 * c / p }'; }
OD=$(radek_logu)
mer "Dvě za proxy" "${ID_PROXY[@]}"
chyby_proxy "Dvě za proxy" "$OD"

# The same with one service killed and started again on its port.
dalsi_beh "Dvě za proxy" "Dvě za proxy se zabitím"
(
    sleep $((DOBA / 3)); kill -KILL "${PID_DALSI[1]}"
    sleep $((DOBA / 3)); spust_za_proxy 1 "${PORT_ZA_PROXY[1]}"; echo "${PID_DALSI[1]}" > "$PRACOVNI/pid1"
) &
PID_ZABITI=$!
OD=$(radek_logu)
CHYBY_POVOLENY=1 mer "Dvě za proxy se zabitím" "${ID_PROXY[@]}"
wait "$PID_ZABITI"
PID_DALSI[1]=$(cat "$PRACOVNI/pid1")
# shellcheck disable=SC1090
source "$PRACOVNI/Dvě za proxy se zabitím.vysledek"
echo "Dvě za proxy se zabitím: chybné odpovědi $chyby, chyby spojení $chyby_spojeni z $pozadavky požadavků" \
    "($(podil $((chyby + chyby_spojeni)) "$pozadavky") %)"
chyby_proxy "Dvě za proxy se zabitím" "$OD"

# PostgreSQL restarted under the same load at a third of a run, once fast and once immediate:
# errors only while it is down and for at most 2 s after it is back, nothing lost, nothing stored
# twice.
PREDCHOZI="Dvě za proxy se zabitím"
for REZIM in fast immediate; do
    NAZEV="Dvě za proxy s restartem PostgreSQL ($REZIM)"
    dalsi_beh "$PREDCHOZI" "$NAZEV"
    PREDCHOZI=$NAZEV
    (
        sleep $((DOBA / 3))
        zacatek=$(date +%s%3N)
        (cd "$PRACOVNI/pg" && "${JAKO[@]}" "$PG_BIN/pg_ctl" -D "$PG_DATA" -l "$PRACOVNI/pg/server.log" \
            -m "$REZIM" -w restart > /dev/null)
        echo "$zacatek $(date +%s%3N)" > "$PRACOVNI/restart"
    ) &
    PID_RESTARTU=$!
    OD=$(radek_logu)
    CHYBY_POVOLENY=1 mer "$NAZEV" "${ID_PROXY[@]}"
    wait "$PID_RESTARTU"
    # shellcheck disable=SC1090
    source "$PRACOVNI/$NAZEV.vysledek"
    read -r DOLE ZPET < "$PRACOVNI/restart"
    KONEC_BEHU=$(date -r "$PRACOVNI/$NAZEV.wrk" +%s%3N)
    POSLEDNI=$(tail -n 1 "$PRACOVNI/$NAZEV.casy-chyb")
    PO_NAVRATU=$(( ${POSLEDNI:-0} > ZPET ? ${POSLEDNI:-0} - ZPET : 0 ))
    echo "$NAZEV: dole $((ZPET - DOLE)) ms, chybné odpovědi $chyby, chyby spojení $chyby_spojeni z $pozadavky" \
        "požadavků ($(podil $((chyby + chyby_spojeni)) "$pozadavky") %), poslední chyba $PO_NAVRATU ms po návratu"
    chyby_proxy "$NAZEV" "$OD"
    if [ $((KONEC_BEHU - ZPET)) -lt 2500 ]; then
        echo "$NAZEV: SELHALO (PostgreSQL se vrátil méně než 2,5 s před koncem běhu; zvyšte DOBA)" >&2; VYSLEDEK=1
    elif [ "$PO_NAVRATU" -gt 2000 ]; then
        echo "$NAZEV: SELHALO (chyby déle než 2 s po návratu PostgreSQL)" >&2; VYSLEDEK=1
    fi
done

exit $VYSLEDEK
