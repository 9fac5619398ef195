#!/usr/bin/env bash
# The online headless scripts, twice on one data folder: sign up and play, then start again
# and find the same coins and rank. Mode "builtin" uses the game's own backend; mode "https"
# first starts rugwright-server with a certificate made here and tells the game to trust it.
#   run_online_scripts.sh MODE GAME SERVER SCRIPTS WORK
set -euo pipefail
mode=$1 game=$2 server=$3 scripts=$4 work=$5
rm -rf "$work"
mkdir -p "$work"
cd "$work"
backend=(--backend builtin)
server_pid=
cleanup() { [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null; true; }
trap cleanup EXIT
if [ "$mode" = https ]; then
  openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 \
    -keyout key.pem -out cert.pem >/dev/null 2>&1
  "$server" --data-dir "$work/server" --port 0 --port-file "$work/port" --tls-cert cert.pem --tls-key key.pem \
    --log-level warn >server.log 2>&1 &
  server_pid=$!
  for _ in $(seq 100); do [ -s port ] && break; sleep 0.1; done
  [ -s port ] || { echo "the server did not start"; cat server.log; exit 1; }
  backend=(--backend "https://127.0.0.1:$(cat port)" --backend-ca cert.pem)
fi
run() {
  "$game" --headless --quiet --size 320x180 --data-dir "$work/data" "${backend[@]}" --script "$scripts/$1" ||
    { echo "$1 failed (exit $?)"; exit 1; }
}
run signup_play.rws
run restart_same.rws
field() { python3 -c "import json,sys; d=json.load(open(sys.argv[1])); print(d['player'][sys.argv[2]])" "$1" "$2"; }
for f in Coins Rank playerScore; do
  a=$(field run1.json "$f") b=$(field run2.json "$f")
  [ "$a" = "$b" ] || { echo "$f was $a and came back as $b"; exit 1; }
done
# And the server itself holds them.
db="$work/data/backend"
[ "$mode" = https ] && db="$work/server"
held=$("$server" --data-dir "$db" admin show --name "Ann Lee" | python3 -c "import json,sys; print(json.load(sys.stdin)['coins'])")
[ "$held" = "$(field run2.json Coins)" ] || { echo "the server holds $held coins"; exit 1; }
echo "coins $(field run2.json Coins), rank $(field run2.json Rank) came back and are on the server ($mode)"
