"""The consumers of the sample network stay in the plan after a node is
clicked in the standard mode.

    consumers_click_run.py <zolvex32> <scratch dir> <sample generator>

Writes the sample network into <scratch dir>/net and starts zolvex32 once
without windows on it, with the kit's run input read from a pipe
(ZLX_KIT_INPUT=-) and the graphic window's last picture kept in
<scratch dir>/plan.png (ZLX_KIT_SAVE_PNG). A first pointer move lets the
window paint, so that the trace file gives the world-to-pixel mapping;
then a click on K2 in the standard mode and the redraw command (20208).
In the picture after the redraw, python3-pil looks at a short column of
pixels below each node: the connecting lines of the consumers hanging
below K3, K5 and K7 must be drawn there, and nothing below K1, which has
none. Exits 1 when an action fails or a consumer is missing.
"""
import os
import shutil
import subprocess
import sys

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from copy_paste_run import end_run, rows, run_action, world_to_pixel  # noqa: E402

REDRAW = "command 20208"


def darkest_below(picture, pixel, node):
    """The darkest grey value in a column 12 to 30 pixels below the node."""
    img = Image.open(picture).convert("L")
    x, y = pixel(node["XRECHTS"], node["YHOCH"])
    x, y = round(x), round(y)
    values = [img.getpixel((x + dx, y + dy)) for dx in (-1, 0, 1) for dy in range(12, 31)
              if 0 <= x + dx < img.width and 0 <= y + dy < img.height]
    return min(values) if values else 255


def main():
    exe, scratch, generator = sys.argv[1:4]
    shutil.rmtree(scratch, ignore_errors=True)
    folder = os.path.join(scratch, "net")
    appdata = os.path.join(scratch, "appdata")
    picture = os.path.join(scratch, "plan.png")
    subprocess.run(["/usr/bin/python3", generator, folder, "SAMPLE"], check=True, stdout=subprocess.DEVNULL)
    trace = os.path.join(appdata, "Temp", "ZOLVEX.Log")
    env = dict(os.environ, ZLX_KIT_INPUT="-", ZLX_KIT_SAVE_PNG=picture)
    env.pop("ZLX_KIT", None)
    program = subprocess.Popen(
        [exe, "/T=1", "/AppData=" + appdata, "/N=" + os.path.join(folder, "SAMPLE")],
        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
        env=env, text=True, encoding="utf-8", errors="replace")
    failed = None
    with open(os.path.join(scratch, "zolvex32-click.txt"), "w") as log:
        if not run_action(program, log, "move 0 0"):
            failed = "the first action failed"
        pixel = None if failed else world_to_pixel(trace)
        if not failed and pixel is None:
            failed = "the trace file gives no view of the graphic window"
        nodes = {r["KNAM"].strip(): r for r in rows(folder, "K", "SAMPLE")}
        if not failed:
            shutil.copyfile(picture, os.path.join(scratch, "plan-first.png"))
            x, y = pixel(nodes["K2"]["XRECHTS"], nodes["K2"]["YHOCH"])
            for line in ("click %d %d" % (round(x), round(y)), REDRAW):
                if not run_action(program, log, line):
                    failed = "the action \"%s\" failed" % line
                    break
        if not failed:
            shutil.copyfile(picture, os.path.join(scratch, "plan-before.png"))
            # The redraw zoomed to the border: the last painted view maps.
            pixel = world_to_pixel(trace)
            for name in ("K3", "K5", "K7", "K1"):
                value = darkest_below(picture, pixel, nodes[name])
                print("consumers-click: darkest pixel below %s: %d" % (name, value))
                drawn = value < 160
                if drawn != (name != "K1"):
                    failed = "below %s %s" % (name, "a consumer is missing" if not drawn else "something is drawn")
                    break
        failed = end_run(program, log, failed)
    if failed:
        print("consumers-click: " + failed, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
