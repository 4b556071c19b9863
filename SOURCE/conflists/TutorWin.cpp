// The tutorial window and the reading of its topics.
#include "SOURCE/conflists/TutorWin.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/CrashHandling.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/views/WinPlace.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"
#include "platform/os/Files.h"

#include <fstream>
#include <vector>

std::map<int, std::pair<std::string, std::string>> gTutorTopics;
WINDOW gTutorWin = NULL_WIN;

namespace {

constexpr int kTutorDlgRes = 506;
constexpr int kCtlOk = 1;
constexpr int kCtlClose = 2;
constexpr int kCtlList = 10;
constexpr int kCtlInfo = 12;
constexpr int kTxtTitle = 2945;
constexpr int kTxtCloseNote = 2944;
constexpr int kListMargin = 10;
constexpr const char* kTutorFile = "Tutor.txt";

// The items of the file: lines ending in a backslash carry on in the next
// line (the backslash becomes a line feed). False for a line that is too
// long.
bool ReadItems(std::istream& in, std::vector<std::string>& items)
{
    std::string item;
    bool open = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > TUTOR_MAX_LINE) {
            TraceMsg(0, "Tutor: line %zu is longer than %zu characters; the topics are not read\n",
                     items.size() + 1, TUTOR_MAX_LINE);
            return false;
        }
        const bool goesOn = !line.empty() && line.back() == '\\';
        if (goesOn)
            line.back() = '\n';
        item += line;
        open = goesOn;
        if (!open) {
            items.push_back(std::move(item));
            item.clear();
        }
    }
    if (open)
        items.push_back(std::move(item));
    return true;
}

void Show(WINDOW win, int id, bool visible)
{
    if (const WINDOW ctl = xvt_win_get_ctl(win, id))
        xvt_vobj_set_visible(ctl, visible);
}

void FillTopics(WINDOW win)
{
    const WINDOW list = xvt_win_get_ctl(win, kCtlList);
    if (!list)
        return;
    xvt_list_suspend(list);
    xvt_list_clear(list);
    for (const auto& [no, topic] : gTutorTopics) {
        std::string title = topic.first;
        OemUmlautsToAnsi(title.data());
        (void)xvt_list_add(list, -1, title.c_str());
    }
    xvt_list_resume(list);
}

// Bottom right of the task window; the list reaches to 10 pixels inside
// the right edge of the client area.
void Place(WINDOW win)
{
    MoveWinInsideTaskWin(win, 10000, 10000);
    const WINDOW list = xvt_win_get_ctl(win, kCtlList);
    RCT client{};
    RCT box{};
    if (!list || !xvt_vobj_get_client_rect(win, &client) || !xvt_vobj_get_outer_rect(list, &box))
        return;
    box.right = client.right - kListMargin;
    xvt_vobj_move(list, &box);
}

void ShowTopic(WINDOW win)
{
    const int sel = xvt_list_get_sel_index(xvt_win_get_ctl(win, kCtlList));
    const auto it = gTutorTopics.find(sel);
    if (it == gTutorTopics.end() || it->second.second.empty())
        return;
    std::string text = it->second.second;
    OemUmlautsToAnsi(text.data());
    gModalBoxShown = 1;
    kit::Note("ZOLVEX Tutor: " + text);
    gModalBoxShown = 0;
}

long TutorWinEvent(WINDOW win, EVENT* ev)
{
    switch (ev->type) {
    case E_CREATE:
        xvt_vobj_set_title(win, GetStr1(kTxtTitle));
        for (int id : {kCtlOk, kCtlClose, kCtlInfo})
            Show(win, id, false);
        FillTopics(win);
        Place(win);
        break;
    case E_CONTROL:
        if (ev->v.ctl.id == kCtlList) {
            ShowTopic(win);
        } else if (ev->v.ctl.id == kCtlClose) {
            gTutorWin = NULL_WIN;
            xvt_vobj_destroy(win);
        }
        break;
    case E_CLOSE:
        MessageDlogTxt(kTxtCloseNote);
        xvt_vobj_destroy(win);
        break;
    case E_DESTROY:
        gTutorTopics.clear();
        gTutorWin = NULL_WIN;
        break;
    default:
        break;
    }
    return 0;
}

} // namespace

int ReadTutorFile(const std::filesystem::path& Path)
{
    std::ifstream in(Path, std::ios::binary);
    if (!in)
        return -1;
    gTutorTopics.clear();
    std::vector<std::string> items;
    if (!ReadItems(in, items))
        return -1;
    // A title without its text at the end is dropped.
    for (size_t i = 0; i + 1 < items.size(); i += 2)
        gTutorTopics[int(i / 2)] = {std::move(items[i]), std::move(items[i + 1])};
    return 0;
}

int ReadTutorFile()
{
    const auto path = os::FindFileNoCase(gApplSetup.APPLDir, kTutorFile);
    return path ? ReadTutorFile(*path) : -1;
}

int ToggleTutorWin()
{
    if (gTutorWin != NULL_WIN) {
        const WINDOW open = gTutorWin;
        gTutorWin = NULL_WIN;
        xvt_vobj_destroy(open);
        return 0;
    }
    if (ReadTutorFile() != 0)
        return -1;
    gTutorWin = CreateResDlg(kTutorDlgRes, WD_MODELESS, EM_ALL, TutorWinEvent, 0);
    if (gTutorWin == NULL_WIN) {
        xvt_dm_post_error("Unable to create Tutorial Window!");
        return -1;
    }
    return 0;
}

int IsTutorWinOpen()
{
    return gTutorWin != NULL_WIN ? 1 : 0;
}
