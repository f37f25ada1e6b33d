"""The clips of the house as pose sequences: doors and other moving parts (one clip per
kind, keyed on the part's own local transform, which sits at its frame's origin), the
player camera rig, and the enemies (keyed on the bone tree every enemy shares)."""

import json

from scenefile import num

HIPS = "Root/Hips"
CHEST = HIPS + "/Chest"
NECK = CHEST + "/Neck"
SKULL = NECK + "/Skull"
ARM = {s: CHEST + "/ArmUpper_" + s for s in "LR"}
FORE = {s: ARM[s] + "/ArmLower_" + s for s in "LR"}
LEG = {s: HIPS + "/LegUpper_" + s for s in "LR"}
SHIN = {s: LEG[s] + "/LegLower_" + s for s in "LR"}


class Clip:
    def __init__(self, name, wrap="once", length=None):
        self.name, self.wrap, self.length = name, wrap, length
        self.curves = []
        self.events = []

    def event(self, time, call):
        """An operation of the animated object's components called at `time`."""
        self.events.append((time, call))
        return self

    def curve(self, path, prop, keys):
        """keys: [(time, (x, y, z)), ...]"""
        self.curves.append((path, prop, keys))
        return self

    def text(self):
        out = ["- name: " + json.dumps(self.name)]
        if self.wrap != "once":
            out.append("  wrap: " + self.wrap)
        if self.length is not None:
            out.append("  length: " + num(self.length))
        out.append("  curves:")
        for path, prop, keys in self.curves:
            out.append("    - path: " + json.dumps(path) if path else "    - property: " + prop)
            if path:
                out.append("      property: " + prop)
            out.append("      keys: [" + ", ".join("[" + ", ".join(num(v) for v in (t,) + tuple(val)) + "]"
                                            for t, val in keys) + "]")
        if self.events:
            out.append("  events:")
            for t, call in self.events:
                out.append("    - {time: %s, call: %s}" % (num(t), call))
        return "\n".join(out)


def rot(t, x=0, y=0, z=0):
    return (t, (x, y, z))


def pair(name_a, name_b, prop, closed, opened, seconds):
    """An opening clip and its closing twin on the part itself."""
    a = Clip(name_a).curve("", prop, [(0, closed), (seconds * 0.35, tuple(c + (o - c) * 0.55 for c, o in zip(closed, opened))),
                                      (seconds, opened)])
    b = Clip(name_b).curve("", prop, [(0, opened), (seconds * 0.65, tuple(o + (c - o) * 0.55 for c, o in zip(closed, opened))),
                                      (seconds, closed)]) if name_b else None
    return [a] + ([b] if b else [])


