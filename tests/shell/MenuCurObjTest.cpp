// The menu's titles for the current object on a real network: the element
// dialog and the tool on the object name it and are enabled while the
// current-object reference names an object; without one they show their
// plain titles disabled.
#include "tests/elements/ElementsFixture.h"

#include "SOURCE/edit/EditCmds.h"
#include "SOURCE/edit/SelectState.h"
#include "SOURCE/netmodel/ObjRef.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/charts/ChartWin.h"
#include "SOURCE/shell/InputHelpers.h"
#include "SOURCE/shell/MenuItems.h"
#include "platform/kit/App.h"
#include "platform/kit/Menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class MenuCurObj : public ElementsFixture {
protected:
    void SetUp() override
    {
        ElementsFixture::SetUp();
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        mTask = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    }
    void TearDown() override
    {
        gCurObjRef = CObjRef{};
        xvt_app_destroy();
        ElementsFixture::TearDown();
    }
    // Title and enabled state of a command in the task window's menu.
    std::pair<std::string, bool> Item(int id)
    {
        MENU_ITEM* tree = xvt_menu_get_tree(mTask);
        const MENU_ITEM* item = kit::FindMenuItemIn(tree, id);
        std::pair<std::string, bool> out{item ? item->text : "?", item && (item->flags & MENU_FLAG_ENABLED)};
        xvt_res_free_menu_tree(tree);
        return out;
    }
    // The graphic window's context menu as it would pop up: its tags (-1
    // for a separator) and texts.
    void Popup(std::vector<int>& tags, std::vector<std::string>& texts)
    {
        EVENT ev{};
        ev.type = E_MOUSE_DOWN;
        ev.v.mouse.where = {100, 50};
        EXPECT_EQ(0, ShowGrafContextMenu(mTask, &ev));
        MENU_ITEM* items = kit::PendingPopupMenu();
        ASSERT_NE(nullptr, items);
        for (const MENU_ITEM* it = items; it->tag != 0; ++it) {
            tags.push_back(it->tag == MENU_TAG_SEPARATOR ? -1 : it->tag);
            texts.push_back(it->text ? it->text : "");
        }
        xvt_res_free_menu_tree(items);
        kit::AnswerPopupMenu(0);
    }
    WINDOW mTask = NULL_WIN;
};

TEST_F(MenuCurObj, TitlesNameTheCurrentObject)
{
    OpenNet('W', {NodeRow("K1", 0, 0), NodeRow("K2", 1000, 0)}, {PipeRow("K1", "K2")});
    ConstructMenuTree();
    UpdateMenu();
    EXPECT_EQ(Item(20201), std::make_pair(std::string("Elementdialog"), false));
    EXPECT_EQ(Item(20209), std::make_pair(std::string("Werkzeug am Objekt"), false));

    gCurObjRef = CObjRef(KNOMNGR, 1);
    ASSERT_TRUE(gCurObjRef.Valid());
    UpdateMenu();
    const bool hasDialog = gCurObjRef.GetObj(1)->HasEditDlg() != 0;
    if (hasDialog)
        EXPECT_EQ(Item(20201), std::make_pair(std::string("Elementdialog von K1..."), true));
    else
        EXPECT_EQ(Item(20201), std::make_pair(std::string("Elementdialog"), false));
    EXPECT_EQ(Item(20209), std::make_pair(std::string("Werkzeug an K1..."), true));

    gCurObjRef = CObjRef(KNOMNGR, 99);  // beyond the nodes: not valid
    UpdateMenu();
    EXPECT_EQ(Item(20209), std::make_pair(std::string("Werkzeug am Objekt"), false));
}

