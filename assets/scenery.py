"""The level's standing scenery and props: each fills the unit box (x, z in
-0.5..0.5, y in 0..1) and is stretched to its block's size, so a model stays
within what its collider stops: no see-through gap where a shot is blocked.
Every model that has a length lies along z (a vehicle faces +z); its
twin NAME_x lies along x, for blocks longer in x. A vehicle's wheels are
round at its box's usual height over length (aspect)."""
from geometry import quarter_turned

WINDOW, DOOR, GLASS = (0.16, 0.22, 0.3), (0.35, 0.22, 0.12), (0.2, 0.28, 0.35)
TYRE, LIT = (0.06, 0.06, 0.06), (1.0, 0.95, 0.7)


def windows(m, rows, columns, colour=WINDOW, size=(0.14, 0.16), door=None):
    """Windows on all four faces at the heights in rows, across columns; a door on the z faces."""
    w, h = size
    for z in (-0.5, 0.5):
        for x in columns:
            for y in rows:
                if door is not None and x == 0.0 and y == rows[0]:
                    continue
                m.box((x - w / 2, y, z - 0.01), (x + w / 2, y + h, z + 0.01), colour)
        if door is not None:
            m.box((-0.06, 0, z - 0.012), (0.06, door, z + 0.012), DOOR)
    for x in (-0.5, 0.5):
        for z in (-0.25, 0.25):
            for y in rows[1:] or rows:
                m.box((x - 0.01, y, z - w / 2), (x + 0.01, y + h, z + w / 2), colour)


def house(m):
    wall, roof = (0.78, 0.72, 0.62), (0.5, 0.22, 0.16)
    m.box((-0.5, 0, -0.5), (0.5, 0.8, 0.5), wall)
    m.box((-0.51, 0, -0.51), (0.51, 0.05, 0.51), (0.55, 0.5, 0.45))  # plinth
    m.prism((-0.52, 0.8, -0.53), (0.52, 1.0, 0.53), roof)
    m.box((0.22, 0.82, -0.08), (0.3, 0.99, 0.0), (0.55, 0.33, 0.27))  # chimney
    windows(m, (0.18, 0.5), (-0.32, 0.0, 0.32), door=0.3)


def shed(m):
    wall, trim, roof = (0.55, 0.2, 0.15), (0.85, 0.82, 0.75), (0.45, 0.45, 0.48)
    m.box((-0.5, 0, -0.5), (0.5, 0.75, 0.5), wall)
    for x in (-0.5, 0.5):
        for z in (-0.5, 0.5):
            m.box((x - 0.02, 0, z - 0.02), (x + 0.02, 0.75, z + 0.02), trim)
    m.prism((-0.52, 0.75, -0.53), (0.52, 1.0, 0.53), roof)
    for z in (-0.5, 0.5):
        m.box((-0.2, 0, z - 0.012), (0.2, 0.55, z + 0.012), (0.4, 0.15, 0.1))  # the big doors
        m.box((-0.21, 0.55, z - 0.014), (0.21, 0.58, z + 0.014), trim)
        m.box((-0.005, 0, z - 0.014), (0.005, 0.55, z + 0.014), trim)
    windows(m, (0.45,), (), size=(0.12, 0.12))


def hut(m):
    wall, roof = (0.42, 0.45, 0.32), (0.28, 0.29, 0.26)
    m.box((-0.5, 0, -0.5), (0.5, 0.88, 0.5), wall)
    m.box((-0.53, 0.88, -0.53), (0.53, 1.0, 0.53), roof)
    windows(m, (0.35, 0.5), (-0.3, 0.3), size=(0.16, 0.18), door=0.6)
    m.box((-0.3, 0.5, -0.51), (0.3, 0.56, 0.51), (0.36, 0.38, 0.27))  # a band of darker boards


