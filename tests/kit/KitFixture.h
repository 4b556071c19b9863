// A headless kit application for one test: created before, destroyed after,
// with a task window whose handler does nothing.
#pragma once

#include "platform/kit/App.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

namespace kittest {

class KitApp : public ::testing::Test {
protected:
    void SetUp() override
    {
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, &TaskHandler, &config));
    }
    void TearDown() override { xvt_app_destroy(); }

    static long TaskHandler(WINDOW, EVENT*) { return 0; }
};

} // namespace kittest
