"""The house scene as an object tree: geometry per storey, then every named object of
the level design under the group it belongs to."""

import math

import geometry as geo
import layout as L
import openables as op
import places as P
import rigs
import wiring
from geometry import box, volume
from rigs import light, sound
from scenefile import Obj

F1, F2, F3, F4, C = L.F1_Y, L.F2_Y, L.F3_Y, L.F4_Y, L.CELLAR_Y


def empty(name, at=None, active=True, tag="Untagged", rot=(0, 0, 0), pos=None):
    return Obj(name, at=at, pos=pos, active=active, tag=tag, rot=rot)


def world_sound(name, at, active=True, loop=False, spatial=1.0):
    o = Obj(name, at=at, active=active)
    o.comp("AudioSource", playOnAwake=False, loop=loop, spatialBlend=spatial)
    return o


def item(name, tag, at, size=(0.2, 0.08, 0.12), material="metal", active=True, color=None):
    """A pickable item: tagged body with collider and rigid body, a model and its
    falling-noise trigger child."""
    o = Obj(name, at=at, tag=tag, active=active)
    o.comp("BoxCollider", size=list(size))
    o.comp("Rigidbody", mass=0.5, isKinematic=True)
    o.add(box("Model", (0, 0, 0), size, material, collider=False, world=False, color=color))
    hof = o.add(Obj("HOF", layer="Ignore Raycast"))
    hof.comp("BoxCollider", isTrigger=True, size=[s + 0.1 for s in size])
    return o


ITEM_LOOK = {
    "redkey": ((0.12, 0.03, 0.04), (0.8, 0.1, 0.1)), "bluekey": ((0.12, 0.03, 0.04), (0.15, 0.25, 0.85)),
    "greenkey": ((0.12, 0.03, 0.04), (0.1, 0.7, 0.2)), "yellowkey": ((0.12, 0.03, 0.04), (0.9, 0.8, 0.1)),
    "goldcoin": ((0.08, 0.02, 0.08), (0.95, 0.75, 0.2)), "screwdriver": ((0.04, 0.04, 0.25), (0.9, 0.5, 0.1)),
    "crowbar": ((0.05, 0.05, 0.8), (0.5, 0.1, 0.1)), "hammer": ((0.1, 0.05, 0.35), (0.4, 0.3, 0.2)),
    "handwheel": ((0.35, 0.05, 0.35), (0.5, 0.1, 0.1)), "doorswitch": ((0.15, 0.2, 0.06), (0.3, 0.3, 0.3)),
}


# Openings in the north roof slope: the roof window over the attic ramp and the dormer
# over the roof room's ramp, long enough to stand up in at the top of each ramp.
WINDOW_HOLE = (5.2, 17.0, 6.8, 19.6)
DORMER_HOLE = (12.7, 17.0, 14.3, 19.6)


def storey_geometry():
    """Walls, floors and ceilings of every storey, the stairs and the roof."""
    storeys = L.storeys()
    holes_by_y = [(s.y if s.name != "Floor4" else L.F4_Y, h) for s in storeys for h in s.holes]
    house = Obj("House")
    groups = {}
    for s in storeys:
        if s.name == "Floor1":
            g = Obj("housefloorpl1", tag="floor")
        elif s.name == "Cave":
            g = Obj("grotta", tag="floor")
        else:
            g = Obj(s.name)
        groups[s.name] = g
        for room in geo.floors(s, holes_by_y):
            g.add(room)
        if s.walls:
            w = g.add(Obj("Walls"))
            for piece in geo.walls(s):
                w.add(piece)
        if s.name == "Floor1":
            house.add(Obj("housefloorpl1Old", active=False))
        if s.name != "Cave":
            house.add(g)
    stairs = house.add(Obj("Stairs"))
    for o in geo.stair_objects():
        stairs.add(o)
    roof = house.add(Obj("Roof"))
    for o in geo.roof([WINDOW_HOLE, DORMER_HOLE]):
        roof.add(o)
    top = L.roof_y(19.55) + 0.2
    roof.add(geo.slanted("RoofWindowRamp", 5.4, 6.6, 15.2, F4, 19.55, top, "wood", tag="tiltwall"))
    roof.add(geo.slanted("DormerRamp", 12.9, 14.1, 15.2, F4, 19.55, top, "wood", tag="tiltwall"))
    porch = house.add(Obj("Porch"))
    porch.add(box("PorchFloor", (12, -0.1, -1.5), (8, 0.2, 3), "wood", tag="floor"))
    porch.add(box("PorchRoof", (12, 3.4, -1.5), (8.4, 0.15, 3.2), "roof"))
    for i, x in enumerate((8.2, 15.8)):
        porch.add(box("PorchPost%d" % (i + 1), (x, 1.7, -2.9), (0.2, 3.4, 0.2), "wood"))
    return house, groups["Cave"]


def fence():
    g = Obj("Fence")
    x0, z0, x1, z1, h = -22, -20, 34, 56, 2.6
    for name, c, s in (("South", ((x0 + x1) / 2, h / 2, z0), (x1 - x0, h, 0.2)),
                       ("North", ((x0 + x1) / 2, h / 2, z1), (x1 - x0, h, 0.2)),
                       ("West", (x0, h / 2, (z0 + z1) / 2), (0.2, h, z1 - z0)),
                       ("East", (x1, h / 2, (z0 + z1) / 2), (0.2, h, z1 - z0))):
        g.add(box("Fence" + name, c, s, "wood"))
    return g


def furniture():
    """Solid furniture that the rooms name; each piece one box or a few."""
    g = Obj("Furniture")
    pieces = [
        # (name, centre, size, material)
        ("Sofa", (1.5, 0.45, 6), (1.0, 0.9, 2.6), "fabric"),
        ("Fireplace", (0.4, 0.8, 4), (0.8, 1.6, 1.8), "concrete"),
        ("LivingCarpet", (4, 0.01, 6), (3, 0.02, 4), "fabric"),
        ("KitchenTable", (5, 0.8, 16.4), (2.4, 0.1, 1.4), "wood"),
        ("KitchenTableBase", (5, 0.4, 16.4), (0.3, 0.75, 0.3), "wood"),
        ("Worktop", (1.6, 0.45, 23.6), (3.2, 0.9, 0.7), "tiles"),
        ("Oven", (1.0, 0.45, 22.9), (0.9, 0.9, 0.9), "metal"),
        ("KitchenUpperCabinets", (1.6, 2.1, 23.75), (3, 0.8, 0.45), "wood"),
        ("KitchenLowerCabinets", (8.4, 0.45, 13.0), (2.2, 0.9, 0.6), "wood"),
        ("Fridge", (5.4, 1.0, 23.55), (0.8, 2.0, 0.8), "paint"),
        ("PantryShelf", (8, 1.0, 23.7), (3.6, 2.0, 0.5), "wood"),
        ("DiningTable", (13, 0.8, 18), (1.6, 0.1, 3.2), "wood"),
        ("DiningTableBase", (13, 0.4, 18), (0.3, 0.75, 2.0), "wood"),
        ("Sideboard", (15.6, 0.5, 22), (0.7, 1.0, 2.5), "wood"),
        ("LibraryShelf", (20, 1.1, 17.75), (5, 2.2, 0.4), "wood"),
        ("Vault", (23.6, 1.2, 15), (0.7, 2.4, 1.6), "metal"),
        ("LaundryCot", (22.5, 0.25, 21), (1.0, 0.5, 2.2), "fabric"),
        ("LaundryBasket", (23.3, 0.25, 23.2), (0.6, 0.5, 0.6), "wood"),
        ("SecurityDeskTop", (20.5, 0.85, 3.5), (3.0, 0.1, 1.0), "wood"),
        ("SecurityChair", (20, 0.25, 4.5), (0.6, 0.5, 0.6), "fabric"),
        ("Monitors", (20.5, 1.6, 0.35), (3.0, 1.2, 0.3), "black"),
        ("GarageShelf", (27.5, 0.5, 13.6), (3, 1.0, 0.7), "metal"),
        ("GarageWorkbench", (30, 0.45, 12.5), (2.5, 0.9, 1.0), "wood"),
        ("Weights", (26, 0.2, 6), (0.8, 0.4, 0.8), "metal"),
        ("HallRunner", (12, 0.01, 6), (1.4, 0.02, 8), "fabric"),
        ("MasterBed", (3, 0.3, 4), (2.2, 0.6, 3.0), "fabric"),
        ("MasterRug", (4, 4.01, 8), (2.5, 0.02, 2.0), "fabric"),
        ("GuestBed", (3, 4.3, 21), (2.0, 0.6, 2.8), "fabric"),
        ("Toilet", (22.5, 4.25, 1.0), (0.5, 0.5, 0.7), "paint"),
        ("BathTub", (18, 4.3, 1.2), (2.0, 0.6, 1.0), "paint"),
        ("BathCabinet", (19, 5.5, 7.75), (0.9, 0.8, 0.3), "paint"),
        ("Shower", (22.5, 4.05, 10), (1.8, 0.1, 1.8), "tiles"),
        ("WetRoomBench", (18, 4.25, 11.5), (1.6, 0.5, 0.5), "wood"),
        ("ChildrenTable", (20, 4.35, 15), (1.2, 0.7, 0.9), "wood"),
        ("ChildrenClosetBody", (22.8, 5.3, 17.6), (2.2, 2.6, 0.7), "wood"),
        ("NorthHallTable", (12, 4.4, 22.5), (1.6, 0.8, 0.8), "wood"),
        ("StoreroomShelves", (23.7, 5.0, 21), (0.6, 2.0, 5.0), "wood"),
        ("StudyLedge", (0.5, 11.6, 5), (1.0, 0.15, 8.0), "wood"),
        ("StudyLedgeLip", (1.0, 11.9, 5), (0.05, 0.5, 8.0), "wood"),
        ("Safe", (5, 8.6, 0.4), (1.0, 1.2, 0.8), "metal"),
        ("Switchboard", (0.3, 9.3, 13), (0.4, 1.6, 2.5), "metal"),
        ("NurseryCot", (5, 8.3, 22.2), (1.4, 0.6, 2.4), "fabric"),
        ("NurseryClosetWalls", (3, 9.8, 15.9), (2.0, 3.6, 0.1), "wood"),
        ("BrothersBed1", (22.5, 8.3, 12), (1.2, 0.6, 2.2), "fabric"),
        ("BrothersBed2", (18.8, 8.3, 16.8), (2.2, 0.6, 1.2), "fabric"),
        ("StorageCrates", (22.5, 8.5, 2), (2.5, 1.0, 1.5), "wood"),
        ("WCToilet", (22, 8.25, 23.4), (0.5, 0.5, 0.7), "paint"),
        ("AtticChest", (9.5, 12.3, 22.6), (1.2, 0.6, 0.7), "wood"),
        ("RoofMat", (13.5, 12.01, 8), (2.0, 0.02, 1.5), "fabric"),
        ("Mast", (23, 14.5, 22), (0.2, 5, 0.2), "metal"),
        ("KeyShelf", (1, -4.3, 13.5), (1.6, 0.1, 0.5), "wood"),
        ("CellarShelf", (19.5, -4.3, 13.6), (1.5, 2.0, 0.5), "wood"),
        ("CellarPillar", (14, -2.9, 10), (0.5, 4.8, 0.5), "concrete"),
        ("CellarStraw", (-2, -5.28, 16), (3, 0.05, 2.5), "gravel"),
        ("Crates_Cell1", (10, -4.9, 1.2), (1.2, 0.8, 1.2), "wood"),
        ("Crates_Cell2", (18.5, -4.9, 1.2), (1.2, 0.8, 1.2), "wood"),
        ("RubbishBins", (9, -4.9, 23.3), (1.5, 0.8, 0.8), "metal"),
        ("WaterTank", (22.5, -3.85, 3), (2.8, 2.9, 2.8), "glass"),
        ("Shed_Bench", (-18, 0.4, -8.5), (2.0, 0.8, 0.6), "wood"),
        ("Grill", (4, 0.5, 30), (1.2, 1.0, 1.0), "metal"),
        ("ShamePolePost", (16, 1.2, 32), (0.3, 2.4, 0.3), "wood"),
        ("WellRim", (8, 0.3, 52), (2.6, 0.6, 2.6), "concrete"),
        ("Pond", (-18, -0.19, 2), (5, 0.02, 4), "glass"),
        ("OuthousePit", (-14, -0.15, 18.5), (1.0, 0.1, 1.0), "dark"),
        ("GunCase", (20, -6.5, 51.3), (1.4, 1.0, 0.6), "metal"),
        ("CavePoolRim", (19, -6.95, 34), (4, 0.1, 3), "glass"),
    ]
    for name, c, s, m in pieces:
        solid = not name.endswith(("Carpet", "Rug", "Runner", "Straw", "Mat", "Pond", "Pit"))
        g.add(box(name, c, s, m, collider=solid and name != "Toilet"))  # its seat "Toalettstol" is the solid part
    return g


