#!/usr/bin/env python3
"""Rewrites the Road level files, written object by object, as instances of the shared prefabs
(content/prefabs/) laid in rows where they repeat.

    scripts/road_levels_to_prefabs.py [--from REV] [--out content/levels/road]

The object-by-object files are read from git (REV, default the last commit that had them), so
this regenerates the lean files at any time. Each piece the levels repeat is recognised by its
tag, name and parts and becomes a prefab instance that keeps only what differs (place, turn,
size, colour, collider size, mass). Runs of equal instances that sit evenly along a line or a
curve become one row. Work patches, rocks and finish points keep their places to 15 cm (their
triggers are a metre or more across); road pieces to 30 cm. Everything else stays as written.
"""
import argparse
import json
import math
import re
import subprocess
import sys

OLD_REV = "0218ab8"
GAMEPLAY_TOL = 0.15   # metres a laid work patch may sit from where it was
SCENERY_TOL = 0.3     # metres a laid road piece may sit from where it was


def base_name(n):
    return re.sub(r"[\s_]*[A-Z]?\d+$", "", n or "") or n


def num(v):
    v = round(float(v), 3)
    return int(v) if v == int(v) else v


def vec(v):
    return [num(x) for x in v]


def close(a, b, tol=1e-3):
    return all(abs(x - y) <= tol for x, y in zip(a, b))


def comps(o, t):
    return [c for c in o.get("components", []) if c["type"] == t]


def child(o, name):
    for k in o.get("children", []):
        if k.get("name") == name:
            return k
    return None


def renderer(o):
    r = comps(o, "MeshRenderer")
    return r[0] if r else None


# --- instances -------------------------------------------------------------------------------

class Instance:
    """One prefab instance: its template (all but the place) and its place."""

    def __init__(self, prefab, o, tol, scale_of=None, keep_rotation=True):
        self.prefab = prefab
        self.name = o.get("name")
        self.tol = tol
        t = o.get("transform", {})
        self.position = vec(t.get("position", [0, 0, 0]))
        rot = vec(t.get("rotation", [0, 0, 0])) if keep_rotation else [0, 0, 0]
        self.rotation = rot
        self.scale = vec(scale_of) if scale_of is not None else None
        self.extra = {}        # keys such as id, tag, active, components, children
        self.overrides = []
        for k in ("id", "active"):
            if k in o:
                self.extra[k] = o[k]

    def override(self, path, component=None, fields=None, transform=None, **keys):
        e = {}
        if path:
            e["path"] = path
        e.update(keys)
        if transform:
            e["transform"] = transform
        if component:
            e["component"] = component
        if fields:
            e["fields"] = fields
        self.overrides.append(e)

    def template(self):
        """Everything but the position (and the name), as a key for rows."""
        return json.dumps([self.prefab, self.rotation, self.scale, self.extra, self.overrides],
                          sort_keys=True)

    def entry(self, with_place=True, with_rotation=True):
        e = {"prefab": self.prefab, "name": self.name}
        if "id" in self.extra:
            e["id"] = self.extra["id"]
        for k, v in self.extra.items():
            if k not in ("id", "components", "children"):
                e[k] = v
        t = {}
        if with_place:
            t["position"] = self.position
        if with_rotation and any(abs(x) > 1e-3 for x in self.rotation):
            t["rotation"] = self.rotation
        if self.scale is not None:
            t["scale"] = self.scale
        if t:
            e["transform"] = t
        if self.overrides:
            e["overrides"] = self.overrides
        for k in ("components", "children"):
            if k in self.extra:
                e[k] = self.extra[k]
        return e


def colour_override(inst, o, path, default):
    r = renderer(o) if o else None
    if r and r.get("color", default).upper() != default.upper():
        inst.override(path, "MeshRenderer", {"color": r["color"]})


def extra_components(inst, o, known):
    more = [c for c in o.get("components", []) if c["type"] not in known]
    if more:
        inst.extra["components"] = more


# Each recogniser returns an Instance or None.

def slab(o):
    if o.get("tag") != "RoadPatch" or not comps(o, "Breaker"):
        return None
    i = Instance("patches/RoadSlab", o, GAMEPLAY_TOL)
    sc = o["transform"].get("scale", [2.2, 0.12, 1.9])
    if not close(sc, [2.2, 0.12, 1.9]):
        i.scale = vec(sc)
    extra_components(i, o, {"MeshRenderer", "BoxCollider", "Breaker", "Fracture"})
    return i


