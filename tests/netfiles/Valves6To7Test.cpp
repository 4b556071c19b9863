// Networks of version 6 opened with the option 6To7: the hydrants among
// the pipe valves move to the hydrant table after asking (read back by
// python3-dbfread).
#include "tests/elements/ElementsFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netfiles/Valves6To7.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/Question.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kOldPipeFields =
    "ANFNAM C(20); ENDNAM C(20); TYP C(10); PARALLEL N(2,0); HS1TYP N(3,0); HS1OFFSET C(10); SCHIEB1NO C(10); "
    "HS2TYP N(3,0); HS2OFFSET C(10); SCHIEB2NO C(10); HS3TYP N(3,0); HS3OFFSET C(10); SCHIEB3NO C(10)";
constexpr const char* kValveFields = "KNAM C(20); ENDNAM C(20); PARALLEL N(2,0); SNUM N(8,0); OFFSET N(8,2); "
                                     "TYP N(4,0); SCHIEBNO C(20); XRECHTS N(12,3); YHOCH N(12,3)";
// The pipe-valve master: in-line objects name their start node ANFNAM.
constexpr const char* kSlotValveFields = "ANFNAM C(20); ENDNAM C(20); PARALLEL N(2,0); SNUM N(8,0); OFFSET N(8,2); "
                                         "TYP N(4,0); SCHIEBNO C(20); XRECHTS N(12,3); YHOCH N(12,3)";
constexpr const char* kHydrantFields = "KNAM C(20); ENDNAM C(20); SNUM N(8,0); OFFSET N(8,2); TYP N(4,0); "
                                       "SCHIEBNO C(20); XRECHTS N(12,3); YHOCH N(12,3)";

// A pipe row K1 - K2 with the three valve slots (kind, offset, number).
std::string OldPipe(int k1, int k2, int k3)
{
    return "('K1', 'K2', '', 0, " + std::to_string(k1) + ", '25', 'A1', " + std::to_string(k2) + ", '50', 'A2', " +
           std::to_string(k3) + ", '75', 'A3')";
}

class Valves6To7Test : public ElementsFixture {
protected:
    void SetUp() override
    {
        ElementsFixture::SetUp();
        mSavedCmd = std::move(gCmndLine);
        gCmndLine = std::make_unique<CCmdLineInfo>();
        mSavedMaster = gApplSetup.MASTERDir;
        gApplSetup.MASTERDir = mScratch.path() / "Master";
        kit::ClearScriptedAnswers();
    }
    void TearDown() override
    {
        if (mNetz && mNetz->mIsOpen)
            mNetz->CloseNetwork();
        kit::ClearScriptedAnswers();
        gCmndLine = std::move(mSavedCmd);
        gApplSetup.MASTERDir = mSavedMaster;
        ElementsFixture::TearDown();
    }

    // The master tables of the pipe valves and hydrants of medium W.
    void MakeMasters(const char* valveFields = kValveFields)
    {
        const auto key = gApplSetup.MASTERDir / gMediaList->Get('W', 1)->Key;
        std::filesystem::create_directories(key);
        zlxtest::WriteDbfTables(key, {{gElementMngr->Get(HYSMNGR)->Master(), valveFields, {}},
                                      {gElementMngr->Get(HYDMNGR)->Master(), kHydrantFields, {}}});
    }

    void OpenOld(const std::vector<std::string>& pipes, std::vector<zlxtest::DbfSpec> extra = {})
    {
        extra.insert(extra.begin(), {"STEST.DBF", kOldPipeFields, pipes});
        OpenNet('W', {NodeRow("K1", 0, 0), NodeRow("K2", 1000, 0)}, {}, std::move(extra));
    }

    // The table's live rows, the given columns read by python3-dbfread; for
    // "deleted" the deletion mark of every record, 1 or 0.
    std::vector<std::string> Rows(const std::string& file, const std::string& columns)
    {
        static const char* const kScript = R"(
import sys
from dbfread import DBF
cols = sys.argv[2].split(',')
t = DBF(sys.argv[1], load=True, ignore_missing_memofile=True)
if cols == ['deleted']:
    import struct
    data = open(sys.argv[1], 'rb').read()
    n, hl, rl = struct.unpack('<IHH', data[4:12])
    for i in range(n):
        print(1 if data[hl + i * rl:hl + i * rl + 1] == b'*' else 0)
else:
    for r in t.records:
        print(' '.join(str(r[c]).strip() for c in cols))
)";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", kScript, (mDir / file).string(), columns}, out))
            << out;
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    std::unique_ptr<CCmdLineInfo> mSavedCmd;
    std::filesystem::path mSavedMaster;
};

