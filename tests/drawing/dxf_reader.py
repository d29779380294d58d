"""Reads a DXF drawing with ezdxf and prints what the tests check, as one JSON object:
the version and units, the audit's errors and fixes, the layers, the closed rectangles
drawn on each layer, the reinforcement's lines, the dimensions with their texts and
measurements, the texts with where they stand and their angle, and the circles.

    /usr/bin/python3 dxf_reader.py FILE.dxf
"""
import json
import sys
from collections import Counter

import ezdxf
from ezdxf.lldxf.encoding import decode_dxf_unicode


def rectangles(lines):
    """Axis-parallel rectangles closed by four of the lines, as [xmin, ymin, xmax, ymax]."""
    def key(point):
        return (round(point[0], 6), round(point[1], 6))

    segments = {frozenset((key(a), key(b))) for a, b in lines}
    found = set()
    for a, b in lines:
        (x1, y1), (x2, y2) = key(a), key(b)
        if y1 != y2 or x1 == x2:
            continue  # start from each horizontal edge
        left, right = sorted((x1, x2))
        y = y1
        for c, d in lines:
            (u1, v1), (u2, v2) = key(c), key(d)
            if u1 != u2 or u1 != left or y not in (v1, v2):
                continue
            other = v2 if v1 == y else v1
            if {frozenset(((left, other), (right, other))),
                    frozenset(((right, y), (right, other)))} <= segments:
                found.add((left, min(y, other), right, max(y, other)))
    return sorted(list(r) for r in found)


def main(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    msp = doc.modelspace()
    lines_by_layer = {}
    for line in msp.query("LINE"):
        lines_by_layer.setdefault(line.dxf.layer, []).append(
            ((line.dxf.start.x, line.dxf.start.y), (line.dxf.end.x, line.dxf.end.y)))
    summary = {
        "version": doc.dxfversion,
        "insunits": doc.header.get("$INSUNITS"),
        "errors": [e.message for e in auditor.errors],
        "fixes": [{"code": int(e.code), "message": e.message,
                   "type": e.entity.dxftype() if getattr(e, "entity", None) else ""}
                  for e in auditor.fixes],
        "layers": {layer.dxf.name: {"color": layer.dxf.color, "linetype": layer.dxf.linetype,
                                    "lineweight": layer.dxf.get("lineweight", -3)}
                   for layer in doc.layers},
        "entities": {f"{kind}@{layer}": count for (kind, layer), count in
                     Counter((e.dxftype(), e.dxf.layer) for e in msp).items()},
        "rectangles": {layer: rectangles(lines) for layer, lines in lines_by_layer.items()},
        "bars": [[a[0], a[1], b[0], b[1]] for a, b in lines_by_layer.get("reinforcement", [])],
        "dimensions": [{"text": decode_dxf_unicode(d.dxf.text), "measurement": d.get_measurement(),
                        "angle": d.dxf.get("angle", 0.0), "layer": d.dxf.layer,
                        "block": d.dxf.get("geometry", "")}
                       for d in msp.query("DIMENSION")],
        # Texts as a CAD program shows them, their \U+XXXX escapes decoded.
        "texts": [{"text": decode_dxf_unicode(t.dxf.text), "layer": t.dxf.layer,
                   "x": t.dxf.insert.x, "y": t.dxf.insert.y, "height": t.dxf.height,
                   "rotation": t.dxf.get("rotation", 0.0)}
                  for t in msp.query("TEXT")],
        "circles": [{"x": c.dxf.center.x, "y": c.dxf.center.y, "r": c.dxf.radius,
                     "layer": c.dxf.layer} for c in msp.query("CIRCLE")],
    }
    json.dump(summary, sys.stdout)


if __name__ == "__main__":
    main(sys.argv[1])
