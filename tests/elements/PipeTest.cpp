// Pipes over real networks: creation with its questions, refusals and the
// defaults of the new record (read back by python3-dbfread), heat
// exchangers stored from their supply node, text modes and flag moves,
// the colour and closed state from fittings and switches, the managers
// whose objects may hang on a pipe, deletion refused by a house
// connection, and the drawing (short pipes, fitting gaps, the heat
// exchanger and condensate remover marks) and the electric line dialog.
#include "tests/elements/DrawWindowFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/edit/StrInputValues.h"
#include "SOURCE/elements/LeiCreate.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/netmodel/KnoConList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldMap.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Question.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kNodeFieldsS =
    "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); KNICK L; SYMBOL N(4,0); SUPPLY L";
constexpr const char* kPipeFieldsFull =
    "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); PARALLEL N(4,0); MATERIAL C(10); ROHRTYP C(20); "
    "DN C(10); PZONE C(10); TXROTATE N(3,0); FLAGOFFX N(6,0); FLAGOFFY N(6,0); WTAUSCH L; CONDIVERS L";
constexpr const char* kCableFields =
    "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); PARALLEL N(4,0); CABLETYP C(20); UN C(10); "
    "ID C(10); SYSTEME N(3,0); NKLASS C(4); SWITCH1 L; SWITCH2 L";
constexpr const char* kLinkFields = "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); PARALLEL N(4,0)";

std::string Node(const std::string& name, double x, double y, bool supply)
{
    std::ostringstream s;
    s << "('" << name << "', " << x << ", " << y << ", False, 0, " << (supply ? "True" : "False") << ")";
    return s.str();
}

class PipeTest : public DrawWindowFixture {
protected:
    void SetUp() override
    {
        DrawWindowFixture::SetUp();
        mSavedPrefs = gNewObjPrefs;
        gNewObjPrefs.NewReqParams = 0;
        BuildTypeTableList();
        kit::ClearScriptedAnswers();
        mSavedBatch = gBatchMode;
        mSavedUnattended = gUnattendedRun;
        // Questions are answered by the test's script.
        gBatchMode = 0;
        gUnattendedRun = 0;
    }
    void TearDown() override
    {
        kit::ClearScriptedAnswers();
        gBatchMode = mSavedBatch;
        gUnattendedRun = mSavedUnattended;
        DeleteTypeTableList();
        gNewObjPrefs = mSavedPrefs;
        gKnoConList.ClearConList();
        gStrInputValues = StrInputValues{};
        gBulkUpdate = 0;
        mRefused = nullptr;
        ResetStrPartCache();
        DrawWindowFixture::TearDown();
    }

    // Four nodes K1 (supply) .. K4 in medium m, pipes given as rows of
    // pipeFields, a valve K3 - K4, and further tables.
    void Open(char medium, const char* pipeFields, const std::vector<std::string>& pipes,
              std::vector<zlxtest::DbfSpec> extra = {})
    {
        ZLX_REQUIRE_ORACLE(zlxtest::kPython);
        mRefused = nullptr;
        std::vector<zlxtest::DbfSpec> tables = {
            {"TEST.ZLX", "NETZNAME C(20)", {"('Fixture',)"}},
            {"GTEST.DBF", "MEDI C(1); OPTNMETER L", {std::string("('") + medium + "', True)"}},
            {"KTEST.DBF", kNodeFieldsS,
             {Node("K1", 0, 0, true), Node("K2", 300, 0, false), Node("K3", 600, 0, false),
              Node("K4", 900, 0, false)}},
            {"STEST.DBF", pipeFields, pipes},
            {"VTEST.DBF", kLinkFields, {"('K3', 'K4', 3, 4, 0)"}},
        };
        for (auto& t : extra)
            tables.push_back(std::move(t));
        zlxtest::WriteDbfTables(mDir, tables);
        ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
        mNetz->mLengthInMetres = 1;
        SetView();
    }

    CLeiObj* Pipe(uint16_t mngr, int n) { return dynamic_cast<CLeiObj*>(mNetz->Obj(mngr)->GetObj(n)); }

    int Create(uint16_t mngr, int a, int b, CLeiObj** out = nullptr)
    {
        if (mRefused) {
            mRefused->Manager()->RemoveLast();
            mRefused = nullptr;
        }
        auto* pipe = dynamic_cast<CLeiObj*>(mNetz->Obj(mngr)->AddObjects(1));
        EXPECT_NE(pipe, nullptr);
        if (out)
            *out = pipe;
        if (!pipe)
            return -2;
        const int r = pipe->Create(Kno(a), Kno(b), nullptr, nullptr, 0);
        // The input mode discards a refused link; the test keeps it
        // to look at until the next creation.
        mRefused = r != 0 ? pipe : nullptr;
        return r;
    }

    int Count(const std::string& text, size_t from = 0)
    {
        const std::string trace = TraceText();
        int n = 0;
        for (size_t at = trace.find(text, from); at != std::string::npos; at = trace.find(text, at + 1))
            ++n;
        return n;
    }

