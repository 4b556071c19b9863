// Pasting clipboard blocks into an open water network. Most blocks are
// written here with the block format's own primitives from the objects'
// images: a pipe with its end nodes comes back renumbered, shifted by 5
// display units and selected; a missing end node is traced; another medium
// asks first and Cancel pastes nothing; a damaged block changes nothing;
// more than 100 objects ask before the undo buffer is given up; a pasted
// project comes in as a new project and LAYER follows it, also into a
// network that had no project table yet. The user's path
// copies a selected pipe and pastes it through the edit menu, and one Undo
// takes the paste back. Tables are read back with python3-dbfread.
#include "tests/edit/ClipPasteFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/edit/ClipCopy.h"
#include "SOURCE/edit/ClipFormat.h"
#include "SOURCE/edit/ClipPaste.h"
#include "SOURCE/edit/ModeServices.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/PasteState.h"
#include "SOURCE/edit/UndoCmd.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/ChildWin.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/App.h"
#include "platform/kit/Clipboard.h"
#include "platform/kit/Core.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ClipPasteTest = ClipPasteFixture;

TEST_F(ClipPasteTest, APipeComesBackWithItsEndNodesRenumberedShiftedAndSelected)
{
    OpenRow(3, {{1, 2}});
    if (HasFatalFailure())
        return;
    const double x1 = Kno(1)->mPos.x;
    const double y1 = Kno(1)->mPos.y;
    ASSERT_EQ(PasteClipBlock(Block({{KNOMNGR, {1, 2}}, {LEIMNGR, {1}}}), 0), 0);
    ASSERT_EQ(Count(KNOMNGR), 5);
    ASSERT_EQ(Count(LEIMNGR), 2);
    EXPECT_EQ(Pipe(2)->mStart.mKnoNo, 4);
    EXPECT_EQ(Pipe(2)->mEnd.mKnoNo, 5);
    // 5 units times the display factor 2 in x and y.
    EXPECT_NEAR(Kno(4)->mPos.x, x1 + 10.0, 1e-3);
    EXPECT_NEAR(Kno(4)->mPos.y, y1 + 10.0, 1e-3);
    EXPECT_TRUE(Kno(4)->Selected());
    EXPECT_TRUE(Kno(5)->Selected());
    EXPECT_TRUE(Pipe(2)->Selected());
    EXPECT_FALSE(Kno(1)->Selected());
    EXPECT_FALSE(Pipe(1)->Selected());
    EXPECT_EQ(gPasting, 0);
    EXPECT_TRUE(CurPasteRecNoMap.empty());
    mNetz->CloseNetwork();
    EXPECT_EQ(Column("STEST.DBF", "ANFNR"), (std::vector<std::string>{"1", "4"}));
    EXPECT_EQ(Column("STEST.DBF", "ENDNR"), (std::vector<std::string>{"2", "5"}));
}

TEST_F(ClipPasteTest, AnEndNodeMissingFromTheBlockIsTracedAndMapsToZero)
{
    OpenRow(3, {{1, 2}});
    if (HasFatalFailure())
        return;
    ASSERT_EQ(PasteClipBlock(Block({{KNOMNGR, {2}}, {LEIMNGR, {1}}}), 0), 0);
    EXPECT_EQ(Count(KNOMNGR), 4);
    EXPECT_NE(TraceText().find("New ArrNo for NODE OldArrNo 1 not found"), std::string::npos);
    EXPECT_EQ(Pipe(2)->mEnd.mKnoNo, 4);
}

// The question names both media; Cancel leaves the network as it was, OK
// pastes.
TEST_F(ClipPasteTest, AnotherMediumAsksAndCancelPastesNothing)
{
    OpenRow(2, {});
    if (HasFatalFailure())
        return;
    const std::string gas = Block({{KNOMNGR, {1, 2}}}, 'G');
    kit::PushScriptedAnswer(1);
    EXPECT_EQ(PasteClipBlock(gas, 0), -1);
    EXPECT_EQ(Count(KNOMNGR), 2);
    kit::PushScriptedAnswer(0);
    EXPECT_EQ(PasteClipBlock(gas, 0), 0);
    EXPECT_EQ(Count(KNOMNGR), 4);
}

