// The layer window on a network in memory: the check columns switch the
// network's layers at once (only the active column marks the network
// changed), a refresh asked for while a click is applied is skipped,
// selected objects dropped on a layer row move there after the question,
// and Ctrl+double click selects a layer's objects.
#include "SOURCE/elemdlg/LayerWin.h"
#include "SOURCE/elemdlg/LayerWindow.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/views/NetChangedState.h"
#include "SOURCE/views/WinTypes.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/NativeHook.h"
#include "platform/kit/VobjPoints.h"
#include "platform/kit/Window.h"
#include "tests/elemdlg/LayerUserFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace zlxtest {
namespace {

constexpr int kListId = 100;
constexpr int kActiveColumnX = 25;
constexpr int kVisibleColumnX = 5;
constexpr int kTitleX = 100;

class LayerWindowTest : public LayerUserFixture {
protected:
    void SetUp() override
    {
        LayerUserFixture::SetUp();
        // The project list is not saved: the network has no directory.
        mNetz->mReadOnly = 1;
        MakeTableType({{"K1", "A1", "0", "0", "", "", ""}, {"K2", "A2", "0", "0", "", "", ""}, {"K3", "A3", "0", "0", "", "", ""}});
        Layer(1, "Bestand");
        Layer(2, "Planung");
        Layer(3, "Planung Nord", 2);
        RegisterLayerWin();
        mWin = static_cast<CLayerWin*>(gSubWinMgr.CreateSub(LAYERWIN));
        ASSERT_NE(mWin, nullptr);
        ASSERT_NE(mWin->List(), NULL_WIN);
    }
    void TearDown() override
    {
        gSubWinMgr.DeleteAll();
        SetSubWinFactory(LAYERWIN, nullptr);
        LayerUserFixture::TearDown();
    }

    CProjectRec* Layer(uint16_t id, const char* title, uint16_t parent = 0)
    {
        CProjectRec* rec = mNetz->Data()->ProjectMap().Add(id, title);
        rec->mParentID = parent;
        return rec;
    }
    const CProjectRec& Net(uint16_t id) { return *mNetz->Data()->ProjectMap().FindID(id); }
    WINDOW List() { return mWin->List(); }
    int RowOf(uint16_t id)
    {
        const auto& recs = LayerEditList(1);
        for (size_t i = 0; i < recs.size(); ++i)
            if (recs[i].mID == id)
                return int(i);
        return -1;
    }
    // A point in the row of the layer, in the list's pixels.
    PNT InRow(uint16_t id, int x)
    {
        return PNT{int16_t(kit::ListRowTop(List(), RowOf(id)) + kit::LIST_ROW_HEIGHT / 2), int16_t(x)};
    }
    // A click (or double click) into the list at the point.
    void ClickList(PNT where, bool doubleClick = false)
    {
        kit::SetListClickPoint(List(), where);
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = kListId;
        ev.v.ctl.ci.v.lbox.dbl_click = doubleClick;
        xvt_win_dispatch_event(mWin->mWin, &ev);
    }
    static void Hold(std::initializer_list<int> keys)
    {
        kit::ReleaseAllKeys();
        for (int key : keys) {
            kit::RawMsg down;
            down.kind = kit::RawKind::KeyDown;
            down.key = key;
            (void)kit::RunNativeHook(down);
        }
    }
    // The window's point over the layer's row.
    PNT DropPoint(uint16_t id)
    {
        PNT where = InRow(id, kTitleX);
        xvt_vobj_translate_points(List(), mWin->mWin, &where, 1);
        return where;
    }

    // The layer number record n of the table holds.
    int LayerOf(int n)
    {
        EXPECT_EQ(mTable->ReadRec(n - 1), 0);
        return mTable->GetInt(mTable->FldNo("LAYER"));
    }

