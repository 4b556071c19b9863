"""The graphic window's view as the program's trace file gives it."""
import re

# The line the program writes after every painting of the graphic window.
VIEW_LINE = (r"PaintGrafWin: world view (\S+) (\S+) (\S+) (\S+) (\S+) (\S+), origin (\S+) (\S+), "
             r"GSSyMax (-?\d+)")


def world_to_kit(trace_path):
    """A function from world coordinates to the window's pixel coordinates,
    by the last painting of the trace file (an unrotated view)."""
    text = open(trace_path, encoding="cp1252", errors="replace").read()
    views = re.findall(VIEW_LINE, text)
    if not views:
        raise SystemExit("no world view in %s" % trace_path)
    sx, sy, ax, ay, cos, sin, _, _, ymax = (float(v) for v in views[-1])
    if (cos, sin) not in ((0, 0), (1, 0)):
        raise SystemExit("the view is rotated")
    return lambda x, y: (x * sx + ax, ymax - (y * sy + ay))
