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
EXCAVATOR_SNOW_LOAD = {"path": "Vehicles/Excavator/Base/Body/Arm/Bucket/Snow Load"}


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
    kids = [spawn(n, (0, -90)),
            road("Depot Road", 0, -96, 10), *banks("Bank", 0, -80, 4),
            pine_row("Pine", -10, -90, -10, -42, 5), pine_row("Pine", 10, -90, 10, -42, 5),
            road("Shed Road", 14, -4, 30, along_x=True),
            box("Depot", [-9, 2, -92], [8, 4, 10], "#6F7B86", collider=True),
            box("Depot Roof", [-9, 4.2, -92], [8.4, 0.4, 10.4], "#F4F7FB"),
            box("Salt Shed", [34, 2.5, 14], [8, 5, 8], "#8A5A3C", collider=True),
            box("Salt Shed Roof", [34, 5.2, 14], [8.6, 0.4, 8.6], "#F4F7FB"),
            box("Salt Heap", [34, 0.8, 8.5], [3, 1.6, 2.5], "#D9DDE2", mesh="Sphere"),
            pine_row("Pine", -10, -36, -10, 6, 6), pine_row("Pine", 10, -36, 10, -10, 4),
            pine_row("Pine", 6, 24, 30, 24, 4),
            arrow_point(n, 1, (0, 0)), checkpoint(n, 2, (26, 14))]
    rec = record(n, ["WINTER IS HERE! DRIVE THE UTILITY TRUCK OUT OF THE DEPOT WITH GAS AND THE STEERING ARROWS: "
                     "FOLLOW THE ARROW TO THE GREEN GATE.",
                     "TURN RIGHT TO THE SALT SHED AND STOP ON THE GREEN MARK (BRAKE)."], 2, 0)
    sol = [{"wait": 1.0}, drive([(0, -70), (0, -30), (0, -10), (0, 0)], stop=False),
           drive([(3, 10), (12, 14), (26, 14)], speed=18)]
    return kids, rec, sol, "Snow 1: drive up the depot road through the gate, turn right to the salt shed."


