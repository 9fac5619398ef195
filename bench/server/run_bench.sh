#!/usr/bin/env bash
# Backend throughput, by hand (not part of ctest):
#   bench/server/run_bench.sh [build-dir]
# With 100,000 seeded players it measures, with wrk at 256 connections (RW_BENCH_CONNECTIONS),
# 60 s a run (RW_BENCH_SECONDS), the server with as many I/O threads as nginx has workers:
#   - the leaderboard and rank requests: requests/s and p99, as ratios against nginx serving
#     a 1 KB static file and against Redis answering ZREVRANGE of the top 20 of a 100,000
#     member sorted set, both measured on this machine in the same run;
#   - the server's resident memory after the runs;
#   - score uploads per second, with SQLite (WAL, synchronous=FULL) and with PostgreSQL
#     (a throwaway cluster with fsync on).
# RW_BENCH_COMPARE=/path/to/another/rugwright-server also measures that build's leaderboard and
# rank requests in the same run, on the same data (a before/after of a change).
# Needs wrk, nginx, Redis and PostgreSQL (scripts/install-deps). Uses only loopback ports.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build/release}
server=$build/server/rugwright-server
[ -x "$server" ] || { echo "build rugwright-server first (cmake --build $build --target rugwright-server)"; exit 1; }
players=${RW_BENCH_PLAYERS:-100000}
duration=${RW_BENCH_SECONDS:-60}
threads=${RW_BENCH_THREADS:-4}
connections=${RW_BENCH_CONNECTIONS:-256}
workers=${RW_BENCH_DB_WORKERS:-16}
work=$(mktemp -d /tmp/rw-bench.XXXXXX)
chmod 755 "$work"
pids=()
cleanup() {
  [ "$BASHPID" = "$$" ] || return 0  # not in the subshells of $(...)
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  RW_PG_FSYNC=on "$root/tests/server/pg_cluster.sh" stop "$work/pg" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

free_port() { shuf -i 20000-60000 -n 1; }

# wrk summary -> "rps p99_ms"
measure() {
  local conns=$1 url=$2 script=${3:-}
  local args=(-t"$threads" -c"$conns" -d"${duration}s" --latency)
  [ -n "$script" ] && args+=(-s "$script")
  local out
  out=$(wrk "${args[@]}" "$url")
  local rps p99 errors
  rps=$(echo "$out" | awk '/Requests\/sec/ {print $2}')
  p99=$(echo "$out" | awk '$1=="99%" {print $2}')
  errors=$(echo "$out" | awk '/Non-2xx/ {print $5}')
  [ -n "$errors" ] && echo "  (warning: $errors non-2xx replies)" >&2
  echo "$rps $(to_ms "$p99")"
}
to_ms() {
  local v=$1
  case "$v" in
    *us) awk -v x="${v%us}" 'BEGIN{printf "%.2f", x/1000}' ;;
    *ms) awk -v x="${v%ms}" 'BEGIN{printf "%.2f", x}' ;;
    *s) awk -v x="${v%s}" 'BEGIN{printf "%.2f", x*1000}' ;;
    *) echo "$v" ;;
  esac
}

# --- reference: nginx serving a 1 KB static file ------------------------------------------
mkdir -p "$work/nginx/html" "$work/nginx/logs"
head -c 1024 /dev/urandom | base64 -w 0 | head -c 1024 >"$work/nginx/html/static.txt"
nginx_port=$(free_port)
cat >"$work/nginx/nginx.conf" <<CONF
worker_processes $threads;
pid $work/nginx/nginx.pid;
error_log $work/nginx/logs/error.log;
events { worker_connections 4096; }
http {
  access_log off;
  keepalive_requests 1000000;
  server { listen 127.0.0.1:$nginx_port; root $work/nginx/html; }
}
CONF
nginx -p "$work/nginx" -c "$work/nginx/nginx.conf" -g 'daemon off; user root;' &
pids+=($!)

# --- reference: Redis answering the top 20 of a sorted set ---------------------------------
redis_port=$(free_port)
redis-server --port "$redis_port" --bind 127.0.0.1 --save '' --appendonly no --io-threads "$threads" \
  --dir "$work" --logfile "$work/redis.log" &
pids+=($!)
for _ in $(seq 100); do redis-cli -p "$redis_port" ping >/dev/null 2>&1 && break; sleep 0.05; done
awk -v n="$players" 'BEGIN { srand(7); for (i = 1; i <= n; i++) printf "ZADD board %.1f bench%d\r\n", int(rand() * 200000) / 10, i }' |
  redis-cli -p "$redis_port" --pipe >/dev/null
# redis-benchmark counts requests, not seconds: about as many as a run of the same length.
measure_redis() {
  local conns=$1 out
  out=$(redis-benchmark -p "$redis_port" -c "$conns" --threads "$threads" -n "${RW_BENCH_REDIS_REQUESTS:-4000000}" --csv \
    ZREVRANGE board 0 19 WITHSCORES | tail -1 | tr -d '"')
  echo "$out" | awk -F, '{print $2, $7}'
}

