// Drawing tests over real networks: the printer and size options are kept
// and restored around each test, the device draws on the screen, and a kit
// window of 300 x 300 can be opened for the device to draw on.
#pragma once

#include "tests/elements/ElementsFixture.h"

#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/shell/OptionVars.h"
#include "platform/kit/App.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

class DrawWindowFixture : public ElementsFixture {
protected:
    void SetUp() override
    {
        ElementsFixture::SetUp();
        mSavedPrn = gOptnPrn;
        mSavedUser = gUserSizes;
        gModes.OutDev = 1;
        gModes.OptnPreview = 0;
    }
    void TearDown() override
    {
        gDrawWin = NULL_WIN;
        if (mApp)
            xvt_app_destroy();
        gOptnPrn = mSavedPrn;
        gUserSizes = mSavedUser;
        gModes.OutDev = 1;
        gModes.OptnPreview = 0;
        ElementsFixture::TearDown();
    }

    // Opens the kit application and its window, white.
    void Window()
    {
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        mApp = true;
        const RCT rct{0, 0, 300, 300};
        gDrawWin = xvt_win_create(W_DOC, &rct, "Bild", 0, NULL_WIN, 0, EM_ALL,
                                  [](WINDOW, EVENT*) -> long { return 0; }, 0);
        ASSERT_NE(NULL_WIN, gDrawWin);
        RCT client{};
        xvt_vobj_get_client_rect(gDrawWin, &client);
        mH = client.bottom - client.top;
        mW = client.right - client.left;
        xvt_dwin_clear(gDrawWin, 0xFFFFFF);
    }
    // The window's pixel at (x, y) counted from the bottom, and all its
    // pixels row by row from the top.
    uint32_t Pixel(int x, int y) { return kit::GetPixel(gDrawWin, x, mH - y) & 0xFFFFFF; }
    std::vector<uint32_t> Pixels()
    {
        std::vector<uint32_t> out;
        for (int y = 0; y < mH; ++y)
            for (int x = 0; x < mW; ++x)
                out.push_back(kit::GetPixel(gDrawWin, x, y) & 0xFFFFFF);
        return out;
    }

    OptnPrn mSavedPrn;
    UserSizes mSavedUser;
    bool mApp = false;
    int mH = 0;
    int mW = 0;
};
