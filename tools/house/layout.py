"""The house as a compact description: storeys, rooms, openings, stairs and holes.

Coordinates follow the level design: x east, y up, z north, metres; the origin is the
south-west outer corner of the main house at ground-floor level. A room is one or more
rectangles (x0, z0, x1, z1) on a storey. Rooms that share a `space` form one open area
with no wall between them; every other boundary between rooms, or between a room and
nothing, gets a wall, except where an opening cuts it.
"""

from dataclasses import dataclass, field


@dataclass
class Room:
    name: str
    rects: list
    y: float
    height: float
    space: str = None
    floor: str = "wood"        # floor material; None: no floor (a gap or a pit)
    wall: str = "wallpaper"
    tag: str = "floor"
    ceiling: bool = True
    ramp: tuple = None         # (axis, y at the low coordinate, y at the high coordinate)
    ceiling_holes: list = field(default_factory=list)
    label: str = None          # the name on the map

    def __post_init__(self):
        if self.space is None:
            self.space = self.name

    def contains(self, x, z):
        return any(r[0] < x < r[2] and r[1] < z < r[3] for r in self.rects)


@dataclass
class Opening:
    axis: str          # "x": a wall at x = line, running along z; "z": a wall at z = line
    line: float
    centre: float
    width: float = 1.2
    top: float = 2.9   # above the floor; None: the full wall height
    bottom: float = 0  # above the floor (windows, hatches)


@dataclass
class Storey:
    name: str
    y: float
    height: float
    rooms: list = field(default_factory=list)
    openings: list = field(default_factory=list)
    holes: list = field(default_factory=list)   # rectangles cut from this storey's floors
    walls: bool = True


def door(axis, line, centre, width=1.2):
    return Opening(axis, line, centre, width, 2.9)


def gap(axis, line, a, b):
    return Opening(axis, line, (a + b) / 2, b - a, None)


CELLAR_Y, F1_Y, F2_Y, F3_Y, F4_Y, CAVE_Y = -5.3, 0.0, 4.0, 8.0, 12.0, -7.0
# The main stair's half landing ends short of the storey above at z 10.3, leaving a strip
# along its north end from the hall and the F2 landing to the east rooms' doors.
MAIN_LANDING_END = 10.3
MAIN_STAIR = (13.5, 3, 16, MAIN_LANDING_END)
BACK_STAIR = (16, 18, 20, 24)
BACK_STAIR_STRIP = 19.6   # the floor strip in front of the back-stair flights ends here
ROOF_EAVE_Y, ROOF_RIDGE_Y, ROOF_RIDGE_Z = 13.2, 18.0, 12.0
GABLE_X = (0, 16)


def roof_y(z):
    """Height of the underside of the gable roof at z (over x 0..16)."""
    return ROOF_RIDGE_Y - (ROOF_RIDGE_Y - ROOF_EAVE_Y) * abs(z - ROOF_RIDGE_Z) / ROOF_RIDGE_Z


def r(name, rects, y, h, **kw):
    return Room(name, rects if isinstance(rects[0], (tuple, list)) else [rects], y, h, **kw)