def door_clips():
    z = (0, 0, 0)
    out = []
    out += pair("HouseDoorOpen", "HouseDoorClose", "rotation", z, (0, -100, 0), 1.2)
    out.append(Clip("HouseDoorLocked").curve("", "rotation", [rot(0), rot(0.08, y=-2.5), rot(0.16), rot(0.24, y=-2.5),
                                                               rot(0.32), rot(0.6)]))
    out += pair("soprumsDoorOpen", "soprumsDoorClose", "rotation", z, (0, -95, 0), 1.4)
    out += pair("ElectricDoorOpen", "ElectricDoorClose", "position", z, (1.25, 0, 0), 1.0)
    out += pair("drawerOut", "drawerIn", "position", z, (0, 0, 0.4), 0.45)
    out += pair("LockerDoorOpen", "LockerDoorClose", "rotation", z, (0, -110, 0), 0.8)
    out += pair("kitchenDoorOpen", "kitchenDoorClose", "rotation", z, (0, -100, 0), 0.6)
    out += pair("kitchenDoorNereOpen", "kitchenDoorNereClose", "rotation", z, (0, -100, 0), 0.6)
    out += pair("ClosetDoorvOpen", "ClosetDoorvClose", "rotation", z, (0, 100, 0), 0.9)
    out += pair("ClosetDoorhOpen", "ClosetDoorhClose", "rotation", z, (0, -100, 0), 0.9)
    out += pair("GallerDoorOpen", "GallerDoorClose", "position", z, (0, 2.75, 0), 2.0)
    out += pair("burdoorOpen", "burdoorClose", "rotation", z, (0, 100, 0), 1.0)
    out += pair("exitDoorOpen", None, "rotation", z, (0, -100, 0), 1.5)
    out += pair("sopLuckaOpen", None, "rotation", z, (-75, 0, 0), 0.5)
    out += pair("ugnsLuckaOpen", None, "rotation", z, (80, 0, 0), 0.6)
    out += pair("skafferiOpen", None, "rotation", z, (0, -100, 0), 1.0)
    out += pair("badrumsDoorOpen", None, "rotation", z, (0, -105, 0), 0.6)
    out += pair("bedLockeropen", None, "rotation", z, (-75, 0, 0), 0.8)
    out += pair("snurrDoorAnim", None, "rotation", z, (0, 180, 0), 2.5)
    out += pair("TavlaMove", None, "position", z, (0, 0.8, 0), 1.2)
    out += pair("safedoorOpen", None, "rotation", z, (0, -110, 0), 1.5)
    out += pair("ValveDoorH", None, "rotation", z, (0, 100, 0), 2.0)
    out += pair("ValveDoorV", None, "rotation", z, (0, -100, 0), 2.0)
    out += pair("ScrewLuckaBort", None, "rotation", z, (85, 0, 0), 0.5)
    out += pair("spakGallerDoorOpen", None, "rotation", z, (-60, 0, 0), 0.6)
    out += pair("grillLockOpen", None, "rotation", z, (-90, 0, 0), 0.6)
    out += pair("waterSink", None, "position", z, (0, -1.2, 0), 8.0)
    out += pair("waterInTank", None, "position", (0, 0, 0), (0, 2.6, 0), 8.0)
    out += pair("luckaGrottaOpen", None, "position", (0, -4, 0), z, 3.0)
    out += pair("shamePoleClose", None, "position", (0, 0.5, 0), z, 1.0)
    out.append(Clip("BrakeWindowRoof").curve("", "scale", [(0, (1, 1, 1)), (0.15, (1.1, 1, 1.1)), (0.3, (0.01, 0.01, 0.01))]))
    out.append(Clip("ScrewOut").curve("", "rotation", [rot(0), rot(1.0, z=720)]).curve(
        "", "position", [(0, (0, 0, 0)), (1.0, (0, 0, 0)), (1.3, (0, -0.3, 0))]))
    out.append(Clip("ValveDoorLockSpin").curve("", "rotation", [rot(0), rot(2.0, x=720)]))
    out.append(Clip("KuggInWall").curve("", "rotation", [rot(0), rot(2.0, z=360)]))
    out.append(Clip("LitetKugg", "loop").curve("", "rotation", [rot(0), rot(1.5, z=360)]))
    out.append(Clip("StortKugg", "loop").curve("", "rotation", [rot(0), rot(3.0, z=-360)]))
    out.append(Clip("camSweep", "loop").curve("", "rotation", [rot(0, y=-35), rot(4, y=35), rot(8, y=-35)]))
    return out


def camera_clips():
    out = [
        Clip("PlayerRise").curve("", "rotation", [rot(0, x=-70, z=-20), rot(1.6, x=-20, z=-8), rot(3.0)]).curve(
            "", "position", [(0, (0, -1.1, 0)), (1.6, (0, -0.5, 0)), (3.0, (0, 0, 0))]).event(3.0, "enableIdle"),
        Clip("PlayerRiseBur").curve("", "rotation", [rot(0, x=-60, z=25), rot(2.0, x=-15, z=10), rot(3.6)]).curve(
            "", "position", [(0, (0, -1.1, 0)), (2.0, (0, -0.6, 0)), (3.6, (0, 0, 0))]),
        Clip("PlayerFall").curve("", "rotation", [rot(0), rot(0.6, x=-30, z=-40), rot(1.1, x=-70, z=-80)]).curve(
            "", "position", [(0, (0, 0, 0)), (1.1, (0, -1.2, 0))]),
        Clip("playerLand").curve("", "position", [(0, (0, 0, 0)), (0.1, (0, -0.18, 0)), (0.4, (0, 0, 0))]),
        Clip("LookAtGhostella").curve("", "rotation", [rot(0), rot(0.1, z=3), rot(0.2, z=-3), rot(0.3, z=2), rot(0.5)]),
        Clip("playerIdle", "loop").curve("", "position", [(0, (0, 0, 0)), (2, (0, 0.015, 0)), (4, (0, 0, 0))]),
    ]
    for name, period, amp in (("HeadBobAnimation", 0.6, 0.05), ("HeadBobAnimation2", 0.45, 0.07),
                              ("HeadBobAnimation3", 0.9, 0.035)):
        # A footfall at each low point of the bob.
        out.append(Clip(name, "loop").curve("", "position", [(0, (0, 0, 0)), (period / 4, (0.02, -amp, 0)),
                                                              (period / 2, (0, 0, 0)), (period * 3 / 4, (-0.02, -amp, 0)),
                                                              (period, (0, 0, 0))])
                   .event(period / 4, "step").event(period * 3 / 4, "step"))
    out.append(Clip("playerSopnedkast").curve("", "position", [(0, (0, 0, 0)), (0.5, (0, -0.5, 0)),
                                                                 (2.0, (0, -6.3, 0.3))]).curve(
        "", "rotation", [rot(0), rot(0.5, x=50), rot(2.0, x=80)]))
    return out


