"""The player rig and the four house enemies as articulated box figures.

Every enemy has the same bone tree under its animated model ("BobAnim", ...), so one
clip named "idle" or "Walk" moves all of them; their silhouettes come from the sizes
and offsets of the boxes hung on the bones, which clips never touch."""

from geometry import box
from scenefile import Obj

PLAYER_HEIGHT = 2.55
PLAYER_CENTRE = PLAYER_HEIGHT / 2

ITEM_TAGS = ["crowbar", "kugg", "redkey", "bluekey", "greenkey", "gunpart1", "gunpart2", "gunpart3",
             "screwdriver", "burkey", "hammer", "painting", "planka", "diamond", "yellowkey", "goldcoin",
             "handwheel", "ironplate", "dynamite", "ratpoison", "desinfectant", "dirtyfabric",
             "gascylinder", "valvehandle1", "valvehandle2", "doorswitch", "pumphandle", "ghostellamask"]


def sound(name, pos=(0, 0, 0), active=True, spatial=1.0, loop=False, clip=""):
    o = Obj(name, pos=pos, active=active)
    o.comp("AudioSource", clip=clip, playOnAwake=False, loop=loop, spatialBlend=spatial)
    return o


def light(name, pos, color, intensity, range_, kind=1, active=True, spot=None, rot=(0, 0, 0), at=None):
    o = Obj(name, pos=None if at else pos, at=at, active=active, rot=rot)
    fields = {"type": kind, "color": list(color), "intensity": intensity, "range": range_}
    if spot:
        fields["spotAngle"] = spot
    o.comp("Light", **fields)
    return o


