// The multiple-record editor's sub entries over an area table whose
// entries (GEBIET) hold one record per load case (LASTFALL), read back by
// python3-dbfread: an entry opened gets the load cases it lacks, a deleted
// or renamed load case reaches every entry on OK, Cancel puts the records
// back and drops those added, a load case another one has is refused
// (2443), the last entry cannot be deleted and OK is refused while another
// record carries the entry's name (2866); an identifier that another
// entry has is asked (2838).
#include "SOURCE/catalogs/DbfDlog.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/elemdlg/DbfDlogMultipleEdit.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/DlgControls.h"
#include "tests/catalogs/CatalogueDlogFixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace zlxtest {
namespace {

constexpr int kAreaCatalogue = 14;
constexpr int kListDlg = 401;
constexpr int16_t kLoadCase = 2;
// The name column of the area catalogue, the entries' identifier.
constexpr int16_t kAreaName = 6;

// An area dialog whose load-case question answers from a script.
class CAreaDlog : public CDbfDlog {
public:
    CAreaDlog() : CDbfDlog(kAreaCatalogue, DBFDLG_GROUP) {}
    long EditEventHandler(WINDOW, EVENT*) override { return 1; }
    char* RecText(int32_t rec, char* buf) override
    {
        buf[0] = '\0';
        if (mDB->ReadRec(rec) >= 0)
            mDB->GetText(kLoadCase, buf);
        return buf;
    }
    int16_t SubNameFld() override { return kLoadCase; }
    int RecTextOk(int32_t rec, char* buf) override
    {
        if (mAnswers.empty())
            return 1;
        std::snprintf(buf, 256, "%s", mAnswers.front().c_str());
        mAnswers.pop_front();
        if (mDB->ReadRec(rec) < 0)
            return 1;
        mDB->PutText(kLoadCase, buf);
        return mDB->RewriteRec();
    }
    std::deque<std::string> mAnswers;
};

long ListEvents(WINDOW win, EVENT* ev)
{
    auto* list = reinterpret_cast<CStructArrDlg*>(xvt_vobj_get_data(win));
    return list ? list->EventHandler(win, ev) : 0;
}

class DbfDlogSubEntriesTest : public CatalogueDlogFixture {
protected:
    void SetUp() override
    {
        CatalogueDlogFixture::SetUp();
        Write("AREAS.DBF", "GEBIET C(10); LASTFALL C(10); MENGE N(10,2); W4 N(8,2); W5 N(8,2); NAME C(20)",
              {"('G1', 'Winter', 1, 0, 0, 'Nord')", "('G1', 'Sommer', 2, 0, 0, 'Nord')",
               "('G2', 'Winter', 3, 0, 0, 'Sued')", "('G2', 'Sommer', 4, 0, 0, 'Sued')",
               "('G2', 'Herbst', 5, 0, 0, 'Sued')"});
        ASSERT_FALSE(HasFatalFailure());
        mDlg = std::make_unique<CAreaDlog>();
        mDlg->mDB = std::make_unique<CDbObj>();
        ASSERT_EQ(0, mDlg->mDB->Open(Master("AREAS.DBF").c_str(), 0));
        ASSERT_TRUE(mDlg->mSortDBF);
        mDlg->mSortDBF->mDB = mDlg->mDB.get();
    }
    void TearDown() override
    {
        if (mWin != NULL_WIN && xvt_vobj_is_valid(mWin))
            xvt_vobj_destroy(mWin);
        mDlg.reset();
        CatalogueDlogFixture::TearDown();
    }

    // Opens the editor on the entry of record rec.
    WINDOW Open(CDbfDlogMultipleEdit& edit)
    {
        mWin = CreateResDlg(kListDlg, WD_MODELESS, EM_ALL, ListEvents, long(&edit));
        EXPECT_NE(mWin, NULL_WIN);
        return mWin;
    }
    // The list entry of a load case.
    int LineOf(CDbfDlogMultipleEdit& edit, const char* loadCase)
    {
        char text[256];
        for (int i = 0; i < edit.Count(); ++i)
            if (std::string(mDlg->RecText(edit.RecOf(i), text)) == loadCase)
                return i;
        return -1;
    }
    void Select(CDbfDlogMultipleEdit& edit, const char* loadCase)
    {
        const int entry = LineOf(edit, loadCase);
        ASSERT_GE(entry, 0) << loadCase;
        xvt_list_set_sel(xvt_win_get_ctl(mWin, 10), edit.LineOfEntry(entry), true);
        Press(mWin, 10);
    }
    // The live records as "GEBIET/LASTFALL" in record order, read back by
    // python3-dbfread after the table is closed.
    std::vector<std::string> Records()
    {
        mDlg->mDB->Close();
        const std::vector<std::string> areas = Column("AREAS.DBF", "GEBIET");
        const std::vector<std::string> cases = Column("AREAS.DBF", "LASTFALL");
        std::vector<std::string> rows;
        for (size_t i = 0; i < areas.size() && i < cases.size(); ++i)
            rows.push_back(areas[i].substr(1, areas[i].size() - 2) + "/" + cases[i].substr(1, cases[i].size() - 2));
        return rows;
    }

