// The consumption distribution over a real network read back with
// python3-dbfread: the mode record of the network log, meters to the
// houses of their keys (composite and neighbouring house numbers, a house
// without node, a kept node), houses to the nearest node or pipe, and the
// mode that ends when its spatial index cannot be built.
#include "tests/tools/ToolsNetFixture.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/QuadMap.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/tools/VerBra.h"
#include "SOURCE/tools/VerBraRecs.h"
#include "SOURCE/tools/VerBraDlog.h"
#include "tests/dialogs/DlogTestKit.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kHouseCols = "STRANUM C(10); HAUSNUM C(10); HAUSNOZUS C(4); KNOTENNAME C(20); KNONUM N(8,0); "
                                   "ABSTAND N(10,3); PIPENO N(8,0); CLIENTTYP N(4,0); CLIENTID C(24); "
                                   "XRECHTS N(12,3); YHOCH N(12,3); ZAEHLERANZ N(4,0); HAUSID C(24)";
constexpr const char* kMeterCols = "STRANUM C(10); HAUSNUM C(10); HAUSNOZUS C(4); KNAM C(20); KNONUM N(8,0); "
                                   "ABSTAND N(10,3); PIPENO N(8,0); CLIENTTYP N(4,0); CLIENTID C(24); "
                                   "XRECHTS N(12,3); YHOCH N(12,3); HAUSINDEX N(8,0); HAUSID C(24); ORT C(20)";
// clang 14 takes a constant that only the tests' bodies use for unused (a
// false positive; every test below reads it).
[[maybe_unused]] constexpr const char* kLogCols = "TEXT C(120); LEER C(10); NETZ C(20); DATUM D; ZEIT C(8); BENUTZER C(20); "
                                 "NAME C(20); VERSION C(10); RECHNER C(64)";

std::string HouseRow(const std::string& street, const std::string& no, const std::string& node, int nodeNo, double x,
                     double y)
{
    return "('" + street + "', '" + no + "', '', '" + node + "', " + std::to_string(nodeNo) + ", 0, 0, 0, '', " +
           std::to_string(x) + ", " + std::to_string(y) + ", 9, '')";
}

std::string MeterRow(const std::string& street, const std::string& no, const std::string& node = "", int nodeNo = 0)
{
    return "('" + street + "', '" + no + "', '', '" + node + "', " + std::to_string(nodeNo) +
           ", 0, 0, 0, '', 0, 0, 0, '', '')";
}

class VerBraTest : public ToolsNetFixture {
protected:
    void SetUp() override
    {
        ToolsNetFixture::SetUp();
        mSaved = gOptnVer;
        mSavedTool = gOptnTool;
        gOptnVer = OptnVer{};
        gOptnVer.VerBraMode = 1;
        gOptnVer.KeepExistMeterLoc = 0;
        gOptnVer.KeepExistHausNode = 0;
        gOptnTool.UseSelection = 0;
    }
    void TearDown() override
    {
        kit::SetUnattended(true);
        gOptnVer = mSaved;
        gOptnTool = mSavedTool;
        ToolsNetFixture::TearDown();
    }

    static std::string File(uint16_t mngr) { return gElementMngr->Get(mngr)->TableFileName("TEST"); }

    // Nodes K1 (1000, 1000), K2 (1100, 1000), K3 (1200, 1000) joined by
    // pipes P1, P2.
    void OpenNet(const std::vector<std::string>& houses, const std::vector<std::string>& meters,
                 const std::vector<std::string>& moreNodes = {})
    {
        std::vector<std::string> nodes = {NodeRow("K1", 1000, 1000), NodeRow("K2", 1100, 1000),
                                          NodeRow("K3", 1200, 1000)};
        nodes.insert(nodes.end(), moreNodes.begin(), moreNodes.end());
        Open(nodes,
             {PipeRow("K1", "K2", 100, "S1"), PipeRow("K2", "K3", 100, "S2")},
             {{File(HAUMNGR), kHouseCols, houses}, {File(METERMNGR), kMeterCols, meters}, {"LTEST.DBF", kLogCols, {}}});
    }

