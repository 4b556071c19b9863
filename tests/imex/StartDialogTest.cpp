// The start dialog of a run: what it enables, the e-mail address check that
// keeps it open, the choices stored on OK and left on Cancel, and the
// unattended choice that spares the later runs the dialog.
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/imex/ImexStartDlg.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "platform/kit/Question.h"
#include "tests/dialogs/DlogTestKit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using dlgtest::Enabled;
using dlgtest::Press;

class StartDialogTest : public dlgtest::DlogFixture {
protected:
    void SetUp() override
    {
        dlgtest::DlogFixture::SetUp();
        mKeptOptions = gOptnTool;
        gImExStartUnattended = 0;
        gImExFieldListChoice = 0;
        gImExFileSelectMode = 0;
        gOptnTool.SendStatusEmail = 0;
        std::memset(gOptnTool.EmailAdress, 0, sizeof gOptnTool.EmailAdress);
        (void)kit::TakeQuestionLog();
    }
    void TearDown() override
    {
        for (int id : mWatchers)
            kit::RemoveEventWatcher(id);
        gImExStartUnattended = 0;
        gImExFieldListChoice = 0;
        gImExFileSelectMode = 0;
        gOptnTool = mKeptOptions;
        dlgtest::DlogFixture::TearDown();
    }
    // Script runs on the start dialog once it is open; Opened counts it.
    void WhenOpens(std::function<void(WINDOW)> Script)
    {
        mWatchers.push_back(kit::AddEventWatcher([this, Script](WINDOW win, const EVENT& ev) {
            if (ev.type == E_CREATE && xvt_win_get_ctl(win, 6011) != NULL_WIN) {
                ++mOpened;
                kit::PostToGuiThread([win, Script] {
                    if (xvt_vobj_is_valid(win))
                        Script(win);
                });
            }
        }));
    }
    static std::string Questions()
    {
        std::string log;
        for (const std::string& line : kit::TakeQuestionLog())
            log += line + "\n";
        return log;
    }

    OptnTool mKeptOptions;
    std::vector<int> mWatchers;
    int mOpened = 0;
};

// The e-mail box needs the unattended box and the address both; the
// keep-data-file box and the field-list choice follow the caller. The
// description shows its line breaks as CR LF.
TEST_F(StartDialogTest, ControlsAreEnabledByTheirSwitchesAndTheCaller)
{
    struct Seen {
        bool email, address, emailOn, addressOn, keep, choice;
        std::string text;
    };
    for (const bool allowed : {false, true}) {
        Seen seen{};
        WhenOpens([&seen](WINDOW win) {
            seen.email = Enabled(win, 6010);
            seen.address = Enabled(win, 1548);
            seen.keep = Enabled(win, 6012);
            seen.choice = Enabled(win, 2001) && Enabled(win, 2003);
            seen.text = dlgtest::CtlTitle(win, 6001);
            Press(win, 6011);
            Press(win, 6010);
            seen.emailOn = Enabled(win, 6010);
            seen.addressOn = Enabled(win, 1548);
            Press(win, 2);
        });
        EXPECT_FALSE(AskRunStart("Import\nfile", allowed, allowed, 0));
        EXPECT_FALSE(seen.email);
        EXPECT_FALSE(seen.address);
        EXPECT_TRUE(seen.emailOn);
        EXPECT_TRUE(seen.addressOn);
        EXPECT_EQ(allowed, seen.keep);
        EXPECT_EQ(allowed, seen.choice);
        EXPECT_EQ("Import\r\nfile", seen.text);
        for (int id : mWatchers)
            kit::RemoveEventWatcher(id);
        mWatchers.clear();
    }
    // A field-list choice needs a configuration as well.
    bool choice = true;
    WhenOpens([&choice](WINDOW win) {
        choice = Enabled(win, 2002);
        Press(win, 2);
    });
    EXPECT_FALSE(AskRunStart("", 1, 1, -1));
    EXPECT_FALSE(choice);
    // Cancel stored nothing.
    EXPECT_EQ(0, gImExStartUnattended);
    EXPECT_EQ(0, gOptnTool.SendStatusEmail);
}

// An address without an at sign or a point keeps the dialog open with the
// focus on it (text 3425); a good one is stored with the choices, and the
// runs that follow start at once without the dialog.
TEST_F(StartDialogTest, OkChecksTheAddressAndUnattendedSparesLaterRuns)
{
    std::vector<bool> stayed;
    WhenOpens([&stayed](WINDOW win) {
        Press(win, 6011);
        Press(win, 6010);
        Press(win, 6012);
        Press(win, 2003);
        for (const char* address : {"nobody", "no@where", "a.b", "ops@example.org"}) {
            dlgtest::SetCtlTitle(win, 1548, address);
            Press(win, 1);
            stayed.push_back(xvt_vobj_is_valid(win));
        }
    });
    EXPECT_TRUE(AskRunStart("Export", 1, 1, 2));
    EXPECT_EQ((std::vector<bool>{true, true, true, false}), stayed);
    // Each refused address was named in one message of text 3425.
    const std::vector<std::string> messages = kit::TakeQuestionLog();
    ASSERT_EQ(3u, messages.size());
    const std::string lead(GetStr1(3425), std::strcspn(GetStr1(3425), "\""));
    constexpr const char* kRefused[] = {"nobody", "no@where", "a.b"};
    for (size_t i = 0; i < messages.size(); ++i) {
        EXPECT_NE(std::string::npos, messages[i].find(lead)) << messages[i];
        EXPECT_NE(std::string::npos, messages[i].find(kRefused[i])) << messages[i];
    }
    EXPECT_EQ(1, gImExStartUnattended);
    EXPECT_EQ(1, gOptnTool.SendStatusEmail);
    EXPECT_STREQ("ops@example.org", gOptnTool.EmailAdress);
    EXPECT_EQ(1, gImExFileSelectMode);
    EXPECT_EQ(2, gImExFieldListChoice);
    EXPECT_EQ(1, mOpened);

    EXPECT_TRUE(AskRunStart("Import", 1, 1, 2));
    EXPECT_EQ(1, mOpened);
}

// The e-mail is off while the run is not unattended, whatever its box
// says, and no address is checked then; a caller that gives no table keeps
// the earlier field-list choice.
TEST_F(StartDialogTest, WithoutUnattendedNoMailIsSentAndNoAddressChecked)
{
    gImExFieldListChoice = 1;
    gOptnTool.SendStatusEmail = 1;
    WhenOpens([](WINDOW win) {
        dlgtest::SetCtlTitle(win, 1548, "nobody");
        Press(win, 1);
    });
    EXPECT_TRUE(AskRunStart("Export", 0, 0, -1));
    EXPECT_EQ(0, gOptnTool.SendStatusEmail);
    EXPECT_EQ(0, gImExStartUnattended);
    EXPECT_EQ(1, gImExFieldListChoice);
    EXPECT_EQ(std::string::npos, Questions().find("nobody"));
}

} // namespace
