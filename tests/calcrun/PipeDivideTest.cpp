// The pipe division over real networks: long pipes cut into pieces of the
// maximum length from their start nodes, a pipe of exactly that length
// left alone, the tool log line with the count made, a failed node
// creation that still logs the pieces made so far, and the dialog that
// refuses a length of 0 or below. The tables are read back by
// python3-dbfread.
#include "tests/calcrun/PipeToolsFixture.h"
#include "tests/elements/DrawWindowFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcrun/PipeDivide.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/edit/FixedModes.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/UndoCmd.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::map<std::string, std::string>>;

// clang 14 takes a constant that only the tests' bodies use for unused (a
// false positive; every test below reads it).
[[maybe_unused]] constexpr const char* kNodeFields = "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); GEOH N(8,2)";
constexpr const char* kPipeFields =
    "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); TYP C(10); RORL N(10,3); ZOLVEXID C(24); DM N(6,0)";

class PipeDivideTest : public DrawWindowFixture {
protected:
    void SetUp() override
    {
        DrawWindowFixture::SetUp();
        mSaved = gPipeDivideOptions;
        mPrefs = gNewObjPrefs;
        ClearUndo();
        gNewObjPrefs.AutoKNam = 1;
        gNewObjPrefs.NewReqParams = 0;
        std::snprintf(gNewObjPrefs.KNam, sizeof gNewObjPrefs.KNam, "N1");
    }
    void TearDown() override
    {
        kit::ClearScriptedAnswers();
        gBatchMode = 1;
        ClearUndo();
        ResetStrPartCache();
        DeleteOpModes();
        gNewObjPrefs = mPrefs;
        gPipeDivideOptions = mSaved;
        DrawWindowFixture::TearDown();
    }

    // K1 - K2 - K3 along y = 100 from x = 100, each pipe as long as given.
    void Open(const std::vector<double>& lengths, const char* nodeFields = kNodeFields)
    {
        ZLX_REQUIRE_ORACLE(zlxtest::kPython);
        std::vector<std::string> nodes;
        std::vector<std::string> pipes;
        double x = 100;
        nodes.push_back("('K1', 100.0, 100.0, 10.0)");
        for (size_t i = 0; i < lengths.size(); ++i) {
            x += lengths[i];
            std::ostringstream node;
            node << "('K" << i + 2 << "', " << x << ", 100.0, 20.0)";
            nodes.push_back(node.str());
            std::ostringstream pipe;
            pipe << "('K" << i + 1 << "', 'K" << i + 2 << "', " << i + 1 << ", " << i + 2 << ", 'PE', " << lengths[i]
                 << ", 'P" << i + 1 << "', 150)";
            pipes.push_back(pipe.str());
        }
        zlxtest::WriteDbfTables(mDir, {{"TEST.ZLX", "NETZNAME C(20)", {"('Fixture',)"}},
                                       {"GTEST.DBF", "MEDI C(1); OPTNMETER L", {"('W', True)"}},
                                       {"KTEST.DBF", nodeFields, nodes},
                                       {"STEST.DBF", kPipeFields, pipes},
                                       {"LTEST.DBF", kNetLogFields, {}}});
        ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
        LinkPipes();
        SetView();
        for (uint16_t m : {KNOMNGR, LEIMNGR}) {
            CKyxObjArr* arr = mNetz->Obj(m);
            for (int n = 1; arr && n <= arr->Count(); ++n)
                if (auto* obj = dynamic_cast<CGraficObjwDB*>(arr->GetObj(n)))
                    obj->SetShown(1);
        }
        ASSERT_EQ(0, CreateOpModes());
    }

    Rows Read(const std::string& file)
    {
        static const char* const kScript = R"(
import sys
from dbfread import DBF
for r in DBF(sys.argv[1], load=True).records:
    print('\t'.join('%s=%s' % (k, '' if v is None else str(v).rstrip()) for k, v in r.items()))
)";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", kScript, (mDir / file).string()}, out)) << out;
        Rows rows;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) {
            std::map<std::string, std::string> row;
            std::istringstream cells(line);
            for (std::string cell; std::getline(cells, cell, '\t');)
                row[cell.substr(0, cell.find('='))] = cell.substr(cell.find('=') + 1);
            rows.push_back(row);
        }
        return rows;
    }

    std::map<std::string, Rows> Closed()
    {
        mNetz->CloseNetwork();
        return {{"K", Read("KTEST.DBF")}, {"S", Read("STEST.DBF")}, {"L", Read("LTEST.DBF")}};
    }

    PipeDivideOptions mSaved;
    NewObjPrefs mPrefs;
};

