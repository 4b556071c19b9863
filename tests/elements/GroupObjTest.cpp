// GIS group containers over hand-made managers: a container without
// members, the corner drag that scales the members (checked against
// python3-shapely), moving with selected members, the areas of the
// members, removing a group object with the renumbering of the later
// groups' references, the GIS menu commands with their states and titles
// (left out without GIS types), symbols drawn from their bitmap with blue
// left out and greyed when inactive, and the copy of a GIS object's
// record.
#include "tests/objects/HandMadeArrays.h"
#include "tests/support/Oracle.h"
#include "tests/tables/TablesFixture.h"

#include "SOURCE/base/WRect.h"
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/editor/EdiKeys.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/elements/GisMenu.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/App.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Menu.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr uint16_t kLabels = 18;
constexpr uint16_t kRectPoints = 23;
constexpr uint16_t kRects = 24;
constexpr uint16_t kGisPoints = 50;
constexpr uint16_t kGis = 51;
constexpr uint16_t kSymbols = 52;

// A 24-bit bitmap file of w x h pixels: the left half red, the right half
// pure blue (the symbols' transparent colour).
void WriteHalfBlueBmp(const std::filesystem::path& file, int w, int h)
{
    const int row = (w * 3 + 3) / 4 * 4;
    const int size = 54 + row * h;
    std::vector<unsigned char> b(size_t(size), 0);
    const auto put = [&](int at, uint32_t v, int n) {
        for (int k = 0; k < n; ++k)
            b[size_t(at + k)] = (unsigned char)(v >> (8 * k));
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, uint32_t(size), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, uint32_t(w), 4);
    put(22, uint32_t(h), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t at = size_t(54 + y * row + x * 3); // blue, green, red
            b[at] = x < w / 2 ? 0 : 255;
            b[at + 2] = x < w / 2 ? 255 : 0;
        }
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), size);
}

class GroupObjTest : public zlxtest::TablesFixture, protected zlxtest::HandMadeArrays {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        OpenNet();
        gWorldView = CViewTransform{1, 1, 0, 0, 1, 0};
        mSavedWin = gApplWin.WinRect;
        gApplWin.WinRect.Set(-1000, -1000, 1000, 1000, GSS);
        Make(kLabels, "LABEL", 1018);
        Make(kRectPoints, "RECTPOINT", 1023);
        Make(kRects, "RECT", 1024);
        Make(kGisPoints, "GISPOINT", 1100);
        Make(kGis, "GIS", 1101);
        Link(kRects, kRectPoints);
        Link(kGis, kGisPoints);
        TakeDrawRecord();
    }

    void TearDown() override
    {
        gApplWin.WinRect = mSavedWin;
        gWorldView = CViewTransform{};
        ReleaseArrays();
        TablesFixture::TearDown();
    }

    template <class T>
    T* New(uint16_t typ, uint16_t code)
    {
        auto* obj = dynamic_cast<T*>(Arr(typ).AddObj(MakeElement(code, &Arr(typ))));
        EXPECT_EQ(obj->Activate(), 0);
        return obj;
    }
    CGisObj* Container(double x1, double y1, double x2, double y2)
    {
        auto* gis = New<CGisObj>(kGis, 1101);
        EXPECT_EQ(gis->CreateFromCorners(CWorldPoint(x1, y1), CWorldPoint(x2, y2)), 0);
        return gis;
    }
    CRctObj* Member(CGisObj* gis, double x1, double y1, double x2, double y2)
    {
        auto* r = New<CRctObj>(kRects, 1024);
        EXPECT_EQ(r->MakeCorners(CWorldPoint(x1, y1), CWorldPoint(x2, y2)), 0);
        if (gis) {
            EXPECT_EQ(r->SetGroupObj(gis), 0);
        }
        return r;
    }
    // Corners 0 and 2 of a figure: x1 y1 x2 y2.
    static std::vector<double> Box(CPointClientObj* c)
    {
        const CWorldPoint* a = c->PntPos(c->Start());
        const CWorldPoint* b = c->PntPos(c->Start() + 2);
        return {a->x, a->y, b->x, b->y};
    }
    // The bounds of a shapely box scaled by 1.1 about (qx, qy).
    static std::vector<double> ShapelyScaled(const std::vector<double>& b, double qx, double qy)
    {
        std::ostringstream script;
        script << "from shapely.geometry import box\nfrom shapely import affinity\n"
               << "g = affinity.scale(box(" << b[0] << "," << b[1] << "," << b[2] << "," << b[3]
               << "), 1.1, 1.1, origin=(" << qx << "," << qy << "))\n"
               << "print('%.4f %.4f %.4f %.4f' % g.bounds)\n";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script.str()}, out)) << out;
        std::vector<double> r(4);
        std::istringstream(out) >> r[0] >> r[1] >> r[2] >> r[3];
        return r;
    }

    CWRect mSavedWin;
};

