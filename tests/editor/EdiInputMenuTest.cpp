// The table editor's input menu over the sample network: the fixed entries
// first, then one entry per open element table, sorted by title, each
// opening its table in an editor window; entries of types whose table is
// not open are hidden.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/editor/EdiInputMenu.h"
#include "SOURCE/editor/EdiMngr.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/editor/EdiStartStop.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/MenuItems.h"
#include "tests/editor/EditorFixture.h"

#include <string>
#include <strings.h>
#include <vector>

namespace {

class EdiInputMenuTest : public EditorFixture {};

} // namespace

TEST_F(EdiInputMenuTest, ThePipeEntryOpensThePipeTableBehindTheFixedEntriesAndInTitleOrder)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    ASSERT_EQ(0, InitEdiInputMenus());
    MenuItemDef* items = gMenuPopups[7].Items;
    ASSERT_NE(nullptr, items);
    EXPECT_EQ(21014, items[0].Id);
    EXPECT_EQ(21015, items[1].Id);
    EXPECT_EQ(0, items[2].Id) << "a separator";
    EXPECT_EQ(20288, items[3].Id) << "the configuration tables";
    EXPECT_NE(nullptr, items[3].SubMenu);
    EXPECT_EQ(0, items[4].Id) << "a separator";

    MenuItemDef* pipes = nullptr;
    std::vector<std::string> titles;
    for (MenuItemDef* e = items + 5; MenuItemNotEnd(e); ++e) {
        EXPECT_GE(e->Id, 21016);
        EXPECT_EQ(OpenEdiForInputMenu, e->IntHandler);
        titles.push_back(e->Title ? e->Title : "");
        if (e->Arg == LEIMNGR)
            pipes = e;
    }
    for (size_t i = 1; i < titles.size(); ++i)
        EXPECT_LE(strcasecmp(titles[i - 1].c_str(), titles[i].c_str()), 0) << titles[i - 1] << " " << titles[i];
    ASSERT_NE(nullptr, pipes);
    EXPECT_EQ(std::string(GetElementDesc(LEIMNGR)->Name()) + " (S)", pipes->Title);
    EXPECT_EQ(0, HideInputType(LEIMNGR));
    EXPECT_EQ(0, HideInputType(LEIMNGR + 1000)) << "a new window's argument names the same type";

    // The types with records whose table the sample lacks are hidden.
    int closed = 0;
    for (MenuItemDef* e = items + 5; MenuItemNotEnd(e); ++e) {
        if (!GetElementDesc(e->Arg)->HasRecords())
            continue;
        const bool open = EdiOpenTableOf(e->Arg) != nullptr;
        closed += open ? 0 : 1;
        EXPECT_EQ(open ? 0 : 1, HideInputType(e->Arg)) << e->Title;
    }
    EXPECT_GT(closed, 0);

    EXPECT_EQ(1, HideInputType(gElementMngr->Count() + 1)) << "a type no longer described, without an error";

    pipes->IntHandler(pipes->Arg);
    EXPECT_NE(nullptr, FindEdiObjWin(LEIMNGR));
}

// Closing a network leaves the menu to be built again by the next menu
// construction; a menu built after the start clears the filter conditions
// of the last network.
TEST_F(EdiInputMenuTest, AResetMenuIsBuiltAgainWithoutTheLastNetworksConditions)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    const int initFinished = gApplState.InitFinished;
    gApplState.InitFinished = 0;
    gEdiFlt[0].Fld = 7;
    ASSERT_EQ(0, InitEdiInputMenus());
    EXPECT_TRUE(EdiInputMenusBuilt());
    EXPECT_EQ(7, gEdiFlt[0].Fld) << "kept at the start, where the configuration set it";
    ResetEdiInputMenus();
    EXPECT_FALSE(EdiInputMenusBuilt());
    gApplState.InitFinished = 1;
    ASSERT_EQ(0, InitEdiInputMenus());
    EXPECT_TRUE(EdiInputMenusBuilt());
    EXPECT_EQ(0, gEdiFlt[0].Fld);
    gApplState.InitFinished = initFinished;
}

// Every entry of an element type is greyed while no network is open, and
// those whose file the network lacks are hidden; with the network the
// entries of its tables are offered.
TEST_F(EdiInputMenuTest, WithoutNetworkEveryTypeEntryIsGreyed)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    ASSERT_EQ(0, InitEdiInputMenus());
    MenuItemDef* items = gMenuPopups[7].Items;
    EXPECT_EQ(0, DisableInputType(LEIMNGR));
    mNetz->CloseNetwork();
    int entries = 0;
    for (MenuItemDef* e = items + 5; MenuItemNotEnd(e); ++e, ++entries)
        EXPECT_EQ(1, e->DisablePred(e->Arg)) << e->Title;
    EXPECT_GT(entries, 0);
    EXPECT_EQ(1, HideInputType(LEIMNGR));
}
