#!/usr/bin/env python3
"""Writes every model of data/models/ and its manifest, models.json:
python3 assets/make_models.py [OUT_DIR]. Deterministic: the same script
writes the same bytes."""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from figures import CIVILIAN, ZOMBIES, add_figure, civilian_clips, zombie_clips  # noqa: E402
from geometry import MeshBuilder, orient_outwards, quat_euler  # noqa: E402
from glb import Glb  # noqa: E402

# name, wood or body colour, metal colour, barrel length, scope length, stock drop
RIFLES = {
    "rifle_sniper": ((0.36, 0.24, 0.14), (0.12, 0.12, 0.13), 0.55, 0.32, 0.05),
    "rifle_arctic": ((0.85, 0.88, 0.9), (0.3, 0.32, 0.35), 0.6, 0.36, 0.03),
    "rifle_armorlite": ((0.3, 0.34, 0.24), (0.15, 0.16, 0.14), 0.5, 0.3, 0.06),
    "rifle_dmr50": ((0.14, 0.14, 0.16), (0.08, 0.08, 0.09), 0.7, 0.4, 0.04),
    "rifle_timberware": ((0.5, 0.32, 0.15), (0.2, 0.18, 0.15), 0.58, 0.34, 0.07),
}


def rifle(name, wood, metal, barrel, scope, drop):
    """Along +z, muzzle ahead, about 1.1 m; bone 0 the rifle, bone 1 the bolt.
    Held with the butt a hand's breadth ahead of the eye, not against it."""
    glb = Glb()
    root = glb.node("rifle", None, (0, 0, 0.3))
    bolt = glb.node("bolt", root, (0.035, 0.03, 0.05))
    m = MeshBuilder()
    m.box((-0.025, -0.05 - drop, -0.5), (0.025, 0.02, -0.28), wood)           # butt
    m.box((-0.022, -0.03 - drop / 2, -0.3), (0.022, 0.015, -0.1), wood)        # wrist
    m.box((-0.03, -0.04, -0.1), (0.03, 0.03, 0.2), metal)                      # receiver
    m.box((-0.028, -0.05, 0.2), (0.028, 0.0, 0.5), wood)                       # fore-end
    m.box((-0.012, -0.14, -0.02), (0.012, -0.04, 0.06), metal)                 # magazine
    m.box((-0.008, -0.09, -0.12), (0.008, -0.04, -0.09), metal)                # trigger guard
    m.tube((0, 0.0, 0.2), (0, 0.0, 0.2 + barrel), [0.014, 0.012, 0.011], 0, metal, 10)
    m.tube((0, 0.0, 0.2 + barrel - 0.08), (0, 0.0, 0.2 + barrel + 0.02), [0.02, 0.02], 0, metal, 10)  # muzzle brake
    sz = -0.05
    m.tube((0, 0.085, sz - scope / 2), (0, 0.085, sz + scope / 2), [0.028, 0.022, 0.022, 0.032], 0, metal, 12)
    m.tube((0, 0.085, sz + scope / 2), (0, 0.085, sz + scope / 2 + 0.005), [0.027, 0.027], 0, (0.2, 0.35, 0.5), 12)
    for z in (sz - scope / 4, sz + scope / 4):
        m.box((-0.01, 0.03, z - 0.012), (0.01, 0.07, z + 0.012), metal)
    m.tube((0.035, 0.03, 0.05), (0.075, 0.03, 0.05), [0.006, 0.006], 1, metal, 6)  # bolt handle
    m.ellipsoid((0.08, 0.03, 0.05), (0.012, 0.012, 0.012), 1, metal, 8, 5)
    orient_outwards(m)
    skin = glb.skin([root, bolt], [[1.0, 0, 0, 0, 0, 1.0, 0, 0, 0, 0, 1.0, 0, 0, 0, -0.3, 1.0],
                                   [1.0, 0, 0, 0, 0, 1.0, 0, 0, 0, 0, 1.0, 0, -0.035, -0.03, -0.35, 1.0]])
    glb.mesh(name, m, skin)
    # the bolt: lift, draw back, push home, lock
    keys = [(0.0, 0, 0), (0.12, -70, 0), (0.3, -70, -0.08), (0.48, -70, 0), (0.6, 0, 0)]
    glb.clip("cycle", [k[0] for k in keys], [
        (bolt, "rotation", [quat_euler(0, 0, k[1]) for k in keys]),
        (bolt, "translation", [(0.035, 0.03, 0.05 + k[2]) for k in keys])])
    return glb, m.triangles


