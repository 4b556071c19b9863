// The measured-pressure callback of a run with measured values: which
// measuring points fix their node's pressure before the solver, and what
// the nodes get back after it.
#include "SOURCE/calcctl/CalcBind.h"
#include "SOURCE/calcctl/CalcElements.h"
#include "SOURCE/extcalc/MeasuredPressureHook.h"
#include "SOURCE/objects/ElementClasses.h"
#include "tests/calcctl/AbverFixture.h"

#include <vector>

namespace {

class MeasuredPressure : public AbverFixture {
protected:
    // Points: value type, value, FROMDATA, AKTIVSTAT, target node number.
    void PressurePoints(const std::vector<std::vector<std::string>>& Points)
    {
        std::vector<std::vector<std::string>> rows;
        int i = 0;
        for (const auto& p : Points) {
            ++i;
            rows.push_back({"M" + std::to_string(i), p[0], p[1], p[2], p[3], "1", p[4], "", "ME" + std::to_string(i),
                            std::to_string(10 * i), "10"});
        }
        Table(MEASUREPOINTSMNGR,
              {"MESSPUNKT:C:20", "VALUETYP:C:2", "VALUE:N:12:4", "FROMDATA:C:1", "AKTIVSTAT:C:1", "CLIENTTYP:I:4",
               "CLIENTNO:I:8", "CLIENTID:C:24", "ZOLVEXID:C:24", "XRECHTS:N:12:3", "YHOCH:N:12:3"},
              rows);
    }

    // Work arrays of the three nodes bound into a calculation record.
    void Bind()
    {
        mCd.nkmax = 3;
        mCd.kni = mKni.data();
        mCd.p = mPress.data();
        mCd.qe = mInflow.data();
    }

    CCalcData mCd;
    std::vector<int16_t> mKni = std::vector<int16_t>(3, 0);
    std::vector<float> mPress = {7.0f, 7.0f, 7.0f};
    std::vector<float> mInflow = {5.0f, 6.0f, 7.0f};
};

// The first active pressure measurement of a node fixes it; blank
// AKTIVSTAT is active; false AKTIVSTAT, values not from the data and flow
// measurements leave their nodes alone.
TEST_F(MeasuredPressure, FirstUsablePointOfANodeFixesItsPressure)
{
    Net();
    PressurePoints({{"P", "2.5", "T", "", "1"},
                    {"p", "9", "T", "T", "1"},
                    {"P", "3", "T", "F", "2"},
                    {"P", "4", "F", "T", "2"},
                    {"F", "5", "T", "T", "3"}});
    OpenAndLoad({KNOMNGR, LEIMNGR, MEASUREPOINTSMNGR});
    Bind();
    MeasuredPressureHook(&mCd, 0);
    EXPECT_EQ(mKni[0], KNI_FIXEDPRESS | KNI_FIXEDFLOW);
    EXPECT_FLOAT_EQ(mPress[0], 2.5f);
    for (int k : {1, 2}) {
        EXPECT_EQ(mKni[size_t(k)], 0) << k;
        EXPECT_FLOAT_EQ(mPress[size_t(k)], 7.0f) << k;
    }
}

// After the run a node with both bits gets its own conditions back and no
// inflow, whether a measurement or its own conditions set them; a node
// with one bit keeps its inflow.
TEST_F(MeasuredPressure, AfterTheRunNodesWithBothBitsTakeTheirOwnConditions)
{
    Net();
    PressurePoints({{"P", "2.5", "T", "T", "1"}});
    OpenAndLoad({KNOMNGR, LEIMNGR, MEASUREPOINTSMNGR});
    auto* second = dynamic_cast<CKnoObj*>(Obj(KNOMNGR, 2));
    ASSERT_NE(second, nullptr);
    second->SetStateBits(KNOSTATE_PRESSFIXED | KNOSTATE_FLOWUNKNOWN);
    Bind();
    MeasuredPressureHook(&mCd, 0);
    mKni[1] = KNI_FIXEDPRESS | KNI_FIXEDFLOW;
    mKni[2] = KNI_FIXEDPRESS;
    MeasuredPressureHook(&mCd, 1);
    EXPECT_EQ(mKni[0], 0);
    EXPECT_FLOAT_EQ(mInflow[0], 0.0f);
    EXPECT_EQ(mKni[1], KNI_FIXEDPRESS | KNI_FIXEDFLOW);
    EXPECT_FLOAT_EQ(mInflow[1], 0.0f);
    EXPECT_EQ(mKni[2], KNI_FIXEDPRESS);
    EXPECT_FLOAT_EQ(mInflow[2], 7.0f);
    second->ClearStateBits(KNOSTATE_PRESSFIXED | KNOSTATE_FLOWUNKNOWN);
}

} // namespace
