// The configuration manager's settings dialog: the edit button of the
// dynamic configurations follows its check box, the button of an older
// installation starts the import of a configuration directory, and a
// medium without a configuration file is reported.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/shell/KonfigMngrExtDlog.h"
#include "SOURCE/shell/OptionVars.h"
#include "tests/base/BaseFixture.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/FileDialogs.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <functional>

namespace fs = std::filesystem;

namespace {

void Click(WINDOW win, int id)
{
    EVENT ev = MakeEvent(E_CONTROL);
    ev.v.ctl.id = short(id);
    xvt_win_dispatch_event(win, &ev);
}

bool Enabled(WINDOW win, int id)
{
    return xvt_vobj_is_enabled(xvt_win_get_ctl(win, id));
}

class KonfigMngrExtTest : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        gBatchMode = 0;
        gUnattendedRun = 0;
        kit::SetUnattended(false);
        mSaved = {gApplSetup.CONFIGDir, gApplSetup.ZOLVEXDir};
        mSavedAuto = gOptn.ActivateAutoKonfLoad;
        gApplSetup.ZOLVEXDir = mScratch.path() / "Prog";
        gApplSetup.CONFIGDir = mScratch.path() / "ud" / "Config";
        fs::create_directories(gApplSetup.CONFIGDir);
        fs::create_directories(gApplSetup.ZOLVEXDir);
        kit::ClearFileDialogAnswers();
        kit::TakeFileDialogRequests();
        kit::TakeQuestionLog();
    }
    void TearDown() override
    {
        gApplSetup.CONFIGDir = mSaved.first;
        gApplSetup.ZOLVEXDir = mSaved.second;
        gOptn.ActivateAutoKonfLoad = mSavedAuto;
        kit::ClearFileDialogAnswers();
        kit::SetUnattended(true);
        xvt_app_destroy();
        BaseFixture::TearDown();
    }

    std::pair<fs::path, fs::path> mSaved;
    int32_t mSavedAuto = 0;
};

TEST_F(KonfigMngrExtTest, EditButtonFollowsTheCheckBoxAndOlderConfigurationStartsTheImport)
{
    gOptn.ActivateAutoKonfLoad = 0;
    std::vector<bool> enabled;
    kit::PushFileDialogAnswer(FL_CANCELLED);
    CKonfigMngrExtDlog dlg;
    // The user, once the dialog is open.
    kit::PostToGuiThread([&enabled, &dlg] {
        const WINDOW win = dlg.Win();
        enabled.push_back(Enabled(win, CKonfigMngrExtDlog::CTL_DYN_KONFIGS));
        Click(win, CKonfigMngrExtDlog::CTL_AUTO_KONF);
        enabled.push_back(Enabled(win, CKonfigMngrExtDlog::CTL_DYN_KONFIGS));
        Click(win, CKonfigMngrExtDlog::CTL_OLD_CONFIG);
        Click(win, 1);
    });
    EXPECT_EQ(1, dlg.Run(0));
    EXPECT_EQ(enabled, (std::vector<bool>{false, true}));
    EXPECT_EQ(1, gOptn.ActivateAutoKonfLoad);
    // No older configuration beside the program: the directory dialog.
    const auto requests = kit::TakeFileDialogRequests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_TRUE(fs::is_empty(gApplSetup.CONFIGDir));
}

TEST_F(KonfigMngrExtTest, MediumWithoutConfigurationFileIsReported)
{
    EXPECT_EQ(-1, LoadMediumKonfig('W'));
    std::string asked;
    for (const std::string& line : kit::TakeQuestionLog())
        asked += line;
    EXPECT_NE(asked.find("keine Konfigurationsdatei"), std::string::npos) << asked;
}

} // namespace
