"""Scene objects as plain Python data, and the writer of the scene file format.

An Obj holds what a scene file entry holds: name, tag, layer, active flag, local
transform, components (type name -> field dict, in order) and children. Positions
given with `at=` are world positions; they are turned into local ones when the tree is
written, so the house description can use the coordinates of the level design.
"""

import json
import math


class Ref:
    """A reference to another object (by its path from the root) or to one of its
    components."""

    def __init__(self, target, component=None):
        self.target = target
        self.component = component


class TemplateRef:
    def __init__(self, name):
        self.name = name


class Obj:
    def __init__(self, name, pos=None, at=None, rot=(0, 0, 0), scale=(1, 1, 1), tag="Untagged",
                 layer=None, active=True, comps=None, children=None):
        assert "/" not in name, name
        self.name = name
        self.local = pos
        self.world = at
        self.rot = tuple(rot)
        self.scale = tuple(scale)
        self.tag = tag
        self.layer = layer
        self.active = active
        self.comps = list(comps or [])
        self.children = []
        self.parent = None
        for c in children or []:
            self.add(c)

    def add(self, *objs):
        for o in objs:
            if o is None:
                continue
            assert o.parent is None, o.name
            o.parent = self
            self.children.append(o)
        return objs[0] if len(objs) == 1 else objs

    def comp(self, type_name, **fields):
        self.comps.append((type_name, fields))
        return self

    def path(self):
        names = []
        o = self
        while o is not None:
            names.append(o.name)
            o = o.parent
        return "/".join(reversed(names))

    def walk(self):
        yield self
        for c in self.children:
            yield from c.walk()

    # World transform: parents in this house use yaw only (plus pitch on a few leaves),
    # which keeps the world/local conversion exact and simple.
    def world_yaw(self):
        o, yaw = self, 0.0
        while o is not None:
            assert abs(o.rot[0]) < 1e-6 and abs(o.rot[2]) < 1e-6 or o is self, o.path()
            yaw += o.rot[1]
            o = o.parent
        return yaw

    def world_pos(self):
        if self.parent is None:
            return tuple(self.local_pos())
        px, py, pz = self.parent.world_pos()
        lx, ly, lz = self.local_pos()
        yaw = math.radians(self.parent.world_yaw())
        c, s = math.cos(yaw), math.sin(yaw)
        return (px + lx * c + lz * s, py + ly, pz - lx * s + lz * c)

    def local_pos(self):
        if self.local is not None:
            return self.local
        if self.world is None:
            return (0, 0, 0)
        if self.parent is None:
            return self.world
        px, py, pz = self.parent.world_pos()
        dx, dy, dz = (self.world[0] - px, self.world[1] - py, self.world[2] - pz)
        yaw = math.radians(self.parent.world_yaw())
        c, s = math.cos(yaw), math.sin(yaw)
        return (dx * c - dz * s, dy, dx * s + dz * c)


def num(v):
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, int):
        return str(v)
    r = round(float(v), 7)
    if r == 0:
        r = 0.0
    t = ("%.7f" % r).rstrip("0").rstrip(".")
    return t if t not in ("", "-0") else "0"


def value(v):
    if isinstance(v, bool):
        return num(v)
    if isinstance(v, (int, float)):
        return num(v)
    if isinstance(v, str):
        return json.dumps(v)
    if isinstance(v, Ref):
        if v.component:
            return "{object: %s, component: %s}" % (json.dumps(v.target.path()), v.component)
        return json.dumps(v.target.path())
    if isinstance(v, TemplateRef):
        return "{template: %s}" % json.dumps(v.name)
    if isinstance(v, (list, tuple)):
        return "[" + ", ".join(value(x) for x in v) + "]"
    if v is None:
        return "~"
    raise TypeError(repr(v))


def is_zero(v):
    return all(abs(x) < 1e-9 for x in v)


def write_object(o, out, indent):
    pad = " " * indent
    out.append(pad + "- name: " + json.dumps(o.name))
    inner = pad + "  "
    if o.tag != "Untagged":
        out.append(inner + "tag: " + json.dumps(o.tag))
    if o.layer:
        out.append(inner + "layer: " + json.dumps(o.layer))
    if not o.active:
        out.append(inner + "active: false")
    p = o.local_pos()
    if not is_zero(p):
        out.append(inner + "position: " + value(p))
    if not is_zero(o.rot):
        out.append(inner + "rotation: " + value(o.rot))
    if any(abs(s - 1) > 1e-9 for s in o.scale):
        out.append(inner + "scale: " + value(o.scale))
    if o.comps:
        out.append(inner + "components:")
        for type_name, fields in o.comps:
            if fields:
                body = ", ".join("%s: %s" % (k, value(v)) for k, v in fields.items())
                out.append(inner + "  - %s: {%s}" % (type_name, body))
            else:
                out.append(inner + "  - " + type_name)
    if o.children:
        out.append(inner + "children:")
        for c in o.children:
            write_object(c, out, indent + 4)


def check_unique_siblings(roots):
    problems = []
    for r in roots:
        for o in r.walk():
            seen = set()
            for c in o.children:
                if c.name in seen:
                    problems.append(c.path())
                seen.add(c.name)
    return problems


def scene_text(scene_name, layers, roots, header_comment, templates=()):
    out = ["# " + line if line else "#" for line in header_comment.splitlines()]
    out.append("format: 1")
    out.append("scene: " + json.dumps(scene_name))
    if layers:
        out.append("layers:")
        for index, name in sorted(layers.items()):
            out.append("  %d: %s" % (index, json.dumps(name)))
    if templates:
        out.append("templates:")
        for t in templates:
            write_object(t, out, 2)
    out.append("objects:")
    for r in roots:
        write_object(r, out, 2)
    return "\n".join(out) + "\n"
