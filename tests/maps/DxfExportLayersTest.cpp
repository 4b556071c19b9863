// The layers of the DXF export over a real network: one layer and its
// "_TEXT" twin per element type with objects, none for empty or
// point-server types, and the layer of the type being drawn.
#include "tests/elements/ElementsFixture.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/maps/DxfExport.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class DxfExportLayers : public ElementsFixture {
protected:
    void TearDown() override
    {
        gDxfLayerType = 0;
        ElementsFixture::TearDown();
    }
};

TEST_F(DxfExportLayers, OneLayerPerTypeWithObjects)
{
    OpenNet('W', {NodeRow("K1", 0, 0), NodeRow("K2", 100, 0), NodeRow("K3", 100, 50)},
            {PipeRow("K1", "K2"), PipeRow("K2", "K3")});
    std::string name = "kept";
    EXPECT_EQ(3, GetDxfLayerName(KNOMNGR, name));
    EXPECT_EQ(name, gElementMngr->Get(KNOMNGR)->Name());
    EXPECT_EQ(2, GetDxfLayerName(LEIMNGR, name));
    EXPECT_EQ(name, gElementMngr->Get(LEIMNGR)->Name());
    EXPECT_EQ(0, GetDxfLayerName(VENMNGR, name)) << "no valves";
    EXPECT_EQ(-1, GetDxfLayerName(gElementMngr->Count() + 1, name));

    int pointServers = 0;
    for (int i = 1; i <= gElementMngr->Count(); ++i) {
        if (!gElementMngr->HasDesc(i) || !gElementMngr->Get(i)->IsPointSrvr())
            continue;
        ++pointServers;
        name = "kept";
        EXPECT_EQ(0, GetDxfLayerName(i, name)) << i;
        EXPECT_EQ("kept", name) << "a point-server type leaves the name as it was";
    }
    EXPECT_GT(pointServers, 0);

    // While the plan draws the nodes, entities go to the nodes' layers.
    gDxfLayerType = KNOMNGR;
    const std::string nodes = gElementMngr->Get(KNOMNGR)->Name();
    EXPECT_EQ(nodes, CurrentDxfLayer(false));
    EXPECT_EQ(nodes + "_TEXT", CurrentDxfLayer(true));
    gDxfLayerType = 0;
    EXPECT_EQ("COMMON", CurrentDxfLayer(false));
}

// The layer table of the header: "COMMON", then each layer with objects
// directly followed by its text twin, in the order of the types.
TEST_F(DxfExportLayers, TheLayerTableListsThem)
{
    OpenNet('W', {NodeRow("K1", 0, 0), NodeRow("K2", 100, 0)}, {PipeRow("K1", "K2")});
    const std::string file = (mScratch.path() / "layers.dxf").string();
    ASSERT_EQ(0, DXF_EXPORT::FileOpen(file.c_str()));
    EXPECT_EQ(0, DxfWriteHeader());
    ASSERT_EQ(0, DXF_EXPORT::FileClose());
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c",
                                      "import sys\n"
                                      "text = open(sys.argv[1], encoding='cp1252').read().split('\\n')\n"
                                      "names = [text[i + 3] for i in range(len(text) - 3)\n"
                                      "         if text[i] == '  0' and text[i + 1] == 'LAYER' and text[i + 2] == '  2']\n"
                                      "print(','.join(names))",
                                      file},
                                     out))
        << out;
    const std::string k = gElementMngr->Get(KNOMNGR)->Name();
    const std::string l = gElementMngr->Get(LEIMNGR)->Name();
    EXPECT_EQ("COMMON," + k + "," + k + "_TEXT," + l + "," + l + "_TEXT\n", out);
}

} // namespace
