// The run picture setting: after a paint of the task window's first child,
// its image is in the named file; other windows leave the file alone, and
// without the setting nothing is written.
#include "platform/kit/App.h"
#include "platform/kit/Draw.h"
#include "platform/kit/DrawBitmap.h"
#include "platform/kit/Window.h"
#include "tests/kit/KitFixture.h"
#include "tests/support/ScratchDir.h"

#include <cstdlib>
#include <filesystem>

namespace {

using kittest::KitApp;

long PaintRed(WINDOW win, EVENT* ev)
{
    if (ev->type == E_UPDATE)
        xvt_dwin_clear(win, 0xFF0000);
    return 0;
}

long PaintBlue(WINDOW win, EVENT* ev)
{
    if (ev->type == E_UPDATE)
        xvt_dwin_clear(win, 0x0000FF);
    return 0;
}

WINDOW Child(EVENT_HANDLER handler)
{
    const WINDOW task = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    const RCT rct{0, 0, 40, 60};
    return xvt_win_create(W_DOC, &rct, "", 0, task, WSF_CHILD, EM_ALL, handler, 0);
}

TEST_F(KitApp, RunPictureHoldsTheFirstChildAfterItsPaint)
{
    zlxtest::ScratchDir dir;
    const auto png = dir / "run.png";
    const WINDOW first = Child(PaintRed);
    const WINDOW second = Child(PaintBlue);
    ASSERT_NE(second, NULL_WIN);

    xvt_dwin_invalidate_rect(first, nullptr);
    xvt_dwin_update(first);
    EXPECT_FALSE(std::filesystem::exists(png)) << "not set: nothing written";

    setenv("ZLX_KIT_SAVE_PNG", png.c_str(), 1);
    xvt_dwin_invalidate_rect(second, nullptr);
    xvt_dwin_update(second);
    EXPECT_FALSE(std::filesystem::exists(png)) << "another window";
    xvt_dwin_invalidate_rect(first, nullptr);
    xvt_dwin_update(first);
    unsetenv("ZLX_KIT_SAVE_PNG");
    ASSERT_TRUE(std::filesystem::exists(png));

    // The file reads back as the window's image.
    const RCT rct{0, 0, 40, 60};
    const WINDOW check = xvt_win_create(W_DOC, &rct, "check", 0, NULL_WIN, 0, EM_ALL, PaintBlue, 0);
    ASSERT_NE(check, NULL_WIN);
    const kit::BitmapPtr saved = kit::LoadPngBitmap(png);
    ASSERT_TRUE(saved);
    EXPECT_EQ(kit::BitmapWidth(*saved), 60);
    kit::DrawBitmap(check, *saved, 0, 0);
    EXPECT_EQ(kit::GetPixel(check, 10, 10), 0xFF0000u);
}

} // namespace