def church(m):
    stone, roof, spire = (0.8, 0.78, 0.72), (0.3, 0.3, 0.34), (0.25, 0.27, 0.3)
    m.box((-0.5, 0, -0.5), (0.5, 0.5, 0.5), stone)
    m.prism((-0.52, 0.5, -0.52), (0.52, 0.72, 0.52), roof)
    m.box((-0.18, 0, 0.14), (0.18, 0.82, 0.5), stone)  # the tower at the front
    m.tube((0, 0.82, 0.32), (0, 1.0, 0.32), [0.25, 0.001], 0, spire, 4)
    for x in (-0.33, -0.11, 0.11, 0.33):
        for z in (-0.5, 0.5):
            if z > 0 and abs(x) < 0.2:
                continue
            m.box((x - 0.04, 0.12, z - 0.01), (x + 0.04, 0.4, z + 0.01), WINDOW)
    for z in (-0.3, -0.05):
        for x in (-0.5, 0.5):
            m.box((x - 0.01, 0.12, z - 0.05), (x + 0.01, 0.4, z + 0.05), WINDOW)
    m.box((-0.08, 0, 0.49), (0.08, 0.3, 0.51), DOOR)
    m.box((-0.06, 0.6, 0.49), (0.06, 0.7, 0.51), (0.9, 0.88, 0.8))  # the clock


def silo(m):
    steel = lambda r, s: (0.72, 0.73, 0.74) if r % 2 else (0.62, 0.63, 0.65)
    m.tube((0, 0, 0), (0, 0.9, 0), [0.5] * 7, 0, steel, 16)
    m.ellipsoid((0, 0.9, 0), (0.5, 0.1, 0.5), 0, (0.55, 0.56, 0.58), 16, 6)
    m.box((0.47, 0.02, -0.04), (0.52, 0.95, 0.04), (0.3, 0.3, 0.3))  # ladder


def watertower(m):
    shaft, tank = (0.75, 0.72, 0.66), (0.65, 0.68, 0.72)
    m.tube((0, 0, 0), (0, 0.64, 0), [0.44, 0.42, 0.42], 0, shaft, 16)
    m.tube((0, 0.64, 0), (0, 0.72, 0), [0.42, 0.5], 0, tank, 16)
    m.tube((0, 0.72, 0), (0, 0.93, 0), [0.5, 0.5, 0.5], 0,
           lambda r, s: (0.4, 0.5, 0.6) if r == 1 and s % 4 == 0 else tank, 16)
    m.tube((0, 0.93, 0), (0, 1.0, 0), [0.5, 0.001], 0, (0.4, 0.42, 0.45), 16)
    m.box((-0.05, 0, 0.4), (0.05, 0.12, 0.45), DOOR)
    for y in (0.2, 0.4):
        m.box((-0.03, y, 0.41), (0.03, y + 0.04, 0.45), WINDOW)


def tent(m):
    canvas, dark = (0.45, 0.47, 0.33), (0.35, 0.37, 0.26)
    m.box((-0.5, 0, -0.5), (0.5, 0.55, 0.5), canvas)
    m.prism((-0.51, 0.55, -0.51), (0.51, 1.0, 0.51), dark)
    for z in (-0.5, 0.5):
        m.box((-0.12, 0, z - 0.012), (0.12, 0.5, z + 0.012), (0.25, 0.25, 0.18))  # the flap
    for x in (-0.25, 0.25):
        m.box((x - 0.1, 0.3, -0.51), (x + 0.1, 0.4, 0.51), (0.38, 0.4, 0.28))


def container(m):
    paint, rib = (0.62, 0.25, 0.14), (0.52, 0.2, 0.11)
    m.box((-0.5, 0, -0.5), (0.5, 1.0, 0.5), paint)
    for k in range(11):
        x = -0.45 + 0.09 * k
        for z in (-0.5, 0.5):
            m.box((x - 0.015, 0.04, z - 0.012), (x + 0.015, 0.96, z + 0.012), rib)
    for x in (-0.5, 0.5):
        m.box((x - 0.012, 0.04, -0.005), (x + 0.012, 0.96, 0.005), (0.3, 0.12, 0.07))  # the doors' seam
        for z in (-0.25, 0.25):
            m.box((x - 0.014, 0.1, z - 0.01), (x + 0.014, 0.9, z + 0.01), rib)


