#!/usr/bin/env python3
"""make_hand.py: writes content/finger/hand.json, the tutorial hand's skeleton and its 26 clips.

The hand is drawn from capsules and ellipses on six bones; the fingertip of the index finger
sits on the skeleton's origin, so the point the hand shows is where the hand is placed. Run it
from the repository root after changing the hand: python3 tools/hand/make_hand.py
"""
import json
import math
import os

SKIN = [1.0, 0.84, 0.70, 1]
SKIN_DARK = [0.98, 0.76, 0.62, 1]
NAIL = [1.0, 0.93, 0.88, 1]
INK = [0.27, 0.17, 0.13, 1]
CUFF = [0.29, 0.53, 0.91, 1]
LINE = 5


def capsule(x, y, w, length, rot=0, fill=SKIN, outline=INK, width=LINE):
    return {"type": "capsule", "x": x, "y": y, "width": w, "height": length, "rotation": rot,
            "fill": fill, "outline": outline, "outlineWidth": width}


def ellipse(x, y, w, h, rot=0, fill=SKIN, outline=INK, width=LINE):
    return {"type": "ellipse", "x": x, "y": y, "width": w, "height": h, "rotation": rot,
            "fill": fill, "outline": outline, "outlineWidth": width}


BONES = [
    {"name": "root"},
    {"name": "cuff", "parent": "root", "x": 52, "y": -238,
     "shapes": [capsule(0, 0, 58, 150, 90, fill=CUFF)]},
    {"name": "palm", "parent": "root", "x": 42, "y": -150,
     "shapes": [capsule(0, 0, 124, 150),
                ellipse(6, 60, 46, 38, -10, fill=SKIN_DARK),
                ellipse(38, 50, 44, 36, -20, fill=SKIN_DARK),
                ellipse(62, 30, 40, 34, -35, fill=SKIN_DARK)]},
    {"name": "index1", "parent": "palm", "x": -42, "y": 55,
     "shapes": [capsule(0, 35, 42, 82)]},
    {"name": "index2", "parent": "index1", "x": 0, "y": 60,
     "shapes": [capsule(0, 5, 40, 62), ellipse(0, 12, 22, 26, 0, fill=NAIL, width=0)]},
    {"name": "thumb", "parent": "palm", "x": -48, "y": -12, "rotation": 42,
     "shapes": [capsule(0, 32, 40, 78)]},
]

PRESS = 0.88  # scale of the hand while the finger presses the screen


def key(t, *values, ease="Linear"):
    return [t, *values, ease] if ease != "Linear" else [t, *values]


def press_release(t0, t1, t2, t3):
    """Root scale keys: down between t0 and t1, held, up between t2 and t3."""
    return [key(t0, 1, 1, ease="OutCubic"), key(t1, PRESS, PRESS), key(t2, PRESS, PRESS, ease="OutCubic"),
            key(t3, 1, 1)]


def bend(t0, t1, t2, t3):
    return [key(t0, 0, ease="OutCubic"), key(t1, -8), key(t2, -8, ease="OutCubic"), key(t3, 0)]


def clip(duration, **bones):
    return {"duration": duration, "bones": bones}


def tap(d):
    return clip(d, root={"scale": press_release(0, 0.2, 0.4, 0.6)}, index2={"rotate": bend(0, 0.2, 0.4, 0.6)})


def point(d, angle, dx, dy):
    return clip(d, root={"rotate": [key(0, angle)],
                         "translate": [key(0, 0, 0, ease="InOutSine"), key(d / 2, dx, dy, ease="InOutSine"),
                                       key(d, 0, 0)]})


def swipe(d, dx, dy):
    return clip(d, root={"scale": press_release(0, 0.2, 0.8, d),
                         "translate": [key(0, 0, 0), key(0.2, 0, 0, ease="InOutCubic"), key(0.8, dx, dy),
                                       key(d, dx, dy)]},
                index2={"rotate": bend(0, 0.2, 0.8, d)})


def stationary(d, bone, angle):
    lean = {"rotate": [key(0, 0), key(0.2, 0, ease="InOutSine"), key(0.6, angle, ease="InOutSine"),
                       key(0.8, 0), key(d, 0)]}
    bones = {"root": {"scale": press_release(0, 0.2, 0.8, d)}}
    bones.setdefault(bone, {}).update(lean)
    return clip(d, **bones)


def twist(d, angle):
    return clip(d, root={"scale": press_release(0, 0.2, 0.8, d),
                         "rotate": [key(0, 0), key(0.2, 0, ease="InOutCubic"), key(0.8, angle), key(d, angle)]})


