// Fixture for the layer dialogs and the layer window: the small network
// of the graphic-object tests with the kit application running, a user at
// the screen whose answers the tests script, no standard windows, and the
// layer edit lists emptied at the end.
#pragma once

#include "SOURCE/elemdlg/LayerLists.h"
#include "SOURCE/shell/OptionVars.h"
#include "platform/kit/App.h"
#include "platform/kit/NativeHook.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"
#include "tests/objects/GraficObjFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace zlxtest {

class LayerUserFixture : public GraficObjFixture {
protected:
    void SetUp() override
    {
        GraficObjFixture::SetUp();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        gBatchMode = 0;
        kit::SetUnattended(false);
        kit::ClearScriptedAnswers();
        (void)kit::TakeQuestionLog();
        kit::ReleaseAllKeys();
        mSavedOptn = gOptn;
        gOptn.MessBar = gOptn.ToolWin = gOptn.MapSig = gOptn.LegendSig = gOptn.LayerWin = 0;
        LayerWorkMap().Clear();
    }
    void TearDown() override
    {
        kit::ReleaseAllKeys();
        kit::ClearScriptedAnswers();
        kit::SetUnattended(true);
        LayerWorkMap().Clear();
        LayerEditList(0).clear();
        LayerEditList(1).clear();
        gOptn = mSavedOptn;
        xvt_app_destroy();
        GraficObjFixture::TearDown();
    }

    // Whether a note or question shown since the last look holds the text.
    static bool Shown(const std::string& text)
    {
        for (const std::string& line : kit::TakeQuestionLog())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    Optn mSavedOptn;
};

} // namespace zlxtest
