// The pipe-type catalogue dialog over tables written by python3-dbf: its
// two list modes, the record dialog (inner diameter from outer diameter
// and wall thickness, the name built from its parts, OK storing numbers
// with a decimal comma, Cancel storing nothing), a new type unselected,
// all read back with python3-dbfread; and the count of the chosen types
// without a catalogue.
#include "SOURCE/catalogs/DbfDlog.h"
#include "SOURCE/catalogs/PipeTypeCount.h"
#include "SOURCE/catalogs/RohrTypListDlog.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/Inject.h"
#include "tests/catalogs/CatalogueDlogFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr const char* kTable = "ROHRTYP.DBF";
constexpr const char* kFields = "DN C(6); WERKSTOFF C(10); PN C(8); DA N(8,1); S N(6,1); DI N(8,1); BEM C(4); "
                                "NAME C(30); RAU N(6,3); OPT L; WERT N(6,1); WDZAHL N(6,2)";

long PipeEvents(WINDOW win, EVENT* ev)
{
    auto* dlg = reinterpret_cast<CRohrTypListDlog*>(xvt_vobj_get_data(win));
    return dlg ? dlg->EditEventHandler(win, ev) : 0;
}

class PipeTypeTest : public zlxtest::CatalogueDlogFixture {
protected:
    void SetUp() override
    {
        CatalogueDlogFixture::SetUp();
        Write(kTable, kFields,
              {"('', 'PE', 'SDR11', 110, 10, 0, 'x', 'alt', 0.1, True, 1, 11)",
               "('DN100', 'GGG', 'PN10', 118, 6.1, 105.8, '', 'DN100 GGG PN10', 0.1, False, 0, 0)"});
    }
    WINDOW Open(int32_t Rec)
    {
        mDlg.mDB = std::make_unique<CDbObj>();
        EXPECT_EQ(0, mDlg.mDB->Open(Master(kTable).c_str(), 0));
        mDlg.mCurRec = Rec;
        return CreateResDlg(PIPETYPE_DLG_RES, WD_MODELESS, EM_ALL, PipeEvents, long(&mDlg));
    }
    void CloseTable()
    {
        mDlg.mDB->Close();
        mDlg.mDB.reset();
    }
    CRohrTypListDlog mDlg{0};
};

// Outer diameter 110 and wall 10 give 90.0; a wall of 60 leaves the inner
// diameter as it was. With the nominal diameter blank the name starts with
// the outer diameter.
TEST_F(PipeTypeTest, InnerDiameterAndName)
{
    ASSERT_FALSE(HasFatalFailure());
    const WINDOW win = Open(0);
    ASSERT_NE(NULL_WIN, win);
    EXPECT_EQ("", Text(win, 101));
    EXPECT_EQ("alt", Text(win, 108));
    EXPECT_EQ("110.0", Text(win, 104));
    Type(win, 104, "110");
    Type(win, 105, "10");
    EXPECT_EQ("90.0", Text(win, 106));
    Type(win, 105, "60");
    EXPECT_EQ("90.0", Text(win, 106));
    Type(win, 105, "12,3");
    EXPECT_EQ("85.4", Text(win, 106));
    Press(win, 10);
    EXPECT_EQ("110 PE SDR11", Text(win, 108));
    Type(win, 101, "DN 100");
    Press(win, 10);
    EXPECT_EQ("DN 100 PE SDR11", Text(win, 108));
    Press(win, 2);
    EXPECT_FALSE(xvt_vobj_is_valid(win));
}