    OptnVer mSaved;
    OptnTool mSavedTool;
};

TEST(VerBraModes, EachModeHasItsLogText)
{
    EXPECT_STREQ("1 STREET_HAU_NO", VerBraModeText(0));
    EXPECT_STREQ("2 SPACIAL", VerBraModeText(1));
    EXPECT_STREQ("3 PIPE_LOAD_AVERAGE", VerBraModeText(2));
    EXPECT_STREQ("", VerBraModeText(3));
}

struct NeighborCase {
    int n, range, oppositeLast;
    std::vector<int> tried;
};

TEST(VerBraModes, NeighbouringHouseNumbersAreTriedOutwardsFromTheMissingOne)
{
    const NeighborCase cases[] = {
        {7, 3, 0, {7, 7, 9, 5, 11, 3, 13, 1}},
        {7, 3, 1, {7, 7, 8, 6, 9, 5, 10, 4}},
        {1, 3, 0, {1, 1, 3, 5, 7}},
        {0, 0, 0, {0, 0}},
    };
    for (const NeighborCase& c : cases)
        EXPECT_EQ(c.tried, NeighborHouseNos(c.n, c.range, c.oppositeLast)) << c.n << "/" << c.oppositeLast;
}

// Meters go to the houses of their keys: a composite number is found by
// both its numbers, a missing number by its neighbour, the first of two
// houses with one key keeps it, a house without node leaves its meter
// without one, and a kept node still counts at its house.
TEST_F(VerBraTest, MetersTakeTheNodesOfTheHousesOfTheirKeys)
{
    OpenNet({HouseRow("7", "5", "K1", 1, 10, 10), HouseRow("7", "12-16", "K3", 3, 190, 10),
             HouseRow("7", "5", "K2", 2, 100, 10), HouseRow("8", "1", "", 0, 50, 10)},
            {MeterRow("7", "5"), MeterRow("7", "16"), MeterRow("7", "7"), MeterRow("8", "1"), MeterRow("7", "99"),
             MeterRow("7", "5", "K3", 3), MeterRow("7", "12")});
    ASSERT_FALSE(HasFatalFailure());
    gOptnVer.GetMeterNode = 1;
    gOptnVer.GetMeterLoc = 1;
    gOptnVer.UseNeighborHouses = 1;
    EXPECT_EQ(0, RunVerBra());
    // Closing the network keeps the log as Old-VerBra.log.
    const std::string log = zlxtest::ScratchDir::read(Temp("VerBra.log"));
    const auto t = Closed({File(HAUMNGR), File(METERMNGR), "LTEST.DBF"});
    const auto& meters = t.at(File(METERMNGR));
    ASSERT_EQ(7u, meters.size());
    const char* nodes[] = {"K1", "K3", "K1", "", "", "K3", "K3"};
    const char* houses[] = {"1", "2", "1", "4", "0", "0", "2"};
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(nodes[i], meters[i].at("KNAM")) << "meter " << i + 1;
        EXPECT_EQ(houses[i], meters[i].at("HAUSINDEX")) << "meter " << i + 1;
    }
    EXPECT_EQ("10.0", meters[0].at("XRECHTS")) << "placed at its house";
    const auto& houseRows = t.at(File(HAUMNGR));
    const char* counts[] = {"3", "2", "0", "1"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(counts[i], houseRows[i].at("ZAEHLERANZ")) << "house " << i + 1;
    EXPECT_NE(std::string::npos, log.find("NULL!")) << log;
    const auto& records = t.at("LTEST.DBF");
    ASSERT_GE(records.size(), 1u);
    EXPECT_NE(std::string::npos, records[0].at("TEXT").find("Mode 2 SPACIAL;")) << records[0].at("TEXT");
    EXPECT_EQ("TOOL", records[0].at("NAME"));
}

