// The checked array views of the work record and the calculation
// manager's entry point while the solver behind it is not built.
#include "calc/CCALC/CalcData.h"
#include "calc/CCALC/KyxArrAc.h"
#include "tests/base/BaseFixture.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

class CalcArrays : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        OpenTraceFile();
    }

    size_t Count(const std::string& what) const
    {
        const std::string trace = TraceText();
        size_t n = 0;
        for (size_t at = trace.find(what); at != std::string::npos; at = trace.find(what, at + 1))
            ++n;
        return n;
    }
};

// Every family member answers a bad index with the report that names the
// array and a dummy cell that reads as zero, whatever was written to it
// before; good indices reach the elements.
TEST_F(CalcArrays, TypedViewsReportBadIndicesAndYieldADummyCell)
{
    int32_t longs[3] = {10, 20, 30};
    CArrAcc<int32_t> l{"knoa", longs, 3};
    EXPECT_EQ(l.At(0), &longs[0]);
    EXPECT_EQ(*l.At(2), 30);

    int32_t* low = l.At(-1);
    *low = 77;
    int32_t* high = l.At(3);
    EXPECT_EQ(*high, 0);
    EXPECT_NE(high, &longs[2]);
    EXPECT_EQ(longs[0], 10);
    EXPECT_EQ(longs[2], 30);

    float floats[2] = {1.5f, 2.5f};
    CArrAcc<float> f{"qe", floats, 2};
    EXPECT_EQ(*f.At(1), 2.5f);
    EXPECT_EQ(*f.At(2), 0.0f);
    double doubles[1] = {4.0};
    CArrAcc<double> d{"rhok", doubles, 1};
    EXPECT_EQ(*d.At(-5), 0.0);
    int16_t shorts[1] = {3};
    CArrAcc<int16_t> s{"kni", shorts, 1};
    EXPECT_EQ(*s.At(1), 0);

    const std::string trace = TraceText();
    EXPECT_NE(trace.find("*** Internal Error: \"i >= 0\" (-1 knoa)\n*** File \"KyxArrAc\" Line 59"), std::string::npos)
        << trace;
    EXPECT_NE(trace.find("*** Internal Error: \"i < mCount\" (3 knoa)\n*** File \"KyxArrAc\" Line 60"),
              std::string::npos);
    EXPECT_NE(trace.find("\"i < mCount\" (2 qe)"), std::string::npos);
    EXPECT_NE(trace.find("\"i >= 0\" (-5 rhok)"), std::string::npos);
    EXPECT_NE(trace.find("\"i < mCount\" (1 kni)"), std::string::npos);
    EXPECT_EQ(Count("*** Internal Error:"), 5u);
}

// The record view addresses fixed-width records (a character column) and
// reports on its own lines; a dummy record is blank of what a caller wrote.
TEST_F(CalcArrays, RecordViewAddressesFixedWidthRecords)
{
    char column[3 * 8];
    std::memcpy(column, "NODE0001NODE0002NODE0003", sizeof column);
    CArrAccRec names{"knam", column, 3, 8};
    EXPECT_EQ(std::string(names.At(1), 8), "NODE0002");
    EXPECT_EQ(names.At(2), column + 16);

    char* dummy = names.At(3);
    std::memcpy(dummy, "XXXXXXXX", 8);
    EXPECT_EQ(std::string(names.At(-1), 8), std::string(8, '\0'));

    const std::string trace = TraceText();
    EXPECT_NE(trace.find("\"i < mCount\" (3 knam)\n*** File \"KyxArrAc\" Line 78"), std::string::npos) << trace;
    EXPECT_NE(trace.find("\"i >= 0\" (-1 knam)\n*** File \"KyxArrAc\" Line 77"), std::string::npos);
}

// Without a work record or parameters the manager refuses the run: status
// word 1, result -1, and a trace line that says why.
TEST_F(CalcArrays, CalculationManagerRefusesARunWithoutParameters)
{
    gTraceLevel = 1;
    auto cd = std::make_unique<CCalcData>();
    cd->structsize = kCalcDataStructSize;
    EXPECT_EQ(bermanc(cd.get(), nullptr, 0), -1);
    EXPECT_EQ(cd->status, 1);
    EXPECT_NE(TraceText().find("bermanc: no work record or no calculation parameters"), std::string::npos);
}

} // namespace