// OK writes every control into its field, a decimal comma as a point;
// Cancel (button or close box) writes nothing and answers 2.
TEST_F(PipeTypeTest, OkStoresTheFieldsAndCancelNothing)
{
    ASSERT_FALSE(HasFatalFailure());
    WINDOW win = Open(1);
    Type(win, 108, "ge\xe4ndert");
    Press(win, 2);
    EXPECT_EQ(2, gDlgData.Result);
    win = Open(1);
    Type(win, 108, "ge\xe4ndert");
    EVENT close = MakeEvent(E_CLOSE);
    xvt_win_dispatch_event(win, &close);
    EXPECT_FALSE(xvt_vobj_is_valid(win));
    EXPECT_EQ(2, gDlgData.Result);

    win = Open(0);
    Type(win, 104, "110");
    Type(win, 105, "10");
    Press(win, 10);
    Type(win, 109, "0,25");
    Type(win, 112, "17,6");
    Press(win, 1);
    EXPECT_FALSE(xvt_vobj_is_valid(win));
    EXPECT_EQ(1, gDlgData.Result);
    CloseTable();
    EXPECT_EQ((std::vector<std::string>{"'110 PE SDR11'", "'DN100 GGG PN10'"}), Column(kTable, "NAME"));
    EXPECT_EQ((std::vector<std::string>{"90.0", "105.8"}), Column(kTable, "DI"));
    EXPECT_EQ((std::vector<std::string>{"0.25", "0.1"}), Column(kTable, "RAU"));
    EXPECT_EQ((std::vector<std::string>{"17.6", "0.0"}), Column(kTable, "WDZAHL"));
    EXPECT_EQ((std::vector<std::string>{"True", "False"}), Column(kTable, "OPT"));
}

// Choosing only: the checked list without New, Edit and Delete. Editing:
// the plain list with them; New starts a type unselected.
TEST_F(PipeTypeTest, TheTwoListModesAndANewType)
{
    ASSERT_FALSE(HasFatalFailure());
    CRohrTypListDlog choose(1);
    EXPECT_EQ(10, choose.mActiveFld);
    EXPECT_NE(0u, choose.mAttribs & DBFDLG_READONLY);
    EXPECT_EQ(PIPETYPE_DLG_RES, choose.mEditDlgResID);
    CRohrTypListDlog edit(0);
    EXPECT_EQ(0, edit.mActiveFld);
    EXPECT_EQ(0u, edit.mAttribs & DBFDLG_READONLY);

    bool checkedList = false, newShown = true;
    kit::PostToGuiThread([&] {
        const WINDOW win = CurDbfListDlg();
        ASSERT_NE(NULL_WIN, win);
        checkedList = xvt_vobj_is_visible(xvt_win_get_ctl(win, 17));
        newShown = xvt_vobj_is_visible(xvt_win_get_ctl(win, 11));
        Press(win, 2);
    });
    EXPECT_EQ(0, choose.Run());
    EXPECT_TRUE(checkedList);
    EXPECT_FALSE(newShown);

    kit::PostToGuiThread([&] {
        const WINDOW win = CurDbfListDlg();
        ASSERT_NE(NULL_WIN, win);
        checkedList = xvt_vobj_is_visible(xvt_win_get_ctl(win, 17));
        newShown = xvt_vobj_is_visible(xvt_win_get_ctl(win, 11));
        Press(win, 11); // New: its record dialog ends unanswered
        Press(win, 1);
    });
    EXPECT_EQ(0, edit.Run());
    EXPECT_FALSE(checkedList);
    EXPECT_TRUE(newShown);
    EXPECT_EQ((std::vector<std::string>{"True", "False", "False"}), Column(kTable, "OPT"));
}

// Without a catalogue file the count and the dialog give -1, and no
// message is shown.
TEST_F(PipeTypeTest, NoCatalogueGivesMinusOneWithoutMessage)
{
    ASSERT_FALSE(HasFatalFailure());
    std::filesystem::remove(Master(kTable));
    const size_t before = Trace().size();
    EXPECT_EQ(-1, CountPipeTypes(1));
    EXPECT_EQ(-1, RunPipeTypeDlog(0));
    EXPECT_EQ(std::string::npos, Trace().find("Rohrtyp", before));
}

} // namespace
