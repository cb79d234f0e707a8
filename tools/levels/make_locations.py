#!/usr/bin/env python3
"""Writes assets/Locations/Location N.json from the table in locations.txt.

    python3 tools/levels/make_locations.py           # write the locations that changed
    python3 tools/levels/make_locations.py --check   # list stale files, exit 1 if any

Locations 1 to 10 are authored by hand and are not in the table.
"""
import json
import os
import re
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
from patterns import FIGHTS  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
OUT = os.path.join(ROOT, "assets", "Locations")
KINDS = ("Port", "City", "Airport")

PREFAB = {"robot": "Prefabs/Enemy", "static": "Prefabs/Enemy", "armored": "Prefabs/Enemy Armored", "armored static": "Prefabs/Enemy Armored",
          "boss": "Prefabs/Enemy Boss", "saw": "Prefabs/Saw", "bottle": "Prefabs/Gas Bottle",
          "crate": "Prefabs/Crate Box", "bollard": "Prefabs/Bollard", "lamp": "Prefabs/Lamp Post",
          "tesla": "Prefabs/Tesla Coil", "post": "Prefabs/Electrified Post", "shock": "Prefabs/Shock Area",
          "trampoline": "Prefabs/Trampoline", "pendulum": "Prefabs/Pendulum", "wheel": "Prefabs/Wheel",
          "catapult": "Prefabs/Catapult", "gun": "Prefabs/Machine Gun", "shatter": "Prefabs/Destructible Crate",
          "ball": "Prefabs/Spiked Ball"}
ROBOTS = ("robot", "static", "armored", "armored static", "boss")

# Each kind dresses the platforms' edges with its own street furniture; nothing of it
# stands between the character and the fight, and none of it has a collider.
SCENERY = {
    "Port": [("Prefabs/Bollard", "Bollard L", [-2.7, 0, -4.4], 0), ("Prefabs/Bollard", "Bollard R", [2.7, 0, -4.4], 0),
             ("Prefabs/Lamp Post", "Lamp Post", [-2.7, 0, 4.4], 0)],
    "City": [("Prefabs/Hydrant", "Hydrant", [-2.7, 0, -4.4], 0), ("Prefabs/Bench", "Bench", [2.6, 0, -3.6], 0),
             ("Prefabs/Lamp Post", "Lamp Post", [-2.7, 0, 4.4], 0)],
    "Airport": [("Prefabs/Traffic Cone", "Cone L", [-2.7, 0, -4.4], 0), ("Prefabs/Traffic Cone", "Cone R", [2.7, 0, -4.4], 0),
                ("Prefabs/Lamp Post", "Light Mast", [-2.7, 0, 4.4], 0)],
}
# Runway paint along an airport platform's long edges.
MARKINGS = [("Edge Line L", [-2.8, 0, 0]), ("Edge Line R", [2.8, 0, 0])]
CITY_WALLS = [[0.72, 0.62, 0.55], [0.55, 0.6, 0.7], [0.78, 0.74, 0.66], [0.6, 0.5, 0.52], [0.66, 0.7, 0.62]]


def backdrop(kind, length):
    """Beside the row of platforms, never on them: the city's blocks, the airport's hangars
    and its aeroplanes overhead."""
    out = []
    if kind == "City":
        for side, x in (("L", 10.0), ("R", -9.5)):
            for i, z in enumerate(range(-8, int(length) + 12, 7)):
                h = 6 + (i * 37 + (3 if side == "L" else 0)) % 9
                out.append({"name": f"Building {side}{i + 1}", "position": [x, -6, z],
                            "builder": "LocationScenery",
                            "args": {"kind": "Building", "size": [5, h + 6, 6], "color": CITY_WALLS[(i + len(side) * 2) % 5]}})
    elif kind == "Airport":
        for side, x, turn in (("L", 15.0, 0), ("R", -15.0, 180)):
            for i, z in enumerate(range(0, int(length) + 10, 20)):
                out.append({"name": f"Hangar {side}{i + 1}", "position": [x, -4, z], "rotation": [0, turn, 0],
                            "builder": "LocationScenery", "args": {"kind": "Hangar", "size": [9, 9, 14]}})
        out.append({"template": "Prefabs/Aeroplanes", "name": "Aeroplanes", "position": [0, 0, r(length / 2)], "rotation": [0, 0, 0]})
    if not out:
        return []
    return [{"name": "Backdrop", "children": out}]


