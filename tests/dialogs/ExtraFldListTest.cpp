// The extra choices of the field-selection lists: captions cut to 31
// characters, names from the caption or the field, lookup by field name,
// and the 65th entry refused with its assertion.
#include "SOURCE/dialogs/KyxDGlst.h"
#include "tests/base/BaseFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ExtraFldListTest : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        OpenTraceFile();
    }
};

TEST_F(ExtraFldListTest, CaptionsNamesAndTheFullList)
{
    CExtraFldList list;
    const std::string longCaption(40, 'x');
    EXPECT_EQ(1, list.Add(CFldRef("KNAM"), longCaption.c_str()));
    EXPECT_EQ(2, list.Add(CFldRef("GEOH"), nullptr));
    EXPECT_EQ(std::string(31, 'x'), list.Name(0));
    EXPECT_STREQ("GEOH", list.Name(1));
    EXPECT_EQ(10001, list.Find("geoh"));
    EXPECT_EQ(0, list.Find("ZUFLUSS"));
    for (int i = 3; i <= CExtraFldList::MAX_COUNT; ++i)
        ASSERT_EQ(i, list.Add(CFldRef("F"), "f"));
    const size_t before = TraceText().size();
    EXPECT_EQ(0, list.Add(CFldRef("LAST"), "last"));
    EXPECT_EQ(CExtraFldList::MAX_COUNT, list.mCount);
    EXPECT_NE(std::string::npos, TraceText().find("mCount < MAX_COUNT", before)) << TraceText();
    // Only entries 0 .. mCount - 1 have names.
    const size_t beforeName = TraceText().size();
    EXPECT_EQ(std::string(31, 'x'), list.Name(CExtraFldList::MAX_COUNT));
    EXPECT_NE(std::string::npos, TraceText().find("i >= 0 && i < mCount", beforeName));
    list.Clear();
    EXPECT_EQ(0, list.mCount);
    EXPECT_EQ(1, list.Add(CFldRef("KNAM"), ""));
    EXPECT_STREQ("KNAM", list.Name(0));
}

} // namespace
