"""The references of the four house enemies (behaviour, eye, head motor), of the noise
markers' clean-up, of the day end, the game-over scene and the caught scenes, and of the
first day's start triggers. Wired by name once the tree is built, like wiring.py."""

from scenefile import Ref, TemplateRef

# Sight lines stop at walls (Default), doors and the player's body.
EYE_LAYERS = (1 << 0) | (1 << 8) | (1 << 9)

# Per enemy: its behaviour type, the prefixed names of its shared fields, its waypoint
# count, its shot ragdoll, the spelling of its gone texts and of its own field among the
# others' ("" for its own slot).
ENEMIES = {
    "Bob": dict(ai="EnemyAIBob", eye="bobEye", music="bobHuntMusicHolder", sounds="bobSounds",
                ragdoll="bobForceRagdoll", body="bobDisaper", text="bob", waypoints=16,
                ragdoll_template="BobParentRagdoll"),
    "Buck": dict(ai="EnemyAIBuck", eye="buckEye", music="buckHuntMusicHolder", sounds="buckSounds",
                 ragdoll="buckForceRagdoll", body="buckDisaper", text="buck", waypoints=16,
                 ragdoll_template="BuckParentRagdoll"),
    "Hexala": dict(ai="EnemyAIHexala", eye="hexalaEye", music="HexalaHuntMusicHolder", sounds="hexalaSounds",
                   ragdoll="hexalaForceRagdoll", body="hexalaDisaper", text="hexala", waypoints=16,
                   ragdoll_template="HexalaRagdollShoot"),
    "Grandpa": dict(ai="EnemyAIGrandpa", eye="granpaEye", music="GranpaHuntMusicHolder", sounds="granpaSounds",
                    ragdoll="hexalaForceRagdoll", body="hexalaDisaper", text="granpa", waypoints=10,
                    ragdoll_template="GranpaRagdollShoot"),
}
# The field each enemy names the others by.
OTHERS = {
    "Bob": {"Buck": "Buck", "Hexala": "hexala", "Grandpa": "granpa"},
    "Buck": {"Bob": "Bob", "Hexala": "hexala", "Grandpa": "granpa"},
    "Hexala": {"Bob": "bob", "Buck": "buck", "Grandpa": "granpa"},
    "Grandpa": {"Bob": "bob", "Buck": "buck", "Hexala": "hexala"},
}
EYE_OWNER = {"Bob": ("bob", "Bob"), "Buck": ("buck", "Buck"), "Hexala": ("hexala", "Hexala"),
             "Grandpa": ("grandpa", "Grandpa")}
PREFIX = {"Bob": "BobNav", "Buck": "BuckNav", "Hexala": "HexalaNav", "Grandpa": "GrandpaNav"}
DIFFICULTIES = ("Easy", "Normal", "Hard", "Extreme", "Impossible")
BOB_SKIN = "textures/skin_bob.png"
BOB_POISONED = "textures/skin_bob_poison.png"
HEAD_PATH = "Root/Hips/Chest/Neck/Skull"
CROUCH = "CrouchButton"


def below(obj, path):
    """The descendant of `obj` at the slash-separated path of names."""
    for name in path.split("/"):
        found = [c for c in obj.children if c.name == name]
        assert len(found) == 1, "%s/%s: %d objects" % (obj.path(), name, len(found))
        obj = found[0]
    return obj


def head(find, who):
    return Ref(below(find.obj(who + "Anim"), HEAD_PATH))


def enemy(find, who):
    e = ENEMIES[who]
    fields = {
        "enabled": False, "boneController": head(find, who), "gameController": find("GameController"),
        "navComponent": find(who, "NavMeshAgent"), e["eye"]: find(who + "Eye"), "playerPos": find("TargetSee"),
        "player": find("Player"), "Player": find("Player"),
        "nav": [find("%s%02d" % (PREFIX[who], i)) for i in range(1, e["waypoints"] + 1)],
        "animationHolder": find(who + "Anim"), "playerSounds": find("soundEffects"),
        e["music"]: find("HuntMusicHolder"), e["sounds"]: find(e["sounds"]),
        "doorRay": find(who + "DoorRay"), "RotateRay": find(who + "RotateRay"), "checkGround": find(who + "CheckGround"),
        "playerHukaKnapp": find(CROUCH), "hearts": find(who + "Hearts"),
        e["ragdoll"]: TemplateRef(e["ragdoll_template"]), e["body"]: find(who + "Body"),
    }
    fields.update({field: find(other) for other, field in OTHERS[who].items()})
    for d in DIFFICULTIES:
        fields["%sGone%sShotText" % (e["text"], d)] = find("%sGone%sShotText" % (e["text"], d))
    fields.update(own_fields(find, who))
    find.obj(who).comp(e["ai"], **fields)


