// Fixture for list controls and list dialogs: the table fixture (German
// texts, trace file, batch mode) with the headless kit's application and
// one dialog holding a list box, a combo box and an edit control, and
// helpers that act on controls as a user would.
#pragma once

#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/Window.h"
#include "tests/tables/TablesFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace zlxtest {

inline constexpr int kListId = 10;
inline constexpr int kComboId = 11;
inline constexpr int kEditId = 12;

class ListDlgFixture : public TablesFixture {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        const RCT rct{0, 0, 300, 200};
        mDlg = xvt_win_create(WD_MODELESS, &rct, "dlg", 0, NULL_WIN, 0, EM_ALL, nullptr, 0);
        const RCT c{10, 10, 200, 150};
        mList = xvt_ctl_create(WC_LBOX, &c, "", mDlg, 0, kListId);
        mCombo = xvt_ctl_create(WC_LISTEDIT, &c, "", mDlg, 0, kComboId);
        mEdit = xvt_ctl_create(WC_EDIT, &c, "", mDlg, 0, kEditId);
    }
    void TearDown() override
    {
        xvt_app_destroy();
        TablesFixture::TearDown();
    }

    static std::string Lines(WINDOW Ctl)
    {
        std::string s;
        char text[256];
        for (int i = 0; i < xvt_list_count_all(Ctl); ++i)
            s += std::string(xvt_list_get_elt(Ctl, i, text, sizeof text)) + "|";
        return s;
    }
    static std::string Title(WINDOW Ctl)
    {
        char text[1024] = {};
        return xvt_vobj_get_title(Ctl, text, sizeof text);
    }
    // A control event of control Id of Win (a double click for lists).
    static void Click(WINDOW Win, int Id, bool Double = false)
    {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(Id);
        ev.v.ctl.ci.v.lbox.dbl_click = Double ? 1 : 0;
        xvt_win_dispatch_event(Win, &ev);
    }
    // Types Text into edit control Id of Win.
    static void Type(WINDOW Win, int Id, const char* Text)
    {
        xvt_vobj_set_title(xvt_win_get_ctl(Win, Id), Text);
        Click(Win, Id);
    }
    // A click into list Id of Win at a point of the list: the row under it
    // is selected, then the list's control event.
    static void ClickRowAt(WINDOW Win, int Id, PNT Where)
    {
        const WINDOW List = xvt_win_get_ctl(Win, Id);
        kit::SetListClickPoint(List, Where);
        if (const int Row = kit::ListRowAt(List, Where); Row >= 0)
            xvt_list_set_sel(List, Row, true);
        Click(Win, Id);
    }

    WINDOW mDlg = NULL_WIN;
    WINDOW mList = NULL_WIN;
    WINDOW mCombo = NULL_WIN;
    WINDOW mEdit = NULL_WIN;
};

} // namespace zlxtest