// The standard mode's current object is the menu's: a node picked opens
// its element dialog through the command, a water pipe (no element dialog
// of its own) leaves the command greyed and opens nothing, and no object
// picked leaves it without one.
TEST_F(MenuCurObj, ElementDialogCommandOpensTheDialogOfTheObjectPickedLast)
{
    OpenNet('W', {NodeRow("K1", 0, 0), NodeRow("K2", 1000, 0)}, {PipeRow("K1", "K2")});
    ConstructMenuTree();
    CKyxDrawObj* node = Kno(1);
    auto* pipe = dynamic_cast<CKyxDrawObj*>(mNetz->Obj(LEIMNGR)->GetObj(1));
    ASSERT_NE(node, nullptr);
    ASSERT_NE(pipe, nullptr);

    SetCurMoveObj(node);
    ASSERT_TRUE(gCurObjRef.Valid());
    UpdateMenu();
    EXPECT_EQ(Item(20201), std::make_pair(std::string("Elementdialog von K1..."), true));
    EXPECT_EQ(ElementDialogCmd(0), 1);
    CloseAllEditDlgs();

    SetCurMoveObj(pipe);
    UpdateMenu();
    EXPECT_EQ(Item(20201), std::make_pair(std::string("Elementdialog"), false));
    EXPECT_EQ(Item(20209).second, true);
    EXPECT_EQ(ElementDialogCmd(0), 0);

    ClearCurMoveObj();
    UpdateMenu();
    EXPECT_EQ(Item(20209).second, false);
    EXPECT_EQ(ElementDialogCmd(0), 0);
}

// Titles set at run time (the edit menu's, the undo texts) read without
// the mnemonic marks of their texts, in the menu and in the context menu.
TEST_F(MenuCurObj, TitlesSetAtRunTimeShowNoMnemonicMarks)
{
    OpenNet('W', {NodeRow("K1", 0, 0), NodeRow("K2", 1000, 0)}, {PipeRow("K1", "K2")});
    ConstructMenuTree();
    UpdateMenu();
    for (int id : {32041, 20418, 32042, 32043, 32044, 32045, 20201, 20209}) {
        SCOPED_TRACE(id);
        const std::string title = Item(id).first;
        EXPECT_NE(title, "?");
        EXPECT_EQ(title.find('~'), std::string::npos) << title;
    }
    std::vector<int> tags;
    std::vector<std::string> texts;
    Popup(tags, texts);
    for (const std::string& text : texts)
        EXPECT_EQ(text.find('~'), std::string::npos) << text;
}

// The graphic window's context menu: the element dialog, the commands on
// the current object labelled with its name, the tool and the view
// commands, with separators between the groups.
TEST_F(MenuCurObj, TheGraphicWindowsContextMenuNamesTheCurrentObject)
{
    OpenNet('W', {NodeRow("K1", 0, 0), NodeRow("K2", 1000, 0)}, {PipeRow("K1", "K2")});
    ConstructMenuTree();
    const auto popup = [this](std::vector<int>& tags, std::vector<std::string>& texts) { Popup(tags, texts); };
    std::vector<int> tags;
    std::vector<std::string> texts;
    popup(tags, texts);
    EXPECT_EQ(tags, (std::vector<int>{20201, -1, 20209, -1, 32042, 32043, 20014, 20316, 32045}))
        << "without a current object";

    gCurObjRef = CObjRef(KNOMNGR, 1);
    ASSERT_TRUE(gCurObjRef.Valid());
    tags.clear();
    texts.clear();
    popup(tags, texts);
    std::vector<int> want{20201, -1, 20457};
    if (GetMngrNoOfTyp(KNOMNGR) != 0)
        want.push_back(20462);
    for (int tag : {20469, -1, 20209, -1, 32042, 32043, 20014, 20316, 32045})
        want.push_back(tag);
    ASSERT_EQ(tags, want);
    EXPECT_EQ("Regelobjekt hervorheben K1", texts[2]);
    const auto route = std::find(tags.begin(), tags.end(), 20469) - tags.begin();
    EXPECT_EQ("Trassierung vom Verbraucher K1", texts[size_t(route)]) << "a node's routing command";
}

} // namespace
