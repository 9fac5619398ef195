#!/usr/bin/env bash
# The water pipe and the jet spray poured in a real window under a virtual X display, with
# the mouse driven by the X server's own pointer (xdotool): SDL's events, the wall-clock
# frame times and the present into the window, which no headless run goes through. The
# captured screen must stay as bright as before the pour and keep its interface.
#
# usage: pour_in_window.sh RUGWRIGHT WORKDIR   (needs Xvfb, xdotool and ImageMagick)
set -euo pipefail
game=$1
work=$2
size=1280x720
rm -rf "$work"
mkdir -p "$work"
for tool in Xvfb xvfb-run xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "pour_in_window: $tool is missing (scripts/install-deps)"; exit 1; }
done

# Where things are on screen, from a headless run at the same size (the layout depends on
# the size alone), and a player who owns the jet, saved into the same data folder.
cat >"$work/setup.rws" <<'RWS'
set /player/CleaningTool/6/ToolUnlocked 1
set /player/CleaningTool/6/OwnedAmount 1
wait 7
expect /screen/wallView == true
locate MainCanvas/ToolSelectionUI/ButtonScroll/ToolScroll/Viewport/Content/ToolListButton0
locate MainCanvas/ToolSelectionUI/ButtonScroll/ToolScroll/Viewport/Content/ToolListButton6
click MainCanvas/ToolSelectionUI/ButtonScroll/ToolScroll/Viewport/Content/ToolListButton0
wait 0.5
locate MainCanvas/ToolSelectionUI/ToolDetailsPanel/SelectToolOpt/SelectToolButton
tool 0
wait 1
locate rug
locate MainCanvas/GamePlayUI/GamePlayUiThings/ChooseToolsButton
locate MainCanvas/GamePlayUI/GamePlayUiThings/EndButton
call player.SaveGameData
quit
RWS
"$game" --headless --renderer null --quiet --session 0 --size $size --data-dir "$work/data" \
  --script "$work/setup.rws" >"$work/setup.out"
centre() {  # PATH -> "X Y", the centre of its rectangle
  awk -v p="$1" '$1 == "locate" && $2 == p { printf "%d %d\n", $3 + $5 / 2, $4 + $6 / 2; exit }' "$work/setup.out"
}
inside_right() {  # PATH -> "X Y": just inside the right end of its rectangle, clear of its text
  awk -v p="$1" '$1 == "locate" && $2 == p { printf "%d %d\n", $3 + $5 - 14, $4 + $6 / 2; exit }' "$work/setup.out"
}
pipe=$(centre MainCanvas/ToolSelectionUI/ButtonScroll/ToolScroll/Viewport/Content/ToolListButton0)
jet=$(centre MainCanvas/ToolSelectionUI/ButtonScroll/ToolScroll/Viewport/Content/ToolListButton6)
take=$(centre MainCanvas/ToolSelectionUI/ToolDetailsPanel/SelectToolOpt/SelectToolButton)
rug=$(centre rug)
tools=$(centre MainCanvas/GamePlayUI/GamePlayUiThings/ChooseToolsButton)
finish=$(centre MainCanvas/GamePlayUI/GamePlayUiThings/EndButton)
pipe_row=$(inside_right MainCanvas/ToolSelectionUI/ButtonScroll/ToolScroll/Viewport/Content/ToolListButton0)
jet_row=$(inside_right MainCanvas/ToolSelectionUI/ButtonScroll/ToolScroll/Viewport/Content/ToolListButton6)
for v in pipe jet pipe_row jet_row take rug tools finish; do
  [ -n "${!v}" ] || { echo "pour_in_window: the headless run located no $v"; cat "$work/setup.out"; exit 1; }
done

