// Fixture for the automatic tests: the built-in element types and an empty
// network manager (the sample network can be opened into it), the headless
// kit's application with a recording dialog and main graphic window, a
// native hook that records every key message, and the trace file.
#pragma once

#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/autotest/TestStatus.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WRect.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Inject.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/NativeHook.h"
#include "platform/kit/Window.h"
#include "tests/netmodel/OpenNetworkFixture.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zlxtest {

// What reached the program: key messages through the hook, kit events at
// the recording windows.
struct Heard {
    std::string What; // "down", "up", "char", "control", "mouse-down", ...
    int Key = 0;      // virtual key, kit key, control id or mouse button
    long long Clock = 0;
    WINDOW Win = NULL_WIN;
    PNT Where{};
    bool Shift = false;
    bool Control = false;
};

class AutoTestFixture : public OpenNetworkFixture {
protected:
    void SetUp() override
    {
        OpenNetworkFixture::SetUp();
        OpenTraceFile();
        gTraceLevel = 1; // the typist's and the input's lines
        sHeard.clear();
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        xvt_vobj_set_attr(NULL_WIN, ATTR_NATIVE_MSG_HOOK, reinterpret_cast<long>(&RecordHook));
        const RCT rct{0, 0, 400, 300};
        mDlg = xvt_win_create(WD_MODAL, &rct, "dlg", 0, NULL_WIN, 0, EM_ALL, &Record, 0);
        const RCT edit{10, 10, 200, 30};
        mEdit = xvt_ctl_create(WC_EDIT, &edit, "", mDlg, 0, 10);
        const RCT ok{10, 40, 80, 60};
        mOk = xvt_ctl_create(WC_PUSHBUTTON, &ok, "OK", mDlg, 0, 1);
        const RCT graf{0, 0, 800, 600};
        gApplWin.GrafWin = xvt_win_create(W_DOC, &graf, "graf", 0, NULL_WIN, 0, EM_ALL, &Record, 0);
        xvt_scr_set_focus_vobj(mDlg);
        kit::ReleaseAllKeys();
    }
    void TearDown() override
    {
        gAutoTest = nullptr;
        mStatus.reset();
        gAutoTestRunning = 0;
        gApplWin.GrafWin = NULL_WIN;
        xvt_vobj_set_attr(NULL_WIN, ATTR_NATIVE_MSG_HOOK, 0);
        xvt_app_destroy();
        OpenNetworkFixture::TearDown();
    }

    // The program's hook as it answers the idle notification of a waiting
    // modal dialog: the queued answers are played into it.
    static int TypistIdleHook(kit::RawMsg& msg, long* result)
    {
        if (msg.kind == kit::RawKind::EnterIdle)
            *result = EventTypistIdle(msg.win);
        return 1;
    }
    static int RecordHook(kit::RawMsg& msg, long*)
    {
        if (msg.kind == kit::RawKind::KeyDown || msg.kind == kit::RawKind::SysKeyDown)
            sHeard.push_back({"down", msg.key, kit::ClockNow(), msg.win});
        else if (msg.kind == kit::RawKind::KeyUp)
            sHeard.push_back({"up", msg.key, kit::ClockNow(), msg.win});
        return 1;
    }
    static long Record(WINDOW win, EVENT* ev)
    {
        Heard h{"", 0, kit::ClockNow(), win};
        switch (ev->type) {
        case E_CHAR:
            h = {"char", ev->v.chr.ch, h.Clock, win, {}, ev->v.chr.shift != 0, ev->v.chr.control != 0};
            break;
        case E_CONTROL: h = {"control", ev->v.ctl.id, h.Clock, win}; break;
        case E_MOUSE_DOWN:
        case E_MOUSE_UP:
        case E_MOUSE_DBL:
        case E_MOUSE_MOVE: {
            const char* names[] = {"mouse-down", "mouse-up", "mouse-dbl", "mouse-move"};
            const int i = ev->type == E_MOUSE_DOWN ? 0 : ev->type == E_MOUSE_UP ? 1 : ev->type == E_MOUSE_DBL ? 2 : 3;
            h = {names[i], ev->v.mouse.button, h.Clock, win, ev->v.mouse.where, ev->v.mouse.shift != 0,
                 ev->v.mouse.control != 0};
            break;
        }
        default: return 0;
        }
        sHeard.push_back(h);
        return 0;
    }
    // The key messages heard ("down 16", "up 16", ...), space-separated.
    static std::string Keys()
    {
        std::string out;
        for (const Heard& h : sHeard)
            if (h.What == "down" || h.What == "up")
                out += (out.empty() ? "" : " ") + h.What + " " + std::to_string(h.Key);
        return out;
    }
    static std::vector<Heard> Events(const std::string& prefix)
    {
        std::vector<Heard> out;
        for (const Heard& h : sHeard)
            if (h.What.rfind(prefix, 0) == 0)
                out.push_back(h);
        return out;
    }
    std::string Trace()
    {
        std::fflush(gTraceFile);
        return TraceText();
    }
    // A run's status as the driver makes it.
    CTestStatus& StartStatus()
    {
        mStatus = std::make_unique<CTestStatus>();
        gAutoTest = mStatus.get();
        return *mStatus;
    }
    static std::string LogText(const CTestStatus& status)
    {
        if (status.Log && status.Log->MainFile())
            std::fflush(status.Log->MainFile());
        std::ifstream in(status.LogPath(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    static inline std::vector<Heard> sHeard;
    WINDOW mDlg = NULL_WIN;
    WINDOW mEdit = NULL_WIN;
    WINDOW mOk = NULL_WIN;
    std::unique_ptr<CTestStatus> mStatus;
};

} // namespace zlxtest
