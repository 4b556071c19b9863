// The re-evaluation of the elements after the project list changed: a
// network whose nodes carry a LAYER column, a project deleted from the
// list, and dialog 223 answered by events posted to the kit before it
// opens (clear, move, delete, close), with the elements, the list, the
// messages and the changed state checked afterwards.
#include "SOURCE/netfiles/ProjectDelDlg.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netfiles/ProjectStates.h"
#include "SOURCE/netmodel/MediaMaster.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/views/NetChangedState.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"
#include "tests/netfiles/NetFilesFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Projects of the fixture: 7 is deleted, 8 its child, 5 the target.
constexpr uint16_t kDeleted = 7;
constexpr uint16_t kChild = 8;
constexpr uint16_t kTarget = 5;

class ProjectReevalTest : public NetFilesFixture {
protected:
    void SetUp() override
    {
        NetFilesFixture::SetUp();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        MakeNetwork(mDir);
        // 9 nodes and 3 consumers on the deleted project (two types, two
        // jobs at the same time), 2 nodes on its child, 1 on none.
        std::vector<std::vector<std::string>> rows;
        for (int i = 1; i <= 12; ++i)
            rows.push_back({"K" + std::to_string(i), std::to_string(i * 10), "0",
                            i <= 9 ? "7" : i <= 11 ? "8" : "0", i <= 9 ? "X" : ""});
        MakeTable(mDir, "KTEST.DBF", {"KNAM:C:20", "XRECHTS:N:12:3", "YHOCH:N:12:3", "LAYER:N:6:0", "PROJEKTOFF:C:10"},
                  rows);
        MakeTable(mDir, "ATEST.DBF", {"KNAM:C:20", "LAYER:N:6:0", "PROJEKTOFF:C:10"},
                  {{"K1", "7", "X"}, {"K2", "7", "X"}, {"K3", "7", "X"}});
        fs::path waterDir;
        fs::create_directories(gApplSetup.MASTERDir);
        ASSERT_NE(nullptr, GetMediumDir(&gApplSetup.MASTERDir, waterDir, 'W'));
        MakeTable(waterDir, "PROJEKT.DBF", {"TITEL:C:40", "ID:N:6:0", "PARENTID:N:6:0"}, {});
        ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
        CProjectMap& map = Map();
        map.Add(kDeleted, "Alt");
        map.Add(kChild, "Kind")->mParentID = kDeleted;
        map.Add(kTarget, "Ziel");
        mOld = map;
        map.Erase(kDeleted);
        gDelProjChoice = 1;
        gDelProjTarget = 0;
    }

    void TearDown() override
    {
        if (mNetz && mNetz->mIsOpen)
            mNetz->CloseNetwork();
        xvt_app_destroy();
        NetFilesFixture::TearDown();
    }

    CProjectMap& Map() { return mNetz->Data()->ProjectMap(); }

    // Posts the answers the dialog gets once it is open: events in turn
    // (a control id, or 0 for the window's close box).
    static void Answer(std::vector<int> ids, const char* target = nullptr)
    {
        kit::PostToGuiThread([ids, target] {
            const WINDOW win = DelProjDlgWin();
            ASSERT_NE(win, NULL_WIN) << "dialog 223 is open";
            if (target) {
                const WINDOW list = xvt_win_get_ctl(win, DELPROJ_CTL_LIST);
                char line[256];
                for (int i = 0; i < xvt_list_count_all(list); ++i)
                    if (std::string(xvt_list_get_elt(list, i, line, sizeof line)) == target)
                        xvt_list_set_sel(list, i, true);
            }
            for (int id : ids) {
                EVENT ev = MakeEvent(id ? E_CONTROL : E_CLOSE);
                ev.v.ctl.id = short(id);
                xvt_win_dispatch_event(win, &ev);
            }
        });
    }

    // The LAYER value of element i of the type (nodes by default), -1 when
    // the element was deleted.
    int Layer(int i, uint16_t type = 1)
    {
        CKyxObjArr* arr = mNetz->Obj(type);
        auto* obj = dynamic_cast<CKyxDrawObj*>(arr->GetObj(i));
        if (!obj || obj->IsDeleted())
            return -1;
        return obj->GetInt((*arr->mFldMap)[CFldMap::kLayer]);
    }

    CProjectMap mOld;
};

