#!/usr/bin/env bash
# The game as a packager and a player get it: installed into a scratch prefix, moved, packed
# as a .deb and unpacked into a scratch root, each copy started headless on a whole session.
#   CheckInstall.sh STEP BUILD_DIR WORK_DIR SOURCE_DIR
# STEP: install (the fixture: cmake --install --strip into WORK/prefix), files, version,
# session, moved, server, deb. Every step but install and deb reads WORK/prefix.
set -euo pipefail
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND exited $?" >&2' ERR
step=$1 build=$2 work=$3 src=$4
prefix=$work/prefix
script=$src/tests/packaging/play_installed.rws
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs an installed game headless on the session script in a fresh data folder; its output
# must name the data folder it read and how it found it.
play() {
  local exe=$1 want=$2 run=$3
  rm -rf "$run" && mkdir -p "$run"
  local out
  if ! out=$(cd "$run" && "$exe" --headless --renderer null --script "$script" --data-dir "$run/data" 2>&1); then
    echo "$out" | tail -40 >&2
    fail "$exe did not play the session through"
  fi
  grep -qF "houses from $want" <<<"$out" || { echo "$out" | grep content: >&2; fail "$exe did not read $want"; }
}

case $step in
install)
  rm -rf "$prefix"
  cmake --install "$build" --prefix "$prefix" --strip >/dev/null
  ;;