def doors():
    g = Obj("Doors")
    house = [
        ("Door_Hall_Living", "x", 8, 6, F1), ("Door_Living_Kitchen", "z", 12, 4, F1),
        ("Door_Hall_Dining", "z", 12, 11.5, F1), ("Door_Hall_ECorr", "x", 16, 11.2, F1),
        ("Door_Security", "z", 8, 18, F1), ("Door_Library", "z", 12, 18, F1), ("Door_Garage", "x", 24, 10, F1),
        ("Door_Laundry", "x", 20, 18.8, F1), ("Door_BackStair_C", "z", 18, 17, C),
        ("Door_BackStair_F1", "x", 16, 18.8, F1), ("Door_BackStair_F2", "x", 16, 18.8, F2),
        ("Door_BackStair_F3", "x", 16, 18.8, F3), ("Door_PumpRoom", "x", 20, 7, C),
        ("Door_ElecRoom", "x", 20, 12, C), ("Door_Master", "x", 8, 6, F2), ("Door_Guest", "x", 8, 14, F2),
        ("Door_Bath", "x", 16, 2.1, F2), ("Door_Wet", "x", 16, 11.2, F2), ("Door_Child", "x", 16, 14, F2),
        ("Door_Study", "x", 8, 5, F3), ("Door_Nursery", "x", 8, 20, F3), ("Door_Brothers", "x", 16, 14, F3),
        ("Door_WC", "x", 20, 18.8, F3), ("Door_Storeroom_F2", "x", 20, 18.8, F2),
        ("BackDoor", "z", 24, 4, F1), ("ShedDoor", "z", -4, -16, -0.2),
    ]
    made = {}
    for name, axis, line, centre, y in house:
        f, d = op.wall_door(name, "house", axis, line, centre, y)
        g.add(f)
        made[name] = d
    f, d = op.wall_door("Door_Storage_F3", "locked", "x", 16, 5, F3)
    g.add(f)
    f, d = op.wall_door("SoprumDoor", "soprum", "x", 12, 19, C, material="metal")
    g.add(f)
    f, d = op.wall_door("OutHouseDoor", "outhouse", "z", 16.5, -14, 0, tag="Untagged")
    g.add(f)
    d.add(item("PlankaOnDoor", "PlankaOnDoor", (-14, 1.5, 16.45), size=(1.1, 0.2, 0.05), material="wood"))
    # Auto-close volumes by the doors that swing shut behind the player.
    for name, vol in (("Security", ((17, 0, 8.2), (19, 2.5, 9.5))), ("Bath", ((14.5, 4, 1.4), (15.8, 6.5, 2.8))),
                      ("Study", ((8.2, 8, 4), (9.5, 10.5, 6)))):
        g.add(volume("AutoClose_" + name, vol[0], vol[1]))

    # Exit doors: hinge pivots with their collider child and padlock.
    entre = g.add(Obj("ExitDoorEntre", at=(11.4, 0, 0), layer="Doors"))
    entre.add(box("EntreDoorLeaf", (12, 1.45, 0), (1.2, 2.9, 0.1), "wood", collider=False))
    col = entre.add(Obj("ColliderEntreDoor", at=(12, 1.45, 0), layer="Doors"))
    col.comp("BoxCollider", size=[1.2, 2.9, 0.12])
    col.comp("Rigidbody", isKinematic=True, useGravity=False)
    col.add(item("RedPadlock", "Untagged", (12.4, 1.3, -0.1), (0.1, 0.12, 0.05), color=(0.8, 0.1, 0.1)))
    cellar = g.add(Obj("ExitDoorCellar", at=(-6, C, 15.4), layer="Doors"))
    cellar.add(box("CellarDoorLeaf", (-6, C + 1.45, 16), (0.1, 2.9, 1.2), "metal", collider=False))
    col = cellar.add(Obj("ColliderCellarDoor", at=(-6, C + 1.45, 16), layer="Doors"))
    col.comp("BoxCollider", size=[0.12, 2.9, 1.2])
    col.comp("Rigidbody", isKinematic=True, useGravity=False)
    col.add(item("GreenPadlock", "Untagged", (-5.9, C + 1.3, 16.4), (0.05, 0.12, 0.1), color=(0.1, 0.7, 0.2)))
    f, roofdoor = op.hinged("ColliderRoofDoor", "roofexit", (16, F4, 11.4), -90, material="metal")
    roofdoor.add(item("BluePadlock", "Untagged", (16.1, F4 + 1.3, 12.4), (0.05, 0.12, 0.1),
                      color=(0.15, 0.25, 0.85)))
    g.add(f)
    g.add(world_sound("roofEscapeSfx", (15.6, F4 + 1.5, 12)))

    # Electric door: slides into the wall; its lamp and the timer on the corridor side.
    f, ed = op.sliding("ElectricDoor", "electric", (8, F3, 13), -90, (1.2, 2.9, 0.12), "metal", layer="Doors")
    ed.add(light("ElectricDoorLamp", (0.8, 3.1, -0.3), (1, 0.2, 0.1), 0.6, 3).add(Obj("ElectricDoorProjector"))
           .parent)
    g.add(f)
    g.add(empty("electricRoomCarve", at=(8, F3, 13)).comp("NavMeshObstacle", carving=True, size=[0.4, 2.9, 1.2]))
    g.add(empty("electricTimer", at=(8.3, F3 + 2.0, 12), active=False))

    # Barred gates.
    for name, axis, line, centre, y, w in (("Galler1", "z", 4, 11, C, 2), ("Galler2", "z", 4, 17, C, 2),
                                           ("Galler3", "x", 12, 16, C, 2), ("Galler4", "z", 24.5, 13, L.CAVE_Y, 2),
                                           ("Galler5", "z", 26, 13, L.CAVE_Y, 2),
                                           ("Galler6", "z", 27.5, 13, L.CAVE_Y, 2)):
        f, gt = op.gate(name, axis, line, centre, y, w)
        g.add(f)
        if name == "Galler1":
            gt.add(item("GallerBucket", "Untagged", (11.6, C + 0.25, 3.7), (0.35, 0.4, 0.35), color=(0.4, 0.4, 0.42)))
    # The cage: bars on four sides, its door on the east side.
    cage = g.add(Obj("Cage"))
    x0, x1, z0, z1 = 2.5, 6.5, 6.5, 11.5
    k = 0
    for axis, line, a, b in (("z", z0, x0, x1), ("z", z1, x0, x1), ("x", x0, z0, z1), ("x", x1, z0, z1)):
        t = a
        while t <= b + 1e-6:
            if not (axis == "x" and line == x1 and 8.55 < t < 9.85):
                k += 1
                c = (t, C + 1.45, line) if axis == "z" else (line, C + 1.45, t)
                cage.add(box("CageBar%d" % k, c, (0.06, 2.9, 0.06), "rust"))
            t += 0.35
    cage.add(box("CageTop", ((x0 + x1) / 2, C + 2.95, (z0 + z1) / 2), (x1 - x0, 0.1, z1 - z0), "rust"))
    f, bur = op.hinged("burDoor", "cage", (x1, C, 8.6), -90, material="rust", layer="Doors")
    g.add(f)

    # Drawers, lockers, cupboards, closets.
    drawers = {}
    for group, at, yaw, names in P.DRESSERS:
        d, made_drawers = op.dresser(group, at, yaw, names)
        g.add(d)
        drawers.update(made_drawers)
    for name, at, yaw in P.LOCKERS:
        cab, _ = op.locker(name, at, yaw)
        g.add(cab)
    for name, kind, at in (("KitchenUpper1", "kitchenUpper", (1.85, 1.7, 23.5)),
                           ("KitchenUpper2", "kitchenUpper", (3.1, 1.7, 23.5)),
                           ("KitchenLower1", "kitchenLower", (7.3, 0.05, 12.7)),
                           ("KitchenLower2", "kitchenLower", (8.4, 0.05, 12.7))):
        yaw = 180 if kind == "kitchenUpper" else 0
        f, _ = op.hinged(name, kind, at, yaw, width=0.75 if kind == "kitchenUpper" else 1.05,
                         height=0.8 if kind == "kitchenUpper" else 0.85, thick=0.04, layer=None)
        g.add(f)
    for name, kind, hinge, yaw in (("LargeClosetDoorV", "closetV", (21.7, F2 + 0.05, 17.2), 0),
                                   ("LargeClosetDoorH", "closetH", (23.9, F2 + 0.05, 17.2), 180)):
        f, _ = op.hinged(name, kind, hinge, yaw, width=1.1, height=2.5, thick=0.04, layer=None)
        g.add(f)
    return g, drawers


def one_time_openers():
    """Hatches, lids and one-time parts with their clips: each tagged or named as the
    design quotes, at the origin of its frame."""
    g = Obj("Mechanisms")

    def part(name, clips_, at, yaw, size, material, tag="Untagged", active=True, parent=None, hinge=False, layer=None):
        """Hinged parts turn about their left edge, the others about their centre."""
        f = op.frame(name, at, yaw)
        if hinge:
            f.local, f.world = None, (at[0], at[1], at[2])
        o = f.add(op.animated(name, clips_, tag, layer=layer, active=active))
        cx = size[0] / 2 if hinge else 0
        o.comp("BoxCollider", size=list(size), center=[cx, size[1] / 2, 0])
        o.add(box("Model", (cx, size[1] / 2, 0), size, material, collider=False, world=False))
        (parent or g).add(f)
        return o

    part("SopLucka", ["sopLuckaOpen"], (9.5, 0.75, 23.6), 180, (0.7, 0.3, 0.05), "metal", tag="soplucka")
    g.add(volume("SopCollider", (9.1, 0.6, 23.7), (9.9, 1.2, 24.0)))
    part("UgnLucka", ["ugnsLuckaOpen"], (1.0, 0.15, 22.42), 180, (0.8, 0.6, 0.04), "black", tag="ugnslucka")
    part("SkafferiDoor", ["skafferiOpen"], (6.9, 0, 20), 0, (1.2, 2.9, 0.06), "wood", tag="skafferidoor", hinge=True,
         layer="Doors")
    part("BadrumsSkopsDoor", ["badrumsDoorOpen"], (19.42, 5.15, 7.58), 180, (0.85, 0.75, 0.03), "paint", hinge=True)
    part("LuckaBedLocker", ["bedLockeropen"], (3, 4.6, 4), 0, (1.0, 0.04, 1.0), "wood")
    part("snurrDoor", ["snurrDoorAnim"], (2.5, F3, 10), 0, (1.2, 2.9, 0.3), "wood", layer="Doors")
    part("Tavla", ["TavlaMove"], (7.85, 9.0, 19), -90, (0.9, 0.7, 0.03), "paint")
    x0, z0, x1, z1 = WINDOW_HOLE
    pitch = math.degrees(math.atan2(L.ROOF_RIDGE_Y - L.ROOF_EAVE_Y, L.ROOF_RIDGE_Z))
    window = part("TakWindow", ["BrakeWindowRoof"], ((x0 + x1) / 2, L.roof_y((z0 + z1) / 2) + 0.15, (z0 + z1) / 2), 0,
                  (x1 - x0, 0.05, (z1 - z0) / math.cos(math.radians(pitch))), "glass", tag="takwindowlocked",
                  layer="Doors")
    window.rot = (pitch, 0, 0)
    part("paintingLucka", ["ScrewLuckaBort"], (0.05, 5.2, 8), 90, (1.4, 1.2, 0.05), "wood")
    part("screwLucka", ["ScrewLuckaBort"], (16.05, F2, 0.6), -90, (1.1, 1.1, 0.04), "metal")
    part("waterInCellarSurface", [], (14, C + 0.3, 9), 0, (0.1, 0.01, 0.1), "glass")
    return g


