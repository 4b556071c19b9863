// A kit window of 200 x 100 pixels as the main graphic window, with GSS y
// turning over at its height and a picture of coloured bands below, for
// tests that compare what drawing leaves in the pixels.
#pragma once

#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "platform/kit/App.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"
#include "tests/base/BaseFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace zlxtest {

class DrawWinFixture : public BaseFixture {
protected:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 100;

    void SetUp() override
    {
        BaseFixture::SetUp();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        const RCT rct{0, 0, kHeight, kWidth};
        mWin = xvt_win_create(W_DOC, &rct, "Bild", 0, NULL_WIN, 0, EM_ALL,
                              [](WINDOW, EVENT*) -> long { return 0; }, 0);
        ASSERT_NE(NULL_WIN, mWin);
        RCT client{};
        xvt_vobj_get_client_rect(mWin, &client);
        mH = client.bottom - client.top;
        gApplWin.GrafWin = mWin;
        gApplWin.GSSyMax = mH;
        PaintBackground();
        TakeDrawRecord();
    }

    void TearDown() override
    {
        gDrawWin = NULL_WIN;
        gApplWin = mApplWin;
        gColors = mColors;
        gSize = mSize;
        xvt_app_destroy();
        BaseFixture::TearDown();
    }

    // Vertical bands of four colours over white, as a picture that XOR
    // must give back exactly.
    void PaintBackground()
    {
        xvt_dwin_clear(mWin, COLOR_WHITE);
        const COLOR colors[] = {XVT_MAKE_COLOR(200, 30, 40), XVT_MAKE_COLOR(20, 140, 60),
                                XVT_MAKE_COLOR(30, 60, 190), XVT_MAKE_COLOR(250, 240, 90)};
        CPEN none;
        none.pat = PAT_HOLLOW;
        xvt_dwin_set_cpen(mWin, &none);
        for (int i = 0; i < 4; ++i) {
            const CBRUSH brush{PAT_SOLID, colors[i]};
            xvt_dwin_set_cbrush(mWin, &brush);
            const RCT band{0, 10 + 45 * i, mH, 40 + 45 * i};
            xvt_dwin_draw_rect(mWin, &band);
        }
        const CPEN pen;
        xvt_dwin_set_cpen(mWin, &pen);
    }

    std::vector<COLOR> Pixels() const
    {
        std::vector<COLOR> px;
        px.reserve(size_t(kWidth * mH));
        for (int y = 0; y < mH; ++y)
            for (int x = 0; x < kWidth; ++x)
                px.push_back(kit::GetPixel(mWin, x, y) & COLOR_RGB_MASK);
        return px;
    }

    // The pixel at GSS (x, y).
    COLOR At(int x, int y) const { return kit::GetPixel(mWin, x, mH - y) & COLOR_RGB_MASK; }

    WINDOW mWin = NULL_WIN;
    int mH = 0;
    ApplWin mApplWin = gApplWin;
    Colors mColors = gColors;
    SizeRec mSize = gSize;
};

} // namespace zlxtest