// 250 m with a maximum of 100: pieces of 100, 100 and 50 m from the start
// node, two new nodes with names of their own; the pipe of exactly 100 m
// stays; the tool log counts 2.
TEST_F(PipeDivideTest, LongPipesAreCutFromTheirStartNode)
{
    Open({250, 100});
    ASSERT_FALSE(HasFatalFailure());
    gPipeDivideOptions.maxPipeLen = 100;
    EXPECT_EQ(0, DivideLongPipes());
    const auto t = Closed();
    const Rows& nodes = t.at("K");
    const Rows& pipes = t.at("S");
    ASSERT_EQ(5u, nodes.size());
    ASSERT_EQ(4u, pipes.size());
    const std::string n1 = nodes[3].at("KNAM");
    const std::string n2 = nodes[4].at("KNAM");
    EXPECT_NE("", n1);
    EXPECT_NE(n1, n2);
    EXPECT_EQ("200.0", nodes[3].at("XRECHTS"));
    EXPECT_EQ("300.0", nodes[4].at("XRECHTS"));
    // Pipe 1 ends at the first new node; the pieces behind it are appended.
    const std::vector<std::vector<std::string>> expected = {
        {"K1", n1, "100.0"}, {"K2", "K3", "100.0"}, {n1, n2, "100.0"}, {n2, "K2", "50.0"}};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(expected[i][0], pipes[i].at("ANFNAM"));
        EXPECT_EQ(expected[i][1], pipes[i].at("ENDNAM"));
        EXPECT_EQ(expected[i][2], pipes[i].at("RORL"));
    }
    ASSERT_EQ(1u, t.at("L").size());
    EXPECT_NE(std::string::npos, t.at("L")[0].at("TEXT").find("maxLen = 100.0 m: 2 ")) << t.at("L")[0].at("TEXT");
    EXPECT_EQ("TOOL", t.at("L")[0].at("NAME"));
}

// Node names of two characters run out after N9: the run ends with -1
// at the first node it cannot name, that node leaves the pipe again, and
// the log line counts the pieces made before.
TEST_F(PipeDivideTest, ARunThatFailsStillLogsThePiecesMade)
{
    Open({1000}, "KNAM C(2); XRECHTS N(12,3); YHOCH N(12,3); GEOH N(8,2)");
    ASSERT_FALSE(HasFatalFailure());
    std::snprintf(gNewObjPrefs.KNam, sizeof gNewObjPrefs.KNam, "N1");
    gPipeDivideOptions.maxPipeLen = 100;
    EXPECT_EQ(-1, DivideLongPipes());
    const auto t = Closed();
    const size_t made = t.at("K").size() - 2;
    EXPECT_GE(made, 1u);
    EXPECT_LT(made, 9u);
    EXPECT_EQ(made + 1, t.at("S").size()) << "every node made split its pipe";
    ASSERT_EQ(1u, t.at("L").size());
    EXPECT_NE(std::string::npos, t.at("L")[0].at("TEXT").find("maxLen = 100.0 m: " + std::to_string(made) + " "))
        << t.at("L")[0].at("TEXT");
}

// The dialog: a length of 0 or below is refused with message 2563 and the
// dialog stays open; a length above 0 closes it (after the question about
// the undo buffer) and the division runs when the dialog has ended.
TEST_F(PipeDivideTest, TheDialogRefusesALengthOfZero)
{
    Open({250});
    ASSERT_FALSE(HasFatalFailure());
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    mApp = true;
    CDividePipes dlg;
    struct Case {
        const char* length;
        bool refused;
        int32_t pipes;
    };
    for (const Case& c : {Case{"0", true, 1}, Case{"-5", true, 1}, Case{"100", false, 3}}) {
        SCOPED_TRACE(c.length);
        const size_t traced = TraceText().size();
        const bool open = RunDialogAndClick(
            dlg, 1, [&](WINDOW win) { xvt_vobj_set_title(xvt_win_get_ctl(win, 1648), c.length); });
        EXPECT_EQ(c.refused, open) << "the dialog stays open";
        EXPECT_EQ(c.refused, TraceText().find(GetStr1(2563), traced) != std::string::npos);
        EXPECT_EQ(c.pipes, mNetz->Obj(LEIMNGR)->Count());
    }
}

} // namespace