def cellar():
    y, h = CELLAR_Y, 4.8
    s = Storey("Cellar", y, h)
    s.rooms = [
        r("CageRoom", (0, 4, 8, 14), y, h, floor="concrete", wall="brick", label="cage room"),
        r("CellarHall", (8, 4, 20, 14), y, h, space="CellarHall", floor="concrete", wall="concrete",
          label="hall"),
        r("CellarHallNorth", (12, 14, 20, 18), y, h, space="CellarHall", floor="concrete",
          wall="concrete"),
        r("Vestibule", (12, 18, 16, 20), y, h, space="CellarHall", floor="concrete", wall="concrete"),
        r("Cell1", (8, 0, 14, 4), y, h, floor="concrete", wall="brick", label="cell 1"),
        r("Cell2", (14, 0, 20, 4), y, h, floor="concrete", wall="brick", label="cell 2"),
        r("Sump", (8, 14, 12, 18), y, h, space="Exit", floor="concrete", wall="concrete", label="sump"),
        r("ExitCorridor", (-6, 14, 8, 18), y, h, space="Exit", floor="concrete", wall="brick",
          label="exit corridor"),
        r("RubbishRoom", (8, 18, 12, 24), y, h, floor="concrete", wall="concrete", label="rubbish"),
        r("ElectricRoom", (20, 10, 24, 20), y, h, floor="concrete", wall="concrete", label="electric"),
        r("PumpRoom", (20, 0, 24, 10), y, h, floor="concrete", wall="concrete", label="pump/tank"),
        r("BackStairCellar", BACK_STAIR, y, h, floor="concrete", wall="concrete", label="back stair"),
        r("TunnelRamp", (12, 20, 14, 24), y, 3.4, floor="concrete", wall="rock",
          ramp=("z", CELLAR_Y, CAVE_Y), label="tunnel"),
        r("Crawlway", (-7, 21.4, 8, 22.6), y, 1.1, floor="concrete", wall="rock", label="crawlway"),
        r("CrawlShaft", (-9, 21, -7, 23), y, 5.1, floor="concrete", wall="rock", ceiling=False),
        r("CellarSteps", (-13, 14.2, -6, 17.8), y, 0.6, floor="concrete", wall="concrete",
          ramp=("x", -0.2, CELLAR_Y), ceiling=False, label="steps"),
    ]
    s.openings = [
        gap("x", 8, 9, 11),                      # cage room to hall
        door("z", 4, 11, 2.0), door("z", 4, 17, 2.0),   # gates 1 and 2
        door("x", 12, 16, 2.0),                  # gate 3, sump to hall
        door("x", -6, 16.0),                     # the cellar exit door
        door("z", 14, 7.0),                      # the hole behind the brick wall
        door("x", 12, 19.0),                     # rubbish-room door
        door("z", 18, 17.0),                     # back stair
        door("x", 20, 12.0), door("x", 20, 7.0), # electric room, pump room
        gap("z", 20, 12, 14), gap("z", 24, 12, 14),   # tunnel
        Opening("x", 8, 22, 1.1, 1.1),           # crawl mouth
        Opening("x", -7, 22, 1.1, 1.1),          # crawlway into the shaft
        gap("x", -13, 14.2, 17.8),               # the steps come up into the garden
    ]
    return s


def floor1():
    y, h = F1_Y, 3.6
    s = Storey("Floor1", y, h)
    s.rooms = [
        r("EntranceHall", (8, 0, 16, 12), y, h, floor="wood", label="entrance hall"),
        r("LivingRoom", (0, 0, 8, 12), y, h, label="living room"),
        r("Kitchen", [(0, 12, 10, 20), (0, 20, 6, 24)], y, h, floor="tiles", wall="tiles", label="kitchen"),
        r("Pantry", (6, 20, 10, 24), y, h, floor="tiles", label="pantry"),
        r("WeaponRoom", (-4, 12, 0, 16), y, h, floor="concrete", wall="concrete", label="weapon room"),
        r("Dining", (10, 12, 16, 24), y, h, label="dining"),
        r("BackStairF1", BACK_STAIR, y, h, label="back stair"),
        r("Laundry", (20, 18, 24, 24), y, h, floor="tiles", label="laundry"),
        r("Library", (16, 12, 24, 18), y, h, label="library"),
        r("EastCorridor", (16, 8, 24, 12), y, h, label="east corridor"),
        r("SecurityRoom", (16, 0, 24, 8), y, h, floor="concrete", label="security"),
        r("Garage", (24, 4, 32, 14), y, h, floor="concrete", wall="concrete", label="garage"),
    ]
    s.openings = [
        door("z", 0, 12.0),                      # entrance door
        door("x", 8, 6.0), door("z", 12, 11.5), door("x", 16, 11.2),
        door("z", 12, 4.0),                      # living room to kitchen
        door("x", 10, 16.0),                     # kitchen to dining
        door("z", 20, 7.5),                      # pantry
        door("x", 0, 14.0),                      # weapon room
        door("z", 24, 4.0),                      # back door
        door("x", 16, 18.8), door("x", 20, 18.8),   # back stair, laundry
        door("z", 12, 18.0), door("z", 8, 18.0), door("x", 24, 10.0),   # library, security, garage
    ]
    s.holes = [(16, BACK_STAIR_STRIP, 20, 24)]
    return s


