"""The zombie and civilian figures: one skeleton of 19 bones, a body of
tubes and ellipsoids bound to it, clothes in vertex colours, and the clips
the animator's states play. Faces +z, feet on y = 0, in metres."""
import math

from geometry import MeshBuilder, hashed, orient_outwards, quat_euler

# name, parent, joint position
BONES = [
    ("hips", None, (0, 0.95, 0)), ("spine", "hips", (0, 1.08, 0)), ("chest", "spine", (0, 1.26, 0)),
    ("neck", "chest", (0, 1.50, 0)), ("head", "neck", (0, 1.58, 0)),
    ("shoulder.L", "chest", (0.07, 1.44, 0)), ("upperarm.L", "shoulder.L", (0.2, 1.44, 0)),
    ("forearm.L", "upperarm.L", (0.22, 1.16, 0)), ("hand.L", "forearm.L", (0.23, 0.91, 0)),
    ("shoulder.R", "chest", (-0.07, 1.44, 0)), ("upperarm.R", "shoulder.R", (-0.2, 1.44, 0)),
    ("forearm.R", "upperarm.R", (-0.22, 1.16, 0)), ("hand.R", "forearm.R", (-0.23, 0.91, 0)),
    ("thigh.L", "hips", (0.1, 0.92, 0)), ("shin.L", "thigh.L", (0.1, 0.5, 0)), ("foot.L", "shin.L", (0.1, 0.09, 0)),
    ("thigh.R", "hips", (-0.1, 0.92, 0)), ("shin.R", "thigh.R", (-0.1, 0.5, 0)), ("foot.R", "shin.R", (-0.1, 0.09, 0)),
]
INDEX = {name: i for i, (name, _, _) in enumerate(BONES)}
HEAD = {name: pos for name, _, pos in BONES}
LEG = 0.83  # hip to ankle
FPS = 30


class Look:
    def __init__(self, skin, shirt, trousers, shoes, hair, torn, blood, hunch):
        self.skin, self.shirt, self.trousers, self.shoes = skin, shirt, trousers, shoes
        self.hair, self.torn, self.blood, self.hunch = hair, torn, blood, hunch


ZOMBIES = {
    "zombie_a": Look((0.45, 0.53, 0.4), (0.2, 0.3, 0.5), (0.33, 0.26, 0.18), (0.15, 0.13, 0.1), (0.12, 0.1, 0.08), 0.3, 0.12, 1),
    "zombie_b": Look((0.5, 0.55, 0.44), (0.42, 0.13, 0.11), (0.3, 0.3, 0.3), (0.1, 0.1, 0.1), (0.2, 0.18, 0.15), 0.35, 0.1, 1),
    "zombie_c": Look((0.42, 0.5, 0.38), (0.52, 0.5, 0.4), (0.16, 0.2, 0.32), (0.2, 0.15, 0.1), (0.3, 0.3, 0.28), 0.4, 0.15, 1),
    # the straggler, a plain walker: an orderly's pale scrubs
    "zombie_walker": Look((0.44, 0.5, 0.4), (0.4, 0.6, 0.66), (0.36, 0.54, 0.6), (0.12, 0.1, 0.08), (0.16, 0.14, 0.12),
                          0.3, 0.12, 1),
}
CIVILIAN = Look((0.93, 0.72, 0.58), (0.98, 0.78, 0.1), (0.95, 0.38, 0.12), (0.95, 0.95, 0.95), (0.45, 0.25, 0.1), 0.0, 0.0, 0)


def cloth(look, colour, seed):
    """Clothes with tears (skin shows through) and stains, vertex by vertex."""
    def paint(r, s):
        h = hashed(seed, r, s)
        if h < look.torn:
            return look.skin
        if h > 1 - look.blood:
            return (0.35, 0.04, 0.03)
        shade = 0.85 + 0.3 * hashed(s, r, seed + 7)
        return tuple(min(1.0, c * shade) for c in colour)
    return paint