// With UseSelection only the selected meters are assigned and the summary
// counts the selection.
TEST_F(VerBraTest, OnlyTheSelectedMetersAreAssigned)
{
    OpenNet({HouseRow("7", "5", "K1", 1, 10, 10)}, {MeterRow("7", "5"), MeterRow("7", "99"), MeterRow("7", "5")});
    ASSERT_FALSE(HasFatalFailure());
    gOptnVer.GetMeterNode = 1;
    gOptnVer.GetMeterLoc = 1;
    gOptnTool.UseSelection = 1;
    ASSERT_EQ(0, PrepareMngrLoad(METERMNGR, 1, 0, nullptr));
    for (int n : {2, 3})
        dynamic_cast<CKyxDrawObj*>(Arr(METERMNGR)->GetObj(n))->Select();
    EXPECT_EQ(0, RunVerBra());
    const std::string log = zlxtest::ScratchDir::read(Temp("VerBra.log"));
    EXPECT_NE(std::string::npos, log.find("1 von 2 Z")) << log;
    const auto t = Closed({File(METERMNGR)});
    const auto& meters = t.at(File(METERMNGR));
    EXPECT_EQ("", meters[0].at("KNAM")) << "not selected";
    EXPECT_EQ("K1", meters[2].at("KNAM"));
}

// Houses take the nearest node within the radius; over pipes the nearer
// end node of the nearest pipe with the pipe's number and name; a house
// beyond the radius has none.
TEST_F(VerBraTest, HousesTakeTheNearestNodeOrPipeWithinTheRadius)
{
    OpenNet({HouseRow("7", "1", "", 0, 1010, 1010), HouseRow("7", "3", "", 0, 1140, 1020),
             HouseRow("7", "5", "OLD", 3, 2000, 2000)},
            {MeterRow("7", "1")});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(0, PrepareMngrLoad(HAUMNGR, 1, 0, nullptr));
    CQuadMap pipes;
    ASSERT_EQ(0, pipes.Build(LEIMNGR, 50.0, QUADMAP_CONNECTABLE, 0.0));
    int withoutNode = 0;
    EXPECT_EQ(0, AssignHousesToNodes(pipes, &withoutNode));
    EXPECT_EQ(1, withoutNode);
    CQuadMap nodes;
    ASSERT_EQ(0, nodes.Build(KNOMNGR, 50.0, QUADMAP_CONNECTABLE, 0.0));
    gOptnTool.UseSelection = 1;
    dynamic_cast<CKyxDrawObj*>(Arr(HAUMNGR)->GetObj(2))->Select();
    ASSERT_EQ(1, Arr(HAUMNGR)->SelectCount());
    EXPECT_EQ(0, AssignHousesToNodes(nodes, &withoutNode)) << "the selected house only";
    EXPECT_EQ(0, withoutNode);
    const auto t = Closed({File(HAUMNGR)});
    const auto& houses = t.at(File(HAUMNGR));
    ASSERT_EQ(3u, houses.size());
    EXPECT_EQ("K1", houses[0].at("KNOTENNAME"));
    EXPECT_EQ("1", houses[0].at("PIPENO"));
    EXPECT_EQ("2", houses[0].at("CLIENTTYP"));
    EXPECT_EQ("PIPE K1 K2 0", houses[0].at("CLIENTID")) << "the pipe's identifier name";
    EXPECT_EQ("K2", houses[1].at("KNOTENNAME")) << "the nearest node: K2 at 44.7";
    EXPECT_EQ("0", houses[1].at("PIPENO")) << "found over nodes";
    EXPECT_EQ("", houses[2].at("KNOTENNAME")) << "nothing within 50";
    EXPECT_EQ("0", houses[2].at("KNONUM"));
}