def cellar_objects():
    g = Obj("CellarObjects")
    g.add(item("CanBellCellar", "Untagged", (6.4, -4.2, 10), (0.12, 0.2, 0.12)))
    g.add(volume("playerBurTrigger", (2.6, C, 6.6), (6.4, C + 2.8, 11.4)))
    g.add(empty("cageKeySpawnPos", at=(1, -4.2, 13.5)))
    pl = light("PrisonLight", None, (1, 0.8, 0.6), 0.8, 8, active=False, at=(4.5, C + 4.2, 9))
    pl.add(light("prisonShadowLight", (0, 0, 0), (1, 0.8, 0.6), 0.4, 8))
    g.add(pl)
    bw = g.add(Obj("BrickWall", at=(7, C, 14)))
    bw.comp("BoxCollider", size=[1.2, 2.9, 0.3], center=[0, 1.45, 0])
    bw.comp("Rigidbody", isKinematic=True)
    bw.add(Obj("BrickWallFalls", active=False))
    bw.add(box("BrickWallModel", (0, 1.45, 0), (1.2, 2.9, 0.28), "brick", collider=False, world=False))
    g.add(empty("dustStorm", at=(7, C, 14.8), active=False))
    sw = g.add(Obj("ElectricSwitchOff", at=(23.6, -4, 15)))
    sw.comp("BoxCollider", size=[0.2, 0.4, 0.3])
    sw.comp("Animation", clips=["spakGallerDoorOpen"], playAutomatically=False)
    sw.add(box("SwitchModel", (0, 0, 0), (0.15, 0.35, 0.25), "metal", collider=False, world=False))
    g.add(world_sound("PowerOnOff", (22, -3, 15), active=False))
    hw = g.add(Obj("HandWheelValve", at=(21, -4.5, 8)))
    hw.add(Obj("HandWheelCollider").comp("BoxCollider", size=[0.4, 0.4, 0.2]))
    hw.add(Obj("handwheelInPlace", active=False))
    tf = hw.add(item("TankFloat", "Untagged", (22.5, -2.4, 3), (0.5, 0.15, 0.5), active=False))
    tf.add(item("ValveHandle2", "valvehandle2", (22.5, -2.25, 3), (0.15, 0.05, 0.15)))
    water = g.add(Obj("waterInCellar", at=(14, -5.0, 10)))
    water.comp("Animation", clips=["waterSink"], playAutomatically=False)
    water.add(box("WaterSurface", (14, -5.0, 10), (12, 0.02, 10), "glass", collider=False))
    wc = water.add(Obj("WaterCellar", at=(14, -5.1, 10)))
    wc.comp("BoxCollider", isTrigger=True, size=[12, 0.6, 10])
    deep = water.add(Obj("deepWaterBlock", at=(10, -4.0, 16)))
    deep.comp("BoxCollider", size=[4, 2.6, 4])
    deep.comp("NavMeshObstacle", carving=True, size=[4, 2.6, 4])
    wt = g.add(Obj("waterInTank", at=(22.5, -5.2, 3)))
    wt.comp("Animation", clips=["waterInTank"], playAutomatically=False)
    g.add(box("WaterTankGlas", (21.05, -4, 3), (0.05, 2.6, 2.8), "glass"))
    g.add(item("SpakGallerdoors1", "spak1galler", (9, -4.2, 4.3), (0.1, 0.5, 0.1)))
    g.add(item("SpakGallerdoors2", "spak2galler", (13.5, -4.2, 20.2), (0.1, 0.5, 0.1)))
    for o in g.children[-2:]:
        o.comp("Animation", clips=["spakGallerDoorOpen"], playAutomatically=False)
    g.add(empty("SopSpawn", at=(10, C, 21)))
    crawl = g.add(Obj("CrawlGrate", at=(8, -5, 22)))
    crawl.comp("BoxCollider", isTrigger=True, size=[0.3, 1.0, 1.0])
    crawl.comp("Rigidbody", isKinematic=True)
    crawl.add(box("GrateModel", (0, 0, 0), (0.05, 1.0, 1.0), "rust", collider=False, world=False))
    bs = g.add(Obj("BucketStack", at=(17.5, C, 19)))
    bs.comp("BoxCollider", isTrigger=True, size=[0.6, 1.0, 0.6], center=[0, 0.5, 0])
    bs.comp("Rigidbody", isKinematic=True)
    bs.add(box("BucketModel", (0, 0.5, 0), (0.5, 1.0, 0.5), "metal", collider=False, world=False))
    for name, at in (("BrakeableBoxParent_Cell1", (10, C, 2.5)), ("BrakeableBoxParent_Cell2", (18.5, C, 2.5))):
        b = g.add(Obj(name, at=at))
        b.add(item("BreakableBox", "Untagged", (at[0], at[1] + 0.3, at[2]), (0.6, 0.6, 0.6), "wood"))
        b.add(empty("SP", at=(at[0], at[1] + 0.2, at[2])))
    return g


def cave_objects():
    g = Obj("CaveObjects")
    g.add(volume("skalbaggeTrigger", (6, -8, 32), (25, -3, 43)))
    lucka = g.add(Obj("GrottaLucka", at=(24, L.CAVE_Y + 4, 36)))
    lucka.comp("Animation", clips=["luckaGrottaOpen"], playAutomatically=False)
    lucka.add(box("HatchModel", (24, L.CAVE_Y + 4.2, 36), (0.3, 0.4, 6), "rust", collider=False))
    shut = lucka.add(Obj("GrottaLuckaShut", at=(24, L.CAVE_Y, 36), active=False))
    shut.comp("NavMeshObstacle", carving=True, size=[0.5, 4, 6])
    g.add(item("SpakGrotta", "grottaspak", (4, -6, 31), (0.1, 0.5, 0.1)))
    g.children[-1].comp("Animation", clips=["spakGallerDoorOpen"], playAutomatically=False)
    g.add(volume("kuggPlaceColliderGrotta", (4.4, -6.2, 31.6), (4.8, -5.8, 32.0)))
    g.add(empty("kuggInPlace", at=(4.6, -6, 31.8), active=False))
    for name, clip, at in (("gear1", "LitetKugg", (23.5, -4, 32)), ("gear2", "StortKugg", (23.5, -3.5, 32.6))):
        o = g.add(Obj(name, at=at))
        o.comp("Animation", clips=[clip], playAutomatically=False)
        o.add(box(name + "Model", (0, 0, 0), (0.6, 0.6, 0.1), "rust", collider=False, world=False))
    g.add(world_sound("luckaSound", (23.5, -4, 32), active=False))
    kw = g.add(item("KuggWall", "kuggwall", (13, -6.5, 29), (0.4, 0.4, 0.1)))
    kw.comp("Animation", clips=["KuggInWall"], playAutomatically=False)
    plat = g.add(Obj("platform", at=(10, L.CAVE_Y, 44)))
    plat.comp("BoxCollider", isTrigger=True, size=[3, 1, 3], center=[0, 0.5, 0])
    plat.add(box("PlatformDeck", (10, L.CAVE_Y - 0.15, 44), (3, 0.3, 3), "rust", tag="floor"))
    plat.add(Obj("platformSound", active=False))
    g.add(item("PlasmagunBoxLock", "Untagged", (20, -6.5, 50.9), (0.15, 0.15, 0.1)))
    rock = g.add(Obj("NewAreaRockParent", at=(3, L.CAVE_Y, 49)))
    nr = rock.add(Obj("NewAreaRock", at=(3, L.CAVE_Y + 1.5, 49)))
    nr.comp("BoxCollider", size=[1.8, 3, 2.4])
    nr.comp("Rigidbody", isKinematic=True)
    nr.add(box("RockModel", (0, 0, 0), (1.8, 3, 2.4), "rock", collider=False, world=False))
    rock.add(Obj("NewAreaPassage", active=False))
    g.add(empty("grottaNew", at=(0, 0, 0)).comp("MeshFilter", primitive="box"), empty("grottaOld", active=False))
    g.add(empty("newAreaObj", at=(-6, -8, 52), active=False))
    snd = g.add(Obj("GrottaSound", at=(14, -4, 36)))
    snd.comp("AudioSource", playOnAwake=False, loop=True, spatialBlend=0.0, volume=0.0)
    lad = g.add(Obj("WellLadder", at=(8, -3.5, 51.1), tag="tiltwall"))
    lad.comp("BoxCollider", size=[1.0, 7.0, 0.2])
    lad.add(box("LadderModel", (0, 0, 0), (0.8, 7.0, 0.1), "rust", collider=False, world=False))
    g.add(empty("OldPosSkal", at=(28, L.CAVE_Y, 36), rot=(0, -90, 0)))
    return g


