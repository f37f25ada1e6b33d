"""Solid geometry from the layout: walls with their openings, floors with their holes,
ceilings, stairs, rails and the gable roof. Every piece is a box with a collider and a
renderer; wall cells of 0.1 m are merged into the longest runs of equal height so a
room's wall is a few boxes, not hundreds."""

import math

from layout import GABLE_X, RAILS, ROOF_RIDGE_Y, ROOF_RIDGE_Z, STRAIGHT_FLIGHTS, roof_y, stairs
from scenefile import Obj

CELL = 0.1
WALL = 0.2
SLAB = 0.2

# The surfaces of the house, each a shared material file in assets/materials (colour,
# texture and world tiling live there), so the renderer draws alike boxes together.
MATERIALS = {"wood", "wallpaper", "tiles", "concrete", "brick", "rock", "grass", "gravel", "ceiling", "roof",
             "dark", "metal", "fabric", "glass", "rust", "paint", "black", "skin_bob", "skin_buck"}


# What the renderer is told about a material; the one place that knows the components.
def render_components(material, color=None):
    if material not in MATERIALS:
        raise ValueError("no material named " + material)
    renderer = {"sharedMaterial": material}
    if color:
        renderer["color"] = list(color)  # a box of its own colour gets its own copy
    return [("MeshFilter", {"primitive": "box"}), ("MeshRenderer", renderer)]


def box(name, centre, size, material="wood", tag="Untagged", collider=True, layer=None,
        rot=(0, 0, 0), world=True, color=None, trigger=False, active=True):
    """A box of `size` whose centre is at `centre` (world, or local with world=False)."""
    o = Obj(name, at=centre if world else None, pos=None if world else centre, rot=rot,
            scale=size, tag=tag, layer=layer, active=active)
    if material:
        for t, f in render_components(material, color):
            o.comp(t, **f)
    if collider:
        o.comp("BoxCollider", isTrigger=True) if trigger else o.comp("BoxCollider")
    return o


def volume(name, lo, hi, tag="Untagged", active=True, layer="Ignore Raycast"):
    """An invisible trigger box between two corners (world)."""
    centre = tuple((a + b) / 2 for a, b in zip(lo, hi))
    size = [abs(b - a) for a, b in zip(lo, hi)]
    o = Obj(name, at=centre, tag=tag, active=active, layer=layer)
    o.comp("BoxCollider", isTrigger=True, size=size)
    return o


def q(v):
    return int(round(v / CELL))


def rect_minus(rect, holes):
    """Disjoint rectangles covering `rect` minus `holes`, merged along x then z."""
    x0, z0, x1, z1 = rect
    xs = sorted({x0, x1} | {h[0] for h in holes if x0 < h[0] < x1} | {h[2] for h in holes if x0 < h[2] < x1})
    zs = sorted({z0, z1} | {h[1] for h in holes if z0 < h[1] < z1} | {h[3] for h in holes if z0 < h[3] < z1})

    def covered(cx, cz):
        return any(h[0] <= cx <= h[2] and h[1] <= cz <= h[3] for h in holes)

    rows = []
    for j in range(len(zs) - 1):
        cz = (zs[j] + zs[j + 1]) / 2
        runs, start = [], None
        for i in range(len(xs) - 1):
            free = not covered((xs[i] + xs[i + 1]) / 2, cz)
            if free and start is None:
                start = xs[i]
            if not free and start is not None:
                runs.append((start, xs[i]))
                start = None
        if start is not None:
            runs.append((start, xs[-1]))
        rows.append((zs[j], zs[j + 1], runs))
    out = []
    open_runs = {}
    for za, zb, runs in rows:
        nxt = {}
        for run in runs:
            if run in open_runs:
                nxt[run] = (open_runs[run][0], zb)
            else:
                nxt[run] = (za, zb)
        for run, (a, b) in open_runs.items():
            if run not in nxt:
                out.append((run[0], a, run[1], b))
        open_runs = nxt
    for run, (a, b) in open_runs.items():
        out.append((run[0], a, run[1], b))
    return out


def room_at(storey, x, z):
    for room in storey.rooms:
        if room.contains(x, z):
            return room
    return None