    std::vector<std::string> Column(const std::string& file, const std::string& column)
    {
        const char* script = R"(
import sys
from dbfread import DBF
for r in DBF(sys.argv[1], encoding='cp1252'):
    print(repr(r[sys.argv[2]]).strip())
)";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, (mDir / file).string(), column}, out))
            << out;
        std::vector<std::string> values;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            values.push_back(line);
        return values;
    }

    // A fitting of manager 11 of kind typ on pipe n at percent pos.
    CHysObj* Fitting(int pipeNo, int typ, float pos)
    {
        auto* hys = dynamic_cast<CHysObj*>(mNetz->Obj(11)->AddObjects(1));
        EXPECT_NE(hys, nullptr);
        if (!hys)
            return nullptr;
        hys->mLeiNo = pipeNo;
        hys->mLeiArr = mNetz->Obj(LEIMNGR);
        hys->mHysTyp = uint16_t(typ);
        hys->mOffset = pos;
        Pipe(LEIMNGR, pipeNo)->SetFirstDepObj(11, hys->ArrNo());
        return hys;
    }

    NewObjPrefs mSavedPrefs;
    int mSavedBatch = 0;
    int mSavedUnattended = 0;
    CLeiObj* mRefused = nullptr;
};

} // namespace

// The layer and pressure-zone rules ask text 3037 (the first button
// cancels); a pipe between supply and return asks 3834 and, in bulk mode,
// is refused and logged without a question; a valve between the nodes
// refuses the pipe with 1719.
TEST_F(PipeTest, CreationQuestionsAndRefusals)
{
    Open('F', kPipeFieldsFull,
         {"('K1', 'K2', 1, 2, 0, '', '', '', 'A', 0, 0, 0, False, False)",
          "('K3', 'K4', 3, 4, 0, '', '', '', 'B', 0, 0, 0, False, False)"});
    ASSERT_FALSE(HasFatalFailure());
    for (int n = 1; n <= 2; ++n) {
        Pipe(LEIMNGR, n)->mStart.mKnoNo = 2 * n - 1;
        Pipe(LEIMNGR, n)->mEnd.mKnoNo = 2 * n;
    }
    EXPECT_EQ(1, ZonesCompatible(0, 0, "A", "a"));
    gOptn.DenyConnectPressClass = 1;
    EXPECT_EQ(0, ZonesCompatible(0, 0, "A", "B"));
    EXPECT_EQ(1, ZonesCompatible(0, 0, "A", ""));
    EXPECT_EQ(0, CheckConnectZones(mNetz->Obj(LEIMNGR), nullptr, Kno(2), Kno(3)));

    // K2 - K3: zones A and B; cancel, then go on.
    kit::PushScriptedAnswer(0);
    CLeiObj* pipe = nullptr;
    EXPECT_EQ(-1, Create(LEIMNGR, 2, 3, &pipe));
    EXPECT_EQ(0, pipe->mStart.mKnoNo);
    EXPECT_EQ(1, Count("verschiedenen Ebenen oder Druckstufen"));
    kit::PushScriptedAnswer(2);
    EXPECT_EQ(0, Create(LEIMNGR, 2, 3));
    EXPECT_EQ(2, Count("verschiedenen Ebenen oder Druckstufen"));
    gOptn.DenyConnectPressClass = 0;

    // K1 (supply) - K2 (return): asked, cancelled.
    kit::PushScriptedAnswer(0);
    EXPECT_EQ(-1, Create(LEIMNGR, 1, 2));
    EXPECT_EQ(1, Count("Vorlauf oder beide im R"));
    // In bulk mode the refusal goes to the protocol without a question.
    CLogFile log(1, 0, 0);
    gBulkUpdate = 1;
    EXPECT_EQ(-1, Create(LEIMNGR, 2, 1));
    gBulkUpdate = 0;
    const std::string path = log.MainPath();
    log.Close();
    EXPECT_NE(std::string::npos, zlxtest::ScratchDir::read(path).find("Vorlauf oder beide im R"));
    EXPECT_EQ(1, Count("Vorlauf oder beide im R"));

    // A valve lies between K3 and K4.
    EXPECT_EQ(-1, Create(LEIMNGR, 3, 4, &pipe));
    EXPECT_EQ(1, Count("kein weiteres Element dieser Art"));
    EXPECT_EQ(0, pipe->mEnd.mKnoNo);
}

