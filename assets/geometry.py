"""Mesh building blocks: closed tubes, ellipsoids and boxes with vertex
colours, each bound to one bone, plus the quaternion helpers the clips use."""
import math


def hashed(*values):
    h = 2166136261
    for v in values:
        h = ((h ^ (int(v * 1000) & 0xFFFFFFFF)) * 16777619) & 0xFFFFFFFF
    return (h >> 8) / float(1 << 24)


def normalise(v):
    n = math.sqrt(sum(c * c for c in v)) or 1.0
    return tuple(c / n for c in v)


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def quat_euler(x=0.0, y=0.0, z=0.0):
    """Degrees about x, then y, then z; glTF order (x, y, z, w)."""
    def axis(angle, i):
        h = math.radians(angle) / 2
        q = [0.0, 0.0, 0.0, math.cos(h)]
        q[i] = math.sin(h)
        return q
    return quat_mul(axis(z, 2), quat_mul(axis(y, 1), axis(x, 0)))


def quat_mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return [aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw,
            aw * bw - ax * bx - ay * by - az * bz]


class MeshBuilder:
    def __init__(self):
        self.positions, self.normals, self.colours = [], [], []
        self.joints, self.weights, self.indices = [], [], []

    @property
    def triangles(self):
        return len(self.indices) // 3

    def vertex(self, p, n, colour, bone):
        self.positions.append(tuple(p))
        self.normals.append(normalise(n))
        self.colours.append(tuple(colour) + (1.0,) if len(colour) == 3 else tuple(colour))
        self.joints.append((bone, 0, 0, 0))
        self.weights.append((1.0, 0.0, 0.0, 0.0))
        return len(self.positions) - 1

    def tube(self, a, b, radii, bone, colour, segments=10, squash=(1.0, 1.0)):
        """A closed tube from a to b; radii per ring, colour(ring, segment) or a colour."""
        axis = normalise(tuple(b[i] - a[i] for i in range(3)))
        side = normalise(cross(axis, (0, 0, 1) if abs(axis[2]) < 0.9 else (1, 0, 0)))
        up = cross(side, axis)
        rings = len(radii)
        paint = colour if callable(colour) else (lambda r, s: colour)
        first = len(self.positions)
        for r, radius in enumerate(radii):
            t = r / (rings - 1)
            centre = tuple(a[i] + (b[i] - a[i]) * t for i in range(3))
            for s in range(segments):
                ang = 2 * math.pi * s / segments
                d = tuple(side[i] * math.cos(ang) * squash[0] + up[i] * math.sin(ang) * squash[1] for i in range(3))
                self.vertex(tuple(centre[i] + d[i] * radius for i in range(3)), d, paint(r, s), bone)
        for r in range(rings - 1):
            for s in range(segments):
                i0 = first + r * segments + s
                i1 = first + r * segments + (s + 1) % segments
                self.indices += [i0, i1 + segments, i1, i0, i0 + segments, i1 + segments]
        for end, sign, ring in ((a, -1, 0), (b, 1, rings - 1)):
            centre = self.vertex(end, tuple(axis[i] * sign for i in range(3)), paint(ring, 0), bone)
            for s in range(segments):
                i0 = first + ring * segments + s
                i1 = first + ring * segments + (s + 1) % segments
                self.indices += [centre, i0, i1] if sign < 0 else [centre, i1, i0]

    def ellipsoid(self, centre, radii, bone, colour, segments=12, stacks=8):
        paint = colour if callable(colour) else (lambda n: colour)
        first = len(self.positions)
        for i in range(stacks + 1):
            lat = -math.pi / 2 + math.pi * i / stacks
            for s in range(segments):
                lon = 2 * math.pi * s / segments
                n = (math.cos(lat) * math.sin(lon), math.sin(lat), math.cos(lat) * math.cos(lon))
                p = tuple(centre[k] + n[k] * radii[k] for k in range(3))
                self.vertex(p, tuple(n[k] / radii[k] for k in range(3)), paint(n), bone)
        for i in range(stacks):
            for s in range(segments):
                i0 = first + i * segments + s
                i1 = first + i * segments + (s + 1) % segments
                if i > 0:
                    self.indices += [i0, i1, i1 + segments]
                if i < stacks - 1:
                    self.indices += [i0, i1 + segments, i0 + segments]

    def box(self, lo, hi, colour, bone=0):
        for axis in range(3):
            for sign in (-1, 1):
                n = [0, 0, 0]
                n[axis] = sign
                u, v = (axis + 1) % 3, (axis + 2) % 3
                corners = []
                for cu, cv in ((0, 0), (1, 0), (1, 1), (0, 1)):
                    p = [0, 0, 0]
                    p[axis] = hi[axis] if sign > 0 else lo[axis]
                    p[u] = hi[u] if cu else lo[u]
                    p[v] = hi[v] if cv else lo[v]
                    corners.append(self.vertex(p, n, colour, bone))
                a, b, c, d = corners
                self.indices += [a, b, c, a, c, d] if sign > 0 else [a, c, b, a, d, c]

    def prism(self, lo, hi, colour, bone=0):
        """A gable roof over the box lo..hi: the ridge runs along x."""
        mid = (lo[2] + hi[2]) / 2
        pts = [(lo[0], lo[1], lo[2]), (hi[0], lo[1], lo[2]), (hi[0], lo[1], hi[2]), (lo[0], lo[1], hi[2]),
               (lo[0], hi[1], mid), (hi[0], hi[1], mid)]
        faces = [(0, 1, 5, 4), (2, 3, 4, 5), (0, 4, 3), (1, 2, 5)]
        for f in faces:
            p = [pts[i] for i in f]
            n = normalise(cross(tuple(p[1][k] - p[0][k] for k in range(3)), tuple(p[2][k] - p[0][k] for k in range(3))))
            ids = [self.vertex(q, n, colour, bone) for q in p]
            self.indices += [ids[0], ids[1], ids[2]] + ([ids[0], ids[2], ids[3]] if len(ids) == 4 else [])


def quarter_turned(builder):
    """The same mesh turned a quarter about y, so what faced +z faces +x."""
    turn = lambda v: (v[2], v[1], -v[0])
    builder.positions = [turn(p) for p in builder.positions]
    builder.normals = [turn(n) for n in builder.normals]
    return builder


def orient_outwards(builder):
    """Turns every triangle counter-clockwise seen from outside (along its normals)."""
    p, n, idx = builder.positions, builder.normals, builder.indices
    for t in range(0, len(idx), 3):
        a, b, c = idx[t:t + 3]
        e1 = tuple(p[b][k] - p[a][k] for k in range(3))
        e2 = tuple(p[c][k] - p[a][k] for k in range(3))
        face = cross(e1, e2)
        out = tuple(n[a][k] + n[b][k] + n[c][k] for k in range(3))
        if sum(face[k] * out[k] for k in range(3)) < 0:
            idx[t + 1], idx[t + 2] = c, b