def wall_spans(storey, axis, line, pos, rooms):
    """Solid (bottom, top) spans of the wall cell at `pos` along the wall line."""
    present = [rm for rm in rooms if rm is not None]
    base = min(rm.y if not rm.ramp else min(rm.ramp[1:]) for rm in present)
    top = max(rm.y + rm.height if not rm.ramp else max(rm.ramp[1:]) + rm.height for rm in present)
    if storey.name == "Floor4":
        z = line if axis == "z" else pos
        x = line if axis == "x" else pos
        if GABLE_X[0] - 0.2 <= x <= GABLE_X[1] + 0.2:
            top = min(top, math.floor(roof_y(z) * 2.5) / 2.5 + 0.4)
    spans = [(base - SLAB, top + SLAB)]
    for op in storey.openings:
        if op.axis != axis or abs(op.line - line) > 1e-6:
            continue
        if abs(pos - op.centre) < op.width / 2 - 1e-6:
            lo = base + op.bottom
            hi = top + SLAB if op.top is None else base + op.top
            cut = []
            for a, b in spans:
                if hi <= a or lo >= b:
                    cut.append((a, b))
                    continue
                if lo > a:
                    cut.append((a, lo))
                if hi < b:
                    cut.append((hi, b))
            spans = cut
    return tuple((round(a, 3), round(b, 3)) for a, b in spans if b - a > 0.05)


def walls(storey):
    """Wall boxes of a storey: between different spaces, and between a room and nothing."""
    cells = {}
    for room in storey.rooms:
        for x0, z0, x1, z1 in room.rects:
            for axis, line, a, b in (("x", x0, z0, z1), ("x", x1, z0, z1), ("z", z0, x0, x1), ("z", z1, x0, x1)):
                for i in range(q(a), q(b)):
                    cells.setdefault((axis, q(line)), set()).add(i)
    pieces = []
    for (axis, qline), idx in sorted(cells.items()):
        line = qline * CELL
        prev = None
        for i in sorted(idx):
            pos = (i + 0.5) * CELL
            if axis == "x":
                sides = (room_at(storey, line - 0.05, pos), room_at(storey, line + 0.05, pos))
            else:
                sides = (room_at(storey, pos, line - 0.05), room_at(storey, pos, line + 0.05))
            if sides[0] is None and sides[1] is None:
                spans = ()
            elif sides[0] is not None and sides[1] is not None and sides[0].space == sides[1].space:
                spans = ()
            else:
                spans = wall_spans(storey, axis, line, pos, sides)
            material = next((s.wall for s in sides if s is not None), None)
            key = (spans, material)
            if prev and prev[0] == key and prev[2] == i:
                prev[2] = i + 1
            else:
                prev = [key, i, i + 1]
                pieces.append((axis, line, prev))
    out = []
    n = 0
    for axis, line, (key, i0, i1) in pieces:
        spans, material = key
        a, b = i0 * CELL, i1 * CELL
        for lo, hi in spans:
            n += 1
            if axis == "x":
                centre, size = (line, (lo + hi) / 2, (a + b) / 2), (WALL, hi - lo, b - a)
            else:
                centre, size = ((a + b) / 2, (lo + hi) / 2, line), (b - a + WALL, hi - lo, WALL)
            out.append(box("Wall_%03d" % n, centre, size, material))
    return out


def floors(storey, holes_above):
    """Floor and ceiling slabs of each room, with stair holes cut out."""
    out = []
    for room in storey.rooms:
        group = Obj(room.name)
        k = 0
        if room.floor and not room.ramp:
            for rect in room.rects:
                for x0, z0, x1, z1 in rect_minus(rect, storey.holes):
                    k += 1
                    group.add(box("Floor%d" % k, ((x0 + x1) / 2, room.y - SLAB / 2, (z0 + z1) / 2),
                                  (x1 - x0, SLAB, z1 - z0), room.floor, tag=room.tag))
        if room.ramp:
            for rect in room.rects:
                group.add(ramp("Floor", rect, room.ramp, room.floor, room.tag))
        if room.ceiling and room.floor is not None:
            top = room.y + room.height if not room.ramp else max(room.ramp[1:]) + room.height
            holes = [h for y, h in holes_above if room.y < y <= top + 1.0] + room.ceiling_holes
            for rect in room.rects:
                for x0, z0, x1, z1 in rect_minus(rect, holes):
                    k += 1
                    group.add(box("Ceiling%d" % k, ((x0 + x1) / 2, top + SLAB / 2, (z0 + z1) / 2),
                                  (x1 - x0, SLAB, z1 - z0), "ceiling"))
        out.append(group)
    return out


