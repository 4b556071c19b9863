// Helpers that live with the node manager: the memory count of a local-ID
// index in the object arrays' report, and the room of the value texts of
// links added to the area of related objects.
#include "tests/elements/ElementsFixture.h"

#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/elements/KnoMngrJobs.h"
#include "SOURCE/elements/ParentRelations.h"
#include "SOURCE/objects/LocalIDIndex.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <string>

namespace {

// 32 bytes per entry; a text longer than the 22 characters an entry holds
// adds its length and terminator.
TEST(LocalIDIndexBytesTest, EntriesAndTextsKeptOutsideThem)
{
    CLocalIDIndex index;
    EXPECT_EQ(0, LocalIDIndexBytes(index));
    index.Insert("A1", 1);
    EXPECT_EQ(32, LocalIDIndexBytes(index));
    index.Insert(std::string(22, 'B'), 2);
    EXPECT_EQ(64, LocalIDIndexBytes(index));
    index.Insert(std::string(23, 'C'), 3);
    EXPECT_EQ(96 + 24, LocalIDIndexBytes(index));
}

class DataBoxSpaceTest : public ElementsFixture {};

// Links widen the area by the value-text rows of their plot-field list;
// other types, and links while value texts are hidden, leave it alone.
TEST_F(DataBoxSpaceTest, LinksWidenTheAreaByTheirValueTextRows)
{
    OpenNet('W', {NodeRow("K1", 0, 0), NodeRow("K2", 100, 0)}, {PipeRow("K1", "K2")});
    ASSERT_FALSE(HasFatalFailure());
    CKyxDbObj* pipes = mNetz->Obj(LEIMNGR)->DB();
    ASSERT_NE(nullptr, pipes);
    pipes->GrafFlds().Clear();
    ASSERT_LT(0, pipes->GrafFlds().Insert(pipes->FldNo("ANFNAM"), -1));
    ASSERT_LT(0, pipes->GrafFlds().Insert(pipes->FldNo("TYP"), -1));
    gModes.OptnPreview = 0;
    gUserSizes.SigFach = 10.0f;
    const double u = PtToMm(11.0f);
    struct Case {
        int mngr;
        int fachData;
        double x1, y1, x2, y2;
    };
    const Case cases[] = {
        {LEIMNGR, 1, -u, -(2 * u + 1), 100 + 2 * u - 1, 50 + u},
        {LEIMNGR, 0, 0, 0, 100, 50},
        {KNOMNGR, 1, 0, 0, 100, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mngr) + " " + std::to_string(c.fachData));
        gOptnGraf.FachData = c.fachData;
        CWRect rect(GSS);
        rect.Set(0, 0, 100, 50, GSS);
        AddDataBoxSpace(c.mngr, rect);
        EXPECT_NEAR(c.x1, rect.x1, 1e-4);
        EXPECT_NEAR(c.y1, rect.y1, 1e-4);
        EXPECT_NEAR(c.x2, rect.x2, 1e-4);
        EXPECT_NEAR(c.y2, rect.y2, 1e-4);
    }
}

} // namespace
