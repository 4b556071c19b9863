// The picture of the sample network made by netinfo: python3-pil reads
// the PNG back and finds the nodes K1 and K4 and the middle of the pipe
// K1 - K2 drawn where the fit of the nodes' extent onto the picture puts
// them, the lines of the consumers below K3, K5 and K7 (none below K1),
// and the corner left empty; the graphic file written at the close
// is the same with and without the picture.
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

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

// Computes the fit independently: the nodes' world extent grown by 15 %
// on each side, scaled alike in x and y into the picture and centred;
// prints the pixel colours at both node centres, the pipe middle and the
// top left corner.
constexpr const char* kCheck = R"(
import sys
from PIL import Image
img = Image.open(sys.argv[1]).convert('RGB')
W, H = img.size
nodes = {'K1': (1000.0, 2000.0), 'K2': (1150.0, 2000.0), 'K4': (1300.0, 2150.0)}
xs = [1000.0, 1450.0]; ys = [2000.0, 2150.0]
w = xs[1] - xs[0]; h = ys[1] - ys[0]
x0 = xs[0] - 0.15 * w; y0 = ys[0] - 0.15 * h
fw = 1.3 * w; fh = 1.3 * h
s = min(W / fw, H / fh)
ox = (W - fw * s) / 2; oy = (H - fh * s) / 2
# The darkest of the pixel and its neighbours above and below: a line one
# pixel wide may lie on either side of the rounded point.
def pix(x, y):
    px = int(ox + (x - x0) * s)
    py = int(H - (oy + (y - y0) * s))
    return min(img.getpixel((px, py + d)) for d in (-1, 0, 1))
k1 = nodes['K1']; k2 = nodes['K2']
print(W, H)
print('K1', pix(*k1))
print('K4', pix(*nodes['K4']))
print('pipe', pix((k1[0] + k2[0]) / 2, k1[1]))
print('corner', img.getpixel((2, 2)))
# The darkest pixel of a short row 20 and 30 pixels below a node: the
# consumer's connecting line runs down from the node's box.
def below(name):
    x, y = nodes[name]
    px = int(ox + (x - x0) * s)
    py = int(H - (oy + (y - y0) * s))
    return min(img.getpixel((px + d, py + e)) for d in (-1, 0, 1) for e in (20, 30))
nodes.update({'K3': (1300.0, 2000.0), 'K5': (1150.0, 2150.0), 'K7': (1450.0, 2150.0)})
for name in ('K3', 'K5', 'K7', 'K1'):
    print('below', name, below(name))
)";

TEST(NetPictureTest, SampleNetworkPictureShowsNodesAndPipes)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    zlxtest::ScratchDir scratch;
    const fs::path sample = scratch.path() / "SAMPLE";
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, SAMPLE_GENERATOR, sample.string(), "SAMPLE"}, out)) << out;
    // A first run writes the graphic file; the second one, without and the
    // third with the picture, must write it back byte for byte.
    ASSERT_EQ(0, zlxtest::RunCapture({NETINFO_PATH, sample.string(), "SAMPLE"}, out)) << out;
    ASSERT_EQ(0, zlxtest::RunCapture({NETINFO_PATH, sample.string(), "SAMPLE"}, out)) << out;
    const std::string before = Bytes(sample / "XSAMPLE.BIN");
    const fs::path png = scratch.path() / "SAMPLE.png";
    ASSERT_EQ(0, zlxtest::RunCapture({NETINFO_PATH, sample.string(), "SAMPLE", "/Picture=" + png.string()}, out))
        << out;
    EXPECT_NE(std::string::npos, out.find("picture: SAMPLE.png (800 x 600 pixels, nodes and pipes)")) << out;
    EXPECT_EQ(before, Bytes(sample / "XSAMPLE.BIN"));

    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", kCheck, png.string()}, out)) << out;
    EXPECT_NE(std::string::npos, out.find("800 600\n")) << out;
    // Nodes are filled boxes and the pipe a line, both in the default
    // black; nothing lies in the corner.
    EXPECT_NE(std::string::npos, out.find("K1 (0, 0, 0)\n")) << out;
    EXPECT_NE(std::string::npos, out.find("K4 (0, 0, 0)\n")) << out;
    EXPECT_NE(std::string::npos, out.find("pipe (0, 0, 0)\n")) << out;
    EXPECT_NE(std::string::npos, out.find("corner (255, 255, 255)\n")) << out;
    // The consumers hang below their nodes on a line; K1 has none.
    for (const char* name : {"K3", "K5", "K7"})
        EXPECT_EQ(std::string::npos, out.find(std::string("below ") + name + " (255, 255, 255)")) << out;
    EXPECT_NE(std::string::npos, out.find("below K1 (255, 255, 255)\n")) << out;

    // A picture that cannot be written ends the run with status 4.
    const int status =
        zlxtest::RunCapture({NETINFO_PATH, sample.string(), "SAMPLE", "/Picture=" + (sample / "XSAMPLE.BIN" / "x.png").string()}, out);
    EXPECT_EQ(4, status) << out;
    EXPECT_EQ(before, Bytes(sample / "XSAMPLE.BIN"));
}

} // namespace