def body(look):
    m = MeshBuilder()
    b = INDEX
    skin = look.skin
    # torso: pelvis in trousers, belly and chest in the shirt
    m.tube((0, 0.86, 0), (0, 1.05, 0), [0.14, 0.16, 0.15], b["hips"], cloth(look, look.trousers, 1), 12, (1.0, 0.75))
    m.tube((0, 1.0, 0), (0, 1.28, 0), [0.14, 0.15, 0.16], b["spine"], cloth(look, look.shirt, 2), 12, (1.0, 0.72))
    m.tube((0, 1.24, 0), (0, 1.5, 0), [0.17, 0.19, 0.12], b["chest"], cloth(look, look.shirt, 3), 12, (1.0, 0.68))
    m.tube((0, 1.47, 0), (0, 1.6, 0), [0.05, 0.05], b["neck"], skin, 8)
    m.ellipsoid((0, 1.7, 0.01), (0.1, 0.125, 0.11), b["head"], skin, 16, 12)
    # hair: a cap over the back of the head; long and tied back on the civilian
    hair = look.hair
    m.ellipsoid((0, 1.74, -0.012), (0.105, 0.1, 0.11), b["head"], lambda n: hair if n[1] > -0.1 and n[2] < 0.5 else skin, 12, 6)
    if look.hunch == 0:
        m.tube((0, 1.72, -0.1), (0, 1.48, -0.16), [0.045, 0.04, 0.02], b["head"], hair, 6)
    eye = (0.9, 0.85, 0.3) if look.hunch else (0.15, 0.25, 0.35)
    for x in (-0.04, 0.04):
        m.ellipsoid((x, 1.72, 0.1), (0.018, 0.014, 0.01), b["head"], eye, 6, 4)
    for side, sx in (("L", 1), ("R", -1)):
        sleeve = cloth(look, look.shirt, 10 + sx)
        m.tube((sx * 0.07, 1.44, 0), (sx * 0.2, 1.44, 0), [0.06, 0.06], b["shoulder." + side], sleeve, 8)
        m.tube(HEAD["upperarm." + side], HEAD["forearm." + side], [0.055, 0.05, 0.045], b["upperarm." + side], sleeve, 10)
        forearm = cloth(look, look.shirt, 20 + sx) if look.hunch == 0 else (lambda r, s: skin if r > 0 else sleeve(r, s))
        m.tube(HEAD["forearm." + side], HEAD["hand." + side], [0.045, 0.04, 0.035], b["forearm." + side], forearm, 10)
        hx, hy, _ = HEAD["hand." + side]
        m.ellipsoid((hx, hy - 0.07, 0.01), (0.03, 0.075, 0.045), b["hand." + side], skin, 8, 6)
        legs = cloth(look, look.trousers, 30 + sx)
        m.tube(HEAD["thigh." + side], HEAD["shin." + side], [0.085, 0.075, 0.06], b["thigh." + side], legs, 10)
        m.tube(HEAD["shin." + side], HEAD["foot." + side], [0.06, 0.05, 0.045], b["shin." + side], legs, 10)
        fx, _, _ = HEAD["foot." + side]
        m.tube((fx, 0.04, -0.05), (fx, 0.04, 0.16), [0.045, 0.05, 0.04], b["foot." + side], look.shoes, 8, (1.0, 0.8))
    orient_outwards(m)
    return m


def locomotion(phase, swing, knee, arms, bob, lean):
    """One frame of a walk or run: legs in opposite phase, arms against them."""
    s = math.sin(2 * math.pi * phase)
    c = math.cos(2 * math.pi * phase)
    pose = {
        "thigh.L": (-swing * s, 0, 0), "thigh.R": (swing * s, 0, 0),
        "shin.L": (knee * max(0.0, c), 0, 0), "shin.R": (knee * max(0.0, -c), 0, 0),
        "foot.L": (-0.3 * swing * s, 0, 0), "foot.R": (0.3 * swing * s, 0, 0),
        "upperarm.L": (arms * s, 0, 0), "upperarm.R": (-arms * s, 0, 0),
        "spine": (lean, 4 * s, 0),
    }
    return pose, (0, -bob * abs(c), 0)


