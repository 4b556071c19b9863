// The network element base: deleting and restoring elements with and
// without a table (checked with dbfread), the nested-delete guard,
// dependants, the repaint area and the element dialog.
#include "tests/objects/GraficObjFixture.h"

#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "platform/kit/App.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"
#include "tests/support/Oracle.h"

namespace zlxtest {
namespace {

class KyxDrawObjTest : public GraficObjFixture {
protected:
    void TearDown() override
    {
        sgDeleteSoloState = 0;
        gDontAskDelete = 0;
        GraficObjFixture::TearDown();
    }

    // Deleted flag, OPTSTATUS and KNAM of every record, read by dbfread.
    std::string ReadBack()
    {
        EXPECT_GE(mTable->Flush(), 0);
        std::string out;
        const std::string script = "import dbfread,sys\n"
                                   "t=dbfread.DBF(sys.argv[1],load=True)\n"
                                   "print(len(t.records),len(t.deleted))\n"
                                   "for r in t.deleted: print('D',r['KNAM'],r['OPTSTATUS'])\n"
                                   "for r in t.records: print('R',r['KNAM'],r['OPTSTATUS'])\n";
        EXPECT_EQ(RunCapture({kPython, "-c", script, mPath}, out), 0);
        return out;
    }
};

TEST_F(KyxDrawObjTest, DeleteAndRestoreAnElementWithATable)
{
    ZLX_REQUIRE_ORACLE(kPython);
    MakeTableType({{"K1", "A1", "", "", "", "", ""}, {"K2", "A2", "", "", "", "", ""}});
    CTestObj* obj = Obj(kWithTable, 2);
    obj->SetShown(1);
    obj->SetSelected(1);
    EXPECT_EQ(obj->DeleteSolo(), 0);
    EXPECT_EQ(obj->IsDeleted(), 1);
    EXPECT_EQ(obj->IsShown(), 0);
    EXPECT_EQ(obj->Selected(), 0);
    EXPECT_EQ(Mngr(kWithTable).mCount, 2);
    EXPECT_EQ(ReadBack(), "1 1\nD K2 L\nR K1 \n");

    EXPECT_EQ(obj->Restore(), 0);
    EXPECT_EQ(obj->IsDeleted(), 0);
    EXPECT_EQ(obj->IsShown(), 1);
    EXPECT_EQ(ReadBack(), "2 0\nR K1 \nR K2 R\n");
}

TEST_F(KyxDrawObjTest, NestedDeleteSoloIsRefused)
{
    CTestObj* obj = AddObjs(kNoTable, 1);
    sgDeleteSoloState = 1;
    EXPECT_EQ(obj->DeleteSolo(), -1);
    EXPECT_EQ(Mngr(kNoTable).mCount, 1);
    EXPECT_NE(Trace().find("! sgDeleteSoloState"), std::string::npos);
}

TEST_F(KyxDrawObjTest, DeletingWithoutATableRemovesAndDependantsGoFirst)
{
    // Type 2 objects hang on type 1 objects.
    mTypes->Get(kWithTable)->AddParent(kNoTable, 0);
    MakeTableType({{"K1", "A1", "", "", "", "", ""}, {"K2", "A2", "", "", "", "", ""}});
    AddObjs(kNoTable, 3);
    Obj(kWithTable, 1)->mParent = Obj(kNoTable, 2);
    Obj(kNoTable, 3)->mLayerKey = 33;
    gDontAskDelete = 1;
    EXPECT_EQ(Obj(kNoTable, 2)->Delete(), 0);
    EXPECT_EQ(Mngr(kNoTable).mCount, 2);
    EXPECT_EQ(Obj(kNoTable, 2)->mLayerKey, 33u);
    EXPECT_EQ(Obj(kWithTable, 1)->IsDeleted(), 1);
    EXPECT_EQ(Obj(kWithTable, 2)->IsDeleted(), 0);

    // A dependant that refuses keeps its parent: message 2694.
    Obj(kWithTable, 2)->mParent = Obj(kNoTable, 1);
    Obj(kWithTable, 2)->mRefuse = 1;
    EXPECT_EQ(Obj(kNoTable, 1)->Delete(), -1);
    EXPECT_EQ(Mngr(kNoTable).mCount, 2);
    EXPECT_NE(Trace().find("Rohr 1 kann nicht gel"), std::string::npos);

}

TEST_F(KyxDrawObjTest, AskAndDeleteDeselectsAndDeletes)
{
    MakeTableType({{"K1", "A1", "", "", "", "", ""}});
    CTestObj* obj = Obj(kWithTable, 1);
    obj->SetSelected(1);
    mNetz->UpdateSelection();
    EXPECT_EQ(mNetz->mSelSummary, 1);
    // Batch mode answers Yes.
    EXPECT_EQ(obj->AskAndDelete(), 0);
    EXPECT_EQ(obj->IsDeleted(), 1);
    EXPECT_EQ(obj->Selected(), 0);
    EXPECT_EQ(mNetz->mSelSummary, 0);
    EXPECT_NE(Trace().find("Knoten 1 l"), std::string::npos);
}

TEST_F(KyxDrawObjTest, RepaintAreaOfAnElement)
{
    gSize.UnitX = 2;
    gSize.UnitY = 3;
    CTestObj* obj = AddObjs(kNoTable, 1);
    TakeDrawRecord();
    obj->Invalidate();
    EXPECT_TRUE(Recorded(TakeDrawRecord(), "InvalidateGrafWinRect -4 -6 14 16"));
    obj->UnDraw(0, 0);
    const auto rec = TakeDrawRecord();
    EXPECT_TRUE(Recorded(rec, "InvalidateGrafWinRect -10 -15 20 25"));
    EXPECT_TRUE(Recorded(rec, "FreePictCache"));
    gLoadingObjects = 1;
    obj->UnDraw(0, 0);
    gLoadingObjects = 0;
    EXPECT_TRUE(TakeDrawRecord().empty());
    gSize = SizeRec{};
}

// The kit's application whose task window element dialogs are placed in,
// for the length of a test.
struct TaskApp {
    TaskApp()
    {
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        Running = xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config);
    }
    ~TaskApp()
    {
        if (Running)
            xvt_app_destroy();
    }
    TaskApp(const TaskApp&) = delete;
    TaskApp& operator=(const TaskApp&) = delete;
    bool Running = false;
};

TEST_F(KyxDrawObjTest, EditDialogOnALockedLayerAndBesideTheObject)
{
    CTestObj* obj = AddObjs(kNoTable, 1);
    EXPECT_EQ(obj->OpenEditDlg(), 0);
    EXPECT_NE(Trace().find("EditDlgNo(0)"), std::string::npos);

    obj->mDlgNo = 9999;
    EXPECT_EQ(obj->OpenEditDlg(), -1); // no layout for 9999
    const auto log = kit::TakeQuestionLog();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                            [](const std::string& l) { return l.find("Unable to create Dialog!") != std::string::npos; }));
    RegisterDlgLayout(9999, 200, 100);
    obj->mLayerWord |= LAYER_LOCKED;
    EXPECT_EQ(obj->OpenEditDlg(), 0);
    EXPECT_NE(Trace().find("Die Ebene des Objekts ist gesperrt"), std::string::npos);
    obj->mLayerWord &= ~LAYER_LOCKED;

    const TaskApp app;
    ASSERT_TRUE(app.Running);
    const auto task = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    RCT client{};
    xvt_vobj_get_client_rect(task, &client);
    ASSERT_GT(client.right, 400);
    // Near the right edge: the dialog opens left of the object.
    obj->mRect[0] = float(client.right - 60);
    obj->mRect[2] = float(client.right - 40);
    EXPECT_EQ(obj->OpenEditDlg(), 0);
    ASSERT_NE(obj->mLastDlg, NULL_WIN);
    RCT placed{};
    xvt_vobj_get_client_rect(obj->mLastDlg, &placed);
    RCT outer{};
    xvt_vobj_get_outer_rect(obj->mLastDlg, &outer);
    EXPECT_LE(outer.right, client.right - 60);
    EXPECT_EQ(obj->Selected(), 1); // no table: the object is marked
    xvt_vobj_destroy(obj->mLastDlg);

    // With room on the right it opens there, 50 units beside the object.
    obj->mRect[0] = 10;
    obj->mRect[2] = 20;
    obj->mLastDlg = NULL_WIN;
    EXPECT_EQ(obj->OpenEditDlg(), 0);
    ASSERT_NE(obj->mLastDlg, NULL_WIN);
    xvt_vobj_get_outer_rect(obj->mLastDlg, &outer);
    EXPECT_EQ(outer.left, 70);
    xvt_vobj_destroy(obj->mLastDlg);

    // A dialog still open when the network closes is closed with it.
    obj->mLastDlg = NULL_WIN;
    EXPECT_EQ(obj->OpenEditDlg(), 0);
    const WINDOW open = obj->mLastDlg;
    ASSERT_NE(open, NULL_WIN);
    CloseAllEditDlgs();
    EXPECT_FALSE(xvt_vobj_is_valid(open));
    CloseAllEditDlgs(); // nothing left to close
}

