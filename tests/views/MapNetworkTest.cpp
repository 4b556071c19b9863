// The overview map's drawing of a real network: pipes as straight lines
// from node to node at the map's scale and offset, in their colour, with a
// white pipe drawn light grey.
#include "tests/elements/DrawWindowFixture.h"

#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/views/MapWin.h"
#include "SOURCE/views/MapWinPict.h"
#include "platform/kit/Draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class MapNetwork : public DrawWindowFixture {
protected:
    void SetUp() override
    {
        DrawWindowFixture::SetUp();
        mKeptGeom = gMapGeom;
    }
    void TearDown() override
    {
        gMapGeom = mKeptGeom;
        ResetStrPartCache();
        DrawWindowFixture::TearDown();
    }

    // Three nodes A, B, C with pipes A-B and B-C; the nodes at view
    // positions (10, 20), (110, 20) and (110, 70).
    void OpenThree()
    {
        OpenNet('W', {NodeRow("A", 0, 0), NodeRow("B", 100, 0), NodeRow("C", 100, 50)},
                {PipeRow("A", "B"), PipeRow("B", "C")});
        SetView();
        Place(KnoNoByName("A"), 10, 20);
        Place(KnoNoByName("B"), 110, 20);
        Place(KnoNoByName("C"), 110, 70);
        Window();
        // Half a map unit per view unit, starting at the node A.
        gMapGeom = MapGeometry{};
        gMapGeom.MapFx = gMapGeom.MapFy = 0.5f;
        gMapGeom.Bx1 = 10;
        gMapGeom.By1 = 20;
        TakeDrawRecord();
    }

    // Whether a pixel within one row of (x, y) (counted from the bottom)
    // has the colour, or (other) any colour but that.
    bool Near(int x, int y, uint32_t colour, bool other = false)
    {
        for (int dy = -1; dy <= 1; ++dy)
            if ((Pixel(x, y + dy) == colour) != other)
                return true;
        return false;
    }

    static std::vector<std::string> Lines(const std::vector<std::string>& rec)
    {
        std::vector<std::string> out;
        for (const std::string& l : rec)
            if (l.rfind("HcDevDrawPolyline", 0) == 0)
                out.push_back(l);
        return out;
    }

    MapGeometry mKeptGeom;
};

TEST_F(MapNetwork, PipesRunFromNodeToNodeAtTheMapScale)
{
    OpenThree();
    ASSERT_FALSE(IsLargeNetwork());
    DrawMapNetwork(gDrawWin, 5, 6, 1);
    const std::vector<std::string> lines = Lines(TakeDrawRecord());
    ASSERT_EQ(2u, lines.size());
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "HcDevDrawPolyline 2 (5,6) (55,6)"));
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "HcDevDrawPolyline 2 (55,6) (55,31)"));
    // The lines are on the window in the pipes' colour, which is not white.
    EXPECT_TRUE(Near(30, 6, 0xFFFFFFu, true));
    EXPECT_TRUE(Near(55, 20, 0xFFFFFFu, true));
}

// A pipe whose colour is white would vanish on the map: it is drawn light
// grey (0xEE in every channel).
TEST_F(MapNetwork, WhitePipesAreDrawnLightGrey)
{
    OpenThree();
    const auto kept = xColorMap;
    xColorMap.fill(int32_t(COLOR_WHITE));
    ASSERT_TRUE(XVT_COLOR_EQUAL(COLOR(dynamic_cast<CStrObj*>(mNetz->Obj(LEIMNGR)->GetObj(1))->ColorValue()),
                                COLOR_WHITE));
    xvt_dwin_clear(gDrawWin, 0x000000);
    DrawMapNetwork(gDrawWin, 5, 6, 1);
    xColorMap = kept;
    EXPECT_TRUE(Near(30, 6, 0xEEEEEEu));
}

} // namespace
