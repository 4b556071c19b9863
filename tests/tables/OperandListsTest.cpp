// The operand list of the search and filter dialogs: 6 or 12 operand texts
// and the choice of the selected line.
#include "SOURCE/tables/OperandLists.h"
#include "SOURCE/tables/SearchOperands.h"
#include "platform/kit/App.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"
#include "tests/base/BaseFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class OperandLists : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        OpenTraceFile();
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        const RCT rct{0, 0, 200, 300};
        mDlg = xvt_win_create(W_DOC, &rct, "Suchen", 0, NULL_WIN, 0, EM_ALL, nullptr, 0);
        const RCT box{10, 10, 150, 150};
        mList = xvt_ctl_create(WC_LBOX, &box, "", mDlg, 0, 1001);
        ASSERT_NE(mList, NULL_WIN);
    }
    void TearDown() override
    {
        xvt_app_destroy();
        BaseFixture::TearDown();
    }
    std::string Selected()
    {
        char buf[64];
        const char* text = xvt_list_get_elt(mList, xvt_list_get_sel_index(mList), buf, sizeof buf);
        return text ? text : "";
    }
    WINDOW mDlg = NULL_WIN;
    WINDOW mList = NULL_WIN;
};

TEST_F(OperandLists, FillsAndChoosesTheSelection)
{
    char op[64];
    FillOperandList(mDlg, 1001, 1, nullptr);
    EXPECT_EQ(xvt_list_count_all(mList), NUM_OPERANDS);
    EXPECT_EQ(xvt_list_get_sel_index(mList), 0) << "nothing current, nothing before: the first";

    std::string upper = OperandText(OP_GREATER, op);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    FillOperandList(mDlg, 1001, 1, upper.c_str());
    EXPECT_EQ(Selected(), OperandText(OP_GREATER, op)) << "found without regard to case";

    InitFilterOperands(mDlg, 1001, 3, "no such operand");
    EXPECT_EQ(xvt_list_count_all(mList), ALL_OPERANDS);
    EXPECT_EQ(Selected(), OperandText(OP_GREATER, op)) << "the previous selection stays";
    char line[64];
    ASSERT_NE(xvt_list_get_elt(mList, 11, line, sizeof line), nullptr);
    EXPECT_STREQ(line, OperandText(OP_NOTENDS, op));
}

TEST_F(OperandLists, MissingControlAsserts)
{
    FillOperandList(mDlg, 4711, 0, nullptr);
    std::fflush(gTraceFile);
    EXPECT_NE(TraceText().find("CTL_WIN(ctlId)"), std::string::npos);
}

} // namespace