// Element dialogs show objects of the open network: closing the network
// takes every open one down first, so that none outlives its object; one
// the user closed is no longer held.
TEST_F(KyxDrawObjTest, OpenElementDialogsAreTakenDownWithTheirNetwork)
{
    CTestObj* obj = AddObjs(kNoTable, 2);
    obj->mDlgNo = 9998;
    RegisterDlgLayout(9998, 200, 100);
    const TaskApp app;
    ASSERT_TRUE(app.Running);
    ASSERT_EQ(obj->OpenEditDlg(), 0);
    const WINDOW closedByUser = obj->mLastDlg;
    ASSERT_EQ(obj->OpenEditDlg(), 0);
    const WINDOW open = obj->mLastDlg;
    ASSERT_NE(closedByUser, open);
    xvt_vobj_destroy(closedByUser);
    CloseAllEditDlgs();
    EXPECT_FALSE(xvt_vobj_is_valid(open));
    CloseAllEditDlgs(); // nothing left to take down
}

// An object that goes while its dialog is open (an undo, say) takes the
// dialog with it: the handler never reaches the freed object.
TEST_F(KyxDrawObjTest, AnElementDialogGoesWithItsObject)
{
    RegisterDlgLayout(9998, 200, 100);
    const TaskApp app;
    ASSERT_TRUE(app.Running);
    auto obj = std::make_unique<CTestObj>(&Mngr(kNoTable));
    obj->mDlgNo = 9998;
    ASSERT_EQ(obj->OpenEditDlg(), 0);
    const WINDOW open = obj->mLastDlg;
    ASSERT_TRUE(xvt_vobj_is_valid(open));
    obj.reset();
    EXPECT_FALSE(xvt_vobj_is_valid(open));
    CloseAllEditDlgs(); // nothing left over the freed object
}

} // namespace
} // namespace zlxtest