def own_fields(find, who):
    if who in ("Bob", "Buck"):
        fields = {"playerHeadHand": find(who + "PlayerHeadHand"), "playerRagdoll": TemplateRef("playerRagdoll"),
                  "playerRagdollSpawnPoint": find(who + "RagdollSpawnPoint"),
                  "playerCaptureSound": find(who + "CaptureSound")}
        if who == "Bob":
            fields.update(Kaffekopp=find("Kaffemugg"), Kaffe=find("KaffemuggKaffe"),
                          KaffekoppBobHand=find("KaffekoppBobHand"), Ragdoll=TemplateRef("BobParentPosionRagdoll"))
            # His skin shows on the head, so that is where poison turns it.
            fields.update(BobBody=find("Bob_Head"), normalTexture=BOB_SKIN, normalTextureNM=BOB_SKIN,
                          poisonTexture=BOB_POISONED, poisonTextureNM=BOB_POISONED)
            fields.update({"bobGone%sText" % d: find("bobGone%sText" % d) for d in DIFFICULTIES[:4]})
        else:
            fields.update(buckShitPosition=find("buckShitPosition"), electric=find("electric"),
                          playerHeadHandElectric=find("playerHeadHandElectric"))
        return fields
    if who == "Hexala":
        return {"bearTrap": TemplateRef("bearTrap"), "bearTrapNightmare": TemplateRef("bearTrapNightmareOrganic"),
                "bearTrapSP": find("bearTrapSP")}
    return {}


def eye(find, who):
    owner_field, switch = EYE_OWNER[who]
    eye_obj = find.obj(who + "Eye")
    eye_obj.comp("EnemyEye", gameController=find("GameController"), layerMask=EYE_LAYERS,
                 myTransform=find(who + "Eye"), target=find("TargetSee"), targetR=find("TargetSeeR"),
                 targetL=find("TargetSeeL"), cam=find(who + "Eye", "Camera"), playerCrouch=find(CROUCH),
                 **{owner_field: find(who), switch: True})


def head_motor(find, who):
    weight = 0.9 if who in ("Hexala", "Grandpa") else 1.0
    head(find, who).target.comp("LookAtMotor", enabled=False, target=find("TargetSee"), weight=weight)
    if who == "Grandpa":
        find.obj("LookAtMotorShot").comp("LookAtMotor", enabled=False, target=find("TargetSee"),
                                         motorName="LookAtMotorShot")


def end_day(find):
    f = {
        "gameController": find("GameController"), "DifferentSpritesAndButtons": find("DifferentSpritesAndButtons"),
        "blackScreenTexture": find("blackScreenTexture", "Image"), "Player": find("Player"), "Bob": find("Bob"),
        "Buck": find("Buck"), "hexala": find("Hexala"), "granpa": find("Grandpa"), "BobEye": find("BobEye"),
        "BuckEye": find("BuckEye"), "hexalaEye": find("HexalaEye"), "granpaEye": find("GrandpaEye"),
        "boneControllerBob": head(find, "Bob"), "boneControllerBuck": head(find, "Buck"),
        "boneControllerHexala": head(find, "Hexala"), "boneControllerGranpa": head(find, "Grandpa"),
        "BobStartPos1": find("BobStartPos1"), "BuckStartPos1": find("BuckStartPos1"),
        "hexalaStartPos1": find("hexalaStartPos1"), "granpaStartPos1": find("granpaStartPos1"),
        "CameraPivot": find("CameraPivot"), "playerCam": find("Main Camera"),
        "burKeyBuck": find("BurKeyBuck"), "burDoor": find("burDoor"), "playerBurTrigger": find("playerBurTrigger"),
        "cageKeySpawn": TemplateRef("cageKeySpawn"), "cageKeySpawnPos": find("cageKeySpawnPos"),
        "BurkKlockaCellar": find("CanBellCellar"), "HuntMusicHolder": find("HuntMusicHolder"),
        "backgroundSoundOutside": find("VindSound"), "backgroundSoundGrotta": find("GrottaSound"),
        "PickUpHolder": find("PickUpHolder"), "DoorHolder": find("DoorHolder"), "playerHukarSigButton": find(CROUCH),
        "skalbaggeTrigger": find("skalbaggeTrigger"), "flashlightHand": find("flashlightHand"),
        "playerLight": find("playerLight"), "playerFlashlight": find("playerFlashlight"),
    }
    f.update({"PlayerSpawnPosition_%d" % i: find("PlayerSpawnPosition_%d" % i) for i in (1, 2, 3)})
    find.obj("GameController").comp("EndDay", **f)


