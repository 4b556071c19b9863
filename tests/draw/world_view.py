"""The graphic window's view as the program's trace file gives it."""
import re

# The line the program writes after every painting of the graphic window.
VIEW_LINE = (r"PaintGrafWin: world view (\S+) (\S+) (\S+) (\S+) (\S+) (\S+), origin (\S+) (\S+), "
             r"GSSyMax (-?\d+)")
# The line a print job writes before it draws its page.
PRINT_LINE = "Printing to rect of:"
# The rectangles of the printed page the plan is drawn in (WinRect, its
# clip) and takes (UseRect), in device units with y up.
RECT_LINE = r"gApplWin\.%s\s*: l=\s*(-?\d+), b=\s*(-?\d+), t=\s*(-?\d+), r=\s*(-?\d+)"


def _mapping(view):
    sx, sy, ax, ay, cos, sin, _, _, ymax = (float(v) for v in view)
    if (cos, sin) not in ((0, 0), (1, 0)):
        raise SystemExit("the view is rotated")
    return lambda x, y: (x * sx + ax, ymax - (y * sy + ay))


def _trace(trace_path):
    return open(trace_path, encoding="cp1252", errors="replace").read()


def world_to_kit(trace_path):
    """A function from world coordinates to the window's pixel coordinates,
    by the last painting of the trace file (an unrotated view)."""
    views = re.findall(VIEW_LINE, _trace(trace_path))
    if not views:
        raise SystemExit("no world view in %s" % trace_path)
    return _mapping(views[-1])


def printed_page(trace_path):
    """For the first printed page of the trace file: a function from world
    coordinates to the page's device units (y down), the page height in
    device units and the plan's area on the page (where its clip and the
    area it takes meet) as (left, top, right, bottom) in the same units."""
    text = _trace(trace_path)
    at = text.find(PRINT_LINE)
    if at < 0:
        raise SystemExit("no printed page in %s" % trace_path)
    views = re.findall(VIEW_LINE, text[at:])
    rects = [re.search(RECT_LINE % name, text[at:]) for name in ("WinRect", "UseRect")]
    if not views or not all(rects):
        raise SystemExit("no view or plan area of the printed page in %s" % trace_path)
    ymax = int(views[0][8])
    sides = []
    for r in rects:
        l, b, t, rt = (int(v) for v in r.groups())
        sides.append((min(l, rt), min(b, t), max(b, t), max(l, rt)))
    left, bottom = max(s[0] for s in sides), max(s[1] for s in sides)
    top, right = min(s[2] for s in sides), min(s[3] for s in sides)
    return _mapping(views[0]), ymax + 1, (left, ymax - top, right, ymax - bottom)