def sand_hole(o):
    sand = child(o, "Sand")
    if base_name(o.get("name")) != "Hole" or not sand or sand.get("tag") != "SandPatch":
        return None
    return Instance("patches/SandHole", o, GAMEPLAY_TOL)


def tagged_patch(o):
    tag = o.get("tag")
    r = renderer(o)
    if tag not in ("SandPatch", "WetSand") or not r or not comps(o, "DissolveSphere"):
        return None
    sc = o["transform"].get("scale")
    if tag == "WetSand":
        prefab, default, keep_rot = "patches/WetPatch", [1.55, 0.05, 2.9], True
    elif r["mesh"] == "Sphere":
        prefab, default, keep_rot = "patches/SandMound", [2.1, 0.34, 2.1], False
    elif comps(o, "DissolveSphere")[0].get("charcoal"):
        prefab, default, keep_rot = "patches/AsphaltPatch", [4.0, 0.05, 2.6], True
    elif comps(o, "BoxCollider") and comps(o, "BoxCollider")[0].get("center"):
        prefab, default, keep_rot = "patches/PaintMark", [0.24, 0.015, 1.66], True
    else:
        prefab, default, keep_rot = "patches/RoughAsphalt", [2.6, 0.07, 1.85], True
    i = Instance(prefab, o, GAMEPLAY_TOL, keep_rotation=keep_rot)
    if sc and not close(sc, default, 0.01):
        i.scale = vec(sc)
    if prefab == "patches/PaintMark":
        box = comps(o, "BoxCollider")[0]
        if not close(box.get("size", [1, 1, 1]), [4.167, 26.667, 1], 0.01):
            i.override("", "BoxCollider", {"size": vec(box["size"]), "center": vec(box["center"])})
    return i


def rock(o):
    if o.get("tag") != "Rock":
        return None
    body = comps(o, "RigidBody")
    if comps(o, "SphereCollider"):
        i = Instance("props/Rock", o, GAMEPLAY_TOL,
                     scale_of=o["transform"].get("scale", [0.5, 0.5, 0.5]))
        if body and body[0].get("mass") != 40:
            i.override("", "RigidBody", {"mass": body[0]["mass"]})
        colour_override(i, child(o, "Stone"), "Stone", "#8D8378")
        return i
    box = comps(o, "BoxCollider")
    if box:
        i = Instance("props/Boulder", o, GAMEPLAY_TOL, scale_of=box[0]["size"])
        i.override("", "RigidBody", {"mass": body[0]["mass"]})
        return i
    return None


def marker(o):
    tag = o.get("tag")
    if tag not in ("ParkingCP", "ArrowPoint"):
        return None
    box = comps(o, "BoxCollider")
    mark = child(o, "Marker")
    if not box or not mark:
        return None
    prefab = "markers/ArrowPoint" if tag == "ArrowPoint" else "markers/ParkingCP"
    default = [9, 3, 3] if tag == "ArrowPoint" else [6, 3, 6]
    i = Instance(prefab, o, GAMEPLAY_TOL)
    i.extra.pop("active", None)  # the prefab's point is inactive, as every finish point is
    if o.get("active", True):
        i.extra["active"] = True
    size = box[0].get("size", [1, 1, 1])
    if not close(size, default):
        i.override("", "BoxCollider", {"size": vec(size)})
    mt = mark.get("transform", {})
    want = {"position": [0, -1.47, 0], "scale": [default[0], 0.04, default[2]]}
    got = {"position": vec(mt.get("position", [0, 0, 0])), "scale": vec(mt.get("scale", [1, 1, 1]))}
    if not (close(got["position"], want["position"]) and close(got["scale"], want["scale"])):
        i.override("Marker", transform=got)
    colour_override(i, mark, "Marker", "#3BD16F")
    if tag == "ArrowPoint":
        half = [size[0] / 2, size[2] / 2]
        for k, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)], 1):
            if child(o, "Post %d" % k) is None:
                continue
            p = [num(sx * half[0]), -0.75, num(sz * half[1])]
            if not close(p, [sx * 4.5, -0.75, sz * 1.5]):
                i.override("Post %d" % k, transform={"position": p})
        others = [k for k in o.get("children", []) if k["name"] != "Marker"
                  and not k["name"].startswith("Post ")]
    else:
        others = [k for k in o.get("children", []) if k["name"] != "Marker"]
    if others:
        i.extra["children"] = [convert(k) for k in others]
    extra_components(i, o, {"BoxCollider"})
    return i


