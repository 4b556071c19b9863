// The dialog tour's field names from the time stamp, its sweep through the
// style menu, and the kit's list of open dialogs it checks at its end.
#include "SOURCE/autotest/DialogScenario.h"
#include "SOURCE/styles/StyleKinds.h"
#include "SOURCE/styles/StyleMngr.h"
#include "platform/kit/WinState.h"
#include "tests/autotest/AutoTestFixture.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

using namespace zlxtest;

TEST(DialogScenario, FieldNamesTakeMonthDayHourAndMinute)
{
    struct Case {
        const char* Stamp;
        const char* D;
        const char* R;
    };
    const Case cases[] = {
        {"20260703140559", "07031405D", "07031405R"},
        {"20261231235900", "12312359D", "12312359R"},
        // Another second of the same minute gives the same names.
        {"20261231235959", "12312359D", "12312359R"},
    };
    for (const Case& c : cases) {
        const auto [d, r] = DialogFieldNames(c.Stamp);
        EXPECT_EQ(d, c.D) << c.Stamp;
        EXPECT_EQ(r, c.R) << c.Stamp;
        EXPECT_EQ(d.size(), 9u);
    }
}

// A style kind that switches on without a table, as one whose field is in
// place does.
template <class Kind>
class Free : public Kind {
public:
    int Activate() override { return CStyle::Activate(); }
    int IsUsable(int) override { return this->mUsable; }
};

class StyleSweepTest : public AutoTestFixture {
protected:
    void TearDown() override
    {
        gStyleMngr.DeleteAll();
        AutoTestFixture::TearDown();
    }
    // Appends a style of its own manager (no two conflict), offered in the
    // style menu or not, switched on or not; gives its index.
    int Add(std::unique_ptr<CStyle> style, bool inMenu, bool on)
    {
        const int i = gStyleMngr.Count();
        style->mMngrIndex = int16_t(i + 1);
        style->mUsable = inMenu ? 1 : 0;
        std::snprintf(style->mName, sizeof style->mName, "S%d", i);
        gStyleMngr.AppendStyle(std::move(style));
        if (on) {
            EXPECT_EQ(gStyleMngr.ActivateStyle(i, 0), 0) << i;
        }
        return i;
    }
};

TEST_F(StyleSweepTest, EmptyListTogglesNothing)
{
    EXPECT_EQ(SweepStyleMenu(), 0);
}

TEST_F(StyleSweepTest, AreaContourAndAlarmStylesEndOffOthersAreToggled)
{
    struct Case {
        const char* What;
        std::unique_ptr<CStyle> Style;
        bool InMenu, OnBefore, OnAfter;
    };
    Case cases[] = {
        {"contour map, off", std::make_unique<Free<CContourMapStyle>>(), true, false, false},
        {"background fill, on", std::make_unique<Free<CBGFillStyle>>(), true, true, false},
        {"Voronoi, off", std::make_unique<Free<CVoronoiStyle>>(), true, false, false},
        {"alarm, off", std::make_unique<Free<CAlarmStyle>>(), true, false, false},
        {"colour, off: switched on", std::make_unique<Free<CColorShadeStyle>>(), true, false, true},
        {"colour, on: switched off", std::make_unique<Free<CColorShadeStyle>>(), true, true, false},
        // Skipped: neither toggled nor switched off by the sweep.
        {"contour map not in the menu", std::make_unique<Free<CContourMapStyle>>(), false, false, false},
        {"colour not in the menu", std::make_unique<Free<CColorShadeStyle>>(), false, false, false},
    };
    for (Case& c : cases)
        ASSERT_EQ(gStyleMngr.IsActive(Add(std::move(c.Style), c.InMenu, c.OnBefore)) != 0, c.OnBefore) << c.What;
    EXPECT_EQ(SweepStyleMenu(), 6);
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(gStyleMngr.IsActive(i) != 0, cases[i].OnAfter) << cases[i].What;
}

TEST_F(StyleSweepTest, OpenDialogsListsModalAndModelessOnesUntilDestroyed)
{
    const RCT rct{0, 0, 200, 100};
    const WINDOW modeless = xvt_win_create(WD_MODELESS, &rct, "tool", 0, NULL_WIN, 0, EM_ALL, &Record, 0);
    auto has = [](WINDOW w) {
        const std::vector<WINDOW> open = kit::OpenDialogs();
        return std::count(open.begin(), open.end(), w);
    };
    EXPECT_EQ(has(mDlg), 1);
    EXPECT_EQ(has(modeless), 1);
    EXPECT_EQ(has(gApplWin.GrafWin), 0);
    xvt_vobj_destroy(modeless);
    EXPECT_EQ(has(modeless), 0);
}

} // namespace