def player(at):
    """"Player" with the design's hierarchy: body bones first (path 0/0/0 is the torso),
    then the camera pivot, the head points and the helpers."""
    p = Obj("Player", at=(at[0], at[1] + PLAYER_CENTRE, at[2]), tag="Player", layer="Player")
    p.comp("CharacterController", height=PLAYER_HEIGHT, radius=0.45, stepOffset=0.4, slopeLimit=45)
    p.comp("AudioSource", playOnAwake=False, spatialBlend=0.0)

    body = p.add(Obj("PlayerBody", layer="Player"))
    arm = body.add(Obj("Armature", layer="Player"))
    bone = arm.add(Obj("Bone", pos=(0, 0.1, 0), layer="Player"))
    bone.comp("BoxCollider", isTrigger=True, size=[0.6, 0.9, 0.35])
    bone.add(Obj("Spine", pos=(0, 0.3, 0), layer="Player").comp("BoxCollider", isTrigger=True,
                                                                   size=[0.5, 0.5, 0.3]))
    bone.add(Obj("Head", pos=(0, 0.75, 0), layer="Player").comp("SphereCollider", isTrigger=True,
                                                                   radius=0.22))
    bone.add(Obj("TargetSeeL", pos=(-0.3, 0.4, 0), layer="Player"))
    bone.add(Obj("TargetSeeR", pos=(0.3, 0.4, 0), layer="Player"))
    bone.add(Obj("Pelvis", pos=(0, -0.45, 0), layer="Player"))
    for side, x in (("L", -0.38), ("R", 0.38)):
        b = bone.add(Obj("biceps." + side, pos=(x, 0.35, 0), layer="Player"))
        b.comp("BoxCollider", isTrigger=True, size=[0.15, 0.4, 0.15], center=[0, -0.2, 0])
        b.add(Obj("forearm." + side, pos=(0, -0.4, 0), layer="Player").comp(
            "BoxCollider", isTrigger=True, size=[0.12, 0.4, 0.12], center=[0, -0.2, 0]))

    pivot = p.add(Obj("CameraPivot", pos=(0, 0.27, -0.1105804)))
    shake = pivot.add(Obj("cameraShakeAnim"))
    shake.comp("Animation", clips=["playerLand", "LookAtGhostella"], playAutomatically=False)
    bob = shake.add(Obj("headBob"))
    cam = bob.add(Obj("Main Camera", tag="MainCamera", layer="Player"))
    cam.comp("Camera", fieldOfView=65, nearClipPlane=0.05, farClipPlane=120)
    cam.comp("AudioListener")
    cam.comp("AudioSource", playOnAwake=False, spatialBlend=0.0)
    cam.comp("SphereCollider", isTrigger=True, radius=0.2)
    # The head bob plays on the camera itself: its "step" events reach the camera's
    # footsteps, which the controller finds there.
    cam.comp("Animation", clips=["HeadBobAnimation", "HeadBobAnimation2", "HeadBobAnimation3", "playerIdle",
                                 "PlayerRise", "PlayerRiseBur", "PlayerFall"],
             clip="playerIdle", playAutomatically=False)
    cam.add(Obj("SeeRay"))
    gun = cam.add(Obj("gunRay"))
    gun.add(Obj("SeeRay1"), Obj("firePoint", pos=(0.2, -0.15, 0.6)))
    cam.add(Obj("doorRay"), Obj("dropPoint", pos=(0, -0.3, 0.8)), Obj("throwPoint", pos=(0, -0.1, 0.6)))
    hand = cam.add(Obj("handHoldObject", pos=(0.32, -0.3, 0.55)))
    for tag in ITEM_TAGS:
        hand.add(box(tag, (0, 0, 0), (0.12, 0.12, 0.25), "metal", collider=False, world=False, active=False))
    hand.add(Obj("revolverAnim", active=False).add(box("revolverModel", (0, 0, 0.1), (0.06, 0.14, 0.3),
                                                         "black", collider=False, world=False)).parent)
    plasma = hand.add(Obj("plasmaGunAnim", active=False))
    pm = plasma.add(Obj("plasmaGunModel"))
    pm.add(Obj("gasCylinderPlasmaHand"), Obj("glow"))
    hand.add(Obj("shotgunHandAnim", active=False))
    for i in range(1, 4):
        hand.add(box("cleanbandage%d" % i, (0.05 * i, 0, 0), (0.08, 0.04, 0.12), "paint", collider=False,
                     world=False, active=False))
    hand.add(Obj("playerShootAnim").comp("Animation", clips=[], playAutomatically=False))
    cam.add(Obj("PickUpHolder").comp("AudioSource", playOnAwake=False, spatialBlend=0.0))
    rays = cam.add(Obj("RayHolder"))
    rays.add(Obj("Ray"))
    cam.add(Obj("DoorHolder"))

    head = p.add(Obj("playerHead", pos=(0, 1.356, 0)))
    # The enemies' sight lines end here: just inside the capsule's top, so that a clear
    # line reaches the capsule (the rig's other colliders are triggers, which sight
    # ignores).
    head.add(Obj("TargetSee", pos=(0, -0.2, 0)))
    for name, y in (("checkGround", -1.2), ("checkResetFloor", -1.2), ("playerSee", 0.3),
                    ("playerRagdollSpawnPoint", 0), ("playerDistPoint", 0)):
        p.add(Obj(name, pos=(0, y, 0)))
    p.add(Obj("climbRay", pos=(0.5, 0, 0)))
    p.add(sound("soundEffects", spatial=0.0), sound("sfxSource", spatial=0.0))
    p.add(light("playerLight", (0, 0.4, 0), (1, 0.85, 0.7), 0.35, 4.5))
    for name in ("fallingSound", "disarmSound", "fillingGasSoundHolder"):
        p.add(sound(name, active=False, spatial=0.0))
    return p


def player_followers(player_at):
    cx, cy, cz = player_at[0], player_at[1] + PLAYER_CENTRE + 0.27, player_at[2]
    hand = Obj("flashlightHand", at=(cx + 0.3, cy - 0.3, cz))
    fl = hand.add(Obj("flashlight"))
    fl.add(light("playerFlashlight", (0, 0, 0.2), (1, 0.95, 0.85), 0.0, 18, kind=2, spot=45))
    fill = Obj("fillLight", at=(cx, cy, cz))
    c0 = fill.add(Obj("fillLightRig"))
    c0.add(Obj("fillLightSoft"), light("fillLightHard", (0, 0, 0), (0.8, 0.8, 1), 0.4, 6, active=False))
    return hand, fill


