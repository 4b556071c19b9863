// The kernel's progress display: records of another size or with a
// sub-network out of range are refused, every call counts, and without a
// status window nothing asks to stop.
#include "SOURCE/calcrun/CalcStatus.h"

#include <gtest/gtest.h>

namespace {

TEST(CalcStatus, RefusesForeignRecordsAndCountsEveryCall)
{
    const int32_t before = CalcStatusUpdateCount();
    CalcStatusParams p;
    p.Teil = 1;
    p.subnets = 1;
    p.iter = 3;
    p.imax = 50;
    p.force = 1;
    p.cancel = 7; // the display answers in this field
    ShowCalcStatus(p);
    EXPECT_EQ(p.cancel, 0);

    CalcStatusParams wrongSize = p;
    wrongSize.StructSize = 72;
    wrongSize.cancel = 7;
    ShowCalcStatus(wrongSize);
    EXPECT_EQ(wrongSize.cancel, 7);

    CalcStatusParams noSubnet = p;
    noSubnet.Teil = 0;
    noSubnet.cancel = 7;
    ShowCalcStatus(noSubnet);
    EXPECT_EQ(noSubnet.cancel, 7);
    EXPECT_EQ(CalcStatusUpdateCount(), before + 3);
}

} // namespace
