// A headless kit with the program started far enough for the child
// windows: the trace file at level 1, start-up finished, and window
// classes for every type that count their deletions.
#pragma once

#include "tests/base/BaseFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/App.h"
#include "platform/kit/Window.h"

#include <memory>

namespace zlxtest {

// A child window of any type; counts the objects deleted.
class CTypedWin : public CKyxChildWin {
public:
    CTypedWin(int type, int kind, int flags, int cursor) : CKyxChildWin(0, kind, flags, cursor), mType(type) {}
    ~CTypedWin() override { ++sDeleted; }
    int WinType() const override { return mType; }

    static inline int sDeleted = 0;

private:
    int mType;
};

class WinFixture : public BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, &TaskHandler, &config));
        OpenTraceFile();
        gTraceLevel = 1;
        gApplState.InitFinished = 1;
        CTypedWin::sDeleted = 0;
        // No standard windows unless a test asks for them.
        mSavedOptn = gOptn;
        gOptn.MessBar = gOptn.ToolWin = gOptn.MapSig = gOptn.LegendSig = gOptn.LayerWin = 0;
        for (int type = 1; type <= kLastWinType; ++type)
            SetSubWinFactory(type, [](int t) { return std::make_unique<CTypedWin>(t, KindOf(t), FlagsOf(t), 0); });
    }

    void TearDown() override
    {
        gSubWinMgr.DeleteAll();
        gSubWinMgr.mLayoutFlags = 0;
        for (int type = 1; type <= kLastWinType; ++type)
            SetSubWinFactory(type, nullptr);
        gApplState.InitFinished = 0;
        gOptn = mSavedOptn;
        xvt_app_destroy();
        BaseFixture::TearDown();
    }

    static long TaskHandler(WINDOW, EVENT*) { return 0; }

    Optn mSavedOptn;

    // Kind and flags of the window-type table.
    static int KindOf(int type) { return type == MESSWIN || type == TOOLWIN ? W_NO_BORDER : W_DOC; }
    static int FlagsOf(int type)
    {
        switch (type) {
        case MAPWIN: return 3;
        case LEGENDWIN: return 11;
        case EDIWIN: return 143;
        case OPTICHARTWIN: return 131;
        case QELAWIN: return 2;
        case GRAFSUBWIN: return 143;
        case LAYERWIN: return 3;
        default: return 0;
        }
    }

    static WINDOW Task() { return reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW)); }
    static WINDOW Screen() { return reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW)); }
};

} // namespace zlxtest