TEST_F(ClipPasteTest, DamagedBlocksChangeNothing)
{
    OpenRow(2, {{1, 2}});
    if (HasFatalFailure())
        return;
    const std::string good = Block({{KNOMNGR, {1, 2}}, {LEIMNGR, {1}}});
    std::string otherNumber = good;
    otherNumber[kHdrFormatNo] = 5;
    std::string otherCount = good;
    otherCount[kHdrMngrCount] = char(otherCount[kHdrMngrCount] + 1);
    const std::string cut = good.substr(0, good.size() - 3);
    for (const std::string& bad : {otherNumber, otherCount, cut, good.substr(0, 100)}) {
        EXPECT_EQ(PasteClipBlock(bad, 0), -1);
        EXPECT_EQ(Count(KNOMNGR), 2);
        EXPECT_EQ(Count(LEIMNGR), 1);
        EXPECT_EQ(gPasting, 0);
    }
}

// Above 100 objects the undo buffer is given up first: Cancel there
// pastes nothing; 100 objects paste.
TEST_F(ClipPasteTest, MoreThanAHundredObjectsAskBeforeUndoIsGivenUp)
{
    OpenRow(101, {});
    if (HasFatalFailure())
        return;
    std::vector<int32_t> all;
    for (int32_t n = 1; n <= 101; ++n)
        all.push_back(n);
    kit::PushScriptedAnswer(1);
    EXPECT_EQ(PasteClipBlock(Block({{KNOMNGR, all}}), 0), -1);
    EXPECT_EQ(Count(KNOMNGR), 101);
    kit::ClearScriptedAnswers();
    all.pop_back();
    EXPECT_EQ(PasteClipBlock(Block({{KNOMNGR, all}}), 0), 0);
    EXPECT_EQ(Count(KNOMNGR), 201);
}

// The user's path: a selected pipe copied, the edit menu's paste answered
// with OK; the pipe comes back with its own end nodes, and one Undo takes
// all of them back.
TEST_F(ClipPasteTest, CopyAndPasteOfAPipeIsOneUndoStep)
{
    OpenRow(3, {{1, 2}});
    if (HasFatalFailure())
        return;
    Pipe(1)->SetSelected(1);
    mNetz->UpdateSelection();
    ASSERT_EQ(CopyToClipboard(0, 0), 0);
    EXPECT_EQ(PasteDisabled(0), 0);
    kit::PushScriptedAnswer(0);
    DoMenuCommand(32044);
    ASSERT_EQ(Count(KNOMNGR), 5);
    ASSERT_EQ(Count(LEIMNGR), 2);
    EXPECT_EQ(Pipe(2)->mStart.mKnoNo, 4);
    EXPECT_EQ(Pipe(2)->mEnd.mKnoNo, 5);
    EXPECT_TRUE(Pipe(2)->Selected());
    DoMenuCommand(32041);
    EXPECT_EQ(Count(KNOMNGR), 3);
    EXPECT_EQ(Count(LEIMNGR), 1);
}

// Copy needs a selection; a network opened read-only refuses the paste
// with message 1723 and asks nothing.
TEST_F(ClipPasteTest, CopyNeedsASelectionAndAReadOnlyNetworkRefusesThePaste)
{
    OpenRow(3, {{1, 2}});
    if (HasFatalFailure())
        return;
    DoMenuCommand(32043);
    EXPECT_FALSE(xvt_cb_has_format(kClipFormatName));
    Pipe(1)->SetSelected(1);
    mNetz->UpdateSelection();
    DoMenuCommand(32043);
    EXPECT_TRUE(xvt_cb_has_format(kClipFormatName));
    mNetz->mReadOnly = 1;
    kit::TakeQuestionLog();
    kit::PushScriptedAnswer(0);
    DoMenuCommand(32044);
    mNetz->mReadOnly = 0;
    EXPECT_EQ(Count(LEIMNGR), 1);
    const std::vector<std::string> shown = kit::TakeQuestionLog();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(GetStr1(kTextPasteReadOnly)), std::string::npos) << shown[0];
}

