// Fixture for the parameter dialogs: a real network whose tables GDAL
// writes (a writer we did not write), opened by the network manager, the
// headless kit with scripts standing for the user, and the stored values
// read back by dbfread. GDAL and dbfread run in one python3 kept for the
// test program. Every global the dialogs touch is restored when the
// test ends.
#pragma once

#include "SOURCE/base/ApplData.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/dialogs/CalcKind.h"
#include "SOURCE/dialogs/CalcParamDlg.h"
#include "SOURCE/loadprof/ConsumptionAreas.h"
#include "SOURCE/objects/ElementMngr.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"
#include "tests/netmodel/OpenNetworkFixture.h"
#include "tests/support/GdalTables.h"
#include "tests/support/Oracle.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

class ParamDlgFixture : public OpenNetworkFixture {
protected:
    void SetUp() override
    {
        OpenNetworkFixture::SetUp();
        mRunState = gCalcRunState;
        ZLX_REQUIRE_ORACLE(zlxtest::kPython);
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        mApp = true;
        // The scripts below stand for the user.
        gBatchMode = 0;
        gUnattendedRun = 0;
        kit::SetUnattended(false);
        kit::ClearScriptedAnswers();
        (void)kit::TakeQuestionLog();
        mWatcher = kit::AddEventWatcher([](WINDOW win, const EVENT& ev) {
            if (ev.type == E_CREATE && xvt_vobj_get_type(win) == WD_MODAL)
                Dialogs().push_back(win);
        });
        mDir = mScratch.path() / "Netz";
        std::filesystem::create_directories(mDir);
    }

    void TearDown() override
    {
        kit::RemoveEventWatcher(mWatcher);
        Dialogs().clear();
        kit::ClearScriptedAnswers();
        kit::SetUnattended(true);
        ClearLoadCaseList();
        gCalcRunState = mRunState;
        CalcDlgRemembered() = CalcDlgMemory{};
        if (mApp)
            xvt_app_destroy();
        OpenNetworkFixture::TearDown();
    }

    // The dialogs made so far, the last one open on top.
    static std::vector<WINDOW>& Dialogs()
    {
        static std::vector<WINDOW> made;
        return made;
    }
    static WINDOW Top() { return Dialogs().empty() ? NULL_WIN : Dialogs().back(); }

    // Runs Script on the dialog on top once it is open.
    static void OnOpen(std::function<void(WINDOW)> Script)
    {
        kit::PostToGuiThread([Script] { Script(Top()); });
    }

    static void Click(WINDOW Dlg, int Id)
    {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(Id);
        xvt_win_dispatch_event(Dlg, &ev);
    }
    static WINDOW Ctl(WINDOW Dlg, int Id) { return xvt_win_get_ctl(Dlg, Id); }
    static std::string Text(WINDOW Dlg, int Id)
    {
        char text[256] = {};
        const WINDOW c = Ctl(Dlg, Id);
        return c ? xvt_vobj_get_title(c, text, sizeof text) : "<none>";
    }
    static void Type(WINDOW Dlg, int Id, const char* Text) { xvt_vobj_set_title(Ctl(Dlg, Id), Text); }
    static bool Enabled(WINDOW Dlg, int Id) { return xvt_vobj_is_enabled(Ctl(Dlg, Id)); }
    static bool Visible(WINDOW Dlg, int Id) { return xvt_vobj_is_visible(Ctl(Dlg, Id)); }
    static bool Checked(WINDOW Dlg, int Id) { return xvt_ctl_is_checked(Ctl(Dlg, Id)); }
    // Selects line Line of list Id and reports the change as the kit does.
    static void Select(WINDOW Dlg, int Id, int Line)
    {
        xvt_list_set_sel(Ctl(Dlg, Id), Line, true);
        Click(Dlg, Id);
    }
    static std::vector<std::string> Lines(WINDOW Dlg, int Id)
    {
        std::vector<std::string> lines;
        const WINDOW c = Ctl(Dlg, Id);
        for (int i = 0; c && i < xvt_list_count_all(c); ++i) {
            char text[256] = {};
            lines.push_back(xvt_list_get_elt(c, i, text, sizeof text));
        }
        return lines;
    }

    // A table of element type Typ of the network TEST.
    void Table(uint16_t Typ, const std::vector<std::string>& Columns, const std::vector<std::vector<std::string>>& Rows)
    {
        Table(gElementMngr->Get(Typ)->TableFileName("TEST"), Columns, Rows);
    }
    void Table(const std::string& File, const std::vector<std::string>& Columns,
               const std::vector<std::vector<std::string>>& Rows)
    {
        const std::filesystem::path folder = mDir / ("make" + std::to_string(++mMade));
        std::filesystem::create_directories(folder);
        const auto made = zlxtest::MakeDbfWithGdal(folder, "T", Columns, Rows);
        std::filesystem::rename(made, mDir / File);
        std::filesystem::remove_all(folder);
    }

    // The main file, the parameter table of medium Medium with the given
    // columns and values, and empty node and pipe tables.
    void Network(char Medium, const std::vector<std::string>& Columns, const std::vector<std::string>& Values)
    {
        Table("TEST.ZLX", {"NETZNAME:C:20"}, {{"Param"}});
        std::vector<std::string> columns = {"MEDI:C:1"};
        columns.insert(columns.end(), Columns.begin(), Columns.end());
        std::vector<std::string> values = {std::string(1, Medium)};
        values.insert(values.end(), Values.begin(), Values.end());
        Table(GENMNGR, columns, {values});
        // A network needs its node and pipe tables, even empty ones.
        Table(KNOMNGR, {"KNAM:C:20", "XRECHTS:N:12:3", "YHOCH:N:12:3"}, {});
        Table(LEIMNGR, {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8"}, {});
    }

    void Open(int ReadOnly = 0) { ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, ReadOnly)) << TraceText(); }

    std::filesystem::path ParamPath() const { return mNetz->NetFilePath(GENMNGR); }

    // The first record of the parameter table as dbfread reads it.
    std::map<std::string, std::string> StoredParams() const
    {
        static const char* const kScript = R"(
import sys
from dbfread import DBF
for rec in DBF(sys.argv[1], char_decode_errors='replace'):
    print('\x1e'.join('%s=%s' % (k, '' if v is None else v) for k, v in rec.items()))
    break
)";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", kScript, ParamPath().string()}, out)) << out;
        std::map<std::string, std::string> rec;
        if (!out.empty() && out.back() == '\n')
            out.pop_back();
        size_t p = 0;
        while (p < out.size()) {
            size_t q = out.find('\x1e', p);
            if (q == std::string::npos)
                q = out.size();
            const std::string item = out.substr(p, q - p);
            const size_t eq = item.find('=');
            rec[item.substr(0, eq)] = eq == std::string::npos ? "" : item.substr(eq + 1);
            p = q + 1;
        }
        return rec;
    }

    // The questions and notes shown so far, one line each.
    static std::string Questions()
    {
        std::string all;
        for (const std::string& l : kit::TakeQuestionLog())
            all += l + "\n";
        return all;
    }

    std::filesystem::path mDir;
    // The calculation run state as it was before the test.
    CCalcRunState mRunState;
    int mMade = 0;
    int mWatcher = 0;
    bool mApp = false;
};
