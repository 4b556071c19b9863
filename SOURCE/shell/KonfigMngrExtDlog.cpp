// The configuration manager's settings dialog and its three buttons.
#include "SOURCE/shell/KonfigMngrExtDlog.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netfiles/ConfigImport.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/shell/KonfigDynList.h"
#include "SOURCE/shell/KonfigFile.h"
#include "SOURCE/shell/KonfigLoad.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <system_error>

namespace {

// gOptn.LoadNetDepKnfFiles, gOptn.ActivateAutoKonfLoad, gApplSetup.MediaDepConfig.
constexpr int kVars[] = {473, 474, 707, -1};
constexpr int kTxtNoMediumKonfig = 1997;
constexpr int kListOk = 1;

void EnableDynButton(WINDOW win)
{
    const WINDOW box = xvt_win_get_ctl(win, CKonfigMngrExtDlog::CTL_AUTO_KONF);
    const WINDOW button = xvt_win_get_ctl(win, CKonfigMngrExtDlog::CTL_DYN_KONFIGS);
    if (button != NULL_WIN)
        xvt_vobj_set_enabled(button, box != NULL_WIN && xvt_ctl_is_checked(box));
}

void ChooseMediumKonfig()
{
    if (!gMediaList || gMediaList->OpenDlog(nullptr, 0) != kListOk || !gMediaList->ChosenMedium())
        return;
    (void)LoadMediumKonfig(gMediaList->ChosenMedium());
}

} // namespace

CKonfigMngrExtDlog::CKonfigMngrExtDlog() : CVarMapDlog(RES_ID, HELP_CONTEXT, 0, 0, kVars) {}

long CKonfigMngrExtDlog::EventHandler(WINDOW win, EVENT* ev)
{
    const long result = CVarMapDlog::EventHandler(win, ev);
    if (ev->type == E_CONTROL) {
        switch (ev->v.ctl.id) {
        case CTL_OLD_CONFIG:
            ImportConfigDirCmd();
            break;
        case CTL_DYN_KONFIGS:
            EditDynKonfigs();
            break;
        case CTL_MEDIUM_KONFIG:
            ChooseMediumKonfig();
            break;
        default:
            break;
        }
    }
    if ((ev->type == E_CREATE || ev->type == E_CONTROL) && xvt_vobj_is_valid(win))
        EnableDynButton(win);
    return result;
}

int LoadMediumKonfig(char Letter)
{
    const std::filesystem::path path = IniPathFor(Letter);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        const char* name = GetMediumName(Letter);
        MessageDlog(GetStr1(kTxtNoMediumKonfig), name ? name : "");
        return -1;
    }
    KnfPartFlags parts;
    InitKnfPartFlags(parts, 2);
    return LoadKonfigFile(path, &parts);
}