def canopy(m):
    white, red = (0.92, 0.92, 0.9), (0.78, 0.12, 0.1)
    m.box((-0.5, 0, -0.5), (0.5, 0.4, 0.5), white)
    m.box((-0.5, 0.4, -0.5), (0.5, 1.0, 0.5), red)
    m.box((-0.48, 0.99, -0.48), (0.48, 1.0, 0.48), (0.6, 0.6, 0.6))


def perch(m):
    """A timber watchtower: corner posts, planked sides, a ladder, the floor on top."""
    plank, post, floor = (0.45, 0.32, 0.2), (0.3, 0.2, 0.12), (0.38, 0.27, 0.16)
    m.box((-0.46, 0, -0.46), (0.46, 0.96, 0.46), plank)
    for x in (-0.46, 0.46):
        for z in (-0.46, 0.46):
            m.box((x - 0.05, 0, z - 0.05), (x + 0.05, 0.96, z + 0.05), post)
    for y in (0.3, 0.62):
        m.box((-0.5, y, -0.5), (0.5, y + 0.025, 0.5), post)
    m.box((-0.52, 0.96, -0.52), (0.52, 1.0, 0.52), floor)
    for k in range(12):
        y = 0.04 + 0.075 * k
        m.box((-0.12, y, -0.5), (0.12, y + 0.012, -0.47), post)  # ladder rungs


def brick_wall(m):
    brick, cap = (0.62, 0.36, 0.28), (0.7, 0.68, 0.64)
    m.box((-0.5, 0, -0.5), (0.5, 0.92, 0.5), brick)
    m.box((-0.5, 0.92, -0.55), (0.5, 1.0, 0.55), cap)
    for x in (-0.5, -0.25, 0.0, 0.25, 0.5):
        m.box((x - 0.01, 0, -0.52), (x + 0.01, 0.92, 0.52), (0.5, 0.3, 0.24))


def board_fence(m):
    """Close boards along z with posts: solid, since its collider is."""
    boards, post = (0.55, 0.42, 0.28), (0.4, 0.3, 0.2)
    m.box((-0.3, 0, -0.5), (0.3, 0.95, 0.5), boards)
    for k in range(9):
        z = -0.5 + k * 0.125
        m.box((-0.5, 0, z - 0.012), (0.5, 1.0, z + 0.012), post)
    m.box((-0.5, 0.2, -0.5), (0.5, 0.26, 0.5), post)


def sandbags(m):
    bag = lambda n: (0.55 + 0.05 * n[0], 0.5, 0.36)
    rows = 3
    for r in range(rows):
        count = 6 if r % 2 == 0 else 5
        for k in range(count):
            z = -0.5 + (k + (0.5 if r % 2 == 0 else 1.0)) / 6
            m.ellipsoid((0, (r + 0.5) / rows, z), (0.5, 0.5 / rows + 0.02, 0.5 / 6 + 0.02), 0, bag, 6, 3)


def barrier(m):
    concrete, stripe = (0.72, 0.7, 0.66), (0.85, 0.2, 0.15)
    m.box((-0.5, 0, -0.5), (0.5, 0.25, 0.5), concrete)
    m.box((-0.5, 0.25, -0.3), (0.5, 1.0, 0.3), concrete)
    for k in range(10):
        x = -0.45 + 0.1 * k
        if k % 2 == 0:
            m.box((x - 0.05, 0.6, -0.31), (x + 0.05, 0.8, 0.31), stripe)


def rail(m):
    concrete, metal = (0.66, 0.64, 0.6), (0.35, 0.38, 0.4)
    m.box((-0.5, 0, -0.5), (0.5, 0.7, 0.5), concrete)
    m.box((-0.5, 0.9, -0.3), (0.5, 1.0, 0.3), metal)
    for k in range(13):
        x = -0.48 + 0.08 * k
        m.box((x - 0.01, 0.7, -0.2), (x + 0.01, 0.9, 0.2), metal)


