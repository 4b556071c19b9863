// The layer dialog with a script standing for the user: the key and
// identifier of a new layer, also after a delete in the same dialog, a
// cancelled new layer leaving no trace, an edited layer moving to the
// end, the layer properties placed without a remembered position, the
// activation by date, a check click refused with two rows selected, Apply
// emptying the snapshot before OK, a read-only network with browsing
// and check columns only, and rows painted with the five check columns the
// clicks are tested against.
#include "SOURCE/elemdlg/LayerDlog.h"
#include "SOURCE/elemdlg/LayerLists.h"
#include "SOURCE/elemdlg/LayerEditList.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/shell/OwnerItemData.h"
#include "SOURCE/views/WinPlace.h"
#include "platform/kit/ListRows.h"
#include "tests/elemdlg/ElementTypesFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace zlxtest {
namespace {

constexpr int kList = 10;
constexpr int kNew = 11;
constexpr int kDelete = 13;
constexpr int kEdit = 15;
constexpr int kTitle = 101; // of the layer properties

class LayerDlogTest : public ElementTypesFixture {
protected:
    void TearDown() override
    {
        NetMap().Clear();
        LayerWorkSnapshot().Clear();
        LayerActivationDate().clear();
        ElementTypesFixture::TearDown();
    }

    static CProjectMap& NetMap() { return gNetzMngr->Data()->ProjectMap(); }
    static void AddLayers(std::vector<std::pair<uint16_t, const char*>> layers)
    {
        for (const auto& [id, title] : layers)
            NetMap().Add(id, title);
    }
    static int Row(WINDOW dlg, const char* title)
    {
        const std::vector<std::string> rows = Rows(dlg, kList);
        return int(std::find(rows.begin(), rows.end(), title) - rows.begin());
    }
    static void SelectOnly(WINDOW dlg, const char* title)
    {
        const WINDOW list = Ctl(dlg, kList);
        for (int i = 0; i < xvt_list_count_all(list); ++i)
            xvt_list_set_sel(list, i, false);
        xvt_list_set_sel(list, Row(dlg, title), true);
        Click(dlg, kList);
    }
    // The layer properties that open next: their title typed and OK, or
    // Cancel with a null title.
    static void AnswerProperties(const char* title)
    {
        OnOpen([title](WINDOW props) {
            if (title)
                xvt_vobj_set_title(Ctl(props, kTitle), title);
            Click(props, title ? CTL_OK : CTL_CANCEL);
        });
    }
    int Run()
    {
        CLayerDlog dlg;
        return dlg.Run(0);
    }
};

TEST_F(LayerDlogTest, ANewLayerTakesTheNextFreeKeyAndACancelledOneLeavesNoTrace)
{
    for (uint16_t id = 1; id <= 11; ++id) {
        char title[16];
        std::snprintf(title, sizeof title, "L%02d", int(id));
        NetMap().Add(id, title);
    }
    CProjectRec made;
    size_t afterCancel = 0;
    std::vector<std::string> rows;
    OnOpen([&](WINDOW dlg) {
        AnswerProperties("Neu");
        Click(dlg, kNew);
        made = LayerEditList(0).back();
        rows = Rows(dlg, kList);
        AnswerProperties(nullptr);
        Click(dlg, kNew);
        afterCancel = LayerEditList(0).size();
        Click(dlg, CTL_OK);
    });
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(made.mID, 12);
    EXPECT_STREQ(made.mKey, "$0012");
    EXPECT_EQ(made.mFlags, PRJ_VISIBLE | PRJ_ACTIVE);
    EXPECT_EQ(rows.back(), "Neu");
    EXPECT_EQ(afterCancel, 12u) << "the cancelled layer left the list";
    ASSERT_NE(NetMap().FindID(12), nullptr);
    EXPECT_STREQ(NetMap().FindID(12)->mTitle, "Neu");
    EXPECT_EQ(NetMap().FindID(13), nullptr);
    EXPECT_EQ(NetMap().Count(), 12);
}

TEST_F(LayerDlogTest, AKeyDeletedInTheDialogIsNotTakenAgain)
{
    AddLayers({{1, "A"}, {2, "B"}, {3, "C"}});
    uint16_t key = 0;
    std::vector<std::string> afterDelete;
    OnOpen([&](WINDOW dlg) {
        SelectOnly(dlg, "C");
        Click(dlg, kDelete);
        afterDelete = Rows(dlg, kList);
        AnswerProperties("D");
        Click(dlg, kNew);
        key = LayerEditList(0).back().mID;
        Click(dlg, CTL_OK);
    });
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(afterDelete, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(key, 4) << "3 is still held by the snapshot";
    EXPECT_EQ(NetMap().FindID(3), nullptr);
    ASSERT_NE(NetMap().FindID(4), nullptr);
}

TEST_F(LayerDlogTest, NoKeyBelow65536LeftRefusesTheNewLayer)
{
    for (uint32_t id = 1; id <= 0xFFFF; ++id)
        (void)LayerWorkMap().Add(uint16_t(id), "x");
    EXPECT_EQ(NewLayerKey(), 0);
    (void)LayerWorkMap().Erase(17);
    EXPECT_EQ(NewLayerKey(), 17) << "a free key below the start is found";
    LayerWorkSnapshot().Add(17, "gone");
    EXPECT_EQ(NewLayerKey(), 0);
}

TEST_F(LayerDlogTest, AnEditedLayerMovesToTheEnd)
{
    AddLayers({{1, "A"}, {2, "B"}, {3, "C"}});
    std::vector<std::string> before, after;
    OnOpen([&](WINDOW dlg) {
        before = Rows(dlg, kList);
        SelectOnly(dlg, "A");
        AnswerProperties("A2");
        Click(dlg, kEdit);
        after = Rows(dlg, kList);
        Click(dlg, CTL_CANCEL);
    });
    EXPECT_EQ(Run(), 2);
    EXPECT_EQ(before.size(), 3u);
    EXPECT_EQ(after.back(), "A2");
    EXPECT_EQ(after.size(), 3u);
    EXPECT_STREQ(NetMap().FindID(1)->mTitle, "A") << "Cancel keeps the network's layers";
}

TEST_F(LayerDlogTest, TheLayerPropertiesOpenWithoutARememberedDialogPosition)
{
    AddLayers({{1, "A"}});
    PNT beforeEdit{}, atProperties{1, 1};
    OnOpen([&](WINDOW dlg) {
        SelectOnly(dlg, "A");
        SetDlgPosFromWin(dlg);
        beforeEdit = RememberedDlgPos();
        OnOpen([&](WINDOW props) {
            atProperties = RememberedDlgPos();
            Click(props, CTL_CANCEL);
        });
        Click(dlg, kEdit);
        Click(dlg, CTL_CANCEL);
    });
    (void)Run();
    EXPECT_NE(beforeEdit, PNT{}) << "a position was remembered";
    EXPECT_EQ(atProperties, PNT{});
}

TEST_F(LayerDlogTest, ActivationByDateSwitchesRealisedLayers)
{
    auto layer = [](uint16_t id, const char* date, uint32_t flags) {
        CProjectRec rec;
        rec.mID = id;
        std::snprintf(rec.mRealisation, sizeof rec.mRealisation, "%s", date);
        rec.mFlags = flags;
        return rec;
    };
    LayerEditList(0) = {layer(1, "02.01.2020", PRJ_VISIBLE | PRJ_ACTIVE | PRJ_LOCKED), layer(2, "01.01.2020", 0),
                        layer(3, "", PRJ_ACTIVE)};
    EXPECT_EQ(ActivateLayersByDate("31.02.2020", NULL_WIN), -1);
    EXPECT_TRUE(Shown("31.02.2020"));
    EXPECT_EQ(LayerEditList(0)[0].mFlags, PRJ_VISIBLE | PRJ_ACTIVE | PRJ_LOCKED) << "nothing changed";
    EXPECT_EQ(ActivateLayersByDate("", NULL_WIN), 0);
    EXPECT_EQ(ActivateLayersByDate("01.01.2020", NULL_WIN), 0);
    EXPECT_EQ(LayerEditList(0)[0].mFlags, PRJ_LOCKED);
    EXPECT_EQ(LayerEditList(0)[1].mFlags, PRJ_VISIBLE | PRJ_ACTIVE);
    EXPECT_EQ(LayerEditList(0)[2].mFlags, PRJ_ACTIVE);
    // A date text is read whole however long it is: a cut one reads as no
    // date, or as another one.
    EXPECT_EQ(ActivateLayersByDate(std::string(70, ' ') + "02.01.2020", NULL_WIN), 0);
    EXPECT_EQ(LayerEditList(0)[0].mFlags, PRJ_VISIBLE | PRJ_ACTIVE | PRJ_LOCKED);
}

TEST_F(LayerDlogTest, ACheckClickWithTwoRowsSelectedNeedsCtrl)
{
    AddLayers({{1, "A"}, {2, "B"}});
    uint32_t twoSelected = 0, oneSelected = 0;
    OnOpen([&](WINDOW dlg) {
        const WINDOW list = Ctl(dlg, kList);
        xvt_list_set_sel(list, 0, true);
        xvt_list_set_sel(list, 1, true);
        kit::SetListClickPoint(list, PNT{5, 20}); // row 0, visible column
        Click(dlg, kList);
        twoSelected = LayerWorkMap().FindID(1)->mFlags;
        SelectOnly(dlg, "A");
        kit::SetListClickPoint(list, PNT{5, 20});
        Click(dlg, kList);
        oneSelected = LayerWorkMap().FindID(1)->mFlags;
        Click(dlg, CTL_CANCEL);
    });
    (void)Run();
    EXPECT_EQ(twoSelected, PRJ_VISIBLE | PRJ_ACTIVE);
    EXPECT_EQ(oneSelected, PRJ_ACTIVE);
    EXPECT_EQ(NetMap().FindID(1)->mFlags, PRJ_VISIBLE | PRJ_ACTIVE) << "Cancel";
}

TEST_F(LayerDlogTest, RowsArePaintedWithTheFiveColumnsTheClicksHit)
{
    AddLayers({{1, "A"}});
    int kind = 0;
    const CLayerEditItem* painted = nullptr;
    OnOpen([&](WINDOW dlg) {
        kind = OwnerItemKind(uint32_t(kit::ListItemData(Ctl(dlg, kList), 0)));
        painted = GetCurLayerEditListItem(1, 0);
        Click(dlg, CTL_CANCEL);
    });
    (void)Run();
    EXPECT_EQ(kind, OWNER_LAYER) << "the layer window's two narrow columns";
    ASSERT_NE(painted, nullptr);
    EXPECT_EQ(painted->Key, 1);
}

TEST_F(LayerDlogTest, ApplyTakesTheLayersOverAndEmptiesTheSnapshotBeforeOk)
{
    AddLayers({{1, "A"}, {2, "B"}});
    bool snapshotBefore = false, snapshotAfter = true;
    uint32_t netAfterApply = 0;
    OnOpen([&](WINDOW dlg) {
        snapshotBefore = !LayerWorkSnapshot().Empty();
        SelectOnly(dlg, "B");
        kit::SetListClickPoint(Ctl(dlg, kList), PNT{int16_t(Row(dlg, "B") * 15 + 5), 20});
        Click(dlg, kList);
        Click(dlg, CTL_APPLY);
        netAfterApply = NetMap().FindID(2)->mFlags;
        snapshotAfter = !LayerWorkSnapshot().Empty();
        Click(dlg, CTL_CANCEL);
    });
    EXPECT_EQ(Run(), 2);
    EXPECT_TRUE(snapshotBefore);
    EXPECT_FALSE(snapshotAfter);
    EXPECT_EQ(netAfterApply, PRJ_ACTIVE);
    EXPECT_EQ(NetMap().FindID(2)->mFlags, PRJ_ACTIVE) << "Cancel keeps what Apply took over";
}

TEST_F(LayerDlogTest, AReadOnlyNetworkAllowsBrowsingAndCheckColumnsOnly)
{
    AddLayers({{1, "A"}});
    mNetz->mReadOnly = 1;
    std::vector<bool> enabled;
    OnOpen([&](WINDOW dlg) {
        SelectOnly(dlg, "A");
        for (int id : {8, kNew, kDelete, kEdit})
            enabled.push_back(xvt_vobj_is_enabled(Ctl(dlg, id)));
        kit::SetListClickPoint(Ctl(dlg, kList), PNT{5, 65}); // the active column
        Click(dlg, kList);
        Click(dlg, kNew);
        Click(dlg, CTL_OK);
    });
    EXPECT_EQ(Run(), 1);
    mNetz->mReadOnly = 0;
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(NetMap().Count(), 1);
    EXPECT_EQ(NetMap().FindID(1)->mFlags, 0u) << "the active column takes the visible bit along";
}

} // namespace
} // namespace zlxtest
