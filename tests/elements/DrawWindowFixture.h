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

// Opens the kit application and a white document window of width x
// height as the device's drawing target (gDrawWin); the size of its client
// area goes to clientW and clientH. False when either cannot be made.
inline bool OpenWhiteDrawWindow(int width, int height, int& clientW, int& clientH)
{
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    if (!xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config))
        return false;
    const RCT rct{0, 0, height, width};
    gDrawWin = xvt_win_create(W_DOC, &rct, "Bild", 0, NULL_WIN, 0, EM_ALL, [](WINDOW, EVENT*) -> long { return 0; }, 0);
    if (gDrawWin == NULL_WIN)
        return false;
    RCT client{};
    xvt_vobj_get_client_rect(gDrawWin, &client);
    clientH = client.bottom - client.top;
    clientW = client.right - client.left;
    xvt_dwin_clear(gDrawWin, 0xFFFFFF);
    return true;
}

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
        mApp = true;
        ASSERT_TRUE(OpenWhiteDrawWindow(300, 300, mW, mH));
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
