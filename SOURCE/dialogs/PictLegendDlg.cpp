// The legend picture's dialog (186): its scale as an option variable and
// its file, chosen on a working copy that only OK stores.
#include "SOURCE/dialogs/PrintLayoutDlg.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/maps/PictFileFilter.h"
#include "SOURCE/shell/OptionVars.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <string>

namespace {

// gOptnGraf.LegendPictScale.
constexpr int kPictLegendVars[] = {420, -1};

} // namespace

CPictLegendDialog::CPictLegendDialog() : CVarMapDlog(RES_ID, 0, 0, 0, kPictLegendVars) {}

// A directory that does not exist gives way to the program directory, so
// the file dialog starts somewhere the user can look.
void CPictLegendDialog::Browse()
{
    if (!IsDirectory(mWork.dirPath))
        std::snprintf(mWork.dirPath, sizeof mWork.dirPath, "%s", gApplSetup.ZOLVEXDir.c_str());
    const std::string filter = GetPictureFileFilter();
    (void)AskFileOpenNative(mWork, filter.c_str(), GetStr1(TXT_BROWSE_TITLE));
}

void CPictLegendDialog::ShowPath(WINDOW win) const
{
    const WINDOW ctl = xvt_win_get_ctl(win, CTL_PATH);
    if (!ctl)
        return;
    char path[sizeof mWork.dirPath + sizeof mWork.name + 1] = "";
    if (IsValidDirStr(mWork.dirPath))
        (void)BuildPathStr(mWork.name, mWork.dirPath, path, sizeof path);
    SetCtlText(ctl, path);
}

long CPictLegendDialog::EventHandler(WINDOW win, EVENT* ev)
{
    const long result = CVarMapDlog::EventHandler(win, ev);
    if (ev->type == E_CREATE) {
        mWork = gOptnGraf.LegendPictFileSpec;
    } else if (ev->type == E_CONTROL) {
        if (ev->v.ctl.id == CTL_BROWSE)
            Browse();
        else if (ev->v.ctl.id == CTL_OK)
            gOptnGraf.LegendPictFileSpec = mWork;
    } else {
        return result;
    }
    if (xvt_vobj_is_valid(win))
        ShowPath(win);
    return result;
}