@level
def snow_02():
    """The icy yard: the trailer truck drives into the goods yard, whose ice holds it on the bay."""
    n = 2
    kids = [spawn(n, (0, -85)),
            road("Yard Road", 0, -92, 30), *banks("Bank", 0, -80, 12),
            pine_row("Pine", -11, -85, -11, -45, 4), pine_row("Pine", 11, -85, 11, -45, 4),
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
    rec = record(n, ["THE TRAILER TRUCK BRINGS SALT FOR THE ROADS. DRIVE WITH GAS AND THE STEERING ARROWS UP TO THE GREEN YARD GATE.",
                     "THE YARD IS ICE! DRIVE SLOWLY ONTO THE BLUE ICE: IT HOLDS THE TRUCK ON THE GREEN BAY."],
                 2, 0)
    sol = [{"wait": 1.0}, drive([(0, -60), (0, -20), (0, 14)], speed=25, stop=False),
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
    rec = record(n, ["THE SHOP CAR PARK IS FULL OF SNOW. DRIVE WITH GAS AND THE STEERING ARROWS TO THE GREEN LINE IN FRONT OF THE LUMPS.",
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


@level
def snow_04():
    """The village round: three stops through the snowy village, a different turn at each."""
    n = 4
    kids = [spawn(n, (0, -42)),
            road("Main Street", 0, -48, 8), road("Shop Street", 4, -4, 34, along_x=True),
            road("Church Lane", 30, 0, 44),
            prefab("road/Joint", "Corner", [0, 0.02, 4], scale=[8, 0.03, 8],
                   overrides=[{"component": "MeshRenderer", "fields": {"color": "#8C949E"}}]),
            prefab("road/Joint", "Corner", [30, 0.02, 4], scale=[8, 0.03, 8],
                   overrides=[{"component": "MeshRenderer", "fields": {"color": "#8C949E"}}]),
            prefab("snow/SnowHouse", "House", [-9, 0, -30], [0, 90, 0]),
            prefab("snow/SnowHouse", "School", [-9, 0, -16], [0, 90, 0], [1.4, 1.2, 1.2]),
            prefab("snow/SnowHouse", "House", [9, 0, -26], [0, -90, 0]),
            prefab("snow/SnowHouse", "Shop", [18, 0, 13], [0, 180, 0]),
            prefab("snow/SnowHouse", "House", [10, 0, -5]),
            prefab("snow/SnowHouse", "House", [39, 0, 22], [0, -90, 0]),
            box("Church", [21, 3, 38], [8, 6, 12], "#C9C2B6", collider=True),
            box("Church Tower", [21, 6, 30], [3, 12, 3], "#B8B0A3", collider=True),
            box("Church Roof", [21, 6.3, 38], [8.6, 0.6, 12.6], "#F4F7FB"),
            prefab("props/StreetLamp", "Lamp", [4.8, 0, -20]), prefab("props/StreetLamp", "Lamp", [4.8, 0, -2]),
            prefab("props/StreetLamp", "Lamp", [20, 0, 8.8]),
            pine_row("Pine", -12, 0, -12, 30, 4), pine_row("Pine", 40, -10, 40, 8, 3),
            checkpoint(n, 1, (0, -16)), checkpoint(n, 2, (18, 4)), checkpoint(n, 3, (30, 34))]
    rec = record(n, ["THE VILLAGE HAS SNOWED IN. DRIVE THE UTILITY TRUCK TO THE SCHOOL STOP (GREEN MARK) "
                     "WITH GAS AND THE STEERING ARROWS.",
                     "NOW TURN RIGHT AT THE END OF MAIN STREET AND STOP AT THE SHOP.",
                     "LAST ONE: TURN LEFT INTO CHURCH LANE AND STOP AT THE CHURCH."], 2, 0)
    sol = [{"wait": 1.0}, drive([(0, -30), (0, -16)], speed=22),
           drive([(0, -4), (3, 3), (9, 4), (18, 4)], speed=16),
           drive([(24, 4), (29, 8), (30, 16), (30, 34)], speed=18)]
    return kids, rec, sol, "Snow 4: school stop, right turn to the shop, left turn to the church."


@level
def snow_05():
    """The bracket: the trailer truck stops at the dock; the bracket of the gate swings open."""
    n = 5
    gate = f"snow_{n:02d}_bracket"
    dock = f"snow_{n:02d}_dock"
    kids = [spawn(n, (0, -85)),
            road("Dock Road", 0, -92, 40), *banks("Bank", 0, -86, 2),
            pine_row("Pine", -11, -85, -11, -45, 4), pine_row("Pine", 11, -85, 11, -45, 4),
            box("Warehouse Wall", [-8.5, 3, 33], [7, 6, 0.5], "#6B7785", collider=True),
            box("Warehouse Wall", [8.5, 3, 33], [7, 6, 0.5], "#6B7785", collider=True),
            box("Warehouse Side", [-12, 3, 41], [0.5, 6, 16], "#6B7785", collider=True),
            box("Warehouse Side", [12, 3, 41], [0.5, 6, 16], "#6B7785", collider=True),
            box("Warehouse Back", [0, 3, 49], [24, 6, 0.5], "#6B7785", collider=True),
            box("Warehouse Roof", [0, 6.3, 41], [24.6, 0.6, 16.6], "#F4F7FB"),
            box("Gate Post", [-5.2, 1, 22], [0.4, 2, 0.4], "#333333", collider=True),
            box("Gate Post", [5.2, 1, 22], [0.4, 2, 0.4], "#333333", collider=True),
            {"name": "Gate Bracket", "id": gate, "transform": T([-4.8, 1.4, 22]),
             "components": [{"type": "TweenAnimation", "playOnStart": False,
                             "steps": [{"kind": "LocalRotation", "to": [0, 0, 80], "duration": 2,
                                        "ease": "OutQuad"}]}],
             "children": [box("Arm", [4.8, 0, 0], [9.6, 0.3, 0.3], "#E63946", collider=True),
                          box("Stripe", [2.4, 0, 0], [1, 0.32, 0.32], "#F4F4F4"),
                          box("Stripe", [6.4, 0, 0], [1, 0.32, 0.32], "#F4F4F4")]},
            {"name": "Dock Sensor", "id": dock, "transform": T([0, 0, 12]),
             "components": [{"type": "SnowModeSpecificFunctions"},
                            {"type": "BoxCollider", "isTrigger": True, "size": [8, 3, 5], "center": [0, 1.5, 0]},
                            {"type": "EventTriggerer", "TagToCompare": "Untagged", "avoidMultipleCalls": True,
                             "onTriggerEnter": [call({"ref": dock}, "SnowModeSpecificFunctions",
                                                     "PlayTruckBracketOpenAnim", {"ref": gate})]}]},
            box("Dock Hut", [-8, 1.5, 12], [3, 3, 3], "#C0392B", collider=True),
            box("Dock Hut Roof", [-8, 3.1, 12], [3.4, 0.3, 3.4], "#F4F7FB"),
            pine_row("Pine", -11, -40, -11, 0, 5), pine_row("Pine", 11, -40, 11, 4, 5),
            checkpoint(n, 1, (0, 12), size=(8, 3, 5)), arrow_point(n, 2, (0, 40))]
    rec = record(n, ["TAKE THE SALT TO THE WAREHOUSE. DRIVE THE TRAILER TRUCK WITH GAS AND THE STEERING ARROWS TO THE GREEN DOCK MARK "
                     "AND STOP (BRAKE).",
                     "THE GATE BRACKET SWINGS UP. DRIVE THROUGH THE GATE INTO THE WAREHOUSE."], 2, 0)
    sol = [{"wait": 1.0}, drive([(0, -60), (0, -20), (0, 12)], speed=25),
           {"wait": 2.5}, drive([(0, 30), (0, 40)], speed=14)]
    return kids, rec, sol, "Snow 5: stop at the dock, wait for the bracket to swing up, drive into the warehouse."


@level
def snow_06():
    """The drift: one big snowdrift blocks the lane; push it down the lane into the ditch."""
    n = 6
    kids = [spawn(n, (0, -80)),
            road("Forest Lane", 0, -86, 22), pine_row("Pine", -8, -80, -8, -50, 4),
            pine_row("Pine", 8, -80, 8, -50, 4), *banks("Bank", 0, -20, 22, half_width=4.6),
            {"prefab": "patches/SnowHeap", "name": "Snowdrift", "id": f"snow_{n:02d}_drift",
             "transform": T([0, 1.0, 0], scale=[2.2, 2.0, 2.2]),
             "overrides": [{"component": "RigidBody", "fields": {"mass": 120}}]},
            {"name": "Ditch", "id": f"snow_{n:02d}_ditch", "transform": T([0, 0, 27]),
             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [8, 3, 6], "center": [0, 1.5, 0]},
                            {"type": "TriggerEvent", "TagToCompare": "Rock", "OnTriggerEnterEvent": [task_done()]}],
             "children": [box("Ditch Floor", [0, 0.02, 0], [8, 0.04, 6], "#5C6F82")]},
            box("Ditch Wall", [0, 1, 30.5], [10, 2, 0.6], "#DDE6EE", collider=True),
            box("Ditch Wall", [-4.6, 1, 27], [0.6, 2, 7], "#DDE6EE", collider=True),
            box("Ditch Wall", [4.6, 1, 27], [0.6, 2, 7], "#DDE6EE", collider=True),
            pine_row("Pine", -8, -45, -8, 30, 9), pine_row("Pine", 8, -45, 8, 30, 9),
            arrow_point(n, 1, (0, -10)),
            {"name": "Ditch Sign", "id": f"snow_{n:02d}_finish_2", "active": False, "transform": T([0, 0, 30]),
             "children": [box("Board", [0, 3, 0], [3, 1, 0.1], "#2F9E4F"),
                          box("Post", [-1.3, 1.5, 0], [0.12, 3, 0.12], "#555555"),
                          box("Post", [1.3, 1.5, 0], [0.12, 3, 0.12], "#555555")]}]
    rec = record(n, ["A SNOWDRIFT HAS BLOCKED THE FOREST LANE. DRIVE UP TO THE GREEN LINE WITH GAS AND THE STEERING ARROWS.",
                     "PUSH THE DRIFT WITH THE FRONT OF THE TRUCK ALL THE WAY INTO THE DITCH AT THE END OF THE LANE. "
                     "KEEP THE GAS GENTLE."], 1, 50)
    sol = [{"wait": 1.0}, drive([(0, -60), (0, -25), (0, -10)], speed=20, stop=False),
           drive([(0, -4), (0, 10), (0, 21)], speed=10, within=2.0, stop=False),
           {"axis": "Horizontal", "value": 0}, {"axis": "Vertical", "value": 0.4, "seconds": 3},
           {"until": {"objectives": 0}, "timeout": 10}]
    return kids, rec, sol, "Snow 6: drive to the line, push the drift straight down the lane into the ditch."


@level
def snow_07():
    """The ice road: the dump truck crosses the frozen lake between cones, two bends."""
    n = 7
    kids = [spawn(n, (0, -50)),
            road("Shore Road", 0, -56, -22),
            prefab("snow/IcePatch", "Lake", [15, 0.02, 2], scale=[60, 0.01, 46]),
            {"prefab": "props/Cone", "name": "Inner Cone", "row": {"along": [[-4.5, 0, -22], [-4.5, 0, 4.5], [20.5, 0, 4.5], [20.5, 0, 24]], "spacing": 4}},
            {"prefab": "props/Cone", "name": "Outer Cone", "row": {"along": [[4.5, 0, -22], [4.5, 0, -4.5], [29.5, 0, -4.5], [29.5, 0, 24]], "spacing": 4}},
            road("Far Shore", 25, 24, 40),
            box("Grit Depot", [25, 2.5, 46], [12, 5, 6], "#7C6A58", collider=True),
            box("Grit Depot Roof", [25, 5.2, 46], [12.6, 0.4, 6.6], "#F4F7FB"),
            pine_row("Pine", -10, -50, -10, -26, 4), pine_row("Pine", 10, -50, 10, -26, 4),
            pine_row("Pine", 14, 30, 36, 30, 4),
            arrow_point(n, 1, (0, -18)), arrow_point(n, 2, (25, 0), turn=90),
            icy_stop(n, (25, 33), 5, "Player", size=(8, 2, 6)),
            checkpoint(n, 3, (25, 36), size=(8, 3, 6))]
    rec = record(n, ["THE DUMP TRUCK TAKES THE ICE ROAD ACROSS THE FROZEN LAKE. DRIVE WITH GAS AND THE STEERING ARROWS TO THE GREEN GATE.",
                     "STAY BETWEEN THE CONES: TURN RIGHT ON THE ICE AND DRIVE THROUGH THE NEXT GATE.",
                     "TURN LEFT TO THE FAR SHORE AND STOP AT THE GRIT DEPOT: THE ICE THERE HOLDS THE TRUCK."], 2, 0)
    sol = [{"wait": 1.0}, drive([(0, -35), (0, -18)], speed=22, stop=False),
           drive([(0, -6), (4, 0), (12, 0), (25, 0)], speed=14, stop=False),
           drive([(25, 8), (25, 20), (25, 36)], speed=14)]
    return kids, rec, sol, "Snow 7: up the shore road, right across the ice between the cones, left to the depot."


@level
def snow_08():
    """The mountain pass: the trailer truck climbs the ramp to the ski lodge on the plateau."""
    n = 8
    kids = [spawn(n, (0, -90)),
            road("Valley Road", 0, -96, -22),
            pine_row("Pine", -9, -90, -9, -54, 4), pine_row("Pine", 9, -90, 9, -54, 4),
            {"name": "Ramp", "transform": T([0, 0.252, -15.45], [-5.711, 0, 0]),
             "components": [{"type": "BoxCollider", "size": [8, 1, 15.675]}]},
            box("Ramp Look", [0, 0.75, -15.5], [8, 1.5, 15], "#8C949E", mesh="Wedge"),
            box("Ramp Side", [-4.5, 0.74, -15.5], [1, 1.5, 15], "#EEF2F7", mesh="Wedge"),
            box("Ramp Side", [4.5, 0.74, -15.5], [1, 1.5, 15], "#EEF2F7", mesh="Wedge"),
            box("Ramp Rail", [-4.3, 1.3, -15.2], [0.15, 0.3, 14.4], "#C9CDD2", collider=True, rot=[-5.711, 0, 0]),
            box("Ramp Rail", [4.3, 1.3, -15.2], [0.15, 0.3, 14.4], "#C9CDD2", collider=True, rot=[-5.711, 0, 0]),
            box("Plateau", [0, 0.75, 12], [24, 1.5, 40], "#EEF2F7", collider=True),
            box("Plateau Road", [0, 1.51, 6], [8, 0.02, 28], "#8C949E"),
            box("Lodge", [0, 4.5, 26], [14, 6, 8], "#7A4E2D", collider=True),
            box("Lodge Roof", [0, 7.8, 26], [15, 0.6, 9], "#F4F7FB"),
            box("Mountain", [-22, 8, 20], [20, 16, 40], "#DDE3EA", collider=True),
            box("Mountain", [22, 6, 24], [20, 12, 40], "#D3DAE2", collider=True),
            pine_row("Pine", -9, -50, -9, -26, 4), pine_row("Pine", 9, -50, 9, -26, 4),
            {"prefab": "snow/SnowyPine", "name": "Plateau Pine", "row": {"along": [[-9, 1.5, 0], [-9, 1.5, 16]], "count": 3}},
            {"prefab": "snow/SnowyPine", "name": "Plateau Pine", "row": {"along": [[9, 1.5, 0], [9, 1.5, 16]], "count": 3}},
            arrow_point(n, 1, (0, -26)),
            {**checkpoint(n, 2, (0, 16)), "transform": T([0, 3, 16])}]
    rec = record(n, ["TAKE THE TRAILER TRUCK UP THE MOUNTAIN PASS. DRIVE WITH GAS AND THE STEERING ARROWS TO THE GREEN GATE AT THE FOOT "
                     "OF THE RAMP.",
                     "CLIMB THE RAMP WITH FULL GAS AND STOP IN FRONT OF THE SKI LODGE (BRAKE)."], 2, 0)
    sol = [{"wait": 1.0}, drive([(0, -70), (0, -36), (0, -26)], speed=22, stop=False),
           drive([(0, -12), (0, 2), (0, 16)], speed=22)]
    return kids, rec, sol, "Snow 8: to the foot of the ramp, up onto the plateau, stop at the lodge."


@level
def snow_09():
    """The snow melter: the dump truck drives past the melter bay and reverses into it."""
    n = 9
    kids = [spawn(n, (0, -45)),
            road("Works Road", 0, -52, 30),
            box("Melter", [10, 2.5, 6], [8, 5, 8], "#4F6D7A", collider=True),
            box("Melter Chimney", [12, 7, 8], [1.2, 4, 1.2], "#333333"),
            box("Bay Wall", [-3.5, 1, 6], [0.4, 2, 8], "#F2C230", collider=True),
            box("Bay Wall", [3.5, 1, 6], [0.4, 2, 8], "#F2C230", collider=True),
            box("Bay Floor", [0, 0.04, 6], [6.6, 0.02, 8], "#6C7A86"),
            pine_row("Pine", -10, -40, -10, 30, 8),
            pine_row("Pine", 10, -40, 10, -8, 4),
            arrow_point(n, 1, (0, 20)),
            checkpoint(n, 2, (0, 6), size=(5, 3, 4))]
    rec = record(n, ["THE SNOW MELTER NEEDS A TRUCK. DRIVE THE DUMP TRUCK WITH GAS AND THE STEERING ARROWS PAST THE YELLOW BAY TO THE "
                     "GREEN GATE.",
                     "NOW REVERSE (REV) STRAIGHT BACK INTO THE YELLOW BAY UNTIL YOU ARE ON THE GREEN MARK."], 2, 0)
    sol = [{"wait": 1.0}, drive([(0, -20), (0, -8), (0, 4), (0, 20)], speed=18),
           drive([(0, 12), (0, 6)], reverse=True, speed=7, within=1.5)]
    return kids, rec, sol, "Snow 9: drive through the bay to the gate, then reverse straight back into the bay."


@level
def snow_10():
    """Tracks in the snow: the excavator crawls along the forest trail to the snow yard."""
    n = 10
    kids = [spawn(n, (0, -40)),
            road("Trail", 0, -46, -2, width=7), road("Trail", 2, -4, -28, width=7, along_x=True),
            prefab("road/Joint", "Corner", [0, 0.02, 2], scale=[7, 0.03, 7],
                   overrides=[{"component": "MeshRenderer", "fields": {"color": "#8C949E"}}]),
            box("Snow Yard", [-32, 0.03, 2], [12, 0.02, 14], "#A7B4C2"),
            box("Yard Heap", [-36, 1.5, 8], [6, 3, 4], "#F4F7FB", mesh="Sphere"),
            box("Yard Shed", [-38, 2, -4], [4, 4, 6], "#6B4E3A", collider=True),
            pine_row("Pine", -6, -40, -6, -6, 5), pine_row("Pine", 6, -40, 6, 8, 6),
            pine_row("Pine", -24, 8, -4, 8, 4), pine_row("Pine", -24, -4, -8, -4, 3),
            arrow_point(n, 1, (0, -12)), checkpoint(n, 2, (-30, 2))]
    rec = record(n, ["THE EXCAVATOR IS NEEDED AT THE SNOW YARD. DRIVE IT ALONG THE FOREST TRAIL WITH GAS AND THE STEERING ARROWS: "
                     "TRACKS ARE SLOW BUT SURE.",
                     "TURN LEFT AT THE END OF THE TRAIL AND STOP ON THE GREEN MARK IN THE SNOW YARD."], 2, 0)
    sol = [{"wait": 1.0}, drive([(0, -25), (0, -12)], speed=12, stop=False),
           drive([(0, -4), (-4, 2), (-12, 2), (-30, 2)], speed=10)]
    return kids, rec, sol, "Snow 10: up the trail, left at its end, stop in the snow yard."


@level
def snow_11():
    """The frozen river: the trailer truck crosses the narrow bridge and parks at the hut."""
    n = 11
    kids = [spawn(n, (0, -45)),
            road("River Road", 0, -52, -8),
            prefab("snow/IcePatch", "Frozen River", [0, 0.01, 0], scale=[80, 0.01, 14]),
            box("Bridge Deck", [0, 0.06, 0], [7, 0.1, 16], "#7A6048"),
            box("Bridge Rail", [-3.7, 0.6, 0], [0.2, 1.2, 16], "#5A4836", collider=True),
            box("Bridge Rail", [3.7, 0.6, 0], [0.2, 1.2, 16], "#5A4836", collider=True),
            road("Hut Road", 0, 8, 26), road("Hut Lane", 30, 4, -22, along_x=True),
            prefab("road/Joint", "Corner", [0, 0.02, 30], scale=[8, 0.03, 8],
                   overrides=[{"component": "MeshRenderer", "fields": {"color": "#8C949E"}}]),
            prefab("snow/SnowHouse", "Hut", [-22, 0, 38], [0, 180, 0], [0.8, 0.8, 0.8]),
            pine_row("Pine", -10, -40, -10, -10, 4), pine_row("Pine", 10, -40, 10, -10, 4),
            pine_row("Pine", 8, 12, 8, 36, 4), pine_row("Pine", -24, 24, -6, 24, 3),
            arrow_point(n, 1, (0, 12)),
            icy_stop(n, (-20, 30), 2, "Untagged", size=(6, 2, 8)),
            {**checkpoint(n, 2, (-20, 30), size=(5, 3, 8))}]
    rec = record(n, ["DELIVER TOOLS TO THE FOREST HUT. DRIVE THE TRAILER TRUCK WITH GAS AND THE STEERING ARROWS SLOWLY OVER THE NARROW "
                     "BRIDGE TO THE GREEN GATE.",
                     "TURN LEFT AT THE END OF THE ROAD AND STOP AT THE HUT: THE ICE IN FRONT OF IT HOLDS THE TRUCK."],
                 1, 50)
    sol = [{"wait": 1.0}, drive([(0, -25), (0, -8), (0, 12)], speed=16, stop=False),
           drive([(0, 22), (-4, 29), (-10, 30), (-20, 30)], speed=14)]
    return kids, rec, sol, "Snow 11: over the bridge, left at the end of the road, onto the ice at the hut."


@level
def snow_12():
    """Aligned for dumping: the excavator is set straight on the platform, then loads snow."""
    n = 12
    plat = f"snow_{n:02d}_finish_1"
    heap = []
    for row in range(4):
        for col in range(3):
            heap.append([-0.2 + 0.5 * col + 0.1 * (row % 2), 0.45 + 0.21 * row, -2.25 + 0.55 * row])
    kids = [{"name": "Spawn", "id": f"snow_{n:02d}_spawn", "transform": T([-0.8, 0.02, -9.2], [0, 14, 0])},
            box("Platform", [0, 0.01, -8], [5, 0.02, 6], "#5C6F82"),
            {"name": "Align Point", "id": f"snow_{n:02d}_finish_1", "active": False,
             "transform": T([0, 0.02, -8]),
             "components": [
                 {"type": "SnowModeSpecificFunctions", "filledView": EXCAVATOR_SNOW_LOAD,
                  "particle": {"ref": f"snow_{n:02d}_pour", "component": "ParticleSystem"}},
                 {"type": "OnEnableDisable", "start": [
                     call({"ref": "vehicle_1"}, "CollisionHandler", "ChangeThisVehicleKinematicRigidBody", True),
                     call({"ref": plat}, "SnowModeSpecificFunctions", "AlignExcavatorFordumpSnow", {"ref": "vehicle_1"}),
                     call({"ref": plat}, "SnowModeSpecificFunctions", "EnableExcavtorControl"),
                     call({"ref": plat}, "SnowModeSpecificFunctions", "SetFilledSnowExcavator", EXCAVATOR_BUCKET),
                     task_done()]}],
             "children": [box("Marker", [0, 0.02, 0], [4.6, 0.04, 5.6], "#3BD16F")]},
            {"name": "Snow Heap Bay", "children": [
                {"name": "Ramp", "transform": T([0.35, 0.606, 0.042], [-16.091, 0, 0], [2.2, 0.3, 5.412]),
                 "components": [{"type": "MeshRenderer", "mesh": "Cube", "color": "#DDE6EE"}, {"type": "BoxCollider"}]},
                box("Kerb", [0.35, 0.15, -2.7], [1.6, 0.3, 0.2], "#DDE6EE", collider=True),
                box("Wall Left", [-0.6, 0.75, 0], [0.3, 1.5, 5.2], "#C9D3DD", collider=True),
                box("Wall Right", [1.3, 0.75, 0], [0.3, 1.5, 5.2], "#C9D3DD", collider=True),
                box("Back Wall", [0.35, 1.2, 2.75], [2.2, 2.4, 0.3], "#C9D3DD", collider=True)]},
            {"name": "Snow", "children": [
                prefab("patches/SnowHeap", f"Lump {i + 1}", p, scale=[0.6, 0.6, 0.6]) for i, p in enumerate(heap)]},
            {"name": "Truck", "transform": T([4.5, 0, -7.8]), "children": [
                box("Bed Floor", [0, 0.6, 0], [3.3, 0.2, 3.3], "#C0392B", collider=True),
                box("Bed Wall", [0, 1.0, -1.575], [3.3, 0.8, 0.15], "#C0392B", collider=True),
                box("Bed Wall", [0, 1.0, 1.575], [3.3, 0.8, 0.15], "#C0392B", collider=True),
                box("Bed Wall", [-1.575, 1.0, 0], [0.15, 0.8, 3], "#C0392B", collider=True),
                box("Bed Wall", [1.575, 1.0, 0], [0.15, 0.8, 3], "#C0392B", collider=True),
                box("Cab", [0, 1.3, 3.0], [2.6, 2.2, 2.0], "#A93226", collider=True),
                box("Wheels", [0, 0.35, 0.6], [3.0, 0.7, 4.8], "#222222")]},
            {"name": "Snow Pour", "id": f"snow_{n:02d}_pour", "transform": T([4.5, 3.2, -7.8]),
             "components": [{"type": "ParticleSystem", "duration": 1, "loop": False, "playOnAwake": False,
                             "startLifetime": 1.2, "startSpeed": 1.5, "spreadAngle": 40, "rateOverTime": 0,
                             "burstCount": 60, "maxParticles": 200, "collide": True, "seed": 11}]},
            {"name": "Lift Zone", "id": f"snow_{n:02d}_finish_2", "active": False, "transform": T([0.35, 2, -3.9]),
             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [3.0, 1.0, 2.6]},
                            {"type": "TriggerEvent", "TagToCompare": "Rock", "OnTriggerEnterEvent": [task_done()]}]},
            {"name": "Truck Bed", "id": f"snow_{n:02d}_finish_3", "active": False, "transform": T([4.5, 1.2, -7.8]),
             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [3.0, 1.2, 3.0]},
                            {"type": "TriggerEvent", "TagToCompare": "Rock", "OnTriggerEnterEvent": [task_done()]}]},
            pine_row("Pine", -12, -20, -12, 10, 4), pine_row("Pine", 12, -20, 12, 10, 4)]
    rec = record(n, ["THE EXCAVATOR IS BEING SET STRAIGHT ON THE DUMPING PLATFORM. WAIT A MOMENT: ITS CONTROLS "
                     "WAKE UP WHEN IT STANDS ALIGNED.",
                     "LOWER THE BOOM AND THE ARM INTO THE SNOW, SCOOP WITH BUCKET IN, THEN RAISE THE BOOM.",
                     "SWING THE BASE RIGHT OVER THE RED TRUCK AND PRESS BUCKET OUT TO DUMP THE SNOW."], 2, 0, band=30)
    sol = [{"wait": 1.0}, {"until": {"objectives": 2}, "timeout": 10},
           {"axis": "Body", "value": 1}, {"axis": "Arm", "value": -1, "seconds": 2.0}, {"axis": "Body", "value": 0},
           {"axis": "Body", "value": -1, "seconds": 3.0}, {"axis": "Bucket", "value": -1, "seconds": 2.0},
           {"axis": "Body", "value": 1, "seconds": 2.0},
           {"until": {"objectives": 1}, "timeout": 5},
           {"axis": "Base", "value": 1, "seconds": 3.0}, {"axis": "Bucket", "value": 1, "seconds": 2.0}]
    return kids, rec, sol, "Snow 12: wait for the alignment; arm down, scoop, raise, swing right over the truck, pour."


