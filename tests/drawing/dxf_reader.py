"""Reads a DXF drawing with ezdxf and prints what the tests check, as one JSON object:
the version, units and header, the audit's errors and fixes, the layers, the closed
rectangles drawn on each layer, the reinforcement's lines, the polylines, the hatches, the
dimensions (their text override, measurement, the text of their block, and the text ezdxf
itself renders from the dimension style, also with a definition point moved), the texts of
the model and of the paper, the circles, the layouts and the paper's viewports.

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


def block_text(doc, name):
    """The texts of a dimension's block, as its picture shows them."""
    block = doc.blocks.get(name)
    if block is None:
        return []
    return [e.plain_text() if e.dxftype() == "TEXT" else e.plain_text()
            for e in block if e.dxftype() in ("TEXT", "MTEXT")]


def rendered(doc, dim, shift=0.0):
    """The text ezdxf renders for the dimension from its style, with its second definition
    point moved by shift mm along what it measures: a copy, the drawing left as it is."""
    msp = doc.modelspace()
    copy = msp.add_linear_dim(
        base=dim.dxf.defpoint, p1=dim.dxf.defpoint2,
        p2=dim.dxf.defpoint3 + ((shift, 0) if dim.dxf.get("angle", 0.0) == 0 else (0, shift)),
        angle=dim.dxf.get("angle", 0.0), dimstyle=dim.dxf.dimstyle)
    copy.render()
    texts = block_text(doc, copy.dimension.dxf.geometry)
    msp.delete_entity(copy.dimension)
    return texts[0] if texts else None


def texts_of(layout, space):
    return [{"text": decode_dxf_unicode(t.dxf.text), "plain": t.plain_text(), "layer": t.dxf.layer,
             "x": t.dxf.insert.x, "y": t.dxf.insert.y, "height": t.dxf.height,
             "rotation": t.dxf.get("rotation", 0.0), "space": space}
            for t in layout.query("TEXT")]


def main(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    msp = doc.modelspace()
    paper = [layout for layout in doc.layouts if layout.name != "Model"]
    lines_by_layer = {}
    for line in msp.query("LINE"):
        lines_by_layer.setdefault(line.dxf.layer, []).append(
            ((line.dxf.start.x, line.dxf.start.y), (line.dxf.end.x, line.dxf.end.y)))
    dimstyles = {s.dxf.name: {"scale": s.dxf.get("dimscale", 1.0), "lfac": s.dxf.get("dimlfac", 1.0),
                              "txt": s.dxf.get("dimtxt", 0.0), "dec": s.dxf.get("dimdec", 4),
                              "tsz": s.dxf.get("dimtsz", 0.0)}
                 for s in doc.dimstyles}
    summary = {
        "version": doc.dxfversion,
        "insunits": doc.header.get("$INSUNITS"),
        "header": {name: doc.header.get(name) for name in
                   ("$MEASUREMENT", "$DIMSTYLE", "$LTSCALE", "$HANDSEED")},
        "errors": [e.message for e in auditor.errors],
        "fixes": [{"code": int(e.code), "message": e.message,
                   "type": e.entity.dxftype() if getattr(e, "entity", None) else ""}
                  for e in auditor.fixes],
        "linetypes": [linetype.dxf.name for linetype in doc.linetypes],
        "layers": {layer.dxf.name: {"color": layer.dxf.color, "linetype": layer.dxf.linetype,
                                    "lineweight": layer.dxf.get("lineweight", -3)}
                   for layer in doc.layers},
        "entities": {f"{kind}@{layer}": count for (kind, layer), count in
                     Counter((e.dxftype(), e.dxf.layer) for e in msp).items()},
        "rectangles": {layer: rectangles(lines) for layer, lines in lines_by_layer.items()},
        "bars": [[a[0], a[1], b[0], b[1]] for a, b in lines_by_layer.get("reinforcement", [])],
        "lines": [{"layer": l.dxf.layer, "a": list(l.dxf.start)[:2], "b": list(l.dxf.end)[:2]}
                  for l in msp.query("LINE")],
        "polylines": [{"layer": p.dxf.layer, "closed": p.closed,
                       "points": [[v[0], v[1]] for v in p.get_points("xy")]}
                      for p in msp.query("LWPOLYLINE")],
        "hatches": [{"layer": h.dxf.layer, "pattern": h.dxf.pattern_name,
                     "points": [[v[0], v[1]] for path in h.paths for v in path.vertices]}
                    for h in msp.query("HATCH")],
        "dimstyles": dimstyles,
        "dimensions": [{"override": d.dxf.get("text", ""), "measurement": d.get_measurement(),
                        "style": d.dxf.get("dimstyle", ""),
                        "angle": d.dxf.get("angle", 0.0), "layer": d.dxf.layer,
                        "block": d.dxf.get("geometry", ""),
                        "from": list(d.dxf.defpoint2)[:2], "to": list(d.dxf.defpoint3)[:2],
                        "shown": block_text(doc, d.dxf.get("geometry", "")),
                        "rendered": rendered(doc, d), "moved": rendered(doc, d, 100.0)}
                       for d in list(msp.query("DIMENSION"))],
        # Texts as a CAD program shows them, their \U+XXXX escapes decoded.
        "texts": texts_of(msp, "model") + [t for layout in paper for t in texts_of(layout, "paper")],
        "circles": [{"x": c.dxf.center.x, "y": c.dxf.center.y, "r": c.dxf.radius,
                     "layer": c.dxf.layer} for c in msp.query("CIRCLE")],
        "layouts": [layout.name for layout in doc.layouts],
        "viewports": [{"layout": layout.name, "id": v.dxf.id, "width": v.dxf.width,
                       "height": v.dxf.height, "view_height": v.dxf.view_height,
                       "center": list(v.dxf.center)[:2],
                       "view_center": list(v.dxf.view_center_point)[:2]}
                      for layout in paper for v in layout.query("VIEWPORT")],
    }
    json.dump(summary, sys.stdout)


if __name__ == "__main__":
    main(sys.argv[1])
