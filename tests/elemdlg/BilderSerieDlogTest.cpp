// The image series dialog with a script standing for the user: the layer
// and the sheet name taken with OK, a hidden layer that keeps the dialog
// open after OK but not after button 10, which stores the sheet name too.
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/elemdlg/BilderSerieDlog.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/shell/OptionVarsMisc.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"
#include "tests/elemdlg/LayerUserFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace zlxtest {
namespace {

class BilderSerieDlogTest : public LayerUserFixture {
protected:
    void SetUp() override
    {
        LayerUserFixture::SetUp();
        mSavedLayer = gBilderSerieLayer;
        std::memcpy(mSavedSheet, gKataData.LastBlattName, sizeof mSavedSheet);
        CProjectMap& layers = mNetz->Data()->ProjectMap();
        layers.Add(3, "Zentrum");
        layers.Add(5, "Altstadt")->mFlags &= ~PRJ_VISIBLE;
        gBilderSerieLayer = 3;
    }
    void TearDown() override
    {
        gBilderSerieLayer = mSavedLayer;
        std::memcpy(gKataData.LastBlattName, mSavedSheet, sizeof mSavedSheet);
        LayerUserFixture::TearDown();
    }

    // Chooses the layer line (the lines are sorted: Altstadt, Zentrum) and
    // types the sheet name.
    static void Fill(WINDOW dlg, int line, const char* sheet)
    {
        xvt_list_set_sel(Ctl(dlg, 1294), line, true);
        xvt_vobj_set_title(Ctl(dlg, 1337), sheet);
    }

    int16_t mSavedLayer = 0;
    char mSavedSheet[sizeof gKataData.LastBlattName] = {};
};

TEST_F(BilderSerieDlogTest, OkTakesTheLayerAndTheSheetName)
{
    CBilderSerieDlog dlg;
    OnOpen([](WINDOW win) {
        char line[64] = {};
        EXPECT_EQ(xvt_list_get_sel_index(Ctl(win, 1294)), 1) << "the layer of the last series is selected";
        EXPECT_STREQ(xvt_list_get_elt(Ctl(win, 1294), 0, line, sizeof line), "Altstadt");
        Fill(win, 1, "Blatt 12");
        Click(win, 1);
    });
    EXPECT_EQ(dlg.Run(0), 1);
    EXPECT_EQ(gBilderSerieLayer, 3);
    EXPECT_STREQ(gKataData.LastBlattName, "Blatt 12");
}

TEST_F(BilderSerieDlogTest, AHiddenLayerKeepsOkOpenButButtonTenClosesAndStoresTheSheet)
{
    CBilderSerieDlog dlg;
    bool keptOpen = false;
    OnOpen([&keptOpen](WINDOW win) {
        Fill(win, 0, "Blatt 7");
        kit::PushScriptedAnswer(0); // do not go on with the hidden layer
        Click(win, 1);
        keptOpen = xvt_vobj_is_valid(win);
        EXPECT_EQ(gBilderSerieLayer, 5) << "the key is kept all the same";
        kit::PushScriptedAnswer(0);
        Click(win, BILDERSERIE_DIRECTORY);
    });
    EXPECT_EQ(dlg.Run(0), BILDERSERIE_DIRECTORY);
    EXPECT_TRUE(keptOpen);
    EXPECT_TRUE(Shown("ausgeblendet"));
    EXPECT_EQ(gBilderSerieLayer, 5);
    EXPECT_STREQ(gKataData.LastBlattName, "Blatt 7");

    // Going on with the hidden layer lets OK close the dialog.
    OnOpen([](WINDOW win) {
        Fill(win, 0, "Blatt 8");
        kit::PushScriptedAnswer(1);
        Click(win, 1);
    });
    EXPECT_EQ(dlg.Run(0), 1);
    EXPECT_STREQ(gKataData.LastBlattName, "Blatt 8");
}

} // namespace
} // namespace zlxtest