    CLayerWin* mWin = nullptr;
};

TEST_F(LayerWindowTest, OnlyTheActiveColumnMarksTheNetworkChanged)
{
    ASSERT_EQ(xvt_list_count_all(List()), 3);
    (void)SetNetChangedState(0);
    ClickList(InRow(1, kVisibleColumnX));
    EXPECT_EQ(Net(1).mFlags & PRJ_VISIBLE, 0u) << "the network's layer switched at once";
    EXPECT_EQ(NetChangedState(), 0) << "an invisible layer is still calculated";
    ClickList(InRow(2, kActiveColumnX));
    EXPECT_EQ(Net(2).mFlags & PRJ_ACTIVE, 0u);
    EXPECT_EQ(NetChangedState(), 1) << "an inactive layer leaves the calculation";
}

TEST_F(LayerWindowTest, RefreshWhileAClickIsAppliedIsSkipped)
{
    Layer(4, "Abriss");
    mWin->mBusy = 1;
    EXPECT_EQ(UpdateLayerWin(), 0);
    EXPECT_EQ(xvt_list_count_all(List()), 3);
    mWin->mBusy = 0;
    EXPECT_EQ(UpdateLayerWin(), 0);
    EXPECT_EQ(xvt_list_count_all(List()), 4);
}

TEST_F(LayerWindowTest, DroppedObjectsMoveOnlyAfterOk)
{
    (void)SetNetChangedState(0);
    CTestObj* any = Obj(kWithTable, 1);
    // Nothing selected: no drop.
    EXPECT_EQ(mWin->MoveObjTo(any, NULL_WIN, DropPoint(2), 0), 0);
    EXPECT_EQ(mWin->mDropRow, -1);
    Obj(kWithTable, 1)->SetSelected(1);
    Obj(kWithTable, 3)->SetSelected(1);
    EXPECT_EQ(mWin->MoveObjTo(any, NULL_WIN, DropPoint(2), 0), 1);
    EXPECT_EQ(mWin->mDropRow, RowOf(2)) << "the row under the drag is marked";
    PNT below = DropPoint(2);
    below.v = int16_t(below.v + 10 * kit::LIST_ROW_HEIGHT);
    EXPECT_EQ(mWin->MoveObjTo(any, NULL_WIN, below, 0), 0) << "no layer row under the point";
    EXPECT_EQ(mWin->mDropRow, -1);
    EXPECT_FALSE(Shown("Internal Error")) << "a type whose objects have no table is passed over";

    kit::PushScriptedAnswer(1);
    EXPECT_EQ(mWin->MoveObjTo(any, NULL_WIN, DropPoint(2), 1), 0);
    std::string asked;
    for (const std::string& line : kit::TakeQuestionLog())
        asked += line;
    // Question 3832 with the number of objects and the layer's title (the
    // log writes the text's quotes escaped).
    EXPECT_NE(asked.find("2 ausgew"), std::string::npos) << asked;
    EXPECT_NE(asked.find("Layer \\\"Planung\\\" verschieben?"), std::string::npos) << asked;
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(LayerOf(n), 0) << "Cancel changes no layer, record " << n;
    EXPECT_EQ(NetChangedState(), 0);

    kit::PushScriptedAnswer(0);
    EXPECT_EQ(mWin->MoveObjTo(any, NULL_WIN, DropPoint(2), 1), 0);
    EXPECT_EQ(LayerOf(1), 2);
    EXPECT_EQ(LayerOf(2), 0);
    EXPECT_EQ(LayerOf(3), 2);
    EXPECT_EQ(NetChangedState(), 1);
}

TEST_F(LayerWindowTest, CtrlDoubleClickSelectsTheLayersObjects)
{
    Obj(kWithTable, 1)->mLayerKey = 2;
    Obj(kWithTable, 2)->mLayerKey = 3;
    Obj(kWithTable, 3)->mLayerKey = 1;
    mNetz->Data()->ProjectMap().FindID(1)->mFlags = PRJ_ACTIVE;
    (void)UpdateLayerWin();

    Hold({kit::VK_CONTROL});
    ClickList(InRow(1, kTitleX), true);
    EXPECT_TRUE(Shown("Der Layer ist nicht sichtbar")) << "an invisible layer: text 3734";
    EXPECT_FALSE(Obj(kWithTable, 3)->Selected());

    ClickList(InRow(2, kTitleX), true);
    EXPECT_TRUE(Obj(kWithTable, 1)->Selected());
    EXPECT_FALSE(Obj(kWithTable, 2)->Selected()) << "without Alt the sub-layer's objects stay out";

    Hold({kit::VK_CONTROL, kit::VK_ALT});
    ClickList(InRow(2, kTitleX), true);
    EXPECT_TRUE(Obj(kWithTable, 1)->Selected());
    EXPECT_TRUE(Obj(kWithTable, 2)->Selected()) << "Ctrl+Alt takes the sub-layers' objects along";

    Layer(4, "Leer");
    (void)UpdateLayerWin();
    Hold({kit::VK_CONTROL});
    (void)kit::TakeQuestionLog();
    ClickList(InRow(4, kTitleX), true);
    EXPECT_TRUE(Shown("Es wurden keine Objekte gefunden.")) << "a layer without objects: text 1946";
}

} // namespace
} // namespace zlxtest