def tree(o):
    trunk, crown = child(o, "Trunk"), child(o, "Crown")
    if not trunk or not crown or len(o.get("children", [])) > 3:
        return None
    top = child(o, "Crown Top")
    mesh = renderer(crown)["mesh"]
    if mesh == "Cone":
        prefab, crown_scale, colour = "props/Pine", [2.4, 3, 2.4], "#2F6B3A"
    elif top:
        prefab, crown_scale, colour = "props/BushyTree", [2.2, 2.4, 2.2], "#3E7D3A"
    else:
        prefab, crown_scale, colour = "props/Tree", [2.2, 2.0, 2.2], "#3F7D3A"
    height = trunk["transform"]["position"][1]
    width = crown["transform"]["scale"][0] / crown_scale[0]
    i = Instance(prefab, o, SCENERY_TOL, scale_of=[width, height, width])
    if close(i.scale, [1, 1, 1], 0.01):
        i.scale = None
    colour_override(i, crown, "Crown", colour)
    return i


def cone(o):
    kids = o.get("children", [])
    if base_name(o.get("name")) != "Cone" or not kids:
        return None
    if not any(renderer(k) and renderer(k)["mesh"] == "Cone" for k in kids):
        return None
    return Instance("props/Cone", o, SCENERY_TOL)


def barrier(o):
    names = {k.get("name") for k in o.get("children", [])}
    if base_name(o.get("name")) != "Barrier" or not ({"Leg L", "Leg Left"} & names):
        return None
    i = Instance("props/Barrier", o, SCENERY_TOL)
    box = comps(o, "BoxCollider")
    if box:
        i.extra["components"] = box
    return i


def house(o):
    walls = child(o, "Walls")
    if base_name(o.get("name")) != "House" or not walls or not child(o, "Roof"):
        return None
    ws = walls["transform"]["scale"]
    i = Instance("props/House", o, SCENERY_TOL, scale_of=[ws[0] / 6, ws[1] / 3.2, ws[2] / 5])
    if close(i.scale, [1, 1, 1], 0.01):
        i.scale = None
    colour_override(i, walls, "Walls", "#E2C9A6")
    return i


def lamp(o):
    if not (child(o, "Pole") and child(o, "Arm") and child(o, "Light")):
        return None
    return Instance("props/StreetLamp", o, SCENERY_TOL)


def works_sign(o):
    if base_name(o.get("name")) != "Works Sign":
        return None
    return Instance("props/WorksSign", o, SCENERY_TOL)


def works_area(o):
    if o.get("tag") != "SandContainer" or o.get("children") or not comps(o, "BoxCollider"):
        return None
    i = Instance("markers/WorksArea", o, GAMEPLAY_TOL)
    i.override("", "BoxCollider", {"size": vec(comps(o, "BoxCollider")[0]["size"])})
    return i


def finish_banner(o):
    if not (child(o, "Banner") and child(o, "Pole Left") and child(o, "Pole Right")):
        return None
    i = Instance("markers/FinishBanner", o, GAMEPLAY_TOL)
    i.extra.pop("active", None)
    if o.get("active", True):
        i.extra["active"] = True
    return i


ROAD_PIECES = [  # name pattern, prefab, colour, mesh
    (r"^(Asphalt|Road( \d+)?|Approach|Seg( \d+)?)$", "road/Asphalt", "#2C2E31", "Cube"),
    (r"^(Edge|Edge Line|Edge [EW]\d+|Dash|Dash \w+|Centre Dash|Line)$", "road/Line", "#F2F2F2", "Cube"),
    (r"^Kerb( [LR])?( \d+)?$", "road/Kerb", "#9A8F80", "Cube"),
    (r"^Shoulder$", "road/Shoulder", "#9C8B6E", "Cube"),
    (r"^Joint( \d+)?$", "road/Joint", "#8A7F6D", "Cylinder"),
]