// A hydrant among the pipe valves moves to the hydrant table when the
// user agrees, its old record marked deleted. The pipe of this fixture is
// not linked to its nodes while the network is read: no position can be
// taken from it, and the stored ones stay.
TEST_F(Valves6To7Test, HydrantsMoveWhenAgreed)
{
    const std::vector<std::string> valves = {"('K1', 'K2', 0, 1, 50.0, 1, 'H1', 0.0, 0.0)",
                                             "('K1', 'K2', 0, 1, 25.0, 3, 'S1', 250.0, 0.0)"};
    const int savedBatch = gBatchMode;
    gBatchMode = 0;
    for (const int agree : {1, 0}) {
        SCOPED_TRACE(agree);
        const char* fields = kValveFields;
        MakeMasters(fields);
        gCmndLine = std::make_unique<CCmdLineInfo>();
        gCmndLine->ParseLine("/6To7");
        kit::ClearScriptedAnswers();
        kit::PushScriptedAnswer(agree ? 0 : 1);
        OpenOld({OldPipe(0, 0, 0)}, {{"DTEST.DBF", fields, valves}});
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(agree, mNetz->Obj(HYDMNGR)->Count());
        mNetz->CloseNetwork();
        if (agree) {
            EXPECT_EQ(Rows("DTEST.HYD", "KNAM,ENDNAM,SNUM,TYP,SCHIEBNO"), (std::vector<std::string>{"K1 K2 1 1 H1"}));
            EXPECT_EQ(Rows("DTEST.DBF", "deleted"), (std::vector<std::string>{"1", "0"}));
            EXPECT_EQ(Rows("DTEST.DBF", "XRECHTS,YHOCH"), (std::vector<std::string>{"250.0 0.0"}));
        } else {
            EXPECT_FALSE(std::filesystem::exists(mDir / "DTEST.HYD"));
            EXPECT_EQ(Rows("DTEST.DBF", "deleted"), (std::vector<std::string>{"0", "0"}));
            EXPECT_EQ(Rows("DTEST.DBF", "TYP,SCHIEBNO"), (std::vector<std::string>{"1 H1", "3 S1"}));
            EXPECT_EQ(Rows("DTEST.DBF", "XRECHTS,YHOCH"), (std::vector<std::string>{"0.0 0.0", "250.0 0.0"}));
        }
        std::filesystem::remove_all(mDir);
        std::filesystem::create_directories(mDir);
    }
    gBatchMode = savedBatch;
}

// On a pipe linked to its nodes, declining the hydrant move still places
// the pipe valves without position at their offsets and writes them; a
// stored position stays.
TEST_F(Valves6To7Test, DeclinedMoveStillPlacesThePipeValves)
{
    const int savedBatch = gBatchMode;
    gBatchMode = 0;
    MakeMasters();
    gCmndLine->ParseLine("/6To7");
    kit::PushScriptedAnswer(1);
    OpenNet('W', {NodeRow("K1", 0, 0), NodeRow("K2", 1000, 0)}, {},
            {{"STEST.DBF", "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0)", {"('K1', 'K2', 1, 2)"}},
             {"DTEST.DBF", kValveFields,
              {"('K1', 'K2', 0, 1, 50.0, 1, 'H1', 0.0, 0.0)", "('K1', 'K2', 0, 1, 25.0, 3, 'S1', 250.0, 0.0)"}}});
    gBatchMode = savedBatch;
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(0, mNetz->Obj(HYDMNGR)->Count());
    mNetz->CloseNetwork();
    EXPECT_EQ(Rows("DTEST.DBF", "SCHIEBNO,XRECHTS,YHOCH"), (std::vector<std::string>{"H1 500.0 0.0", "S1 250.0 0.0"}));
}

// The valves kept in the pipe records of a version-6 network become
// pipe-valve objects while the pipes are read: kinds 1 to 10 only, one
// record per used slot with TYP the slot's kind text and SNUM the pipe's
// number; the table question is put once per open, and declining it
// leaves the pipe records as they were.
TEST_F(Valves6To7Test, SlotValvesBecomePipeValvesWhileReading)
{
    const int savedBatch = gBatchMode;
    gBatchMode = 0;
    struct Case {
        bool option;
        int answer; // -1: no question expected
        std::vector<std::string> rows;
    };
    const std::vector<std::string> converted = {"K1 K2 1 3 A2 50.0", "K1 K2 3 10 A1 25.0"};
    for (const Case& c : {Case{true, 0, converted}, Case{true, 1, {}}, Case{false, -1, {}}}) {
        SCOPED_TRACE(std::to_string(c.option) + " answer " + std::to_string(c.answer));
        MakeMasters(kSlotValveFields);
        gCmndLine = std::make_unique<CCmdLineInfo>();
        if (c.option)
            gCmndLine->ParseLine("/6To7");
        kit::ClearScriptedAnswers();
        kit::TakeQuestionLog();
        if (c.answer >= 0)
            kit::PushScriptedAnswer(c.answer);
        // Kinds 0, 11 and -1 stay; slot 2 of pipe 1 and slot 1 of pipe 3.
        OpenOld({OldPipe(0, 3, 0), OldPipe(11, 0, -1), OldPipe(10, 0, 0)});
        ASSERT_FALSE(HasFatalFailure());
        const auto asked = kit::TakeQuestionLog();
        EXPECT_EQ(c.answer >= 0 ? 1 : 0, std::count_if(asked.begin(), asked.end(), [](const std::string& l) {
                      return l.find("==>> Ask") != std::string::npos;
                  }));
        EXPECT_EQ(int(c.rows.size()), mNetz->Obj(HYSMNGR)->Count());
        EXPECT_EQ(1, mNetz->mHysOwnTable);
        mNetz->CloseNetwork();
        if (c.rows.empty())
            EXPECT_FALSE(std::filesystem::exists(mDir / "DTEST.DBF"));
        else
            EXPECT_EQ(Rows("DTEST.DBF", "ANFNAM,ENDNAM,SNUM,TYP,SCHIEBNO,OFFSET"), c.rows);
        // The pipe records keep their old columns.
        EXPECT_EQ(Rows("STEST.DBF", "HS1TYP,HS2TYP"), (std::vector<std::string>{"0 3", "11 0", "10 0"}));
        std::filesystem::remove_all(mDir);
        std::filesystem::create_directories(mDir);
    }
    gBatchMode = savedBatch;
}

} // namespace