// A new pipe's record: both nodes, ROHRTYP (the current pipe type), the
// type's dependent fields from the network's pipe-type table (DN and
// MATERIAL over the presets, PN, DM, RAU only while empty, nothing for a
// column the pipe table lacks) and PZONE from the presets; a new electric
// line: the cable's R1 and X1, CABLETYP, UN, ID, SYSTEME 1 and NKLASS "1".
TEST_F(PipeTest, NewRecordDefaults)
{
    const std::string pipeFields = std::string(kPipeFieldsFull) + "; PN N(6,1); DM N(8,2); RAU N(6,3)";
    // Catalogue columns 1 DN, 2 material, 3 PN, 5 wall, 6 inner diameter,
    // 8 the key, 9 roughness, 12 heat transfer.
    const zlxtest::DbfSpec pipeTypes = {
        "RTEST.TBL",
        "DN C(10); MAT C(10); PN N(6,1); X4 C(4); WALL N(6,2); DI N(8,2); X7 C(4); NAME C(20); RAU N(6,3); "
        "X10 C(4); X11 C(4); WDZ N(6,3)",
        {"('80', 'ST', 16, '', 3.2, 82.5, '', 'ST80', 0.1, '', '', 0)",
         "('110', 'PE', 10, '', 6.6, 96.8, '', 'PE100 110', 0.01, '', '', 0)"}};
    Open('W', pipeFields.c_str(), {"('K2', 'K3', 2, 3, 0, 'GG', '', '', '', 0, 0, 0, False, False, 0, 0, 0.5)"},
         {pipeTypes});
    ASSERT_FALSE(HasFatalFailure());
    std::snprintf(gNewObjPrefs.StrMat, sizeof gNewObjPrefs.StrMat, "PE");
    std::snprintf(gNewObjPrefs.StrNennDN, sizeof gNewObjPrefs.StrNennDN, "150");
    std::snprintf(gNewObjPrefs.StrPZone, sizeof gNewObjPrefs.StrPZone, "HD");
    CTypeTableDef* types = FindTypeTable("PIPETYPE");
    std::snprintf(types->mCurValue, sizeof types->mCurValue, "pe100 110");
    EXPECT_EQ(0, Create(LEIMNGR, 1, 2));
    // A roughness already set is kept (record 1, copied from the table).
    CLeiObj* old = Pipe(LEIMNGR, 1);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(0, types->CopyToObj(0, old, NULL_WIN));
    EXPECT_EQ(-1, types->CopyToObj(2, old, NULL_WIN));
    std::snprintf(types->mCurValue, sizeof types->mCurValue, "PE80");
    EXPECT_EQ(-1, types->CopyCurEntry(old));
    EXPECT_EQ(1, Count("entry \"PE80\" not in"));
    ASSERT_EQ(0, mNetz->Flush());
    EXPECT_EQ(Column("STEST.DBF", "ANFNAM"), (std::vector<std::string>{"'K2'", "'K1'"}));
    EXPECT_EQ(Column("STEST.DBF", "MATERIAL"), (std::vector<std::string>{"'ST'", "'PE'"}));
    EXPECT_EQ(Column("STEST.DBF", "ROHRTYP"), (std::vector<std::string>{"''", "'pe100 110'"}));
    EXPECT_EQ(Column("STEST.DBF", "DN"), (std::vector<std::string>{"'80'", "'110'"}));
    EXPECT_EQ(Column("STEST.DBF", "PN"), (std::vector<std::string>{"16.0", "10.0"}));
    EXPECT_EQ(Column("STEST.DBF", "DM"), (std::vector<std::string>{"82.5", "96.8"}));
    EXPECT_EQ(Column("STEST.DBF", "RAU"), (std::vector<std::string>{"0.5", "0.01"}));
    EXPECT_EQ(Column("STEST.DBF", "PZONE"), (std::vector<std::string>{"''", "'HD'"}));
    mNetz->CloseNetwork();

    const std::string cableFields = std::string(kCableFields) + "; R1 N(8,4); X1 N(8,4)";
    const zlxtest::DbfSpec cables = {"CTEST.TBL",
                                     "NAME C(20); A C(2); B C(2); R1 N(8,4); R0 N(8,4); X1 N(8,4); X0 N(8,4); "
                                     "C1 N(8,4); C0 N(8,4); ID C(10); TD N(8,4); UN C(10)",
                                     {"('NAYY', '', '', 0.206, 0.8, 0.08, 0.3, 0.5, 0.2, '0.27', 0, '1')"}};
    Open('E', cableFields.c_str(), {}, {cables});
    ASSERT_FALSE(HasFatalFailure());
    std::snprintf(FindTypeTable("CABLETYPE")->mCurValue, sizeof FindTypeTable("CABLETYPE")->mCurValue, "NAYY");
    std::snprintf(gNewObjPrefs.StrEltUN, sizeof gNewObjPrefs.StrEltUN, "0.4");
    EXPECT_EQ(0, Create(LEIMNGR, 1, 2));
    ASSERT_EQ(0, mNetz->Flush());
    EXPECT_EQ(Column("STEST.DBF", "R1"), std::vector<std::string>{"0.206"});
    EXPECT_EQ(Column("STEST.DBF", "X1"), std::vector<std::string>{"0.08"});
    EXPECT_EQ(Column("STEST.DBF", "CABLETYP"), std::vector<std::string>{"'NAYY'"});
    EXPECT_EQ(Column("STEST.DBF", "UN"), std::vector<std::string>{"'0.4'"});
    EXPECT_EQ(Column("STEST.DBF", "ID"), std::vector<std::string>{"'1'"});
    EXPECT_EQ(Column("STEST.DBF", "SYSTEME"), std::vector<std::string>{"1"});
    EXPECT_EQ(Column("STEST.DBF", "NKLASS"), std::vector<std::string>{"'1'"});
}

// A heat exchanger drawn from a return node to a supply node is stored
// from the supply node.
TEST_F(PipeTest, HeatExchangerStartsAtItsSupplyNode)
{
    Open('F', kPipeFieldsFull, {}, {{"WTEST.DBF", kLinkFields, {"('K3', 'K4', 3, 4, 0)"}}});
    ASSERT_FALSE(HasFatalFailure());
    CLeiObj* wae = nullptr;
    EXPECT_EQ(0, Create(WAEMNGR, 2, 1, &wae));
    EXPECT_EQ(1, wae->mStart.mKnoNo);
    EXPECT_EQ(2, wae->mEnd.mKnoNo);
    ASSERT_EQ(0, mNetz->Flush());
    EXPECT_EQ(Column("WTEST.DBF", "ANFNAM"), (std::vector<std::string>{"'K3'", "'K1'"}));
    EXPECT_EQ(Column("WTEST.DBF", "ENDNAM"), (std::vector<std::string>{"'K4'", "'K2'"}));
}