// Assigned by pressure zone, a house searches only the standard zone: over
// pipes the nearest pipe of that zone, not the nearer one of another zone;
// over nodes the nodes whose first link lies in it.
TEST_F(VerBraTest, HousesByPressureZoneSearchOnlyTheStandardZone)
{
    const std::string zoned = std::string(kPipeCols) + "; PZONE C(10)";
    auto pipe = [](const std::string& row, const char* zone) {
        return row.substr(0, row.size() - 1) + ", '" + zone + "')";
    };
    Open({NodeRow("K1", 1000, 1000), NodeRow("K2", 1100, 1000), NodeRow("K3", 1200, 1000)}, {},
         {{"STEST.DBF", zoned, {pipe(PipeRow("K1", "K2", 100, "S1"), "h"), pipe(PipeRow("K2", "K3", 100, "S2"), "n")}},
          {File(HAUMNGR), kHouseCols, {HouseRow("7", "1", "", 0, 1040, 1010)}},
          {File(METERMNGR), kMeterCols, {MeterRow("7", "1")}}});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(0, PrepareMngrLoad(HAUMNGR, 1, 0, nullptr));
    gOptnVer.AssignByPressZone = 1;
    std::snprintf(gOptnVer.StndPressZone, sizeof gOptnVer.StndPressZone, "%s", "N");
    CQuadMap pipes;
    ASSERT_EQ(0, pipes.Build(LEIMNGR, 200.0, QUADMAP_CONNECTABLE | QUADMAP_CONLIST, 0.0));
    int withoutNode = 0;
    EXPECT_EQ(0, AssignHousesToNodes(pipes, &withoutNode));
    EXPECT_EQ(0, withoutNode);
    CQuadMap nodes;
    ASSERT_EQ(0, nodes.Build(KNOMNGR, 200.0, QUADMAP_CONNECTABLE | QUADMAP_CONLIST, 0.0));
    CCoreGraficObj* onPipe = nullptr;
    const CWorldPoint at(1040, 1010);
    CCoreGraficObj* node = verbra::FindNearest(nodes, &at, "n", &onPipe);
    ASSERT_NE(nullptr, node);
    EXPECT_EQ("K3", verbra::NodeName(node)) << "K1 and K2 have S1 of zone h as their first link";
    EXPECT_EQ(nullptr, onPipe);
    auto t = Closed({File(HAUMNGR)});
    EXPECT_EQ("K2", t.at(File(HAUMNGR))[0].at("KNOTENNAME")) << "S2's nearer end, though S1 is nearer";
    EXPECT_EQ("2", t.at(File(HAUMNGR))[0].at("PIPENO"));
}

// A spatial index that cannot be built ends the mode with its message
// before any house or meter is touched, instead of leaving every one of
// them without a node.
TEST_F(VerBraTest, TheSpatialModeEndsWhenItsIndexCannotBeBuilt)
{
    // A network 10,000 km wide needs more than 32767 cells of 50 m.
    OpenNet({HouseRow("7", "5", "OLD", 3, 1000, 1000)}, {MeterRow("7", "5")}, {NodeRow("FAR", 1e7, 1000)});
    ASSERT_FALSE(HasFatalFailure());
    gNetzMngr->Data()->Border.SetType(World);
    gNetzMngr->Data()->Border.Set(0, 0, 1e7, 1000, World);
    gOptnVer.GetHausNode = 1;
    gOptnVer.GetMeterNode = 1;
    EXPECT_EQ(-1, RunVerBra());
    EXPECT_NE(std::string::npos, Messages().find("Suchindex konnte nicht aufgebaut werden"));
    const auto t = Closed({File(HAUMNGR), File(METERMNGR)});
    EXPECT_EQ("OLD", t.at(File(HAUMNGR))[0].at("KNOTENNAME"));
    EXPECT_EQ("", t.at(File(METERMNGR))[0].at("KNAM"));
}

