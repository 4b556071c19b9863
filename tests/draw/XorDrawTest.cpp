// XOR drawing on a real kit window: every shape drawn twice gives back the
// picture pixel for pixel; the remembered rubber bands remove their last
// appearance before the next, erase once, and forget a shape a repaint
// removed; the highlight circle replaces the previous one.
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/HiLight.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/RubberRect.h"
#include "SOURCE/draw/RubberStroke.h"
#include "SOURCE/draw/XorShapes.h"
#include "SOURCE/objects/WorldPoint.h"
#include "SOURCE/styles/ColorTable.h"
#include "tests/draw/DrawWinFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class XorDrawTest : public zlxtest::DrawWinFixture {
protected:
    void SetUp() override
    {
        // Shapes another test left shown are forgotten before the window
        // exists (its handle may be theirs).
        EraseAll();
        FreeHiLight();
        DrawWinFixture::SetUp();
        gColors.WhiteOnBlack = 0;
        gColors.PictBg = 9;
        gSize.MiniKnoX = 5;
        HcDevSetPenWidth(mWin, 1);
    }
    void TearDown() override
    {
        EraseAll();
        gGraphxState.HiLiteOn = 1;
        UndoHighLight(0);
        DrawWinFixture::TearDown();
    }
    static void EraseAll()
    {
        EraseRubberStroke();
        EraseRubberCross();
        EraseRubberRect();
        EraseRubberCircle();
    }
};

TEST_F(XorDrawTest, EveryShapeDrawnTwiceGivesBackThePicture)
{
    // Each shape, and what removes it: the same call again for the
    // stateless shapes, the erasing call for the remembered ones.
    const struct {
        const char* name;
        std::function<void()> draw, remove;
    } shapes[] = {
        {"line", [] { DrawXorLine(15, 10, 180, 90); }, nullptr},
        {"line of world points", [] { DrawXorLineWP(CWorldPoint(20.0, 20.0), CWorldPoint(120.0, 70.0)); }, nullptr},
        {"segment",
         [] {
             const PNT p[2] = {{30, 5}, {60, 190}};
             DrawXorSegment(p);
         },
         nullptr},
        {"rectangle",
         [] {
             const int r[4] = {12, 8, 170, 77};
             DrawXorRect(r);
         },
         nullptr},
        {"thick rectangle", [] { DrawXorRectThick(40, 30, 90, 60); }, nullptr},
        {"corner marks", [] { DrawXorCornerMarks(20, 20, 150, 80); }, nullptr},
        {"band across x", [] { DrawXorBand(100, 10, 100, 90, 1, 2); }, nullptr},
        {"band across y", [] { DrawXorBand(10, 50, 190, 55, 0, 5); }, nullptr},
        {"hollow rubber rectangle", [this] { DrawRubberRect(mWin, 10, 10, 150, 70, 9); }, EraseRubberRect},
        {"filled rubber rectangle", [this] { DrawRubberRectEx(mWin, 30, 15, 170, 85, 12, 1); }, EraseRubberRect},
        {"rubber oval", [this] { DrawRubberOval(mWin, 20, 10, 180, 90, 5); }, EraseRubberRect},
        {"rubber circle", [this] { DrawRubberCircle(mWin, 100, 50, 33, 9); }, EraseRubberCircle},
        {"rubber line", [this] { DrawRubberStroke(mWin, 5, 5, 195, 95, 9); }, EraseRubberStroke},
        {"cross-hair", [this] { DrawRubberCross(mWin, 0, 95, 199, 5, 77, 44, 9); }, EraseRubberCross},
        {"highlight circle", [] { BuildHiLightCircle(100, 50, 40, 2, 1); }, EraseHiLightCircle},
    };
    const std::vector<COLOR> before = Pixels();
    for (const auto& s : shapes) {
        s.draw();
        EXPECT_NE(before, Pixels()) << s.name << " drew nothing";
        (s.remove ? s.remove : s.draw)();
        EXPECT_EQ(before, Pixels()) << s.name;
    }
}

TEST_F(XorDrawTest, RubberBandsRemoveTheirLastAppearance)
{
    const std::vector<COLOR> before = Pixels();
    // Two lines in a row leave only the second: drawing that one once more
    // gives back the picture.
    DrawRubberStroke(mWin, 10, 10, 100, 80, 9);
    DrawRubberStroke(mWin, 50, 90, 190, 20, 9);
    EXPECT_EQ(RubberStrokeShown(), 1);
    DrawXorLine(50, 90, 190, 20);
    EXPECT_EQ(before, Pixels());
    DrawXorLine(50, 90, 190, 20);
    // Erasing twice draws once.
    EraseRubberStroke();
    EXPECT_EQ(before, Pixels());
    EraseRubberStroke();
    EXPECT_EQ(before, Pixels());

    DrawRubberRect(mWin, 10, 10, 60, 60, 9);
    EraseRubberRect();
    EraseRubberRect();
    EXPECT_EQ(before, Pixels());
    EXPECT_EQ(RubberRectShown(), 0);

    // After a repaint the old rectangle is forgotten, not drawn again.
    DrawRubberRect(mWin, 10, 10, 60, 60, 9);
    PaintBackground();
    ForgetRubberRect();
    DrawRubberRect(mWin, 100, 20, 180, 90, 9);
    EraseRubberRect();
    EXPECT_EQ(before, Pixels());
}