TEST_F(GroupObjTest, AContainerWithoutMembersKeepsItsRectangleAndHasNoArea)
{
    CGisObj* gis = Container(10, 20, 110, 70);
    EXPECT_EQ(gis->IsSymbol(), 0);
    EXPECT_EQ(Box(gis), (std::vector<double>{10, 20, 110, 70}));
    EXPECT_EQ(gis->Area(), 0.0);
    EXPECT_EQ(gis->HasLiveMember(), 0);
    EXPECT_EQ(gis->CountClients(nullptr, 1, nullptr), 0);
    // A container is never hit from inside.
    const CWorldPoint inside(50.0, 40.0);
    EXPECT_EQ(gis->IsPointInRect(&inside), 0);
}

TEST_F(GroupObjTest, ContainersFitTheirMembersAndAddTheirAreas)
{
    CGisObj* gis = Container(0, 0, 1, 1);
    CRctObj* a = Member(gis, 0, 0, 40, 40);
    Member(gis, 60, 50, 100, 100);
    Member(nullptr, 500, 500, 600, 600); // no member
    gis->FitToMembers(0);
    EXPECT_EQ(Box(gis), (std::vector<double>{0, 0, 100, 100}));
    EXPECT_DOUBLE_EQ(gis->Area(), 1600.0 + 2000.0);
    EXPECT_EQ(gis->HasLiveMember(), 1);
    int size = 0;
    EXPECT_EQ(gis->CountClients(nullptr, 0, &size), 2);
    EXPECT_EQ(size, 2 * int(Arr(kRects).mObjSize));
    // With the points of the member figures.
    EXPECT_EQ(gis->CountClients(nullptr, 1, nullptr), 2 + 8);
    // A member moved on its own makes the container refit.
    a->Move(CWorldPoint(-20.0, 0.0));
    EXPECT_EQ(Box(gis), (std::vector<double>{-20, 0, 100, 100}));
}

TEST_F(GroupObjTest, DraggingACornerScalesTheMembersAboutTheOppositeCorner)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    CGisObj* gis = Container(0, 0, 1, 1);
    CRctObj* a = Member(gis, 0, 0, 40, 40);
    CRctObj* b = Member(gis, 60, 50, 100, 100);
    auto* lbl = New<CLblObj>(kLabels, 1018);
    lbl->mPos.SetDev(50.0, 50.0);
    lbl->mSize = 10.0f;
    ASSERT_EQ(lbl->SetGroupObj(gis), 0);
    gis->SetCorners(0, 0, 100, 100);

    // Corner 0 at (0, 0) moves by (-10, -10); corner 2 at (100, 100) stays.
    ASSERT_EQ(gis->MovePoint(gis->Start(), CWorldPoint(-10.0, -10.0)), 0);
    const std::vector<double> wantA = ShapelyScaled({0, 0, 40, 40}, 100, 100);
    const std::vector<double> wantB = ShapelyScaled({60, 50, 100, 100}, 100, 100);
    const std::vector<double> gotA = Box(a);
    const std::vector<double> gotB = Box(b);
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(gotA[size_t(k)], wantA[size_t(k)], 1e-3) << k;
        EXPECT_NEAR(gotB[size_t(k)], wantB[size_t(k)], 1e-3) << k;
    }
    EXPECT_NEAR(lbl->mPos.x, 45.0, 1e-4);
    EXPECT_NEAR(lbl->mPos.y, 45.0, 1e-4);
    EXPECT_NEAR(lbl->mSize, 11.0f, 1e-4);
    const std::vector<double> fitted = Box(gis);
    EXPECT_NEAR(fitted[0], -10.0, 1e-3);
    EXPECT_NEAR(fitted[1], -10.0, 1e-3);
}

TEST_F(GroupObjTest, ACornerDragOverAnAxisWithoutExtentKeepsThatAxis)
{
    CGisObj* gis = Container(0, 0, 1, 1);
    CRctObj* a = Member(gis, 0, 10, 50, 20);
    gis->SetCorners(0, 10, 100, 10); // no height
    ASSERT_EQ(gis->ScaleByCorner(gis->Start(), CWorldPoint(-10.0, -5.0)), 0);
    const std::vector<double> got = Box(a);
    EXPECT_NEAR(got[0], -10.0, 1e-4);
    EXPECT_NEAR(got[1], 10.0, 1e-4);
    EXPECT_NEAR(got[3], 20.0, 1e-4);
}