TEST_F(VerBraTest, WithoutMetersTheDriverFails)
{
    OpenNet({HouseRow("7", "1", "", 0, 10, 10)}, {});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(-1, RunVerBra());
}

// The dialog: a search radius of 0 is refused with its message and the
// dialog stays open; in the settings-only mode of the batch jobs OK keeps
// the mode and the search target and runs nothing.
TEST_F(VerBraTest, TheDialogRefusesNoRadiusAndItsSettingsModeRunsNothing)
{
    if (!dlgtest::Registered(kVerBraDlogRes))
        RegisterVarDlogs();
    Window();
    kit::SetUnattended(false);
    OpenNet({HouseRow("7", "1", "", 0, 10, 10)}, {MeterRow("7", "1")});
    ASSERT_FALSE(HasFatalFailure());
    gOptnVer.GetHausNode = 1;
    gOptnVer.MaxNodeMeterDist = 50;
    dlgtest::WhenOpen(kVerBraDlogRes, [](WINDOW win) {
        EXPECT_EQ("OK", dlgtest::CtlTitle(win, 1));
        EXPECT_TRUE(dlgtest::Checked(win, 6002)) << "mode 1";
        EXPECT_TRUE(dlgtest::Enabled(win, 1356)) << "the radius while houses get nodes";
        dlgtest::Press(win, 6001);
        EXPECT_FALSE(dlgtest::Enabled(win, 1356));
        EXPECT_TRUE(dlgtest::Enabled(win, 1413));
        dlgtest::Press(win, 6002);
        dlgtest::Press(win, 6202);
        dlgtest::SetCtlTitle(win, 1356, "0");
        dlgtest::Press(win, 1);
        EXPECT_TRUE(xvt_vobj_is_valid(win)) << "the dialog stays open";
        dlgtest::SetCtlTitle(win, 1356, "25");
        dlgtest::Press(win, 6003);
        dlgtest::Press(win, 1);
    });
    RunDlogByNo(kVerBraDlogRes, kVerBraSettingsOnly);
    EXPECT_NE(std::string::npos, Messages().find("als 0 sein")) << "text 2563";
    EXPECT_EQ(2, gOptnVer.VerBraMode);
    EXPECT_EQ(1, gOptnVer.SearchForPipe);
    EXPECT_EQ(25.0f, gOptnVer.MaxNodeMeterDist);
    const auto t = Closed({File(HAUMNGR)});
    EXPECT_EQ("", t.at(File(HAUMNGR))[0].at("KNOTENNAME")) << "nothing ran";
}

// OK outside the settings mode closes the dialog and runs the
// distribution with the options it shows.
TEST_F(VerBraTest, TheDialogsOkRunsTheDistribution)
{
    if (!dlgtest::Registered(kVerBraDlogRes))
        RegisterVarDlogs();
    Window();
    kit::SetUnattended(false);
    OpenNet({HouseRow("7", "5", "K1", 1, 10, 10)}, {MeterRow("7", "5")});
    ASSERT_FALSE(HasFatalFailure());
    gOptnVer.MaxNodeMeterDist = 50;
    dlgtest::WhenOpen(kVerBraDlogRes, [](WINDOW win) {
        EXPECT_NE("OK", dlgtest::CtlTitle(win, 1));
        EXPECT_TRUE(dlgtest::Checked(win, 6002));
        xvt_ctl_set_checked(xvt_win_get_ctl(win, 1355), true);
        dlgtest::Press(win, 1);
    });
    RunDlogByNo(kVerBraDlogRes, 0);
    EXPECT_EQ(1, gOptnVer.GetMeterNode);
    EXPECT_TRUE(std::filesystem::exists(Temp("VerBra.log")));
    const auto t = Closed({File(METERMNGR)});
    EXPECT_EQ("K1", t.at(File(METERMNGR))[0].at("KNAM")) << "the distribution ran";
}

} // namespace
