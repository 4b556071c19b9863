// An edit control limited to the length of a table field.
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/App.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"
#include "tests/tables/TablesFixture.h"

#include <gtest/gtest.h>

namespace {

class CtlHelpers : public zlxtest::TablesFixture {
protected:
    void SetUp() override
    {
        zlxtest::TablesFixture::SetUp();
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        const RCT rct{10, 10, 110, 40};
        mCtl = xvt_win_create(W_DOC, &rct, "edit", 0, NULL_WIN, 0, EM_ALL, nullptr, 0);
        ASSERT_NE(mCtl, NULL_WIN);
    }
    void TearDown() override
    {
        xvt_app_destroy();
        zlxtest::TablesFixture::TearDown();
    }
    WINDOW mCtl = NULL_WIN;
};

TEST_F(CtlHelpers, LimitFollowsTheFieldLength)
{
    const std::string path = MakeTable("KNOTEN.DBF", {{"KNAM", 'C', 12, 0}, {"HOEHE", 'N', 8, 2}}, {});
    CDbObj db;
    ASSERT_EQ(0, db.Open(path.c_str(), 1));
    LimitCtlToFldLen(&db, mCtl, 1);
    EXPECT_EQ(kit::GetEditTextLimit(mCtl), 12);
    LimitCtlToFldLen(&db, mCtl, 2);
    EXPECT_EQ(kit::GetEditTextLimit(mCtl), 8);
    LimitCtlToFldLen(&db, mCtl, 7);
    EXPECT_EQ(kit::GetEditTextLimit(mCtl), 8) << "an invalid field changes nothing";
    db.Close();
}

TEST_F(CtlHelpers, TableWithoutFileAsserts)
{
    CDbObj db;
    LimitCtlToFldLen(&db, mCtl, 1);
    EXPECT_NE(Trace().find("theDB->HasFile()"), std::string::npos);
    LimitCtlToFldLen(nullptr, mCtl, 1);
    EXPECT_NE(Trace().find("\"theDB\""), std::string::npos);
    EXPECT_EQ(kit::GetEditTextLimit(mCtl), 0);
}

} // namespace
