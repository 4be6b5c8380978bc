"""A small glTF 2.0 binary writer: meshes with vertex colours, an optional
skin, and keyframed clips. Standard library only, so `make assets` needs
nothing beyond python3."""
import json
import struct

FLOAT, USHORT, UINT = 5126, 5123, 5125
ARRAY_BUFFER, ELEMENT_ARRAY_BUFFER = 34962, 34963


class Glb:
    def __init__(self):
        self.bin = bytearray()
        self.doc = {"asset": {"version": "2.0", "generator": "sniper-rescue assets"},
                    "scene": 0, "scenes": [{"nodes": []}], "nodes": [], "meshes": [],
                    "buffers": [], "bufferViews": [], "accessors": []}

    def _view(self, data, target=None):
        while len(self.bin) % 4:
            self.bin.append(0)
        view = {"buffer": 0, "byteOffset": len(self.bin), "byteLength": len(data)}
        if target:
            view["target"] = target
        self.bin += data
        self.doc["bufferViews"].append(view)
        return len(self.doc["bufferViews"]) - 1

    def accessor(self, values, kind, component=FLOAT, target=None, bounds=False):
        width = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}[kind]
        flat = [c for v in values for c in (v if width > 1 else (v,))]
        code = {FLOAT: "f", USHORT: "H", UINT: "I"}[component]
        acc = {"bufferView": self._view(struct.pack("<%d%s" % (len(flat), code), *flat), target),
               "componentType": component, "count": len(values), "type": kind}
        if bounds:
            acc["min"] = [min(v[i] for v in values) for i in range(width)] if width > 1 else [min(values)]
            acc["max"] = [max(v[i] for v in values) for i in range(width)] if width > 1 else [max(values)]
        self.doc["accessors"].append(acc)
        return len(self.doc["accessors"]) - 1

    def node(self, name, parent=None, translation=None, scale=None):
        node = {"name": name}
        if translation and any(translation):
            node["translation"] = list(translation)
        if scale is not None:
            node["scale"] = [scale] * 3
        self.doc["nodes"].append(node)
        index = len(self.doc["nodes"]) - 1
        if parent is None:
            self.doc["scenes"][0]["nodes"].append(index)
        else:
            self.doc["nodes"][parent].setdefault("children", []).append(index)
        return index

    def mesh(self, name, builder, skin=None):
        attributes = {
            "POSITION": self.accessor(builder.positions, "VEC3", target=ARRAY_BUFFER, bounds=True),
            "NORMAL": self.accessor(builder.normals, "VEC3", target=ARRAY_BUFFER),
            "COLOR_0": self.accessor(builder.colours, "VEC4", target=ARRAY_BUFFER),
        }
        if skin is not None:
            attributes["JOINTS_0"] = self.accessor(builder.joints, "VEC4", USHORT, ARRAY_BUFFER)
            attributes["WEIGHTS_0"] = self.accessor(builder.weights, "VEC4", target=ARRAY_BUFFER)
        indices = self.accessor(builder.indices, "SCALAR", UINT, ELEMENT_ARRAY_BUFFER)
        self.doc["meshes"].append({"name": name, "primitives": [{"attributes": attributes, "indices": indices}]})
        node = self.node(name)
        self.doc["nodes"][node]["mesh"] = len(self.doc["meshes"]) - 1
        if skin is not None:
            self.doc["nodes"][node]["skin"] = skin

    def skin(self, joints, inverse_binds):
        mats = [m for m in inverse_binds]
        self.doc.setdefault("skins", []).append(
            {"joints": joints, "inverseBindMatrices": self.accessor(mats, "MAT4")})
        return len(self.doc["skins"]) - 1

    def clip(self, name, times, tracks):
        """tracks: (node, "rotation"|"translation"|"scale", values per time)."""
        time_acc = self.accessor(times, "SCALAR", bounds=True)
        samplers, channels = [], []
        for node, path, values in tracks:
            kind = "VEC4" if path == "rotation" else "VEC3"
            samplers.append({"input": time_acc, "output": self.accessor(values, kind), "interpolation": "LINEAR"})
            channels.append({"sampler": len(samplers) - 1, "target": {"node": node, "path": path}})
        self.doc.setdefault("animations", []).append({"name": name, "samplers": samplers, "channels": channels})

    def write(self, path):
        while len(self.bin) % 4:
            self.bin.append(0)
        self.doc["buffers"] = [{"byteLength": len(self.bin)}]
        text = json.dumps(self.doc, separators=(",", ":"), sort_keys=True).encode()
        text += b" " * (-len(text) % 4)
        out = struct.pack("<III", 0x46546C67, 2, 12 + 8 + len(text) + 8 + len(self.bin))
        out += struct.pack("<II", len(text), 0x4E4F534A) + text
        out += struct.pack("<II", len(self.bin), 0x004E4942) + bytes(self.bin)
        with open(path, "wb") as f:
            f.write(out)