TEST_F(GroupObjTest, MovingAContainerMovesOnlyItsUnselectedMembersOnce)
{
    CGisObj* gis = Container(0, 0, 1, 1);
    CRctObj* a = Member(gis, 0, 0, 40, 40);
    CRctObj* b = Member(gis, 60, 60, 100, 100);
    a->Select();
    ASSERT_EQ(gis->Move(CWorldPoint(5.0, 5.0)), 0);
    EXPECT_EQ(Box(a), (std::vector<double>{0, 0, 40, 40}));
    EXPECT_EQ(Box(b), (std::vector<double>{65, 65, 105, 105}));
    EXPECT_EQ(Box(gis), (std::vector<double>{0, 0, 105, 105}));
}

TEST_F(GroupObjTest, RemovingAGroupObjectLowersTheLaterGroupsReferences)
{
    std::vector<CGisObj*> gis;
    for (int k = 0; k < 7; ++k)
        gis.push_back(Container(10 * k, 0, 10 * k + 5, 5));
    CRctObj* in3 = Member(gis[2], 0, 0, 1, 1);
    CRctObj* in5 = Member(gis[4], 2, 2, 3, 3);
    Member(gis[5], 4, 4, 5, 5);
    auto* lbl7 = New<CLblObj>(kLabels, 1018);
    ASSERT_EQ(lbl7->SetGroupObj(gis[6]), 0);
    const int32_t rectsBefore = Arr(kRects).Count();
    (void)in5;

    ASSERT_EQ(gis[4]->ArrNo(), 5);
    gis[4]->Remove();
    EXPECT_EQ(Arr(kGis).Count(), 6);
    EXPECT_EQ(Arr(kRects).Count(), rectsBefore - 1);
    EXPECT_EQ(in3->GroupNo(), 3);
    // Objects live in their manager's array: the member of group 6 moved
    // down into the place of the removed member of group 5.
    auto* r6 = dynamic_cast<CRctObj*>(Arr(kRects).GetObj(2));
    ASSERT_NE(r6, nullptr);
    EXPECT_EQ(r6->GroupNo(), 5);
    EXPECT_EQ(lbl7->GroupNo(), 6);
    EXPECT_EQ(r6->GroupObj(), Arr(kGis).GetObj(5));
}

TEST_F(GroupObjTest, TheGisCommandsAssignTheSelectionToTheEditorsGisObjectAndTakeItOut)
{
    CGisObj* gis = Container(0, 0, 1, 1);
    CRctObj* a = Member(nullptr, 0, 0, 40, 40);
    CRctObj* b = Member(nullptr, 60, 60, 100, 100);
    a->Select();
    b->Select();
    // Without a table editor on a GIS object nothing can be assigned.
    EXPECT_EQ(GisAssignDisabled(0), 1);
    EXPECT_EQ(GetFirstEdiGisObect(), nullptr);

    // An open table editor window over the GIS objects, cursor on line 0.
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    const RCT rct{0, 0, 100, 100};
    auto edi = std::make_unique<CEdiWin>();
    ASSERT_EQ(edi->UseOwnView(), 0);
    edi->mView->mMngrIndex = kGis;
    // The GIS objects have no table here: the view counts one line per
    // object.
    edi->mView->mRecCount = Arr(kGis).Count();
    edi->mView->mCurLine = 0;
    edi->mWin = xvt_win_create(W_DOC, &rct, "edi", 0, NULL_WIN, 0, EM_ALL, [](WINDOW, EVENT*) -> long { return 0; }, 0);
    auto* shown = dynamic_cast<CEdiWin*>(gSubWinMgr.AddSub(std::move(edi), 1));
    ASSERT_NE(shown, nullptr);
    // The window the user works in is the current editor, whatever other
    // editor windows earlier steps left open.
    SetCurEdiWin(shown);
    EXPECT_EQ(GetFirstEdiGisObect(), gis);
    EXPECT_EQ(GisAssignDisabled(0), 0);
    EXPECT_EQ(GisRemoveDisabled(0), 1);

    MenuGisAssign(nullptr);
    EXPECT_EQ(a->GroupObj(), gis);
    EXPECT_EQ(b->GroupObj(), gis);
    EXPECT_EQ(Box(gis), (std::vector<double>{0, 0, 100, 100}));
    EXPECT_EQ(GisRemoveDisabled(0), 0);

    b->Deselect();
    MenuGisRemove(nullptr);
    EXPECT_EQ(a->GroupObj(), nullptr);
    EXPECT_EQ(b->GroupObj(), gis);
    gSubWinMgr.DeleteAll();
    xvt_app_destroy();
}