def zoom(d, spread_from, spread_to):
    return clip(d, root={"scale": press_release(0, 0.15, d - 0.15, d)},
                thumb={"rotate": [key(0, 30 * spread_from), key(0.15, 30 * spread_from, ease="InOutCubic"),
                                  key(d - 0.15, 30 * spread_to), key(d, 30 * spread_to)]},
                index1={"rotate": [key(0, -14 * spread_from), key(0.15, -14 * spread_from, ease="InOutCubic"),
                                   key(d - 0.15, -14 * spread_to), key(d, -14 * spread_to)]})


def shake(d):
    steps = 6
    rot = [key(0, 0)] + [key(0.1 * (i + 1), 14 if i % 2 == 0 else -14, ease="InOutSine") for i in range(steps)]
    rot += [key(0.7, 0), key(d, 0)]
    move = [key(0, 0, 0)] + [key(0.1 * (i + 1), 16 if i % 2 == 0 else -16, 0, ease="InOutSine")
                             for i in range(steps)]
    move += [key(0.7, 0, 0), key(d, 0, 0)]
    return clip(d, root={"rotate": rot, "translate": move})


def clean(d):
    points = [key(0, 0, 0)]
    for i in range(9):
        a = 2 * math.pi * i / 8
        points.append(key(0.2 + 0.8 * i / 8, round(40 * math.sin(a), 2), round(40 * (math.cos(a) - 1), 2)))
    points.append(key(d, 0, 0))
    return clip(d, root={"scale": press_release(0, 0.15, 1.05, d), "translate": points})


def wipe(d):
    return clip(d, root={"scale": press_release(0, 0.1, d - 0.1, d),
                         "translate": [key(0, 0, 0, ease="InOutSine"), key(0.25, -100, 0, ease="InOutSine"),
                                       key(0.5, 100, 0, ease="InOutSine"), key(0.75, -100, 0, ease="InOutSine"),
                                       key(d, 0, 0)]})


CLIPS = {
    "Tap_Down": clip(0.25, root={"scale": [key(0, 1, 1, ease="OutCubic"), key(0.25, PRESS, PRESS)]},
                     index2={"rotate": [key(0, 0, ease="OutCubic"), key(0.25, -8)]}),
    "Tap": tap(0.7),
    "Tap_Up": clip(0.25, root={"scale": [key(0, PRESS, PRESS, ease="OutCubic"), key(0.25, 1, 1)]},
                   index2={"rotate": [key(0, -8, ease="OutCubic"), key(0.25, 0)]}),
    "Tap_Down_Idle": clip(1.0, root={"scale": [key(0, PRESS, PRESS)],
                                     "rotate": [key(0, 0, ease="InOutSine"), key(0.5, 2, ease="InOutSine"),
                                                key(1.0, 0)]},
                          index2={"rotate": [key(0, -8)]}),
    "Idle": clip(1.2, root={"translate": [key(0, 0, 0, ease="InOutSine"), key(0.6, 0, 10, ease="InOutSine"),
                                          key(1.2, 0, 0)]}),
    "Zoom_In": zoom(1.0, 0, 1),
    "Zoom_Out": zoom(1.0, 1, 0),
    "Double_Tap": clip(0.8, root={"scale": press_release(0, 0.12, 0.2, 0.32) + press_release(0.4, 0.52, 0.6, 0.72)},
                       index2={"rotate": bend(0, 0.12, 0.2, 0.32) + bend(0.4, 0.52, 0.6, 0.72)}),
    "Tap_Scaling": clip(0.8, root={"scale": [key(0, 1, 1, ease="OutCubic"), key(0.25, 0.8, 0.8),
                                             key(0.45, 0.8, 0.8, ease="OutBack"), key(0.7, 1, 1), key(0.8, 1, 1)]}),
    "Point_Up": point(1.0, 0, 0, 25),
    "Point_Down": point(1.0, 180, 0, -25),
    "Point_Left": point(1.0, 90, -25, 0),
    "Point_Right": point(1.0, -90, 25, 0),
    "Swipe_Up": swipe(1.0, 0, 300),
    "Swipe_Down": swipe(1.0, 0, -300),
    "Swipe_Left": swipe(1.0, -300, 0),
    "Swipe_Right": swipe(1.0, 300, 0),
    "Swipe_Up_Stationary": stationary(1.0, "index1", -8),
    "Swipe_Down_Stationary": stationary(1.0, "index1", 8),
    "Swipe_Left_Stationary": stationary(1.0, "root", 10),
    "Swipe_Right_Stationary": stationary(1.0, "root", -10),
    "Twist_ClockWise": twist(1.0, -60),
    "Twist_AntiClockWise": twist(1.0, 60),
    "Shake": shake(0.8),
    "Clean": clean(1.2),
    "Wipe": wipe(1.0),
}


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    out = os.path.join(root, "content", "finger", "hand.json")
    doc = {"name": "hand", "bones": BONES, "clips": CLIPS}
    with open(out, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