    std::unique_ptr<CAreaDlog> mDlg;
    WINDOW mWin = NULL_WIN;
};

using Rows = std::vector<std::string>;

TEST_F(DbfDlogSubEntriesTest, OpeningAddsTheMissingLoadCasesAndCancelDropsThem)
{
    CDbfDlogMultipleEdit edit(mDlg.get(), 0);
    Open(edit);
    EXPECT_EQ(edit.Count(), 3) << "Winter, Sommer and the Herbst added";
    EXPECT_EQ(mDlg->mDB->RecCount(), 6);
    EXPECT_GE(LineOf(edit, "Herbst"), 0);
    Press(mWin, 2);
    EXPECT_EQ(Records(), (Rows{"G1/Winter", "G1/Sommer", "G2/Winter", "G2/Sommer", "G2/Herbst"}));
}

TEST_F(DbfDlogSubEntriesTest, ADeletedLoadCaseAndARenamedOneReachEveryEntryOnOk)
{
    CDbfDlogMultipleEdit edit(mDlg.get(), 2);
    Open(edit);
    ASSERT_EQ(edit.Count(), 3);
    Select(edit, "Sommer");
    Press(mWin, 3);
    EXPECT_EQ(edit.Count(), 2);
    Select(edit, "Winter");
    mDlg->mAnswers = {"Frost"};
    Press(mWin, 5);
    Press(mWin, 1);
    EXPECT_FALSE(xvt_vobj_is_valid(mWin));
    EXPECT_EQ(Records(), (Rows{"G1/Frost", "G2/Frost", "G2/Herbst"}));
}

TEST_F(DbfDlogSubEntriesTest, ALoadCaseAnotherOneHasIsRefused)
{
    CDbfDlogMultipleEdit edit(mDlg.get(), 0);
    Open(edit);
    Select(edit, "Winter");
    mDlg->mAnswers = {"sommer"};
    Press(mWin, 5);
    EXPECT_NE(Trace().find("Der Name \"sommer\" existiert bereits."), std::string::npos);
    char text[256];
    EXPECT_STREQ(mDlg->RecText(0, text), "Winter") << "the record keeps its value";
    // A new entry with a load case that exists is refused as well; a new
    // one is added to this entry and, on OK, to no other.
    mDlg->mAnswers = {"HERBST"};
    Press(mWin, 4);
    EXPECT_EQ(edit.Count(), 3);
    mDlg->mAnswers = {"Fruehling"};
    Press(mWin, 4);
    EXPECT_EQ(edit.Count(), 4);
    Press(mWin, 1);
    EXPECT_EQ(Records(), (Rows{"G1/Winter", "G1/Sommer", "G2/Winter", "G2/Sommer", "G2/Herbst", "G1/Herbst",
                               "G1/Fruehling"}));
}

TEST_F(DbfDlogSubEntriesTest, TheLastEntryCannotBeDeleted)
{
    CDbfDlogMultipleEdit edit(mDlg.get(), 0);
    Open(edit);
    for (const char* loadCase : {"Winter", "Sommer"}) {
        Select(edit, loadCase);
        EXPECT_TRUE(Enabled(mWin, 3));
        Press(mWin, 3);
    }
    Select(edit, "Herbst");
    EXPECT_EQ(edit.Count(), 1);
    EXPECT_FALSE(Enabled(mWin, 3));
    Press(mWin, 2);
}

TEST_F(DbfDlogSubEntriesTest, OkIsRefusedWhileAnotherRecordCarriesTheName)
{
    CDbfDlogMultipleEdit edit(mDlg.get(), 0);
    Open(edit);
    CDbObj& db = *mDlg->mDB;
    ASSERT_EQ(db.Append(0, 1), 0);
    db.PutText(1, "g1");
    db.PutText(kLoadCase, "Extra");
    ASSERT_EQ(db.WriteNewRec(), 0);
    Press(mWin, 1);
    EXPECT_TRUE(xvt_vobj_is_valid(mWin));
    EXPECT_NE(Trace().find("ist schon in Datensatz 7 vergeben"), std::string::npos);
    Press(mWin, 2);
}

// The entry's identifier (its name column) on a record of another entry
// is asked with the identifier's own text; the unattended answer, the
// first button (Cancel), keeps the editor open.
TEST_F(DbfDlogSubEntriesTest, AnIdentifierOfAnotherEntryIsAskedInItsOwnWords)
{
    CDbObj& db = *mDlg->mDB;
    ASSERT_GE(db.ReadRec(2), 0);
    db.PutText(kAreaName, "Nord");
    ASSERT_EQ(db.RewriteRec(), 0);
    CDbfDlogMultipleEdit edit(mDlg.get(), 0);
    Open(edit);
    Press(mWin, 1);
    EXPECT_TRUE(xvt_vobj_is_valid(mWin));
    const std::string trace = Trace();
    EXPECT_NE(trace.find("Ein Eintrag \"Nord\" ist schon vorhanden"), std::string::npos) << trace;
    Press(mWin, 2);
}

} // namespace
} // namespace zlxtest
