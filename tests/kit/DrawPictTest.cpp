// Pictures: a recorded drawing replays to the very pixels of drawing it
// directly, recording leaves the window alone (XOR marks excepted), a replay
// into another rectangle moves it, and bad handles and states are refused.
#include "platform/kit/Draw.h"
#include "platform/kit/DrawPict.h"
#include "tests/kit/KitFixture.h"
#include "tests/kit/Picture.h"

namespace {

using kittest::KitApp;
using kittest::kPictureHeight;
using kittest::kPictureWidth;

constexpr COLOR kWhite = 0xFFFFFF;
const RCT kWhole{0, 0, kPictureHeight, kPictureWidth};

WINDOW MakeWindow()
{
    return xvt_win_create(W_DOC, &kWhole, "Bild", 0, NULL_WIN, 0, EM_ALL, [](WINDOW, EVENT*) -> long { return 0; }, 0);
}

// Pixels that differ between two windows of the picture's size.
int Differences(WINDOW a, WINDOW b)
{
    int n = 0;
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x)
            n += kit::GetPixel(a, x, y) != kit::GetPixel(b, x, y);
    return n;
}

int NonWhite(WINDOW win)
{
    int n = 0;
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x)
            n += kit::GetPixel(win, x, y) != kWhite;
    return n;
}

TEST_F(KitApp, PictureReplaysTheDirectDrawingPixelForPixel)
{
    const WINDOW direct = MakeWindow();
    const WINDOW cached = MakeWindow();
    kittest::DrawPicture(direct);
    kit::ResetPictCounters();

    ASSERT_EQ(xvt_dwin_open_pict(cached, &kWhole), 1);
    xvt_dwin_clear(cached, 0x00FF00);
    kittest::DrawPicture(cached);
    EXPECT_EQ(NonWhite(cached), 0) << "recording draws nothing on the window";
    PICTURE pict = xvt_dwin_close_pict(cached);
    ASSERT_NE(pict, nullptr);
    EXPECT_EQ(kit::GetPixel(cached, 1, 1), kWhite);

    xvt_dwin_clear(cached, 0x0000FF);
    xvt_dwin_draw_pict(cached, pict, &kWhole);
    xvt_dwin_draw_pict(cached, pict, &kWhole);
    EXPECT_EQ(Differences(direct, cached), 0);

    const kit::PictCounters c = kit::GetPictCounters();
    EXPECT_EQ(c.Opened, 1);
    EXPECT_EQ(c.Closed, 1);
    EXPECT_EQ(c.Replayed, 2);
    EXPECT_EQ(c.Live, 1);
    xvt_pict_unlock(pict);
    xvt_pict_destroy(pict);
    EXPECT_EQ(kit::GetPictCounters().Live, 0);
    EXPECT_EQ(kit::GetPictCounters().Destroyed, 1);
}

TEST_F(KitApp, XorMarksWhileRecordingGoToTheWindowOnly)
{
    const WINDOW win = MakeWindow();
    ASSERT_EQ(xvt_dwin_open_pict(win, &kWhole), 1);
    CBRUSH brush{PAT_SOLID, kWhite};  // XOR with white inverts
    xvt_dwin_set_cbrush(win, &brush);
    xvt_dwin_set_draw_mode(win, M_XOR);
    const RCT mark{10, 10, 20, 20};
    xvt_dwin_draw_rect(win, &mark);
    xvt_dwin_set_draw_mode(win, M_COPY);
    PICTURE pict = xvt_dwin_close_pict(win);
    EXPECT_NE(kit::GetPixel(win, 15, 15), kWhite) << "the mark is on the window";
    xvt_dwin_clear(win, kWhite);
    xvt_dwin_draw_pict(win, pict, &kWhole);
    EXPECT_EQ(NonWhite(win), 0) << "the mark is not in the picture";
    xvt_pict_destroy(pict);
}

TEST_F(KitApp, PictureReplayedIntoAnotherRectangleMovesAndHonoursTheClip)
{
    const WINDOW win = MakeWindow();
    const RCT small{0, 0, 20, 20};
    ASSERT_EQ(xvt_dwin_open_pict(win, &small), 1);
    xvt_dwin_clear(win, 0xFF0000);
    PICTURE pict = xvt_dwin_close_pict(win);

    const RCT moved{50, 100, 70, 120};
    const RCT clip{0, 0, 60, kPictureWidth};
    xvt_dwin_set_clip(win, &clip);
    xvt_dwin_draw_pict(win, pict, &moved);
    xvt_dwin_set_clip(win, nullptr);
    EXPECT_EQ(kit::GetPixel(win, 105, 55), 0xFF0000u);
    EXPECT_EQ(kit::GetPixel(win, 105, 65), kWhite) << "below the clip";
    EXPECT_EQ(kit::GetPixel(win, 95, 55), kWhite) << "left of the rectangle";
    EXPECT_EQ(kit::GetPixel(win, 5, 5), kWhite) << "the recorded place is not drawn";
    xvt_pict_destroy(pict);
}

TEST_F(KitApp, PictureCallsRefuseBadStatesAndHandles)
{
    const WINDOW win = MakeWindow();
    kit::ResetPictCounters();
    const RCT empty{10, 10, 10, 40};
    EXPECT_EQ(xvt_dwin_open_pict(NULL_WIN, &kWhole), 0) << "no window";
    EXPECT_EQ(xvt_dwin_open_pict(win, nullptr), 0) << "no rectangle";
    EXPECT_EQ(xvt_dwin_open_pict(win, &empty), 0) << "empty rectangle";
    EXPECT_EQ(xvt_dwin_close_pict(win), nullptr) << "close without a recording";
    ASSERT_EQ(xvt_dwin_open_pict(win, &kWhole), 1);
    EXPECT_EQ(xvt_dwin_open_pict(win, &kWhole), 0) << "second recording";
    PICTURE pict = xvt_dwin_close_pict(win);
    ASSERT_NE(pict, nullptr);
    EXPECT_EQ(xvt_dwin_close_pict(win), nullptr) << "second close";
    EXPECT_EQ(kit::GetPictCounters().OpenFailed, 4);

    xvt_pict_destroy(pict);
    xvt_pict_destroy(pict);  // a second destroy is ignored
    xvt_pict_destroy(nullptr);
    xvt_dwin_draw_pict(win, pict, &kWhole);
    const kit::PictCounters c = kit::GetPictCounters();
    EXPECT_EQ(c.Destroyed, 1);
    EXPECT_EQ(c.Replayed, 0);
    EXPECT_EQ(c.Live, 0);
}

TEST_F(KitApp, WindowDestroyedWhileRecordingLeavesNoPicture)
{
    const WINDOW win = MakeWindow();
    const long live = kit::GetPictCounters().Live;
    ASSERT_EQ(xvt_dwin_open_pict(win, &kWhole), 1);
    xvt_vobj_destroy(win);
    EXPECT_EQ(xvt_dwin_close_pict(win), nullptr);
    EXPECT_EQ(kit::GetPictCounters().Live, live);
}

} // namespace