TEST_F(GroupObjTest, WithoutGisTypesTheCommandsAreLeftOutAndTheirTitlesKept)
{
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    const RCT rct{0, 0, 100, 100};
    const WINDOW win =
        xvt_win_create(W_DOC, &rct, "map", 0, NULL_WIN, 0, EM_ALL, [](WINDOW, EVENT*) -> long { return 0; }, 0);
    ASSERT_NE(NULL_WIN, win);
    char assign[] = "assign", remove[] = "remove", top[] = "GIS";
    MENU_ITEM items[] = {{20012, assign, 0, MENU_FLAG_ENABLED, nullptr},
                         {20013, remove, 0, MENU_FLAG_ENABLED, nullptr},
                         {0, nullptr, 0, 0, nullptr}};
    MENU_ITEM bar[] = {{1, top, 0, MENU_FLAG_ENABLED, items}, {0, nullptr, 0, 0, nullptr}};
    xvt_menu_set_tree(win, bar);
    const auto titles = [&] {
        MENU_ITEM* tree = xvt_menu_get_tree(win);
        std::string out = std::string(tree[0].child[0].text) + "|" + tree[0].child[1].text;
        xvt_res_free_menu_tree(tree);
        return out;
    };
    MenuItemDef* item = FindMenuItem(20012);
    ASSERT_NE(nullptr, item);
    ASSERT_NE(nullptr, item->HidePred);

    // No element types at all, then only the drainage areas (type 55) of a
    // network that is not a storm-water network: no GIS types.
    for (int drainage : {0, 1}) {
        CElementMngr types;
        if (drainage) {
            while (types.Count() + 1 < 55)
                ASSERT_EQ(types.Add(-1, std::make_unique<CElementDesc>()), 0);
            ASSERT_EQ(types.Add(-1, std::make_unique<CElementDesc>("DRAINAREA", 0, 1101, nullptr)), 0);
            ASSERT_EQ(types.Get(55)->TypeCode(), 1101);
        }
        gElementMngr = &types;
        EXPECT_EQ(HasGisTypes(), 0) << drainage;
        EXPECT_EQ(item->HidePred(0), 1) << drainage;
        EXPECT_EQ(FindMenuItem(20013)->HidePred(0), 1);
        SetGisMenuTitles(win);
        EXPECT_EQ(titles(), "assign|remove") << drainage;
        gElementMngr = nullptr;
    }

    // A GIS type: the commands are in the menu, titled 2612 (no current
    // GIS object) and 2613.
    CElementMngr types;
    while (types.Count() < 0)
        ASSERT_EQ(types.Add(-1, std::make_unique<CElementDesc>()), 0);
    ASSERT_EQ(types.Add(-1, std::make_unique<CElementDesc>("GIS", 0, 1101, nullptr)), 0);
    gElementMngr = &types;
    EXPECT_EQ(HasGisTypes(), 1);
    EXPECT_EQ(item->HidePred(0), 0);
    SetGisMenuTitles(win);
    const std::string assignTitle = GetStr1(2612);
    EXPECT_EQ(titles(), assignTitle + "|" + GetStr1(2613));
    gElementMngr = nullptr;
    xvt_app_destroy();
}

