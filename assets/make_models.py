#!/usr/bin/env python3
"""Writes every model of data/models/ and its manifest, models.json:
python3 assets/make_models.py [OUT_DIR]. Deterministic: the same script
writes the same bytes."""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from dressing import DRESSING  # noqa: E402
from figures import CIVILIAN, ZOMBIES, add_figure, civilian_clips, zombie_clips  # noqa: E402
from geometry import MeshBuilder, hashed, orient_outwards, quat_euler  # noqa: E402
from glb import Glb  # noqa: E402
from scenery import SCENERY  # noqa: E402

# a finish of the shop's (its texture's name): metal colour, barrel length, scope length, stock drop
RIFLES = {
    "rifle_sniper": ((0.12, 0.12, 0.13), 0.55, 0.32, 0.05),
    "rifle_arctic": ((0.3, 0.32, 0.35), 0.6, 0.36, 0.03),
    "rifle_armorlite": ((0.15, 0.16, 0.14), 0.5, 0.3, 0.06),
    "rifle_dmr50": ((0.08, 0.08, 0.09), 0.7, 0.4, 0.04),
    "rifle_timberware": ((0.2, 0.18, 0.15), 0.58, 0.34, 0.07),
}


def shop_colours():
    """The wood or body colour of each finish, as the shop's table gives it."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "menus.json")
    with open(path) as f:
        return {r["texture"]: tuple(r["colour"]) for r in json.load(f)["rifles"]}


def rifle(name, wood, metal, barrel, scope, drop):
    """Along +z, muzzle ahead, about 1.1 m; bones: the rifle, its bolt, and the
    muzzle flash, kept at a thousandth of its size until a shot. Held with the
    butt a hand's breadth ahead of the eye, not against it."""
    glb = Glb()
    root = glb.node("rifle", None, (0, 0, 0.3))
    bolt = glb.node("bolt", root, (0.035, 0.03, 0.05))
    muzzle = 0.2 + barrel + 0.03
    flash = glb.node("flash", root, (0, 0, muzzle), FLASH_HIDDEN)
    m = MeshBuilder()
    wood = tuple(wood) + (GRAINED,)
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
    # the flash: a bright core and petals about the muzzle
    m.ellipsoid((0, 0, muzzle + 0.08), (0.05, 0.05, 0.12), 2, (2.0, 1.7, 0.9), 8, 5)
    for k in range(5):
        a = 2 * math.pi * k / 5
        tip = (0.16 * math.cos(a), 0.16 * math.sin(a), muzzle + 0.1)
        m.tube((0, 0, muzzle + 0.02), tip, [0.025, 0.005], 2, (2.0, 1.4, 0.5), 5)
    orient_outwards(m)
    binds = [(0, 0, 0.3), (0.035, 0.03, 0.35), (0, 0, 0.3 + muzzle)]
    skin = glb.skin([root, bolt, flash], [[1.0, 0, 0, 0, 0, 1.0, 0, 0, 0, 0, 1.0, 0, -x, -y, -z, 1.0] for x, y, z in binds])
    glb.mesh(name, m, skin)
    # a shot: the flash for a few hundredths, then the bolt lifts, draws back, goes home and locks
    keys = [(0.0, 0, 0, 1.0), (0.04, 0, 0, 1.0), (0.07, 0, 0, FLASH_HIDDEN), (0.15, 0, 0, FLASH_HIDDEN),
            (0.25, -70, 0, FLASH_HIDDEN), (0.38, -70, -0.08, FLASH_HIDDEN), (0.5, -70, 0, FLASH_HIDDEN),
            (0.6, 0, 0, FLASH_HIDDEN)]
    glb.clip("cycle", [k[0] for k in keys], [
        (bolt, "rotation", [quat_euler(0, 0, k[1]) for k in keys]),
        (bolt, "translation", [(0.035, 0.03, 0.05 + k[2]) for k in keys]),
        (flash, "scale", [(k[3],) * 3 for k in keys])])
    return glb, m.triangles


