"""Everything that opens: house doors, exit doors, gates, drawers, lockers, cupboards,
closets and the one-time hatches. Each moving part sits at the origin of a frame object
that carries its place in the house, so that one clip ("HouseDoorOpen") serves every
door of its kind: clips key local transforms."""

from geometry import box
from scenefile import Obj

DOOR_W, DOOR_H = 1.2, 2.9

# Kind -> (closed tag, clips).
KINDS = {
    "house": ("innerdoorclosed", ["HouseDoorOpen", "HouseDoorClose", "HouseDoorLocked"]),
    "locked": ("innerdoorLocked", ["HouseDoorOpen", "HouseDoorClose", "HouseDoorLocked"]),
    "soprum": ("soprumclosed", ["soprumsDoorOpen", "soprumsDoorClose"]),
    "electric": ("Untagged", ["ElectricDoorOpen", "ElectricDoorClose"]),
    "drawer": ("drawerin", ["drawerOut", "drawerIn"]),
    "locker": ("gardedoorclosed", ["LockerDoorOpen", "LockerDoorClose"]),
    "kitchenUpper": ("kitchendoorclosed", ["kitchenDoorOpen", "kitchenDoorClose"]),
    "kitchenLower": ("kitchendoornereclosed", ["kitchenDoorNereOpen", "kitchenDoorNereClose"]),
    "closetV": ("closetvclosed", ["ClosetDoorvOpen", "ClosetDoorvClose"]),
    "closetH": ("closethclosed", ["ClosetDoorhOpen", "ClosetDoorhClose"]),
    "gate": ("gallerdoorclosed", ["GallerDoorOpen", "GallerDoorClose"]),
    "cage": ("burdoor", ["burdoorOpen", "burdoorClose"]),
    "exit": ("Untagged", []),
    "roofexit": ("Untagged", ["exitDoorOpen"]),
    "outhouse": ("Untagged", ["HouseDoorOpen", "HouseDoorClose", "HouseDoorLocked"]),
}


# House, rubbish-room and outhouse doors block the enemies' paths while they stand open.
OBSTACLE_KINDS = {"house", "locked", "soprum", "outhouse"}


def animated(name, clips, tag="Untagged", layer=None, active=True, default=""):
    o = Obj(name, tag=tag, layer=layer, active=active)
    o.comp("Animation", clips=list(clips), clip=default, playAutomatically=False)
    return o


def frame(name, at, yaw):
    return Obj(name + "Frame", at=at, rot=(0, yaw, 0))


def hinged(name, kind, hinge, yaw, width=DOOR_W, height=DOOR_H, thick=0.08, material="wood",
           layer="Doors", tag=None, audio=True):
    """A leaf hinged at its local origin, extending along local +x."""
    closed_tag, clips = KINDS[kind]
    f = frame(name, hinge, yaw)
    d = f.add(animated(name, clips, tag if tag is not None else closed_tag, layer))
    d.comp("BoxCollider", size=[width, height, thick], center=[width / 2, height / 2, 0])
    d.comp("Rigidbody", isKinematic=True, useGravity=False)
    if audio:
        d.comp("AudioSource", playOnAwake=False, spatialBlend=1.0)
    if kind in OBSTACLE_KINDS:
        # Carves the mesh only while the door stands open, which the door turns on.
        d.comp("NavMeshObstacle", carving=False, center=[width / 2, height / 2, 0], size=[width, height, thick])
    d.add(box("Leaf", (width / 2, height / 2, 0), (width, height, thick), material, collider=False,
              world=False))
    if height > 1.0:
        d.add(box("Handle", (width - 0.12, min(1.05, height / 2), 0.06), (0.1, 0.04, 0.06), "metal",
                  collider=False, world=False))
    return f, d


def wall_door(name, kind, axis, line, centre, y, **kw):
    """A door filling the opening at `centre` of the wall `axis` = `line`."""
    if axis == "z":
        return hinged(name, kind, (centre - DOOR_W / 2, y, line), 0, **kw)
    return hinged(name, kind, (line, y, centre - DOOR_W / 2), -90, **kw)


def gate(name, axis, line, centre, y, width=2.0, tag=None):
    """Barred gate that slides up into the ceiling ("GallerDoorOpen")."""
    yaw = 0 if axis == "z" else -90
    hinge = (centre, y, line) if axis == "z" else (line, y, centre)
    closed_tag, clips = KINDS["gate"]
    f = frame(name, hinge, yaw)
    g = f.add(animated(name, clips, tag or closed_tag, "Doors"))
    g.comp("BoxCollider", size=[width, DOOR_H, 0.1], center=[0, DOOR_H / 2, 0])
    g.comp("Rigidbody", isKinematic=True, useGravity=False)
    g.comp("AudioSource", playOnAwake=False, spatialBlend=1.0)
    bars = int(width / 0.25)
    for i in range(bars + 1):
        x = -width / 2 + i * width / bars
        g.add(box("Bar%d" % (i + 1), (x, DOOR_H / 2, 0), (0.05, DOOR_H, 0.05), "rust", collider=False,
                  world=False))
    for j, h in enumerate((0.15, 1.5, DOOR_H - 0.1)):
        g.add(box("Rail%d" % (j + 1), (0, h, 0), (width, 0.08, 0.07), "rust", collider=False, world=False))
    return f, g


def sliding(name, kind, at, yaw, size, material, tag=None, layer=None):
    """A part that slides along its local axes (electric door, drawers)."""
    closed_tag, clips = KINDS[kind]
    f = frame(name, at, yaw)
    d = f.add(animated(name, clips, tag if tag is not None else closed_tag, layer))
    d.comp("BoxCollider", size=list(size), center=[0, size[1] / 2, 0])
    d.comp("Rigidbody", isKinematic=True, useGravity=False)
    d.comp("AudioSource", playOnAwake=False, spatialBlend=1.0)
    d.add(box("Body", (0, size[1] / 2, 0), size, material, collider=False, world=False))
    return f, d


def dresser(name, at, yaw, drawers, width=1.4, depth=0.55, height=0.9, material="wood"):
    """A chest of drawers: a solid carcass with drawers that slide out of its front (+z)."""
    g = Obj(name, at=at, rot=(0, yaw, 0))
    g.add(box("Carcass", (0, height / 2, -0.03), (width, height, depth - 0.06), material, world=False))
    handles = {}
    n = len(drawers)
    for i, dname in enumerate(drawers):
        h = height / (n + 0.3)
        y = 0.1 + i * h
        f, d = sliding(dname, "drawer", None, 0, (width - 0.1, h * 0.8, depth - 0.1), "paint")
        f.local = (0, y, 0.03)
        f.world = None
        g.add(f)
        handles[dname] = d
    return g, handles


def locker(name, at, yaw):
    """A hiding wardrobe: a box open at the front with a hinged door; the inside fits a
    standing player."""
    g = Obj(name + "Cabinet", at=at, rot=(0, yaw, 0))
    w, h, dpt = 1.3, 2.7, 0.95
    for part, c, s in (("Back", (0, h / 2, -dpt / 2), (w, h, 0.06)),
                       ("SideL", (-w / 2, h / 2, 0), (0.06, h, dpt)),
                       ("SideR", (w / 2, h / 2, 0), (0.06, h, dpt)),
                       ("Top", (0, h, 0), (w, 0.06, dpt))):
        g.add(box(part, c, s, "wood", world=False))
    f, d = hinged(name, "locker", None, 0, width=w - 0.1, height=h - 0.1, thick=0.05, layer="Doors")
    f.local, f.world = (-(w - 0.1) / 2, 0.02, dpt / 2), None
    g.add(f)
    return g, d