def floor2():
    y, h = F2_Y, 3.6
    s = Storey("Floor2", y, h)
    s.rooms = [
        r("LandingF2", (8, 1.2, 16, 16), y, h, label="landing"),
        r("NorthHall", (8, 16, 16, 24), y, h, label="north hall"),
        r("MasterBedroom", (0, 0, 8, 12), y, h, label="master bedroom"),
        r("GuestRoom", (0, 12, 8, 24), y, h, label="guest room"),
        r("Bathroom", (16, 0, 24, 8), y, h, floor="tiles", wall="tiles", label="bathroom"),
        r("WetRoom", (16, 8, 24, 12), y, h, floor="tiles", wall="tiles", label="wet room"),
        r("ChildrensRoom", (16, 12, 24, 18), y, h, label="children's"),
        r("BackStairF2", BACK_STAIR, y, h, label="back stair"),
        r("StoreroomF2", (20, 18, 24, 24), y, h, label="store"),
        r("Duct", (8, 0, 16, 1.2), y, 1.1, floor="concrete", wall="concrete", label="duct"),
    ]
    s.openings = [
        gap("z", 16, 10, 14),
        door("x", 8, 6.0), door("x", 8, 14.0), door("x", 16, 2.1), door("x", 16, 11.2),
        door("x", 16, 14.0), door("x", 16, 18.8), door("x", 20, 18.8),
        Opening("x", 8, 0.6, 1.1, 1.1, 0), Opening("x", 16, 0.6, 1.1, 1.1, 0),   # duct ends
    ]
    s.holes = [MAIN_STAIR, (16, BACK_STAIR_STRIP, 20, 24)]
    return s


def floor3():
    y, h = F3_Y, 3.6
    s = Storey("Floor3", y, h)
    s.rooms = [
        r("LandingF3", (8, 0, 16, 10), y, h, space="F3Corridor", label="landing"),
        r("CorridorF3", (8, 10, 16, 24), y, h, space="F3Corridor", label="corridor"),
        r("Study", (0, 0, 8, 10), y, h, label="study"),
        r("ControlRoom", (0, 10, 8, 16), y, h, floor="concrete", wall="concrete", label="control"),
        r("Nursery", (0, 16, 8, 24), y, h, label="nursery"),
        r("BrothersRoom", (16, 10, 24, 18), y, h, label="brothers'"),
        r("StorageF3", (16, 0, 24, 10), y, h, floor="concrete", label="storage"),
        r("BackStairF3", BACK_STAIR, y, h, label="back stair"),
        r("WC", (20, 18, 24, 24), y, h, floor="tiles", wall="tiles", label="WC"),
    ]
    s.openings = [
        door("x", 8, 5.0), door("x", 8, 13.0), door("x", 8, 20.0), door("z", 10, 2.5),
        door("x", 16, 14.0), door("x", 16, 1.8), door("x", 16, 18.8), door("x", 20, 18.8),
    ]
    s.holes = [MAIN_STAIR, (16, BACK_STAIR_STRIP, 20, 24)]
    return s


