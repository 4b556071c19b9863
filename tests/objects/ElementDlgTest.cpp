// The element dialog of the network element base over a catalogue (list of
// keys with an empty first line, the chosen key and its dependent fields),
// its field pages, local IDs of pasted records, and what the base chain
// asks of stations, consumers and charts before their classes exist.
#include "tests/objects/GraficObjFixture.h"

#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/charts/ChartRefresh.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/edit/Undo.h"
#include "SOURCE/edit/UndoStep.h"
#include "SOURCE/edit/PasteState.h"
#include "SOURCE/shell/ApplWin.h"
#include "SOURCE/elements/ConsumerNode.h"
#include "SOURCE/tables/CFldRef.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/NativeHook.h"
#include "platform/kit/Window.h"

#include <utility>

namespace zlxtest {
namespace {

// A catalogue of three pipe types whose dependent field is AKTIV.
class CFakeCatalogue : public CTypeTableDef {
public:
    explicit CFakeCatalogue(uint32_t attribs) : CTypeTableDef("PIPETYPE", 725, 0, "ROHRTYP.DBF", 'R', "TBL", 1, 0, 155, attribs)
    {
    }
    int ListKeys(std::vector<std::string>& keys) override
    {
        keys = {"DN100", "DN150", "DN200"};
        return 0;
    }
    int CopyToObj(int recNo, CGraficObjwDB* obj, WINDOW dlg) override
    {
        mCopies.emplace_back(recNo, dlg);
        if (dlg == NULL_WIN) {
            CFldRef dep("AKTIV");
            obj->SetStr(dep, std::string("R").append(std::to_string(recNo)).c_str());
        }
        return 0;
    }
    std::vector<std::pair<int, WINDOW>> mCopies;
};

// An element with one field page: NETZNR at id 1001, in layout 777.
class CPageObj : public CTestObj {
public:
    using CTestObj::CTestObj;
    CFldRef** DlgFldList1() override { return mFields; }
    CFldRef mNetzNr{"NETZNR"};
    CFldRef* mFields[2] = {&mNetzNr, nullptr};
};

class ElementDlgTest : public GraficObjFixture {
protected:
    void SetUp() override
    {
        GraficObjFixture::SetUp();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    }
    void TearDown() override
    {
        ClearTypeTableMatches();
        gTraceLevel = 0;
        gDlgCatalogueSel = -1;
        xvt_app_destroy();
        GraficObjFixture::TearDown();
    }