@level
def snow_13():
    """The last load: the dump truck takes the town's snow through the square to the snow dump."""
    n = 13
    kids = [spawn(n, (0, -50)),
            road("Town Road", 0, -56, 4), road("Square", 0, 4, 20, width=16),
            road("Dump Road", 20, -4, 40, along_x=True),
            prefab("road/Joint", "Corner", [0, 0.02, 20], scale=[10, 0.03, 10],
                   overrides=[{"component": "MeshRenderer", "fields": {"color": "#8C949E"}}]),
            {"prefab": "markers/FinishBanner", "name": "Festival Banner", "transform": T([0, 0, 2]),
             "active": True},
            box("Christmas Tree", [-5, 3, 12], [3, 6, 3], "#1E6B3A", mesh="Cone"),
            box("Star", [-5, 6.3, 12], [0.6, 0.6, 0.6], "#F6D77A", mesh="Sphere"),
            prefab("snow/SnowHouse", "Town Hall", [-14, 0, 12], [0, 90, 0], [1.6, 1.4, 1.4]),
            prefab("snow/SnowHouse", "House", [10, 0, -20], [0, -90, 0]),
            prefab("snow/SnowHouse", "House", [-9, 0, -30], [0, 90, 0]),
            prefab("snow/SnowHouse", "House", [14, 0, 30], [0, 180, 0]),
            box("Snow Dump", [40, 2, 20], [8, 4, 10], "#F4F7FB", mesh="Sphere"),
            prefab("props/StreetLamp", "Lamp", [5, 0, -10]), prefab("props/StreetLamp", "Lamp", [-5, 0, -24]),
            pine_row("Pine", 24, 10, 40, 10, 4), pine_row("Pine", 24, 30, 40, 30, 4),
            arrow_point(n, 1, (0, 2)), arrow_point(n, 2, (0, 20)),
            icy_stop(n, (32, 20), 5, "Player", size=(6, 2, 8)),
            {**checkpoint(n, 3, (32, 20), size=(5, 3, 8))}]
    rec = record(n, ["THE LAST LOAD OF THE WINTER! DRIVE THE DUMP TRUCK WITH GAS AND THE STEERING ARROWS UNDER THE BANNER INTO THE TOWN "
                     "SQUARE.",
                     "DRIVE ACROSS THE SQUARE, PAST THE CHRISTMAS TREE, TO THE GREEN GATE.",
                     "TURN RIGHT AND STOP AT THE SNOW DUMP: THE ICE THERE HOLDS THE TRUCK. THE TOWN IS CLEAR!"], 2, 0)
    sol = [{"wait": 1.0}, drive([(0, -30), (0, 2)], speed=25, stop=False),
           drive([(0, 12), (0, 20)], speed=18, stop=False),
           drive([(4, 22), (10, 20), (32, 20)], speed=14)]
    return kids, rec, sol, "Snow 13: under the banner, across the square, right to the snow dump."


def compact(value, indent=0, width=100):
    """JSON as the hand-written files have it: what fits on a line stays on one line."""
    flat = json.dumps(value, ensure_ascii=False)
    if len(flat) + indent <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 1)
    if isinstance(value, list):
        items = [pad + compact(v, indent + 1, width) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + compact(v, indent + 1, width).lstrip() for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def _write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(compact(data) + "\n")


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
    block = compact(records, indent=5).split("\n")
    block = ['     "SnowMode": ' + block[0]] + block[1:]
    block[-1] += ","
    start = next((i for i, l in enumerate(lines) if l.startswith('     "SnowMode": [')), None)
    if start is not None:
        # The list ends where its brackets balance again.
        depth, end = 0, start
        for end in range(start, len(lines)):
            depth += lines[end].count("[") + lines[end].count("{")
            depth -= lines[end].count("]") + lines[end].count("}")
            if depth <= 0:
                break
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