// Copy with options asks the options' dialog first: left unanswered
// (closed as cancelled) it copies nothing; confirmed, as unattended runs
// do, it copies.
TEST_F(ClipPasteTest, CopyWithOptionsCopiesOnlyAfterTheDialogsOk)
{
    OpenRow(3, {{1, 2}});
    if (HasFatalFailure())
        return;
    Pipe(1)->SetSelected(1);
    mNetz->UpdateSelection();
    const TaskApp app(true);
    ASSERT_TRUE(app.Ok());
    const bool unattended = kit::IsUnattended();
    kit::SetUnattended(false);
    DoMenuCommand(20014);
    kit::SetUnattended(true);
    EXPECT_NE(TraceText().find("Dialog 161: no user answers"), std::string::npos);
    EXPECT_FALSE(xvt_cb_has_format(kClipFormatName));
    DoMenuCommand(20014);
    kit::SetUnattended(unattended);
    EXPECT_TRUE(xvt_cb_has_format(kClipFormatName));
    EXPECT_NE(TraceText().find("Copied 3 Elements"), std::string::npos);
}

// A sub window with its own paste answer, as a text window has.
class PastingWin : public CKyxChildWin {
public:
    int WinType() const override { return 7; }
    int PasteDisabled(int) override { return mDisabled; }
    int mDisabled = 0;
};

// Without network objects on the clipboard, paste follows the answer of a
// sub window in front; with them it is enabled whatever that window says.
TEST_F(ClipPasteTest, PasteIsEnabledByNetworkObjectsOrBySubWindowInFront)
{
    OpenRow(2, {});
    if (HasFatalFailure())
        return;
    EXPECT_EQ(PasteDisabled(0), 1);
    const TaskApp app(false);
    ASSERT_TRUE(app.Ok());
    auto owned = std::make_unique<PastingWin>();
    const RCT rct{0, 0, 100, 100};
    owned->mWin = xvt_win_create(W_DOC, &rct, "w", 0, NULL_WIN, 0, EM_ALL, [](WINDOW, EVENT*) -> long { return 0; }, 0);
    auto* win = static_cast<PastingWin*>(gSubWinMgr.AddSub(std::move(owned), 1));
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(PasteDisabled(0), 0);
    win->mDisabled = 1;
    EXPECT_EQ(PasteDisabled(0), 1);
    Kno(1)->SetSelected(1);
    mNetz->UpdateSelection();
    ASSERT_EQ(CopyToClipboard(0, 0), 0);
    EXPECT_EQ(PasteDisabled(0), 0);
}

// Blocks that bring a project with them.
class ClipPasteProjectTest : public ClipPasteTest {
protected:
    // A network whose node K1 is on layer 2, with project 2 ("West") in
    // its project table when `withProjects` is set.
    void OpenLayered(bool withProjects)
    {
        const std::string nodeFields = std::string(kNodeFields) + "; LAYER N(6,0)";
        std::vector<zlxtest::DbfSpec> tables{
            {"TEST.ZLX", "NETZNAME C(20)", {"('Fixture',)"}},
            {"GTEST.DBF", "MEDI C(1); OPTNMETER L", {"('W', True)"}},
            {"KTEST.DBF", nodeFields, {"('K1', 100.0, 100.0, 0.0, '', '', False, 0, False, 2)"}},
            {"STEST.DBF", kPipeFields, {}},
        };
        if (withProjects)
            tables.push_back({"OTEST.DBF", kProjectFields, {"('West', 'W', True, 2, True, 0)"}});
        zlxtest::WriteDbfTables(mDir, tables);
        ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
        SetView();
        gApplWin.GrafRect.Set(-1e6, -1e6, 1e6, 1e6, GSS);
        gApplWin.UseRect = gApplWin.GrafRect;
        ASSERT_EQ(0, CreateOpModes());
    }

