// The input menus built from the program's element types: the fixed
// entries around the element entries, the bends' entry last, control rules
// ahead of the water-quality objects, sorting within separator runs, and a
// full table.
#include "tests/objects/ObjectsFixture.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/edit/InputMenus.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/shell/MenuItems.h"

#include <gtest/gtest.h>

#include <strings.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

class InputMenusTest : public ObjectsFixture {
protected:
    void SetUp() override
    {
        ObjectsFixture::SetUp();
        Build();
        ASSERT_EQ(0, BuildInputMenus());
    }
    // Before this test's element types go, the mode table lets their input
    // modes go and the menus are emptied.
    void TearDown() override
    {
        DeleteOpModes();
        for (InputMenuTable& table : gInputMenus) {
            table.fill(MenuItemDef{});
            table[0].Id = MENU_ITEM_END_ID;
        }
        ObjectsFixture::TearDown();
    }

    static std::vector<const MenuItemDef*> Items(InputMenuNo m)
    {
        std::vector<const MenuItemDef*> items;
        for (const MenuItemDef* e = gInputMenus[size_t(m)].data(); MenuItemNotEnd(e); ++e)
            items.push_back(e);
        return items;
    }
    // The position of the first entry that sets mode or enters type arg.
    static int PosOfArg(const std::vector<const MenuItemDef*>& items, int arg)
    {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i]->Arg == arg && !IsMenuSeparator(*items[i]))
                return int(i);
        return -1;
    }
};

TEST_F(InputMenusTest, FixedEntriesSurroundTheElementEntries)
{
    const std::vector<const MenuItemDef*> main = Items(kMainInputMenu);
    ASSERT_GT(main.size(), 13u);
    EXPECT_EQ(20276, main[0]->Id);
    EXPECT_EQ(131, main[0]->Arg);
    const std::vector<int> tail = {20277, 20341, 20278, 20279, 20280, 20281, 20282, 20283, 0, 20284, 20315, 20200};
    const size_t first = main.size() - tail.size();
    for (size_t i = 0; i < tail.size(); ++i)
        EXPECT_EQ(tail[i], main[first + i]->Id) << "tail position " << i;
    EXPECT_TRUE(IsMenuSeparator(*main[first + 8]));
    EXPECT_EQ(146, main.back()->Arg);
    // The bends' entry closes the element entries, whatever its index.
    EXPECT_EQ(10, main[first - 1]->Arg);
    EXPECT_STREQ(gElementMngr->Get(10)->Caption(), main[first - 1]->Title);
    // The house connections start with the house couplings.
    EXPECT_EQ(20273, Items(kHouseInputMenu)[0]->Id);
    EXPECT_EQ(2u, Items(kPictureInputMenu).size());
}

TEST_F(InputMenusTest, ControlRulesStandAheadOfTheWaterQualityObjects)
{
    const std::vector<const MenuItemDef*> calc = Items(kCalcObjInputMenu);
    int separator = -1;
    for (size_t i = 0; i < calc.size(); ++i)
        if (IsMenuSeparator(*calc[i]))
            separator = int(i);
    // The rules' entries (the mode's and the field-linked object's) lie
    // ahead of the separator, the water-quality objects behind it.
    int rules = 0;
    for (size_t i = 0; i < calc.size(); ++i) {
        if (calc[i]->Arg != 84 || IsMenuSeparator(*calc[i]))
            continue;
        ++rules;
        EXPECT_TRUE(separator < 0 || int(i) < separator) << i;
    }
    EXPECT_GE(rules, 1);
    EXPECT_GE(PosOfArg(calc, EVENTMNGR), 0);
    for (int wq : {79, 80, 81}) {
        if (!gElementMngr->HasDesc(wq) || !gElementMngr->Get(wq)->OpModeIfAny())
            continue;
        ASSERT_GE(separator, 0);
        EXPECT_GT(PosOfArg(calc, wq), separator) << wq;
    }
    EXPECT_GE(PosOfArg(Items(kPointsInputMenu), RESFLDMNGR), 0);
}