def zombie_base(pose, arms=True):
    """Hunched, head up, arms reaching forward: added over every zombie clip."""
    out = dict(pose)
    add = {"spine": (10, 0, 0), "chest": (12, 0, 0), "neck": (-16, 0, 0), "head": (-6, 0, 10)}
    if arms:
        add.update({"upperarm.L": (-78, 0, 8), "upperarm.R": (-72, 0, -8), "forearm.L": (-12, 0, 0),
                    "forearm.R": (-18, 0, 0)})
    for bone, (x, y, z) in add.items():
        px, py, pz = out.get(bone, (0, 0, 0))
        out[bone] = (px + x, py + y, pz + z)
    return out


def fall(t, face_down):
    """Falls over in the first 0.9 s and lies still: hips sink, body turns flat."""
    k = min(1.0, t / 0.9)
    k = k * k * (3 - 2 * k)
    tilt = 88 * k * (1 if face_down else -1)
    pose = {"hips": (tilt, 20 * k, 0), "thigh.L": (-10 * k, 0, 0), "thigh.R": (-25 * k, 0, 0),
            "shin.R": (30 * k, 0, 0), "upperarm.L": (-40 * k, 0, 40 * k), "upperarm.R": (-20 * k, 0, -60 * k),
            "head": (0, 30 * k, 0)}
    return pose, (0, -0.78 * k, (0.3 if face_down else -0.3) * k)


def stride_speed(swing, period):
    """Ground speed at which the planted foot stays put."""
    return 2 * 2 * LEG * math.sin(math.radians(swing)) / period


def zombie_clips():
    clips = {}
    clips["idle"] = (2.0, True, lambda t: (zombie_base({"chest": (3 * math.sin(math.pi * t), 0, 0),
                                                        "head": (0, 10 * math.sin(math.pi * t), 0)}), (0, 0, 0)))
    for name, period, swing, knee, bob in (("walk", 1.6, 22, 30, 0.03), ("run", 0.8, 36, 60, 0.06)):
        def frame(t, period=period, swing=swing, knee=knee, bob=bob):
            pose, offset = locomotion(t / period, swing, knee, 8, bob, 6 if period > 1 else 10)
            pose["head"] = (0, 0, 12 * math.sin(2 * math.pi * t / period))
            return zombie_base(pose), offset
        clips[name] = (period, True, frame, stride_speed(swing, period))

    def attack(t):
        k = math.sin(2 * math.pi * t / 1.0)
        pose = zombie_base({"spine": (12 + 12 * k, 0, 0), "thigh.L": (-20, 0, 0), "shin.L": (20, 0, 0)})
        pose["upperarm.L"] = (-100 + 40 * k, 0, 8)
        pose["upperarm.R"] = (-100 - 40 * k, 0, -8)
        return pose, (0, -0.04, 0.1 + 0.08 * k)
    clips["attack"] = (1.0, True, attack)

    def hit(t):
        k = math.sin(math.pi * min(1.0, t / 0.45))
        return zombie_base({"spine": (-22 * k, 0, 0), "chest": (-10 * k, 10 * k, 0), "head": (-20 * k, 0, 0)}), (0, 0, -0.08 * k)
    clips["hit"] = (0.45, False, hit)
    clips["death"] = (1.4, False, lambda t: (zombie_base(fall(t, True)[0], arms=False), fall(t, True)[1]))

    def climb(t):
        s = math.sin(2 * math.pi * t / 1.2)
        pose = {"upperarm.L": (-160 + 25 * s, 0, 0), "upperarm.R": (-160 - 25 * s, 0, 0),
                "forearm.L": (-20 - 20 * s, 0, 0), "forearm.R": (-20 + 20 * s, 0, 0),
                "thigh.L": (-50 - 30 * s, 0, 0), "thigh.R": (-50 + 30 * s, 0, 0),
                "shin.L": (60 + 30 * s, 0, 0), "shin.R": (60 - 30 * s, 0, 0), "spine": (10, 0, 0)}
        return pose, (0, 0.05 * s, 0)
    clips = {name: sat_back(spec) for name, spec in clips.items()}
    clips["climb"] = (1.2, True, climb)
    return clips