def static(name, build):
    glb = Glb()
    m = MeshBuilder()
    build(m)
    orient_outwards(m)
    glb.mesh(name, m)
    return glb, m.triangles


# Scenery fills the unit box x, z in -0.5..0.5, y in 0..1, and is stretched to the block's size.
def building(m):
    wall, roof, window, door = (0.78, 0.72, 0.62), (0.5, 0.22, 0.16), (0.16, 0.22, 0.3), (0.35, 0.22, 0.12)
    m.box((-0.5, 0, -0.5), (0.5, 0.8, 0.5), wall)
    m.prism((-0.52, 0.8, -0.53), (0.52, 1.0, 0.53), roof)
    for z, sign in ((-0.5, -1), (0.5, 1)):
        for x in (-0.32, 0.0, 0.32):
            for y in (0.18, 0.5):
                if x == 0.0 and y == 0.18:
                    continue
                m.box((x - 0.07, y, z - 0.01), (x + 0.07, y + 0.16, z + 0.01), window)
        m.box((-0.06, 0, z - 0.012), (0.06, 0.3, z + 0.012), door)
    for x, sign in ((-0.5, -1), (0.5, 1)):
        for z in (-0.25, 0.25):
            m.box((x - 0.01, 0.5, z - 0.08), (x + 0.01, 0.66, z + 0.08), window)


def wall(m):
    brick, cap = (0.62, 0.36, 0.28), (0.7, 0.68, 0.64)
    m.box((-0.5, 0, -0.5), (0.5, 0.92, 0.5), brick)
    m.box((-0.5, 0.92, -0.55), (0.5, 1.0, 0.55), cap)
    for x in (-0.5, -0.25, 0.0, 0.25, 0.5):
        m.box((x - 0.01, 0, -0.52), (x + 0.01, 0.92, 0.52), (0.5, 0.3, 0.24))


def car(m, cabin=(0.55, 0.95, -0.3, 0.2), body=(0.32, 0.62)):
    paint, glass, tyre, light = (0.55, 0.12, 0.1), (0.2, 0.28, 0.35), (0.06, 0.06, 0.06), (1.0, 0.95, 0.7)
    m.box((-0.48, body[0] * 0.55, -0.5), (0.48, body[1], 0.5), paint)
    m.box((-0.42, body[1], cabin[2]), (0.42, cabin[1], cabin[3]), glass)
    m.box((-0.44, cabin[1] - 0.04, cabin[2] - 0.02), (0.44, cabin[1] + 0.03, cabin[3] + 0.02), paint)
    for x in (-0.43, 0.43):
        for z in (-0.32, 0.32):
            m.tube((x - 0.07 * (1 if x < 0 else -1), 0.2, z), (x + 0.07 * (1 if x > 0 else -1), 0.2, z),
                   [0.2, 0.2], 0, tyre, 12, (1.0, 0.2 / 0.2))
    for x in (-0.32, 0.32):
        m.box((x - 0.08, 0.45, 0.49), (x + 0.08, 0.55, 0.51), light)


def truck(m):
    car(m, cabin=(0.55, 1.0, 0.15, 0.48), body=(0.35, 0.6))


