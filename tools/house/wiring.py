"""The references between the game's components: the game start on "GameController"
and the player's body, footsteps and on-screen controls (the enemies and the day cycle in
wiring_enemies.py). Wired once the whole tree is
built (and the animated parts framed), so every path is final."""

import wiring_enemies
from scenefile import Ref, TemplateRef

FOOTSTEPS = {
    "footstepConcrete": ["footstep_concrete_%d" % i for i in range(1, 5)],
    "footstepConcreteSticky": ["footstep_sticky_%d" % i for i in range(1, 5)],
    "footstepGrus": ["footstep_gravel_%d" % i for i in range(1, 5)],
    "footstepWater": ["footstep_water_%d" % i for i in range(1, 4)],
}


class Finder:
    """Objects by name over the whole tree; a name must be there exactly once."""

    def __init__(self, roots):
        self.by_name = {}
        for r in roots:
            for o in r.walk():
                self.by_name.setdefault(o.name, []).append(o)

    def __call__(self, name, component=None):
        found = self.by_name.get(name, [])
        assert len(found) == 1, "%s: %d objects" % (name, len(found))
        return Ref(found[0], component)

    def obj(self, name):
        return self(name).target


def numbered(find, fmt, first, last):
    return {fmt % i: find(fmt % i) for i in range(first, last + 1)}


def start_new_day(find):
    f = {
        "gameController": find("GameController"), "Player": find("Player"), "PlayerCam": find("Main Camera"),
        "CameraPivot": find("CameraPivot"), "Bob": find("Bob"), "Buck": find("Buck"), "hexala": find("Hexala"),
        "granpa": find("Grandpa"), "skalbagge": find("SkalbaggeParent"), "spiderMom": find("spiderMom"),
        "soundEffects": find("soundEffects"), "handHoldObject": find("handHoldObject"),
        "DifferentSpritesAndButtons": find("DifferentSpritesAndButtons"),
        "blackScreenStartTexture": find("blackScreenStartTexture", "Image"),
        "blackScreenTexture": find("blackScreenTexture", "Image"),
        "musicHolder": find("BG_Musik"), "fadeMusicHolder": find("HuntMusicHolder"),
        "playerController": find("Player", "LexFirstPersonController"),
    }
    f.update(numbered(find, "objectsPlace%d", 1, 6))
    for k, count in ((1, 3), (2, 3), (3, 2), (4, 4), (5, 3), (6, 2)):
        f.update({"objDrawerPlace%d_%d" % (k, i): find("objDrawerPlace%d_%d" % (k, i)) for i in range(1, count + 1)})
    for clue in ("safeCode", "DotCode", "ghostellaMask"):
        f[clue] = find(clue)
        f.update({"%s%dSP" % (clue, i): find("%s%dSP" % (clue, i)) for i in range(1, 5)})
    f.update(numbered(find, "ammoPlace%d", 1, 3))
    f["AllaLaserTrap"] = [find("LaserRoot%02d" % i) for i in range(1, 13)]
    f["AllaMovementDecs"] = [find("MoveDecParent%d" % i) for i in range(1, 7)]
    for name in ("AllaSpringTrap", "entranceDoorLight", "knarrPoint", "knarrPointExtreme", "carGuest",
                 "sleepingGranpa", "CCTV", "AllaMoonLight", "PrisonLight", "kitchenFurniture", "wr", "grotta",
                 "newAreaObj"):
        f[name] = find(name)
    f.update(numbered(find, "extraDynamite%d", 1, 4))
    f["kitchenFurnitureWR"] = find("kitchenFurnitureWR", "MeshFilter")
    f["grottaNew"] = find("grottaNew", "MeshFilter")
    f["MobileGraphics"] = [find("Bob_Head"), find("Buck_Head")]
    for field, prefix in (("BobStartPos", "BobStartPos"), ("BuckStartPos", "BuckStartPos"),
                          ("hexalaStartPos", "hexalaStartPos"), ("granpaStartPos", "granpaStartPos")):
        f.update({"%s%d" % (field, i): find("%s%d" % (prefix, i)) for i in range(1, 5)})
    find.obj("GameController").comp("StartNewDay", **f)


def player(find):
    controller = find("Player", "LexFirstPersonController")
    find.obj("Player").comp(
        "LexFirstPersonController", controller=find("Player", "CharacterController"), player=find("Player"),
        CameraPivot=find("CameraPivot"), checkGround=find("checkGround"), fallingSound=find("fallingSound"),
        cameraShakeAnim=find("cameraShakeAnim"), soundEffect=find("soundEffects"), playerCamera=find("Main Camera"),
        crouchHolder=find("CrouchButton"), LifeLine=find("LifeLine", "Image"), gameController=find("GameController"),
        Bob=find("Bob"), Buck=find("Buck"), Hexala=find("Hexala"), Grandpa=find("Grandpa"),
        playerRagdoll=TemplateRef("playerRagdoll"), playerRagdollSpawnPoint=find("playerRagdollSpawnPoint"),
        DifferentSpritesAndButtons=find("DifferentSpritesAndButtons"), joystick=find("WalkingPad", "Joystick"),
        _FixedTouchField=find("LookArea", "FixedTouchField"), jumpGUI=find("JumpButton"))
    find.obj("Main Camera").comp("Footsteps", player=find("Player"), headBob=find("Main Camera"),
                                 soundEffect=find("soundEffects"), **FOOTSTEPS)
    find.obj("LookArea").comp("FixedTouchField")
    find.obj("WalkingPad").comp("Joystick", jsContainer=find("WalkingPad", "Image"), joystick=find("Knob", "Image"))
    for button, operation in (("JumpButton", "Jump"), ("CrouchButton", "crouchcheck")):
        fields = dict(find.obj(button).comps)["Button"]
        fields.update(onClickTargets=[controller], onClickOperations=[operation])


def wire(roots):
    find = Finder(roots)
    player(find)
    start_new_day(find)
    wiring_enemies.wire(find)