    // The block: project 2 "Sued", then node 1 on layer 2. The project
    // record has the structure of the open network's project table, as the
    // copy takes it.
    std::string ProjectBlock()
    {
        std::string block = Block({{KNOMNGR, {1}}});
        CBDataHeader h;
        GetCopyHeader(block.data(), h);
        std::unique_ptr<dfile> d = std::make_unique<dfile>();
        {
            std::unique_ptr<CDbObj> projects(CProjectMap::OpenDb(0, nullptr));
            EXPECT_NE(projects, nullptr);
            if (!projects || GetDbfStruct(projects.get(), d.get()) != 0)
                return {};
        }
        std::string rec(size_t(d->rec_size), ' ');
        PutField(rec, *d, "TITEL", "Sued");
        PutField(rec, *d, "KENNUNG", "S");
        PutField(rec, *d, "AKTIV", "T");
        PutField(rec, *d, "ID", "2");
        PutField(rec, *d, "VISIBLE", "T");
        PutField(rec, *d, "DFAULTMNGR", "0");
        std::string structBlock(size_t(DbfStructBlockSize(int32_t(d->num_flds))), '\0');
        int32_t rest = int32_t(structBlock.size());
        if (ReadWriteDbfHeader(CB_PUT, d, structBlock.data(), &rest) == nullptr)
            return {};
        h.CopiedTypes[1] = PROJECTMNGR;
        h.SelectCount[PROJECTMNGR] = 1;
        h.ObjSize[PROJECTMNGR] = int32_t(rec.size());
        std::string head(size_t(kCBHeaderSize), '\0');
        PutCopyHeader(h, head.data());
        return head + block.substr(size_t(kCBHeaderSize)) + structBlock + rec;
    }

    static constexpr const char* kProjectFields =
        "TITEL C(40); KENNUNG C(20); AKTIV L; ID N(6,0); VISIBLE L; DFAULTMNGR N(4,0)";
};

// The block's project 2 ("Sued") meets the network's own project 2
// ("West"): it comes in under a new number, and the pasted node's LAYER
// follows it while the node that stays keeps its own.
TEST_F(ClipPasteProjectTest, APastedProjectComesInAsANewProjectAndLayerFollows)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenLayered(true);
    ASSERT_FALSE(HasFatalFailure());
    const std::string block = ProjectBlock();
    ASSERT_FALSE(block.empty());

    ASSERT_EQ(PasteClipBlock(block, 0), 0);
    ASSERT_EQ(Count(KNOMNGR), 2);
    CProjectMap& map = mNetz->Data()->ProjectMap();
    uint16_t sued = 0;
    for (uint16_t id = 1; id < 100 && !sued; ++id)
        if (const CProjectRec* p = map.FindID(id); p && std::string(p->mTitle).rfind("Sued", 0) == 0)
            sued = id;
    ASSERT_NE(sued, 0);
    EXPECT_NE(sued, 2);
    ASSERT_NE(map.FindID(2), nullptr);
    EXPECT_EQ(std::string(map.FindID(2)->mTitle).substr(0, 4), "West");
    mNetz->CloseNetwork();
    EXPECT_EQ(Column("KTEST.DBF", "LAYER"), (std::vector<std::string>{"2", std::to_string(sued)}));
}

// A network without a project table yet (a new one) gets one for the
// pasted projects: the project comes in under its own number and the
// pasted node keeps its layer, which the network knows, in memory and in
// its table after closing.
TEST_F(ClipPasteProjectTest, AProjectIntoANetworkWithoutProjectTableMakesTheTable)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenLayered(true);
    ASSERT_FALSE(HasFatalFailure());
    const std::string block = ProjectBlock();
    ASSERT_FALSE(block.empty());
    mNetz->CloseNetwork();
    std::filesystem::remove(mDir / "OTEST.DBF");
    OpenLayered(false);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(std::filesystem::exists(mDir / "OTEST.DBF"));

    ASSERT_EQ(PasteClipBlock(block, 0), 0);
    EXPECT_EQ(Count(KNOMNGR), 2);
    const CProjectRec* sued = mNetz->Data()->ProjectMap().FindID(2);
    ASSERT_NE(sued, nullptr);
    EXPECT_EQ(std::string(sued->mTitle).substr(0, 4), "Sued");
    mNetz->CloseNetwork();
    EXPECT_EQ(Column("KTEST.DBF", "LAYER"), (std::vector<std::string>{"2", "2"}));
    ASSERT_TRUE(std::filesystem::exists(mDir / "OTEST.DBF"));
    const std::vector<std::string> titles = Column("OTEST.DBF", "TITEL");
    EXPECT_NE(std::find(titles.begin(), titles.end(), "'Sued'"), titles.end());
}