# Per enemy: proportions (metres) and colours of skin, clothes, trousers, hair.
FIGURES = {
    "Bob": dict(hip=1.15, thigh=0.58, shin=0.56, torso=(0.95, 0.85, 0.55), head=(0.42, 0.44, 0.42),
                upper=0.5, fore=0.5, shoulder=0.58, skin=(0.72, 0.55, 0.47), cloth=(0.22, 0.26, 0.33),
                legs=(0.18, 0.2, 0.26), hair=(0.2, 0.15, 0.1), hump=0.0),
    "Buck": dict(hip=1.35, thigh=0.7, shin=0.66, torso=(0.6, 0.95, 0.34), head=(0.3, 0.4, 0.32),
                 upper=0.6, fore=0.58, shoulder=0.38, skin=(0.66, 0.52, 0.42), cloth=(0.3, 0.36, 0.2),
                 legs=(0.35, 0.3, 0.22), hair=(0.35, 0.28, 0.15), hump=0.0),
    "Hexala": dict(hip=0.95, thigh=0.48, shin=0.46, torso=(0.55, 0.7, 0.4), head=(0.32, 0.34, 0.32),
                   upper=0.42, fore=0.42, shoulder=0.34, skin=(0.62, 0.58, 0.52), cloth=(0.3, 0.14, 0.3),
                   legs=(0.25, 0.12, 0.25), hair=(0.7, 0.7, 0.68), hump=0.18, skirt=True),
    "Grandpa": dict(hip=1.05, thigh=0.52, shin=0.5, torso=(0.62, 0.78, 0.42), head=(0.34, 0.38, 0.34),
                    upper=0.46, fore=0.44, shoulder=0.38, skin=(0.7, 0.6, 0.55), cloth=(0.32, 0.24, 0.17),
                    legs=(0.26, 0.24, 0.22), hair=(0.85, 0.85, 0.82), hump=0.12),
}

# Names inside each rig, per enemy (the design's spellings).
RIG_NAMES = {
    "Bob": dict(tag="bob", body="BobBody", head="Bob_Head", eye="BobEye", rot="BobRotateRay",
                sounds="bobSounds", hearts="BobHearts", prefix="Bob"),
    "Buck": dict(tag="buck", body="BuckBody", head="Buck_Head", eye="BuckEye", rot="BuckRotateRay",
                 sounds="buckSounds", hearts="BuckHearts", prefix="Buck"),
    "Hexala": dict(tag="hexala", body="HexalaBody", head="Hexala_Head", eye="HexalaEye",
                   rot="HexalaRotateRay", sounds="hexalaSounds", hearts="HexalaHearts", prefix="Hexala"),
    "Grandpa": dict(tag="granpa", body="GrandpaBody", head="Grandpa_Head", eye="GrandpaEye",
                    rot="GrandpaRotateRay", sounds="granpaSounds", hearts="GrandpaHearts", prefix="Grandpa"),
}

# Bob's and Buck's heads take their colour from a skin texture: the game start paints them white.
SKIN_MATERIALS = {"Bob": "skin_bob", "Buck": "skin_buck"}

CLIPS = {
    "Bob": ["idle", "Walk", "Look", "Hit", "Attack1", "Kaffe", "BobHitBuck", "BobGetElectric",
            "BobShootPlasma", "BobHitPlayerEndScene1"],
    "Buck": ["idle", "Walk", "Look", "Hit", "Attack1", "Attack1_Hit", "BuckSitShit", "BuckHitBob",
             "BuckElectricBob"],
    "Hexala": ["idle", "Walk", "Look", "Hit", "HexalaShootPlasma"],
    "Grandpa": ["idle", "walk", "search", "attack", "shootGun"],
}


def part(name, centre, size, color, rot=(0, 0, 0)):
    o = box(name, centre, size, "paint", collider=False, world=False, color=color, rot=rot)
    return o


def limb(name, pos, length, thick, color, lower_name, lower_len, lower_thick, lower_color, end=None):
    upper = Obj(name, pos=pos)
    upper.add(part(name + "Mesh", (0, -length / 2, 0), (thick, length, thick), color))
    lower = upper.add(Obj(lower_name, pos=(0, -length, 0)))
    lower.add(part(lower_name + "Mesh", (0, -lower_len / 2, 0), (lower_thick, lower_len, lower_thick), lower_color))
    return upper, lower