# --- seeding ----------------------------------------------------------------------------
seed_sqlite() {
  local db=$1
  "$server" --database "$db" admin show --name nobody >/dev/null 2>&1 || true  # creates the schema
  sqlite3 "$db" >/dev/null <<SQL
PRAGMA journal_mode=WAL;
WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < $players)
INSERT INTO players (name, token_hash, score, coins, registered_at)
SELECT 'bench' || i, 'seeded', (abs(random()) % 200000) / 10.0, 100, 0 FROM c;
SQL
}
seed_pg() {
  local url=$1
  "$server" --database "$url" admin show --name nobody >/dev/null 2>&1 || true
  psql -q "$url" -c "INSERT INTO players (name, token_hash, score, coins, registered_at)
    SELECT 'bench' || i, 'seeded', floor(random() * 200000) / 10.0, 100, 0 FROM generate_series(1, $players) AS i;
    ANALYZE players;" >/dev/null
}

# Sets server_port; runs in this shell so that its pid is remembered for the cleanup.
start_server() {
  local db=$1 binary=${2:-$server} port
  port=$(free_port)
  "$binary" --database "$db" --port "$port" --threads "$threads" --db-workers "$workers" --rate-limit 0 --no-access-log \
    --max-connections-per-address 0 \
    --log-level warn --port-file "$work/port" &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.05; done
  rm -f "$work/port"
  server_port=$port
}

register_uploaders() {
  local port=$1 out=$2
  : >"$out"
  for i in $(seq 1 200); do
    {
      curl -s -X POST -d "{\"name\":\"uploader$i\"}" "http://127.0.0.1:$port/api/user/register" |
        sed -E 's/.*"id":([0-9]+).*"token":"([0-9a-f]+)".*/\1 \2/'
      echo
    } >>"$out"
  done
}

resident_mb() { awk '/VmRSS/ {printf "%.0f", $2 / 1024}' "/proc/$1/status"; }

report() {
  local label=$1 conns=$2 res=$3 ref=$4 redis=$5
  local rps=${res% *} p99=${res#* } refrps=${ref% *} redisrps=${redis% *}
  printf "%-34s c=%-4s %10.0f req/s  p99 %7s ms  %.2f x nginx  %.2f x Redis\n" "$label" "$conns" "$rps" "$p99" \
    "$(awk -v a="$rps" -v b="$refrps" 'BEGIN{print a/b}')" "$(awk -v a="$rps" -v b="$redisrps" 'BEGIN{print a/b}')"
}

run_suite() {
  local dbname=$1 db=$2
  start_server "$db"
  local port=$server_port server_pid=${pids[-1]}
  local base="http://127.0.0.1:$port"
  curl -sf "$base/healthz" >/dev/null
  for c in $connections; do
    local ref redis
    ref=$(measure "$c" "http://127.0.0.1:$nginx_port/static.txt")
    redis=$(measure_redis "$c")
    printf "%-34s c=%-4s %10.0f req/s  p99 %7s ms\n" "nginx 1 KB static file" "$c" "${ref% *}" "${ref#* }"
    printf "%-34s c=%-4s %10.0f req/s  p99 %7s ms\n" "Redis ZREVRANGE top 20" "$c" "${redis% *}" "${redis#* }"
    report "$dbname leaderboard?limit=20" "$c" "$(measure "$c" "$base/api/user/leaderboard?limit=20")" "$ref" "$redis"
    report "$dbname get-rank (random player)" "$c" \
      "$(RW_BENCH_PLAYERS=$players measure "$c" "$base/" "$here/rank.lua")" "$ref" "$redis"
  done
  printf "%-34s %s MB resident after the read runs\n" "$dbname server memory" "$(resident_mb "$server_pid")"
  if [ -n "${RW_BENCH_COMPARE:-}" ]; then
    start_server "$db" "$RW_BENCH_COMPARE"
    local other="http://127.0.0.1:$server_port"
    for c in $connections; do
      local ref redis
      ref=$(measure "$c" "http://127.0.0.1:$nginx_port/static.txt")
      redis=$(measure_redis "$c")
      report "(compared) $dbname leaderboard" "$c" "$(measure "$c" "$other/api/user/leaderboard?limit=20")" "$ref" "$redis"
      report "(compared) $dbname get-rank" "$c" \
        "$(RW_BENCH_PLAYERS=$players measure "$c" "$other/" "$here/rank.lua")" "$ref" "$redis"
    done
    kill "${pids[-1]}"
    wait "${pids[-1]}" 2>/dev/null || true
    unset 'pids[-1]'
  fi
  register_uploaders "$port" "$work/tokens"
  for c in $connections; do
    local up
    up=$(RW_BENCH_TOKENS=$work/tokens measure "$c" "$base/" "$here/upload.lua")
    printf "%-34s c=%-4s %10.0f uploads/s  p99 %7s ms\n" "$dbname updateScore" "$c" "${up% *}" "${up#* }"
  done
  kill "${pids[-1]}"
  wait "${pids[-1]}" 2>/dev/null || true
  unset 'pids[-1]'
}

echo "rugwright-server benchmark: $players players, wrk -t$threads, server --threads $threads --db-workers $workers, ${duration}s per run, $(nproc) cores reported"
seed_sqlite "$work/players.db"
run_suite "SQLite" "$work/players.db"

RW_PG_FSYNC=on "$root/tests/server/pg_cluster.sh" start "$work/pg" >/dev/null
pg_url=$(cat "$work/pg/url")
seed_pg "$pg_url"
run_suite "PostgreSQL" "$pg_url"
