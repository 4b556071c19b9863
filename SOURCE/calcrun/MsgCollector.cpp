// Collected status messages.
#include "SOURCE/calcrun/MsgCollector.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/shell/StatusProgress.h"

void CMsgCollector::Add(const char* typeName, int32_t number)
{
    if (mCount++ == 0) {
        mFirstType = typeName ? typeName : "";
        mFirstNo = number;
    }
}

int CMsgCollector::Report()
{
    if (mCount == 0)
        return 0;
    const int count = mCount;
    mCount = 0;
    return StatusLog2Msg(mKind, mLevel, "%s (%d): %s %ld", GetStr1(mTextNo), count, mFirstType.c_str(),
                         static_cast<long>(mFirstNo));
}
