// The element type display dialog with a script standing for the user:
// the start while a network opens (candidates off, bends on, type 30 left
// alone, Cancel changing nothing), the layers of a type with the node
// layer 2 never switched on, a single-layer type toggled through its row,
// the grey state of needed parent types applied as shown, and the space
// key refused for a type on nodes while no node layer is on.
#include "SOURCE/elemdlg/ElementDlog.h"
#include "tests/elemdlg/ElementTypesFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace zlxtest {
namespace {

constexpr int kList = 10;
constexpr int kAllOn = 4;
constexpr int kFirstBox = 6100;

class ElementDlogTest : public ElementTypesFixture {
protected:
    // Row index of a type's row ("Knoten (0)" is the nodes' row).
    static int RowOf(WINDOW dlg, const std::string& name)
    {
        const std::vector<std::string> rows = Rows(dlg, kList);
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].rfind(name + " (", 0) == 0)
                return int(i);
        return -1;
    }
    static void SelectRow(WINDOW dlg, const std::string& name)
    {
        xvt_list_set_sel(Ctl(dlg, kList), RowOf(dlg, name), true);
        Click(dlg, kList);
    }
    // A click on the check icon of the type's row.
    static void ClickIcon(WINDOW dlg, const std::string& name)
    {
        const int row = RowOf(dlg, name);
        xvt_list_set_sel(Ctl(dlg, kList), row, true);
        kit::SetListClickPoint(Ctl(dlg, kList), PNT{int16_t(row * 15 + 5), 5});
        Click(dlg, kList);
    }
    static std::map<std::string, int> RowStates(WINDOW dlg)
    {
        std::map<std::string, int> states;
        const std::vector<std::string> rows = Rows(dlg, kList);
        for (size_t i = 0; i < rows.size(); ++i)
            states[rows[i].substr(0, rows[i].find(" ("))] = GetOwnerListCheck(Ctl(dlg, kList), int(i));
        return states;
    }
    static void Space(WINDOW dlg)
    {
        xvt_scr_set_focus_vobj(Ctl(dlg, kList));
        EVENT ev = MakeEvent(E_CHAR);
        ev.v.chr.ch = ' ';
        xvt_win_dispatch_event(dlg, &ev);
    }
    int Run()
    {
        CElementDlog dlg;
        return dlg.Run(0);
    }
};

TEST_F(ElementDlogTest, OpeningStartsWithCandidatesOffAndBendsOnAndOkKeepsThatAndTheParents)
{
    gApplState.ReadingNetz = 1;
    Candidates({{KNOMNGR, 1}, {LEIMNGR, 1}, {ABNMNGR, 1}, {KNIMNGR, 1}, {DXFMNGR, 7}});
    *mOwnTypes->Get(PICMNGR)->ViewFlagsRef() = 3;
    std::vector<std::string> rows;
    std::map<std::string, int> states;
    bool lowMemShown = false;
    OnOpen([&](WINDOW dlg) {
        rows = Rows(dlg, kList);
        states = RowStates(dlg);
        lowMemShown = xvt_vobj_is_visible(Ctl(dlg, 1700));
        Click(dlg, CTL_OK);
    });
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(rows, (std::vector<std::string>{"DXF (0)", "Knick (0)", "Knoten (0)", "Leitung (0)", "Verbraucher (0)"}))
        << "only the candidates, by name";
    EXPECT_EQ(states, (std::map<std::string, int>{
                          {"DXF", 0}, {"Knick", 1}, {"Knoten", -1}, {"Leitung", -1}, {"Verbraucher", 0}}));
    EXPECT_TRUE(lowMemShown);
    EXPECT_EQ(ViewFlags(KNIMNGR), 1);
    EXPECT_EQ(ViewFlags(LEIMNGR), 1) << "the bends' parent";
    EXPECT_EQ(ViewFlags(KNOMNGR), 1) << "the parent of the bends' parent";
    EXPECT_EQ(ViewFlags(ABNMNGR), 0);
    EXPECT_EQ(ViewFlags(DXFMNGR), 7) << "type 30 is never changed";
    EXPECT_EQ(ViewFlags(PICMNGR), 3) << "no candidate";
}

TEST_F(ElementDlogTest, CancelLeavesEveryDisplayFlag)
{
    Candidates({{KNOMNGR, 0x1F}, {LEIMNGR, 2}, {ABNMNGR, 0}});
    bool hidden = false;
    OnOpen([&hidden](WINDOW dlg) {
        hidden = !xvt_vobj_is_visible(Ctl(dlg, 1700));
        Click(dlg, kAllOn);
        ClickIcon(dlg, "Verbraucher");
        Click(dlg, CTL_CANCEL);
    });
    EXPECT_EQ(Run(), 2);
    EXPECT_TRUE(hidden) << "the low-memory box belongs to the opening";
    EXPECT_EQ(ViewFlags(KNOMNGR), 0x1F);
    EXPECT_EQ(ViewFlags(LEIMNGR), 2);
    EXPECT_EQ(ViewFlags(ABNMNGR), 0);
}

