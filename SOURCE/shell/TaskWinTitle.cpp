// The task window's title: the product text and the version, the open
// network's name in front, and behind it the import file of a batch run or
// the user data directory when the command line moved it. The title never
// grows beyond 512 characters.
#include "SOURCE/shell/InstanceNotify.h"
#include "SOURCE/shell/TaskWinEvents.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "platform/kit/App.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <string>
#include <vector>

namespace {

constexpr int kTxtProduct = 202;
constexpr std::size_t kMaxTitle = 512;

void AppendBounded(std::string& title, const std::string& text)
{
    if (title.size() < kMaxTitle)
        title.append(text, 0, kMaxTitle - title.size());
}

bool Given(int option)
{
    return gCmndLine && gCmndLine->IsGiven(option);
}

std::string Suffix()
{
    if (gApplState.BatchJobRunning && gCmndLine && gCmndLine->IsValid(CMDOPT_F)) {
        const CmdOption& file = gCmndLine->Option(CMDOPT_F);
        return " - Import:" + (file.Dir / file.Text).string();
    }
    if (Given(CMDOPT_NOUSERCONF) || (gCmndLine && gCmndLine->IsValid(CMDOPT_APPDATA)))
        return " - HOME=" + GetUserDataDir().string();
    return {};
}

} // namespace

std::string SetTaskWinTitleText()
{
    const std::string product = GetStr1(kTxtProduct);
    std::string title;
    if (IsNetworkOpen()) {
        const char* name = gNetzMngr->NetName();
        if (!name || !*name)
            return {};
        AppendBounded(title, std::string(name) + " - " + product + " " + gVersionText);
    } else {
        AppendBounded(title, product + " " + gVersionText);
    }
    AppendBounded(title, Suffix());
    std::vector<char> text(title.begin(), title.end());
    text.push_back('\0');
    OemUmlautsToAnsi(text.data());
    title = text.data();
    const WINDOW task = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    if (task != NULL_WIN)
        xvt_vobj_set_title(task, title.c_str());
    return title;
}

void SetTaskWinTitle()
{
    (void)SetTaskWinTitleText();
}