    static long Send(WINDOW win, int ctlId)
    {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(ctlId);
        return xvt_win_dispatch_event(win, &ev);
    }
    static std::string Line(WINDOW lbox, int n)
    {
        char buf[64] = {};
        xvt_list_get_elt(lbox, n, buf, sizeof buf);
        return buf;
    }
    // Opens the object's dialog; gives the dialog window.
    static WINDOW Open(CTestObj* obj)
    {
        obj->mLastDlg = NULL_WIN;
        EXPECT_EQ(obj->OpenEditDlg(), 0);
        return obj->mLastDlg;
    }
};

TEST_F(ElementDlgTest, CatalogueKeysAreListedChosenAndWritten)
{
    MakeTableType({{"K1", "A1", "", "", "dn150", "", ""}});
    CTestObj* obj = Obj(kWithTable, 1);
    CFakeCatalogue cat(TT_EMPTYLINE);
    EXPECT_EQ(obj->CKyxDrawObj::EditDlgNo(0), 0);
    SetTypeTableMatch(kWithTable, &cat, CFldRef("ZONE"));
    EXPECT_EQ(obj->CKyxDrawObj::EditDlgNo(0), 513);
    EXPECT_EQ(obj->CKyxDrawObj::EditDlgNo(1), 513);
    obj->mDlgNo = 513;

    WINDOW win = Open(obj);
    ASSERT_NE(win, NULL_WIN);
    const WINDOW lbox = xvt_win_get_ctl(win, DLG_CATALOGUE);
    ASSERT_EQ(xvt_list_count_all(lbox), 4);
    EXPECT_EQ(Line(lbox, 0), "<keine Auswahl>");
    EXPECT_EQ(Line(lbox, 3), "DN200");
    // The object's key, compared without case, selects its line.
    EXPECT_EQ(xvt_list_get_sel_index(lbox), 2);
    char title[128], desc[128];
    xvt_vobj_get_title(win, title, sizeof title);
    EXPECT_STREQ(title, obj->Describe(desc));

    // Choosing a line shows its values in the dialog only.
    xvt_list_set_sel(lbox, 3, true);
    Send(win, DLG_CATALOGUE);
    EXPECT_EQ(gDlgCatalogueSel, 2);
    ASSERT_EQ(cat.mCopies.size(), 1u);
    EXPECT_EQ(cat.mCopies[0], std::make_pair(2, win));
    EXPECT_EQ(Text(1, "AKTIV"), "");

    // OK writes the key and the dependent fields and closes.
    Send(win, DLG_OK);
    EXPECT_FALSE(xvt_vobj_is_valid(win));
    EXPECT_EQ(Text(1, "ZONE"), "DN200");
    EXPECT_EQ(Text(1, "AKTIV"), "R2");
    EXPECT_EQ(cat.mCopies.back(), std::make_pair(2, NULL_WIN));

    // The empty first line and apply write an empty key; the dialog stays.
    win = Open(obj);
    const WINDOW lbox2 = xvt_win_get_ctl(win, DLG_CATALOGUE);
    EXPECT_EQ(xvt_list_get_sel_index(lbox2), 3);
    xvt_list_set_sel(lbox2, 0, true);
    const size_t copies = cat.mCopies.size();
    Send(win, DLG_CATALOGUE); // the empty line copies nothing
    Send(win, DLG_APPLY);
    EXPECT_TRUE(xvt_vobj_is_valid(win));
    EXPECT_EQ(cat.mCopies.size(), copies);
    EXPECT_EQ(Text(1, "ZONE"), "");
    Send(win, DLG_CANCEL);
    EXPECT_FALSE(xvt_vobj_is_valid(win));

    // Without a key the empty line is selected.
    win = Open(obj);
    EXPECT_EQ(xvt_list_get_sel_index(xvt_win_get_ctl(win, DLG_CATALOGUE)), 0);
    xvt_vobj_destroy(win);
}

TEST_F(ElementDlgTest, CatalogueWithoutEmptyLineAndUnreadCatalogueFiles)
{
    MakeTableType({{"K1", "A1", "", "", "DN1", "", ""}});
    CTestObj* obj = Obj(kWithTable, 1);
    obj->mDlgNo = 513;
    CFakeCatalogue cat(0);
    SetTypeTableMatch(kWithTable, &cat, CFldRef("ZONE"));
    WINDOW win = Open(obj);
    const WINDOW lbox = xvt_win_get_ctl(win, DLG_CATALOGUE);
    EXPECT_EQ(xvt_list_count_all(lbox), 3);
    EXPECT_EQ(xvt_list_get_sel_index(lbox), 0); // "DN1" begins "DN100"
    xvt_list_set_sel(lbox, 1, true);
    Send(win, DLG_OK);
    EXPECT_EQ(Text(1, "ZONE"), "DN150");
    EXPECT_EQ(Text(1, "AKTIV"), "R1");

    // A catalogue whose file is missing lists nothing and says so;
    // OK with no line selected writes no key.
    CTypeTableDef plain("PIPETYPE", 725, 0, "ROHRTYP.DBF", 'R', "TBL", 1, 0, 155, 0);
    SetTypeTableMatch(kWithTable, &plain, CFldRef("ZONE"));
    win = Open(obj);
    EXPECT_EQ(xvt_list_count_all(xvt_win_get_ctl(win, DLG_CATALOGUE)), 0);
    EXPECT_NE(Trace().find("Catalogue PIPETYPE: its keys cannot be read"), std::string::npos);
    Send(win, DLG_OK);
    EXPECT_EQ(Text(1, "ZONE"), "DN150");
}

TEST_F(ElementDlgTest, ARejectedPageValueKeepsTheDialogOpen)
{
    MakeTableType({{"K1", "A1", "", "5", "", "", ""}});
    auto* obj = static_cast<CPageObj*>(Mngr(kWithTable).AddObj(std::make_unique<CPageObj>(&Mngr(kWithTable))));
    obj->ReadOwnRec();
    ASSERT_EQ(obj->RecNo(), 1);
    ASSERT_EQ(0, mTable->Append(0, 0));
    EXPECT_GE(mTable->Flush(), 0);
    RegisterDlgLayout(777, 300, 200);
    RegisterDlgControls(777, {{WC_EDIT, 1001, {10, 10, 30, 100}, ""},
                              {WC_PUSHBUTTON, DLG_OK, {50, 10, 70, 60}, "OK"},
                              {WC_PUSHBUTTON, DLG_CANCEL, {50, 70, 70, 120}, ""}});
    obj->mDlgNo = 777;
    // Object 2's record is the new one; give it a value to show.
    obj->SetInt(obj->mNetzNr, 8);
    const WINDOW win = Open(obj);
    const WINDOW edit = xvt_win_get_ctl(win, 1001);
    char text[32];
    EXPECT_STREQ(xvt_vobj_get_title(edit, text, sizeof text), "8");

    xvt_vobj_set_title(edit, "99999");
    EXPECT_EQ(Send(win, DLG_OK), 0);
    EXPECT_TRUE(xvt_vobj_is_valid(win));
    EXPECT_EQ(xvt_scr_get_focus_vobj(), edit);
    EXPECT_EQ(Text(2, "NETZNR"), "   8");

    xvt_vobj_set_title(edit, "17");
    EXPECT_EQ(Send(win, DLG_OK), 1);
    EXPECT_FALSE(xvt_vobj_is_valid(win));
    EXPECT_EQ(Text(2, "NETZNR"), "  17");
    EXPECT_EQ(Text(1, "NETZNR"), "5");
}

// A click's undo step ends with the click; an element dialog that the click
// opens is a user action of its own, whose writes are steps of their own.
// A user works beside the modeless dialog while the step closes; the modal
// dialog of a test run must not keep the step open either, or undoing the
// click would take the dialog's answers with it.
TEST_F(ElementDlgTest, TheDialogOfATestRunIsNoPartOfTheClickThatOpenedIt)
{
    MakeTableType({{"K1", "A1", "", "5", "", "", ""}});
    auto* obj = static_cast<CPageObj*>(Mngr(kWithTable).AddObj(std::make_unique<CPageObj>(&Mngr(kWithTable))));
    obj->ReadOwnRec();
    RegisterDlgLayout(777, 300, 200);
    RegisterDlgControls(777, {{WC_EDIT, 1001, {10, 10, 30, 100}, ""},
                              {WC_PUSHBUTTON, DLG_OK, {50, 10, 70, 60}, "OK"},
                              {WC_PUSHBUTTON, DLG_CANCEL, {50, 70, 70, 120}, ""}});
    obj->mDlgNo = 777;
    static int stateWhileOpen;
    stateWhileOpen = -1;
    // The answer of the waiting dialog: its OK, noting the step state.
    auto answer = [](kit::RawMsg& msg, long*) -> int {
        if (msg.kind == kit::RawKind::EnterIdle && xvt_vobj_is_valid(msg.win)) {
            stateWhileOpen = gUndoRecorder.StepState;
            Send(msg.win, DLG_OK);
        }
        return 1;
    };
    xvt_vobj_set_attr(NULL_WIN, ATTR_NATIVE_MSG_HOOK, reinterpret_cast<long>(+answer));

    gAutoTestRunning = 1;
    BeginUndoStepTitle("click");
    const WINDOW modal = Open(obj);
    EXPECT_FALSE(xvt_vobj_is_valid(modal)) << "the modal dialog was answered before the call returned";
    EXPECT_EQ(stateWhileOpen, 2) << "no step is open while the dialog takes its answers";

    // A user's dialog stays open beside the plan and leaves the step alone.
    gAutoTestRunning = 0;
    stateWhileOpen = -1;
    BeginUndoStepTitle("click");
    const WINDOW modeless = Open(obj);
    EXPECT_TRUE(xvt_vobj_is_valid(modeless));
    EXPECT_EQ(gUndoRecorder.StepState, 0);
    EXPECT_EQ(stateWhileOpen, -1);
    EndUndoStep(0);
    xvt_vobj_destroy(modeless);
    xvt_vobj_set_attr(NULL_WIN, ATTR_NATIVE_MSG_HOOK, 0);
}

TEST_F(ElementDlgTest, PastedLocalIDsStayUniqueInTheirType)
{
    CFldRef localFld("ZONE");
    mTypes->Get(kWithTable)->SetLocalIDFld(&localFld, nullptr);
    // The array starts afresh with its local-ID index, and the records'
    // IDs are filed as the network reading does.
    Mngr(kWithTable).Allocate(std::make_unique<CTestObj>(&Mngr(kWithTable)));
    MakeTableType({{"K1", "A1", "", "", "L1", "", ""},
                   {"K2", "A2", "", "", "L2", "", ""},
                   {"K3", "A3", "", "", "L1-A", "", ""},
                   {"K4", "A4", "", "", "LONGID12", "", ""}});
    for (int n = 1; n <= 4; ++n)
        Mngr(kWithTable).AddObjLocalID(Obj(kWithTable, n));
    gTraceLevel = 2;
    char snap[512];
    ASSERT_EQ(Obj(kWithTable, 1)->SaveToBuffer(snap, sizeof snap), 0);
    ASSERT_EQ(Obj(kWithTable, 2)->LoadFromBuffer(snap, sizeof snap), 0);
    EXPECT_EQ(Text(2, "KNAM"), "K1");
    EXPECT_EQ(Text(2, "ZONE"), "L1-B"); // L1 and L1-A are taken
    EXPECT_EQ(Text(1, "ZONE"), "L1");

    // An ID that cannot take a suffix within the column stays as it is
    // and the missing pattern is reported.
    ASSERT_EQ(Obj(kWithTable, 4)->SaveToBuffer(snap, sizeof snap), 0);
    ASSERT_EQ(Obj(kWithTable, 3)->LoadFromBuffer(snap, sizeof snap), 0);
    EXPECT_EQ(Text(3, "ZONE"), "LONGID12");
    EXPECT_NE(Trace().find("no local-ID pattern to draw a new local ID for object 3 from"), std::string::npos);
    // Without force and without a pattern nothing needs doing.
    EXPECT_EQ(Mngr(kWithTable).NewLocalID(Obj(kWithTable, 3), 0), 0);
    mTypes->Get(kWithTable)->SetLocalIDFld(nullptr, nullptr);
}

TEST_F(ElementDlgTest, ElementClassesNotBuiltYetSaySo)
{
    gTraceLevel = 2;
    // An object of the consumer code that hangs on no node highlights
    // itself.
    CTestObj* consumer = AddObjs(kNoTable, 1);
    consumer->mCode = CONSUMER_TYPECODE;
    EXPECT_EQ(consumer->HighLight(), 1);
    EXPECT_EQ(gGraphxState.HiLiteObj.Mngr, kNoTable);

    // Managers 45 and 60 hold a chart and a shown station around the
    // consumer.
    mNetz->mMaxObj = 60;
    CKyxObjArr charts(mTypes->Get(kNoTable), CHARTMNGR);
    CKyxObjArr stations(mTypes->Get(kNoTable), STATIONMNGR);
    for (CKyxObjArr* m : {&charts, &stations})
        m->Allocate(std::make_unique<CTestObj>(m));
    mNetz->mObjects[CHARTMNGR] = &charts;
    mNetz->mObjects[STATIONMNGR] = &stations;
    auto* station = static_cast<CTestObj*>(stations.AddObj(std::make_unique<CTestObj>(&stations)));
    station->mRect[0] = -100;
    station->mRect[1] = -100;
    station->mRect[2] = 100;
    station->mRect[3] = 100;
    station->SetShown(1);
    gApplWin.WinRect.Set(-200, -200, 200, 200);
    consumer->mRect[0] = 1; // strictly inside the station
    EXPECT_EQ(consumer->IsInView(), 1);
    gApplWin.WinRect.Set(0, 0, 0, 0);

    EXPECT_EQ(RefreshChartsOf(Obj(kNoTable, 1)), 0); // no chart yet
    // An object of the chart manager that is no chart object shows nothing.
    charts.AddObj(std::make_unique<CTestObj>(&charts));
    EXPECT_EQ(RefreshChartsOf(Obj(kNoTable, 1)), 0);
    mNetz->mObjects[CHARTMNGR] = nullptr;
    mNetz->mObjects[STATIONMNGR] = nullptr;
    mNetz->mMaxObj = 2;
}

} // namespace
} // namespace zlxtest
