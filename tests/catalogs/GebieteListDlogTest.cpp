// The consumption-area dialog over a GEBIET.DBF that python3-dbf writes and
// python3-dbfread reads back: the check that every area has every load
// case, the entry line of a record, a new record without amount, the
// record dialog's amount and temperature with their check boxes, the wind
// class and federal state from their lists, and the question for a new
// load case.
#include "SOURCE/catalogs/GebieteListDlog.h"
#include "SOURCE/dialogs/InputDlogs.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/loadprof/TumHolidays.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/DlgControls.h"
#include "tests/catalogs/CatalogueDlogFixture.h"
#include "tests/loadprof/StatesFolderScope.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zlxtest {
namespace {

constexpr const char* kFields = "GEBIET C(10); LASTFALL C(10); MENGE N(12,3); W4 N(10,2); W5 N(10,2); NAME C(20); "
                                "TEXT C(20); TEMP N(6,1); WINDKLASSE N(3,0); BUNDESLAND C(4); W11 N(10,2)";

// A record: area, load case, name, then amount and temperature as Python
// literals.
std::string Row(const char* area, const char* loadCase, const char* name, const char* amount = "-1",
                const char* temp = "None", const char* wind = "None", const char* state = "")
{
    return std::string("('") + area + "', '" + loadCase + "', " + amount + ", None, None, '" + name + "', '', " +
           temp + ", " + wind + ", '" + state + "', None)";
}

long AreaEvents(WINDOW win, EVENT* ev)
{
    auto* dlg = reinterpret_cast<CGebieteListDlog*>(xvt_vobj_get_data(win));
    return dlg ? dlg->EditEventHandler(win, ev) : 0;
}

class AreaDlogTest : public CatalogueDlogFixture {
protected:
    void TearDown() override
    {
        if (mWin != NULL_WIN && xvt_vobj_is_valid(mWin))
            xvt_vobj_destroy(mWin);
        mDlg.reset();
        CatalogueDlogFixture::TearDown();
    }
    void Open(const std::vector<std::string>& rows)
    {
        Write("GEBIET.DBF", kFields, rows);
        ASSERT_FALSE(HasFatalFailure());
        mDlg = std::make_unique<CGebieteListDlog>();
        mDlg->mDB = std::make_unique<CDbObj>();
        ASSERT_EQ(0, mDlg->mDB->Open(Master("GEBIET.DBF").c_str(), 0));
    }
    void Edit(int32_t rec)
    {
        mDlg->mCurRec = rec;
        mWin = CreateResDlg(AREA_DLG_RES, WD_MODELESS, EM_ALL, AreaEvents, long(mDlg.get()));
        ASSERT_NE(NULL_WIN, mWin);
    }
    void Send(int type)
    {
        EVENT ev = MakeEvent(type);
        xvt_win_dispatch_event(mWin, &ev);
    }
    bool Checked(int id) { return xvt_ctl_is_checked(xvt_win_get_ctl(mWin, id)); }
    // A column as python3-dbfread reads it once the table is closed.
    std::vector<std::string> Read(const char* field)
    {
        mDlg->mDB->Close();
        return Column("GEBIET.DBF", field);
    }