def walk(name, period, swing, knee, arm, lean=0.0, bob=0.04):
    c = Clip(name, "loop")
    h = period / 2
    c.curve(LEG["L"], "rotation", [rot(0, -swing), rot(h, swing), rot(period, -swing)])
    c.curve(LEG["R"], "rotation", [rot(0, swing), rot(h, -swing), rot(period, swing)])
    c.curve(SHIN["L"], "rotation", [rot(0, knee * 0.3), rot(h * 0.5, knee), rot(h), rot(period, knee * 0.3)])
    c.curve(SHIN["R"], "rotation", [rot(0), rot(h, knee * 0.3), rot(h * 1.5, knee), rot(period)])
    c.curve(ARM["L"], "rotation", [rot(0, arm), rot(h, -arm), rot(period, arm)])
    c.curve(ARM["R"], "rotation", [rot(0, -arm), rot(h, arm), rot(period, -arm)])
    c.curve(FORE["L"], "rotation", [rot(0, -15), rot(period, -15)])
    c.curve(FORE["R"], "rotation", [rot(0, -15), rot(period, -15)])
    c.curve(CHEST, "rotation", [rot(0, lean, 4), rot(h, lean, -4), rot(period, lean, 4)])
    c.curve("Root", "position", [(0, (0, 0, 0)), (h / 2, (0, bob, 0)), (h, (0, 0, 0)), (h * 1.5, (0, bob, 0)),
                                 (period, (0, 0, 0))])
    return c


def idle(name, lean=0.0, period=3.2):
    c = Clip(name, "loop")
    c.curve(CHEST, "rotation", [rot(0, lean), rot(period / 2, lean + 2.5), rot(period, lean)])
    c.curve(SKULL, "rotation", [rot(0), rot(period * 0.3, 4, 8), rot(period * 0.7, 2, -6), rot(period)])
    for s, sign in (("L", 1), ("R", -1)):
        c.curve(ARM[s], "rotation", [rot(0, 0, sign * 4), rot(period / 2, -3, sign * 6), rot(period, 0, sign * 4)])
        c.curve(FORE[s], "rotation", [rot(0, -10), rot(period, -10)])
    c.curve("Root", "position", [(0, (0, 0, 0)), (period / 2, (0, -0.01, 0)), (period, (0, 0, 0))])
    return c


def look(name, lean=0.0, period=4.0):
    c = Clip(name, "loop")
    q = period / 4
    c.curve(SKULL, "rotation", [rot(0), rot(q, 8, 65), rot(2 * q), rot(3 * q, 8, -65), rot(period)])
    c.curve(CHEST, "rotation", [rot(0, lean), rot(q, lean, 25), rot(2 * q, lean), rot(3 * q, lean, -25), rot(period, lean)])
    c.curve(ARM["R"], "rotation", [rot(0, -20, 0, 10), rot(2 * q, -35, 0, 15), rot(period, -20, 0, 10)])
    c.curve(FORE["R"], "rotation", [rot(0, -70), rot(period, -70)])
    return c


def strike(name, length=1.2, lean=0.0, both=False):
    c = Clip(name, length=length)
    up, hit = length * 0.35, length * 0.6
    arms = ("L", "R") if both else ("R",)
    for s in arms:
        c.curve(ARM[s], "rotation", [rot(0), rot(up, -160, 0, 10 if s == "R" else -10), rot(hit, -60), rot(length)])
        c.curve(FORE[s], "rotation", [rot(0, -10), rot(up, -40), rot(hit, -5), rot(length, -10)])
    c.curve(CHEST, "rotation", [rot(0, lean), rot(up, lean - 10, 20), rot(hit, lean + 25, -10), rot(length, lean)])
    c.curve(LEG["R"], "rotation", [rot(0), rot(hit, -25), rot(length)])
    return c