# How far behind its place the hunched zombie stands: its jutting head is
# then over that place, where the rules keep its head collider.
HUNCH_BACK = 0.18


def sat_back(spec):
    frame = spec[2]

    def moved(t):
        pose, (x, y, z) = frame(t)
        return pose, (x, y, z - HUNCH_BACK)
    return spec[:2] + (moved,) + spec[3:]


def civilian_clips():
    clips = {}
    clips["idle"] = (2.5, True, lambda t: ({"chest": (2 * math.sin(2 * math.pi * t / 2.5), 0, 0),
                                            "upperarm.L": (0, 0, 6), "upperarm.R": (0, 0, -6),
                                            "head": (0, 15 * math.sin(2 * math.pi * t / 2.5), 0)}, (0, 0, 0)))
    for name, period, swing, knee, arms, bob, lean in (("walk", 1.1, 22, 35, 22, 0.03, 2),
                                                       ("run", 0.66, 40, 85, 50, 0.07, 12)):
        def frame(t, period=period, swing=swing, knee=knee, arms=arms, bob=bob, lean=lean):
            pose, offset = locomotion(t / period, swing, knee, arms, bob, lean)
            if name == "run":
                pose["forearm.L"] = (-80, 0, 0)
                pose["forearm.R"] = (-80, 0, 0)
            return pose, offset
        clips[name] = (period, True, frame, stride_speed(swing, period))

    def scared(t):
        k = math.sin(2 * math.pi * t / 0.3) * 2
        return ({"spine": (18, 0, 0), "chest": (10, 0, 0), "neck": (-20, 0, 0), "head": (-10, 0, k),
                 "upperarm.L": (-95, 0, -30), "upperarm.R": (-95, 0, 30), "forearm.L": (-120, 0, 0),
                 "forearm.R": (-120, 0, 0), "thigh.L": (-30, 0, 0), "thigh.R": (-30, 0, 0),
                 "shin.L": (55, 0, 0), "shin.R": (55, 0, 0)}, (0, -0.1, -0.05))
    clips["scared"] = (0.6, True, scared)
    clips["death"] = (1.4, False, lambda t: fall(t, False))
    return clips


def add_figure(glb, name, look, clips, scale=1.0):
    joints = []
    for bone, parent, pos in BONES:
        origin = HEAD[parent] if parent else (0, 0, 0)
        local = tuple((pos[k] - origin[k]) * scale for k in range(3))
        joints.append(glb.node(bone, joints[INDEX[parent]] if parent else None, local))
    inverse = []
    for bone, _, pos in BONES:
        m = [1.0, 0, 0, 0, 0, 1.0, 0, 0, 0, 0, 1.0, 0, -pos[0] * scale, -pos[1] * scale, -pos[2] * scale, 1.0]
        inverse.append(m)
    mesh = body(look)
    if scale != 1.0:
        mesh.positions = [tuple(c * scale for c in p) for p in mesh.positions]
    skin = glb.skin(joints, inverse)
    glb.mesh(name, mesh, skin)
    speeds = {}
    for clip, spec in clips.items():
        duration, loop, frame = spec[:3]
        if len(spec) > 3:
            speeds[clip] = round(spec[3] * scale, 4)
        count = int(round(duration * FPS)) + 1
        times = [duration * i / (count - 1) for i in range(count)]
        frames = [frame(t) for t in times]
        tracks = []
        for bone, _, _ in BONES:
            rotations = [quat_euler(*f[0].get(bone, (0, 0, 0))) for f in frames]
            if any(abs(q[3] - 1.0) > 1e-6 for q in rotations):
                tracks.append((joints[INDEX[bone]], "rotation", rotations))
        rest = HEAD["hips"]
        tracks.append((joints[INDEX["hips"]], "translation",
                       [tuple((rest[k] + f[1][k]) * scale for k in range(3)) for f in frames]))
        glb.clip(clip, times, tracks)
    return mesh.triangles, speeds, {c: spec[1] for c, spec in clips.items()}