def wheels(m, axles, radius, aspect, half_width=0.43, width=0.14):
    for z in axles:
        for x in (-half_width, half_width):
            out = 1 if x > 0 else -1
            m.tube((x - out * width / 2, radius, z), (x + out * width / 2, radius, z), [radius, radius], 0, TYRE, 12,
                   (1.0, aspect))


def car(m):
    paint, aspect = (0.55, 0.12, 0.1), 1.5 / 4.5
    m.box((-0.48, 0.12, -0.5), (0.48, 0.5, 0.5), paint)
    m.box((-0.42, 0.5, -0.3), (0.42, 0.85, 0.2), GLASS)
    m.box((-0.44, 0.82, -0.32), (0.44, 0.9, 0.22), paint)
    for x in (-0.43, 0.43):
        m.box((x - 0.012, 0.52, -0.27), (x + 0.012, 0.8, 0.17), paint)  # the door pillars' sides
    wheels(m, (-0.32, 0.32), 0.22, aspect)
    for x in (-0.32, 0.32):
        m.box((x - 0.08, 0.35, 0.49), (x + 0.08, 0.45, 0.51), LIT)
        m.box((x - 0.08, 0.35, -0.51), (x + 0.08, 0.43, -0.49), (0.7, 0.05, 0.05))


def truck(m):
    cab, load, aspect = (0.2, 0.3, 0.45), (0.32, 0.36, 0.26), 3.0 / 6.0
    m.box((-0.48, 0.15, -0.5), (0.48, 0.25, 0.5), (0.15, 0.15, 0.15))  # chassis
    m.box((-0.48, 0.25, 0.24), (0.48, 0.78, 0.5), cab)
    m.box((-0.44, 0.52, 0.49), (0.44, 0.74, 0.51), GLASS)
    for x in (-0.48, 0.48):
        m.box((x - 0.01, 0.52, 0.3), (x + 0.01, 0.72, 0.46), GLASS)
    m.box((-0.5, 0.25, -0.5), (0.5, 1.0, 0.22), load)
    for z in (-0.35, -0.1, 0.1):
        m.box((-0.51, 0.3, z - 0.015), (0.51, 0.97, z + 0.015), (0.26, 0.3, 0.21))
    wheels(m, (-0.36, -0.16, 0.36), 0.15, aspect, 0.42, 0.16)
    for x in (-0.36, 0.36):
        m.box((x - 0.07, 0.3, 0.5), (x + 0.07, 0.38, 0.515), LIT)


def bus(m):
    paint, aspect = (0.85, 0.62, 0.1), 3.2 / 6.0
    m.box((-0.5, 0.12, -0.5), (0.5, 0.95, 0.5), paint)
    m.box((-0.5, 0.95, -0.48), (0.5, 1.0, 0.48), (0.8, 0.8, 0.78))
    for z0 in [-0.45 + 0.12 * k for k in range(7)]:
        for x in (-0.5, 0.5):
            m.box((x - 0.01, 0.55, z0), (x + 0.01, 0.85, z0 + 0.1), GLASS)
    m.box((-0.46, 0.45, 0.49), (0.46, 0.88, 0.51), GLASS)
    m.box((-0.5, 0.3, -0.51), (0.5, 0.34, 0.51), (0.3, 0.3, 0.3))
    wheels(m, (-0.3, 0.3), 0.11, aspect, 0.44, 0.12)


def tractor(m):
    paint, aspect = (0.2, 0.45, 0.16), 1.6 / 4.0
    m.box((-0.25, 0.2, -0.1), (0.25, 0.55, 0.5), paint)  # the bonnet
    m.box((-0.3, 0.3, -0.5), (0.3, 0.95, -0.1), GLASS)  # the cab
    m.box((-0.32, 0.93, -0.52), (0.32, 1.0, -0.08), paint)
    m.tube((0.15, 0.55, 0.35), (0.15, 0.75, 0.35), [0.03, 0.03], 0, (0.1, 0.1, 0.1), 6)  # exhaust
    wheels(m, (-0.3,), 0.33, aspect, 0.4, 0.2)
    wheels(m, (0.32,), 0.17, aspect, 0.34, 0.12)