def road_piece(o):
    r = renderer(o)
    if not r or o.get("children") or len(o.get("components", [])) != 1 or o.get("tag"):
        return None
    for pattern, prefab, colour, mesh in ROAD_PIECES:
        if re.match(pattern, o.get("name", "")) and r["mesh"] == mesh:
            if r.get("castShadows", True) is False and prefab == "road/Asphalt":
                prefab, colour = "road/Gravel", "#8A7F6D"
            i = Instance(prefab, o, SCENERY_TOL, scale_of=o.get("transform", {}).get("scale"))
            i.position = vec(o["transform"]["position"])
            colour_override(i, o, "", colour)
            return i
    return None


RECOGNISERS = [slab, sand_hole, tagged_patch, rock, marker, tree, cone, barrier, house, lamp,
               works_sign, works_area, finish_banner, road_piece]


def recognise(o):
    for r in RECOGNISERS:
        i = r(o)
        if i:
            return i
    return None


# --- rows ----------------------------------------------------------------------------------

def yaw_of(d):
    return math.degrees(math.atan2(d[0], d[2]))


def lay(points, count):
    """The places a row along `points` gives `count` copies (as the loader lays them)."""
    at = [0.0]
    for a, b in zip(points, points[1:]):
        at.append(at[-1] + math.dist(a, b))
    length = at[-1]
    spacing = length / (count - 1) if count > 1 else 0
    out, seg = [], 0
    for k in range(count):
        d = min(length, spacing * k)
        while seg + 2 < len(points) and at[seg + 1] < d:
            seg += 1
        span = at[seg + 1] - at[seg]
        t = (d - at[seg]) / span if span > 0 else 0
        a, b = points[seg], points[seg + 1]
        out.append(([a[j] + (b[j] - a[j]) * t for j in range(3)],
                    yaw_of([b[j] - a[j] for j in range(3)])))
    return out


def simplify(points, tol):
    """Douglas-Peucker: the fewest corners within tol of the points."""
    if len(points) < 3:
        return list(points)
    a, b = points[0], points[-1]
    ab = [b[j] - a[j] for j in range(3)]
    ln = math.sqrt(sum(x * x for x in ab)) or 1e-9
    worst, at = -1, 0
    for k, p in enumerate(points[1:-1], 1):
        ap = [p[j] - a[j] for j in range(3)]
        t = max(0, min(1, sum(ap[j] * ab[j] for j in range(3)) / (ln * ln)))
        d = math.dist(p, [a[j] + ab[j] * t for j in range(3)])
        if d > worst:
            worst, at = d, k
    if worst <= tol:
        return [a, b]
    return simplify(points[:at + 1], tol)[:-1] + simplify(points[at:], tol)


def angle_diff(a, b):
    return abs((a - b + 180) % 360 - 180)


def fit_row(run):
    """A row for the run, or None: (corners, face) laying each copy near its place."""
    pts = [i.position for i in run]
    tol = run[0].tol
    rots = [i.rotation for i in run]
    same_turn = all(close(r, rots[0], 0.05) for r in rots)
    for corner_tol in (tol / 4, tol / 2):
        corners = simplify(pts, corner_tol)
        laid = lay(corners, len(run))
        if any(math.dist(p, q) > tol for p, (q, _) in zip(pts, laid)):
            continue
        if same_turn:
            return corners, False
        if all(abs(r[0]) < 0.05 and abs(r[2]) < 0.05 for r in rots) and \
                all(angle_diff(r[1], y) <= (8 if tol <= GAMEPLAY_TOL else 10)
                    for r, (_, y) in zip(rots, laid)):
            return corners, True
    return None


def row_key(i, loose_turn):
    if not loose_turn:
        return i.template()
    return json.dumps([i.prefab, i.extra, i.overrides], sort_keys=True)


def similar_scale(a, b):
    if a.scale is None or b.scale is None:
        return a.scale == b.scale
    return all(abs(x - y) <= 0.07 * max(abs(x), abs(y), 0.05) for x, y in zip(a.scale, b.scale))


def eligible(it):
    return isinstance(it, Instance) and "id" not in it.extra and not it.extra.get("children")