TEST_F(ElementDlogTest, AllNodeLayersOnLeaveLayerTwoOffAndCountAsFullyOn)
{
    Candidates({{KNOMNGR, 0}, {ABNMNGR, 0}});
    uint16_t afterAllOn = 0, afterIcon = 0;
    int nodeState = 0;
    std::vector<bool> visible, checked;
    OnOpen([&](WINDOW dlg) {
        Click(dlg, kAllOn);
        SelectRow(dlg, "Knoten");
        afterAllOn = ElementDlogSaveVal(KNOMNGR);
        nodeState = RowStates(dlg)["Knoten"];
        for (int i = 0; i < 11; ++i) {
            visible.push_back(xvt_vobj_is_visible(Ctl(dlg, kFirstBox + i)));
            checked.push_back(xvt_ctl_is_checked(Ctl(dlg, kFirstBox + i)));
        }
        ClickIcon(dlg, "Knoten"); // fully on: all off
        ClickIcon(dlg, "Knoten"); // and on again, layer 2 left as it is
        afterIcon = ElementDlogSaveVal(KNOMNGR);
        Click(dlg, CTL_CANCEL);
    });
    (void)Run();
    EXPECT_EQ(afterAllOn, 0x1B);
    EXPECT_EQ(nodeState, 1);
    EXPECT_EQ(visible, (std::vector<bool>{true, true, true, true, true, false, false, false, false, false, false}));
    EXPECT_EQ(checked, (std::vector<bool>{true, true, false, true, true, false, false, false, false, false, false}));
    EXPECT_EQ(afterIcon, 0x1B);
}

TEST_F(ElementDlogTest, ASingleLayerTypeShowsNoBoxesAndItsRowSwitchesTheWholeType)
{
    Candidates({{KNOMNGR, 0}, {ABNMNGR, 0}});
    bool anyVisible = true;
    uint16_t on = 0, off = 1;
    OnOpen([&](WINDOW dlg) {
        SelectRow(dlg, "Verbraucher");
        anyVisible = false;
        for (int i = 0; i < 11; ++i)
            anyVisible = anyVisible || xvt_vobj_is_visible(Ctl(dlg, kFirstBox + i));
        ClickIcon(dlg, "Verbraucher");
        on = ElementDlogSaveVal(ABNMNGR);
        ClickIcon(dlg, "Verbraucher");
        off = ElementDlogSaveVal(ABNMNGR);
        ClickIcon(dlg, "Verbraucher");
        Click(dlg, CTL_OK);
    });
    EXPECT_EQ(Run(), 1);
    EXPECT_FALSE(anyVisible);
    EXPECT_EQ(on, 1);
    EXPECT_EQ(off, 0);
    EXPECT_EQ(ViewFlags(ABNMNGR), 1);
    EXPECT_EQ(ViewFlags(KNOMNGR), 1) << "the consumers' parent";
}

TEST_F(ElementDlogTest, AParentOfAFullyCheckedChildShowsGreyAndIsApplied)
{
    Candidates({{KNOMNGR, 0}, {LEIMNGR, 0}});
    std::map<std::string, int> before, after;
    OnOpen([&](WINDOW dlg) {
        before = RowStates(dlg);
        ClickIcon(dlg, "Leitung");
        after = RowStates(dlg);
        Click(dlg, CTL_OK);
    });
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(before, (std::map<std::string, int>{{"Knoten", 0}, {"Leitung", 0}}));
    EXPECT_EQ(after, (std::map<std::string, int>{{"Knoten", -1}, {"Leitung", 1}}));
    EXPECT_EQ(ViewFlags(LEIMNGR), 1);
    EXPECT_EQ(ViewFlags(KNOMNGR), 1);
}

TEST_F(ElementDlogTest, TheSpaceKeyOnConsumersWaitsForANodeLayer)
{
    Candidates({{KNOMNGR, 0}, {ABNMNGR, 0}});
    uint16_t refused = 1, nodes = 0, taken = 0;
    OnOpen([&](WINDOW dlg) {
        SelectRow(dlg, "Verbraucher");
        Space(dlg);
        refused = ElementDlogSaveVal(ABNMNGR);
        SelectRow(dlg, "Knoten");
        Space(dlg);
        nodes = ElementDlogSaveVal(KNOMNGR);
        SelectRow(dlg, "Verbraucher");
        Space(dlg);
        taken = ElementDlogSaveVal(ABNMNGR);
        Click(dlg, CTL_CANCEL);
    });
    (void)Run();
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(nodes, 0x1B);
    EXPECT_EQ(taken, 1);
}

} // namespace
} // namespace zlxtest
