// The style dialog 151 on styles of the node table: the kinds in the order
// of the kind list, their options and defaults, a text column, Apply and
// Cancel, element types whose table is not open, and the Tab order from
// the column to the kind.
#include "SOURCE/conflists/StyleDlog.h"
#include "SOURCE/conflists/StyleTables.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/styles/DbFldStyle.h"
#include "SOURCE/styles/StyleMngr.h"
#include "platform/kit/DlgNavigate.h"
#include "platform/kit/Inject.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/NativeHook.h"
#include "tests/dialogs/DlogTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using dlgtest::Checked;
using dlgtest::Enabled;
using dlgtest::Press;

constexpr int kAlarm = 12;

class StyleDlogTest : public dlgtest::DlogFixture {
protected:
    void SetUp() override
    {
        DlogFixture::SetUp();
        OpenTraceFile();
        Nodes(3);
        gStyleMngr.DeleteAll();
    }
    void TearDown() override
    {
        gStyleMngr.DeleteAll();
        DlogFixture::TearDown();
    }

    // A style of kind on the node column fld, in the style list.
    CStyle* Add(int kind, const char* fld, int on = 0)
    {
        std::unique_ptr<CStyle> style = CStyleMngr::NewStyle(kind);
        std::snprintf(style->mName, sizeof style->mName, "%s", "Stil");
        style->mMngrIndex = 1;
        if (auto* f = dynamic_cast<CDbFldStyle*>(style.get()))
            f->mValueFld = CFldRef(fld, 0);
        style->mOn = on;
        CStyle* kept = style.get();
        EXPECT_EQ(gStyleMngr.AppendStyle(std::move(style)), 0);
        return kept;
    }

    // Runs the dialog on style with script as the user.
    bool Edit(CStyle* style, std::function<void(WINDOW)> script)
    {
        const int watch = kit::AddEventWatcher([script](WINDOW win, const EVENT& ev) {
            if (ev.type == E_CREATE && xvt_win_get_ctl(win, STYLE_DLG_KIND) != NULL_WIN)
                kit::PostToGuiThread([win, script] { script(win); });
        });
        const bool result = EditStyle(style);
        kit::RemoveEventWatcher(watch);
        return result;
    }

    static void ChooseKind(WINDOW win, int kind)
    {
        xvt_list_set_sel(xvt_win_get_ctl(win, STYLE_DLG_KIND), StyleKindSortPos(kind), true);
        Press(win, STYLE_DLG_KIND);
    }
    static int Shown(WINDOW win, int k) { return xvt_list_get_sel_index(xvt_win_get_ctl(win, STYLE_DLG_VALUE + k)); }
    // The text's part before its first conversion is in the trace.
    bool Traced(int textNo)
    {
        const std::string text = GetStr1(textNo);
        return TraceText().find(text.substr(0, text.find('%'))) != std::string::npos;
    }
};

TEST_F(StyleDlogTest, AlarmKindAndItsDefaults)
{
    Add(COLORSTYLE, "CLIENTTYP");
    bool box28 = false;
    int v0 = -1, v1 = -1;
    const bool ok = Edit(gStyleMngr.Style(0), [&](WINDOW win) {
        ChooseKind(win, kAlarm);
        box28 = Checked(win, 28);
        Press(win, STYLE_DLG_CLASSES + 5);
        Press(win, STYLE_DLG_DEFAULTS);
        v0 = Shown(win, 0);
        v1 = Shown(win, 1);
        EXPECT_TRUE(Checked(win, STYLE_DLG_VALUES));
        EXPECT_TRUE(Checked(win, STYLE_DLG_CLASSES + 2));
        Press(win, 1);
    });
    EXPECT_TRUE(ok);
    EXPECT_TRUE(box28);
    EXPECT_EQ(v0, 0);
    EXPECT_EQ(v1, 9);
    const CStyle* now = gStyleMngr.Style(0);
    EXPECT_EQ(now->Typ(), kAlarm);
    EXPECT_EQ(now->mStepCount, 2);
    EXPECT_EQ(now->mStepAttribs[0], 0);
    EXPECT_EQ(now->mStepAttribs[1], 9);
}

TEST_F(StyleDlogTest, ColourShadeOverThreeColours)
{
    Add(COLORSTYLE, "CLIENTTYP")->mFlags = STYLE_AUTOSTEPS;
    const bool ok = Edit(gStyleMngr.Style(0), [&](WINDOW win) {
        Press(win, STYLE_DLG_CLASSES + 5);
        Press(win, 26);
        Press(win, STYLE_DLG_DEFAULTS);
        EXPECT_EQ(Shown(win, 0), 14);
        EXPECT_EQ(Shown(win, 1), 1);
        EXPECT_EQ(Shown(win, 2), 8);
        Press(win, 1);
    });
    EXPECT_TRUE(ok);
    const CStyle* now = gStyleMngr.Style(0);
    EXPECT_EQ(now->mFlags & 0x8, 0x8);
    EXPECT_EQ(now->mStepAttribs[0], 14);
    EXPECT_EQ(now->mStepAttribs[1], 1);
    EXPECT_EQ(now->mStepAttribs[2], 8);
}

