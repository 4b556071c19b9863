// Fixture for the table editor over a real network: the sample network
// written by its python generator and opened by the network manager, the
// kit's task window and a headless document window the views draw on.
#pragma once

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/editor/DbView.h"
#include "SOURCE/editor/EdiState.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/editor/FldContentList.h"
#include "SOURCE/editor/FixedDbView.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/App.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"
#include "tests/netmodel/OpenNetworkFixture.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <string>

class EditorFixture : public OpenNetworkFixture {
protected:
    void SetUp() override
    {
        OpenNetworkFixture::SetUp();
        mSavedEdi = gOptnEdi;
        mSavedColors = gColors;
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        BuildContentLists();
    }
    void TearDown() override
    {
        for (CKyxChildWin* w = gSubWinMgr.GetSub(EDIWIN, 1, 1); w; w = gSubWinMgr.GetSub(EDIWIN, 1, 1))
            gSubWinMgr.CloseSubByWin(w, 1);
        if (mWin != NULL_WIN)
            xvt_vobj_destroy(mWin);
        FreeContentLists();
        gOptnEdi = mSavedEdi;
        gColors = mSavedColors;
        OpenNetworkFixture::TearDown();
        xvt_app_destroy();
    }

    // The sample network; addFields (python3-dbf's notation, "LAYER C(16)")
    // are added to its pipe table before it opens, and then the python
    // statements of fill run with the open table as `t`.
    void OpenSample(const char* addFields = nullptr, const char* fill = "")
    {
        const auto sample = mScratch.path() / "SAMPLE";
        std::string out;
        ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, SAMPLE_GENERATOR, sample.string(), "SAMPLE"}, out))
            << out;
        if (addFields) {
            const char* script = "import sys, dbf\n"
                                 "t = dbf.Table(sys.argv[1])\n"
                                 "t.open(dbf.READ_WRITE)\n"
                                 "t.add_fields(sys.argv[2])\n"
                                 "exec(sys.argv[3])\n"
                                 "t.close()\n";
            ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-W", "ignore", "-c", script,
                                              (sample / "SSAMPLE.DBF").string(), addFields, fill},
                                             out))
                << out;
        }
        ASSERT_EQ(0, mNetz->OpenNetwork("SAMPLE", sample, 0));
    }

    // A headless window of the size given for the views to draw on.
    WINDOW Window(int width, int height)
    {
        const RCT rct{0, 0, height, width};
        mWin = xvt_win_create(W_DOC, &rct, "Tabelle", 0, NULL_WIN, 0, EM_ALL,
                              [](WINDOW, EVENT*) -> long { return 0; }, 0);
        EXPECT_NE(NULL_WIN, mWin);
        return mWin;
    }

    CKyxDbObj* Table(uint16_t type) { return mNetz->Obj(type)->DB(); }

    WINDOW mWin = NULL_WIN;
    OptnEdi mSavedEdi;
    Colors mSavedColors;
};