def enemy(who, at, yaw=0):
    f, n = FIGURES[who], RIG_NAMES[who]
    pre = n["prefix"]
    root = Obj(who, at=at, rot=(0, yaw, 0), tag=n["tag"])
    total = f["hip"] + f["torso"][1] + f["head"][1] + 0.15
    root.comp("CapsuleCollider", isTrigger=True, radius=0.55, height=total, center=[0, total / 2, 0])
    root.comp("Rigidbody", isKinematic=True, useGravity=False)
    root.comp("NavMeshAgent", enabled=False, speed=3.5, stoppingDistance=0.5)
    anim = root.add(Obj(pre + "Anim"))
    anim.comp("Animation", clips=CLIPS[who], clip="idle", playAutomatically=True)
    rig = anim.add(Obj("Root"))
    hips = rig.add(Obj("Hips", pos=(0, f["hip"], 0)))
    tw, th, td = f["torso"]
    hips.add(part("PelvisMesh", (0, -0.05, 0), (tw * 0.9, 0.3, td * 0.95), f["legs"]))
    if f.get("skirt"):
        hips.add(part("Skirt", (0, -0.35, 0), (tw * 1.25, 0.75, td * 1.3), f["cloth"]))
    lx = tw * 0.25
    legs = {}
    for side, sx in (("L", -lx), ("R", lx)):
        up, low = limb("LegUpper_" + side, (sx, -0.1, 0), f["thigh"], 0.2 if who != "Bob" else 0.28,
                       f["legs"], "LegLower_" + side, f["shin"], 0.17 if who != "Bob" else 0.24, f["legs"])
        low.add(part("Foot_" + side, (0, -f["shin"] + 0.05, 0.08), (0.18, 0.1, 0.34), (0.1, 0.08, 0.07)))
        hips.add(up)
        legs[side] = low
    chest = hips.add(Obj("Chest", pos=(0, 0.1, 0)))
    chest.add(box(n["body"], (0, th / 2, -f["hump"] * 0.5), (tw, th, td), "paint", collider=False, world=False,
                  color=f["cloth"], rot=(f["hump"] * 60, 0, 0)))
    if f["hump"]:
        chest.add(part("Hump", (0, th * 0.8, -td * 0.5), (tw * 0.8, th * 0.35, td * 0.5), f["cloth"]))
    neck = chest.add(Obj("Neck", pos=(0, th, f["hump"])))
    neck.add(part("NeckMesh", (0, 0.05, 0), (0.14, 0.14, 0.14), f["skin"]))
    skull = neck.add(Obj("Skull", pos=(0, 0.1, 0)))
    hw, hh, hd = f["head"]
    skin = SKIN_MATERIALS.get(who)
    skull.add(box(n["head"], (0, hh / 2, 0), (hw, hh, hd), skin or "paint", collider=False, world=False,
                  color=None if skin else f["skin"]))
    skull.add(part("Hair", (0, hh * 0.92, -0.02), (hw * 1.05, hh * 0.2, hd * 1.05), f["hair"]))
    eye = skull.add(Obj(n["eye"], pos=(0, hh * 0.6, hd * 0.5)))
    eye.comp("Camera", enabled=False, fieldOfView=80, nearClipPlane=0.1, farClipPlane=40)
    for side, ex in (("L", -hw * 0.22), ("R", hw * 0.22)):
        skull.add(part("EyeBall_" + side, (ex, hh * 0.6, hd * 0.5), (0.07, 0.05, 0.02), (0.9, 0.85, 0.6)))
    skull.add(Obj(n["rot"], pos=(0, hh * 0.6, 0)))
    skull.add(sound(n["sounds"], (0, hh / 2, 0)))
    skull.add(Obj(n["hearts"], pos=(0, hh + 0.3, 0), active=False))
    hands = {}
    for side, sx in (("L", -(f["shoulder"])), ("R", f["shoulder"])):
        up, low = limb("ArmUpper_" + side, (sx, th - 0.1, 0), f["upper"], 0.17, f["cloth"],
                       "ArmLower_" + side, f["fore"], 0.14, f["skin"])
        hand = low.add(Obj("Hand_" + side, pos=(0, -f["fore"], 0)))
        hand.add(part("HandMesh_" + side, (0, -0.06, 0), (0.12, 0.14, 0.08), f["skin"]))
        chest.add(up)
        hands[side] = hand
    extras(who, root, skull, hands, legs, hips, chest, f)
    return root