// Text modes read from TXROTATE: dragging the text of mode 0 gives mode 2,
// of mode 1 mode 3, flag modes stay; the offset goes to the flag columns;
// only positive offsets count as a moved flag.
TEST_F(PipeTest, TextModesAndFlagMoves)
{
    std::vector<std::string> rows;
    for (int mode = 0; mode <= 6; ++mode)
        rows.push_back("('K1', 'K2', 1, 2, 0, '', '', '', '', " + std::to_string(mode) + ", 0, 0, False, False)");
    rows.push_back("('K1', 'K2', 1, 2, 0, '', '', '', '', 2, -5, -3, False, False)");
    Open('W', kPipeFieldsFull, rows);
    ASSERT_FALSE(HasFatalFailure());
    gSize.SymScalX = 3.7f; // one flag unit per view unit (a little less:
                           // 12.5 becomes 12 when truncated)
    struct Case {
        int mode, hasFlag, across, hidden, afterMove;
    };
    const Case cases[] = {{0, 0, 0, 0, 2}, {1, 0, 1, 0, 3}, {2, 1, 0, 0, 2}, {3, 1, 0, 0, 3},
                          {4, 1, 0, 0, 4}, {5, 1, 0, 0, 5}, {6, 0, 0, 1, 2}};
    for (const Case& c : cases) {
        CLeiObj* pipe = Pipe(LEIMNGR, c.mode + 1);
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(c.mode, pipe->TxRotate());
        EXPECT_EQ(c.hasFlag, pipe->HasFlag());
        EXPECT_EQ(c.across, pipe->TextAcross());
        EXPECT_EQ(c.hidden, pipe->TextHidden());
        EXPECT_EQ(0, pipe->FlagMoved());
        pipe->MoveFlag(CWorldPoint(12.5, 7.5));
        EXPECT_EQ(c.afterMove, pipe->TxRotate());
        EXPECT_EQ(12, pipe->mFlagOffX);
        EXPECT_EQ(7, pipe->mFlagOffY);
        EXPECT_EQ(1, pipe->FlagMoved());
    }
    CLeiObj* negative = Pipe(LEIMNGR, 8);
    EXPECT_EQ(-5, negative->mFlagOffX);
    EXPECT_EQ(1, negative->HasFlag());
    EXPECT_EQ(0, negative->FlagMoved());
    ASSERT_EQ(0, mNetz->Flush());
    const std::vector<std::string> modes = Column("STEST.DBF", "TXROTATE");
    EXPECT_EQ(modes, (std::vector<std::string>{"2", "3", "2", "3", "4", "5", "2", "2"}));
    EXPECT_EQ(Column("STEST.DBF", "FLAGOFFX")[0], "12");
}

// A shut-off fitting in the first half of a pipe gives the colour from
// the end node, in the second half from the start node, and closes the
// pipe; a fitting that does not shut off changes nothing. In an electric
// network SWITCH1 false closes the line without any fitting; in water
// networks the switches are ignored.
TEST_F(PipeTest, ColourFromEndAndClosedState)
{
    Open('W', kPipeFieldsFull,
         {"('K1', 'K2', 1, 2, 0, '', '', '', '', 0, 0, 0, False, False)",
          "('K2', 'K3', 2, 3, 0, '', '', '', '', 0, 0, 0, False, False)"},
         {{"DTEST.DBF", "CLIENTTYP N(4,0); CLIENTNO N(8,0); TYP N(4,0)", {}}});
    ASSERT_FALSE(HasFatalFailure());
    CLeiObj* pipe = Pipe(LEIMNGR, 1);
    EXPECT_EQ(0, pipe->ColorFromEnd());
    EXPECT_EQ(0, pipe->IsClosed());
    CHysObj* valve = Fitting(1, 3, 30.0f);
    ASSERT_NE(valve, nullptr);
    EXPECT_EQ(1, pipe->ColorFromEnd());
    EXPECT_EQ(1, pipe->IsClosed());
    valve->mOffset = 70.0f;
    EXPECT_EQ(0, pipe->ColorFromEnd());
    valve->mHysTyp = 1; // open: neither colour nor closed state
    pipe->SetFlowState(-1.0);
    EXPECT_EQ(1, pipe->ColorFromEnd());
    EXPECT_EQ(0, pipe->IsClosed());
    EXPECT_EQ(0, Pipe(LEIMNGR, 2)->IsClosed());
    mNetz->CloseNetwork();

    for (char medium : {'E', 'W'}) {
        Open(medium, kCableFields,
             {"('K1', 'K2', 1, 2, 0, '', '', '', 1, '', False, True)",
              "('K1', 'K2', 1, 2, 0, '', '', '', 1, '', True, True)",
              "('K1', 'K2', 1, 2, 0, '', '', '', 1, '', True, False)"});
        ASSERT_FALSE(HasFatalFailure());
        SCOPED_TRACE(medium);
        const int e = medium == 'E' ? 1 : 0;
        // SWITCH1 false, SWITCH2 true: closed, colour from the start.
        EXPECT_EQ(e, Pipe(LEIMNGR, 1)->IsClosed());
        EXPECT_EQ(0, Pipe(LEIMNGR, 1)->ColorFromEnd());
        // Both true: open; SWITCH2 wins, colour from the start.
        EXPECT_EQ(0, Pipe(LEIMNGR, 2)->IsClosed());
        EXPECT_EQ(0, Pipe(LEIMNGR, 2)->ColorFromEnd());
        // SWITCH1 true, SWITCH2 false: closed, colour from the end.
        EXPECT_EQ(e, Pipe(LEIMNGR, 3)->IsClosed());
        EXPECT_EQ(e, Pipe(LEIMNGR, 3)->ColorFromEnd());
        mNetz->CloseNetwork();
    }
}

