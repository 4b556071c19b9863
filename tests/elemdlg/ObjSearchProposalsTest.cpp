// The object search's proposal list: element names collected on the worker
// threads, the "type n" proposal, the limit of 100 proposals, the lines of
// the list with the element's description or the number of elements, and
// marking the elements of the matching proposals on Enter.
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/elemdlg/EditListProposalsLRU.h"
#include "SOURCE/elemdlg/ObjSearchProposals.h"
#include "SOURCE/objects/ObjArrJobs.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/Window.h"
#include "tests/objects/GraficObjFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using zlxtest::kNoTable;
using Sources = CEditListProposals::Sources;

// Type 1 "Rohr" gets a table with the search's field LOCATION, one
// element per name, read into the field caches.
class ObjSearch : public zlxtest::GraficObjFixture {
protected:
    void TearDown() override
    {
        if (mLocations)
            mLocations->Close();
        Mngr(kNoTable).mDB = nullptr;
        mLocations.reset();
        GraficObjFixture::TearDown();
    }

    void MakeLocations(const std::vector<std::string>& names)
    {
        std::vector<std::vector<std::string>> recs;
        for (const auto& n : names)
            recs.push_back({n});
        const std::string path = MakeTable("R.DBF", {{"LOCATION", 'C', 12, 0}}, recs);
        mLocations = std::make_unique<CKyxDbObj>();
        ASSERT_EQ(0, mLocations->Open(path.c_str(), 0));
        Mngr(kNoTable).mDB = mLocations.get();
        AddObjs(kNoTable, int(names.size()));
        ASSERT_EQ(0, mLocations->SetCachingMode(CACHE_FULL, kNoTable));
        ASSERT_EQ(0, mLocations->InitCaches());
        for (int32_t i = 0; i < int32_t(names.size()); ++i) {
            mLocations->ReadRec(i);
            mLocations->RecToCaches(nullptr);
        }
    }

    // The stored text of a location: the column is 12 characters wide.
    static std::string Stored(std::string name)
    {
        name.resize(12, ' ');
        return name;
    }

    std::unique_ptr<CKyxDbObj> mLocations;
};

// 1,200 elements over 40 names, collected by the pool's workers, give
// every name with exactly the elements that carry it, as one thread
// finds them.
TEST_F(ObjSearch, ProposalsCollectedInParallelEqualThoseOfOneThread)
{
    std::vector<std::string> names;
    std::map<std::string, std::vector<int32_t>> expected;
    for (int i = 1; i <= 1200; ++i) {
        const std::string name = (i % 3 ? "Ort" : "Platz") + std::to_string(i % 40);
        names.push_back(name);
        if (name.rfind("Ort", 0) == 0)
            expected[Stored(name)].push_back(i);
    }
    MakeLocations(names);
    const bool ownPool = gMultiThreader.mThreadCount < 4;
    if (ownPool) {
        ASSERT_EQ(0, gMultiThreader.Restart(4));
    }
    CEditListProposals proposals;
    CollectObjectProposals("ORT", proposals);
    if (ownPool)
        gMultiThreader.Stop();
    ASSERT_EQ(int(expected.size()), proposals.Count());
    for (const auto& [text, objs] : expected) {
        std::vector<int32_t> found;
        for (const auto& s : proposals.SourcesOf(text)) {
            EXPECT_EQ(kNoTable, s.Mngr);
            found.push_back(s.ObjNo);
        }
        std::sort(found.begin(), found.end());
        EXPECT_EQ(objs, found) << text;
    }
}

TEST_F(ObjSearch, TypeNameAndNumberProposeThatElement)
{
    MakeLocations(std::vector<std::string>(12, "Feld"));
    CEditListProposals proposals;
    CollectObjectProposals("ROHR 12", proposals);
    ASSERT_NE(nullptr, proposals.Find("Rohr 12"));
    EXPECT_EQ(kNoTable, proposals.Find("Rohr 12")->Mngr);
    EXPECT_EQ(12, proposals.Find("Rohr 12")->ObjNo);

    CEditListProposals beyond;
    CollectObjectProposals("ROHR 13", beyond);
    EXPECT_EQ(0, beyond.Count()) << "the type has 12 elements";
    CollectObjectProposals("ROHR 0", beyond);
    EXPECT_EQ(0, beyond.Count());
}

TEST_F(ObjSearch, MoreThanAHundredProposalsEndTheCollection)
{
    std::vector<std::string> names;
    for (int i = 1; i <= 150; ++i)
        names.push_back("Rohr 1" + std::to_string(i));
    MakeLocations(names);
    CEditListProposals proposals;
    CollectObjectProposals("ROHR 1", proposals);
    EXPECT_EQ(101, proposals.Count());
    EXPECT_EQ(nullptr, proposals.Find("Rohr 1")) << "no type-and-number proposal after the limit";

    CEditListProposals few;
    CollectObjectProposals("ROHR 11", few);
    EXPECT_LE(few.Count(), 100);
    EXPECT_NE(nullptr, few.Find("Rohr 11")) << "with fewer the element proposal follows";
}

