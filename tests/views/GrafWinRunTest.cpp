// The graphic window of a headless zolvex32 run on the sample network, kept
// as PNG by the kit's run setting: python3-pil reads it back and finds
// something drawn at each of the seven nodes, where the world view that the
// paint traced puts them (kit y = GSSyMax - y), the background inside the
// ring of pipes and the whole network fitted into the window; a second run
// of the same network in another process gives the same PNG byte for byte.
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string Bytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// argv: picture, trace file. Prints "node <name> <differs>" for each node
// and "inside <differs>" for the middle of the ring K1-K2-K5-K6.
constexpr const char* kCheck = R"(
import re, sys
from PIL import Image
img = Image.open(sys.argv[1]).convert('RGB')
trace = open(sys.argv[2], encoding='cp1252').read()
views = re.findall(r'PaintGrafWin: world view (\S+) (\S+) (\S+) (\S+) (\S+) (\S+), origin (\S+) (\S+), GSSyMax (-?\d+)', trace)
if not views:
    print('no view traced'); sys.exit(1)
sx, sy, ax, ay, cos, sin, ux, uy, ymax = (float(v) for v in views[-1])
if (cos, sin) not in ((0, 0), (1, 0)):
    print('rotated view'); sys.exit(1)
bg = img.getpixel((2, 2))
def kit(x, y):
    return int(x * sx + ax), int(ymax - (y * sy + ay))
def differs(x, y):
    px, py = kit(x, y)
    return any(img.getpixel((px + dx, py + dy)) != bg
               for dx in (-1, 0, 1) for dy in (-1, 0, 1)
               if 0 <= px + dx < img.width and 0 <= py + dy < img.height)
nodes = {'K1': (1000.0, 2000.0), 'K2': (1150.0, 2000.0), 'K3': (1300.0, 2000.0), 'K4': (1300.0, 2150.0),
         'K5': (1150.0, 2150.0), 'K6': (1000.0, 2150.0), 'K7': (1450.0, 2150.0)}
for name, (x, y) in nodes.items():
    print('node', name, differs(x, y), kit(x, y))
print('inside', differs(1075.0, 2075.0))
xs = [kit(x, y)[0] for x, y in nodes.values()]
ys = [kit(x, y)[1] for x, y in nodes.values()]
inside = min(xs) >= 0 and max(xs) < img.width and min(ys) >= 0 and max(ys) < img.height
share = max((max(xs) - min(xs)) / img.width, (max(ys) - min(ys)) / img.height)
print('fitted', inside and share >= 0.6, share)
)";

// argv: node table, to Y. Moves the nodes of the upper row (Y 2150) to Y,
// so that the network is higher than wide.
constexpr const char* kStretch = R"(
import sys, dbf
t = dbf.Table(sys.argv[1])
t.open(dbf.READ_WRITE)
for r in t:
    if r.yhoch == 2150:
        with r:
            r.yhoch = float(sys.argv[2])
t.close()
)";

// argv: picture, trace file, node table. Prints "outside <name>" for each
// node that the traced view puts outside the picture, then "nodes <count>"
// and whether a table editor window was made.
constexpr const char* kAllInside = R"(
import re, sys
from PIL import Image
from dbfread import DBF
img = Image.open(sys.argv[1])
trace = open(sys.argv[2], encoding='cp1252').read()
views = re.findall(r'PaintGrafWin: world view (\S+) (\S+) (\S+) (\S+) \S+ \S+, origin \S+ \S+, GSSyMax (-?\d+)', trace)
sx, sy, ax, ay, ymax = (float(v) for v in views[-1])
count = 0
for r in DBF(sys.argv[3]):
    px, py = r['XRECHTS'] * sx + ax, ymax - (r['YHOCH'] * sy + ay)
    count += 1
    if not (0 <= px < img.width and 0 <= py < img.height):
        print('outside', r['KNAM'].strip(), int(px), int(py), img.width, img.height)
print('nodes', count)
print('editor', 'Window "Datenbank" Created' in trace)
)";

// Makes the sample network in dir/SAMPLE.
void MakeSample(const fs::path& dir, std::string& out)
{
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, SAMPLE_GENERATOR, (dir / "SAMPLE").string(), "SAMPLE"}, out))
        << out;
}

// Runs zolvex32 headless on the network in dir/SAMPLE; the graphic
// window's picture goes to `png`.
void RunOnNetwork(const fs::path& dir, const fs::path& png, std::string& out)
{
    setenv("ZLX_KIT_SAVE_PNG", png.c_str(), 1);
    setenv("ZLX_KIT", "headless", 1);
    const int rc = zlxtest::RunCapture({ZOLVEX32_EXE, "/T=1", "/AppData=" + (dir / "appdata").string(),
                                        "/N=" + (dir / "SAMPLE" / "SAMPLE").string()},
                                       out);
    unsetenv("ZLX_KIT_SAVE_PNG");
    ASSERT_EQ(0, rc) << out;
    ASSERT_TRUE(fs::exists(png)) << out;
}

TEST(GrafWinRunTest, SampleNetworkAppearsInTheGraphicWindowAndRendersAlikeTwice)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    zlxtest::ScratchDir scratch;
    std::string out;
    const fs::path first = scratch.path() / "first";
    const fs::path second = scratch.path() / "second";
    for (const fs::path& dir : {first, second}) {
        MakeSample(dir, out);
        RunOnNetwork(dir, dir / "grafwin.png", out);
    }

    const fs::path script = scratch.path() / "check.py";
    std::ofstream(script) << kCheck;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, script.string(), (first / "grafwin.png").string(),
                                      (first / "appdata" / "Temp" / "ZOLVEX.Log").string()},
                                     out))
        << out;
    for (const char* node : {"K1", "K2", "K3", "K4", "K5", "K6", "K7"})
        EXPECT_NE(out.find(std::string("node ") + node + " True"), std::string::npos) << node << "\n" << out;
    EXPECT_NE(out.find("inside False"), std::string::npos) << out;
    // The opened network is fitted into the window: its nodes lie inside
    // and span most of its width or height.
    EXPECT_NE(out.find("fitted True"), std::string::npos) << out;

    EXPECT_TRUE(Bytes(first / "grafwin.png") == Bytes(second / "grafwin.png"))
        << "the same view drawn in two processes differs";
}

// A network higher than wide is fitted by its height. The table editor
// that opens with the network takes the bottom of the main window, and the
// network is fitted into what it leaves: no node lies below the window.
TEST(GrafWinRunTest, AHighNetworkIsFittedIntoTheWindowTheEditorLeaves)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    zlxtest::ScratchDir scratch;
    std::string out;
    const fs::path dir = scratch.path();
    const fs::path nodes = dir / "SAMPLE" / "KSAMPLE.DBF";
    MakeSample(dir, out);
    const fs::path stretch = dir / "stretch.py";
    std::ofstream(stretch) << kStretch;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, stretch.string(), nodes.string(), "2900"}, out)) << out;
    RunOnNetwork(dir, dir / "grafwin.png", out);

    const fs::path script = dir / "inside.py";
    std::ofstream(script) << kAllInside;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, script.string(), (dir / "grafwin.png").string(),
                                      (dir / "appdata" / "Temp" / "ZOLVEX.Log").string(), nodes.string()},
                                     out))
        << out;
    EXPECT_NE(out.find("nodes 7"), std::string::npos) << out;
    EXPECT_NE(out.find("editor True"), std::string::npos) << out;
    EXPECT_EQ(out.find("outside"), std::string::npos) << out;
}

} // namespace
