"""The menu scene "Menu": a small furnished room by the front door, seen from the menu
camera, with the main menu's panels as placeholders and a start button."""

from geometry import box
from rigs import light, sound
from scenefile import Obj, Ref
from world import ui_element, slider

TOGGLE_KEYS = ["spiderMomOnOff", "ghostellaOnOff", "grampsShotgun", "weaponRoomOnOff", "extendedArea", "NightMareOnOff",
               "Mirror", "CCTV", "CCTVSpotlight", "MoonlightOnOff", "RealtimeLightOnOff", "introOnOff", "SmoothCrouch",
               "RoofAccess", "outlineOnOff", "optimizedSetting", "mobileTexture", "ViewDistanceFog"]
MENU_TOGGLES = ["ExtremeToggle", "HardToggle", "NormalToggle", "EasyToggle", "PracticeToggle", "IMPOSSIBLEToggle",
                "GuestToggle", "DarkerToggle", "MusicToggle", "ImageEffectToggle", "LowToggle", "MediumToggle",
                "HighToggle", "ShadowMapToggle", "NewAreaToggle", "MoonLightToggle", "TextureDetailToggle"]
CAPTIONS = ["EasyText", "NormalText", "HardText", "ExtremeText", "PracticeText", "ImpossibleText"]


def room():
    g = Obj("MenuRoom")
    w, d, h = 6.0, 7.0, 3.4
    for name, c, s, m in (("Floor", (0, -0.1, d / 2), (w, 0.2, d), "wood"), ("Ceiling", (0, h + 0.1, d / 2), (w, 0.2, d), "ceiling"),
                          ("WallWest", (-w / 2, h / 2, d / 2), (0.2, h, d), "wallpaper"),
                          ("WallEast", (w / 2, h / 2, d / 2), (0.2, h, d), "wallpaper"),
                          ("WallBack", (0, h / 2, 0), (w, h, 0.2), "wallpaper"),
                          ("WallFrontLeft", (-1.9, h / 2, d), (2.2, h, 0.2), "wallpaper"),
                          ("WallFrontRight", (1.9, h / 2, d), (2.2, h, 0.2), "wallpaper"),
                          ("WallFrontTop", (0, 3.15, d), (1.6, 0.5, 0.2), "wallpaper")):
        g.add(box(name, c, s, m, tag="floor" if name == "Floor" else "Untagged"))
    return g


def build():
    env = Obj("RenderSettings")
    env.comp("RenderEnvironment", ambientLight=[0.08, 0.08, 0.1, 1], fog=True, fogColor=[0.02, 0.02, 0.03, 1],
             fogStartDistance=4.0, fogEndDistance=18.0, skyColor=[0.01, 0.015, 0.03, 1])
    bord = box("bord", (0.6, 0.42, 4.2), (1.6, 0.08, 1.0), "wood")
    bord.add(box("bordLegs", (0.6, 0.2, 4.2), (1.4, 0.38, 0.8), "dark", collider=False))
    outside = Obj("outsideEntre")
    outside.add(box("outsideGround", (0, -0.15, 14), (20, 0.2, 14), "gravel"))
    outside.add(box("outsideTrees", (0, 3, 20), (20, 6, 1), "dark"))
    door_frame = Obj("entreDoorFrame", at=(-0.8, 0, 7.0), rot=(0, -25, 0))
    door_frame.add(box("entreDoor", (0.8, 1.45, 0), (1.6, 2.9, 0.08), "wood", world=False))
    furn = Obj("prisonFurnitur")
    meny = furn.add(Obj("MenyFurniture"))
    shade = meny.add(Obj("Lampskarm", at=(0.6, 2.6, 4.2)))
    bulb = shade.add(Obj("LampskarmBulb"))
    bulb.add(box("LampskarmShade", (0.6, 2.6, 4.2), (0.5, 0.3, 0.5), "paint", collider=False, color=(0.9, 0.75, 0.45)))
    meny.add(box("Chair", (-0.6, 0.45, 4.3), (0.5, 0.9, 0.5), "wood"))
    meny.add(box("Shelf", (2.7, 1.0, 2.0), (0.5, 2.0, 1.6), "wood"))
    meny.add(box("OldCabinet", (-2.6, 0.9, 1.4), (0.6, 1.8, 1.2), "wood"))
    meny.add(box("Rug", (0, 0.01, 3.6), (2.4, 0.02, 3.0), "fabric", collider=False))
    lamp = light("MenuLamp", None, (1, 0.78, 0.5), 1.1, 7, at=(0.6, 2.4, 4.2))
    moon = light("MenuMoon", None, (0.6, 0.7, 0.9), 0.25, 0, kind=0, at=(0, 10, 10), rot=(35, 160, 0))
    entrance = Obj("entrance", active=False)
    cam = entrance.add(Obj("entranceCam", at=(0, 1.6, 12), rot=(0, 180, 0)))
    cam.comp("Camera", enabled=False)
    prison = Obj("prison", active=False)
    crowbar = box("crowbar", (0.5, 0.5, 4.1), (0.05, 0.05, 0.8), "paint", collider=False, rot=(0, 35, 0),
                  color=(0.5, 0.1, 0.1))
    rig = Obj("cameraAnim", at=(0, 1.7, 0.9))
    rig.comp("Animation", clips=["MenuCameraStart", "MenuCameraMoves"], clip="MenuCameraStart", playAutomatically=True)
    camera = rig.add(Obj("MenuCamera", rot=(14, 8, 0), tag="MainCamera"))
    camera.comp("Camera", fieldOfView=60, nearClipPlane=0.05, farClipPlane=60)
    camera.comp("AudioListener")
    rig.add(Obj("looker", at=(0.6, 0.6, 4.2)))
    music = sound("musik", spatial=0.0, loop=True)
    return [env, room(), bord, outside, door_frame, furn, lamp, moon, entrance, prison, crowbar, rig, music, canvas()]


