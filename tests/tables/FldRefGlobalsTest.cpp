// The field references built before main carry their names and column 0.
#include "SOURCE/tables/FldRefGlobals.h"

#include <gtest/gtest.h>

namespace {

TEST(FldRefGlobals, NamesAndNumbersBeforeAnyResolution)
{
    const struct {
        const CFldRef* ref;
        const char* name;
    } refs[] = {{&gFldRefLastModi, "LASTMODI"}, {&gFldRefUserName, "USERNAME"}, {&gFldRefRecNo, "!RECNO"},
                {&gFldRefAll, "*"},             {&gFldRefEmpty1, ""},           {&gFldRefEmpty2, ""}};
    for (const auto& r : refs) {
        EXPECT_STREQ(r.ref->Name(), r.name);
        EXPECT_EQ(r.ref->FldNo(), 0) << r.name;
    }
}

} // namespace
