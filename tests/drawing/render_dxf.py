"""Renders a DXF drawing's model, or one of its layouts, to PNG with ezdxf's drawing add-on
and matplotlib.

    /usr/bin/python3 render_dxf.py IN.dxf OUT.png [LAYOUT]
"""
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import ezdxf  # noqa: E402
from ezdxf.addons.drawing import Frontend, RenderContext  # noqa: E402
from ezdxf.addons.drawing.matplotlib import MatplotlibBackend  # noqa: E402


def main(source, target, layout="Model"):
    doc = ezdxf.readfile(source)
    figure = plt.figure(figsize=(16.8, 11.88))
    axes = figure.add_axes([0, 0, 1, 1])
    Frontend(RenderContext(doc), MatplotlibBackend(axes)).draw_layout(doc.layouts.get(layout))
    figure.savefig(target, dpi=100)


if __name__ == "__main__":
    main(*sys.argv[1:4])
