// The chart definition lists: name from the language library, 500-byte
// records with nested line lists, the lines dialog, sorted, names checked
// only for the user's lists, and the window kind each serves.
#include "SOURCE/conflists/ChartDefList.h"
#include "SOURCE/conflists/ConfigLists.h"
#include "SOURCE/conflists/UserList.h"
#include "platform/os/CodePage.h"
#include "tests/base/BaseFixture.h"

#include <gtest/gtest.h>

#include <memory>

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

// The other lists of the run: name text, record size, nested lists, edit
// dialog, sorted, unique names, editor; none uses a check list box.
TEST_F(ChartDefListTest, ConfigurationListsOfTheRun)
{
    struct Case {
        std::unique_ptr<CStructArrDlg> list;
        int text, size, nested, dialog, sorted, unique, editor;
    };
    Case cases[] = {
        {std::make_unique<CStndFilter>(), 2312, 1790, 0, 0, 1, 1, 0},
        {std::make_unique<CKyxView>(), 2313, 830, 0, 99, 1, 1, 0},
        {std::make_unique<CReportList>(), 2315, 46, 1, 149, 1, 1, 0},
        {std::make_unique<CObjectSelectionsList>(), 2829, 36, 1, 401, 1, 1, 0},
        {std::make_unique<CLogoImageList>(), 2824, 780, 0, 0, 0, 0, 1},
        {std::make_unique<CUserList>(), 3741, 66, 0, 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        const CStructArrDlg& l = *c.list;
        EXPECT_STREQ(l.GetListName(), GetStr1(c.text)) << c.text;
        EXPECT_EQ(l.Size(), c.size) << c.text;
        EXPECT_EQ(l.mMaxNameLen, 30) << c.text;
        EXPECT_EQ(l.mDataIsStructArr, c.nested) << c.text;
        EXPECT_EQ(l.mArrEditDlogNo, c.dialog) << c.text;
        EXPECT_EQ(l.mSorted, c.sorted) << c.text;
        EXPECT_EQ(l.mUniqueNames, c.unique) << c.text;
        EXPECT_EQ(l.mOkCancel, c.editor) << c.text;
        EXPECT_EQ(l.mCheckedListBox, 0) << c.text;
    }
}

} // namespace