def lift(m):
    """The ring lift's cabin: a steel cage boxed in by mesh panels, hazard stripes on its floor."""
    steel, mesh, yellow = (0.35, 0.37, 0.4), (0.3, 0.32, 0.3), (0.9, 0.75, 0.1)
    m.box((-0.5, 0, -0.5), (0.5, 0.08, 0.5), steel)
    m.box((-0.48, 0.08, -0.48), (0.48, 0.92, 0.48), mesh)
    for x in (-0.48, 0.48):
        for z in (-0.48, 0.48):
            m.box((x - 0.03, 0.0, z - 0.03), (x + 0.03, 1.0, z + 0.03), steel)
    m.box((-0.5, 0.92, -0.5), (0.5, 1.0, 0.5), steel)
    for k in range(8):
        x = -0.44 + 0.125 * k
        m.box((x, 0.05, -0.51), (x + 0.06, 0.09, 0.51), yellow)
    for y in (0.35, 0.65):
        m.box((-0.5, y, -0.5), (0.5, y + 0.03, 0.5), steel)


def lamp(m):
    """A street lamp: pole, then a lantern whose glass glows. Stretched to 0.2 x 5 x 0.2 m."""
    pole, lit = (0.22, 0.22, 0.24), (2.2, 2.0, 1.5)
    m.tube((0, 0, 0), (0, 0.05, 0), [1.0, 0.8], 0, pole, 8)
    m.tube((0, 0.05, 0), (0, 0.92, 0), [0.45, 0.35, 0.3], 0, pole, 8)
    m.box((-0.8, 0.92, -0.8), (0.8, 0.94, 0.8), pole)
    m.box((-0.65, 0.94, -0.65), (0.65, 0.985, 0.65), lit)
    m.tube((0, 0.985, 0), (0, 1.02, 0), [1.0, 0.2], 0, pole, 8)


def beacon(m):
    housing, lens = (0.25, 0.25, 0.27), (2.0, 0.9, 0.2)
    m.box((-0.5, 0, -0.5), (0.5, 0.35, 0.5), housing)
    m.ellipsoid((0.0, 0.35, 0), (0.45, 0.6, 0.45), 0, lens, 10, 6)


def drone(m):
    body, arm, rotor = (0.15, 0.15, 0.17), (0.25, 0.25, 0.28), (0.5, 0.5, 0.52)
    m.box((-0.18, 0.2, -0.18), (0.18, 0.8, 0.18), body)
    m.box((-0.45, 0.45, -0.04), (0.45, 0.6, 0.04), arm)
    m.box((-0.04, 0.45, -0.45), (0.04, 0.6, 0.45), arm)
    for x, z in ((-0.4, 0), (0.4, 0), (0, -0.4), (0, 0.4)):
        m.tube((x, 0.6, z), (x, 0.7, z), [0.12, 0.12], 0, rotor, 10)
    m.ellipsoid((0, 0.2, 0.12), (0.06, 0.1, 0.06), 0, (2.0, 0.2, 0.2), 6, 4)


def turned(build):
    def make(m):
        build(m)
        quarter_turned(m)
    return make


# Written along z or along x; each is registered along z as NAME and along x as NAME_x.
ALONG_Z = {"boardfence": board_fence, "sandbags": sandbags, "car": car, "truck": truck, "bus": bus, "tractor": tractor}
ALONG_X = {"wall": brick_wall, "barrier": barrier, "rail": rail}
SCENERY = {"building": house, "shed": shed, "hut": hut, "church": church, "silo": silo, "watertower": watertower,
           "tent": tent, "container": container, "canopy": canopy, "perch": perch,
           "lift": lift, "lamp": lamp, "beacon": beacon, "drone": drone}
SCENERY.update(ALONG_Z)
SCENERY.update({name + "_x": turned(build) for name, build in ALONG_Z.items()})
SCENERY.update({name + "_x": build for name, build in ALONG_X.items()})
SCENERY.update({name: turned(build) for name, build in ALONG_X.items()})
