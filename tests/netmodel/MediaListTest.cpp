// The media list: the medium predicates and families, the element types a
// medium leaves out, building (filtered) lists, the medium in force, the
// outside-calculation hooks that cannot run yet, and the choice dialog.
#include "tests/base/BaseFixture.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/CalcKind.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/extcalc/ExtCalcHooks.h"
#include "SOURCE/extcalc/MeroxaRun.h"
#include "SOURCE/extcalc/QzvPrepare.h"
#include "SOURCE/extcalc/QzvResults.h"
#include "SOURCE/extcalc/QzvRun.h"
#include "SOURCE/extcalc/SwmmRun.h"
#include "SOURCE/extcalc/WaterQuality.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/MediaMaster.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <cstring>
#include <memory>
#include <string>

namespace zlxtest {
namespace {

class MediaListTest : public BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        mList = std::make_unique<CMediaList>(nullptr, nullptr);
        gMediaList = mList.get();
    }
    void TearDown() override
    {
        gMediaList = nullptr;
        mList.reset();
        SetMediumOverride(nullptr);
        SetCalcKind(nullptr, 0);
        gCurMedium = 0;
        BaseFixture::TearDown();
    }

    static std::string Letters(CMediaList& List)
    {
        std::string s;
        for (int i = 0; i < List.Count(); ++i)
            s += List.Def(i)->Medium;
        return s;
    }

    std::unique_ptr<CMediaList> mList;
};

TEST_F(MediaListTest, PredicatesHoldExactlyTheirLetters)
{
    struct Case {
        int (*Pred)(char);
        const char* Letters;
    };
    const Case cases[] = {{IsGasMedium, "AGIP"},          {IsWaterMedium, "OQRW"},  {IsThermalMedium, "CDFHT"},
                          {IsSteamMedium, "DH"},          {IsCoolingMedium, "CK"},  {IsElectricMedium, "EV"},
                          {IsSWMMMedium, "S"},            {IsSEMedium, "AHKRT"},    {IsOptimisationMedium, "OPV"}};
    for (const Case& c : cases)
        for (char m = 'A'; m <= 'Z'; ++m)
            EXPECT_EQ(c.Pred(m), std::strchr(c.Letters, m) ? 1 : 0) << c.Letters << " " << m;
    EXPECT_EQ(IsGasMedium(0), 0);
}

TEST_F(MediaListTest, FamiliesAndTheirMasterKeys)
{
    const std::pair<char, char> base[] = {{'K', 'C'}, {'C', 'C'}, {'T', 'F'}, {'I', 'G'}, {'V', 'V'},
                                          {'R', 'W'}, {'H', 'D'}, {'E', 'E'}, {'S', 'S'}, {'O', 'W'}};
    for (auto [m, b] : base)
        EXPECT_EQ(BaseMedium(m), b) << m;
    EXPECT_STREQ(BaseMediumMasterKey('C'), "HEATING");
    EXPECT_STREQ(BaseMediumMasterKey('K'), "COOL");
    EXPECT_STREQ(BaseMediumMasterKey('V'), "ELECTRIC");
    EXPECT_STREQ(BaseMediumMasterKey('S'), "SWMM");
    EXPECT_STREQ(BaseMediumMasterKey('P'), "GAS");
    EXPECT_STREQ(BaseMediumMasterKey('X'), "");
}

TEST_F(MediaListTest, TypesUnusedInAMedium)
{
    struct Case {
        uint16_t Typ;
        char Medium;
        int Unused;
    };
    const Case cases[] = {{46, 'W', 1}, {6, 'S', 0}, {6, 'G', 1}, {6, 'R', 0}, {35, 'F', 1}, {35, 'G', 0},
                          {42, 'G', 1}, {42, 'E', 0}, {3, 'V', 1}, {31, 'W', 1}, {31, 'T', 0}, {48, 'S', 0},
                          {48, 'W', 1}, {7, 'S', 1}, {66, 'O', 0}, {66, 'W', 1}, {70, 'K', 0}, {70, 'C', 1},
                          {1, 'G', 0},  {2, 'E', 0}};
    for (const Case& c : cases)
        EXPECT_EQ(IsTypeUnusedInMedium(c.Typ, c.Medium), c.Unused) << c.Typ << " " << c.Medium;
    EXPECT_EQ(IsTypeUnusedInNetwork(1), 1); // no network open
}