def static(name, build):
    glb = Glb()
    m = MeshBuilder()
    build(m)
    orient_outwards(m)
    glb.mesh(name, m)
    return glb, m.triangles


FLASH_HIDDEN = 0.001
# A vertex colour's alpha of 0 marks where the finish's pattern shows (the
# window draws the shop's wood grain there); every other surface has 1.
GRAINED = 0.0


def bullet():
    """The slow-motion bullet along +z, a brass case and copper tip, and the
    trail of disturbed air it leaves: pale, thinning over a metre and a half behind it."""
    glb = Glb()
    m = MeshBuilder()
    m.tube((0, 0, -0.04), (0, 0, 0.02), [0.011, 0.011, 0.01], 0, (0.8, 0.62, 0.25), 10)
    m.tube((0, 0, 0.02), (0, 0, 0.06), [0.01, 0.008, 0.005, 0.001], 0, (0.75, 0.4, 0.2), 10)
    m.tube((0, 0, -1.5), (0, 0, -0.04), [0.0005, 0.0015, 0.003, 0.005], 0,
           lambda r, s: tuple(c * (0.7 + 0.1 * r) for c in (1.2, 1.2, 1.15)), 8)
    orient_outwards(m)
    glb.mesh("bullet", m)
    return glb, m.triangles


def blood(m):
    """A spray of droplets about a burst, in the 0.35 m the rules' splash fills."""
    red, dark = (0.62, 0.02, 0.02), (0.35, 0.0, 0.0)
    m.ellipsoid((0, 0.5, 0), (0.22, 0.22, 0.22), 0, red, 8, 6)
    for k in range(18):
        u, v = hashed(k, 1), hashed(k, 2)
        a, b = 2 * math.pi * u, math.acos(2 * v - 1)
        d = 0.3 + 0.25 * hashed(k, 3)
        c = (d * math.sin(b) * math.cos(a), 0.5 + d * math.cos(b), d * math.sin(b) * math.sin(a))
        r = 0.04 + 0.05 * hashed(k, 4)
        m.ellipsoid(c, (r, r, r), 0, dark if k % 3 == 0 else red, 6, 4)


def dust(m):
    for k in range(7):
        c = (0.3 * (hashed(k, 5) - 0.5), 0.4 + 0.3 * hashed(k, 6), 0.3 * (hashed(k, 7) - 0.5))
        r = 0.15 + 0.12 * hashed(k, 8)
        m.ellipsoid(c, (r, r * 0.8, r), 0, (0.62, 0.57, 0.47), 8, 5)


EFFECTS = {"blood": blood, "dust": dust}


def padlock(m):
    """The weapon screen's lock on a rifle not yet bought: a brass body with a
    keyhole and a steel shackle, in the unit box."""
    brass, steel, hole = (0.72, 0.56, 0.22), (0.62, 0.64, 0.66), (0.08, 0.07, 0.06)
    m.box((-0.5, 0, -0.35), (0.5, 0.58, 0.35), brass)
    for z in (-0.36, 0.36):
        m.box((-0.06, 0.16, z - 0.01), (0.06, 0.38, z + 0.01), hole)
    arc = [(0.3 * math.cos(math.pi * k / 6), 0.78 + 0.2 * math.sin(math.pi * k / 6)) for k in range(7)]
    points = [(0.3, 0.58)] + arc + [(-0.3, 0.58)]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        m.tube((x0, y0, 0), (x1, y1, 0), [0.08, 0.08], 0, steel, 8)


MENU_PROPS = {"padlock": padlock}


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
    colours = shop_colours()
    for name, spec in RIFLES.items():
        glb, triangles = rifle(name, colours[name], *spec)
        glb.write(os.path.join(out, name + ".glb"))
        manifest[name] = {"fit": "natural", "triangles": triangles, "loops": {"cycle": False}}
    glb, triangles = bullet()
    glb.write(os.path.join(out, "bullet.glb"))
    manifest["bullet"] = {"fit": "natural", "triangles": triangles}
    for name, build in {**SCENERY, **DRESSING, **EFFECTS, **MENU_PROPS}.items():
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