// The house couplings stay ahead of the sorted houses' entries.
TEST_F(InputMenusTest, SubmenusAreSortedWithinTheirSeparatorRuns)
{
    for (InputMenuNo m : {kFittingsInputMenu, kCalcObjInputMenu, kHouseInputMenu, kPointsInputMenu,
                          kDrawingInputMenu, kGisInputMenu}) {
        std::string previous;
        for (const MenuItemDef* e : Items(m)) {
            if (m == kHouseInputMenu && e->Id == 20273)
                continue;
            if (IsMenuSeparator(*e)) {
                previous.clear();
                continue;
            }
            const std::string title = MenuItemTitle(*e);
            EXPECT_LE(strcasecmp(previous.c_str(), title.c_str()), 0) << "menu " << m << ": " << title;
            previous = title;
        }
    }
}

TEST_F(InputMenusTest, AFullTableTakesNoFurtherEntry)
{
    InputMenuTable table{};
    int count = 0;
    for (int i = 0; i < MAXINPUTMENUS - 1; ++i)
        AddInputMenuItem(table.data(), &count, 1);
    ASSERT_EQ(MAXINPUTMENUS - 1, count);
    EXPECT_EQ(MENU_ITEM_END_ID, table[size_t(count)].Id);
    std::fflush(gTraceFile);
    const size_t before = TraceText().size();
    AddInputMenuItem(table.data(), &count, 1);
    EXPECT_EQ(MAXINPUTMENUS - 1, count);
    EXPECT_EQ(MENU_ITEM_END_ID, table[size_t(count)].Id);
    std::fflush(gTraceFile);
    EXPECT_NE(std::string::npos, TraceText().find("Index < MAXINPUTMENUS - 1", before));
}

// Making the modes builds the menus, which put the element types' own
// input modes into the mode table and name the modes: the command's text
// for an entry without title, text 3340 with the title of a titled one,
// the hint text of a mode without entry, nothing for a bad number.
TEST_F(InputMenusTest, MakingTheModesBuildsTheMenusThatNameThem)
{
    ASSERT_EQ(0, CreateOpModes());
    EXPECT_EQ(gElementMngr->Get(KNOMNGR)->OpModeIfAny(), OpModeAt(KNOMNGR));
    EXPECT_EQ(gInputMenus[kMainInputMenu].data(), gMenuPopups[5].Items) << "the input popup of the menu bar";
    EXPECT_EQ(20276, Items(kMainInputMenu)[0]->Id);

    // Texts are copied first: the text buffers are reused by the names.
    const std::string couplings = GetStr1(20276);
    const std::string standard = GetStr1(20200);
    const std::string hint = GetStr1(1724);
    char titled[256];
    std::snprintf(titled, sizeof titled, GetStr1(3340), gElementMngr->Get(KNOMNGR)->Caption());
    EXPECT_EQ(couplings, GetOpModeName(131));
    EXPECT_EQ(standard, GetOpModeName(146));
    EXPECT_EQ(std::string(titled), GetOpModeName(KNOMNGR));
    EXPECT_EQ(hint, GetOpModeName(d_None));
    EXPECT_EQ(GetOpModeName(d_None), CurOpModeName());

    std::fflush(gTraceFile);
    const size_t before = TraceText().size();
    EXPECT_EQ("", GetOpModeName(MaxOpModes + 6));
    EXPECT_EQ("", GetOpModeName(d_Del));
    std::fflush(gTraceFile);
    const std::string trace = TraceText().substr(before);
    EXPECT_NE(std::string::npos, trace.find("NewOpMode >= 0 && NewOpMode <= MaxOpModes"));
    EXPECT_NE(std::string::npos, trace.find("gModes.OpModes[NewOpMode]"));
}

} // namespace