TEST_F(MediaListTest, FullListInOrderWithNamesKeysAndHooks)
{
    EXPECT_EQ(Letters(*mList), MEDIA_LETTERS);
    EXPECT_STREQ(mList->GetListName(), "Medien");
    const MediumDef* g = mList->Get('G', 1);
    ASSERT_NE(g, nullptr);
    EXPECT_STREQ(g->Name, "Gas");
    EXPECT_STREQ(g->Key, "GAS");
    EXPECT_STREQ(g->Ext, "DBF");
    EXPECT_EQ(g->Run, nullptr);
    for (char m : {'E', 'V'}) {
        const MediumDef* e = mList->Get(m, 1);
        EXPECT_EQ(e->WriteInput, &QzvPrepareCalc);
        EXPECT_EQ(e->Run, &QzvStartCalc);
        EXPECT_EQ(e->ReadResults, &QzvReadResults);
        EXPECT_EQ(e->ShowResults, &QzvShowResults);
        EXPECT_EQ(e->Flags, 1);
    }
    EXPECT_EQ(mList->Get('S', 1)->WriteInput, &PrepareSWMMRun);
    EXPECT_EQ(mList->Get('S', 1)->ShowResults, &ShowSWMMResults);
    EXPECT_STREQ(GetMediumName('F'), "Fernw\xe4rme"); // Windows-1252
    EXPECT_STREQ(GetMediumName('X'), "???");
    EXPECT_EQ(mList->Get('X', 1), nullptr);
    EXPECT_EQ(mList->Get('*', 1), nullptr);
}

TEST_F(MediaListTest, FilterKeepsListOrderAndAppendsAllMedia)
{
    CMediaList filtered("*WG", "Auswahl");
    EXPECT_EQ(Letters(filtered), "GW*");
    EXPECT_STREQ(filtered.GetListName(), "Auswahl");
    EXPECT_STREQ(filtered.Def(2)->Name, "Alle Medien");
    EXPECT_STREQ(filtered.Def(2)->Key, "?");
    CMediaList noStar("VE", nullptr);
    EXPECT_EQ(Letters(noStar), "EV");
}

TEST_F(MediaListTest, MediumInForce)
{
    EXPECT_EQ(GetCurMediumDef(), nullptr); // no network manager: no medium
    SetCalcKind(nullptr, CALCKIND_TRANSIENTGAS);
    ASSERT_NE(GetCurMediumDef(), nullptr);
    EXPECT_EQ(GetCurMediumDef()->Medium, 'I');
    EXPECT_STREQ(GetCurMediumDef()->Key, "MEROXA");
    EXPECT_EQ(GetCurMediumDef()->ShowResults, nullptr);
    SetCalcKind(nullptr, CALCKIND_WATERQUALITY);
    EXPECT_EQ(GetCurMediumDef()->Medium, 'Q');
    EXPECT_EQ(GetCurMediumDef()->Run, &RunWQ);
    SetMediumOverride(mList->Get('S', 1));
    EXPECT_EQ(GetCurMediumDef()->Medium, 'S');
    UseTransientGasMedium();
    SetCalcKind(nullptr, 0);
    EXPECT_EQ(GetCurMediumDef()->Medium, 'I');
}

// Without a network, a program directory or a built exchange every hook
// must fail, so that no calculation starts and no result counts as read.
TEST_F(MediaListTest, OutsideCalculationHooksFail)
{
    for (MediumHook h : {PrepareSWMMRun, RunSWMM, ReadSWMMResults, ShowSWMMResults, MEROXAPrepare, MEROXARun, MEROXAReadResults})
        EXPECT_NE(h(), 0);
}

class MediaChoiceTest : public MediaListTest {
protected:
    void SetUp() override
    {
        MediaListTest::SetUp();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    }
    void TearDown() override
    {
        xvt_app_destroy();
        MediaListTest::TearDown();
    }
    void Click(int Id)
    {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(Id);
        xvt_win_dispatch_event(mList->GetWin(), &ev);
    }
    WINDOW Ctl(int Id) { return xvt_win_get_ctl(mList->GetWin(), Id); }
};