def slanted(name, x0, x1, za, ya, zb, yb, material, tag="floor", thickness=0.3, width_axis="x"):
    """A slab whose top runs from (za, ya) to (zb, yb) along z, across x0..x1 (or the same
    with x and z swapped when width_axis is "z")."""
    dz, dy = zb - za, yb - ya
    length = math.hypot(dz, dy)
    nz, ny = -dy / length, dz / length      # up-facing normal in the (z, y) plane
    if ny < 0:
        nz, ny = -nz, -ny
    cz, cy = (za + zb) / 2 - nz * thickness / 2, (ya + yb) / 2 - ny * thickness / 2
    pitch = -math.degrees(math.atan2(dy, dz))
    if width_axis == "x":
        return box(name, ((x0 + x1) / 2, cy, cz), (x1 - x0, thickness, length), material, tag=tag,
                   rot=(pitch, 0, 0))
    # Along x: yaw the slab so that its local z runs along world x.
    return box(name, (cz, cy, (x0 + x1) / 2), (x1 - x0, thickness, length), material, tag=tag,
               rot=(pitch, 90, 0))


def ramp(name, rect, spec, material, tag):
    axis, y_low, y_high = spec
    x0, z0, x1, z1 = rect
    if axis == "z":
        return slanted(name, x0, x1, z0, y_low, z1, y_high, material, tag)
    return slanted(name, z0, z1, x0, y_low, x1, y_high, material, tag, width_axis="z")


def stair_objects():
    out = []
    for name, s in stairs():
        g = Obj(name)
        for i, (x0, x1, za, zb, ya, yb) in enumerate(s["flights"]):
            g.add(slanted("Flight%d" % (i + 1), x0, x1, za, ya, zb, yb, "wood"))
        lx0, lz0, lx1, lz1, ly = s["landing"]
        g.add(box("HalfLanding", ((lx0 + lx1) / 2, ly - 0.15, (lz0 + lz1) / 2), (lx1 - lx0, 0.3, lz1 - lz0),
                  "wood", tag="floor"))
        sx0, sx1, sz0, sz1 = s["spine"]
        yb = min(s["flights"][0][4], s["flights"][1][5])
        yt = max(s["flights"][0][4], s["flights"][1][5])
        g.add(box("Spine", ((sx0 + sx1) / 2, (yb + yt) / 2 + 0.5, (sz0 + sz1) / 2),
                  (sx1 - sx0, yt - yb + 1.0, sz1 - sz0), "wood"))
        out.append(g)
    for name, x0, x1, z0, z1, y0, y1 in STRAIGHT_FLIGHTS:
        out.append(slanted(name, x0, x1, z0, y0, z1, y1, "wood"))
    for i, (x0, z0, x1, z1, y) in enumerate(RAILS):
        out.append(box("Rail%d" % (i + 1), ((x0 + x1) / 2, y + 0.55, (z0 + z1) / 2),
                       (x1 - x0, 1.1, z1 - z0), "wood"))
    return out


def roof(openings):
    """The gable over x 0..16: two slopes tagged "tiltwall", cut for the roof window and
    the dormer."""
    out = []
    t = 0.3
    x0, x1 = GABLE_X[0] - 0.3, GABLE_X[1]
    for side, (za, zb) in (("South", (-0.3, ROOF_RIDGE_Z)), ("North", (ROOF_RIDGE_Z, 24.3))):
        holes = [o for o in openings if za <= o[1] and o[3] <= zb]
        for k, (rx0, rz0, rx1, rz1) in enumerate(rect_minus((x0, za, x1, zb), holes)):
            ya, yb = roof_y(rz0) + t, roof_y(rz1) + t
            out.append(slanted("RoofSlope%s%d" % (side, k + 1), rx0, rx1, rz0, ya, rz1, yb, "roof",
                               tag="tiltwall", thickness=t))
    out.append(box("RidgeBeam", ((x0 + x1) / 2, ROOF_RIDGE_Y + 0.45, ROOF_RIDGE_Z), (x1 - x0, 0.3, 0.4),
                   "roof", tag="tiltwall"))
    return out