def canvas():
    c = Obj("Canvas", layer="UI")
    c.comp("Canvas", referenceResolution=[1280, 720], matchWidthOrHeight=0.5)
    c.comp("RectTransform")
    c.add(ui_element("TTText", (0.5, 0.85), (0.5, 0.85), (0, 0), (900, 100), kind="text", text="CREAKHOUSE", font=72,
                     color=(0.75, 0.7, 0.6, 0.85)))
    menu = c.add(ui_element("menuButton", (0.05, 0.2), (0.35, 0.7), color=(0, 0, 0, 0.2)))
    start = menu.add(ui_element("StartButton", (0.5, 0.8), (0.5, 0.8), (0, 0), (300, 70), kind="button",
                                color=(0.25, 0.08, 0.06, 0.9)))
    start.add(ui_element("StartButtonText", (0, 0), (1, 1), kind="text", text="Play", font=40))
    # Until the menu's own controller is in, Play goes straight into the house.
    start.comp("SceneLoader")
    for type_name, fields in start.comps:
        if type_name == "Button":
            fields.update(onClickTargets=[Ref(start, "SceneLoader")], onClickOperations=["loadScene"],
                          onClickArguments=["Scene"])
    for name, label, v in (("OptionsButton", "Options", 0.55), ("ExtraButton", "Extra", 0.3)):
        b = menu.add(ui_element(name, (0.5, v), (0.5, v), (0, 0), (300, 60), kind="button", color=(0.15, 0.15, 0.15, 0.9)))
        b.add(ui_element(name + "Text", (0, 0), (1, 1), kind="text", text=label, font=32))
    options = c.add(ui_element("optionMenuButton", (0.4, 0.1), (0.95, 0.9), active=False, color=(0, 0, 0, 0.8)))
    diff = options.add(ui_element("DifficultyOption", (0, 0.6), (0.5, 1), color=(0, 0, 0, 0)))
    for i, name in enumerate(MENU_TOGGLES):
        parent = diff if i < 6 else options
        t = parent.add(ui_element(name, (0.1, 0.9), (0.1, 0.9), (0, -40 * (i % 6) if i < 6 else -40 * (i - 6)), (36, 36)))
        t.comp("Toggle", isOn=name in ("NormalToggle", "MusicToggle", "MediumToggle"))
    for i, name in enumerate(CAPTIONS):
        diff.add(ui_element(name, (0.3, 0.9), (0.3, 0.9), (0, -40 * i), (200, 36), kind="text", text=name[:-4], font=26))
    prefs = options.add(ui_element("TogglePrefsGroup", (0.5, 0), (1, 1), color=(0, 0, 0, 0)))
    for i, key in enumerate(TOGGLE_KEYS):
        t = prefs.add(ui_element(key + "Toggle", (0.1, 0.95), (0.1, 0.95), (0, -36 * i), (30, 30)))
        t.comp("Toggle", isOn=False)
    options.add(slider("VolumeSlider", -400, 0, 0, (0, -200)), slider("MouseSlider", 10, 300, 150, (0, -250)))
    mt = options.add(ui_element("musicToggle", (0.5, 0.5), (0.5, 0.5), (200, -200), (36, 36)))
    mt.comp("Toggle", isOn=True)
    for name in ("extraMenu", "missionText", "tipText", "loadingScreen"):
        panel = c.add(ui_element(name, (0.2, 0.2), (0.8, 0.8), active=False, color=(0, 0, 0, 0.85)))
        if name in ("missionText", "tipText"):
            panel.add(ui_element(name + "OK", (0.5, 0.15), (0.5, 0.15), (0, 0), (200, 60), kind="button"))
    return c