def outside_objects():
    g = Obj("OutsideObjects")
    for i, (x0, z0, x1, z1) in enumerate(L.GRAVEL_PATHS, start=1):
        g.add(box("GravelPath%d" % i, ((x0 + x1) / 2, -0.19, (z0 + z1) / 2), (x1 - x0, 0.04, z1 - z0), "gravel",
                  tag="grus"))
    car = g.add(Obj("carGuest", at=(26, 0, -10), active=False))
    car.add(box("CarBody", (26, 0.8, -10), (2.0, 1.0, 4.4), "metal", color=(0.25, 0.1, 0.1)))
    car.add(box("CarCabin", (26, 1.65, -10.3), (1.8, 0.7, 2.4), "glass"))
    car.add(volume("CarHide", (24.6, 0, -12.5), (27.4, 1.8, -7.5)))
    g.add(world_sound("VindSound", (10, 3, -10), loop=True, spatial=0.0))
    g.add(world_sound("BackyardSound", (4, 2, 30), loop=True, spatial=0.0))
    g.add(box("OuthouseRoof", (-14, 3.0, 18), (3.4, 0.15, 3.4), "roof"))
    g.add(item("OutHouseGaller", "outhousegaller", (-14, 0.02, 18.5), (1.0, 0.04, 1.0), "rust"))
    g.add(box("ShedRoof", (-16, 3.1, -6.5), (6.4, 0.15, 5.4), "roof"))
    g.add(item("PlattaOverHole", "plattaoutside", (-8, 0.05, 22), (2.2, 0.1, 2.2), "concrete"))
    gl = g.add(Obj("GrillLock", at=(4, 1, 30)))
    gl.comp("BoxCollider", size=[0.2, 0.2, 0.2])
    gl.comp("Animation", clips=["grillLockOpen"], playAutomatically=False)
    gl.add(empty("grillFire", at=(4, 1.1, 30), active=False))
    sp = g.add(Obj("ShamePoleClosed", at=(16, 0, 32)))
    sp.comp("BoxCollider", size=[1.6, 0.25, 0.3], center=[0, 1.8, 0])
    sp.comp("Animation", clips=["shamePoleClose"], playAutomatically=False)
    sp.add(box("PoleBoard", (16, 1.8, 32), (1.6, 0.25, 0.3), "wood", collider=False))
    lm = g.add(Obj("LuckaMonster", at=(8, 0.6, 52), tag="luckamonster"))
    lm.comp("BoxCollider", size=[2.2, 0.1, 2.2])
    lm.add(box("LidModel", (8, 0.62, 52), (2.2, 0.08, 2.2), "rust", collider=False))
    g.add(empty("luckaMonsterCarve", at=(8, 0, 52), active=False))
    pc = g.add(Obj("PumpHandtagPlaceCollider", at=(9.5, 1, 52)))
    pc.comp("BoxCollider", size=[0.3, 0.3, 0.3])
    for name in ("pumpHandleInPlace", "readyPumpCollider", "pumpSfx1", "pumpSfx2"):
        pc.add(Obj(name, active=False))
    g.add(item("pumpBoxLock", "Untagged", (8.9, 0.7, 52), (0.2, 0.1, 0.2), "rust"))
    return g


def floor1_objects():
    g = Obj("Floor1Objects")
    balk = g.add(Obj("BalkLockEntre", at=(12, 1.3, 0.25)))
    balk.comp("BoxCollider", size=[2.2, 0.2, 0.2])
    balk.add(Obj("ironplateInPlace", active=False), Obj("kuggOnBalkEntre", active=False), Obj("BalkSocket"))
    block = balk.add(Obj("BalkEntreBlock"))
    block.comp("BoxCollider", size=[1.2, 2.9, 0.3])
    balk.add(box("BalkModel", (12, 1.3, 0.25), (2.2, 0.2, 0.2), "wood", collider=False))
    g.add(light("entranceDoorLight", None, (1, 0.9, 0.7), 0.8, 6, active=False, at=(12, 3.2, 0.3)))
    sg = g.add(Obj("sleepingGranpa", at=(1.5, 0, 6), tag="granpasoffa", active=False))
    sg.comp("BoxCollider", size=[0.8, 0.9, 2.2], center=[0, 0.9, 0])
    for name in ("BodyBED", "grandpaWeaponBed", "snarkLjud", "zzzzzzz"):
        sg.add(Obj(name, active=name != "zzzzzzz"))
    kf = g.add(Obj("kitchenFurniture", at=(-0.1, 0, 14)))
    kf.comp("BoxCollider", size=[0.25, 2.9, 1.4], center=[0, 1.45, 0])
    kf.add(box("KitchenCabinetPanel", (-0.1, 1.45, 14), (0.22, 2.9, 1.4), "wood", collider=False))
    # The weapon-room variant's mesh, held by a filter that is never shown.
    g.add(Obj("kitchenFurnitureWR", at=(-0.1, 0, 14), active=False).comp("MeshFilter", primitive="box"))
    wr = g.add(Obj("wr", at=(-2, 0, 14), active=False))
    for i, name in enumerate(("SpawnDynamite", "SpawnAmmo", "SpawnBandage")):
        wr.add(empty(name, at=(-3.6, 1.5, 13 + i)))
    mug = g.add(item("Kaffemugg", "Untagged", (5, 0.92, 16.4), (0.1, 0.12, 0.1), "paint"))
    mug.add(box("KaffemuggKaffe", (5, 0.97, 16.4), (0.08, 0.01, 0.08), "paint", collider=False,
                color=(0.2, 0.12, 0.06)))
    bk = g.add(Obj("balk2", at=(4, 1.3, 23.75)))
    bk.comp("BoxCollider", size=[2.0, 0.2, 0.2])
    bk.add(Obj("Balk2Socket"), Obj("ironplateInPlace2", active=False), Obj("kuggOnBalk2", active=False))
    b2 = bk.add(Obj("Balk2Block"))
    b2.comp("BoxCollider", size=[1.2, 2.9, 0.3])
    bk.add(box("Balk2Model", (4, 1.3, 23.75), (2.0, 0.2, 0.2), "wood", collider=False))
    vl = g.add(Obj("vaultDoorLock", at=(23.25, 1.3, 15)))
    vl.comp("BoxCollider", size=[0.1, 0.4, 0.4])
    vl.comp("Animation", clips=["ValveDoorLockSpin"], playAutomatically=False)
    vl.add(Obj("fittedHandle1", active=False), Obj("fittedHandle2", active=False))
    for name in ("ValveDoorH", "ValveDoorV"):
        v = g.add(Obj(name, at=(23.22, 0.1, 14.3 if name == "ValveDoorH" else 15.7)))
        v.comp("Animation", clips=[name], playAutomatically=False)
        v.add(box(name + "Leaf", (23.22, 1.2, 15), (0.05, 2.2, 0.7), "metal", collider=False))
    g.add(world_sound("valveDoorSound", (23, 1.3, 15), active=False))
    g.add(item("Monitor Keyboard", "Untagged", (20, 0.93, 3.5), (0.6, 0.04, 0.2), "black"))
    g.add(item("Microphone", "Untagged", (21, 1.0, 3.5), (0.06, 0.2, 0.06), "black"))
    g.add(box("Screen", (20, 2, 0.3), (1.6, 0.9, 0.05), "glass", collider=False, active=False))
    g.add(empty("ExitPoint", at=(20, 0, 4)), empty("NoiseSP", at=(20, 0.9, 3.2)))
    tm = g.add(world_sound("touchMicrophoneSound", (8.3, 3.2, 6), active=False))
    tm.add(item("micSpeakerThump", "Untagged", (8.3, 3.0, 6), (0.2, 0.2, 0.2), "black"))
    gm = g.add(Obj("GrandpaMicSound", at=(8.3, 3.2, 6)))
    gm.add(Obj("GrandpaMicDummy"))
    for name, at in (("GrandpaMicLineF1", (12, 3.2, 6)), ("GrandpaMicLineF2", (12, 7.2, 8)),
                     ("GrandpaMicLineF3", (12, 11.2, 6)), ("GrandpaMicLineCellar", (14, -1.5, 9))):
        gm.add(world_sound(name, at, active=False))
    bp = g.add(item("GunBlueprint", "gunblueprint", (30, 0.92, 12), (0.6, 0.01, 0.4), "paint"))
    for name in ("gunpart1InPlace", "gunpart2InPlace", "gunpart3InPlace", "CompleteGun"):
        bp.add(Obj(name, active=False))
    rg = g.add(Obj("RefillGas", at=(31.6, 1, 5)))
    rg.comp("BoxCollider", size=[0.4, 0.6, 0.4])
    rg.add(box("GasTank", (31.6, 0.7, 5), (0.4, 1.4, 0.4), "metal", collider=False))
    for name, at, size in (("CoatRackHall", (9, 0, 1), (0.4, 1.8, 0.4)), ("LadderGarage", (25, 0, 13.5), (0.6, 2.4, 0.1))):
        o = g.add(Obj(name, at=at))
        o.comp("BoxCollider", isTrigger=True, size=list(size), center=[0, size[1] / 2, 0])
        o.comp("Rigidbody", isKinematic=True)
        o.add(box(name + "Model", (0, size[1] / 2, 0), size, "wood", collider=False, world=False))
    g.add(item("Cog", "kugg", (26, 1.05, 13.5), (0.3, 0.08, 0.3), "rust"))
    g.add(item("IronPlate", "ironplate", (27, 1.05, 13.5), (0.35, 0.05, 0.35), "metal"))
    g.add(item("RatPoison", "ratpoison", (7.0, 1.25, 23.6), (0.12, 0.2, 0.08), "paint", color=(0.7, 0.7, 0.1)))
    g.add(item("PumpHandle", "pumphandle", (-17.6, 0.85, -8.5), (0.8, 0.05, 0.05), "rust"))
    g.add(item("DynamiteVault1", "dynamite", (23.4, 0.55, 14.8), (0.05, 0.05, 0.25), "paint", color=(0.7, 0.1, 0.1)))
    g.add(item("DynamiteVault2", "dynamite", (23.4, 0.55, 15.2), (0.05, 0.05, 0.25), "paint", color=(0.7, 0.1, 0.1)))
    sc = g.add(Obj("SopCam", at=(9.5, 1.5, 23), active=False))
    cam = sc.add(Obj("SopCamCamera"))
    cam.comp("Camera", enabled=False)
    cam.comp("Animation", clips=["playerSopnedkast"], clip="playerSopnedkast", playAutomatically=False)
    sc.add(Obj("followPoint"), Obj("lookat"))
    g.add(world_sound("FallingLjud", (9.5, 1.5, 23), active=False))
    return g


def floor2_objects():
    g = Obj("Floor2Objects")
    asp = g.add(Obj("AllScrewsPainting", at=(0.1, 5.8, 8)))
    for i in range(5, 9):
        holder = asp.add(Obj("ScrewHolderP%d" % i, at=(0.1, 5.3 + (i % 2) * 1.0, 7.4 + (i > 6) * 1.2)))
        s = holder.add(item("ScrewP%d" % i, "Untagged", (0.12, 5.3 + (i % 2) * 1.0, 7.4 + (i > 6) * 1.2),
                            (0.03, 0.03, 0.03)))
        s.comp("Animation", clips=["ScrewOut"], playAutomatically=False)
    g.add(item("Painting", "painting", (0.15, 5.4, 8), (0.05, 0.8, 1.0), "paint", color=(0.5, 0.35, 0.15)))
    scr = g.add(Obj("AllScrews", at=(16, 4.6, 0.6)))
    for i in range(1, 5):
        holder = scr.add(Obj("ScrewHolder%d" % i, at=(16.08, 4.1 + (i % 2) * 1.0, 0.1 + (i > 2) * 1.0)))
        s = holder.add(item("Screw%d" % i, "Untagged", (16.08, 4.1 + (i % 2) * 1.0, 0.1 + (i > 2) * 1.0),
                            (0.03, 0.03, 0.03)))
        s.comp("Animation", clips=["ScrewOut"], playAutomatically=False)
    grille = g.add(Obj("DuctGrille", at=(8, 4.6, 0.6)))
    grille.comp("BoxCollider", size=[0.06, 1.1, 1.1])
    grille.comp("Rigidbody", isKinematic=True)
    grille.add(Obj("DuctGrilleTrigger", at=(8.5, 4.5, 0.6)).comp("BoxCollider", isTrigger=True, size=[0.6, 1.0, 1.0]))
    grille.add(box("GrilleModel", (8, 4.55, 0.6), (0.04, 1.1, 1.1), "rust", collider=False))
    mat = g.add(Obj("GuestroomMatta", at=(4, 4.0, 18)))
    mat.comp("BoxCollider", isTrigger=True, size=[2.4, 0.1, 1.8])
    mat.add(box("MattaCover", (4, 4.015, 18), (2.4, 0.03, 1.8), "fabric", collider=False))
    # Buck sits on this seat: it is on the door layer, which the navigation mesh leaves out, or
    # his agent would pull him off it to the nearest walkable point.
    t = g.add(Obj("Toalettstol", at=(22.5, 4, 1.2), tag="toalettstol", layer="Doors"))
    t.comp("BoxCollider", size=[0.5, 0.5, 0.7], center=[0, 0.25, 0])
    g.add(empty("buckShitPosition", at=(22.5, 4, 1.2)))
    bb = g.add(item("BandageBlueprint", "bandageblueprint", (23.5, 5, 6), (0.02, 0.3, 0.4), "paint"))
    for name in ("dirtyfabricInPlace", "desinfectantInPlace", "CompleteBandage1", "CompleteBandage2",
                 "CompleteBandage3"):
        bb.add(Obj(name, active=False))
    g.add(item("Desinfectant", "desinfectant", (19, 5.3, 7.7), (0.08, 0.2, 0.08), "paint"))
    g.add(item("DirtyFabric", "dirtyfabric", (18, 4.55, 11.5), (0.3, 0.03, 0.3), "fabric"))
    g.add(item("ValveHandle1", "valvehandle1", (3, 4.4, 4), (0.15, 0.05, 0.15), "metal"))
    boards = g.add(Obj("BackStairBoards", at=(18, 4, 19.6)))
    for y in (0.9, 1.6):
        b = boards.add(Obj("brokenPlanka", at=(18, 4 + y, 19.6)))
        b.comp("BoxCollider", size=[4, 0.25, 0.06])
        b.comp("Rigidbody", isKinematic=True)
        b.add(box("PlankModel", (18, 4 + y, 19.6), (4, 0.25, 0.05), "wood", collider=False))
        b.add(Obj("DestroyTimer", active=False), Obj("HOF", active=False))
    return g


