"""The templates game code spawns: noise markers, ragdolls, traps, effects, dropped items.
Each is a small tree with the names, tags and child paths the design quotes; their
behaviour comes with the game's components."""

from geometry import box
from rigs import ITEM_TAGS, sound
from scenefile import Obj


def body(name, size, color, tag="Untagged", mass=5.0, active=True):
    o = Obj(name, tag=tag, active=active)
    o.comp("BoxCollider", size=list(size))
    o.comp("Rigidbody", mass=mass)
    o.add(box("Model", (0, 0, 0), size, "paint", collider=False, world=False, color=color))
    return o


def marker(name, tag):
    o = Obj(name, tag=tag)
    o.comp("SphereCollider", isTrigger=True, radius=0.5)
    return o


def ragdoll(name, color, head_name="Head", extra=()):
    """Torso first, so that 0/0 and 0/0/0 lead into the body; the head under the torso."""
    root = Obj(name)
    hips = root.add(body("Hips", (0.5, 0.35, 0.3), color, mass=15))
    torso = hips.add(body("Torso", (0.55, 0.7, 0.32), color, mass=20))
    torso.local = (0, 0.5, 0)
    head = torso.add(body(head_name, (0.3, 0.34, 0.3), (0.7, 0.58, 0.5), mass=5))
    head.local = (0, 0.55, 0)
    head.comp("CharacterJoint")
    for side, x in (("L", -0.4), ("R", 0.4)):
        arm = torso.add(body("Arm_" + side, (0.15, 0.6, 0.15), color, mass=4))
        arm.local = (x, 0.1, 0)
        arm.comp("CharacterJoint")
        leg = hips.add(body("Leg_" + side, (0.2, 0.9, 0.2), color, mass=8))
        leg.local = (x * 0.5, -0.6, 0)
        leg.comp("CharacterJoint")
    for e in extra:
        root.add(Obj(e))
    return root


def player_ragdoll():
    """playerRagdoll: 0/0 takes the push, 0/0/0 is the spinning "Head", 0/0/0/0/0 the
    light's target; the models come after the bones in child order."""
    root = Obj("playerRagdoll")
    torso = root.add(Obj("RagdollTorso"))
    head = torso.add(Obj("Head", pos=(0, 0.55, 0)))
    head.add(Obj("HeadBone")).add(Obj("HeadLight")).add(Obj("HeadLightTarget"))
    for o, size in ((torso, (0.55, 0.7, 0.32)), (head, (0.3, 0.34, 0.3))):
        o.comp("BoxCollider", size=list(size))
        o.comp("Rigidbody", mass=10.0)
        o.add(box("Model", (0, 0, 0), size, "paint", collider=False, world=False, color=(0.3, 0.3, 0.32)))
    return root


def player_ragdoll_end():
    """playerRagdollEND: the jointed "head" sits at child path 0/0/0/0/0/0/1."""
    root = Obj("playerRagdollEND")
    node = root
    for name in ("Armature", "Hips", "Spine", "Chest", "Neck", "NeckTop"):
        node = node.add(Obj(name))
    node.add(Obj("HeadTopEnd"))
    head = node.add(body("head", (0.3, 0.34, 0.3), (0.7, 0.58, 0.5), mass=5))
    head.comp("CharacterJoint")
    return root


def effect(name, children=(), active_children=True):
    o = Obj(name)
    for c in children:
        o.add(Obj(c, active=active_children))
    return o


def build():
    out = [
        marker("TempNavObjects", "noiseobject"), marker("TempNavObjectsGranpa", "noiseobjectgranpa"),
        effect("NoiseDetector"), effect("NoiseCamera"), effect("NoiseDotBoard"),
    ]
    out.append(player_ragdoll())
    out.append(player_ragdoll_end())
    out += [
        ragdoll("BobParentRagdoll", (0.22, 0.26, 0.33)), ragdoll("BuckParentRagdoll", (0.3, 0.36, 0.2)),
        ragdoll("HexalaRagdollShoot", (0.3, 0.14, 0.3),
                extra=("Bat", "hexalaLeg1Texture", "hexalaLeg2Texture", "hexalaHair", "hexalaEyes", "hexalaTand")),
        ragdoll("GranpaRagdollShoot", (0.32, 0.24, 0.17), extra=("Cane", "Shotgun", "Crowbar")),
        ragdoll("BobParentPosionRagdoll", (0.22, 0.26, 0.33)), ragdoll("bobRagdoll", (0.22, 0.26, 0.33)),
        ragdoll("buckRagdoll", (0.3, 0.36, 0.2)), ragdoll("Anim_Scarab@Ragdoll", (0.08, 0.1, 0.06)),
    ]
    for name, tag in (("bearTrap", "beartrap"), ("bearTrapNightmareOrganic", "beartrap")):
        t = Obj(name, tag=tag)
        t.comp("BoxCollider", isTrigger=True, size=[0.6, 0.3, 0.6], center=[0, 0.15, 0])
        t.add(box("TrapJaws", (0, 0.05, 0), (0.5, 0.1, 0.5), "rust", collider=False, world=False))
        out.append(t)
    out += [effect("muzzleSmoke"), effect("impact"), effect("PlasmaGunMuzzle")]
    proj = Obj("PlasmaGunProjectile")
    proj.comp("SphereCollider", isTrigger=True, radius=0.15)
    proj.comp("Rigidbody", mass=0.1, useGravity=False)
    out.append(proj)
    out.append(effect("ExplosionPlasma"))
    dyn = Obj("newdynamiteKastas", tag="dynamite")
    dyn.comp("BoxCollider", size=[0.05, 0.05, 0.25])
    dyn.comp("Rigidbody", mass=0.3)
    dyn.add(box("DynamiteModel", (0, 0, 0), (0.05, 0.05, 0.25), "paint", collider=False, world=False,
                color=(0.7, 0.1, 0.1)))
    dyn.add(Obj("Explosion", active=False), Obj("TimerDisplay"), sound("pip"))
    out += [dyn, effect("ExplosionSmall"), body("BrokenBox", (0.6, 0.6, 0.6), (0.4, 0.3, 0.2))]
    drops = [t for t in ITEM_TAGS if t not in ("plasmagun",)] + ["cleanbandage1", "cleanbandage2", "cleanbandage3",
                                                                 "Ammo"]
    for tag in drops:
        item = body("new" + tag, (0.2, 0.08, 0.2), (0.5, 0.5, 0.5), tag="ammo" if tag == "Ammo" else tag, mass=0.5)
        hof = item.add(Obj("HOF", layer="Ignore Raycast"))
        hof.comp("BoxCollider", isTrigger=True, size=[0.3, 0.2, 0.3])
        out.append(item)
    out.append(body("PlasmaGunLoaded", (0.2, 0.2, 0.6), (0.2, 0.5, 0.6), tag="plasmagun", mass=2))
    shotgun = Obj("Shotgun", tag="shotgun2")
    shotgun.comp("BoxCollider", size=[0.1, 0.12, 1.0])
    shotgun.comp("Rigidbody", mass=3)
    grip = shotgun.add(Obj("ShotgunBody"))
    grip.add(Obj("HOF", layer="Ignore Raycast").comp("BoxCollider", isTrigger=True, size=[0.2, 0.2, 1.1]))
    out.append(shotgun)
    out.append(body("cageKeySpawn", (0.04, 0.12, 0.02), (0.7, 0.6, 0.2), tag="burkey", mass=0.1))
    cam = Obj("freeCam")
    cam.comp("Camera", enabled=False)
    out.append(cam)
    return out
