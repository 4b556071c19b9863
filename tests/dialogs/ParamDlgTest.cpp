// The parameter-record dialogs: the record into the controls and back, the
// change mark CALCDIRTY, read-only networks, times with a colon, missing
// parameters and the list parameters, each checked on disk by dbfread.
#include "tests/dialogs/ParamDlgFixture.h"

#include "SOURCE/dialogs/ParamDlg.h"
#include "SOURCE/dialogs/ParamHolder.h"
#include "SOURCE/dialogs/ResDialogs.h"

namespace {

// A dialog made for these tests: RAU (8), NEUSTART (24), LAM (23), ZEITVON
// (72), AIRTEMP (112) and KFAKT (143).
constexpr int kTestDlg = 4711;
const int kItems[] = {8, 24, 23, 72, 112, 143, 0};

class ParamDlg : public ParamDlgFixture {
protected:
    void SetUp() override
    {
        ParamDlgFixture::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        RegisterDlgLayout(kTestDlg, 300, 260);
        RegisterDlgControls(kTestDlg, {{WC_EDIT, 1008, {10, 10, 30, 100}, ""},
                                       {WC_CHECKBOX, 1024, {40, 10, 60, 100}, "Neustart"},
                                       {WC_LISTBUTTON, 1023, {70, 10, 90, 200}, ""},
                                       {WC_EDIT, 1072, {100, 10, 120, 100}, ""},
                                       {WC_EDIT, 1112, {130, 10, 150, 100}, ""},
                                       {WC_LISTBUTTON, 1143, {160, 10, 180, 200}, ""},
                                       {WC_PUSHBUTTON, 1, {200, 10, 220, 100}, "OK"},
                                       {WC_PUSHBUTTON, 2, {200, 110, 220, 200}, "Abbrechen"}});
        // No AIRTEMP column: its control is disabled and never read.
        Network('W', {"RAU:N:8:3", "NEUSTART:C:1", "LAM:N:2:0", "ZEITVON:N:6:2", "KFAKT:N:2:0", "CALCDIRTY:C:1"},
                 {"1.0", "N", "2", "8.15", "0", "F"});
    }
    void TearDown() override
    {
        RegisterDlgControls(kTestDlg, {});
        ParamDlgFixture::TearDown();
    }

    int Run()
    {
        CParamHolder holder;
        EXPECT_TRUE(holder.IsOpen());
        SetParamHolder(&holder);
        const int result = RunParamDlg(NULL_WIN, kTestDlg, &ParamDlgHandler, kItems, 0);
        SetParamHolder(nullptr);
        return result;
    }
};

TEST_F(ParamDlg, RecordIntoControlsAndBack)
{
    Open();
    OnOpen([](WINDOW dlg) {
        EXPECT_EQ("1.000", Text(dlg, 1008));
        EXPECT_FALSE(Checked(dlg, 1024));
        EXPECT_EQ(1, xvt_list_get_sel_index(Ctl(dlg, 1023))) << "LAM counts its lines from 1";
        EXPECT_EQ(0, xvt_list_get_sel_index(Ctl(dlg, 1143))) << "KFAKT counts them from 0";
        EXPECT_EQ("8:15", Text(dlg, 1072)) << "a time shows a colon";
        EXPECT_FALSE(Enabled(dlg, 1112)) << "the table has no AIRTEMP";
        EXPECT_TRUE(Enabled(dlg, 1));
        Type(dlg, 1072, "12:30");
        xvt_list_set_sel(Ctl(dlg, 1023), 2, true);
        xvt_list_set_sel(Ctl(dlg, 1143), 1, true);
        Click(dlg, 1);
    });
    EXPECT_EQ(1, Run());
    const auto rec = StoredParams();
    EXPECT_EQ("12.3", rec.at("ZEITVON")) << "12:30 is stored as 12.30";
    EXPECT_EQ("3", rec.at("LAM"));
    EXPECT_EQ("1", rec.at("KFAKT"));
    EXPECT_EQ("J", rec.at("CALCDIRTY")) << "a changed value marks the network";
    EXPECT_EQ(0u, rec.count("AIRTEMP"));
}

// Only a check box or a number written differently: nothing to calculate
// again. Any other change marks the network.
TEST_F(ParamDlg, ChangeMarkOnlyForChangedValues)
{
    struct Case {
        const char* rau;
        bool toggleRestart;
        const char* dirty;
    };
    for (const Case& c : {Case{"1.000", true, "F"}, Case{"1", false, "F"}, Case{"1,0", false, "F"},
                          Case{"1.5", false, "J"}}) {
        Open();
        OnOpen([c](WINDOW dlg) {
            Type(dlg, 1008, c.rau);
            if (c.toggleRestart)
                Click(dlg, 1024);
            Click(dlg, 1);
        });
        EXPECT_EQ(1, Run()) << c.rau;
        const auto rec = StoredParams();
        EXPECT_EQ(c.dirty, rec.at("CALCDIRTY")) << c.rau;
        EXPECT_EQ(c.toggleRestart ? "J" : "N", rec.at("NEUSTART")) << c.rau;
        mNetz->CloseNetwork();
        // The next case starts from the clean table again.
        Network('W', {"RAU:N:8:3", "NEUSTART:C:1", "LAM:N:2:0", "ZEITVON:N:6:2", "KFAKT:N:2:0", "CALCDIRTY:C:1"},
                 {"1.0", "N", "2", "8.15", "0", "F"});
    }
}

TEST_F(ParamDlg, ReadOnlyNetworkShowsValuesWithoutOk)
{
    Open(1);
    ASSERT_TRUE(mNetz->IsReadOnly());
    OnOpen([](WINDOW dlg) {
        EXPECT_EQ("1.000", Text(dlg, 1008));
        EXPECT_FALSE(Enabled(dlg, 1));
        Click(dlg, 2);
    });
    EXPECT_EQ(2, Run());
}

TEST_F(ParamDlg, CancelAndNobodyAnsweringWriteNothing)
{
    Open();
    OnOpen([](WINDOW dlg) {
        Type(dlg, 1008, "7");
        Click(dlg, 2);
    });
    EXPECT_EQ(2, Run());
    EXPECT_EQ(2, Run()) << "headless with nobody to answer: cancelled";
    EXPECT_EQ("1.0", StoredParams().at("RAU"));
    // Unattended, OK answers at once.
    kit::SetUnattended(true);
    EXPECT_EQ(1, Run());
    EXPECT_EQ(-1, RunParamDlg(NULL_WIN, 4712, &ParamDlgHandler, kItems, 0)) << "no template";
}

} // namespace