// The managers whose objects may hang on a pipe, and the heads by class
// code with their range errors.
TEST_F(PipeTest, DependentManagersAndHeads)
{
    Open('W', kPipeFieldsFull, {"('K1', 'K2', 1, 2, 0, '', '', '', '', 0, 0, 0, False, False)"});
    ASSERT_FALSE(HasFatalFailure());
    CLeiObj* pipe = Pipe(LEIMNGR, 1);
    struct Case {
        uint16_t mngr;
        int accepts;
    };
    // Bends, fittings, hydrants, house connections, profile points and
    // defects hang on pipes; nodes and pumps do not.
    const Case cases[] = {{10, 1}, {11, 1}, {32, 1}, {35, 1}, {41, 1}, {65, 1}, {1, 0}, {3, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.accepts, pipe->AcceptsDepMngr(c.mngr)) << c.mngr;
    const size_t before = TraceText().size();
    EXPECT_EQ(-1, pipe->AcceptsDepMngr(0));
    EXPECT_EQ(-1, pipe->AcceptsDepMngr(256));
    EXPECT_EQ(-1, pipe->SetFirstDepObj(0, 1));
    EXPECT_EQ(-1, pipe->SetFirstDepObj(256, 1));
    EXPECT_EQ(-1, pipe->SetFirstDepObj(3, 1)); // pumps keep no head
    const std::string trace = TraceText().substr(before);
    EXPECT_NE(std::string::npos, trace.find("Mngr > 0"));
    EXPECT_NE(std::string::npos, trace.find("Mngr <= UCHAR_MAX"));

    // A head beyond its manager's count is an internal error and null.
    EXPECT_EQ(0, pipe->SetFirstDepObj(35, 99));
    EXPECT_EQ(nullptr, pipe->GetFirstDepObj(1035));
    EXPECT_NE(std::string::npos, TraceText().find("arrNo > 0 && arrNo <= gNetzMngr->Obj(mngrIndex)->Count()", before));
    EXPECT_EQ(nullptr, pipe->GetFirstDepObj(1003));
}

// A house connection that refuses its deletion keeps the pipe.
TEST_F(PipeTest, RefusedHouseConnectionKeepsThePipe)
{
    Open('W', kPipeFieldsFull, {"('K1', 'K2', 1, 2, 0, '', '', '', '', 0, 0, 0, False, False)"});
    ASSERT_FALSE(HasFatalFailure());
    auto* con = dynamic_cast<CStrDepObj*>(mNetz->Obj(35)->AddObjects(1));
    ASSERT_NE(con, nullptr);
    con->mLeiNo = 1;
    con->mLeiArr = mNetz->Obj(LEIMNGR);
    gDontAskDelete = 0;
    kit::PushScriptedAnswer(1); // no
    CLeiObj* pipe = Pipe(LEIMNGR, 1);
    EXPECT_EQ(-1, pipe->Delete());
    EXPECT_EQ(0, pipe->IsDeleted());
}

// A pipe whose ends lie within 4 pixels is one two-point line and is
// counted; fittings that interrupt the line leave gaps, those that do not
// leave none.
TEST_F(PipeTest, ShortPipesAndFittingGaps)
{
    Open('W', kPipeFieldsFull,
         {"('K1', 'K2', 1, 2, 0, '', '', '', '', 0, 0, 0, False, False)",
          "('K2', 'K3', 2, 3, 0, '', '', '', '', 0, 0, 0, False, False)"},
         {{"DTEST.DBF", "CLIENTTYP N(4,0); CLIENTNO N(8,0); TYP N(4,0)", {}}});
    ASSERT_FALSE(HasFatalFailure());
    for (int n = 1; n <= 3; ++n)
        Kno(n)->SetDisplayClass(0);
    Place(1, 100, 100);
    Place(2, 103, 97);
    Place(3, 203, 97);
    Pipe(LEIMNGR, 1)->mStart.mKnoNo = 1;
    Pipe(LEIMNGR, 1)->mEnd.mKnoNo = 2;
    Pipe(LEIMNGR, 2)->mStart.mKnoNo = 2;
    Pipe(LEIMNGR, 2)->mEnd.mKnoNo = 3;
    const int reduced = gReducedPipeCount.load();
    TakeDrawRecord();
    Pipe(LEIMNGR, 1)->DrawShape(0);
    std::vector<std::string> rec = TakeDrawRecord();
    EXPECT_EQ(reduced + 1, gReducedPipeCount.load());
    ASSERT_EQ(1, std::count(rec.begin(), rec.end(), "HcDevDrawPolyline 2 (100,100) (103,97)"))
        << ::testing::PrintToString(rec);

    CHysObj* fit = Fitting(2, 5, 50.0f);
    ASSERT_NE(fit, nullptr);
    fit->mPos.SetDev(153.0, 97.0);
    fit->SetShown(1);
    const auto lines = [&] {
        TakeDrawRecord();
        ResetStrPartCache();
        Pipe(LEIMNGR, 2)->DrawShape(0);
        std::vector<std::string> out;
        for (const std::string& l : TakeDrawRecord())
            if (l.rfind("HcDevDrawPolyline 2", 0) == 0)
                out.push_back(l);
        return out;
    };
    std::vector<std::string> drawn = lines();
    ASSERT_EQ(2u, drawn.size()) << ::testing::PrintToString(drawn);
    EXPECT_EQ(0u, drawn[0].find("HcDevDrawPolyline 2 (103,97)"));
    EXPECT_NE(std::string::npos, drawn[1].find("(203,97)"));
    fit->mHysTyp = 1; // passes the line through
    drawn = lines();
    ASSERT_EQ(1u, drawn.size()) << ::testing::PrintToString(drawn);
}

// The heat exchanger draws its rectangle and zigzag, the condensate
// remover its circle and the half disc from 225 to 45 degrees; on the
// window the mark lies on the line between both nodes.
TEST_F(PipeTest, HeatExchangerAndCondensateRemoverMarks)
{
    Open('F', kPipeFieldsFull, {},
         {{"WTEST.DBF", kLinkFields + std::string("; CONDIVERS L"), {"('K1', 'K2', 1, 2, 0, False)"}},
          {"CTEST.DBF", kLinkFields, {"('K1', 'K2', 1, 2, 0)"}}});
    ASSERT_FALSE(HasFatalFailure());
    Window();
    gSize.PixPerMm = 3.7f;
    for (int n = 1; n <= 2; ++n)
        Kno(n)->SetDisplayClass(0);
    Place(1, 50, 150);
    Place(2, 250, 150);
    for (uint16_t mngr : {WAEMNGR, CONDENSREMOVERMNGR}) {
        CLeiObj* link = Pipe(mngr, 1);
        ASSERT_NE(link, nullptr) << mngr;
        link->mStart.mKnoNo = 1;
        link->mEnd.mKnoNo = 2;
        ResetStrPartCache();
        TakeDrawRecord();
        link->DrawShape(0);
        const std::vector<std::string> rec = TakeDrawRecord();
        const auto has = [&](const std::string& prefix) {
            return std::count_if(rec.begin(), rec.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
        };
        SCOPED_TRACE(::testing::PrintToString(rec));
        if (mngr == WAEMNGR) {
            EXPECT_EQ(2, has("HcDevDrawPolyline 5"));
            EXPECT_EQ(0, has("HcDevDrawPie"));
        } else {
            EXPECT_EQ(1, has("HcDevDrawOval"));
            EXPECT_EQ(1, has("HcDevDrawPie 150 150"));
            EXPECT_NE(rec.end(), std::find_if(rec.begin(), rec.end(), [](const std::string& l) {
                          return l.find("2250 450") != std::string::npos;
                      }));
        }
    }
    EXPECT_NE(0xFFFFFFu, Pixel(60, 150)); // the line near the start
}

// Dialog 518 of an electric line from the bundle's template: the title is
// the line's text, the switch boxes show SWITCH1 and SWITCH2 (the first
// captioned by text 3219), the input page shows UN; a click toggles a box
// and OK writes both switches. Other media and new lines have no dialog.
TEST_F(PipeTest, ElectricLineDialog)
{
    Open('E', kCableFields, {"('K1', 'K2', 1, 2, 0, 'NAYY', '0.4', '1', 1, '1', True, False)"});
    ASSERT_FALSE(HasFatalFailure());
    Window();
    CLeiObj* line = Pipe(LEIMNGR, 1);
    EXPECT_EQ(518, line->EditDlgNo(0));
    EXPECT_EQ(0, line->EditDlgNo(1));
    const WINDOW win = CreateResDlg(
        518, WD_MODELESS, EM_ALL,
        [](WINDOW w, EVENT* ev) -> long {
            return reinterpret_cast<CKyxDrawObj*>(xvt_vobj_get_data(w))->EditDlgDispatch(w, ev);
        },
        reinterpret_cast<long>(line));
    ASSERT_NE(NULL_WIN, win);
    char text[256] = {};
    char desc[256] = {};
    EXPECT_STREQ(line->Describe(desc), xvt_vobj_get_title(win, text, sizeof text));
    const WINDOW sw1 = xvt_win_get_ctl(win, 1012);
    const WINDOW sw2 = xvt_win_get_ctl(win, 1013);
    ASSERT_TRUE(sw1 != NULL_WIN && sw2 != NULL_WIN);
    EXPECT_STREQ("Schalter am Anfang geschlossen", xvt_vobj_get_title(sw1, text, sizeof text));
    EXPECT_TRUE(xvt_ctl_is_checked(sw1));
    EXPECT_FALSE(xvt_ctl_is_checked(sw2));
    EXPECT_TRUE(xvt_vobj_is_visible(sw2));
    EXPECT_STREQ("0.4", xvt_vobj_get_title(xvt_win_get_ctl(win, 1001), text, sizeof text));

    const auto send = [&](int id) {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(id);
        return xvt_win_dispatch_event(win, &ev);
    };
    send(1013);
    EXPECT_TRUE(xvt_ctl_is_checked(sw2));
    send(1012);
    EXPECT_FALSE(xvt_ctl_is_checked(sw1));
    send(DLG_OK);
    ASSERT_EQ(0, mNetz->Flush());
    EXPECT_EQ(Column("STEST.DBF", "SWITCH1"), std::vector<std::string>{"False"});
    EXPECT_EQ(Column("STEST.DBF", "SWITCH2"), std::vector<std::string>{"True"});
    mNetz->CloseNetwork();

    Open('W', kPipeFieldsFull, {"('K1', 'K2', 1, 2, 0, '', '', '', '', 0, 0, 0, False, False)"});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(0, Pipe(LEIMNGR, 1)->EditDlgNo(0));
}

// A pipe with its text in a flag moved away from it: the flag box is hit
// (and the last hit marks the flag), the redraw area holds it, and the
// outline drawn while the flag is dragged frames the box alone. Without a
// flag (text mode 0) the same point misses.
TEST_F(PipeTest, FlagBoxHitAndRedrawArea)
{
    Open('W', kPipeFieldsFull,
         {"('K1', 'K2', 1, 2, 0, '', '', '', '', 4, 185, 0, False, False)",
          "('K1', 'K2', 1, 2, 0, '', '', '', '', 0, 185, 0, False, False)"});
    ASSERT_FALSE(HasFatalFailure());
    gOptnGraf.FachData = 1;
    gSize.SymScalX = 3.7f;
    gSize.KnoTextW = 40;
    gSize.KnoTextH = 30;
    for (int n = 1; n <= 2; ++n)
        Kno(n)->SetDisplayClass(0);
    Place(1, 0, 0);
    Place(2, 200, 0);
    CLeiObj* flagged = Pipe(LEIMNGR, 1);
    CLeiObj* plain = Pipe(LEIMNGR, 2);
    for (CLeiObj* p : {flagged, plain}) {
        p->mStart.mKnoNo = 1;
        p->mEnd.mKnoNo = 2;
        p->SetShown(1);
    }
    // Mode 4: a horizontal box W/2 = 20 wide and H = 30 high, its centre
    // 185 flag units (185 view units) right of the pipe's middle.
    ResetStrPartCache();
    const CWorldPoint inFlag(284.0, 0.0);
    EXPECT_EQ(1, flagged->IsPointInRect(&inFlag));
    EXPECT_EQ(1, gLastHitWasFlag);
    const CWorldPoint beside(300.0, 0.0);
    EXPECT_EQ(0, flagged->IsPointInRect(&beside));
    EXPECT_EQ(0, gLastHitWasFlag);
    EXPECT_EQ(0, plain->IsPointInRect(&inFlag));
    float r[4] = {};
    flagged->RedrawRect(r);
    EXPECT_GE(r[2], 295.0f);
    EXPECT_LE(r[0], 0.0f);

    // The leader runs from the pipe's middle to the box and stops at its
    // left border.
    ResetStrPartCache();
    TakeDrawRecord();
    flagged->DrawFlag(1);
    std::vector<std::string> leader;
    for (const std::string& l : TakeDrawRecord())
        if (l.rfind("HcDevDrawPolyline 2", 0) == 0)
            leader.push_back(l);
    ASSERT_EQ(1u, leader.size()) << ::testing::PrintToString(leader);
    EXPECT_EQ("HcDevDrawPolyline 2 (100,0) (275,0)", leader[0].substr(0, 35)) << leader[0];

    TakeDrawRecord();
    flagged->DrawFlagOutline();
    std::vector<std::string> rec = TakeDrawRecord();
    ASSERT_EQ(1u, rec.size()) << ::testing::PrintToString(rec);
    EXPECT_EQ(0u, rec[0].find("HcDevDrawXorPolyline 5 (275,-15) (295,-15) (295,15) (275,15)")) << rec[0];
}

// A pipe with two bends is drawn in one polyline through its bends (fast
// mode); a fitting that interrupts the line turns fast mode off, and the
// parts are drawn one by one.
TEST_F(PipeTest, BendsDrawnInOnePolylineUnlessInterrupted)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenNet('W', {NodeRow("K1", 0, 0), NodeRow("K2", 300, 0)}, {PipeRow("K1", "K2")},
            {{"YTEST.DBF", "SNUM N(8,0); KNICKNO N(4,0); ACTIVE C(1); XRECHTS N(12,3); YHOCH N(12,3)",
              {"(1, 1, '', 100, 50)", "(1, 2, '', 200, 50)"}},
             {"DTEST.DBF", "CLIENTTYP N(4,0); CLIENTNO N(8,0); TYP N(4,0)", {}}});
    ASSERT_FALSE(HasFatalFailure());
    SetView();
    for (int n = 1; n <= 2; ++n)
        Kno(n)->SetDisplayClass(0);
    // Exact view positions, whatever the world view left by other tests.
    Place(1, 0, 0);
    Place(2, 300, 0);
    CKyxObjArr* bends = mNetz->Obj(KNIMNGR);
    ASSERT_EQ(2, bends->Count());
    dynamic_cast<CCorePntObj*>(bends->GetObj(1))->mPos.SetDev(100.0, 50.0);
    dynamic_cast<CCorePntObj*>(bends->GetObj(2))->mPos.SetDev(200.0, 50.0);
    CLeiObj* pipe = Pipe(LEIMNGR, 1);
    pipe->SetShown(1);
    pipe->InvalidateKnis();
    ASSERT_EQ(2, pipe->CountKnis());
    const auto lines = [&] {
        ResetStrPartCache();
        TakeDrawRecord();
        pipe->DrawShape(0);
        std::vector<std::string> out;
        for (const std::string& l : TakeDrawRecord())
            if (l.rfind("HcDevDrawPolyline", 0) == 0)
                out.push_back(l);
        return out;
    };
    std::vector<std::string> drawn = lines();
    // One polyline of four points through both bends (the ends may lie a
    // pixel off the nodes' centres after the cut at the node symbols).
    ASSERT_EQ(1u, drawn.size()) << ::testing::PrintToString(drawn);
    EXPECT_EQ(0u, drawn[0].find("HcDevDrawPolyline 4 (0,")) << drawn[0];
    EXPECT_NE(std::string::npos, drawn[0].find(" (100,50) (200,50) (300,")) << drawn[0];

    CHysObj* fit = Fitting(1, 5, 50.0f); // half way: on part 1
    ASSERT_NE(fit, nullptr);
    fit->mPos.SetDev(150.0, 50.0);
    fit->SetShown(1);
    drawn = lines();
    ASSERT_EQ(4u, drawn.size()) << ::testing::PrintToString(drawn);
    EXPECT_EQ(0u, drawn[0].find("HcDevDrawPolyline 2 (0,")) << drawn[0];
    EXPECT_NE(std::string::npos, drawn[0].find(" (100,50)")) << drawn[0];
    // Part 1 runs from 100 to 200 with a gap around the fitting at 150.
    EXPECT_EQ(0u, drawn[1].find("HcDevDrawPolyline 2 (100,50) (1")) << drawn[1];
    EXPECT_NE(std::string::npos, drawn[2].find(" (200,50)")) << drawn[2];
    EXPECT_EQ(0u, drawn[3].find("HcDevDrawPolyline 2 (200,50) (300,")) << drawn[3];
}

// A pipe with bends whose end node is missing marks the open end at its
// last bend; with the visible-area option a part outside the window is
// skipped, without it drawn.
TEST_F(PipeTest, BendPartsOpenEndsAndVisibleArea)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenNet('W', {NodeRow("K1", 0, 0), NodeRow("K2", 300, 0)}, {PipeRow("K1", "K2")},
            {{"YTEST.DBF", "SNUM N(8,0); KNICKNO N(4,0); ACTIVE C(1); XRECHTS N(12,3); YHOCH N(12,3)",
              {"(1, 1, '', 100, 50)", "(1, 2, '', 200, 50)"}},
             {"DTEST.DBF", "CLIENTTYP N(4,0); CLIENTNO N(8,0); TYP N(4,0)", {}}});
    SetView();
    for (int n = 1; n <= 2; ++n)
        Kno(n)->SetDisplayClass(0);
    Place(1, 0, 0);
    Place(2, 300, 0);
    CKyxObjArr* bends = mNetz->Obj(KNIMNGR);
    ASSERT_EQ(2, bends->Count());
    dynamic_cast<CCorePntObj*>(bends->GetObj(1))->mPos.SetDev(100.0, 50.0);
    dynamic_cast<CCorePntObj*>(bends->GetObj(2))->mPos.SetDev(200.0, 50.0);
    CLeiObj* pipe = Pipe(LEIMNGR, 1);
    pipe->SetShown(1);
    const auto draw = [&](const char* prefix) {
        ResetStrPartCache();
        TakeDrawRecord();
        pipe->DrawShape(0);
        std::vector<std::string> out;
        for (const std::string& l : TakeDrawRecord())
            if (l.rfind(prefix, 0) == 0)
                out.push_back(l);
        return out;
    };

    const int endNo = pipe->mEnd.mKnoNo;
    pipe->mEnd.mKnoNo = 0;
    pipe->InvalidateKnis();
    std::vector<std::string> marks = draw("HcDevDrawBitmap");
    ASSERT_EQ(1u, marks.size()) << ::testing::PrintToString(marks);
    EXPECT_EQ("HcDevDrawBitmap 192 66 750 16 16", marks[0]);
    std::vector<std::string> lines = draw("HcDevDrawPolyline");
    ASSERT_EQ(1u, lines.size()) << ::testing::PrintToString(lines);
    EXPECT_EQ(0u, lines[0].find("HcDevDrawPolyline 3 (0,")) << lines[0];
    pipe->mEnd.mKnoNo = endNo;
    pipe->InvalidateKnis();
    EXPECT_TRUE(draw("HcDevDrawBitmap").empty());

    // The window ends at x = 150: the last part lies wholly outside it.
    gApplWin.WinRect.Set(-10, -10, 150, 150, GSS);
    gOptnGraf.PullLineCenterToVisible = 1;
    lines = draw("HcDevDrawPolyline");
    ASSERT_EQ(2u, lines.size()) << ::testing::PrintToString(lines);
    EXPECT_EQ(0u, lines[1].find("HcDevDrawPolyline 2 (100,50) (15")) << lines[1];
    gOptnGraf.PullLineCenterToVisible = 0;
    lines = draw("HcDevDrawPolyline");
    ASSERT_EQ(3u, lines.size()) << ::testing::PrintToString(lines);
    EXPECT_EQ(0u, lines[2].find("HcDevDrawPolyline 2 (200,50) (300,")) << lines[2];
    SetView();
}
