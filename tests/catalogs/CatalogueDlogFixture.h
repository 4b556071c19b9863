// A master directory with the catalogue definitions, the trace file, a headless
// application for the record dialogs, and the helpers the tests of the
// catalogue record dialogs share: pressing a control, reading and setting
// control texts, and a column of a table as python3-dbfread reads it.
#pragma once

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"
#include "tests/base/BaseFixture.h"
#include "tests/elements/ElementsFixture.h"
#include "tests/support/GdalTables.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace zlxtest {

class CatalogueDlogFixture : public BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        OpenTraceFile();
        mSavedMaster = gApplSetup.MASTERDir;
        gApplSetup.MASTERDir = mScratch.path() / "Master";
        std::filesystem::create_directories(gApplSetup.MASTERDir);
        BuildTypeTableList();
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        gDlgData.Result = 0;
    }
    void TearDown() override
    {
        xvt_app_destroy();
        DeleteTypeTableList();
        gApplSetup.MASTERDir = mSavedMaster;
        BaseFixture::TearDown();
    }

    // The trace file so far, where the headless dialogs put their messages.
    std::string Trace()
    {
        std::fflush(gTraceFile);
        return TraceText();
    }
    std::filesystem::path Master(const char* Name) const { return gApplSetup.MASTERDir / Name; }
    // Writes a table of the master directory with python3-dbf.
    void Write(const char* Name, const std::string& Fields, const std::vector<std::string>& Rows)
    {
        ZLX_REQUIRE_ORACLE(kPython);
        WriteDbfTables(gApplSetup.MASTERDir, {{Name, Fields, Rows}});
    }
    std::vector<std::string> Column(const char* Name, const char* Field)
    {
        return DbfColumnRepr(Master(Name), Field);
    }

    static void Press(WINDOW Win, int Id)
    {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(Id);
        xvt_win_dispatch_event(Win, &ev);
    }
    static void Scroll(WINDOW Win, int Id, short What)
    {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(Id);
        ev.v.ctl.ci.v.scroll.what = What;
        xvt_win_dispatch_event(Win, &ev);
    }
    static std::string Text(WINDOW Win, int Id)
    {
        char text[256] = {};
        return xvt_vobj_get_title(xvt_win_get_ctl(Win, Id), text, sizeof text);
    }
    // Types a text into a control: its text, then its control event.
    static void Type(WINDOW Win, int Id, const char* Text)
    {
        xvt_vobj_set_title(xvt_win_get_ctl(Win, Id), Text);
        Press(Win, Id);
    }
    static bool Enabled(WINDOW Win, int Id) { return xvt_vobj_is_enabled(xvt_win_get_ctl(Win, Id)); }

    std::filesystem::path mSavedMaster;
};

} // namespace zlxtest