def game_over(find):
    f = {"Scene1": find("Scene1"), "Scene2": find("Scene2"), "Scene3": find("Scene3"),
         "Skalbagge": find("SkalbaggeParent"), "SkalbaggeAnim": find("SkalbaggeAnim"), "grillFire": find("grillFire"),
         "shamePole": find("ShamePoleClosed"), "grillLock": find("GrillLock"), "grottaLucka": find("GrottaLucka"),
         "luckaSound": find("luckaSound"), "gear1": find("gear1"), "gear2": find("gear2")}
    for who in ENEMIES:
        f.update({who: find(who), who + "Anim": find(who + "Anim"), who + "Body": find(who + "Body")})
        for place in ("Backyard", "Grotta", "Plasma"):
            f["%sPos%s" % (who, place)] = find("%sPos%s" % (who, place))
    f["SkalbaggePos"] = find("SkalbaggePos")
    for who in ("Bob", "Hexala"):
        gun = find.obj("plasmaGun%sHand" % who)
        f["plasmaGun%sHand" % who] = Ref(gun)
        f["plasmaGun%sHandSound" % who] = Ref(below(gun, "Sound"))
        f["plasmaGun%sHandShootPoint" % who] = Ref(below(gun, "ShootPoint"))
    f.update(PlasmaGunProjectile=TemplateRef("PlasmaGunProjectile"), PlasmaGunMuzzle=TemplateRef("PlasmaGunMuzzle"),
             playerRagdollEND=TemplateRef("playerRagdollEND"), playerRagdollSP=find("playerRagdollSP"),
             GameController=find("GameController"), GameOverText=find("GameOverText"),
             BlackScreen=find("blackScreenTexture", "Image"),
             DisableObj=[find("DifferentSpritesAndButtons"), find("LifeBar")], fillLight=find("fillLight"),
             music=find("music"), backyardSfx=find("BackyardSound"), grottaSfx=find("GrottaSound"))
    find.obj("GameController").comp("GameOverScene", **f)


def caught(find):
    find.obj("Player").comp(
        "playerCaught", bob=find("Bob"), buck=find("Buck"), hexala=find("Hexala"), granpa=find("Grandpa"),
        hexalaEye=find("HexalaEye"), granpaEye=find("GrandpaEye"), playerEye=find("Main Camera"),
        playerHukaKnapp=find(CROUCH), DifferentSpritesAndButtons=find("DifferentSpritesAndButtons"),
        footstepScriptHolder=find("Main Camera"), player=find("Player"), dooropener=find("DoorHolder"),
        seeHolder=find("PickUpHolder"), MainCam=find("Main Camera"), soundHolder=find("soundEffects"),
        gameController=find("GameController"), HuntMusicHolder=find("HuntMusicHolder"),
        flashlightHand=find("flashlightHand"), HexalaSeePoint=find("HexalaSeePoint"),
        GrandpaSeePoint=find("GrandpaSeePoint"), speed=4.0)
    find.obj("flashlightHand").comp("handObjectMoves", goFollow=find("Main Camera"))


def day_start_triggers(find):
    for t in find.obj("FirstDayStartTriggers").children:
        t.comp("DayStartTrigger", Bob=find("Bob"), Buck=find("Buck"), hexala=find("Hexala"), granpa=find("Grandpa"))


def wire(find):
    for who in ENEMIES:
        enemy(find, who)
        eye(find, who)
        head_motor(find, who)
    find.obj("GameController").comp("EnemyHearObjectCheck", gameController=find("GameController"))
    end_day(find)
    game_over(find)
    caught(find)
    day_start_triggers(find)
