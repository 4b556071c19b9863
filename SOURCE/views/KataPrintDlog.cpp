// The cadastre print dialog over the title, sheet name and print scale.
#include "SOURCE/views/KataPrintDlog.h"

#include "SOURCE/views/KataSheet.h"
#include "platform/kit/KitTypes.h"

namespace {

// gOptnPrn.Title, gKataData.LastBlattName, gKataData.UserWrldScale.
constexpr int kVars[] = {172, 337, 416, -1};
constexpr int kCtlOk = 1;

} // namespace

CKataPrintDialog::CKataPrintDialog() : CVarMapDlog(RES_ID, HELP_CONTEXT, 0, 0, kVars) {}

long CKataPrintDialog::EventHandler(WINDOW win, EVENT* ev)
{
    const long result = CVarMapDlog::EventHandler(win, ev);
    if (ev->type == E_CONTROL && ev->v.ctl.id == kCtlOk)
        KataPrintSheet();
    return result;
}