def reach(name, length=1.5, lean=0.0):
    c = Clip(name, length=length)
    for s in "LR":
        c.curve(ARM[s], "rotation", [rot(0), rot(length * 0.4, -95, 0, 12 if s == "R" else -12), rot(length * 0.8, -80),
                                     rot(length, -90)])
        c.curve(FORE[s], "rotation", [rot(0, -10), rot(length * 0.4, -5), rot(length, -30)])
    c.curve(CHEST, "rotation", [rot(0, lean), rot(length * 0.5, lean + 20), rot(length, lean + 10)])
    c.curve(SKULL, "rotation", [rot(0), rot(length * 0.5, 15), rot(length, 5)])
    return c


def aim(name, length, lean=0.0, shots=(1.0,)):
    c = Clip(name, length=length)
    keys_arm, keys_chest = [rot(0), rot(0.5, -85)], [rot(0, lean), rot(0.5, lean)]
    for t in shots:
        keys_arm += [rot(t, -85), rot(t + 0.1, -105), rot(t + 0.4, -85)]
        keys_chest += [rot(t, lean), rot(t + 0.1, lean - 8), rot(t + 0.4, lean)]
    keys_arm.append(rot(length, -85))
    keys_chest.append(rot(length, lean))
    for s in "LR":
        c.curve(ARM[s], "rotation", keys_arm)
    c.curve(CHEST, "rotation", keys_chest)
    return c


def enemy_clips():
    out = [
        idle("idle"), walk("Walk", 1.0, 28, 45, 22), look("Look"), strike("Hit"), reach("Attack1"),
        reach("Attack1_Hit", 2.0, 10), walk("walk", 1.4, 18, 30, 12, lean=18, bob=0.025), look("search", lean=15, period=5),
        strike("attack", 1.4, lean=15), aim("shootGun", 2.2, lean=10),
        aim("BobShootPlasma", 3.0, shots=(1.0, 2.0)), aim("HexalaShootPlasma", 3.0, lean=12, shots=(1.0, 2.0)),
    ]
    k = Clip("Kaffe", length=9.0)
    k.curve(ARM["R"], "rotation", [rot(0), rot(1.5, -45, 0, 15), rot(3, -45, 0, 15), rot(6, -45, 0, 15), rot(7.5, -20), rot(9)])
    k.curve(FORE["R"], "rotation", [rot(0, -10), rot(1.5, -115), rot(6, -120), rot(7.5, -60), rot(9, -10)])
    k.curve(SKULL, "rotation", [rot(0), rot(2.5), rot(3.5, -18), rot(5.5, -20), rot(6.5), rot(9)])
    k.curve(CHEST, "rotation", [rot(0), rot(3.5, -5), rot(5.5, -5), rot(9)])
    out.append(k)
    sit = Clip("BuckSitShit", length=14.0)
    sit.curve("Root", "position", [(0, (0, 0, 0)), (1.5, (0, -0.75, -0.15)), (12.5, (0, -0.75, -0.15)), (14, (0, 0, 0))])
    for s in "LR":
        sit.curve(LEG[s], "rotation", [rot(0), rot(1.5, -88), rot(12.5, -88), rot(14)])
        sit.curve(SHIN[s], "rotation", [rot(0), rot(1.5, 88), rot(12.5, 88), rot(14)])
        sit.curve(ARM[s], "rotation", [rot(0), rot(1.5, -35), rot(12.5, -35), rot(14)])
        sit.curve(FORE[s], "rotation", [rot(0), rot(1.5, -60), rot(12.5, -60), rot(14)])
    sit.curve(CHEST, "rotation", [rot(0), rot(1.5, 18), rot(5, 25), rot(8, 15), rot(12.5, 20), rot(14)])
    sit.curve(SKULL, "rotation", [rot(0), rot(2, 10), rot(6, 25, 10), rot(9, 15, -10), rot(12.5, 10), rot(14)])
    out.append(sit)
    out.append(fight("BobHitBuck", 13.25, hits=(3.0, 5.5, 8.0, 10.5)))
    out.append(fight("BuckHitBob", 9.2, hits=(2.5, 5.0, 7.2)))
    out.append(fight("BobHitPlayerEndScene1", 4.0, hits=(1.0, 2.6)))
    out.append(shock("BobGetElectric", 3.5))
    elec = reach("BuckElectricBob", 3.0)
    out.append(elec)
    return out