TEST_F(GroupObjTest, ASymbolIsDrawnFromItsBitmapWithBlueLeftOutAndGreyedWhenInactive)
{
    const std::filesystem::path savedDir = gApplSetup.ZOLVEXDir;
    gApplSetup.ZOLVEXDir = mScratch.path();
    WriteHalfBlueBmp(mScratch.path() / "BMP" / "GISSYM.bmp", 8, 8);
    ElementDescArgs args;
    args.IDTag = "GISSYM";
    args.TypeCode = 1101;
    args.LoadBitmap = 1;
    mDescs[kSymbols] = std::make_unique<CElementDesc>(std::move(args));
    gApplSetup.ZOLVEXDir = savedDir;
    ASSERT_NE(nullptr, mDescs[kSymbols]->Bitmap());
    auto arr = std::make_unique<CKyxObjArr>(mDescs[kSymbols].get(), kSymbols);
    arr->mObjSize = 64;
    ASSERT_EQ(arr->Allocate(MakeElement(1101, arr.get())), 0);
    mNetz->mObjects[kSymbols] = arr.get();
    mArrs[kSymbols] = std::move(arr);
    Link(kSymbols, kGisPoints);

    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    const RCT rct{0, 0, 200, 200};
    gDrawWin = xvt_win_create(W_DOC, &rct, "map", 0, NULL_WIN, 0, EM_ALL, [](WINDOW, EVENT*) -> long { return 0; }, 0);
    ASSERT_NE(NULL_WIN, gDrawWin);
    xvt_dwin_clear(gDrawWin, 0xFFFFFF);
    RCT client{};
    xvt_vobj_get_client_rect(gDrawWin, &client);
    const int h = client.bottom - client.top;

    const int32_t savedSym = gSize.KnoSymH;
    gSize.KnoSymH = 10; // a box of 20 x 20 pixels
    auto* sym = New<CGisObj>(kSymbols, 1101);
    ASSERT_EQ(sym->IsSymbol(), 1);
    ASSERT_EQ(sym->CreateFromCorners(CWorldPoint(90, 90), CWorldPoint(110, 110)), 0);
    sym->mLayerWord |= LAYER_VISIBLE;
    float r[4] = {};
    sym->CalcRect(r);
    EXPECT_EQ(r[2] - r[0], 20.0f);
    EXPECT_EQ(r[3] - r[1], 20.0f);
    // The pixel at device (x, y) counted from the bottom of the window.
    const auto px = [&](float x, float y) { return kit::GetPixel(gDrawWin, int(x), h - 1 - int(y)) & 0xFFFFFF; };
    const float midY = (r[1] + r[3]) / 2;

    ASSERT_EQ(sym->IsActive(), 1);
    sym->DrawShape(0);
    EXPECT_EQ(px(r[0] + 4, midY), 0xFF0000u) << "the red half";
    EXPECT_EQ(px(r[2] - 4, midY), 0xFFFFFFu) << "blue is left out";

    // Inactive: the red half greyed and pale, blue still left out.
    xvt_dwin_clear(gDrawWin, 0xFFFFFF);
    sym->mState |= OBJSTATE_STATEHIDDEN;
    ASSERT_EQ(sym->IsActive(), 0);
    sym->DrawShape(0);
    const COLOR grey = px(r[0] + 4, midY);
    EXPECT_EQ(XVT_COLOR_RED(grey), XVT_COLOR_GREEN(grey)) << std::hex << grey;
    EXPECT_EQ(XVT_COLOR_GREEN(grey), XVT_COLOR_BLUE(grey)) << std::hex << grey;
    EXPECT_GT(XVT_COLOR_RED(grey), 76u) << "lighter than red's grey value";
    EXPECT_LT(XVT_COLOR_RED(grey), 255u);
    EXPECT_EQ(px(r[2] - 4, midY), 0xFFFFFFu);

    gSize.KnoSymH = savedSym;
    gDrawWin = NULL_WIN;
    xvt_app_destroy();
}

TEST_F(GroupObjTest, TheCopyOfAGisObjectIsItsRecordAlone)
{
    const std::string path = MakeTable("FLAECHE.DBF", {{"NAME", 'C', 20, 0}}, {});
    CKyxDbObj table;
    ASSERT_EQ(table.Open(path.c_str(), 0), 0);
    Arr(kGis).mDB = &table;
    CGisObj* a = Container(0, 0, 10, 10);
    CGisObj* b = Container(20, 20, 30, 30);
    ASSERT_EQ(b->ArrNo(), 2);
    CFldRef name("NAME");
    const std::string umlaut = "Fl\xe4" "che A";
    a->SetStr(name, umlaut.c_str());
    ASSERT_GE(a->FlushRec(), 0);
    b->SetStr(name, "B");
    ASSERT_GE(b->FlushRec(), 0);
    const int32_t startB = b->Start();
    const std::vector<double> boxB = Box(b);

    std::vector<char> buf(Arr(kGis).mObjSize + table.RecSize());
    ASSERT_EQ(a->SaveToBuffer(buf.data(), unsigned(buf.size())), 0);
    EXPECT_EQ(std::string(buf.data() + 1, 20), umlaut + std::string(20 - umlaut.size(), ' '));
    ASSERT_EQ(b->LoadFromBuffer(buf.data(), unsigned(table.RecSize())), 0);
    // The record came over; the point run and the corners stayed.
    char text[64] = {};
    EXPECT_EQ(std::string(b->GetStr(name, text)).substr(0, umlaut.size()), umlaut);
    EXPECT_EQ(b->Start(), startB);
    EXPECT_EQ(Box(b), boxB);
    Arr(kGis).mDB = nullptr;
    table.Close();
}

} // namespace