// A pipe copied from network A, whose pipe table has RAU, is pasted into
// network B, whose GDAL-written pipe table lacks RAU and has an extra text
// column in another order: the fields are matched by name, RAU is left
// out, the extra column stays empty in the pasted record (python3-dbfread
// reads it back); Undo takes the pasted records back.
TEST_F(ClipPasteTest, APasteIntoAnotherPipeStructureMatchesTheFieldsByName)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const auto open = [this](const std::filesystem::path& dir, const char* pipeFields, const std::string& pipe) {
        std::filesystem::create_directories(dir);
        zlxtest::WriteDbfTables(dir, {
                                         {"TEST.ZLX", "NETZNAME C(20)", {"('Fixture',)"}},
                                         {"GTEST.DBF", "MEDI C(1); OPTNMETER L", {"('W', True)"}},
                                         {"KTEST.DBF", kNodeFields, {NodeRow("K1", 100, 100), NodeRow("K2", 200, 100)}},
                                         {"STEST.DBF", pipeFields, {pipe}},
                                     });
        ASSERT_EQ(0, mNetz->OpenNetwork("TEST", dir, 0));
        LinkPipes();
        SetView();
        gSize.UnitX = 2;
        gApplWin.GrafRect.Set(-1e6, -1e6, 1e6, 1e6, GSS);
        gApplWin.UseRect = gApplWin.GrafRect;
    };
    open(mDir / "A", "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); TYP C(10); RAU N(8,3)",
         "('K1', 'K2', 1, 2, 'PE', 0.4)");
    if (HasFatalFailure())
        return;
    ASSERT_EQ(0, CreateOpModes());
    Pipe(1)->SetSelected(1);
    mNetz->UpdateSelection();
    ASSERT_EQ(CopyToClipboard(0, 0), 0);
    mNetz->CloseNetwork();

    open(mDir, "ANFNAM C(20); ENDNAM C(20); BEMERK C(10); ANFNR N(8,0); ENDNR N(8,0); TYP C(10)",
         "('K1', 'K2', 'alt', 1, 2, 'ST')");
    if (HasFatalFailure())
        return;
    for (int i = 0; i < 3; ++i)
        kit::PushScriptedAnswer(0);
    DoMenuCommand(32044);
    kit::ClearScriptedAnswers();
    ASSERT_EQ(Count(LEIMNGR), 2);
    ASSERT_EQ(Count(KNOMNGR), 4);
    (void)mNetz->Flush();
    const std::string table = zlxtest::ReadDbfWithDbfread(mDir / "STEST.DBF");
    EXPECT_EQ(std::string::npos, table.find("F RAU")) << table;
    EXPECT_EQ(Column("STEST.DBF", "TYP"), (std::vector<std::string>{"'ST'", "'PE'"})) << table;
    EXPECT_EQ(Column("STEST.DBF", "BEMERK"), (std::vector<std::string>{"'alt'", "''"})) << table;
    EXPECT_EQ(Column("STEST.DBF", "ANFNR"), (std::vector<std::string>{"1", "3"})) << table;
    EXPECT_EQ(Column("STEST.DBF", "ENDNR"), (std::vector<std::string>{"2", "4"})) << table;

    DoMenuCommand(32041);
    EXPECT_EQ(Count(LEIMNGR), 1);
    EXPECT_EQ(Count(KNOMNGR), 2);
    mNetz->CloseNetwork();
    EXPECT_EQ(Column("STEST.DBF", "TYP"), (std::vector<std::string>{"'ST'"}));
    EXPECT_EQ(Column("KTEST.DBF", "KNAM"), (std::vector<std::string>{"'K1'", "'K2'"}));
}

} // namespace