def floor4():
    y, h = F4_Y, 6.0
    s = Storey("Floor4", y, h)
    s.rooms = [
        r("WestAttic", (0, 8, 11, 24), y, h, space="Attic", floor="wood", wall="wood", ceiling=False,
          label="west attic"),
        r("AtticGap", (0, 5, 11, 8), y, h, space="Attic", floor=None, ceiling=False, label="gap"),
        r("Loft", (0, 0, 11, 5), y, 1.45, floor="wood", wall="wood", label="loft"),
        r("RoofRoom", (11, 0, 16, 24), y, h, floor="wood", wall="wood", ceiling=False, label="roof room"),
        r("RoofDeck", (16, 0, 24, 24), y, 1.1, floor="concrete", wall="concrete", ceiling=False,
          label="roof deck"),
    ]
    s.openings = [
        Opening("z", 5, 5.5, 10.6, 1.45),        # the loft opens onto the gap
        door("x", 16, 12.0),                     # roof door
    ]
    # The attic stair rises southwards, so that it arrives where the roof is high enough
    # to stand up under.
    s.holes = [(0.8, 18, 2.2, 23), (0, 5, 11, 8)]   # attic stair, gap
    return s


def cave():
    y = CAVE_Y
    s = Storey("Cave", y, 6)
    s.rooms = [
        r("TunnelGates", (12, 24, 14, 28), y, 3.4, floor="rock", wall="rock", label=""),
        r("CaveMouth", (2, 28, 14, 32), y, 4, floor="rock", wall="rock", label="mouth"),
        r("CaveHall", (6, 32, 24, 42), y, 6, floor="rock", wall="rock", label="cave hall"),
        r("Den", (24, 33, 30, 39), y, 4, floor="rock", wall="rock", label="den"),
        r("Chasm", (6, 42, 24, 46), -14, 13, floor="rock", wall="rock", tag="Untagged", label="chasm"),
        r("NorthLedge", (4, 46, 24, 52), y, 6, floor="rock", wall="rock", label="north ledge",
          ceiling_holes=[(7, 51, 9, 53)]),
        r("RockPassage", (2, 47.8, 4, 50.2), y, 3, floor="rock", wall="rock", ramp=("x", -8, CAVE_Y)),
        r("ExtendedArea", (-14, 46, 2, 58), -8, 5, floor="rock", wall="rock", label="extended area"),
        r("WellShaft", (7, 51, 9, 53), y, 6.8, space="NorthLedge", floor=None, wall="rock",
          ceiling=False),
    ]
    s.openings = [
        gap("z", 24, 12, 14), gap("z", 28, 12, 14), gap("z", 32, 6, 12), gap("x", 24, 33.5, 38.5),
        gap("z", 42, 6, 24), gap("z", 46, 6, 24), gap("x", 4, 47.8, 50.2), gap("x", 2, 48.4, 49.6),
    ]
    return s


def outside():
    """Ground outside, without walls; the garden lies 0.2 below the yards."""
    s = Storey("Outside", 0, 3, walls=False)
    g = -0.2
    s.rooms = [
        r("Garden", (-22, -20, 0, 24), g, 3, floor="grass", tag="grus", ceiling=False, label="garden"),
        r("EntranceYard", [(0, -20, 34, 0), (24, 0, 34, 4), (32, 4, 34, 14), (24, 14, 34, 24)], 0, 3,
          floor="gravel", tag="grus", ceiling=False, label="entrance yard"),
        r("Backyard", (-22, 24, 34, 56), 0, 3, floor="grass", tag="grus", ceiling=False, label="backyard"),
    ]
    s.holes = [(-13, 14.2, -6, 17.8), (-9, 21, -7, 23), (7, 51, 9, 53)]
    return s


def outbuildings():
    s = Storey("Outbuildings", 0, 2.9)
    s.rooms = [
        r("Outhouse", (-15.5, 16.5, -12.5, 19.5), 0, 2.9, floor="wood", wall="wood", label="outhouse"),
        r("Shed", (-19, -9, -13, -4), -0.2, 3, floor="wood", wall="wood", label="shed"),
    ]
    s.openings = [door("z", 16.5, -14.0), door("z", -4, -16.0)]
    return s


