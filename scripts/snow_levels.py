#!/usr/bin/env python3
"""Writes the Snow mode: content/levels/snow/NN.json, the SnowMode records of the level
controller (content/scenes/GamePlay/controller.json), their includes in
content/scenes/GamePlay.json and the autoplay solutions content/solutions/snow/NN.json.

Each level below is its design: the pieces it lays out, its objectives, its time, and how the
autoplay plays it. Run it from the repository root after editing a level:
    python3 scripts/snow_levels.py
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")

HUD = {"path": "HUD"}
CONTROLLER = {"ref": "controller"}
EXCAVATOR_BUCKET = {"path": "Vehicles/Excavator/Base/Body/Arm/Bucket"}


# ---- pieces -------------------------------------------------------------------------------

def T(pos=None, rot=None, scale=None):
    t = {}
    if pos is not None:
        t["position"] = pos
    if rot is not None:
        t["rotation"] = rot
    if scale is not None:
        t["scale"] = scale
    return t


def box(name, pos, scale, color, collider=False, rot=None, mesh="Cube"):
    comps = [{"type": "MeshRenderer", "mesh": mesh, "color": color}]
    if collider:
        comps.append({"type": "BoxCollider"})
    return {"name": name, "transform": T(pos, rot, scale), "components": comps}


def prefab(kind, name, pos=None, rot=None, scale=None, **extra):
    o = {"prefab": kind, "name": name}
    t = T(pos, rot, scale)
    if t:
        o["transform"] = t
    o.update(extra)
    return o


def road(name, x, z0, z1, width=8, along_x=False):
    """A straight snowy road from z0 to z1 at x (or, along_x, from x0=z0 to x1=z1 at z=x)."""
    length = abs(z1 - z0)
    mid = (z0 + z1) / 2
    if along_x:
        return prefab("snow/SnowRoad", name, [mid, 0.015, x], scale=[length, 0.03, width])
    return prefab("snow/SnowRoad", name, [x, 0.015, mid], scale=[width, 0.03, length])


def banks(name, x, z0, z1, half_width=5.2, along_x=False):
    """Snow banks on both sides of a straight road (solid: they keep a vehicle on it)."""
    length = abs(z1 - z0)
    mid = (z0 + z1) / 2
    out = []
    for side in (-1, 1):
        if along_x:
            out.append(prefab("snow/SnowBank", name, [mid, 0.45, x + side * half_width],
                              scale=[length, 0.9, 1.2]))
        else:
            out.append(prefab("snow/SnowBank", name, [x + side * half_width, 0.45, mid],
                              scale=[1.2, 0.9, length]))
    return out


def pines(name, points):
    return [prefab("snow/SnowyPine", name, [x, 0, z], scale=[s, s, s]) for x, z, s in points]


def pine_row(name, x0, z0, x1, z1, count):
    return {"prefab": "snow/SnowyPine", "name": name,
            "row": {"along": [[x0, 0, z0], [x1, 0, z1]], "count": count}}


def checkpoint(lvl, k, pos, size=(6, 3, 6)):
    return {"prefab": "markers/ParkingCP", "name": f"Finish {k}", "id": f"snow_{lvl:02d}_finish_{k}",
            "transform": T([pos[0], 1.5, pos[1]]),
            "overrides": [{"component": "BoxCollider", "fields": {"size": list(size)}},
                          {"path": "Marker", "transform": {"position": [0, -1.47, 0],
                                                           "scale": [size[0], 0.04, size[2]]}}]}


def arrow_point(lvl, k, pos, turn=0):
    return {"prefab": "markers/ArrowPoint", "name": f"Finish {k}", "id": f"snow_{lvl:02d}_finish_{k}",
            "transform": T([pos[0], 1.5, pos[1]], [0, turn, 0])}


def call(target, component, op, arg=None):
    c = {"target": target, "component": component, "op": op}
    if arg is not None:
        c["arg"] = arg
    return c


def task_done():
    return call(HUD, "GamePlay", "DoTaskComplete")


def icy_stop(lvl, pos, vehicle, tag, size=(8, 2, 6)):
    """An icy stretch: the vehicle that drives onto it is held by drag 10 (it slides to a halt)."""
    ident = f"snow_{lvl:02d}_ice"
    return {"name": "Icy Stop", "id": ident, "transform": T([pos[0], 0, pos[1]]),
            "components": [
                {"type": "SnowModeSpecificFunctions"},
                {"type": "BoxCollider", "isTrigger": True, "size": list(size), "center": [0, 1, 0]},
                {"type": "EventTriggerer", "TagToCompare": tag, "avoidMultipleCalls": True,
                 "onTriggerEnter": [call({"ref": ident}, "SnowModeSpecificFunctions",
                                         "StopVehiclewithDrag", {"ref": f"vehicle_{vehicle}"})]}],
            "children": [prefab("snow/IcePatch", "Ice", [0, 0.035, 0],
                                scale=[size[0], 0.01, size[2]])]}


def level_root(lvl, vehicle, children, arrow=True):
    comps = []
    if arrow:
        comps.append({"type": "OnEnableDisable", "Enable": [
            call({"ref": f"vehicle_{vehicle}"}, "CollisionHandler", "SetTargetArrow"),
            call({"ref": f"vehicle_{vehicle}"}, "CollisionHandler", "EnableDisableTargetArrow", True)]})
    root = {"name": f"Snow {lvl:02d}", "id": f"snow_{lvl:02d}", "active": False}
    if comps:
        root["components"] = comps
    root["children"] = children
    return {"objects": [root]}


def spawn(lvl, pos, turn=0, y=0.6):
    return {"name": "Spawn", "id": f"snow_{lvl:02d}_spawn", "transform": T([pos[0], y, pos[1]], [0, turn, 0])}


def record(lvl, objectives, minutes, seconds, band=20):
    return {"LevelObject": {"ref": f"snow_{lvl:02d}"},
            "PrimaryPlayer": {"SpawnPoint": {"ref": f"snow_{lvl:02d}_spawn"}},
            "Objectives": [{"FinishPoint": {"ref": f"snow_{lvl:02d}_finish_{k}"}, "Instruction": text}
                           for k, text in enumerate(objectives, 1)],
            "isTimeBased": True, "Minutes": minutes, "Seconds": seconds,
            "GiveReward": True, "RewardLevels": [{"MinTime": band, "MaxTime": 100}]}


def drive(points, speed=25, within=2.5, stop=True, reverse=False, timeout=None):
    s = {"drive": [list(p) for p in points], "speed": speed, "within": within, "stop": stop}
    if reverse:
        s["reverse"] = True
    if timeout:
        s["timeout"] = timeout
    return s


LEVELS = []


def level(fn):
    LEVELS.append(fn)
    return fn


# ---- the levels ---------------------------------------------------------------------------

@level
def snow_01():
    """First snow: the utility truck leaves the depot, follows the arrow to the salt shed."""
    n = 1
    kids = [spawn(n, (0, -50)),
            road("Depot Road", 0, -56, 10), *banks("Bank", 0, -40, 4),
            road("Shed Road", 14, -4, 30, along_x=True),
            box("Depot", [-9, 2, -52], [8, 4, 10], "#6F7B86", collider=True),
            box("Depot Roof", [-9, 4.2, -52], [8.4, 0.4, 10.4], "#F4F7FB"),
            box("Salt Shed", [34, 2.5, 14], [8, 5, 8], "#8A5A3C", collider=True),
            box("Salt Shed Roof", [34, 5.2, 14], [8.6, 0.4, 8.6], "#F4F7FB"),
            box("Salt Heap", [34, 0.8, 8.5], [3, 1.6, 2.5], "#D9DDE2", mesh="Sphere"),
            pine_row("Pine", -10, -36, -10, 6, 6), pine_row("Pine", 10, -36, 10, -10, 4),
            pine_row("Pine", 6, 24, 30, 24, 4),
            arrow_point(n, 1, (0, 0)), checkpoint(n, 2, (26, 14))]
    rec = record(n, ["WINTER IS HERE! DRIVE THE UTILITY TRUCK OUT OF THE DEPOT WITH GAS AND STEER WITH ← →: "
                     "FOLLOW THE ARROW TO THE GREEN GATE.",
                     "TURN RIGHT TO THE SALT SHED AND STOP ON THE GREEN MARK (BRAKE)."], 1, 30)
    sol = [{"wait": 1.0}, drive([(0, -30), (0, -10), (0, 0)], stop=False),
           drive([(3, 10), (12, 14), (26, 14)], speed=18)]
    return kids, rec, sol, "Snow 1: drive up the depot road through the gate, turn right to the salt shed."


@level
def snow_02():
    """The icy yard: the trailer truck drives into the goods yard, whose ice holds it on the bay."""
    n = 2
    kids = [spawn(n, (0, -45)),
            road("Yard Road", 0, -52, 30), *banks("Bank", 0, -40, 12),
            box("Yard Fence", [-8, 1, 26], [0.3, 2, 16], "#5A6470", collider=True),
            box("Yard Fence", [8, 1, 26], [0.3, 2, 16], "#5A6470", collider=True),
            box("Yard Wall", [0, 1.5, 35], [16.3, 3, 0.4], "#5A6470", collider=True),
            box("Goods Shed", [0, 3, 42], [18, 6, 10], "#7C8C99", collider=True),
            box("Goods Shed Roof", [0, 6.2, 42], [18.6, 0.4, 10.6], "#F4F7FB"),
            prefab("props/WorksSign", "Ice Sign", [5.5, 0, 10]),
            pine_row("Pine", -11, -40, -11, 10, 6), pine_row("Pine", 11, -40, 11, 10, 6),
            arrow_point(n, 1, (0, 14)),
            icy_stop(n, (0, 24), 2, "Untagged", size=(10, 2, 8)),
            checkpoint(n, 2, (0, 26), size=(8, 3, 6))]
    rec = record(n, ["THE TRAILER TRUCK BRINGS SALT FOR THE ROADS. DRIVE (GAS, ← →) UP TO THE GREEN YARD GATE.",
                     "THE YARD IS ICE! DRIVE SLOWLY ONTO THE BLUE ICE: IT HOLDS THE TRUCK ON THE GREEN BAY."],
                 1, 30)
    sol = [{"wait": 1.0}, drive([(0, -20), (0, 14)], speed=25, stop=False),
           drive([(0, 26)], speed=10)]
    return kids, rec, sol, "Snow 2: straight up to the yard gate, then slowly onto the ice of the bay."


@level
def snow_03():
    """Ten lumps: the utility truck pushes ten snow lumps down two lanes into the snow area."""
    n = 3
    area = f"snow_{n:02d}_area"
    lumps = []
    for lane, x in enumerate((-2.7, 2.7)):
        lumps.append({"prefab": "patches/SnowHeap", "name": ("Left Lump", "Right Lump")[lane], "id": f"snow_{n:02d}_lump_{lane + 1}",
                      "row": {"along": [[x, 0, 0], [x, 0, 12]], "count": 5}})
    kids = [spawn(n, (0, -30)),
            road("Car Park", 0, -36, 24, width=10),
            prefab("snow/SnowBank", "Lane Bank", [-5.6, 0.45, 6], scale=[1.2, 0.9, 36]),
            prefab("snow/SnowBank", "Lane Bank", [5.6, 0.45, 6], scale=[1.2, 0.9, 36]),
            prefab("snow/SnowBank", "Lane Divider", [0, 0.45, 10], scale=[0.8, 0.9, 22]),
            *lumps,
            {"prefab": "snow/SnowArea", "name": "Snow Area", "id": area, "transform": T([0, 0.02, 28]),
             "components": [
                 {"type": "BoxCollider", "isTrigger": True, "size": [11, 3, 7], "center": [0, 1.5, 0]},
                 {"type": "SnowTrigger", "NumberofSnow": 10,
                  "CustomCallCollisionCompletes": [task_done()]}]},
            box("Area Wall", [0, 1, 31.8], [12, 2, 0.6], "#DDE6EE", collider=True),
            box("Area Wall", [-6.2, 1, 28], [0.6, 2, 8], "#DDE6EE", collider=True),
            box("Area Wall", [6.2, 1, 28], [0.6, 2, 8], "#DDE6EE", collider=True),
            box("Shop", [-12, 2.5, 10], [8, 5, 14], "#9A6B4F", collider=True),
            box("Shop Roof", [-12, 5.2, 10], [8.6, 0.4, 14.6], "#F4F7FB"),
            pine_row("Pine", 11, -30, 11, 30, 7),
            checkpoint(n, 1, (0, -14), size=(10, 3, 4)),
            {"name": "Snow Area Sign", "id": f"snow_{n:02d}_finish_2", "active": False,
             "transform": T([0, 0, 31.4]),
             "children": [box("Board", [0, 3, 0], [4, 1, 0.1], "#2F9E4F"),
                          box("Post", [-1.8, 1.5, 0], [0.12, 3, 0.12], "#555555"),
                          box("Post", [1.8, 1.5, 0], [0.12, 3, 0.12], "#555555")]}]
    rec = record(n, ["THE SHOP CAR PARK IS FULL OF SNOW. DRIVE (GAS, ← →) TO THE GREEN LINE IN FRONT OF THE LUMPS.",
                     "PUSH ALL 10 SNOW LUMPS INTO THE BLUE SNOW AREA WITH THE FRONT OF THE TRUCK: ONE LANE AT A TIME, "
                     "REV TO BACK UP. WHEN THE BAR IS FULL, DRIVE INTO THE AREA ONCE MORE."], 2, 30)
    sol = [{"wait": 1.0}, drive([(0, -20), (-2.7, -12)], speed=18, stop=False),
           drive([(-2.7, 0), (-2.7, 12), (-2.7, 23)], speed=10, within=2.0, stop=False),
           {"axis": "Horizontal", "value": 0}, {"axis": "Vertical", "value": 0.4, "seconds": 2.5},
           drive([(-2.7, 14), (-2.7, -14)], reverse=True, speed=12, within=2.0),
           drive([(0, -9), (2.7, -4), (2.7, 0), (2.7, 12), (2.7, 23)], speed=10, within=2.0, stop=False),
           {"axis": "Horizontal", "value": 0}, {"axis": "Vertical", "value": 0.4, "seconds": 2.5},
           {"until": {"counter": "RocksNeedToClear", "atMost": 0}, "timeout": 10},
           drive([(2.7, 15)], reverse=True, speed=10, within=2.0),
           drive([(2.7, 20), (2.7, 27)], speed=10, within=2.0)]
    return kids, rec, sol, "Snow 3: push the left lane, back out, push the right lane; drive into the area once more."


def _write(path, data, compact_levels=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    records = []
    includes = []
    for fn in LEVELS:
        n = int(fn.__name__.split("_")[1])
        kids, rec, sol, about = fn()
        vehicle = {1: 0, 2: 2, 3: 0, 4: 0, 5: 2, 6: 0, 7: 5, 8: 2, 9: 5, 10: 1, 11: 2, 12: 1, 13: 5}[n]
        arrow = getattr(fn, "arrow", True)
        _write(os.path.join(CONTENT, "levels", "snow", f"{n:02d}.json"), level_root(n, vehicle, kids, arrow))
        _write(os.path.join(CONTENT, "solutions", "snow", f"{n:02d}.json"), {"about": about, "steps": sol})
        records.append(rec)
        includes.append({"include": f"levels/snow/{n:02d}.json", "when": f"SnowMode {n}", "ids": f"snow_{n:02d}"})

    write_records(records)
    write_includes(includes)


def write_records(records):
    """The SnowMode list of the level controller, written in place (the rest of the file stays)."""
    path = os.path.join(CONTENT, "scenes", "GamePlay", "controller.json")
    lines = open(path).read().split("\n")
    block = json.dumps(records, indent=1, ensure_ascii=False).split("\n")
    block = ['     "SnowMode": ' + block[0]] + ["     " + b for b in block[1:]]
    block[-1] += ","
    start = next((i for i, l in enumerate(lines) if l.startswith('     "SnowMode": [')), None)
    if start is not None:
        end = next(i for i in range(start, len(lines)) if lines[i] == "     ],")
        lines[start:end + 1] = block
    else:
        at = next(i for i, l in enumerate(lines) if l.startswith('     "ReasonBased"'))
        lines[at:at] = block
    open(path, "w").write("\n".join(lines))


def write_includes(includes):
    """The snow levels' includes at the end of the gameplay scene's Levels list."""
    path = os.path.join(CONTENT, "scenes", "GamePlay.json")
    lines = [l for l in open(path).read().split("\n") if '"levels/snow/' not in l]
    at = next(i for i, l in enumerate(lines) if l.startswith('    {"include": "levels/'))
    while lines[at + 1].startswith('    {"include": "levels/'):
        at += 1
    if not lines[at].endswith(","):
        lines[at] += ","
    new = ["    " + json.dumps(inc) + "," for inc in includes]
    new[-1] = new[-1][:-1]
    lines[at + 1:at + 1] = new
    open(path, "w").write("\n".join(lines))


if __name__ == "__main__":
    main()