TEST_F(XorDrawTest, RubberColourFollowsThePicture)
{
    const struct {
        int whiteOnBlack, back, fore, expected;
    } cases[] = {
        {0, 1, 3, 3},
        {0, 9, 3, 9},
        {1, 1, 3, 9},
        {1, 9, 0, 9},
    };
    for (const auto& c : cases) {
        gColors.WhiteOnBlack = c.whiteOnBlack;
        gColors.PictBg = c.back;
        gColors.PictFg = c.fore;
        EXPECT_EQ(RubberColorIdx(), c.expected) << c.whiteOnBlack << " " << c.back;
    }
    // The stateless shapes take it: colour 3 on the white left margin.
    gColors.PictBg = 1;
    gColors.WhiteOnBlack = 0;
    gColors.PictFg = 3;
    DrawXorLine(2, 10, 2, 90);
    EXPECT_EQ(At(2, 50), (COLOR_WHITE ^ COLOR(xColorMap[3])) & COLOR_RGB_MASK);
    DrawXorLine(2, 10, 2, 90);
}

TEST_F(XorDrawTest, BandAcrossXLiesSixUnitsBesideTheLine)
{
    const std::vector<COLOR> before = Pixels();
    DrawXorBand(100, 20, 100, 80, 1, 2);
    const std::vector<COLOR> after = Pixels();
    const auto changed = [&](int x, int y) {
        const size_t i = size_t((mH - y) * kWidth + x);
        return before[i] != after[i];
    };
    EXPECT_TRUE(changed(94, 50));
    EXPECT_TRUE(changed(106, 50) || changed(105, 50));
    EXPECT_FALSE(changed(100, 50));
    EXPECT_FALSE(changed(90, 50));
    EXPECT_FALSE(changed(110, 50));
    DrawXorBand(100, 20, 100, 80, 1, 2);
}

TEST_F(XorDrawTest, HighlightCircleReplacesThePreviousOne)
{
    const std::vector<COLOR> before = Pixels();
    BuildHiLightCircle(50, 50, 20, 2, 0);
    BuildHiLightCircle(140, 50, 20, 2, 0);
    EXPECT_EQ(HiLightRestored(), 0);
    // Only the second is shown: one more XOR drawing of it restores all.
    DrawHiLightCircle();
    EXPECT_EQ(before, Pixels());
    DrawHiLightCircle();

    // UndoHighLight removes it once; without a highlight it draws nothing.
    gGraphxState.HiLiteOn = 1;
    gGraphxState.HiLiteObj.Mngr = 3;
    gGraphxState.HiLiteObj.ObjNo = 7;
    UndoHighLight(1);
    EXPECT_EQ(before, Pixels());
    EXPECT_EQ(gGraphxState.HiLiteObj.ObjNo, 7);
    UndoHighLight(0);
    EXPECT_EQ(before, Pixels());
    EXPECT_EQ(gGraphxState.HiLiteObj.Mngr, 0);
    EXPECT_EQ(gGraphxState.HiLiteObj.ObjNo, 0);
}

TEST_F(XorDrawTest, InnerCircleOnlyAboveTheSmallNodeSize)
{
    // A hollow circle of radius 12 around (100, 50): the inner circle has
    // radius 9, well inside the outer ring.
    const struct {
        int miniKno;
        bool inner;
    } cases[] = {{12, false}, {13, false}, {11, true}};
    for (const auto& c : cases) {
        gSize.MiniKnoX = c.miniKno;
        const std::vector<COLOR> before = Pixels();
        BuildHiLightCircle(100, 50, 12, 2, 0);
        const std::vector<COLOR> after = Pixels();
        int inside = 0;
        for (int y = 40; y <= 60; ++y)
            for (int x = 90; x <= 110; ++x) {
                const size_t i = size_t((mH - y) * kWidth + x);
                const int dx = x - 100, dy = y - 50;
                if (dx * dx + dy * dy <= 10 * 10 && before[i] != after[i])
                    ++inside;
            }
        EXPECT_EQ(inside > 0, c.inner) << c.miniKno;
        EraseHiLightCircle();
        EXPECT_EQ(before, Pixels()) << c.miniKno;
    }
}

TEST_F(XorDrawTest, HighlightOfARubberManagerAlsoErasesTheRubberRectangle)
{
    const std::vector<COLOR> before = Pixels();
    for (const int m : {18, 20, 4}) {
        DrawRubberRect(mWin, 10, 10, 60, 60, 9);
        BuildHiLightCircle(140, 50, 20, 2, 1);
        gGraphxState.HiLiteOn = 1;
        gGraphxState.HiLiteObj.Mngr = int16_t(m);
        gGraphxState.HiLiteObj.ObjNo = 1;
        UndoHighLight(0);
        EXPECT_EQ(RubberRectShown(), m == 4 ? 1 : 0) << m;
        EraseRubberRect();
        EXPECT_EQ(before, Pixels()) << m;
    }
}

TEST_F(XorDrawTest, HighlightOfAnUnknownManagerRemovesTheOldOne)
{
    const std::vector<COLOR> before = Pixels();
    BuildHiLightCircle(140, 50, 20, 2, 1);
    gGraphxState.HiLiteOn = 1;
    gGraphxState.HiLiteObj.Mngr = 4;
    gGraphxState.HiLiteObj.ObjNo = 2;
    EXPECT_EQ(HighLightObject(999, 1), 0);
    EXPECT_EQ(before, Pixels());
    EXPECT_EQ(gGraphxState.HiLiteOn, 0);
    EXPECT_EQ(gGraphxState.HiLiteObj.Mngr, 0);

    // Freeing forgets without drawing: the circle stays in the pixels.
    BuildHiLightCircle(140, 50, 20, 2, 1);
    const std::vector<COLOR> shown = Pixels();
    FreeHiLight();
    EXPECT_EQ(HiLightRestored(), 1);
    EXPECT_EQ(shown, Pixels());
}

} // namespace
