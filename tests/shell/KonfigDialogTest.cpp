// The parts dialog of a configuration file (resource 148) in the headless
// kit: its rows show the record, the two buttons select a column, OK
// stores the rows, Cancel and the close box leave the record alone.
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/shell/KonfigDialogs.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"
#include "tests/base/BaseFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

class KonfigDialogTest : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    }
    void TearDown() override
    {
        xvt_app_destroy();
        BaseFixture::TearDown();
    }
    static void Click(WINDOW win, int id)
    {
        EVENT ev{};
        ev.type = E_CONTROL;
        ev.v.ctl.id = short(id);
        xvt_win_dispatch_event(win, &ev);
    }
    // The checked column of every row; -1 where none or more are checked.
    static std::array<int, 9> Shown(WINDOW win)
    {
        std::array<int, 9> out{};
        for (int k = 0; k < 9; ++k) {
            out[size_t(k)] = -1;
            int checked = 0;
            for (int c = 0; c < 3; ++c)
                if (xvt_ctl_is_checked(xvt_win_get_ctl(win, 101 + 3 * k + c))) {
                    out[size_t(k)] = c;
                    ++checked;
                }
            if (checked != 1)
                out[size_t(k)] = -1;
        }
        return out;
    }
    static std::array<int, 9> Values(const KnfPartFlags& p)
    {
        return {p.Reports, p.ImExConfigs, p.PrintRecords, p.Charts, p.Styles, p.StdFilters, p.FieldSelections,
                p.DisplayOptions, p.WorkOptions};
    }
};

TEST_F(KonfigDialogTest, RowsShowTheRecordAndOkStoresThem)
{
    KnfPartFlags parts;
    InitKnfPartFlags(parts, 2);
    parts.Styles = 2;
    const WINDOW win = OpenKnfPartsDialog(parts, "/netze/Konfig1.KNF");
    ASSERT_NE(NULL_WIN, win);
    char title[512] = {};
    xvt_vobj_get_title(win, title, sizeof title);
    EXPECT_STREQ("Konfiguration laden (/netze/Konfig1.KNF)", title);
    EXPECT_EQ((std::array<int, 9>{0, 1, 1, 0, 2, 0, 0, 0, 1}), Shown(win));

    Click(win, KNFPARTS_ALL_KEEP);
    EXPECT_EQ((std::array<int, 9>{1, 1, 1, 1, 1, 1, 1, 1, 1}), Shown(win));
    Click(win, KNFPARTS_ALL_TAKE);
    EXPECT_EQ((std::array<int, 9>{0, 0, 0, 0, 0, 0, 0, 0, 0}), Shown(win));
    Click(win, 103);      // reports: add
    Click(win, 101 + 3 * 8 + 1); // work options: keep
    EXPECT_EQ((std::array<int, 9>{0, 1, 1, 0, 2, 0, 0, 0, 1}), Values(parts)) << "nothing stored before OK";
    Click(win, 1);
    EXPECT_EQ(1, gDlgData.Result);
    EXPECT_EQ((std::array<int, 9>{2, 0, 0, 0, 0, 0, 0, 0, 1}), Values(parts));
}

TEST_F(KonfigDialogTest, CancelAndCloseKeepTheRecord)
{
    for (const bool close : {false, true}) {
        KnfPartFlags parts;
        const WINDOW win = OpenKnfPartsDialog(parts, "");
        ASSERT_NE(NULL_WIN, win);
        char title[512] = {};
        xvt_vobj_get_title(win, title, sizeof title);
        EXPECT_STREQ("Konfiguration laden", title);
        Click(win, KNFPARTS_ALL_KEEP);
        if (close) {
            EVENT ev{};
            ev.type = E_CLOSE;
            xvt_win_dispatch_event(win, &ev);
        } else {
            Click(win, 2);
        }
        EXPECT_EQ(2, gDlgData.Result);
        EXPECT_EQ((std::array<int, 9>{}), Values(parts));
    }
    // Without a user the modal dialog ends as cancelled.
    KnfPartFlags parts;
    parts.Charts = 2;
    EXPECT_EQ(0, RunKnfPartsDialog(parts));
    EXPECT_EQ(2, parts.Charts);
}

} // namespace
