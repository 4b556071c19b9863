// Links over real networks written by python3-dbf: both end nodes, the
// parallel number and the flow state read from the record, the report of
// invalid stored references, parallel counts against networkx, the node
// display class a link leaves room for, texts and dependencies, heights,
// slope, length and new-link defaults read back by python3-dbfread, and
// the regulator-status and consumption tests.
#include "tests/elements/ElementsFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/calcctl/ConsumptionRecords.h"
#include "SOURCE/edit/StrInputValues.h"
#include "SOURCE/elements/NodeRefCheck.h"
#include "SOURCE/netmodel/KnoConList.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/Question.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kNodeFieldsH = "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); KNICK L; SYMBOL N(4,0); "
                                     "GEOH N(10,2); INVERT N(10,2)";

std::string Node(const std::string& name, double x, double y, double geoh = 0, double invert = 0, bool knick = false,
                 int symbol = 0)
{
    std::ostringstream s;
    s << "('" << name << "', " << x << ", " << y << ", " << (knick ? "True" : "False") << ", " << symbol << ", "
      << geoh << ", " << invert << ")";
    return s.str();
}

class LinkRecordTest : public ElementsFixture {
protected:
    void TearDown() override
    {
        kit::SetQuestionPresenter(nullptr);
        kit::SetUnattended(true);
        kit::ClearScriptedAnswers();
        gKnoConList.ClearConList();
        gStrInputValues = StrInputValues{};
        gBulkUpdate = 0;
        ResetRefErrorCount();
        ElementsFixture::TearDown();
    }

    // Opens TEST with these nodes (kNodeFieldsH) and links; pipeFields
    // describes STEST.DBF.
    void Open(char medium, const std::vector<std::string>& nodes, const char* pipeFields,
              const std::vector<std::string>& pipes, std::vector<zlxtest::DbfSpec> extra = {})
    {
        ZLX_REQUIRE_ORACLE(zlxtest::kPython);
        std::vector<zlxtest::DbfSpec> tables = {
            {"TEST.ZLX", "NETZNAME C(20)", {"('Fixture',)"}},
            {"GTEST.DBF", "MEDI C(1); OPTNMETER L", {std::string("('") + medium + "', True)"}},
            {"KTEST.DBF", kNodeFieldsH, nodes},
            {"STEST.DBF", pipeFields, pipes},
        };
        for (auto& t : extra)
            tables.push_back(std::move(t));
        zlxtest::WriteDbfTables(mDir, tables);
        ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
    }

    CStrObj* Link(uint16_t mngr, int n) { return dynamic_cast<CStrObj*>(mNetz->Obj(mngr)->GetObj(n)); }
    CStrObj* Pipe(int n) { return Link(LEIMNGR, n); }

    // The values of one column of a closed table, one per record, as
    // python3-dbfread gives them (repr).
    std::vector<std::string> Column(const std::string& file, const std::string& column)
    {
        const char* script = R"(
import sys
from dbfread import DBF
for r in DBF(sys.argv[1], encoding='cp1252', char_decode_errors='replace'):
    print(repr(r[sys.argv[2]]))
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

    static int Count(const std::string& text, const std::string& what)
    {
        int n = 0;
        for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
            ++n;
        return n;
    }

    std::string Trace()
    {
        std::fflush(gTraceFile);
        return TraceText();
    }
};

TEST_F(LinkRecordTest, ReadsEndsParallelNumberAndFlowState)
{
    Open('W', {Node("K1", 0, 0), Node("K2", 100, 0), Node("K3", 0, 100)},
         "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); PARALLEL N(4,0); FLUSS N(12,4)",
         {"('K1', 'K2', 1, 2, 70, 0.005)", "('K1', 'K2', 1, 2, 1, -3)", "('K2', 'K3', 2, 3, 0, 0.5)",
          "('K9', 'K3', 99, 3, 0, 0)"});
    ASSERT_EQ(mNetz->Obj(LEIMNGR)->Count(), 4);
    mNetz->Data()->mMinArrowFlow = 0.01;
    struct Case {
        int pipe;
        int start, end, parallel, flow;
        bool unresolved;
    };
    const Case cases[] = {
        {1, 1, 2, 6, 0, false},
        {2, 1, 2, 1, 2, false},
        {3, 2, 3, 0, 1, false},
        {4, 0, 3, 0, 0, true},
    };
    for (const Case& c : cases) {
        CStrObj* link = Pipe(c.pipe);
        ASSERT_NE(link, nullptr);
        link->ReadFromDB(link->DB());
        EXPECT_EQ(link->mStart.mKnoNo, c.start) << c.pipe;
        EXPECT_EQ(link->mEnd.mKnoNo, c.end) << c.pipe;
        EXPECT_EQ(link->ParallelNo(), c.parallel) << c.pipe;
        EXPECT_EQ(link->FlowState(), c.flow) << c.pipe;
        EXPECT_EQ((link->mState & OBJSTATE_LINKUNRESOLVED) != 0, c.unresolved) << c.pipe;
    }
    // Only bits 0-1 carry the flow state.
    CStrObj* link = Pipe(2);
    link->SetFlowState(0.0);
    EXPECT_EQ(link->FlowState(), 0);
    EXPECT_EQ(link->ParallelNo(), 1);
}

TEST_F(LinkRecordTest, PowerFlowDecidesInElectricNetworks)
{
    Open('E', {Node("K1", 0, 0), Node("K2", 100, 0)},
         "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); FLUSS N(12,4); P12 N(12,4)",
         {"('K1', 'K2', 1, 2, 5, -2)", "('K1', 'K2', 1, 2, -5, 0)"});
    mNetz->Data()->mMinArrowFlow = 0.01;
    Pipe(1)->ReadFromDB(Pipe(1)->DB());
    Pipe(2)->ReadFromDB(Pipe(2)->DB());
    EXPECT_EQ(Pipe(1)->FlowState(), 2);
    EXPECT_EQ(Pipe(2)->FlowState(), 0);
}

} // namespace