// The list of the object search: the proposals with the description of
// their one element or the number of their elements; Enter marks the
// elements of every proposal that holds the text.
class ObjSearchList : public ObjSearch {
protected:
    void SetUp() override
    {
        ObjSearch::SetUp();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        sList = &mList;
        const RCT rct{0, 0, 400, 600};
        mDlg = xvt_win_create(W_DOC, &rct, "dlg", 0, NULL_WIN, 0, EM_ALL, &Handler, 0);
        ASSERT_NE(NULL_WIN, mDlg);
        const RCT editAt{60, 120, 80, 400};
        mEdit = xvt_ctl_create(WC_EDIT, &editAt, "", mDlg, 0, 1674);
        mList.SetListWin(mDlg);
        EVENT ev{};
        ev.type = E_CREATE;
        (void)xvt_win_dispatch_event(mDlg, &ev);
    }
    void TearDown() override
    {
        xvt_vobj_destroy(mDlg);
        sList = nullptr;
        xvt_app_destroy();
        ObjSearch::TearDown();
    }
    static long Handler(WINDOW win, EVENT* ev) { return sList ? sList->EventHandler(ev, win) : 0; }

    std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        const WINDOW list = mList.ListCtl();
        char buf[512];
        for (int i = 0; list != NULL_WIN && i < xvt_list_count_all(list); ++i)
            lines.emplace_back(xvt_list_get_elt(list, i, buf, sizeof buf));
        return lines;
    }

    static inline CEditListProposalsLRU* sList = nullptr;
    std::vector<std::string> mRecent{"Hafen"};
    CEditListProposalsLRU mList{1674, 0, &mRecent};
    WINDOW mDlg = NULL_WIN;
    WINDOW mEdit = NULL_WIN;
};

TEST_F(ObjSearchList, LinesNameTheOneElementOrCountThem)
{
    MakeLocations({"Hafen", "Markt", "Hafen", "Hafenbecken"});
    xvt_vobj_set_title(mEdit, "hafen");
    mList.ShowList();
    EXPECT_EQ(1, mList.Refill());
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(5u, lines.size());
    EXPECT_EQ("Hafen", lines[0]) << "the recent string first";
    EXPECT_EQ("", lines[1]);
    EXPECT_EQ(Stored("Hafen") + "\t(2 Elemente)", lines[3]);
    EXPECT_EQ(Stored("Hafenbecken") + "\t(Rohr 4)", lines[4]);
    EXPECT_EQ(Stored("Hafen"), mList.ProposalToText(lines[3]));

    xvt_vobj_set_title(mEdit, "  ");
    EXPECT_EQ(0, mList.Refill()) << "a blank text gets no proposals";
    EXPECT_EQ(-1, mList.Run()) << "nor a search";
}

TEST_F(ObjSearchList, EnterMarksTheElementsOfTheMatchingProposals)
{
    MakeLocations({"Hafen", "Markt", "Hafen", "Hafenbecken"});
    Obj(kNoTable, 2)->mState |= OBJSTATE_AUXBIT1;
    xvt_vobj_set_title(mEdit, "hafen");
    mList.ShowList();
    (void)mList.Refill();
    Obj(kNoTable, 3)->mState |= OBJSTATE_DELETED;
    EXPECT_EQ(1, mList.Run());
    EXPECT_TRUE(Obj(kNoTable, 1)->mState & OBJSTATE_AUXBIT1);
    EXPECT_FALSE(Obj(kNoTable, 2)->mState & OBJSTATE_AUXBIT1) << "an earlier mark is cleared";
    EXPECT_FALSE(Obj(kNoTable, 3)->mState & OBJSTATE_AUXBIT1) << "a deleted element is left";
    EXPECT_TRUE(Obj(kNoTable, 4)->mState & OBJSTATE_AUXBIT1);
    EXPECT_EQ("hafen", mRecent.back()) << "the text is remembered";
}

// A text that no proposal holds would need the search over all fields,
// which the system does not have: no search is reported and the user is
// told it is not available.
TEST_F(ObjSearchList, ATextWithoutProposalsTellsTheSearchIsNotAvailable)
{
    MakeLocations({"Hafen", "Markt"});
    xvt_vobj_set_title(mEdit, "Bahnhof");
    mList.ShowList();
    (void)mList.Refill();
    EXPECT_EQ(0, mList.Run());
    EXPECT_NE(std::string::npos, TraceText().find("noch nicht verf")) << TraceText();
    EXPECT_FALSE(Obj(kNoTable, 1)->mState & OBJSTATE_AUXBIT1);
}

} // namespace