// A text column: class values typed (radio 14), eight texts from 201 on,
// no limits of their own.
TEST_F(StyleDlogTest, TextColumnMakesAValueList)
{
    CStyle* style = Add(COLORSTYLE, "NAME");
    std::snprintf(style->mLabels[0].data(), STYLE_LABEL_LEN, "%s", "Alt");
    style->mFlags = STYLE_AUTOSTEPS;
    const bool ok = Edit(style, [&](WINDOW win) {
        EXPECT_TRUE(Checked(win, STYLE_DLG_VALUES));
        EXPECT_FALSE(Enabled(win, STYLE_DLG_LIMITS));
        EXPECT_FALSE(xvt_vobj_is_visible(xvt_win_get_ctl(win, STYLE_DLG_CLASSTEXT)));
        EXPECT_FALSE(xvt_vobj_is_visible(xvt_win_get_ctl(win, STYLE_DLG_RELATION)));
        EXPECT_EQ(dlgtest::CtlTitle(win, STYLE_DLG_CLASSTEXT + 1), "Alt");
        EXPECT_EQ(dlgtest::CtlTitle(win, STYLE_DLG_RELATION + 1), "=");
        dlgtest::SetCtlTitle(win, STYLE_DLG_CLASSTEXT + 8, "Letzter");
        Press(win, 1);
    });
    EXPECT_TRUE(ok);
    const CStyle* now = gStyleMngr.Style(0);
    EXPECT_EQ(now->mFlags & STYLE_AUTOSTEPS, 0);
    EXPECT_STREQ(now->mLabels[0].data(), "Alt");
    EXPECT_STREQ(now->mLabels[7].data(), "Letzter");
}

// Apply puts the copy in place at once and leaves the dialog open; a
// later Cancel keeps what was applied.
TEST_F(StyleDlogTest, ApplyThenCancelKeepsTheAppliedStyle)
{
    Add(COLORSTYLE, "CLIENTTYP", 1);
    bool stayed = false;
    const bool ok = Edit(gStyleMngr.Style(0), [&](WINDOW win) {
        EXPECT_TRUE(Enabled(win, STYLE_DLG_APPLY));
        dlgtest::SetCtlTitle(win, STYLE_DLG_NAME, "Angewendet");
        Press(win, STYLE_DLG_APPLY);
        stayed = xvt_vobj_is_valid(win);
        dlgtest::SetCtlTitle(win, STYLE_DLG_NAME, "Verworfen");
        Press(win, 2);
    });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(stayed);
    EXPECT_STREQ(gStyleMngr.Name(0), "Angewendet");
}

// OK needs the element type's table open.
TEST_F(StyleDlogTest, ElementTypeWithoutOpenTable)
{
    CStyle* style = Add(COLORSTYLE, "CLIENTTYP");
    style->mMngrIndex = 2;
    bool stayed = false;
    const bool ok = Edit(style, [&](WINDOW win) {
        Press(win, 1);
        stayed = xvt_vobj_is_valid(win);
        Press(win, 2);
    });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(Traced(1584));
    EXPECT_EQ(gStyleMngr.Style(0), style);
}

// With the shade over three colours a text column cannot be stored.
TEST_F(StyleDlogTest, ShadeNeedsANumericColumn)
{
    CStyle* style = Add(COLORSTYLE, "NAME");
    style->mFlags = STYLE_ZEROVALUES;
    bool stayed = false;
    const bool ok = Edit(style, [&](WINDOW win) {
        EXPECT_TRUE(Checked(win, 26));
        Press(win, 1);
        stayed = xvt_vobj_is_valid(win);
        Press(win, 2);
    });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(Traced(3462));
}

// Tab goes from the column over the limits and the class count to the
// kind, on a text column (automatic limits disabled) as on a numeric one,
// so that a new style's keys reach its kind three Tabs after the column.
TEST_F(StyleDlogTest, TabGoesFromTheColumnOverLimitsAndClassesToTheKind)
{
    for (const char* fld : {"NAME", "CLIENTTYP"}) {
        gStyleMngr.DeleteAll();
        Add(COLORSTYLE, fld);
        std::vector<int> reached;
        (void)Edit(gStyleMngr.Style(0), [&](WINDOW win) {
            kit::FocusDlgControl(xvt_win_get_ctl(win, STYLE_DLG_FIELDS));
            for (int i = 0; i < 3; ++i) {
                kit::InjectChar(xvt_scr_get_focus_vobj(), K_TAB);
                xvt_app_process_pending_events();
                reached.push_back(kit::ControlIdOf(xvt_scr_get_focus_vobj()));
            }
            Press(win, 2);
        });
        ASSERT_EQ(reached.size(), 3u) << fld;
        EXPECT_TRUE(reached[0] == STYLE_DLG_LIMITS || reached[0] == STYLE_DLG_VALUES) << fld << ": " << reached[0];
        EXPECT_TRUE(reached[1] >= STYLE_DLG_CLASSES + 2 && reached[1] <= STYLE_DLG_CLASSES + 8) << fld << ": " << reached[1];
        EXPECT_EQ(reached[2], STYLE_DLG_KIND) << fld;
    }
}

// The first letters the runs type into the kind list choose the kinds the
// new styles are meant to have: the background fill, the contour map
// (Höhenlinien) and the Voronoi areas.
TEST_F(StyleDlogTest, TheKindsFirstLettersChooseTheKind)
{
    const struct {
        const char* Typed;
        int Kind;
    } cases[] = {{"Hint", 14}, {"H\xF6h", 10}, {"Vor", 13}};
    for (const auto& c : cases) {
        gStyleMngr.DeleteAll();
        Add(COLORSTYLE, "CLIENTTYP");
        int chosen = -2;
        (void)Edit(gStyleMngr.Style(0), [&](WINDOW win) {
            const WINDOW kinds = xvt_win_get_ctl(win, STYLE_DLG_KIND);
            kit::FocusDlgControl(kinds);
            for (const char* p = c.Typed; *p; ++p) {
                kit::InjectChar(kinds, short(static_cast<unsigned char>(*p)));
                xvt_app_process_pending_events();
            }
            chosen = xvt_list_get_sel_index(kinds);
            Press(win, 2);
        });
        EXPECT_EQ(chosen, StyleKindSortPos(c.Kind)) << c.Typed;
    }
}

} // namespace
