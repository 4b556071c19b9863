// Highlighting objects by manager and number on a real kit window: types
// without a table are framed, and the frame goes away like the circle
// (the next highlight or UndoHighLight draws it once more); a bend whose
// pipe is unresolved gets nothing and its answer is returned; pipe valves (manager 11) kept in the pipe table are not framed
// but highlighted by their own circle.
#include "SOURCE/draw/HiLight.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "platform/kit/App.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"
#include "tests/objects/GraficObjFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 100;
constexpr int kValveMngr = 11;

class HiLightObjectTest : public zlxtest::GraficObjFixture {
protected:
    void SetUp() override
    {
        GraficObjFixture::SetUp();
        FreeHiLight();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        const RCT rct{0, 0, kHeight, kWidth};
        mWin = xvt_win_create(W_DOC, &rct, "Bild", 0, NULL_WIN, 0, EM_ALL,
                              [](WINDOW, EVENT*) -> long { return 0; }, 0);
        ASSERT_NE(NULL_WIN, mWin);
        RCT client{};
        xvt_vobj_get_client_rect(mWin, &client);
        gApplWin.GrafWin = mWin;
        gApplWin.GSSyMax = client.bottom - client.top;
        gSize.UnitX = gSize.UnitY = 1;
        gSize.MiniKnoX = 5;
        // The rubber colour (9) frames, colour 2 fills the circle.
        gColors.WhiteOnBlack = 0;
        gColors.PictBg = 9;
        xvt_dwin_clear(mWin, XVT_MAKE_COLOR(30, 60, 190));
        AddValveManager();
    }
    void TearDown() override
    {
        FreeHiLight();
        mNetz->mObjects[kValveMngr] = nullptr;
        mNetz->mMaxObj = 2;
        mNetz->mHysOwnTable = 1;
        Mngr(zlxtest::kWithTable).mDB = nullptr;
        gApplWin = mApplWin;
        gSize = mSize;
        gColors = mColors;
        xvt_app_destroy();
        GraficObjFixture::TearDown();
    }

    // Managers up to 11, the last one a table-less type like the valves
    // kept in the pipe table.
    void AddValveManager()
    {
        for (int i = 3; i <= kValveMngr; ++i)
            mTypes->Add(-1, std::make_unique<CElementDesc>("TYP", 0, uint16_t(1000 + i), nullptr));
        mValves = std::make_unique<CKyxObjArr>(mTypes->Get(kValveMngr), uint16_t(kValveMngr));
        mValves->mObjSize = 64;
        mValves->Allocate(std::make_unique<zlxtest::CTestObj>(mValves.get()));
        mNetz->mObjects[kValveMngr] = mValves.get();
        mNetz->mMaxObj = kValveMngr;
    }

    // A shown object of mngr over the view rectangle.
    zlxtest::CTestObj* Add(CKyxObjArr& mngr, float x1, float y1, float x2, float y2)
    {
        auto* o = static_cast<zlxtest::CTestObj*>(mngr.AddObj(std::make_unique<zlxtest::CTestObj>(&mngr)));
        const float r[4] = {x1, y1, x2, y2};
        std::copy(r, r + 4, o->mRect);
        o->SetShown(1);
        return o;
    }

    std::vector<COLOR> Pixels() const
    {
        std::vector<COLOR> px;
        for (int y = 0; y < gApplWin.GSSyMax; ++y)
            for (int x = 0; x < kWidth; ++x)
                px.push_back(kit::GetPixel(mWin, x, y) & COLOR_RGB_MASK);
        return px;
    }
    // Whether the pixel at GSS (x, y) differs from the clean picture.
    bool Changed(const std::vector<COLOR>& clean, int x, int y) const
    {
        const int ky = gApplWin.GSSyMax - y;
        return (kit::GetPixel(mWin, x, ky) & COLOR_RGB_MASK) != clean[size_t(ky * kWidth + x)];
    }

    WINDOW mWin = NULL_WIN;
    std::unique_ptr<CKyxObjArr> mValves;
    ApplWin mApplWin = gApplWin;
    SizeRec mSize = gSize;
    Colors mColors = gColors;
};