def fight(name, length, hits):
    c = Clip(name, length=length)
    arm, fore, chest = [rot(0)], [rot(0, -10)], [rot(0)]
    for t in hits:
        arm += [rot(t - 0.6, -150, 0, 10), rot(t, -50), rot(t + 0.5, -10)]
        fore += [rot(t - 0.6, -40), rot(t, -5), rot(t + 0.5, -10)]
        chest += [rot(t - 0.6, -10, 20), rot(t, 25, -10), rot(t + 0.5, 0)]
    for keys in (arm, fore, chest):
        keys.append((length, keys[-1][1]))
    c.curve(ARM["R"], "rotation", arm).curve(FORE["R"], "rotation", fore).curve(CHEST, "rotation", chest)
    return c


def shock(name, length):
    c = Clip(name, length=length)
    keys, t, sign = [rot(0)], 0.1, 1
    while t < length - 0.2:
        keys.append(rot(t, 8 * sign, 0, 6 * sign))
        t, sign = t + 0.12, -sign
    keys.append(rot(length))
    c.curve(CHEST, "rotation", keys).curve(SKULL, "rotation", [(k[0], (-k[1][0], 0, k[1][2])) for k in keys])
    for s in "LR":
        c.curve(ARM[s], "rotation", [rot(0), rot(0.3, -30, 0, 60 if s == "R" else -60), rot(length, -20, 0, 50 if s == "R" else -50)])
    return c


def creature_clips():
    """The beetle's and the spider's moves and the menu camera, on their models' roots."""
    out = [
        Clip("hit").curve("", "rotation", [rot(0), rot(0.15, -15), rot(0.6)]),
        Clip("taunt").curve("", "rotation", [rot(0), rot(0.4, -20), rot(0.8, -20, 10), rot(1.2, -20, -10), rot(1.8)]),
        Clip("skalbaggeMoveForward").curve("", "position", [(0, (0, 0, 0)), (1.5, (0, 0, 2.5))]),
        # The beetle's own idle and walk: the set name keeps them apart from the people's.
        Clip("Skalbagge/idle", "loop").curve("", "position", [(0, (0, 0, 0)), (1.5, (0, 0.02, 0)), (3, (0, 0, 0))]),
        Clip("Skalbagge/walk", "loop").curve("", "rotation", [rot(0, 0, 0, 2), rot(0.25, 0, 0, -2), rot(0.5, 0, 0, 2)]),
        Clip("idle_1", "loop").curve("", "position", [(0, (0, 0, 0)), (1.5, (0, 0.03, 0)), (3, (0, 0, 0))]),
        Clip("walk_1", "loop").curve("", "rotation", [rot(0, 0, 0, 3), rot(0.3, 0, 0, -3), rot(0.6, 0, 0, 3)]),
        Clip("eat", "loop").curve("", "rotation", [rot(0), rot(0.4, 20), rot(0.8)]),
        Clip("gethit").curve("", "rotation", [rot(0), rot(0.2, -25), rot(0.8)]),
        Clip("MenuCameraStart").curve("", "position", [(0, (0, 1.75, 0.4)), (4, (0, 1.7, 0.9))]).curve(
            "", "rotation", [rot(0, 4, -10), rot(4)]),
        Clip("MenuCameraMoves", "loop").curve("", "rotation", [rot(0), rot(6, 2, 6), rot(12, -1, -5), rot(18)]).curve(
            "", "position", [(0, (0, 1.7, 0.9)), (9, (0.15, 1.72, 1.0)), (18, (0, 1.7, 0.9))]),
    ]
    return out


def files():
    header = "# Generated by tools/house/make_house.py (clips.py); edit the generator.\n"
    return {
        "doors.clip": header + "\n".join(c.text() for c in door_clips()) + "\n",
        "player.clip": header + "\n".join(c.text() for c in camera_clips()) + "\n",
        "enemies.clip": header + "\n".join(c.text() for c in enemy_clips()) + "\n",
        "creatures.clip": header + "\n".join(c.text() for c in creature_clips()) + "\n",
    }
