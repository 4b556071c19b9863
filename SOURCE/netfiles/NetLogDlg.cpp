// The log comment dialog shown when a network is closed.
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/netfiles/NetFileOps.h"
#include "SOURCE/netfiles/NetLog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/Dbf.h"
#include "platform/kit/App.h"
#include "platform/os/Files.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <system_error>

namespace {

constexpr uint16_t kLogType = 15;
constexpr int kTxtNoLogTable = 2242;
constexpr int kTxtCommentBy = 705;
// The longest comment the dialog takes.
constexpr int kMaxComment = 1023;
constexpr int kHelpNetLogComment = 2010900;

struct CommentState {
    WINDOW Win = NULL_WIN;
    int Limit = 0;
    std::string Comment;
    int AskAgain = 0;
    int Confirmed = 0;
};
CommentState* sOpenComment = nullptr;

// The display width of the log text column, 0 when the table cannot be
// read (reported).
int CommentLimit()
{
    // A network without its log table has nothing to take a comment: the
    // table is made with the network, never here, so it is not opened and
    // the close goes on without a note. A table that is there but does not
    // open gets the message alone, not the table engine's report.
    const std::filesystem::path path =
        os::ResolvePathNoCase(NetFileName(kLogType, gNetzMngr->NetName(), gNetzMngr->NetDir()));
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec)) {
        TraceMsg(1, "AskNetLogComment: the network has no log table, no comment is asked\n");
        return 0;
    }
    ReleaseDbfOfMngr(kLogType);
    dfile log;
    if (!std::filesystem::is_regular_file(path, ec) || !dbfopen(&log, path.c_str(), "")) {
        MessageDlog("%s", GetStr1(kTxtNoLogTable));
        return 0;
    }
    const int width = log.num_flds >= 1 ? log.fields[1].fld_len : 0;
    (void)dbfclose(&log);
    return std::min(width, kMaxComment);
}

void CloseComment(WINDOW Win, int Button)
{
    if (sOpenComment) {
        if (Button == 1) {
            char text[kMaxComment + 1] = {};
            xvt_vobj_get_title(xvt_win_get_ctl(Win, NETLOG_CTL_COMMENT), text, sizeof text);
            sOpenComment->Comment = text;
            sOpenComment->Comment.resize(std::min<size_t>(sOpenComment->Comment.size(), size_t(sOpenComment->Limit)));
            sOpenComment->AskAgain = xvt_ctl_is_checked(xvt_win_get_ctl(Win, NETLOG_CTL_ASKAGAIN)) ? 1 : 0;
            sOpenComment->Confirmed = 1;
        }
        sOpenComment->Win = NULL_WIN;
    }
    xvt_vobj_destroy(Win);
}

void FillDialog(WINDOW Win)
{
    const WINDOW edit = xvt_win_get_ctl(Win, NETLOG_CTL_COMMENT);
    kit::SetEditTextLimit(edit, sOpenComment->Limit);
    xvt_ctl_set_checked(xvt_win_get_ctl(Win, NETLOG_CTL_ASKAGAIN), gOptn.ShowLogEntryDlog != 0);
    if (gApplSetup.CurrentUserName[0]) {
        char text[256];
        std::snprintf(text, sizeof text, GetStr1(kTxtCommentBy), gApplSetup.CurrentUserName);
        xvt_vobj_set_title(xvt_win_get_ctl(Win, NETLOG_CTL_USER), text);
    }
}

long CommentEvents(WINDOW Win, EVENT* Ev)
{
    switch (Ev->type) {
    case E_CREATE:
        if (sOpenComment) {
            sOpenComment->Win = Win;
            FillDialog(Win);
        }
        break;
    case E_CLOSE: CloseComment(Win, 2); break;
    case E_CONTROL:
        if (Ev->v.ctl.id == NETLOG_CTL_ASKAGAIN) {
            const WINDOW box = xvt_win_get_ctl(Win, NETLOG_CTL_ASKAGAIN);
            xvt_ctl_set_checked(box, !xvt_ctl_is_checked(box));
        } else if (Ev->v.ctl.id == 1 || Ev->v.ctl.id == 2) {
            CloseComment(Win, Ev->v.ctl.id);
        }
        break;
    default: break;
    }
    return 1;
}

} // namespace

WINDOW NetLogCommentWin()
{
    return sOpenComment ? sOpenComment->Win : NULL_WIN;
}

void AskNetLogComment()
{
    if (gBatchMode || !gNetzMngr || !gNetzMngr->mIsOpen)
        return;
    CommentState state;
    state.Limit = CommentLimit();
    if (state.Limit <= 0)
        return;
    CommentState* outer = sOpenComment;
    sOpenComment = &state;
    // The dialog's own help while it is shown, the previous one afterwards.
    const int helpContext = gApplState.HelpContext;
    gApplState.HelpContext = kHelpNetLogComment;
    if (CreateResDlg(NETLOG_DLG_RES, WD_MODAL, EM_ALL, CommentEvents, 0) == NULL_WIN) {
        xvt_dm_post_error("Unable to create Dialog!");
    } else {
        xvt_app_process_pending_events();
        if (state.Win != NULL_WIN) {
            TraceMsg(0, "AskNetLogComment: no user answers; closed as cancelled\n");
            CloseComment(state.Win, 2);
        }
    }
    sOpenComment = outer;
    gApplState.HelpContext = helpContext;
    if (!state.Confirmed)
        return;
    gOptn.ShowLogEntryDlog = state.AskAgain;
    if (!state.Comment.empty())
        (void)WriteNetLogEvent(gNetzMngr->NetName(), gNetzMngr->NetDir(), -1, "%s", state.Comment.c_str());
}
