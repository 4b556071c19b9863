// The element-type list: the types of the open network sorted by name
// behind the none line, with record counts, restricted by flags, the
// manager index behind each line, the limit of the identifier table, and
// the static table that freeing a field list leaves alone.
#include "SOURCE/dialogs/KyxDGlst.h"
#include "SOURCE/dialogs/ObjTypeList.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/Window.h"
#include "tests/tables/ElementTablesFixture.h"

#include <gtest/gtest.h>

namespace zlxtest {
namespace {

class ObjTypeListTest : public ElementTablesFixture {
protected:
    void SetUp() override
    {
        ElementTablesFixture::SetUp();
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        const RCT rct{0, 0, 300, 200};
        mDlg = xvt_win_create(WD_MODELESS, &rct, "dlg", 0, NULL_WIN, 0, EM_ALL, nullptr, 0);
        const RCT c{10, 10, 200, 150};
        mList = xvt_ctl_create(WC_LBOX, &c, "", mDlg, 0, 10);
        LoadFldListTexts();
        // Four types with tables; names in mixed case.
        const char* names[] = {"", "Knoten", "leitung", "Abnehmer", "Hausleitung"};
        for (int t = kNode; t <= kHousePipe; ++t) {
            CElementDesc* d = mTypes->Get(t);
            d->SetDefNames(names[t], nullptr, nullptr);
            d->UpdateNames();
            CKyxDbObj* table = AddTable(t, NodeFields(), std::vector<std::vector<std::string>>(size_t(t), {"K", "1", "0"}),
                                        nullptr);
            mNetz->mObjects[size_t(t)]->mDesc = d;
            SetupAndOpen(table, mPaths[t]);
        }
    }
    void TearDown() override
    {
        xvt_app_destroy();
        ElementTablesFixture::TearDown();
    }
    std::string Lines() const
    {
        std::string s;
        char text[256];
        for (int i = 0; i < xvt_list_count_all(mList); ++i)
            s += std::string(xvt_list_get_elt(mList, i, text, sizeof text)) + "|";
        return s;
    }
    WINDOW mDlg = NULL_WIN;
    WINDOW mList = NULL_WIN;
};

TEST_F(ObjTypeListTest, TypesSortedBehindTheNoneLine)
{
    FillObjTypeList(mList, 0, OTL_NONE_LINE | OTL_RECORD_COUNT);
    EXPECT_EQ(Lines(), std::string(gNoneText) + "|Abnehmer (3)|Hausleitung (4)|Knoten (1)|leitung (2)|");
    EXPECT_EQ(xvt_list_get_sel_index(mList), 0);
    EXPECT_EQ(GetListSelId(mList), 0);
    EXPECT_EQ(GetListLineId(mList, 1), kConsumer);
    EXPECT_EQ(GetListLineId(mList, -1), 0);

    FillObjTypeList(mList, kPipe, 0);
    EXPECT_EQ(Lines(), "Abnehmer|Hausleitung|Knoten|leitung|");
    EXPECT_EQ(GetListSelId(mList), kPipe);
    int mngr = 0;
    char tag[16] = {};
    EXPECT_EQ(GetListSelObjType(mList, &mngr, tag, sizeof tag), 1);
    EXPECT_EQ(mngr, kPipe);
    EXPECT_STREQ(tag, "PIPE");

    // By tag, and an unknown tag selects nothing but the none index.
    FillObjTypeListByTag(mList, "consumer", OTL_CHECK_ROWS);
    EXPECT_EQ(GetListSelId(mList), kConsumer);
    EXPECT_EQ(kit::ListRowCheck(mList, 0), 0);
    FillObjTypeListByTag(mList, "NOPE", 0);
    EXPECT_EQ(xvt_list_get_sel_index(mList), -1);
    EXPECT_NE(Trace().find("\"NOPE\" nicht gefunden"), std::string::npos);
}

TEST_F(ObjTypeListTest, FlagsRestrictTheTypes)
{
    // Only open tables; then only managers marked by their own flag.
    mTables[1]->Close();
    FillObjTypeList(mList, 0, OTL_OPEN_TABLE);
    EXPECT_EQ(Lines(), "Abnehmer|Hausleitung|Knoten|");
    mNetz->mObjects[kNode]->mFlags |= 0x1;
    FillObjTypeList(mList, 0, OTL_MARKED_MNGR);
    EXPECT_EQ(Lines(), "Knoten|");
    // Types without graphic objects drop out with flag 1.
    FillObjTypeList(mList, 0, OTL_GRAPHIC_ONLY);
    EXPECT_EQ(Lines(), "");
}

// Marks given by the caller choose the types in place of the managers' own
// flags, which stay as they are.
TEST_F(ObjTypeListTest, CallerMarksChooseTheMarkedTypes)
{
    mNetz->mObjects[kNode]->mFlags |= 0x1;
    FillObjTypeListMarked(mList, kPipe, OTL_NONE_LINE | OTL_MARKED_MNGR, {kPipe, kConsumer});
    EXPECT_EQ(Lines(), std::string(gNoneText) + "|Abnehmer|leitung|");
    EXPECT_EQ(GetListSelId(mList), kPipe);
    EXPECT_EQ(mNetz->mObjects[kNode]->mFlags & 0x1, 0x1u);
    EXPECT_EQ(mNetz->mObjects[kPipe]->mFlags & 0x1, 0u);
    FillObjTypeListMarked(mList, 0, OTL_NONE_LINE | OTL_MARKED_MNGR, {});
    EXPECT_EQ(Lines(), std::string(gNoneText) + "|");
    // Without the flag the marks choose nothing.
    FillObjTypeListMarked(mList, 0, 0, {kPipe});
    EXPECT_EQ(Lines(), "Abnehmer|Hausleitung|Knoten|leitung|");
}

TEST_F(ObjTypeListTest, TheStaticTableIsNeverFreed)
{
    FillObjTypeList(mList, kNode, OTL_SECOND_TABLE);
    EXPECT_TRUE(IsObjTypeListData(reinterpret_cast<void*>(xvt_vobj_get_data(mList))));
    // Freeing the control's list data must leave the static table alone.
    FreeListBoxData(mList);
    EXPECT_NE(Trace().find("left alone"), std::string::npos);
    EXPECT_EQ(GetListSelId(mList), kNode);
}

TEST_F(ObjTypeListTest, TooManyTypesFillNothing)
{
    xvt_list_add(mList, -1, "old");
    mNetz->mMaxObj = 254;
    FillObjTypeList(mList, 0, OTL_NONE_LINE);
    mNetz->mMaxObj = 4;
    EXPECT_EQ(xvt_list_count_all(mList), 0);
    EXPECT_NE(Trace().find("gNetzMngr->ObjCount() + 1 < MAXOBJCOUNT"), std::string::npos);
}

} // namespace
} // namespace zlxtest
