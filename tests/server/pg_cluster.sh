#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the server tests, in a temporary folder on a free
# loopback port.
#   pg_cluster.sh start STATE_DIR   writes STATE_DIR/url (postgresql://...) and STATE_DIR/dir
#   pg_cluster.sh stop  STATE_DIR   stops the cluster and deletes its folder
# PostgreSQL refuses to run as root, so under root (as in CI) the cluster runs as "nobody".
# fsync is off unless RW_PG_FSYNC=on: the cluster dies with the test run, and the server's
# own durability is what the tests check (they kill the server, never the database). The
# benchmarks turn it on so that upload figures include the commit's flush.
set -euo pipefail
action=${1:?start or stop}
state=${2:?state folder}

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
if [ -z "$bindir" ] || [ ! -x "$bindir/initdb" ]; then
  echo "pg_cluster: no PostgreSQL server under /usr/lib/postgresql (scripts/install-deps installs it)" >&2
  exit 1
fi

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u nobody -- "$@"; else "$@"; fi
}

stop_cluster() {
  [ -f "$state/dir" ] || return 0
  local dir
  dir=$(cat "$state/dir")
  if [ -d "$dir/data" ]; then
    as_owner "$bindir/pg_ctl" -D "$dir/data" -m fast -w -t 30 stop >/dev/null 2>&1 || true
  fi
  case "$dir" in /tmp/rw-pg.*) rm -rf "$dir" ;; esac
  rm -f "$state/dir" "$state/url"
}

case "$action" in
  start)
    mkdir -p "$state"
    stop_cluster
    dir=$(mktemp -d /tmp/rw-pg.XXXXXX)
    echo "$dir" >"$state/dir"
    chmod 755 "$dir"
    [ "$(id -u)" -eq 0 ] && chown nobody "$dir"
    as_owner "$bindir/initdb" -D "$dir/data" -U rw -A trust -E UTF8 --locale=C --no-sync >"$dir/initdb.log" 2>&1 || {
      cat "$dir/initdb.log" >&2
      exit 1
    }
    for attempt in $(seq 1 20); do
      port=$((20000 + RANDOM % 40000))
      if as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 \
        -o "-c listen_addresses=127.0.0.1 -p $port -k $dir -c fsync=${RW_PG_FSYNC:-off} -c full_page_writes=${RW_PG_FSYNC:-off} -c max_connections=300" \
        start >/dev/null 2>&1; then
        echo "postgresql://rw@127.0.0.1:$port/postgres" >"$state/url"
        echo "pg_cluster: PostgreSQL on 127.0.0.1:$port in $dir"
        exit 0
      fi
    done
    echo "pg_cluster: PostgreSQL did not start; its log:" >&2
    cat "$dir/server.log" >&2 || true
    exit 1
    ;;
  stop)
    stop_cluster
    ;;
  *)
    echo "usage: pg_cluster.sh start|stop STATE_DIR" >&2
    exit 2
    ;;
esac