def extras(who, root, skull, hands, legs, hips, chest, f):
    """The named parts each enemy carries in its hands, head and belt, and the points at its
    root, as the level design lists them."""
    right, left = hands["R"], hands["L"]
    pre = RIG_NAMES[who]["prefix"]
    if who in ("Bob", "Buck"):
        # The player's head, shown in the hand while he holds the caught player up; its
        # first child is where the flashlight points meanwhile.
        held = right.add(Obj(pre + "PlayerHeadHand", pos=(0, -0.15, 0.1), active=False))
        held.add(Obj(pre + "HeldHeadAnchor", pos=(0, 0.1, 0.15)))
        held.add(part(pre + "HeldHead", (0, 0.1, 0), (0.22, 0.26, 0.22), (0.85, 0.7, 0.6)))
    if who == "Bob":
        left.add(Obj("KaffekoppBobHand", active=False))
        gun = left.add(Obj("plasmaGunBobHand", active=False))
        gun.add(sound("Sound", active=False), Obj("ShootPoint", pos=(0, 0, 0.4)))
        gun.add(part("PlasmaGunModel", (0, -0.05, 0.15), (0.12, 0.14, 0.45), (0.2, 0.5, 0.6)))
        right.add(part("bobKlubba", (0, -0.3, 0.2), (0.1, 0.1, 0.8), (0.3, 0.2, 0.12), rot=(-30, 0, 0)))
    elif who == "Buck":
        right.add(Obj("playerHeadHandElectric", active=False), Obj("electric", active=False))
        left.add(part("buckTaser", (0, -0.15, 0.12), (0.06, 0.08, 0.25), (0.8, 0.7, 0.1)))
        key = hips.add(Obj("BurKeyBuck", pos=(f["torso"][0] * 0.5, 0, 0.1), tag="burkeybob", active=False))
        key.add(part("KeyMesh", (0, 0, 0), (0.04, 0.12, 0.02), (0.7, 0.6, 0.2)))
        key.comp("BoxCollider", isTrigger=True, size=[0.2, 0.3, 0.2])
    elif who == "Hexala":
        skull.add(Obj("HexalaSeePoint", pos=(0, 0.2, 0.25)))
        skull.add(part("hexalaTeeth", (0, 0.1, 0.17), (0.12, 0.03, 0.02), (0.8, 0.75, 0.55)))
        skull.add(part("hexalaEyes", (0, 0.2, 0.165), (0.16, 0.04, 0.02), (0.9, 0.1, 0.05)))
        right.add(part("hexalaWeapon", (0, -0.3, 0.1), (0.07, 0.07, 0.7), (0.35, 0.25, 0.2), rot=(-20, 0, 0)))
        gun = left.add(Obj("plasmaGunHexalaHand", active=False))
        gun.add(sound("Sound", active=False), Obj("ShootPoint", pos=(0, 0, 0.4)))
        gun.add(part("PlasmaGunModel", (0, -0.05, 0.15), (0.12, 0.14, 0.45), (0.2, 0.5, 0.6)))
        root.add(Obj("bearTrapSP", pos=(0, 0.05, 0.6)))
    elif who == "Grandpa":
        skull.add(Obj("GrandpaSeePoint", pos=(0, 0.2, 0.25)))
        skull.add(part("redEyes", (0, 0.22, 0.175), (0.16, 0.04, 0.02), (0.9, 0.05, 0.05)))
        skull.add(part("Hat", (0, 0.42, 0), (0.44, 0.08, 0.44), (0.15, 0.12, 0.1)))
        cane = right.add(Obj("CaneHandGrandpa"))
        cane.add(part("CaneMesh", (0, -0.5, 0.05), (0.05, 1.1, 0.05), (0.25, 0.16, 0.1)))
        left.add(Obj("CrowbarHandGrandpa", tag="crowbar", active=False))
        sg = left.add(Obj("ShotgunParentHandGrandpa", tag="shotgun2", active=False))
        sg.add(Obj("shootPoint", pos=(0, 0, 0.8)), sound("reloadShotgun"), sound("shootSound"))
        look = Obj("LookAtMotorShot")
        chest.add(look)
    for name, pos, active in (("DoorRay", (0, 1.4, 0.3), True), ("CheckGround", (0, 0.2, 0), True),
                              ("RagdollSpawnPoint", (0, 1.0, 0), True), ("BlobShadow", (0, 0.02, 0), True)):
        if who in ("Hexala", "Grandpa") and name == "RagdollSpawnPoint":
            continue
        root.add(Obj(pre + name, pos=pos, active=active))
    if who in ("Bob", "Buck"):
        root.add(sound(pre + "CaptureSound", active=False))