TEST_F(ProjectReevalTest, MovingToAnotherProject)
{
    ASSERT_EQ(HasLayerFld(1), 1);
    ASSERT_EQ(HasLayerFld(5), 1);
    EXPECT_EQ(HasLayerFld(2), 0) << "the pipes have no LAYER column";
    Answer({DELPROJ_CTL_MOVE, 1}, "Ziel");
    Map().ReadAllProjectStati(&mOld);
    EXPECT_EQ(gDelProjObjCount, 12);
    EXPECT_EQ(gOrphanObjCount, 2);
    EXPECT_EQ(gDelProjChoice, 2);
    EXPECT_EQ(gDelProjTarget, kTarget);
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(Layer(i), kTarget) << i;
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(Layer(i, 5), kTarget) << i;
    EXPECT_EQ(Layer(10), kChild);
    EXPECT_EQ(Layer(12), 0);
    EXPECT_EQ(Map().FindID(kChild)->mParentID, kTarget) << "the orphan gets the target as parent";
    EXPECT_EQ(Map().FindID(kDeleted), nullptr);
    const std::string trace = TraceText();
    EXPECT_NE(std::string::npos, trace.find("Bei 12 Objekten wurde das Projekt")) << trace;
}

// Choice 1 clears the layer of the elements; the child of the deleted
// project becomes a top-level project and its elements keep their layer.
TEST_F(ProjectReevalTest, ClearingMakesTheChildTopLevel)
{
    Answer({DELPROJ_CTL_CLEAR, 1});
    Map().ReadAllProjectStati(&mOld);
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(Layer(i), 0) << i;
    EXPECT_EQ(Layer(3, 5), 0);
    EXPECT_EQ(Layer(11), kChild);
    EXPECT_EQ(Map().FindID(kChild)->mParentID, 0);
    CProjectMap saved;
    ASSERT_EQ(0, saved.ReadWrite(0, (mDir / "OTEST.DBF").c_str()));
    ASSERT_NE(saved.FindID(kChild), nullptr) << "the list was saved after the re-parenting";
    EXPECT_EQ(saved.FindID(kChild)->mParentID, 0);
}

// Choice 3 deletes the 12 elements and those of the orphaned child.
TEST_F(ProjectReevalTest, DeletingTheElements)
{
    Answer({DELPROJ_CTL_DELETE, 1});
    Map().ReadAllProjectStati(&mOld);
    for (int i = 1; i <= 11; ++i)
        EXPECT_EQ(Layer(i), -1) << i;
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(Layer(i, 5), -1) << i;
    EXPECT_EQ(Layer(12), 0);
    EXPECT_NE(std::string::npos, TraceText().find("12 Objekte wurden gel"));
}

// Closing the dialog keeps the old list and changes no element; the next
// time button 6001 shows checked while the choice stays 0.
TEST_F(ProjectReevalTest, ClosingTheDialogKeepsTheOldList)
{
    Answer({0});
    Map().ReadAllProjectStati(&mOld);
    EXPECT_EQ(gDelProjChoice, 0);
    ASSERT_NE(Map().FindID(kDeleted), nullptr) << "the old list is current again";
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(Layer(i), kDeleted) << i;
    EXPECT_EQ(Layer(1, 5), kDeleted);
    EXPECT_EQ(std::string::npos, TraceText().find("Bei 12 Objekten"));

    Map().Erase(kDeleted);
    kit::PostToGuiThread([] {
        const WINDOW win = DelProjDlgWin();
        ASSERT_NE(win, NULL_WIN);
        EXPECT_TRUE(xvt_ctl_is_checked(xvt_win_get_ctl(win, DELPROJ_CTL_CLEAR)));
        EXPECT_FALSE(xvt_vobj_is_enabled(xvt_win_get_ctl(win, DELPROJ_CTL_LIST)));
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = 1;
        xvt_win_dispatch_event(win, &ev);
    });
    Map().ReadAllProjectStati(&mOld);
    EXPECT_EQ(gDelProjChoice, 0) << "the first button alone keeps choice 0";
}

