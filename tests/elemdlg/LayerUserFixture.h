// Fixture for the layer dialogs and the layer window: the small network
// of the graphic-object tests with the kit application running, a user at
// the screen whose answers the tests script, no standard windows, and the
// layer edit lists emptied at the end; the modal dialogs it makes are
// collected, so that a script can answer the dialog made last.
#pragma once

#include "SOURCE/elemdlg/LayerLists.h"
#include "SOURCE/shell/OptionVars.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/NativeHook.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"
#include "tests/elemdlg/ModalDialogScript.h"
#include "tests/objects/GraficObjFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zlxtest {

class LayerUserFixture : public GraficObjFixture, public ModalDialogScript {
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
        Dialogs().clear();
    }
    void TearDown() override
    {
        Dialogs().clear();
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

    static std::vector<std::string> Rows(WINDOW dlg, int id)
    {
        std::vector<std::string> rows;
        for (int i = 0; i < xvt_list_count_all(Ctl(dlg, id)); ++i) {
            char text[256] = {};
            rows.push_back(xvt_list_get_elt(Ctl(dlg, id), i, text, sizeof text));
        }
        return rows;
    }

    Optn mSavedOptn;
};

} // namespace zlxtest