def kind_of(level):
    """Blocks of ten cycle Port, City, Airport."""
    return KINDS[((level - 1) // 10) % 3]


def armour_points(location):
    """The armour points a shell of several pieces has on this location."""
    if location <= 25:
        return 1
    if location <= 40:
        return 2
    if location <= 50:
        return 3
    return 4


def read_table(path):
    """level -> list of (fight name, options dict)."""
    table = {}
    for number, raw in enumerate(open(path, encoding="utf-8"), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        m = re.fullmatch(r"(\d+|Dev/[A-Za-z ]+?)\s*:(.*)", line)
        if not m:
            sys.exit(f"{path}:{number}: expected 'level: fight | fight ...' or 'Dev/Name: fight | ...'")
        level = int(m.group(1)) if m.group(1).isdigit() else m.group(1)
        fights = []
        for part in m.group(2).split("|"):
            fm = re.fullmatch(r"\s*([a-z ]+?)\s*(?:\(([^)]*)\))?\s*", part)
            if not fm or fm.group(1) not in FIGHTS:
                sys.exit(f"{path}:{number}: \"{part.strip()}\" is not a fight of patterns.py")
            opts = {}
            for o in (fm.group(2) or "").split(","):
                o = o.strip()
                if not o:
                    continue
                key, _, value = o.partition(" ")
                if key not in OPTIONS:
                    sys.exit(f"{path}:{number}: unknown option \"{key}\"")
                try:
                    values = [float(v) for v in value.split()]
                except ValueError:
                    sys.exit(f"{path}:{number}: \"{o}\": expected numbers after {key}")
                if len(values) != OPTIONS[key]:
                    sys.exit(f"{path}:{number}: \"{o}\": {key} takes {OPTIONS[key] or 'no'} number{'s' if OPTIONS[key] != 1 else ''}")
                opts[key] = (values if len(values) > 1 else values[0]) if values else True
            try:
                shape(opts)
            except ValueError as e:
                sys.exit(f"{path}:{number}: {fm.group(1)}: {e}")
            if opts.get("mirror") and not FIGHTS[fm.group(1)].get("mirror", True):
                sys.exit(f"{path}:{number}: \"{fm.group(1)}\" is proven only one way round; drop its mirror")
            fights.append((fm.group(1), opts))
        if level in table:
            sys.exit(f"{path}:{number}: level {level} twice")
        table[level] = fights
    return table


# Options of a fight's platform and how many numbers each takes.
OPTIONS = {"mirror": 0, "rise": 1, "gap": 1, "size": 2, "wide": 0, "narrow": 0, "long": 0, "approach": 1, "shift": 1}
# A fight is proven on a 6 x 10 platform with the character stopping 1.5 in from its near
# edge; its robots and hazards keep their places from there whatever the platform's shape.
WIDTH, LENGTH = 6.0, 10.0
BAND = (-1.5, 2.9)  # what a fight uses across, mirrored or not (x' = 1.4 - x)


def shape(opts):
    """(width, ground length behind the near edge of the fight, approach, ground centre x)
    of a fight's platform. Extra length goes behind the fight (long) or in front of it
    (approach, a longer walk from the landing); a narrow platform is centred on the band
    rather than on the path, so everything the fight stands on is still on it."""
    width, length = opts.get("size", (WIDTH, LENGTH))
    if opts.get("wide"):
        width = 8.0
    if opts.get("narrow"):
        width = 4.8
    if opts.get("long"):
        length = 13.0
    approach = opts.get("approach", 0.0)
    if length < LENGTH:
        raise ValueError(f"a platform shorter than {LENGTH:g} leaves the fight's robots off it; lengthen its approach instead")
    if not 0 <= approach <= 6:
        raise ValueError("approach takes 0 to 6 units")
    centre = 0.0 if width >= WIDTH else round((BAND[0] + BAND[1]) / 2, 3)
    if centre - width / 2 > BAND[0] - 0.1 or centre + width / 2 < BAND[1] + 0.1 or width > 10:
        raise ValueError(f"a platform {width:g} wide does not hold the fight (x {BAND[0]} to {BAND[1]})")
    return width, length, approach, centre


def r(v):
    return round(v, 3) + 0.0


def k(v):
    """A number as the files have always written it: whole numbers without a point."""
    v = r(v)
    return int(v) if v == int(v) else v


def obj(template, name, pos, turn):
    return {"template": template, "name": name, "position": [r(p) for p in pos], "rotation": [0, turn, 0]}


def platform(index, z, y, kind, style, first, last, opts=None):
    """A platform whose near edge is at z, its fight (if any) placed as on the 6 x 10 ground
    it was proven on. Returns the platform and the offset of that ground's centre."""
    width, length, approach, centre = shape(opts or {})
    shift = (opts or {}).get("shift", 0.0)
    total = length + approach
    near = -total / 2
    fight = approach + LENGTH / 2 - total / 2  # the proving ground's centre, along z
    children = [{"name": "Surface", "components": [{"type": "PlatformTextureChanger", "platformType": style}]}]
    path_x = -centre  # path points stay on the line the character walks
    if first:
        children.append({"name": "Start Point", "position": [k(path_x), 0, r(near + 0.3)], "components": [{"type": "PathPoint", "pathPointType": "Move"}]})
    else:
        children.append({"name": "Landing Point", "position": [k(path_x), 0, r(near + 0.8)], "components": [{"type": "PathPoint", "pathPointType": "Jump"}]})
    if last:
        children.append({"name": "Finish Point", "position": [k(path_x), 0, r(fight + 2.5)], "components": [{"type": "PathPoint", "pathPointType": "Move"}]})
    else:
        children.append({"name": "Fight Point", "position": [k(path_x), 0, r(fight - 3.5)], "components": [{"type": "PathPoint", "pathPointType": "Enemies"}]})
    # The dressing stands at the platform's corners and edges, whatever its shape.
    for template, name, pos, turn in SCENERY[kind]:
        x = pos[0] / abs(pos[0]) * (width / 2 - (WIDTH / 2 - abs(pos[0])))
        zz = (near if pos[2] < 0 else -near) - (LENGTH / 2 - abs(pos[2])) * (1 if pos[2] > 0 else -1)
        children.append(obj(template, name, [x, pos[1], zz], turn))
    if kind == "Airport":
        for name, pos in MARKINGS:
            x = pos[0] / abs(pos[0]) * (width / 2 - (WIDTH / 2 - abs(pos[0])))
            children.append({"name": name, "position": [r(x), 0, 0], "builder": "LocationScenery",
                             "args": {"kind": "Runway Marking", "size": [0.14, 0.02, r(total - 0.4)]}})
    return {"name": f"Platform {index}", "position": [k(centre + shift), r(y), r(z + total / 2)], "builder": "Platform",
            "args": {"size": [k(width), 0.5, k(total)], "location": style}, "components": [{"type": "PlatformManager"}],
            "children": children}, (-centre, fight)


def shells(kinds, name, points):
    """The shell pairs an armoured robot takes before its own pair."""
    return points if kinds.get(name.partition(":")[0]) in ("armored", "armored static") else 0


def tap(i, kinds, name, other, shell):
    """The scene path a tap at name goes to: a robot's spine (its shell first), its head
    when a rope joins a robot to itself, or the object (or a part of it, "Pendulum/Controller/Ball")."""
    if name == "Head":
        return f"Platform {i}/{other}/Main Root/Pelvis/Spine/Head"
    robot, _, part = name.partition(":")  # "Enemy 3:Head": a rope to that robot's head
    if kinds.get(robot) in ROBOTS:
        bone = "/Head" if part == "Head" else ""
        return f"Platform {i}/{robot}/Main Root/Pelvis/Spine" + ("/Armor" if shell else bone)
    return f"Platform {i}/{name}"


def location(level, fights):
    # A development location is played as level 3 (docs/CONTENT.md): a Port, one armour point.
    title = level.split("/", 1)[1] if isinstance(level, str) else f"Location {level}"
    if isinstance(level, str):
        level = 3
    kind = kind_of(level)
    style = "Port" if kind == "Port" else "City"
    points = armour_points(level)
    children, solution = [], []
    near = -LENGTH / 2  # the first platform's near edge; gaps are between centres of 10-long ones
    for i, (name, opts) in enumerate(fights, 1):
        fight = FIGHTS[name]
        if i > 1:
            near += opts.get("gap", 14) - LENGTH
        mirror = opts.get("mirror", False)
        p, (dx, dz) = platform(i, near, opts.get("rise", 0), kind, style, i == 1, False, opts)
        near += p["args"]["size"][2]
        for what, oname, pos, turn in fight["objects"]:
            x = 1.4 - pos[0] if mirror else pos[0]
            t = -turn if mirror and what not in ROBOTS else turn
            o = obj(PREFAB[what], oname, [x + dx, pos[1], pos[2] + dz], t)
            if what in ("static", "armored static"):
                o["components"] = [{"type": "EnemyController", "isStaticEnemy": True}]
            p["children"].append(o)
        kinds = {o[1]: o[0] for o in fight["objects"]}
        pairs = []
        for first, into in fight["pairs"]:
            pairs += [[tap(i, kinds, first, into, True), tap(i, kinds, into, first, False)]] * shells(kinds, first, points)
            pairs.append([tap(i, kinds, first, into, False), tap(i, kinds, into, first, False)])
        children.append(p)
        solution.append({"fightPoint": f"Platform {i}/Fight Point", "pairs": pairs})
    near += 14 - LENGTH
    children.append(platform(len(fights) + 1, near, 0, kind, "City", False, True)[0])
    children += backdrop(kind, near + LENGTH / 2)
    return {"name": title,
            "components": [{"type": "LocationManager", "locationData": f"Locations Data/{kind}"},
                           {"type": "LevelSolution", "fightPoints": solution}],
            "children": children}


def main():
    check = "--check" in sys.argv[1:]
    table = read_table(os.path.join(HERE, "locations.txt"))
    stale = []
    for level in sorted(table, key=lambda k: (isinstance(k, str), str(k).zfill(3))):
        if isinstance(level, int) and level <= 10:
            sys.exit(f"locations.txt: level {level} is authored by hand")
        text = json.dumps(location(level, table[level]), indent=1) + "\n"
        path = os.path.join(OUT, f"{level}.json" if isinstance(level, str) else f"Location {level}.json")
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if old == text:
            continue
        stale.append(path)
        if not check:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    for path in stale:
        print(("stale: " if check else "wrote ") + os.path.relpath(path, ROOT))
    if check and stale:
        print("run: python3 tools/levels/make_locations.py")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