def storeys():
    return [cave(), cellar(), floor1(), floor2(), floor3(), floor4(), outside(), outbuildings()]


# Each flight: (x0, x1, z_from, z_to, y_from, y_to); the two flights of a switchback
# share a half landing.
def switchback(x_west, x_east, z_foot, z_head, y0, y1, landing_z1, up_half="east"):
    mid = (y0 + y1) / 2
    xm = (x_west + x_east) / 2
    east = (xm + 0.1, x_east)
    west = (x_west, xm - 0.1)
    first, second = (east, west) if up_half == "east" else (west, east)
    return {
        "flights": [(first[0], first[1], z_foot, z_head, y0, mid),
                    (second[0], second[1], z_head, z_foot, mid, y1)],
        "landing": (x_west, z_head, x_east, landing_z1, mid),
        "spine": (xm - 0.1, xm + 0.1, z_foot, z_head),
    }


def stairs():
    out = []
    for y0, y1 in ((F1_Y, F2_Y), (F2_Y, F3_Y)):
        out.append(("MainStair_%d" % int(y0 / 4 + 1), switchback(13.5, 16, 3, 8.5, y0, y1, MAIN_LANDING_END, "east")))
    for name, y0, y1 in (("BackStair_C", CELLAR_Y, F1_Y), ("BackStair_F1", F1_Y, F2_Y),
                         ("BackStair_F2", F2_Y, F3_Y)):
        out.append((name, switchback(16, 20, BACK_STAIR_STRIP, 22.8, y0, y1, 24, "west")))
    return out


# Straight flights: (name, x0, x1, z0, z1, y at z0, y at z1).
STRAIGHT_FLIGHTS = [
    ("AtticStair", 0.8, 2.2, 23, 18, F3_Y, F4_Y),
]

# Railings (x0, z0, x1, z1, floor y) along stair wells.
RAILS = [
    (13.4, 3, 13.5, MAIN_LANDING_END, F2_Y), (13.5, MAIN_LANDING_END, 16, MAIN_LANDING_END + 0.1, F2_Y),
    (13.4, 3, 13.5, MAIN_LANDING_END, F3_Y), (13.5, MAIN_LANDING_END, 16, MAIN_LANDING_END + 0.1, F3_Y),
    (14.8, 2.9, 16, 3, F3_Y),
    (16, BACK_STAIR_STRIP, 17.9, BACK_STAIR_STRIP + 0.1, F3_Y),
    (0.7, 18, 0.8, 23, F4_Y), (2.2, 18, 2.3, 23, F4_Y), (0.8, 23, 2.2, 23.1, F4_Y),
]

# Floor volumes by storey: (name, x0, y0, z0, x1, y1, z1).
FLOOR_VOLUMES = [
    ("FloorVol_Cellar", -22, -16, -20, 34, -2.0, 60),
    ("FloorVol_F1", -22, -2.0, -20, 34, 2.0, 60),
    ("FloorVol_F2", -1, 2.0, -1, 25, 6.0, 25),
    ("FloorVol_F3", -1, 6.0, -1, 25, 10.0, 25),
    ("FloorVol_F4", -1, 10.0, -1, 25, 20, 25),
]

# Gravel paths over the garden lawn (x0, z0, x1, z1), tagged "grus" like all outside ground.
GRAVEL_PATHS = [
    (-20, 8, -1, 9.4),        # along the house from the pond to the side of the house
    (-16.7, -4, -15.3, 8),    # to the shed door
    (-14.7, 9.4, -13.3, 16.5),  # to the outhouse door
    (-13.6, 17.6, -13, 20.5),   # past the outhouse to the cellar steps and the slab
    (-13, 19.6, -4, 20.6),
    (-4, 9.4, -2.6, 24),      # up to the backyard
]