cat >"$work/window.sh" <<WIN
#!/usr/bin/env bash
set -u
"$game" --session 0 --size $size --data-dir "$work/data" --backend none >"$work/game.log" 2>&1 &
pid=\$!
trap 'kill \$pid 2>/dev/null; wait \$pid 2>/dev/null' EXIT
snap() { import -window root "$work/\$1.png" 2>/dev/null; }
# Waits (up to a minute: a loaded machine draws slowly) until the screen's pixel at X Y
# passes the test on its r g b, e.g. 'r > 0.75 && g > 0.55 && b < 0.45'.
until_pixel() {
  for _ in \$(seq 120); do
    if snap poll && [ -f "$work/poll.png" ]; then
      rgb=\$(convert "$work/poll.png" -crop "1x1+\$1+\$2" -format '%[fx:r] %[fx:g] %[fx:b]' info: 2>/dev/null)
      if [ -n "\$rgb" ] && awk -v s="\$rgb" "BEGIN { split(s, c, \\" \\"); r = c[1]; g = c[2]; b = c[3]; exit !(\$3) }"; then return 0; fi
    fi
    sleep 0.5
  done
  echo "pour_in_window: the screen at \$1 \$2 never showed \$3"
  return 1
}
light='r > 0.75 && g > 0.75 && b > 0.75'
teal='r < 0.3 && g > 0.45 && b > 0.45'
yellow='r > 0.75 && g > 0.55 && b < 0.45'
pour() {  # NAME LIST_X LIST_Y ROW_X ROW_Y: the tool's row in the list, then Take it
  until_pixel \$4 \$5 "\$light" || return 1  # the wall and its list are up
  xdotool mousemove \$2 \$3 click 1
  until_pixel $take "\$teal" || return 1
  sleep 0.5
  xdotool mousemove $take click 1
  until_pixel $finish "\$yellow" || return 1
  sleep 1.5  # the view settles on the rug
  snap \$1_before
  set -- \$1 $rug
  xdotool mousemove \$2 \$3 mousedown 1; sleep 0.4
  xdotool mousemove \$((\$2 + 25)) \$((\$3 + 15)); sleep 0.7
  xdotool mousemove \$((\$2 - 20)) \$((\$3 - 10)); sleep 0.6
  snap \$1_pouring
  xdotool mouseup 1; sleep 1
}
pour pipe $pipe $pipe_row
xdotool mousemove $tools click 1
pour jet $jet $jet_row
WIN
xvfb-run -a -s "-screen 0 ${size}x24" bash "$work/window.sh"

mean() { convert "$work/$1.png" -colorspace Gray -format '%[fx:mean]' info:; }
pixel() { convert "$work/$1.png" -crop "1x1+${2}+${3}" -format '%[fx:r] %[fx:g] %[fx:b]' info:; }
fail=0
read fx fy <<<"$finish"
for tool in pipe jet; do
  for shot in before pouring; do
    [ -f "$work/${tool}_$shot.png" ] || { echo "FAIL $tool: no capture of $shot"; fail=1; continue 2; }
  done
  before=$(mean ${tool}_before)
  pouring=$(mean ${tool}_pouring)
  read r g b <<<"$(pixel ${tool}_pouring $fx $fy)"
  echo "$tool: mean brightness before $before, pouring $pouring; Finish button pixel $r $g $b"
  # The rug view before the pour: the Finish button shows, yellow.
  read r0 g0 b0 <<<"$(pixel ${tool}_before $fx $fy)"
  if ! awk -v r=$r0 -v g=$g0 -v b=$b0 'BEGIN { exit !(r > 0.75 && g > 0.55 && b < 0.45) }'; then
    echo "FAIL $tool: the rug view was not up before the pour (Finish pixel $r0 $g0 $b0)"; fail=1; continue
  fi
  if ! awk -v a=$before -v b=$pouring 'BEGIN { d = b - a; if (d < 0) d = -d; exit !(d < 0.06) }'; then
    echo "FAIL $tool: the frame's brightness moved from $before to $pouring while pouring"; fail=1
  fi
  if ! awk -v r=$r -v g=$g -v b=$b 'BEGIN { exit !(r > 0.75 && g > 0.55 && b < 0.45) }'; then
    echo "FAIL $tool: the Finish button is gone while pouring (pixel $r $g $b)"; fail=1
  fi
done
grep -i "error" "$work/game.log" | grep -v -i "alsa\|audio\|internet" || true
[ $fail -eq 0 ] && echo "pour_in_window: both streams poured without washing the window out"
exit $fail
