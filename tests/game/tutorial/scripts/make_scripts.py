#!/usr/bin/env python3
"""Writes the tutorial's headless scripts. The guided session is 92 objectives long and
several scripts play parts of it, so they are generated from one description of what each
objective asks for; run this after changing the objectives and commit what it writes.

Every click goes to what the objective's card names: the script first checks the dump's
`tutorial/gameplay/button` or `target`, then clicks that path."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
TIMED = {10: 1.5, 12: 1, 13: .5, 16: 1.5, 53: .5, 58: 1.5, 59: 1, 62: 1, 63: .5, 65: 1.5, 91: 7}
for f in (20, 28, 36, 44, 69, 77, 85):
    TIMED.update({f: 1.5, f + 1: 1, f + 2: .5, f + 4: 1.5})
# The tool-tap objectives and the list row (ToolID) of the tool each asks for.
TAPS = {14: 9, 23: 27, 31: 2, 39: 0, 47: 3, 64: 26, 72: 2, 80: 0, 88: 3}
COVERS = {17, 25, 33, 41, 49, 66, 74, 82, 90}
CARD = "MainCanvas2/TutorialGameplay/Obj%d/Card/%s"
ROW = "MainCanvas/ToolSelectionUI/ButtonScroll/ToolScroll/Viewport/Content/ToolListButton%d"
INTRO = "MainCanvas2/Tutorial/Obj%d/Card/NextButton"
SCRUB = 10  # seconds of sweeping that cover the tutorial rug with any of its tools


def press(n, button="NextButton"):
    path = CARD % (n, button)
    return ['expect /tutorial/gameplay/buttons contains "%s"' % path, "click " + path]


def objectives(first, last, checks=None, end="FreeButton"):
    """Plays objectives first..last as a player following the cards would."""
    checks = checks or {}
    out = []
    for n in range(first, last + 1):
        out.append("expect /tutorial/gameplay/objective == %d" % n)
        if n in checks.get("before", {}):
            out += checks["before"][n]
        if n in TAPS:
            row = ROW % TAPS[n]
            out += ["wait 0.4", 'expect /tutorial/gameplay/target == "%s"' % row,
                    "expect /tutorial/gameplay/targetFound == true", "click " + row, "wait 0.6"]
        elif n in COVERS:
            out += ["scrub rug %g" % SCRUB, "wait 0.3"]
        elif n == 92:
            out += press(92, end)
        else:
            out += press(n)
            out.append("wait %g" % (TIMED.get(n, 0) + 0.3))
        if n in checks.get("after", {}):
            out += checks["after"][n]
    return out


def intro(first, last):
    out = []
    for n in range(first, last + 1):
        out += ["expect /tutorial/intro/panel == %d" % n, 'expect /tutorial/intro/button == "%s"' % (INTRO % n),
                "click " + INTRO % n, "wait 0.2"]
    return out


def write(name, header, lines):
    with open(os.path.join(HERE, name), "w") as f:
        f.write("".join("# " + h + "\n" for h in header))
        f.write("\n".join(lines) + "\n")


OPENING = ["wait 5", "expect /tutorial/gameplayOpen == true"]
BACK_IN_HUB = ["await /scene/name == MainMenu", "expect /player/Tutorial == false", "expect /tutorial/chain == 0"]

# The whole guided session, with the checks of its edge cases on the way.
checks = {
    "before": {
        1: ["expect /tutorial/gameplay/bgImage == true", "expect /tutorial/gameplay/shown == [1]"],
        # Another tool opened on the wall while the dust brush is asked for cannot be taken.
        14: ["click ToolWall/WallTool1", "wait 0.5", "expect /tutorial/gameplay/objective == 14",
             "expect /tutorial/gameplay/takeHeld == true", "expect /screen/rugView == false"],
        # A brush opened on the wall while the second pass asks for one is that lesson; a
        # shampoo opened then is nothing to the tutorial.
        72: ["click ToolWall/WallTool27", "wait 0.5", "expect /tutorial/gameplay/objective == 72"],
        # The settings stop the game's clock; the tutorial's steps still end on time, and the
        # panel can be closed once a card lets taps through.
        21: ["call settings.Open", "wait 0.1", "expect /settings/timeScale == 0"],
        # The first round's five tools uncovered five hints; the sixth is the one revealed.
        54: ["expect /economy/hintPanel/uncovered/4 == true", "expect /economy/hintPanel/uncovered/5 == false"],
        23: ["click MainCanvas/SettingPanel/Box/CloseButton", "wait 0.2", "expect /settings/timeScale == 1"],
    },
    "after": {
        1: ["expect /tutorial/gameplay/bgImage == false"],
        14: ["expect /tutorial/gameplay/shown == [15]", "wait 0.1", "expect /tutorial/gameplay/takeHeld == false"],
        # Losing the window's focus (the game saves) changes nothing.
        20: ["focus off", "wait 0.5", "focus on", "expect /tutorial/gameplay/shown == [21]"],
        21: ["expect /tutorial/gameplay/blocker == false", "expect /tutorial/gameplay/shown == [22]"],
        23: ["expect /tutorial/gameplay/shown == [24]"],
        66: ["expect /session/TutorialHalfs == 1", "expect /tutorial/gameplay/shown == [67]"],
        74: ["expect /tutorial/gameplay/shown == [75]"],
        55: ["expect /economy/hintPanel/uncovered/5 == true", "expect /economy/hintPanel/uncovered/6 == false"],
        60: ["expect /player/CleaningTool/26/ToolUnlocked == 1"],
    },
}
lines = OPENING + objectives(1, 15, checks)
# 16 takes the tool into use behind the blocker; nothing asks anything until the rug is
# covered but the card saying so, which steps aside on request.
lines += [
    "expect /tutorial/gameplay/objective == 16",
] + press(16) + [
    "wait 0.5",
    "expect /tutorial/gameplay/blocker == true",
    "expect /tutorial/gameplay/shown == []",
    "wait 1.3",
    "expect /tutorial/gameplay/blocker == false",
    "expect /tutorial/gameplay/shown == [17]",
] + press(17, "NextButton") + [
    "wait 0.2",
    "expect /tutorial/gameplay/shown == []",
    "expect /tutorial/gameplay/awaiting == 17",
    "# A brush's report now is not the brush lesson's.",
    "call tutorial.Report 33",
    "expect /tutorial/gameplay/shown == []",
    "scrub rug %g" % SCRUB,
    "wait 0.3",
    "expect /tutorial/gameplay/shown == [18]",
]
lines += objectives(18, 90, checks)
lines += [
    "expect /tutorial/gameplay/objective == 91",
] + press(91) + [
    "wait 0.5",
    "expect /tutorial/gameplay/blocker == false",
    "expect /tutorial/gameplay/shown == []",
    "wait 6",
    "expect /tutorial/gameplay/shown == []",
    "wait 0.8",
] + objectives(92, 92) + BACK_IN_HUB + [
    "# The next session has no tutorial.",
    "call scene.Load Cleaning",
    "wait 6.5",
    'expect /scene/name == "Cleaning"',
    "expect /tutorial/gameplayOpen == false",
]
write("guided_session.rws", ["The guided first session on the tutorial rug, from its first card to the hub, clicking",
                             "only what each card points at. Written by make_scripts.py."], lines)

write("guided_session_video.rws", ["The guided session ending with the video for double coins. Written by make_scripts.py."],
      OPENING + objectives(1, 92, end="VideoButton") + ["wait 0.5", "expect /player/Tutorial == false"]
      + BACK_IN_HUB)

# Restarts: the chain is left at five points, and each next run goes on sensibly.
start_session = ["expect /player/Tutorial == true", "expect /tutorial/intro/panel == 15",
                 'expect /tutorial/intro/target == "MainCanvas/LowerBar/BottomButton2"', "call scene.Load Cleaning",
                 "wait 5", "expect /tutorial/gameplay/objective == 1", "expect /tutorial/gameplay/blocker == false"]
write("restart_1_intro.rws", ["The intro is left at its fifth panel."],
      ["wait 0.5", "expect /tutorial/introOpen == false", "set /player/PlayerName Ann", "call tutorial.Begin",
       "wait 0.2", "expect /player/Tutorial == true", "expect /tutorial/chain == 1",
       'expect /tutorial/intro/greeting contains "<color=yellow>Ann!</color>"', "expect /tutorial/intro/bgAlpha > 0.5"]
      + intro(1, 3) + ["expect /tutorial/intro/bgAlpha == 0", "expect /tutorial/intro/bgImage == true"] + intro(4, 4)
      + ["expect /tutorial/intro/panel == 5", "quit"])
write("restart_2_intro_again.rws", ["The intro opens again from its start, is read to its end and left there."],
      ["wait 0.5", "expect /player/Tutorial == true", "expect /tutorial/intro/panel == 1"] + intro(1, 14)
      + ["expect /tutorial/intro/panel == 15", "expect /tutorial/intro/bgImage == false", "expect /tutorial/chain == 2",
         "expect /tutorial/intro/buttons == []", "quit"])
write("restart_3_blocker.rws", ["The hub points at the city; the session is left while the blocker is up."],
      ["wait 0.5"] + start_session + objectives(1, 15) + press(16) + ["wait 0.5", "expect /tutorial/gameplay/blocker == true",
                                                                  "quit"])
write("restart_4_bought.rws", ["A fresh session from the first card; left after the shop step bought the mud remover."],
      ["wait 0.5"] + start_session + objectives(1, 60) + ["expect /player/CleaningTool/26/ToolUnlocked == 1",
                                                          "expect /player/Coins == 200", "quit"])
write("restart_5_end.rws", ["Again from the first card: the shop step finds the remover bought and buys nothing; the",
                            "session is left while its end runs."],
      ["wait 0.5"] + start_session + objectives(1, 60) + ["expect /player/Coins == 200", "expect /popups == []"]
      + objectives(61, 90) + ["expect /tutorial/gameplay/objective == 91"] + press(91) + ["wait 1", "quit"])
write("restart_6_hub.rws", ["After the end was left half-way the hub still points at the city."],
      ["wait 0.5", "expect /player/Tutorial == true", "expect /tutorial/chain == 2", "expect /tutorial/intro/panel == 15",
       "expect /tutorial/intro/bgImage == false"])

write("outside_the_tutorial.rws", ["A session outside the tutorial has no tutorial, whatever reports arrive."],
      ["wait 6.5", "expect /player/Tutorial == false", "expect /tutorial/gameplayOpen == false", "tool 2",
       "scrub rug 3", "expect /tutorial/gameplayOpen == false", "expect /tutorial/chain == 0"])


# Frames at any window size and interface scale: each card's frame goes round its element.
def frame_checks(member):
    out = []
    for scale in ("0.75", "1.5", "1"):
        out += ["set /desktop/interfaceScale %s" % scale, "wait 0.1",
                "expect /tutorial/%s/targetFound == true" % member, "expect /tutorial/%s/framesTarget == true" % member]
    return out


framed = {3, 4, 5, 7, 8, 11, 12, 13, 14, 15, 16}
lines = OPENING + objectives(1, 16, {"before": {n: frame_checks("gameplay") for n in framed}})
lines += ["wait 1.5", "expect /tutorial/gameplay/objective == 17"] + frame_checks("gameplay")
lines += ["call scene.Load MainMenu", "wait 1", "call tutorial.Begin", "wait 0.2"] + intro(1, 2)
for n in range(3, 16):
    lines += ["expect /tutorial/intro/panel == %d" % n] + frame_checks("intro")
    if n < 15:
        lines += ["click " + INTRO % n, "wait 0.2"]
write("frames.rws", ["The cards' frames round the session's and the hub's elements, at three interface scales",
                     "(the test runs it at three window sizes). Written by make_scripts.py."], lines)


# The whole chain on a fresh data folder: sign-up, the note, the intro, the city and its
# tutorial, the tutorial house, the guided session, the hub.
CITY = "MainCanvas2/TutorialCityScene/Obj%d/Box/Button"
lines = ["wait 0.1", "await /online/ServerURL contains http", "expect /player/Tutorial == false",
         "click MainCanvas2/LogInPanel/Panel/Box/UserName", "type Ann", "click MainCanvas2/LogInPanel/Panel/Box/SignUpButton",
         "await /online/SignedUp == true", 'await /panels contains "DeveloperMsgPage"',
         "click MainCanvas/DeveloperMsgPage/Box/CloseButton", "wait 0.2", "expect /player/Tutorial == true",
         'expect /tutorial/intro/greeting contains "<color=yellow>Ann!</color>"'] + intro(1, 14)
lines += ['expect /tutorial/intro/target == "MainCanvas/LowerBar/BottomButton2"', "expect /tutorial/intro/targetFound == true",
          "click MainCanvas/LowerBar/BottomButton2", "wait 0.5", 'expect /scene/name == "City"']
for n in range(1, 10):
    lines.append("expect /city/tutorial/panel == %d" % n)
    if n == 2:
        lines += ["click " + CITY % 2, "wait 2.2"]
    elif n == 4:
        lines += ['expect /city/tutorial/frames == "MainCanvas/InfoPanel/LetsGoButton"',
                  "click MainCanvas/InfoPanel/LetsGoButton", "wait 0.9"]
    elif n == 9:
        lines += ['expect /city/tutorial/frames == "MainCanvas/CityCarpetInfoPanel/Box/StartButton"',
                  "click MainCanvas/CityCarpetInfoPanel/Box/StartButton"]
    else:
        lines += ["click " + CITY % n, "wait 0.1"]
lines += ['await /scene/name == "Cleaning"', "await /tutorial/gameplayOpen == true", "wait 0.2"]
lines += objectives(1, 92) + BACK_IN_HUB + ["expect /tutorial/introOpen == false", "expect /online/SignedUp == true"]
write("whole_chain.rws", ["A new player from sign-up to the hub through the whole tutorial chain, clicking only",
                          "what each card or panel points at. Written by make_scripts.py."], lines)
