// The network reduction run and its dialog: the reduction log and the
// record "REDUKT" of the network's log table, bends of a network in
// kilometres, the settings-only mode that stores a batch job's options
// and runs nothing, the enabled controls, and the confirmation whose
// Cancel runs nothing.
#include "tests/tools/ReductNetFixture.h"

#include "tests/dialogs/DlogTestKit.h"

#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/tools/KniOptimizerDlog.h"
#include "SOURCE/tools/NetReductBlock.h"
#include "SOURCE/tools/NetReductRun.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <array>

namespace {

using zlxtest::RBend;
using zlxtest::RNode;
using zlxtest::RPipe;

constexpr const char* kLogColumns = "TEXT C(120); LEER C(10); NETZ C(20); DATUM D; ZEIT C(8); BENUTZER C(20); "
                                    "NAME C(20); VERSION C(10); RECHNER C(64)";

class NetReductRunTest : public ReductNetFixture {
protected:
    void OpenThreePipes(bool metres = true)
    {
        Open({RNode("K1", 0, 0), RNode("K2", 3, 0), RNode("K3", 6, 0), RNode("K4", 106, 0)},
             {RPipe("K1", "K2", 3, "A"), RPipe("K2", "K3", 3, "B"), RPipe("K3", "K4", 100, "C")},
             {{"YTEST.DBF", zlxtest::kReductBendFields,
               {RBend(3, 1, 40, 0), RBend(3, 2, 41, 0), RBend(3, 3, 42, 0)}},
              {"LTEST.DBF", kLogColumns, {}}},
             metres);
    }

    static void Control(WINDOW win, int id)
    {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(id);
        xvt_win_dispatch_event(win, &ev);
    }
    static bool Enabled(WINDOW win, int id) { return xvt_vobj_is_enabled(xvt_win_get_ctl(win, id)); }
};

TEST_F(NetReductRunTest, TheRunWritesItsLogAndTheNetworkLogRecord)
{
    gNetReductOptions.MaxDist = 10;
    OpenThreePipes();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(0, RunNetReduction());
    const std::string log = zlxtest::ScratchDir::read(Temp("Reduct.log"));
    EXPECT_NE(std::string::npos, log.find("[Normal Pipes]")) << log;
    EXPECT_NE(std::string::npos, log.find(" entfernt")) << log;
    const auto t = Closed({"STEST.DBF", "YTEST.DBF", "LTEST.DBF"});
    EXPECT_EQ(1u, Live(t.at("STEST.DBF")).size());
    // The straight bends at 40, 41 and 42 of pipe C went before the nodes.
    EXPECT_LT(Live(t.at("YTEST.DBF")).size(), 5u);
    const auto records = t.at("LTEST.DBF");
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ("REDUKT", records[0].at("NAME"));
    EXPECT_EQ(0u, records[0].at("TEXT").rfind("Netzreduktion: ", 0)) << records[0].at("TEXT");
}

// In a network in kilometres a distance of 5 (metres) is 0.005 world units
// for the bends: bends a unit apart stay, while the node reduction still
// compares RORL in metres.
TEST_F(NetReductRunTest, BendDistanceIsConvertedForKilometreCoordinates)
{
    gNetReductOptions.MaxDist = 10;
    OpenThreePipes(false);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(0, RunNetReduction());
    const auto t = Closed({"STEST.DBF", "YTEST.DBF"});
    EXPECT_EQ(1u, Live(t.at("STEST.DBF")).size());
    EXPECT_EQ(5u, Live(t.at("YTEST.DBF")).size()) << "three old bends and two from the removed nodes";
}

// The job editor's settings-only mode: OK stores the options into the
// job's block with the node selection cleared, the global options come
// back, and nothing runs.
TEST_F(NetReductRunTest, SettingsOnlyModeStoresTheOptionsAndRunsNothing)
{
    OpenThreePipes();
    ASSERT_FALSE(HasFatalFailure());
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    mApp = true;
    RegisterVarDlogs();
    gNetReductOptions.MaxDist = 5;
    gNetReductOptions.UseNodeSelection = 1;
    std::array<uint8_t, NETREDUCT_BLOCK_SIZE> block{};
    NetReductOptions job;
    job.UseNodeSelection = 1;
    job.MaxAngle = 20;
    WriteNetReductBlock(job, block);
    bool okEnabledWithout = true, okEnabledAgain = false, nodeSelHidden = false;
    dlgtest::WhenOpen(CKniOptimizerDialog::RES_ID, [&](WINDOW dlg) {
        nodeSelHidden = !xvt_vobj_is_visible(xvt_win_get_ctl(dlg, CKniOptimizerDialog::CTL_NODE_SELECTION));
        xvt_vobj_set_title(xvt_win_get_ctl(dlg, 1423), "7.5");
        Control(dlg, 1429);
        Control(dlg, 1430);
        okEnabledWithout = Enabled(dlg, CTL_OK);
        Control(dlg, 1430);
        okEnabledAgain = Enabled(dlg, CTL_OK);
        Control(dlg, CTL_OK);
    });
    EXPECT_EQ(1, EditNetReductBlock(block));
    DeleteVarDlogs();
    EXPECT_TRUE(nodeSelHidden);
    EXPECT_FALSE(okEnabledWithout) << "neither bends nor nodes: OK is disabled";
    EXPECT_TRUE(okEnabledAgain);
    const NetReductOptions stored = ReadNetReductBlock(block);
    EXPECT_EQ(7.5f, stored.MaxDist);
    EXPECT_EQ(20.0f, stored.MaxAngle);
    EXPECT_EQ(0, stored.OptimizeKNI);
    EXPECT_EQ(1, stored.OptimizeNODE);
    EXPECT_EQ(0, stored.UseNodeSelection);
    EXPECT_EQ(5.0f, gNetReductOptions.MaxDist) << "the global options are restored";
    EXPECT_EQ(1, gNetReductOptions.UseNodeSelection);
    EXPECT_EQ(3u, Live(Closed({"STEST.DBF"}).at("STEST.DBF")).size()) << "nothing ran";
}

// OK asks before the run: Cancel runs nothing, OK runs the reduction.
TEST_F(NetReductRunTest, TheConfirmationDecidesWhetherTheRunStarts)
{
    struct Case {
        int answer;
        size_t pipes;
    };
    for (const Case& c : {Case{1, 3}, Case{0, 1}}) {
        SCOPED_TRACE(c.answer);
        gNetReductOptions.MaxDist = 10;
        OpenThreePipes();
        ASSERT_FALSE(HasFatalFailure());
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        RegisterVarDlogs();
        gBatchMode = 0;
        kit::PushScriptedAnswer(c.answer);
        dlgtest::WhenOpen(CKniOptimizerDialog::RES_ID, [](WINDOW dlg) { Control(dlg, CTL_OK); });
        // Only the script answers: no automatic OK of an unattended kit.
        kit::SetUnattended(false);
        RunDlogByNo(CKniOptimizerDialog::RES_ID, 0);
        kit::SetUnattended(true);
        EXPECT_EQ(1, gDlgData.Result);
        gBatchMode = 1;
        DeleteVarDlogs();
        xvt_app_destroy();
        EXPECT_EQ(c.pipes, Live(Closed({"STEST.DBF"}).at("STEST.DBF")).size());
    }
}

} // namespace