def rows_of(items):
    """Rows and single entries for a list of converted children. Pieces laid in turn (a dash
    and a mark, a left and a right patch) are taken as lanes, each its own row."""
    out, k = [], 0
    while k < len(items):
        if not eligible(items[k]):
            out.extend(rows_in_lane(items[k:k + 1]))
            k += 1
            continue
        j = k
        while j < len(items) and eligible(items[j]):
            j += 1
        block = items[k:j]
        best = None
        for stride in (1, 2, 3, 4):
            if stride > 1 and len(block) < 2 * stride:
                break
            entries = []
            for r in range(stride):
                entries.extend(rows_in_lane(block[r::stride]))
            if best is None or len(entries) < len(best):
                best = entries
        out.extend(best)
        k = j
    return out


def rows_in_lane(items):
    """Splits a list of converted children into rows and single entries."""
    out, k = [], 0
    while k < len(items):
        it = items[k]
        if not isinstance(it, Instance) or "id" in it.extra or it.extra.get("children"):
            out.append(it.entry() if isinstance(it, Instance) else it)
            k += 1
            continue
        # the longest run from k that lays as one row
        best, best_fit = 1, None
        j = k + 1
        while j < len(items):
            nxt = items[j]
            if not isinstance(nxt, Instance) or "id" in nxt.extra or nxt.extra.get("children"):
                break
            if row_key(nxt, True) != row_key(it, True) or not similar_scale(nxt, it):
                break
            j += 1
            if j - k >= 3:
                f = fit_row(items[k:j])
                if f:
                    best, best_fit = j - k, f
                elif j - k > best + 6:
                    break
        if best_fit:
            run = items[k:k + best]
            corners, face = best_fit
            e = run[0].entry(with_place=False, with_rotation=not face)
            e["name"] = base_name(run[0].name)
            if run[0].scale is not None:
                e.setdefault("transform", {})["scale"] = [
                    num(max(i.scale[c] for i in run)) for c in range(3)]
            row = {"along": [vec(c) for c in corners], "count": len(run)}
            if face:
                row["face"] = True
            e["row"] = row
            out.append(e)
            k += best
        else:
            out.append(it.entry())
            k += 1
    return out


# --- whole files ---------------------------------------------------------------------------

def convert(o):
    i = recognise(o)
    if i:
        return i.entry()
    e = {k: v for k, v in o.items() if k != "children"}
    if "transform" in e:
        t = {}
        for k, v in e["transform"].items():
            v = vec(v)
            if k == "position" and close(v, [0, 0, 0]):
                continue
            if k == "rotation" and close(v, [0, 0, 0]):
                continue
            if k == "scale" and close(v, [1, 1, 1]):
                continue
            t[k] = v
        if t:
            e["transform"] = t
        else:
            del e["transform"]
    if "children" in o:
        e["children"] = rows_of([recognise(k) or convert(k) for k in o["children"]])
    return e


def write(v, indent=0, width=110):
    """JSON with short things on one line and long lists one entry a line."""
    flat = json.dumps(v, separators=(", ", ": "))
    if len(flat) + indent <= width or not isinstance(v, (dict, list)) or not v:
        return flat
    pad, end = " " * (indent + 1), " " * indent
    if isinstance(v, list):
        return "[\n" + ",\n".join(pad + write(x, indent + 1, width) for x in v) + "\n" + end + "]"
    parts = [pad + json.dumps(k) + ": " + write(x, indent + 1, width) for k, x in v.items()]
    return "{\n" + ",\n".join(parts) + "\n" + end + "}"


def read_old(rev, n):
    text = subprocess.run(["git", "show", "%s:content/levels/road/%02d.json" % (rev, n)],
                          check=True, capture_output=True, text=True).stdout
    return json.loads(text)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--from", dest="rev", default=OLD_REV)
    ap.add_argument("--out", default="content/levels/road")
    ap.add_argument("levels", nargs="*", type=int, default=list(range(1, 11)))
    a = ap.parse_args()
    for n in a.levels:
        doc = read_old(a.rev, n)
        new = {"objects": [convert(o) for o in doc["objects"]]}
        with open("%s/%02d.json" % (a.out, n), "w") as f:
            f.write(write(new) + "\n")
        print("road %02d written" % n, file=sys.stderr)


if __name__ == "__main__":
    main()