def lamp(m):
    pole, lit = (0.22, 0.22, 0.24), (1.6, 1.5, 1.1)
    m.tube((0, 0, 0), (0, 1.0, 0), [0.5, 0.35, 0.3], 0, pole, 8)
    m.box((-0.9, 0.95, -0.9), (0.9, 1.0, 0.9), pole)
    m.box((-0.7, 0.92, -0.7), (0.7, 0.95, 0.7), lit)


def tree(m):
    bark, leaves = (0.35, 0.24, 0.14), (0.22, 0.42, 0.16)
    m.tube((0, 0, 0), (0, 0.5, 0), [0.08, 0.06, 0.05], 0, bark, 8)
    m.ellipsoid((0, 0.62, 0), (0.42, 0.3, 0.42), 0, lambda n: tuple(c * (0.8 + 0.3 * n[1]) for c in leaves), 10, 6)
    m.ellipsoid((0.1, 0.85, 0.05), (0.28, 0.18, 0.28), 0, leaves, 8, 5)


def rock(m):
    m.ellipsoid((0, 0.4, 0), (0.5, 0.45, 0.45), 0, lambda n: (0.45 + 0.1 * n[0], 0.44, 0.42), 8, 5)


def fence(m):
    wood = (0.5, 0.36, 0.22)
    for x in (-0.48, -0.16, 0.16, 0.48):
        m.box((x - 0.02, 0, -0.5), (x + 0.02, 1.0, 0.5), wood)
    for y in (0.35, 0.75):
        m.box((-0.5, y, -0.4), (0.5, y + 0.1, 0.4), wood)


SCENERY = {"building": building, "wall": wall, "car": car, "truck": truck, "lamp": lamp,
           "tree": tree, "rock": rock, "fence": fence}


# The animator's flags that pick each clip, first match first; the last state rests.
ZOMBIE_STATES = [{"clip": "death", "when": ["death", "dead"]}, {"clip": "hit", "when": ["hit"]},
                 {"clip": "attack", "when": ["attack"]}, {"clip": "climb", "when": ["climb"]},
                 {"clip": "run", "when": ["running"]}, {"clip": "walk", "when": ["Chase"]}, {"clip": "idle"}]
CIVILIAN_STATES = [{"clip": "death", "when": ["death", "dead"]}, {"clip": "scared", "when": ["scared"]},
                   {"clip": "run", "when": ["run"]}, {"clip": "walk", "when": ["walk", "Walk"]}, {"clip": "idle"}]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data", "models")
    os.makedirs(out, exist_ok=True)
    manifest = {}
    for name, look in ZOMBIES.items():
        glb = Glb()
        triangles, speeds, loops = add_figure(glb, name, look, zombie_clips())
        glb.write(os.path.join(out, name + ".glb"))
        manifest[name] = {"fit": "natural", "triangles": triangles, "groundSpeed": speeds, "loops": loops,
                          "states": ZOMBIE_STATES}
    glb = Glb()
    triangles, speeds, loops = add_figure(glb, "civilian", CIVILIAN, civilian_clips(), 0.96)
    glb.write(os.path.join(out, "civilian.glb"))
    manifest["civilian"] = {"fit": "natural", "triangles": triangles, "groundSpeed": speeds, "loops": loops,
                           "states": CIVILIAN_STATES}
    for name, spec in RIFLES.items():
        glb, triangles = rifle(name, *spec)
        glb.write(os.path.join(out, name + ".glb"))
        manifest[name] = {"fit": "natural", "triangles": triangles, "loops": {"cycle": False}}
    for name, build in SCENERY.items():
        glb, triangles = static(name, build)
        glb.write(os.path.join(out, name + ".glb"))
        manifest[name] = {"fit": "box", "triangles": triangles}
    with open(os.path.join(out, "models.json"), "w") as f:
        json.dump(manifest, f, indent=1, sort_keys=True)
        f.write("\n")
    for name, entry in sorted(manifest.items()):
        print("%-18s %5d triangles" % (name, entry["triangles"]))


if __name__ == "__main__":
    main()