// Without an old list only the counting pass runs and no dialog opens; a
// changed activity marks the network as changed.
TEST_F(ProjectReevalTest, WithoutOldListOrWithAnActivityChange)
{
    const size_t mark = TraceText().size();
    Map().ReadAllProjectStati(nullptr);
    EXPECT_EQ(gDelProjObjCount, 0);
    EXPECT_EQ(NetChangedState(), 0);
    EXPECT_EQ(Layer(1), kDeleted) << "elements on an unknown project are left alone";
    const std::string trace = TraceText().substr(mark);
    EXPECT_EQ(std::string::npos, trace.find("DelProjDlg")) << trace;
    EXPECT_EQ(std::string::npos, trace.find("oldProjList.size()"));

    CProjectMap old = Map();
    Map().FindID(kTarget)->mFlags &= ~PRJ_ACTIVE;
    Map().ReadAllProjectStati(&old);
    EXPECT_EQ(NetChangedState(), 1);
}

// Making a project visible whose parent is hidden: the first answer shows
// both, saves the list and re-evaluates the elements without a dialog; a
// visible project asks nothing.
TEST_F(ProjectReevalTest, MakingAProjectVisibleShowsItsParents)
{
    CProjectMap& map = Map();
    map.Add(9, "Oben")->mFlags = PRJ_ACTIVE;
    CProjectRec* low = map.Add(10, "Unten");
    low->mParentID = 9;
    std::snprintf(map.FindID(9)->mGroup, sizeof low->mGroup, "G1");
    CProjectRec* sameGroup = map.Add(11, "Nachbar");
    sameGroup->mFlags = PRJ_ACTIVE;
    std::snprintf(sameGroup->mGroup, sizeof sameGroup->mGroup, "G1");
    Interactive();
    kit::PushScriptedAnswer(0);
    MakeProjectVisible(10);
    EXPECT_NE(map.FindID(9)->mFlags & PRJ_VISIBLE, 0u);
    EXPECT_NE(map.FindID(11)->mFlags & PRJ_VISIBLE, 0u) << "the top project's group is switched with it";
    EXPECT_NE(map.FindID(10)->mEffFlags & PRJ_VISIBLE, 0);
    const std::string trace = TraceText();
    EXPECT_NE(std::string::npos, trace.find("Das Projekt \"Unten\" ist ausgeblendet")) << trace;
    EXPECT_EQ(std::string::npos, trace.find("DelProjDlg"));
    CProjectMap saved;
    ASSERT_EQ(0, saved.ReadWrite(0, (mDir / "OTEST.DBF").c_str()));
    EXPECT_NE(saved.FindID(9), nullptr) << "the list was saved";

    int title = -1, comment1 = -1, comment2 = -1;
    EXPECT_EQ(CProjectMap::GetFldLengths(&title, &comment1, &comment2), 1);
    EXPECT_EQ(title, 40);
    EXPECT_EQ(comment1 + comment2, 0) << "the template has no comment columns";
    EXPECT_EQ(CProjectMap::GetDbHeader(), 1 + 40 + 6 + 6);

    const size_t mark = TraceText().size();
    MakeProjectVisible(10);
    MakeProjectVisible(0);
    EXPECT_EQ(std::string::npos, TraceText().substr(mark).find("ausgeblendet")) << "a visible project asks nothing";
}

// The current layer before new elements are placed: one that names no
// project is emptied; a hidden one for another type gives way to the
// type's automatic layer, which is offered for showing.
TEST_F(ProjectReevalTest, CurrentLayerChecks)
{
    Interactive();
    SetCurrentLayerID(99);
    CheckCurProject();
    EXPECT_EQ(CurrentLayerID(), 0);
    SetCurrentLayerID(99);
    CheckCurProjectForType(1);
    EXPECT_EQ(CurrentLayerID(), 0);

    CProjectRec* other = Map().Add(20, "Fremd");
    other->mFlags = PRJ_ACTIVE;
    other->mDefaultMngr = 2;
    CProjectRec* own = Map().Add(21, "Knoten");
    own->mFlags = PRJ_ACTIVE;
    std::snprintf(own->mKey, sizeof own->mKey, "$%s_0", GetElementDesc(1)->IDTag());
    SetCurrentLayerID(20);
    kit::PushScriptedAnswer(0);
    CheckCurProjectForType(1);
    EXPECT_NE(own->mFlags & PRJ_VISIBLE, 0u) << "the node type's own layer is shown";
    EXPECT_EQ(other->mFlags & PRJ_VISIBLE, 0u);
    EXPECT_EQ(CurrentLayerID(), 20);

    kit::PushScriptedAnswer(1);
    CheckCurProject();
    EXPECT_EQ(other->mFlags & PRJ_VISIBLE, 0u) << "the second answer leaves it hidden";
}

} // namespace