files)
  for f in bin/rugwright bin/rugwright-server share/rugwright/tools.json share/rugwright/rugs.json \
           share/rugwright/houses.json share/rugwright/start.json share/rugwright/ads.json \
           share/applications/org.rugwright.Rugwright.desktop share/metainfo/org.rugwright.Rugwright.metainfo.xml \
           share/man/man6/rugwright.6 share/man/man8/rugwright-server.8 \
           share/rugwright-server/rugwright-server.ini lib/systemd/system/rugwright-server.service; do
    [ -s "$prefix/$f" ] || fail "the install lacks $f"
  done
  [ -x "$prefix/bin/rugwright" ] && [ -x "$prefix/bin/rugwright-server" ] || fail "the programs are not executable"
  # Every icon is a PNG of the size its folder says (the width and height of the IHDR chunk).
  for size in 16 22 24 32 48 64 128 256 512; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/rugwright.png
    [ -s "$png" ] || fail "no ${size}px icon"
    head=$(od -An -tx1 -N24 "$png" | tr -d ' \n')
    [ "${head:0:16}" = 89504e470d0a1a0a ] || fail "$png is not a PNG"
    [ $((16#${head:32:8})) -eq "$size" ] && [ $((16#${head:40:8})) -eq "$size" ] || fail "$png is not ${size}x${size}"
  done
  # The sizes are drawn, not copies: the 16 px icon is not the 512 px one scaled by a viewer.
  cmp -s "$prefix/share/icons/hicolor/16x16/apps/rugwright.png" "$prefix/share/icons/hicolor/32x32/apps/rugwright.png" \
    && fail "two icon sizes are the same file"
  desktop-file-validate "$prefix/share/applications/org.rugwright.Rugwright.desktop"
  grep -qx "Icon=rugwright" "$prefix/share/applications/org.rugwright.Rugwright.desktop" || fail "the desktop entry names another icon"
  appstreamcli validate --no-net --strict "$prefix/share/metainfo/org.rugwright.Rugwright.metainfo.xml" >/dev/null \
    || appstreamcli validate --no-net --strict "$prefix/share/metainfo/org.rugwright.Rugwright.metainfo.xml"
  grep -q "<release version=\"$version\"" "$prefix/share/metainfo/org.rugwright.Rugwright.metainfo.xml" \
    || fail "the metadata's release is not $version"
  # The manual pages format without a warning and list every option --help lists.
  for page in man6/rugwright.6:rugwright man8/rugwright-server.8:rugwright-server; do
    file=$prefix/share/man/${page%%:*} program=${page##*:}
    warnings=$(groff -man -Tutf8 -ww -z "$file" 2>&1) || fail "groff refuses $file"
    [ -z "$warnings" ] || fail "groff warns about $file: $warnings"
    text=$(MANWIDTH=200 man -l "$file" 2>/dev/null)
    for opt in $("$prefix/bin/$program" --help | grep -oE '^  -[-a-z,]+' | tr ',' ' '); do
      grep -qF -- "$opt" <<<"$text" || fail "$file lacks $opt"
    done
  done
  unit=$prefix/lib/systemd/system/rugwright-server.service
  grep -qx "ExecStart=$prefix/bin/rugwright-server --config \${RUGWRIGHT_SERVER_CONFIG} --data-dir /var/lib/rugwright-server" "$unit" \
    || fail "the unit does not start the installed server: $(grep ExecStart "$unit")"
  grep -qx "Environment=RUGWRIGHT_SERVER_CONFIG=$prefix/share/rugwright-server/rugwright-server.ini" "$unit" \
    || fail "the unit does not read the installed config"
  for key in DynamicUser=yes StateDirectory=rugwright-server ProtectSystem=strict NoNewPrivileges=yes; do
    grep -qx "$key" "$unit" || fail "the unit lacks $key"
  done
  out=$(systemd-analyze verify --man=no "$unit" 2>&1) || fail "systemd-analyze refuses the unit: $out"
  # systemd's own exposure score of the sandbox (0 locked down, 10 none): 1.2 today; a
  # hardening line lost pushes it past 2.
  out=$(systemd-analyze security --offline=yes --man=no "$unit" 2>&1) || true
  score=$(sed -n 's/.*Overall exposure level for rugwright-server.service: \([0-9.]*\).*/\1/p' <<<"$out")
  [ -n "$score" ] || fail "systemd-analyze security gave no score: $out"
  awk -v s="$score" 'BEGIN { exit !(s <= 2.0) }' || fail "the unit's exposure is $score, above 2.0"
  ;;

version)
  for program in rugwright rugwright-server; do
    out=$("$prefix/bin/$program" --version) || fail "$program --version exited $?"
    grep -qE "^$program $version( \(commit [0-9a-f]+(\+dirty)?\))?$" <<<"$out" || fail "$program --version said: $out"
  done
  ;;

session)
  play "$prefix/bin/rugwright" "$prefix/share/rugwright (beside the executable)" "$work/session"
  ;;

moved)
  # The whole tree moved elsewhere still finds its own data.
  rm -rf "$work/elsewhere" && mkdir -p "$work/elsewhere"
  cp -a "$prefix" "$work/elsewhere/games"
  play "$work/elsewhere/games/bin/rugwright" "$work/elsewhere/games/share/rugwright (beside the executable)" "$work/moved"
  # The program alone, away from its data and outside the build tree (which would let a
  # developer build read the source tree): a clear error...
  alone=$(mktemp -d /tmp/rugwright-alone.XXXXXX)
  trap 'rm -rf "$alone"' EXIT
  mkdir -p "$alone/bin" "$alone/run"
  cp "$prefix/bin/rugwright" "$alone/bin/"
  rc=0
  out=$("$alone/bin/rugwright" --headless --renderer null --script "$script" --data-dir "$alone/data" 2>&1) || rc=$?
  [ $rc -eq 1 ] || fail "the lone program exited $rc, expected 1: $out"
  grep -qF "no set-up data found (looked in $alone/share/rugwright)" <<<"$out" || fail "the lone program's error: $out"
  # ...and --content-dir plays with any copy.
  out=$(cd "$alone/run" && "$alone/bin/rugwright" --headless --renderer null --script "$script" \
        --data-dir "$alone/run/data" --content-dir "$prefix/share/rugwright" 2>&1) || fail "--content-dir: $out"
  grep -qF "houses from $prefix/share/rugwright (--content-dir)" <<<"$out" || fail "--content-dir was not used"
  ;;

server)
  # The installed server under its default config (the state directory moved into the
  # scratch folder, any free port) answers its health check and stops cleanly on SIGTERM.
  rm -rf "$work/server" && mkdir -p "$work/server"
  "$prefix/bin/rugwright-server" --config "$prefix/share/rugwright-server/rugwright-server.ini" \
    --data-dir "$work/server/state" --port 0 --port-file "$work/server/port" >"$work/server/log" 2>&1 &
  pid=$!
  for _ in $(seq 100); do [ -s "$work/server/port" ] && break; sleep 0.1; done
  [ -s "$work/server/port" ] || { kill $pid; cat "$work/server/log" >&2; fail "the server did not start"; }
  port=$(cat "$work/server/port")
  reply=$(exec 3<>/dev/tcp/127.0.0.1/$port && printf 'GET /healthz HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n' >&3 && cat <&3)
  kill -TERM $pid
  rc=0; wait $pid || rc=$?
  grep -q '"status":"ok"' <<<"$reply" || fail "health check answered: $reply"
  [ $rc -eq 0 ] || { cat "$work/server/log" >&2; fail "the server exited $rc on SIGTERM"; }
  [ -s "$work/server/state/rugwright.db" ] || fail "the server wrote no database into its data folder"
  ;;