TEST_F(HiLightObjectTest, TheFrameIsRemovedByTheNextHighlightAndByUndo)
{
    CKyxObjArr& mngr = Mngr(zlxtest::kNoTable);
    const int first = Add(mngr, 20, 20, 60, 50)->ArrNo();
    const int second = Add(mngr, 120, 30, 170, 70)->ArrNo();
    const std::vector<COLOR> clean = Pixels();

    ASSERT_EQ(0, HighLightObject(zlxtest::kNoTable, first));
    // The frame lies 3 units outside the object's rectangle.
    EXPECT_TRUE(Changed(clean, 17, 35));
    EXPECT_FALSE(Changed(clean, 40, 35));
    EXPECT_EQ(gGraphxState.HiLiteOn, 1);
    EXPECT_EQ(gGraphxState.HiLiteObj.ObjNo, first);

    // The second frame replaces the first.
    ASSERT_EQ(0, HighLightObject(zlxtest::kNoTable, second));
    EXPECT_FALSE(Changed(clean, 17, 35));
    EXPECT_TRUE(Changed(clean, 117, 50));
    EXPECT_EQ(gGraphxState.HiLiteObj.ObjNo, second);

    // Kept for a repaint: the picture is clean, the object remembered;
    // once more it does not draw the frame back.
    UndoHighLight(1);
    EXPECT_EQ(clean, Pixels());
    EXPECT_EQ(gGraphxState.HiLiteObj.ObjNo, second);
    UndoHighLight(0);
    EXPECT_EQ(clean, Pixels());
    EXPECT_EQ(gGraphxState.HiLiteObj.ObjNo, 0);

    // A hidden object gets no frame, and the old frame is still removed.
    ASSERT_EQ(0, HighLightObject(zlxtest::kNoTable, first));
    Obj(zlxtest::kNoTable, second)->SetShown(0);
    ASSERT_EQ(0, HighLightObject(zlxtest::kNoTable, second));
    EXPECT_EQ(clean, Pixels());
}

TEST_F(HiLightObjectTest, ABendOfAnUnresolvedPipeIsNotHighlighted)
{
    CKyxDbObj table;
    CKyxObjArr& mngr = Mngr(zlxtest::kWithTable);
    mngr.mDB = &table;
    mngr.mInMem = 1;
    // A bend whose pipe's manager was not loaded answers with its flag;
    // an ordinary object of the same type gets its circle.
    auto* bend = static_cast<CKniObj*>(mngr.AddObj(std::make_unique<CKniObj>(&mngr)));
    bend->mDepFlags |= STRDEP_PARENTUNREAD;
    bend->SetShown(1);
    const int plain = Add(mngr, 80, 30, 120, 70)->ArrNo();
    const std::vector<COLOR> clean = Pixels();
    const struct {
        int n;
        int result;
    } cases[] = {{bend->ArrNo(), 1}, {plain, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(HighLightObject(zlxtest::kWithTable, c.n), c.result);
        const bool drawn = c.result == 0;
        EXPECT_EQ(clean != Pixels(), drawn) << c.n;
        EXPECT_EQ(gGraphxState.HiLiteOn, drawn ? 1 : 0) << c.n;
        UndoHighLight(0);
        EXPECT_EQ(clean, Pixels()) << c.n;
    }
}

TEST_F(HiLightObjectTest, ValvesInThePipeTableGetTheirCircle)
{
    const int n = Add(*mValves, 80, 30, 120, 70)->ArrNo();
    const std::vector<COLOR> clean = Pixels();
    // With their own table (none open here) they are framed like every
    // table-less type; kept in the pipe table they draw their circle of
    // radius 40 around (100, 50), whose ring (beyond radius 30) shows.
    const struct {
        int ownTable;
        bool circle;
    } cases[] = {{1, false}, {0, true}};
    for (const auto& c : cases) {
        mNetz->mHysOwnTable = c.ownTable;
        (void)TakeDrawRecord();
        ASSERT_EQ(0, HighLightObject(kValveMngr, n));
        EXPECT_EQ(Recorded(TakeDrawRecord(), "BuildHiLightCircle"), c.circle) << c.ownTable;
        EXPECT_EQ(Changed(clean, 135, 50), c.circle) << c.ownTable;
        EXPECT_EQ(Changed(clean, 77, 50), !c.circle) << c.ownTable;
        UndoHighLight(0);
        EXPECT_EQ(clean, Pixels()) << c.ownTable;
    }
}

} // namespace