def floor3_objects():
    g = Obj("Floor3Objects")
    panel = g.add(Obj("SafePanel", at=(4, 9, 0.3)))
    panel.add(Obj("SafeDisplay"))
    for i in range(1, 5):
        panel.add(item("SafeButton%d" % i, "Untagged", (3.7 + 0.2 * i, 9.0, 0.35), (0.08, 0.08, 0.03)))
    sd = g.add(Obj("SafeDoorFrame", at=(4.55, 8.25, 0.82)))
    door = sd.add(Obj("SafeDoor"))
    door.comp("BoxCollider", size=[0.9, 1.0, 0.06], center=[0.45, 0.5, 0])
    door.comp("Animation", clips=["safedoorOpen"], playAutomatically=False)
    for name in ("SafeHinge", "SafeHandle", "SafeDial", "SafeBolt"):
        door.add(Obj(name))
    contents = door.add(Obj("SafeContents", active=False))
    contents.add(item("GunPart2", "gunpart2", (5, 8.6, 0.45), (0.15, 0.05, 0.1)))
    contents.add(item("AmmoSafe", "ammo", (5.3, 8.6, 0.45), (0.1, 0.06, 0.06), "paint"))
    door.add(box("SafeDoorModel", (0.45, 0.5, 0), (0.9, 1.0, 0.06), "metal", collider=False, world=False))
    dsp = g.add(Obj("DoorSwitchPanel", at=(6.5, 9.2, 9.8)))
    for name, active in (("DoorSwitchInPlace", False), ("PanelFrame", True), ("PanelLamp1", True),
                         ("PanelLamp2", True), ("SnurrButtonStudy", True), ("SnurrButtonControl", True),
                         ("MotorButton", True)):
        b = dsp.add(Obj(name, active=active))
        if name.endswith("Button") or name.startswith("SnurrButton"):
            b.comp("BoxCollider", size=[0.1, 0.1, 0.05])
    dsp.children[5].world = (6.5, 9.2, 10.25)
    g.add(box("DoorSwitchPlace", (6.5, 9.2, 9.74), (0.35, 0.35, 0.04), "metal"))
    g.add(item("kuggStang", "Untagged", (0.4, 11.5, 5), (0.05, 0.05, 6.0), "rust"))
    g.add(world_sound("motorSound", (0.4, 11.5, 2), active=False))
    g.add(volume("kuggPushBoxInPlaceCollider", (0.8, 8.8, 1.3), (1.2, 9.2, 1.7), layer=None))
    g.add(empty("kuggPushBoxInPlace", at=(1, 9, 1.5), active=False))
    pb = g.add(item("UD1_PushObjectsBox", "Untagged", (0.5, 11.9, 2.5), (0.5, 0.3, 0.5), "rust"))
    pb.comps = [c for c in pb.comps if c[0] != "Rigidbody"] + [("Rigidbody", {"mass": 20.0})]
    g.add(item("GasCylinder", "gascylinder", (0.5, 11.85, 5.0), (0.15, 0.3, 0.15), "metal", color=(0.8, 0.7, 0.1)))
    g.add(volume("ColliderControllRoomKey", (0.2, 9.0, 12.8), (0.4, 9.4, 13.2), layer=None))
    g.add(empty("yellowkeyInPlace", at=(0.3, 9.2, 13), active=False))
    sk = g.add(item("SpakKontrollrum", "Untagged", (0.3, 9.2, 14.5), (0.1, 0.4, 0.1)))
    sk.comp("Animation", clips=["spakGallerDoorOpen"], playAutomatically=False)
    dl = g.add(Obj("diamondLuckaTak", at=(4, 11.6, 13)))
    dl.comp("BoxCollider", size=[1.0, 0.05, 1.0])
    for i in range(6):
        dl.add(Obj("LuckaPart%d" % (i + 1)))
    sparkle = dl.add(Obj("DiamondSparkle", active=False))
    sparkle.add(Obj("DiamondReflection"))
    dl.add(item("diamondCollect", "diamond", (4, 11.5, 13), (0.08, 0.08, 0.08), "glass", active=False))
    db = g.add(Obj("DotBoard", at=(7.8, 9.5, 19)))
    for i in range(1, 10):
        db.add(item("DotCodeButton%d" % i, "Untagged", (7.75, 9.2 + ((i - 1) // 3) * 0.3, 18.7 + ((i - 1) % 3) * 0.3),
                    (0.03, 0.2, 0.2)))
    db.add(light("alarmLight", (0, 1.2, 0), (1, 0.1, 0.05), 1.0, 6, active=False))
    db.add(empty("explosionSP", pos=(0, 0, 0)), empty("noiceSP", pos=(0, -0.7, 0)))
    g.add(empty("NicheSpot", at=(7.7, 9.3, 19)).add(item("GunPart3", "gunpart3", (7.7, 9.3, 19), (0.15, 0.05, 0.1))).parent)
    st = g.add(Obj("BrakeableBoxParent_Storage", at=(20, 8, 3)))
    st.add(item("BreakableBox", "Untagged", (20, 8.3, 3), (0.6, 0.6, 0.6), "wood"))
    st.add(empty("SP", at=(20, 8.2, 3)))
    return g


def floor4_objects():
    g = Obj("Floor4Objects")
    ppc = g.add(Obj("PlankaPlaceCollider", at=(5, 12, 8)))
    ppc.comp("BoxCollider", isTrigger=True, size=[1.2, 0.3, 0.3])
    ppc.add(Obj("PlankaCap"))
    ppc.add(box("plankaInPlace", (5, 11.9, 6.5), (0.6, 0.1, 3.4), "wood", tag="floor", active=False))
    sil = ppc.add(Obj("silouettePlanka"))
    sil.add(box("silouettePlankaModel", (5, 11.9, 6.5), (0.6, 0.1, 3.4), "glass", collider=False, active=False))
    g.add(volume("PlankSilhouetteVol", (4, 12, 8), (6, 14, 9.5)))
    ab = g.add(Obj("BrakeableBoxParent_Attic", at=(9, 12, 20)))
    ab.add(item("BreakableBox", "Untagged", (9, 12.3, 20), (0.6, 0.6, 0.6), "wood"))
    ab.add(empty("SP", at=(9, 12.2, 20)))
    g.add(item("AmmoAttic", "ammo", (9.2, 12.65, 22.6), (0.1, 0.06, 0.06), "paint"))
    g.add(box("stopColliderTak", (23.5, 13, 1.2), (1.0, 2.0, 0.1), None))
    g.add(volume("roofEscapeTrigger", (19.5, 12, 2.5), (22.5, 14, 5.5), tag="Untagged", active=False))
    g.add(empty("electricSparkle", at=(23, 13, 22), active=False), empty("electricSmoke", at=(23, 13.5, 22), active=False))
    g.add(world_sound("VindSoundRoof", (20, 13, 12), loop=True, spatial=0.0))
    return g


def item_sets(drawers):
    """objectsPlace1..6 with their set items, and the drawer places of the drawer spots."""
    sets = []
    for k, row in enumerate(P.ITEM_SETS, start=1):
        group = Obj("objectsPlace%d" % k, active=False)
        for column, spot in zip(P.ITEM_COLUMNS, row.split()):
            size, color = ITEM_LOOK[column]
            name = "S%d_%s" % (k, column)
            if "[" in spot:
                code, place = spot[:-1].split("[")
                d = drawers[P.DRAWERS[code]]
                holder_name = "objDrawerPlace" + place
                holder = next((c for c in d.children if c.name == holder_name), None)
                if holder is None:
                    holder = d.add(Obj(holder_name, pos=(0, 0.12, 0), active=False))
                holder.add(item(name, column, None, size, "paint", color=color))
                holder.children[-1].local = (0.1 * (len(holder.children) - 1), 0.02, 0)
            else:
                group.add(item(name, column, P.SPOTS[spot], size, "paint", color=color))
        sets.append(group)
    return sets


def laid_out():
    """Clues, extras and shells that the game controller moves or switches on."""
    g = Obj("LaidOut")
    clue_spots = {
        "safeCode": [(5.4, 1.5, 23.1), (20, 4.75, 15), (21.5, 8.65, 12), (14, -4, 10.3)],
        "DotCode": [(18, 0.95, 14.5), (19, 5.6, 0.15), (12, 9.5, 23.85), (8, 14, 12)],
        "ghostellaMask": [(15.6, 1.05, 22), (22.8, 6.65, 17.6), (1, 9.5, 23.7), (9.5, 12.65, 22.6)],
    }
    for name, spots in clue_spots.items():
        tag = {"safeCode": "code1", "DotCode": "dot1", "ghostellaMask": "ghostellamask"}[name]
        g.add(item(name, tag, spots[0], (0.2, 0.02, 0.15), "paint", active=name != "ghostellaMask"))
        for i, at in enumerate(spots, start=1):
            g.add(empty("%s%dSP" % (name, i), at=at))
    for i, at in enumerate([(27.5, 1.05, 13.3), (18.5, -4.45, 1.5), (9.5, 12.7, 22.6), (-18.5, 0.85, -8.5)], 1):
        g.add(item("extraDynamite%d" % i, "dynamite", at, (0.05, 0.05, 0.25), "paint", active=False,
                   color=(0.7, 0.1, 0.1)))
    for i, at in enumerate([(0.6, 0.9, 2.5), (22.5, 9.05, 2), (29.5, 0.95, 12.5)], 1):
        g.add(item("ammoPlace%d" % i, "ammoshotgun", at, (0.15, 0.08, 0.1), "paint", active=False))
    for i, at in enumerate([(7, 4.65, 22.5), (19.5, -3.25, 13.6), (22.8, 6.65, 17.4)], 1):
        g.add(item("SGammoPlace%d" % i, "ammoshotgun", at, (0.15, 0.08, 0.1), "paint", active=False))
    g.add(item("GunPart1", "gunpart1", (10, -4.45, 1.2), (0.15, 0.05, 0.1)))
    g.add(item("AmmoCell2", "ammo", (18.5, -4.45, 1.0), (0.1, 0.06, 0.06), "paint"))
    g.add(item("PlasmaGun", "plasmagun", (20, -5.95, 51.3), (0.2, 0.2, 0.6), "metal", color=(0.2, 0.5, 0.6)))
    return g


def enemies_and_places():
    g = Obj("Enemies")
    starts = {"Bob": "BobStartPos", "Buck": "BuckStartPos", "Hexala": "hexalaStartPos", "Grandpa": "granpaStartPos"}
    for who, key in starts.items():
        at = P.START_SPOTS[key][0]
        g.add(rigs.enemy(who, at, yaw=180))
    places = Obj("EnemyPlaces")
    for who, wps in P.WAYPOINTS.items():
        group = places.add(Obj(who + "Waypoints"))
        for i, wp in enumerate(wps, start=1):
            at = wp if isinstance(wp, tuple) else P.ROOM_SPOTS[wp]
            group.add(empty("%s%02d" % (P.WAYPOINT_PREFIX[who], i), at=at))
    for key, spots in P.START_SPOTS.items():
        group = places.add(Obj(key + "s"))
        for i, at in enumerate(spots, start=1):
            group.add(empty("%s%d" % (key, i), at=at))
    # The day end puts the player's pivot, the capsule's centre, on a wake-up spot.
    for name, at, yaw in P.WAKE_UP:
        places.add(empty(name, at=(at[0], at[1] + rigs.PLAYER_CENTRE, at[2]), rot=(0, yaw, 0)))
    for i, at in enumerate([(12, 4, 20), (20, 8, 14), (7, 12, 14)], start=1):
        places.add(empty("SpiderSpawn%d" % i, at=at))
    return g, places


def other_creatures():
    """The spider, the beetle and the ghost girl as placeholders with their named parts."""
    g = Obj("Creatures")
    spider = g.add(Obj("spiderMom", at=(12, 4, 20), active=False))
    sa = spider.add(Obj("spiderAnim"))
    sa.comp("Animation", clips=["idle_1", "walk_1", "eat", "gethit"], playAutomatically=False)
    body = sa.add(Obj("spiderBody"))
    body.add(box("SpiderHead", (0, 0.5, 0.6), (0.6, 0.4, 0.6), "black", collider=False, world=False))
    body.add(box("SpiderAbdomen", (0, 0.6, -0.4), (1.0, 0.7, 1.2), "black", collider=False, world=False))
    rig = sa.add(Obj("headRig"))
    rig.add(Obj("eyes").comp("Camera", enabled=False))
    rig.add(Obj("SpiderPlayerHeadHand"), Obj("playerLookAt"))
    spider.add(Obj("SpiderDoorRay"), sound("screaming"), sound("screamHit", active=False), sound("killMusic", active=False))
    g.add(empty("spiderNav", at=(12, 4, 18)))
    beetle = g.add(Obj("SkalbaggeParent", at=(28, L.CAVE_Y, 36), rot=(0, -90, 0)))
    beetle.comp("CapsuleCollider", radius=0.8, height=1.6, direction=2, center=[0, 0.8, 0])
    beetle.comp("Rigidbody", isKinematic=True)
    beetle.comp("NavMeshAgent", enabled=False, speed=6)
    ba = beetle.add(Obj("SkalbaggeAnim"))
    ba.comp("Animation", clips=["Skalbagge/idle", "Skalbagge/walk", "hit", "taunt", "skalbaggeMoveForward"],
            clip="Skalbagge/idle")
    ba.add(box("BeetleShell", (0, 0.7, 0), (1.4, 0.9, 2.4), "black", collider=False, world=False,
               color=(0.08, 0.1, 0.06)))
    ghost = g.add(Obj("Ghostella", at=(3, 8.87, 16.6), active=False))
    ghost.comp("Rigidbody", isKinematic=True)
    ghost.add(Obj("ghostellaCollider").comp("CapsuleCollider", isTrigger=True, radius=0.3, height=1.6))
    ghost.comp("AudioSource", playOnAwake=False)
    ghost.add(box("ghostellaBody", (0, 0, 0), (0.4, 1.4, 0.3), "paint", collider=False, world=False,
                  color=(0.8, 0.82, 0.85)))
    ghost.add(box("ghostellaHair", (0, 0.75, -0.05), (0.35, 0.5, 0.3), "black", collider=False, world=False))
    ghost.add(Obj("ghostellaEye", pos=(0, 0.7, 0.15)), sound("GhostellaSeeSound"))
    return g


def laser(index, kind, a, b, height):
    """Laser trip wire from a to b (floor points) at `height`."""
    n = "%02d" % index
    root = Obj("LaserRoot" + n, at=a, active=False)
    name = ("PlasmaLaserTrap" if kind == "plasma" else "LaserTrap") + n
    body = root.add(Obj(name, at=(a[0], a[1] + height, a[2])))
    em = body.add(Obj("Emitter"))
    em.comp("LineRenderer", positions=[[a[0], a[1] + height, a[2]], [b[0], b[1] + height, b[2]]], useWorldSpace=True,
            startWidth=0.02, endWidth=0.02, color=[1, 0.1, 0.1, 1] if kind != "plasma" else [0.3, 0.6, 1, 1])
    if kind == "plasma":
        body.add(light("PlasmaLamp", (0, 0.1, 0), (0.3, 0.6, 1), 0.5, 2))
    body.add(box("EmitterBox", (a[0], a[1] + height, a[2]), (0.1, 0.1, 0.1), "metal", collider=False))
    root.add(Obj("Explosion", active=False))
    return root


LASERS = [
    ("plain", (24, F1, 9.3), (24, F1, 10.7), 1.7), ("plasma", (8, F2, 13.3), (8, F2, 14.7), 1.7),
    ("plasma", (16, F3, 4.3), (16, F3, 5.7), 0.4), ("plain", (0.2, C, 13), (7.8, C, 13), 1.7),
    ("plasma", (8.2, F2, 21), (15.8, F2, 21), 1.7), ("plasma", (8.2, F3, 12), (13.4, F3, 12), 1.0),
    ("plasma", (0.2, F4, 17.5), (3, F4, 17.5), 1.2), ("plain", (8.2, F1, 1.5), (15.8, F1, 1.5), 0.4),
    ("plasma", (0, C, 14.2), (0, C, 17.8), 1.2), ("plain", (3, F1, 23.5), (5, F1, 23.5), 1.7),
    ("plasma", (11.2, F4, 16), (15.8, F4, 16), 1.0), ("plasma", (13.6, F2 + 1.0, 7), (14.6, F2 + 1.0, 7), 0.4),
]


def hazards():
    g = Obj("Hazards")
    lasers = g.add(Obj("Lasers"))
    for i, (kind, a, b, h) in enumerate(LASERS, start=1):
        lasers.add(laser(i, kind, a, b, h))
    decs = g.add(Obj("MovementDecs"))
    for i, at in enumerate([(12, F2, 12), (20, F1, 10), (11, F3, 8), (3.5, F4, 17), (13.5, C, 16), (7.5, F3, 19.5)], 1):
        p = decs.add(Obj("MoveDecParent%d" % i, at=at, active=False))
        p.add(item("UD1_MovementDec", "Untagged", (at[0], at[1] + 3.0, at[2]), (0.2, 0.2, 0.2), "metal"))
        p.add(Obj("MovementDecBroken", active=False))
        field = p.add(volume("decSeeField", (at[0] - 1.5, at[1], at[2] - 1.5), (at[0] + 1.5, at[1] + 2.5, at[2] + 1.5)))
        field.add(Obj("MovementDecs"), light("lamp", (0, 3.0, 0), (1, 0.2, 0.1), 0.3, 2),
                  light("spotLampu", (0, 3.0, 0), (1, 0.2, 0.1), 0.8, 5, kind=2, spot=50, active=False),
                  empty("noiceSP", pos=(0, 0.8, 0)))
    springs = g.add(Obj("AllaSpringTrap", active=False))
    for name, at, yaw in (("LauncherStudy", (6, F3, 5), 90), ("LauncherMaster", (6, F2, 6), 90),
                          ("LauncherLibrary", (18, F1, 14), 180)):
        s = springs.add(Obj(name, at=at, rot=(0, yaw, 0)))
        s.add(sound("pipSound"), empty("bearTrap"), empty("bearTrapNM"), empty("targetDoor", pos=(0, 0, 2)))
        s.add(box("LauncherBox", (0, 0.15, 0), (0.4, 0.3, 0.4), "metal", collider=False, world=False))
    traps = g.add(Obj("BearTraps"))
    for name, at in (("BearTrap_Shed", (-16, -0.2, -2.5)), ("BearTrap_NorthHall", (9, F2, 23)),
                     ("BearTrap_Rubbish", (11, C, 22.5)), ("BearTrap_Gap", (6, F4, 9)), ("BearTrap_Grill", (5.5, 0, 31))):
        t = traps.add(Obj(name, at=at, tag="beartrap"))
        t.comp("BoxCollider", isTrigger=True, size=[0.6, 0.3, 0.6], center=[0, 0.15, 0])
        t.add(box("TrapJaws", (0, 0.05, 0), (0.5, 0.1, 0.5), "rust", collider=False, world=False))
        t.add(Obj("timer", active=False))
    kp = g.add(Obj("knarrPoint", active=False))
    kx = g.add(Obj("knarrPointExtreme", active=False))
    for parent, name, lo, hi in (
            (kp, "Knarr_HallLobby", (8.2, F1, 7.5), (16, F1 + 0.3, 8.5)), (kp, "Knarr_MainStair", (14.8, F1 + 1.0, 5), (16, F1 + 1.5, 6)),
            (kp, "Knarr_F2Landing", (8.2, F2, 9.5), (13.4, F2 + 0.3, 10.5)),
            (kp, "Knarr_F3Corridor", (8.2, F3, 16.5), (15.8, F3 + 0.3, 17.5)),
            (kp, "Knarr_CellarStair", (16, C, 18), (20, C + 0.3, 19.5)),
            (kx, "KnarrX_NorthHall", (8.2, F2, 17.5), (15.8, F2 + 0.3, 18.5)), (kx, "KnarrX_Attic", (0.2, F4, 15), (10.8, F4 + 0.3, 16)),
            (kx, "KnarrX_Kitchen", (0.2, F1, 18.5), (9.8, F1 + 0.3, 19.5)),
            (kx, "KnarrX_StudyDoor", (6.5, F3, 4.2), (7.8, F3 + 0.3, 5.8))):
        v = parent.add(volume(name, lo, hi))
        v.add(box(name + "Boards", ((lo[0] + hi[0]) / 2, lo[1] + 0.003, (lo[2] + hi[2]) / 2),
                  (hi[0] - lo[0], 0.006, hi[2] - lo[2]), "wood", collider=False, color=(0.36, 0.25, 0.16)))
    cctv = g.add(Obj("CCTV", active=False))
    for i, (at, yaw) in enumerate([((15.6, 3.3, 11.6), 225), ((23.6, 3.3, 11.6), 225), ((15.6, 7.3, 15.6), 225),
                                   ((15.6, 11.3, 15.5), 225), ((19.6, -0.7, 17.6), 225)], start=1):
        mount = cctv.add(Obj("Cam%d" % i, at=at, rot=(0, yaw, 0)))
        anim = mount.add(Obj("camAnim"))
        anim.comp("Animation", clips=["camSweep"], clip="camSweep", playAutomatically=True)
        pos = anim.add(Obj("camPos"))
        cam = pos.add(Obj("Camera", rot=(25, 0, 0)))
        cam.comp("Camera", enabled=False, fieldOfView=60, farClipPlane=14)
        for name, active in (("Spot Light", True), ("Spot Light DETECT", False), ("Spot Light LIT", False)):
            cam.add(light(name, (0, 0, 0.1), (1, 0.95, 0.8) if "DETECT" not in name else (1, 0.1, 0.1), 0.8, 12,
                          kind=2, spot=40, active=active))
        pos.add(box("CameraHousing", (0, 0, 0), (0.15, 0.15, 0.3), "metal", collider=False, world=False))
        mount.add(Obj("Lampu"), empty("noiceSP", pos=(0, -2.5, 0)))
    return g


def volumes():
    g = Obj("Volumes")
    hide = g.add(Obj("HidingPlaces"))
    for name, at, yaw in P.LOCKERS:
        c, s = (at[0], at[1], at[2]), 0.5
        hide.add(volume("Hide" + name, (c[0] - s, c[1], c[2] - s), (c[0] + s, c[1] + 2.4, c[2] + s)))
    for name, lo, hi in (("HideMasterBed", (2, F2, 2.6), (4, F2 + 0.6, 5.4)), ("HideNurseryCot", (4.4, F3, 21), (5.6, F3 + 0.6, 23.4)),
                         ("HideLoftEave", (0, F4, 0), (11, F4 + 0.9, 1.5)), ("HideOuthouse", (-15.3, 0, 16.7), (-12.7, 2.5, 19.3)),
                         ("DarkUnderMainStair", (13.5, F1, 6), (14.7, F1 + 2, 8.5)), ("DarkNorthHallAlcove", (8.2, F2, 22), (9.5, F2 + 2.5, 23.8)),
                         ("DarkF3LandingAlcove", (8.2, F3, 0.2), (9.5, F3 + 2.5, 1.5)), ("DarkBehindTank", (23.9, C, 1.4), (24, C + 2.5, 4.6)),
                         ("DarkDiningCorner", (10.2, F1, 22.6), (11.6, F1 + 2.5, 23.8))):
        hide.add(volume(name, lo, hi))
    quiet = g.add(Obj("QuietZones"))
    for name, lo, hi in (("QuietHallRunner", (11.3, F1, 2), (12.7, F1 + 0.5, 10)), ("QuietLivingCarpet", (2.5, F1, 4), (5.5, F1 + 0.5, 8)),
                         ("QuietMasterRug", (2.75, F2, 7), (5.25, F2 + 0.5, 9)), ("QuietRoofMat", (12.5, F4, 7.25), (14.5, F4 + 0.5, 8.75)),
                         ("QuietCellarStraw", (-3.5, C, 14.75), (-0.5, C + 0.5, 17.25))):
        quiet.add(volume(name, lo, hi, tag="soundNoHexala"))
    water = g.add(Obj("Water"))
    for name, lo, hi in (("WaterWetroom", (21.6, F2, 9.1), (23.4, F2 + 0.3, 10.9)), ("WaterCavePool", (17, -7.5, 32.5), (21, -6.7, 35.5)),
                         ("WaterPond", (-20.5, -0.6, 0), (-15.5, 0.2, 4))):
        water.add(volume(name, lo, hi, layer="Water"))
    reset = g.add(Obj("Reset"))
    reset.add(volume("ResetFloor", (-60, -31, -60), (70, -29, 100), tag="resetfloor"))
    for name, lo, hi in (("ResetFloorWest", (-40, -30, -40), (-24, 30, 80)), ("ResetFloorEast", (36, -30, -40), (52, 30, 80)),
                         ("ResetFloorSouth", (-24, -30, -40), (36, 30, -22)), ("ResetFloorNorth", (-24, -30, 58), (36, 30, 80))):
        reset.add(volume(name, lo, hi, tag="resetfloor"))
    reset.add(empty("ObjectResetPoint", at=(12, 0.5, 6)))
    dark = g.add(Obj("DarkAreas"))
    for name, lo, hi in (("Dark_Crawlway", (-7, C, 21.4), (8, C + 1.2, 22.6)), ("Dark_BrickPassage", (6.3, C, 13.8), (7.7, C + 2.9, 14.2)),
                         ("Dark_Duct", (8, F2, 0), (16, F2 + 1.1, 1.2)), ("Dark_Loft", (0, F4, 0), (11, F4 + 1.45, 5)),
                         ("Dark_Cave", (2, -15, 24), (30, -1, 58)), ("Dark_WellShaft", (7, -7, 51), (9, 0, 53)),
                         ("Dark_NewArea", (-14, -8, 46), (2, -3, 58)),
                         ("LowCeil_Crawlway", (-7, C, 21.4), (8, C + 1.1, 22.6)), ("LowCeil_Duct", (8, F2, 0), (16, F2 + 1.1, 1.2)),
                         ("LowCeil_Loft", (0, F4, 0), (11, F4 + 1.45, 5))):
        dark.add(volume(name, lo, hi))
    door_vols = g.add(Obj("DoorwayVolumes"))
    for name, at, axis in (("BackDoor", (4, 0, 24), "z"), ("Slab", (-8, 0, 22), "z"), ("CellarSteps", (-6, C, 16), "x"),
                           ("RoofWindow", (6, 14.6, 19), "z"), ("RoofDoor", (16, F4, 12), "x"), ("Tunnel", (13, -6, 24), "z"),
                           ("WellTop", (8, -0.5, 52), "z")):
        for side, off in (("Inside", -0.6), ("Outside", 0.6)):
            dx, dz = (off, 0) if axis == "x" else (0, off)
            c = (at[0] + dx, at[1], at[2] + dz)
            door_vols.add(volume("Doorway_%s_%s" % (name, side), (c[0] - 0.6, c[1], c[2] - 0.6), (c[0] + 0.6, c[1] + 2.6, c[2] + 0.6)))
    floors = g.add(Obj("FloorVolumes"))
    for name, x0, y0, z0, x1, y1, z1 in L.FLOOR_VOLUMES:
        floors.add(volume(name, (x0, y0, z0), (x1, y1, z1)))
    start = g.add(Obj("FirstDayStartTriggers"))
    for name, lo, hi in (("DayStartTrigger_Door", (7.6, F2, 5.2), (9.0, F2 + 2.5, 6.8)),
                         ("DayStartTrigger_Landing", (12.8, F2, 1.5), (16, F2 + 2.5, 3.0)),
                         ("DayStartTrigger_Window", (0.2, F2, 0.2), (2.0, F2 + 2.5, 2.0))):
        start.add(volume(name, lo, hi))
    return g


def endings():
    g = Obj("Endings")
    sets = [
        ("Scene1", (6, 0, 31), ["BobPosBackyard", "BuckPosBackyard", "HexalaPosBackyard", "GrandpaPosBackyard"], False),
        ("Scene2", (20, L.CAVE_Y, 36), ["BobPosGrotta", "BuckPosGrotta", "HexalaPosGrotta", "GrandpaPosGrotta",
                                        "SkalbaggePos"], True),
        ("Scene3", (28, 0, 9), ["BobPosPlasma", "BuckPosPlasma", "HexalaPosPlasma", "GrandpaPosPlasma", "playerRagdollSP"], True),
    ]
    for name, at, spots, head in sets:
        s = g.add(Obj(name, at=at, active=False))
        # Each set brings the view it is seen from, drawn over the player's camera while
        # the set is active: from the player's head where the set has one.
        view = Obj(name + "Camera")
        view.comp("Camera", fieldOfView=65, nearClipPlane=0.05, farClipPlane=60, depth=1)
        if head:
            held = s.add(Obj("PlayerHeadHolder", pos=(0, 1.2, 0))).add(Obj("PlayerHead"))
            held.add(view)
        else:
            view.local, view.rot = (0.5, 1.7, -3.5), (8, 0, 0)
            s.add(view)
        # The actors stand in a row facing the view; the corpse falls between them and it.
        for i, spot in enumerate(spots):
            place = (0, 0.5, 1.2) if spot == "playerRagdollSP" else (-2 + i, 0, 3.5)
            s.add(empty(spot, pos=place, rot=(0, 180, 0)))
        if name == "Scene2":
            s.children[-1].local, s.children[-1].world = None, (27, L.CAVE_Y, 36)
        if name == "Scene1":
            s.add(sound("music", active=False, spatial=0.0))
    for name, at, suffix in (("EntreEscapeScene", (12, 0, -8), ""), ("CellarEscapeScene", (-12, 0, 16), "Cellar"),
                             ("RoofEscapeScene", (21, F4, 18), "Roof")):
        s = g.add(Obj(name, at=at, active=False))
        cam = s.add(Obj(name.replace("Scene", "Camera"), pos=(0, 2, -4)))
        cam.comp("Camera", enabled=False)
        for who in ("bob", "buck", "hexala", "granpa"):
            s.add(empty("%sStandPoint%s" % (who, suffix), pos=(["bob", "buck", "hexala", "granpa"].index(who) - 1.5, 0, 4)))
    g.add(sound("EscapeMusic", active=False, spatial=0.0))
    return g


UNLIT = {"Crawlway", "CrawlShaft", "Duct", "Loft", "AtticGap", "Chasm", "WellShaft", "TunnelRamp", "TunnelGates",
         "CellarSteps", "RockPassage", "ExtendedArea", "Sump", "Garden", "EntranceYard", "Backyard", "RoofDeck",
         "Cell2", "ControlRoom", "WeaponRoom"}
WARM, COLD, CAVE = (1.0, 0.78, 0.52), (0.62, 0.7, 0.85), (0.45, 0.55, 0.5)


def lighting():
    """One dim lamp per room, hung under its ceiling, a cold moon and thick dark fog."""
    g = Obj("Lighting")
    env = g.add(Obj("RenderSettings"))
    env.comp("RenderEnvironment", ambientLight=[0.075, 0.075, 0.09, 1], fog=True, fogColor=[0.02, 0.022, 0.03, 1],
             fogStartDistance=3.0, fogEndDistance=30.0, skyColor=[0.015, 0.02, 0.035, 1])
    g.add(light("MoonLight", None, COLD, 0.22, 0, kind=0, at=(10, 30, -10), rot=(40, 30, 0)))
    lamps = g.add(Obj("Lamps"))
    for s in L.storeys():
        for room in s.rooms:
            if room.name in UNLIT or room.floor is None:
                continue
            x0, z0, x1, z1 = room.rects[0]
            cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
            top = room.y + (room.height if s.name != "Floor4" else 3.2)
            span = max(x1 - x0, z1 - z0)
            color = CAVE if s.name == "Cave" else (COLD if s.name == "Cellar" else WARM)
            intensity = {"Cave": 0.55, "Cellar": 0.7}.get(s.name, 0.8)
            lamp = lamps.add(light("Lamp_" + room.name, None, color, intensity, span * 0.9 + 3,
                                   at=(cx, top - 0.5, cz)))
            if s.name not in ("Cave",):
                lamp.add(box("Shade", (cx, top - 0.3, cz), (0.45, 0.25, 0.45), "paint", collider=False,
                             color=(0.9, 0.8, 0.55)))
    lamps.add(light("Lamp_Porch", None, WARM, 0.7, 7, at=(12, 3.0, -1.5)))
    g.add(light("darkLightOG", None, COLD, 0.3, 30, active=False, at=(12, 10, 12)))
    moon = g.add(Obj("AllaMoonLight", active=False))
    for i, at in enumerate([(4, 6, 0.5), (20, 6, 0.5), (4, 2, 23.5), (12, 10, 23.5)], start=1):
        moon.add(light("MoonShaft%d" % i, None, COLD, 0.5, 6, kind=2, spot=35, at=at))
    return g


def ui_element(name, anchor_min, anchor_max, pos=(0, 0), size=(0, 0), active=True, kind="image", text=None,
               color=(1, 1, 1, 1), children=None, font=36):
    o = Obj(name, active=active, layer="UI")
    o.comp("RectTransform", anchorMin=list(anchor_min), anchorMax=list(anchor_max), anchoredPosition=list(pos),
           sizeDelta=list(size))
    if kind == "image":
        o.comp("Image", color=list(color))
    elif kind == "text":
        o.comp("Text", text=text if text is not None else name, fontSize=font, color=list(color), alignment=4)
    elif kind == "button":
        o.comp("Image", color=list(color))
        o.comp("Button")
    for c in children or []:
        o.add(c)
    return o


CONTROLS = ["PickUpButton", "dropObjectButton", "openDoorButton", "Hand", "Place1",
            "Place2", "mittenRing", "throwButton", "gunButton", "shotgunButton", "plasmaGunButton", "useBandageButton1",
            "useBandageButton2", "useBandageButton3", "revolverShootButton", "plasmaShootButton", "shotgunShootButton",
            "revolverAmmoCounter", "plasmaAmmoCounter", "shotgunAmmoCounter", "gasBar", "gasMeter", "fillGasButton",
            "Mittenring", "pumpButton", "RemoveTrapButton", "removeBar", "dropText"]
SHOWN = {"Hand", "Place1", "Place2", "openDoorButton", "PickUpButton"}
GROUP1 = ("CrowbarText IronCogText RedKeyText BlueKeyText GreenKeyText RevolverPartText RevolverText ScrewdriverText "
          "CageKeyText HammerText PaintingText PlankText DiamondText SwitchboardKeyText GoldCoinText HandWheelText "
          "IronDiscText DynamiteText RatposionText aBottleOfDesinfectantText dirtyfabricText cleanbandageText plasmagunText "
          "gascylinderText valvehandleText doorswitchText pumphandleText ghostellamaskText shotgunText RevolverAmmoText "
          "shotgunAmmoText aCodeText").split()
GROUP2 = ("aRevolverBlueprintText MaybeUseCrowbarText NeedBlueKeyText NeedRedKeyText NeedGreenKeyText NeedScrewdriverText "
          "NeedSomethingHeavyText NeedSwitchboardKeyText NothingHappensText SomethingMissingHereText NeedCogwheelText "
          "NeedHandwheelText CupOfCoffeeText NeedRevolverText aBandageBlueprintText NeedButtonText NeedDoorhandleText "
          "NeedPumpHandleText PlankText2 breakableBoxText DoorHasElectricLockText NeedShotgunText").split()
GROUP3 = ("yourLifelineIsFullText compressedGasContainer YouCantLeaveYetText DoorIsLockedText MaybeCutThePowerText "
          "NeedFilledWater HeIsStrongHeNeedsMore HoldEToFillGas").split()


def gone_texts():
    names = []
    for who in ("bob", "buck", "hexala", "granpa"):
        for d in ("Easy", "Normal", "Hard", "Extreme", "Impossible"):
            names.append("%sGone%sShotText" % (who, d))
        if who != "granpa":
            for d in ("Normal", "Easy", "Hard", "Extreme"):
                names.append("%sGone%sText" % (who, d))
    return names


def words(name):
    out = ""
    for ch in name.replace("Text", ""):
        out += (" " + ch.lower()) if ch.isupper() and out else ch
    return out.strip().capitalize()


def hud():
    canvas = Obj("Canvas", layer="UI")
    canvas.comp("Canvas", referenceResolution=[1280, 720], matchWidthOrHeight=0.5)
    canvas.comp("RectTransform")
    bar = canvas.add(ui_element("LifeBar", (0, 1), (0, 1), (200, -50), (320, 30), color=(0, 0, 0, 0.45)))
    bar.comps[1][1].update(raycastTarget=False)
    life = bar.add(ui_element("LifeLine", (0, 0), (1, 1), (0, 0), (-8, -8), color=(0.8, 0.1, 0.1, 0.9)))
    life.comps[1][1].update(fillAmount=1.0, raycastTarget=False)
    controls = canvas.add(ui_element("DifferentSpritesAndButtons", (0, 0), (1, 1), kind=None))
    # The look area first, so that the pad and the buttons over it take their touches.
    controls.add(ui_element("LookArea", (0.5, 0), (1, 1), color=(1, 1, 1, 0)))
    pad = controls.add(ui_element("WalkingPad", (0, 0), (0, 0), (230, 230), (320, 320), color=(1, 1, 1, 0.3)))
    knob = pad.add(ui_element("Knob", (0.5, 0.5), (0.5, 0.5), (0, 0), (140, 140), color=(1, 1, 1, 0.5)))
    knob.comps[1][1].update(raycastTarget=False)
    # Inventory and action buttons of later features: a grid from the top right corner.
    for i, name in enumerate(CONTROLS):
        col, row = i % 6, i // 6
        kind = "text" if name.endswith(("Counter", "Text")) else "image"
        controls.add(ui_element(name, (1, 1), (1, 1), (-70 - col * 90, -150 - row * 90), (70, 70),
                                active=name in SHOWN, kind=kind, color=(1, 1, 1, 0.12)))
    for name, pos, size, text in (("JumpButton", (-140, 150), 170, "JUMP"), ("CrouchButton", (-340, 110), 150, "CROUCH")):
        b = controls.add(ui_element(name, (1, 0), (1, 0), pos, (size, size), kind="button", color=(1, 1, 1, 0.35)))
        label = b.add(ui_element("Label", (0, 0), (1, 1), kind="text", text=text, font=26, color=(1, 1, 1, 0.8)))
        label.comps[1][1].update(raycastTarget=False)
    # Opaque at the start: the game start fades them out. Like the blood over them they
    # only show, and leave the touches to the controls underneath.
    for name, color in (("blackScreenStartTexture", (0, 0, 0, 1)), ("blackScreenTexture", (0, 0, 0, 1)),
                        ("Blood", (0.5, 0, 0, 0))):
        screen = canvas.add(ui_element(name, (0, 0), (1, 1), color=color))
        screen.comps[1][1].update(raycastTarget=False)
    for group, names in (("CaptionGroup1", GROUP1), ("CaptionGroup2", GROUP2), ("CaptionGroup3", GROUP3),
                         ("GoneTexts", gone_texts())):
        holder = canvas.add(ui_element(group, (0, 0), (1, 1), kind=None))
        for name in names:
            holder.add(ui_element(name, (0.5, 0.3), (0.5, 0.3), (0, 0), (900, 60), active=False, kind="text",
                                  text=words(name)))
    canvas.add(ui_element("CongratulationsText", (0.5, 0.6), (0.5, 0.6), (0, 0), (900, 90), active=False, kind="text",
                          text="Congratulations, you escaped", font=56))
    canvas.add(ui_element("GameOverText", (0.5, 0.6), (0.5, 0.6), (0, 0), (900, 90), active=False, kind="text",
                          text="Game over", font=64, color=(0.7, 0.05, 0.05, 1)))
    pause = canvas.add(ui_element("OptionMenu", (0.3, 0.2), (0.7, 0.8), active=False, color=(0, 0, 0, 0.8)))
    pause.add(slider("VolumeSlider", -400, 0, 0, (0, 80)), slider("MouseSlider", 10, 300, 150, (0, 0)))
    toggle = pause.add(ui_element("musicToggle", (0.5, 0.5), (0.5, 0.5), (0, -80), (40, 40)))
    toggle.comp("Toggle", isOn=True)
    pause.add(ui_element("ResumeButton", (0.5, 0.5), (0.5, 0.5), (-100, -160), (180, 60), kind="button"),
              ui_element("MainMenuButton", (0.5, 0.5), (0.5, 0.5), (100, -160), (180, 60), kind="button"))
    sure = canvas.add(ui_element("AreYouSure", (0.35, 0.35), (0.65, 0.65), active=False, color=(0, 0, 0, 0.9)))
    sure.add(ui_element("YesButton", (0.5, 0.5), (0.5, 0.5), (-90, -40), (150, 60), kind="button"),
             ui_element("NoButton", (0.5, 0.5), (0.5, 0.5), (90, -40), (150, 60), kind="button"))
    return canvas


def slider(name, lo, hi, value, pos):
    s = ui_element(name, (0.5, 0.5), (0.5, 0.5), pos, (360, 30), color=(0.3, 0.3, 0.3, 1))
    s.comp("Slider", minValue=float(lo), maxValue=float(hi), value=float(value))
    return s


def root_objects(player_at):
    gc = Obj("GameController")
    gc.comp("AudioSource", playOnAwake=False, spatialBlend=0.0)
    hunt = Obj("HuntMusicHolder")
    hunt.comp("HuntMusic")
    for name in ("HexalaHuntMusic", "BG_MusikCatch", "BG_MusikCatchSpider"):
        hunt.add(sound(name, spatial=0.0, loop=name == "HexalaHuntMusic"))
    music = Obj("BG_Musik", active=False)
    music.comp("AudioSource", playOnAwake=True, loop=True, spatialBlend=0.0)
    hand, fill = rigs.player_followers(player_at)
    return [gc, navigation_surface(), rigs.player(player_at), hand, fill, hunt, music]


# Layers whose colliders the enemies' walkable mesh leaves out: doors carve it with their
# obstacles while open, and the player, water and trigger-only layers are not ground.
NAV_EXCLUDED = (2, 4, 5, 8, 9)  # Ignore Raycast, Water, UI, Player, Doors


def navigation_surface():
    mask = 0xFFFFFFFF
    for layer in NAV_EXCLUDED:
        mask &= ~(1 << layer)
    signed = mask - (1 << 32) if mask >= 1 << 31 else mask
    return Obj("NavMeshSurface").comp("NavMeshSurface", layerMask=signed)


DAY_ONE_START = (4, F2, 6)


def build():
    house, cave_geometry = storey_geometry()
    doors_group, drawers = doors()
    enemy_group, places = enemies_and_places()
    sets = Obj("ItemSets")
    for s in item_sets(drawers):
        sets.add(s)
    cave = Obj("Cave")
    cave.add(cave_geometry, cave_objects())
    roots = root_objects(DAY_ONE_START) + [
        house, cave, fence(), furniture(), doors_group, one_time_openers(), cellar_objects(), floor1_objects(),
        floor2_objects(), floor3_objects(), floor4_objects(), outside_objects(), sets, laid_out(), enemy_group,
        places, other_creatures(), hazards(), volumes(), endings(), lighting(), hud(),
    ]
    for r in roots:
        frame_animated(r)
    wiring.wire(roots)
    return roots


def frame_animated(root):
    """Clips key local transforms, so an animated part placed away from its parent's
    origin gets a frame that holds the placement, and rests at the frame's origin."""
    for o in list(root.walk()):
        if not any(t == "Animation" for t, _ in o.comps) or o.parent is None:
            continue
        if o.parent.name == o.name + "Frame":
            continue
        placed = o.world is not None or (o.local is not None and any(abs(v) > 1e-9 for v in o.local))
        if not placed and all(abs(v) < 1e-9 for v in o.rot):
            continue
        parent = o.parent
        f = Obj(o.name + "Frame", at=o.world_pos(), rot=(0, o.world_yaw() - parent.world_yaw(), 0))
        i = parent.children.index(o)
        parent.children[i] = f
        f.parent = parent
        o.parent, o.world, o.local, o.rot = None, None, (0, 0, 0), (0, 0, 0)
        f.add(o)