TEST_F(MediaChoiceTest, EmptyLetterStringChoosesEveryMedium)
{
    char letters[MEDIA_CHOICE_LEN] = "";
    mList->OpenDlog(letters, 1);
    ASSERT_NE(mList->GetWin(), NULL_WIN);
    EXPECT_TRUE(xvt_vobj_is_visible(Ctl(SADLG_CHECK1)));
    EXPECT_FALSE(xvt_vobj_is_visible(Ctl(SADLG_NEW)));
    Click(SADLG_OK);
    EXPECT_EQ(mList->GetWin(), NULL_WIN);
    EXPECT_STREQ(letters, MEDIA_LETTERS);
    EXPECT_EQ(gDlgData.Result, 1);
}

TEST_F(MediaChoiceTest, UntickingALineDropsItsLetter)
{
    char letters[MEDIA_CHOICE_LEN] = "WGE";
    mList->OpenDlog(letters, 1);
    char line[64];
    EXPECT_STREQ(xvt_list_get_elt(Ctl(SADLG_LIST), 0, line, sizeof line), "Gas");
    EXPECT_STREQ(xvt_list_get_elt(Ctl(SADLG_LIST), 2, line, sizeof line), "{Fernw\xe4rme}");
    xvt_list_set_sel(Ctl(SADLG_LIST), 1, true); // water
    Click(SADLG_CHECK1);                         // untick it
    EXPECT_STREQ(xvt_list_get_elt(Ctl(SADLG_LIST), 1, line, sizeof line), "{Wasser}");
    Click(SADLG_OK);
    EXPECT_STREQ(letters, "GE");
}

TEST_F(MediaChoiceTest, SingleChoicePreselectsTheCurrentMedium)
{
    gCurMedium = 'D';
    mList->OpenDlog(nullptr, 1);
    EXPECT_EQ(mList->SelEntry(), 3);
    EXPECT_TRUE(xvt_vobj_is_visible(Ctl(SADLG_CHECK2)));
    Click(SADLG_CHECK2);
    Click(SADLG_OK);
    EXPECT_EQ(mList->ChosenMedium(), 'D');
    EXPECT_EQ(gMediaKeepNetData, 1);

    // The list opens on line 0; with no line selected the chooser stays
    // open on OK.
    gCurMedium = 0;
    mList->OpenDlog(nullptr, 1);
    EXPECT_EQ(mList->ListSelLine(), 0);
    xvt_list_set_sel(mList->ListCtl(), 0, false);
    Click(SADLG_OK);
    EXPECT_NE(mList->GetWin(), NULL_WIN);
    Click(SADLG_CANCEL);
    EXPECT_EQ(mList->ChosenMedium(), 0);
    EXPECT_EQ(gDlgData.Result, 2);
}

TEST_F(MediaChoiceTest, KeepDataBoxOnlyForTheOpenNetworksMedium)
{
    // With details shown, the "keep the network's data" box takes input
    // only for the medium of an open network; no network is open here.
    const int level = gTraceLevel;
    gTraceLevel = 1;
    gCurMedium = 'D';
    mList->OpenDlog(nullptr, 1);
    EXPECT_TRUE(xvt_vobj_is_visible(Ctl(SADLG_CHECK2)));
    EXPECT_FALSE(xvt_vobj_is_enabled(Ctl(SADLG_CHECK2)));
    char info[128];
    EXPECT_NE(std::strstr(xvt_vobj_get_title(Ctl(SADLG_INFO), info, sizeof info), "Buchstabe: D"), nullptr);
    Click(SADLG_CANCEL);
    gTraceLevel = level;
}

TEST_F(MediaChoiceTest, ModalRunWithoutAnAnswerIsCancelled)
{
    EXPECT_EQ(mList->OpenDlog(nullptr, 0), 2);
    EXPECT_EQ(mList->GetWin(), NULL_WIN);
    EXPECT_EQ(mList->ChosenMedium(), 0);

    // An answer queued for the running dialog is taken.
    kit::PostToGuiThread([this] {
        xvt_list_set_sel(Ctl(SADLG_LIST), 5, true);
        Click(SADLG_OK);
    });
    EXPECT_EQ(mList->OpenDlog(nullptr, 0), 1);
    EXPECT_EQ(mList->ChosenMedium(), 'S');
}

} // namespace
} // namespace zlxtest