deb)
  rm -rf "$work/deb" && mkdir -p "$work/deb"
  cpack --config "$build/CPackConfig.cmake" -B "$work/deb" >/dev/null
  debs=("$work"/deb/rugwright_"$version"_*.deb)
  deb=${debs[0]}
  [ -s "$deb" ] || fail "cpack made no rugwright_${version}_*.deb"
  [ "$(dpkg-deb -f "$deb" Package)" = rugwright ] || fail "package name"
  [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"
  depends=$(dpkg-deb -f "$deb" Depends)
  names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
  grep -q -- '-dev$' <<<"$names" && fail "the package depends on a -dev package: $depends"
  root=$work/deb/root
  dpkg -x "$deb" "$root"
  # Every library the programs load comes from a package named in Depends (libc's own aside).
  for program in rugwright rugwright-server; do
    for lib in $(objdump -p "$root/usr/bin/$program" | awk '/NEEDED/ {print $2}'); do
      path=$(ldconfig -p | awk -v l="$lib" '$1 == l && !seen {print $NF; seen = 1}')
      [ -n "$path" ] || fail "$lib, needed by $program, is not on this machine"
      owner=$(dpkg -S "$(realpath "$path")" 2>/dev/null || dpkg -S "$path" 2>/dev/null || dpkg -S "/usr$path" 2>/dev/null || true)
      owner=${owner%%:*}
      [ -n "$owner" ] || fail "no package owns $path"
      provides=$(dpkg-query -W -f='${Provides}' "$owner" | tr ',' '\n' | sed 's/^ *//; s/ .*//')
      grep -qx "$owner" <<<"$names" || grep -qxF -f <(printf '%s\n' $provides) <<<"$names" || fail "$program needs $lib from $owner, which Depends does not name: $depends"
    done
  done
  # Each dependency is a package this machine has installed, or one that an installed
  # package provides (libspdlog1.10-fmt9).
  have=$(dpkg-query -W -f='${db:Status-Abbrev} ${Package},${Provides}\n' | awk '$1 == "ii" {print $2}' \
         | tr ',' '\n' | sed 's/^ *//; s/ .*//; s/:.*//' | sort -u)
  for name in $names; do
    grep -qxF "$name" <<<"$have" || fail "$name is neither installed here nor provided by an installed package"
  done
  grep -qx "ExecStart=/usr/bin/rugwright-server --config \${RUGWRIGHT_SERVER_CONFIG} --data-dir /var/lib/rugwright-server" \
    "$root/usr/lib/systemd/system/rugwright-server.service" || fail "the packaged unit does not start /usr/bin/rugwright-server"
  out=$("$root/usr/bin/rugwright" --version) || fail "the packaged game's --version exited $?"
  grep -q "^rugwright $version" <<<"$out" || fail "the packaged game's --version said: $out"
  play "$root/usr/bin/rugwright" "$root/usr/share/rugwright (beside the executable)" "$work/deb/session"
  ;;

*) fail "unknown step $step" ;;
esac
echo "$step: ok"