    std::unique_ptr<CGebieteListDlog> mDlg;
    WINDOW mWin = NULL_WIN;
};

using Texts = std::vector<std::string>;

TEST_F(AreaDlogTest, TheCheckListsEveryAreaThatLacksALoadCaseOfTheTable)
{
    const std::string head = GetStr1(3849);
    const struct {
        std::vector<std::string> rows;
        std::string missing; // empty: the check passes
    } cases[] = {
        {{Row("G1", "1", "A"), Row("G1", "2", "A"), Row("G2", "1", "B")}, "B:2"},
        // Without a name the area is checked under its identifier.
        {{Row("G1", "1", "A"), Row("G1", "2", "A"), Row("G2", "1", "B"), Row("G3", "1", "")}, "B:2; G3:2"},
        {{Row("G1", "W", "A"), Row("G2", "S", "B")}, "A:S; B:W"},
        {{Row("G1", "1", "A"), Row("G1", "2", "A"), Row("G2", "2", "B"), Row("G2", "1", "B")}, ""},
    };
    for (const auto& c : cases) {
        Open(c.rows);
        ASSERT_FALSE(HasFatalFailure());
        char msg[256] = {};
        const int ok = mDlg->CheckData(msg, sizeof msg - 1);
        EXPECT_EQ(ok, c.missing.empty() ? 1 : 0) << c.missing;
        EXPECT_EQ(msg, c.missing.empty() ? std::string() : head + c.missing);
        mDlg.reset();
    }
    // A record marked deleted goes with the pack after the check: its load
    // case is missing, and a load case only it has is asked of no one.
    Open({Row("G1", "1", "A"), Row("G1", "2", "A"), Row("G2", "1", "B"), Row("G2", "2", "B"), Row("G3", "3", "C")});
    ASSERT_FALSE(HasFatalFailure());
    for (const int32_t rec : {3, 4}) {
        mDlg->mDB->ReadRec(rec);
        mDlg->mDB->SetDel();
        ASSERT_GE(mDlg->mDB->Flush(), 0);
    }
    char deleted[256] = {};
    EXPECT_EQ(0, mDlg->CheckData(deleted, sizeof deleted - 1));
    EXPECT_EQ(deleted, head + "B:2");
    mDlg.reset();
    // A message longer than the buffer is cut there.
    Open({Row("G1", "1", "A"), Row("G1", "2", "A"), Row("G2", "1", "B")});
    char small[8] = {};
    EXPECT_EQ(0, mDlg->CheckData(small, 5));
    EXPECT_EQ(std::string(small), head.substr(0, 4));
}

TEST_F(AreaDlogTest, TheEntryLineShowsAmountAndTemperatureOnlyWhenGiven)
{
    Open({Row("G1", "Winter", "A"), Row("G1", "Sommer", "A", "12.5", "7"), Row("G1", "Herbst", "A", "0")});
    ASSERT_FALSE(HasFatalFailure());
    const std::string unit = UnitPlaceholderText("StrLsm3");
    char text[256];
    EXPECT_STREQ(mDlg->RecText(0, text), "Winter:");
    EXPECT_EQ(std::string(mDlg->RecText(1, text)), "Sommer: 12.500000 " + unit + " 7.000000 \xB0" "C");
    EXPECT_EQ(std::string(mDlg->RecText(2, text)), "Herbst: 0.000000 " + unit);
    EXPECT_EQ(2, mDlg->SubNameFld());
    EXPECT_EQ(1, mDlg->IsSpecialFld(103));
    EXPECT_EQ(0, mDlg->IsSpecialFld(108));
}

TEST_F(AreaDlogTest, ANewRecordStartsWithoutAmount)
{
    Open({Row("G1", "1", "A", "5")});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(0, mDlg->mDB->Append(0, 1));
    ASSERT_EQ(0, mDlg->mDB->WriteNewRec());
    mDlg->InitNewRec(1);
    EXPECT_EQ(Read("MENGE"), (Texts{"5.0", "-1.0"}));
}

TEST_F(AreaDlogTest, AmountAndTemperatureAreStoredOnlyWhileTheirBoxesAreChecked)
{
    Open({Row("G1", "1", "A"), Row("G1", "2", "A", "30", "12.5")});
    ASSERT_FALSE(HasFatalFailure());
    Edit(0);
    EXPECT_FALSE(Checked(1103));
    EXPECT_FALSE(Enabled(mWin, 103));
    EXPECT_FALSE(Checked(1108));
    EXPECT_FALSE(Enabled(mWin, 108));
    Press(mWin, 1103);
    EXPECT_TRUE(Enabled(mWin, 103));
    Type(mWin, 103, "250,5");
    Press(mWin, 1108);
    Type(mWin, 108, "-3");
    Press(mWin, 50);
    EXPECT_TRUE(xvt_vobj_is_valid(mWin)) << "Apply keeps the dialog open";
    // Unchecked again: no amount (-1) and no temperature (blank).
    Press(mWin, 1103);
    EXPECT_FALSE(Enabled(mWin, 103));
    Press(mWin, 1);
    EXPECT_FALSE(xvt_vobj_is_valid(mWin));
    mWin = NULL_WIN;
    Edit(1);
    EXPECT_TRUE(Checked(1103));
    EXPECT_EQ(Text(mWin, 103), "30");
    EXPECT_EQ(Text(mWin, 108), "12.5");
    Press(mWin, 1108);
    Press(mWin, 50);
    EXPECT_EQ(Read("MENGE"), (Texts{"-1.0", "30.0"}));
    EXPECT_EQ(Column("GEBIET.DBF", "TEMP"), (Texts{"-3.0", "None"}));
}

TEST_F(AreaDlogTest, WindClassAndStateComeFromTheirListsAndGoBlankWhenUnchecked)
{
    const zlxtest::StatesFolderScope states(mScratch.path());
    std::filesystem::create_directories("TUMProf");
    mScratch.write("TUMProf/BUNLAND.csv", "1;BY;Bayern\r\n2;BE;Berlin\r\n3;BW;Baden-W\xFCrttemberg\r\n");
    ASSERT_EQ(0, LoadStatesAndHolidays());
    Open({Row("G1", "1", "A", "-1", "None", "1", "BE"), Row("G2", "1", "B")});
    ASSERT_FALSE(HasFatalFailure());
    Edit(0);
    Send(E_USER + 1);
    const WINDOW wind = xvt_win_get_ctl(mWin, 109);
    const WINDOW state = xvt_win_get_ctl(mWin, 110);
    ASSERT_EQ(5, xvt_list_count_all(wind));
    EXPECT_EQ(3, xvt_list_get_sel_index(wind)) << "wind class 1 is line 3";
    ASSERT_EQ(3, xvt_list_count_all(state));
    EXPECT_EQ(2, xvt_list_get_sel_index(state)) << "Baden-Wuerttemberg, Bayern, Berlin";
    EXPECT_TRUE(Checked(1109));
    EXPECT_TRUE(Checked(1110));
    EXPECT_EQ(Text(mWin, 101), "G1");
    // Wind class -2 (line 0) and Baden-Wuerttemberg (line 0) stored.
    xvt_list_set_sel(wind, 0, true);
    xvt_list_set_sel(state, 0, true);
    Send(E_USER + 2);
    Press(mWin, 2);
    mWin = NULL_WIN;
    // The second area: nothing selected shows, boxes unchecked store blanks.
    Edit(1);
    Send(E_USER + 1);
    EXPECT_FALSE(Checked(1109));
    EXPECT_FALSE(Enabled(mWin, 109));
    EXPECT_FALSE(Checked(1110));
    Type(mWin, 106, "Nord");
    Send(E_USER + 2);
    EXPECT_EQ(Read("WINDKLASSE"), (Texts{"-2", "None"}));
    EXPECT_EQ(Column("GEBIET.DBF", "BUNDESLAND"), (Texts{"'BW'", "''"}));
    EXPECT_EQ(Column("GEBIET.DBF", "NAME"), (Texts{"'A'", "'Nord'"}));
}

TEST_F(AreaDlogTest, TheLoadCaseOfANewRecordIsAskedForAndACancelKeepsTheRecord)
{
    Open({Row("G1", "Winter", "A")});
    ASSERT_FALSE(HasFatalFailure());
    const auto answer = [](const char* text) {
        kit::PostToGuiThread([text] {
            const WINDOW dlg = StrDlogWin();
            if (text)
                xvt_vobj_set_title(xvt_win_get_ctl(dlg, STRDLG_EDIT), text);
            Press(dlg, text ? 1 : 2);
        });
    };
    char buf[256] = {};
    answer(nullptr);
    EXPECT_NE(0, mDlg->RecTextOk(0, buf));
    answer("Sommer");
    EXPECT_EQ(0, mDlg->RecTextOk(0, buf));
    EXPECT_STREQ(buf, "Sommer");
    EXPECT_EQ(Read("LASTFALL"), (Texts{"'Sommer'"}));
}

} // namespace
} // namespace zlxtest
