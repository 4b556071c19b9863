// The chart definition lists: name from the language library, 500-byte
// records with nested line lists, the lines dialog, sorted, names checked
// only for the user's lists, and the window kind each serves.
#include "SOURCE/conflists/ChartDefList.h"
#include "platform/os/CodePage.h"
#include "tests/base/BaseFixture.h"

#include <gtest/gtest.h>

namespace {

class ChartDefListTest : public zlxtest::BaseFixture {};

TEST_F(ChartDefListTest, ListsOfBothWindowKinds)
{
    struct Case {
        int text;
        int kind;
        int user;
        const char* name;
    };
    const Case cases[] = {{3899, SPATIALCHARTWIN, 0, "Aktuelle Längenschnitt-Einstellungen"},
                          {2827, SPATIALCHARTWIN, 1, "Längenschnitte"},
                          {3891, TIMECHARTWIN, 0, "Aktuelle Zeitdiagramm-Einstellungen"},
                          {3892, TIMECHARTWIN, 1, "Zeitdiagramme"}};
    for (const Case& c : cases) {
        CChartDefList list(c.text, c.kind, c.user);
        // The library's texts are Windows-1252.
        EXPECT_STREQ(list.GetListName(), GetStr1(c.text)) << c.text;
        EXPECT_EQ(os::Utf8ToCp1252(c.name), list.GetListName()) << c.text;
        EXPECT_EQ(list.Size(), 500);
        EXPECT_EQ(list.mMaxNameLen, 30);
        EXPECT_EQ(list.mDataIsStructArr, 1);
        EXPECT_EQ(list.mArrEditDlogNo, 143);
        EXPECT_EQ(list.mSorted, 1);
        EXPECT_EQ(list.mUniqueNames, c.user);
        EXPECT_EQ(list.mOkCancel, 0);
        EXPECT_EQ(list.mCheckedListBox, 0);
        EXPECT_EQ(list.ChartKind(), c.kind);
        EXPECT_EQ(list.Count(), 0);
    }
}

} // namespace
