"""The dressing that tells one level's setting from another's: trees, bushes,
rocks, bales, corn, crates, scrap, tyres, fences (roads and paths are flat
patches the window lays on the ground). Each fills the unit box (x, z in
-0.5..0.5, y in 0..1) and is placed at a size of its own."""
from geometry import hashed


def tree(m):
    bark, leaves = (0.35, 0.24, 0.14), (0.22, 0.42, 0.16)
    m.tube((0, 0, 0), (0, 0.5, 0), [0.08, 0.06, 0.05], 0, bark, 8)
    m.ellipsoid((0, 0.62, 0), (0.42, 0.3, 0.42), 0, lambda n: tuple(c * (0.8 + 0.3 * n[1]) for c in leaves), 10, 6)
    m.ellipsoid((0.1, 0.85, 0.05), (0.28, 0.18, 0.28), 0, leaves, 8, 5)


def pine(m):
    bark, needles = (0.3, 0.2, 0.12), (0.12, 0.3, 0.15)
    m.tube((0, 0, 0), (0, 0.3, 0), [0.06, 0.05], 0, bark, 6)
    for k, (y, r) in enumerate(((0.18, 0.5), (0.45, 0.38), (0.68, 0.26))):
        shade = tuple(c * (0.85 + 0.12 * k) for c in needles)
        m.tube((0, y, 0), (0, y + 0.38 - 0.04 * k, 0), [r, 0.001], 0, shade, 9)


def bush(m):
    leaves = (0.26, 0.4, 0.18)
    for k, (x, z, r) in enumerate(((0, 0, 0.42), (0.22, 0.12, 0.28), (-0.2, -0.1, 0.3))):
        m.ellipsoid((x, 0.45 * r / 0.42, z), (r, 0.45 * r / 0.42 + 0.05, r), 0,
                    lambda n, k=k: tuple(c * (0.8 + 0.25 * n[1] + 0.05 * k) for c in leaves), 8, 5)


def rock(m):
    m.ellipsoid((0, 0.4, 0), (0.5, 0.45, 0.45), 0, lambda n: (0.45 + 0.1 * n[0], 0.44, 0.42), 8, 5)


def haybale(m):
    straw = lambda r, s: (0.8, 0.66, 0.32) if s % 3 else (0.7, 0.56, 0.26)
    m.tube((-0.5, 0.5, 0), (0.5, 0.5, 0), [0.5, 0.5, 0.5], 0, straw, 12)


def corn(m):
    """A patch of standing corn: a block of stalks with tufts on top."""
    stalks = (0.55, 0.6, 0.25)
    m.box((-0.5, 0, -0.5), (0.5, 0.75, 0.5), stalks)
    for i in range(4):
        for j in range(4):
            x, z = -0.375 + 0.25 * i, -0.375 + 0.25 * j
            h = 0.2 + 0.05 * hashed(i, j)
            m.tube((x, 0.75, z), (x, 0.75 + h, z), [0.12, 0.001], 0, (0.72, 0.68, 0.3), 4)


def crate(m):
    wood, edge = (0.6, 0.45, 0.26), (0.42, 0.3, 0.16)
    m.box((-0.48, 0, -0.48), (0.48, 0.96, 0.48), wood)
    for a, b in ((-0.5, -0.42), (0.42, 0.5)):
        m.box((a, 0, -0.5), (b, 1.0, 0.5), edge)
        m.box((-0.5, 0, a), (0.5, 1.0, b), edge)


def scrap(m):
    """A heap of scrap: crushed panels, a drum and tyres."""
    for k in range(7):
        x, z = 0.6 * (hashed(k, 11) - 0.5), 0.6 * (hashed(k, 12) - 0.5)
        w, h = 0.18 + 0.15 * hashed(k, 13), 0.2 + 0.4 * hashed(k, 14)
        rust = (0.42 + 0.15 * hashed(k, 15), 0.25 + 0.08 * hashed(k, 16), 0.15)
        m.box((x - w, 0, z - w * 0.7), (x + w, h, z + w * 0.7), rust)
    m.tube((0.25, 0, -0.25), (0.25, 0.45, -0.25), [0.14, 0.14], 0, (0.2, 0.35, 0.5), 10)
    m.tube((-0.3, 0.07, 0.3), (-0.3, 0.2, 0.3), [0.18, 0.18], 0, (0.08, 0.08, 0.08), 10)


def tyres(m):
    for k in range(3):
        y = k / 3
        m.tube((0, y, 0), (0, y + 0.3, 0), [0.5, 0.5], 0, (0.07, 0.07, 0.07), 12)
        m.tube((0, y + 0.3, 0), (0, y + 0.31, 0), [0.25, 0.25], 0, (0.02, 0.02, 0.02), 10)


def fence(m):
    """Post and rail fence along z, open between its rails."""
    wood = (0.5, 0.36, 0.22)
    for z in (-0.48, 0.0, 0.48):
        m.box((-0.5, 0, z - 0.03), (0.5, 1.0, z + 0.03), wood)
    for y in (0.35, 0.75):
        m.box((-0.35, y, -0.5), (0.35, y + 0.1, 0.5), wood)


DRESSING = {"tree": tree, "pine": pine, "bush": bush, "rock": rock, "haybale": haybale, "corn": corn,
            "crate": crate, "scrap": scrap, "tyres": tyres, "fence": fence}
