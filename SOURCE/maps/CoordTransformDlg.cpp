// Dialog 211 of the network coordinate transformation: the entered
// parameters, the choice between them and the fit to identical points, the
// three switches and the preview of the entered transformation.
#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/edit/SelectState.h"
#include "SOURCE/maps/CoordTransform.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PointTransform.h"
#include "SOURCE/objects/TransformDrawer.h"
#include "SOURCE/objects/WorldView.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

namespace {

constexpr int kTxtTrfScale = 3515;
constexpr uint16_t kTrfDlgHelmertMngr = 83;

WINDOW TrfCtl(WINDOW dlg, int id)
{
    return xvt_win_get_ctl(dlg, id);
}

bool TrfChecked(WINDOW dlg, int id)
{
    const WINDOW ctl = TrfCtl(dlg, id);
    return ctl != NULL_WIN && xvt_ctl_is_checked(ctl);
}

void TrfCheck(WINDOW dlg, int id, bool on)
{
    if (const WINDOW ctl = TrfCtl(dlg, id); ctl != NULL_WIN)
        xvt_ctl_set_checked(ctl, on);
}

void TrfChooseRadio(WINDOW dlg, int id)
{
    const WINDOW group[2] = {TrfCtl(dlg, TRANSFORM_CTL_IDENTICAL), TrfCtl(dlg, TRANSFORM_CTL_ENTERED)};
    if (const WINDOW ctl = TrfCtl(dlg, id); ctl != NULL_WIN)
        xvt_ctl_check_radio_button(ctl, group, 2);
}

double TrfValue(WINDOW dlg, int id)
{
    const WINDOW ctl = TrfCtl(dlg, id);
    return ctl != NULL_WIN ? GetCtlDouble(ctl) : 0.0;
}

void TrfEnable(WINDOW dlg, int id, bool on)
{
    if (const WINDOW ctl = TrfCtl(dlg, id); ctl != NULL_WIN)
        xvt_vobj_set_enabled(ctl, on);
}

bool TrfHasIdenticalPoints()
{
    return gNetzMngr && kTrfDlgHelmertMngr <= gNetzMngr->mMaxObj && gNetzMngr->mObjects[kTrfDlgHelmertMngr] &&
           gNetzMngr->mObjects[kTrfDlgHelmertMngr]->mCount > 0;
}

void TrfShowSettings(WINDOW dlg)
{
    const TransformSettings& s = gTransformSettings;
    const int edits[4] = {TRANSFORM_CTL_XOFF, TRANSFORM_CTL_YOFF, TRANSFORM_CTL_SCALE, TRANSFORM_CTL_ANGLE};
    const double values[4] = {s.xOff, s.yOff, s.scale, s.angle};
    for (int k = 0; k < 4; ++k)
        if (const WINDOW ctl = TrfCtl(dlg, edits[k]); ctl != NULL_WIN)
            SetCtlDouble(ctl, values[k]);
    for (int id : {TRANSFORM_CTL_XUNIT, TRANSFORM_CTL_YUNIT})
        if (const WINDOW ctl = TrfCtl(dlg, id); ctl != NULL_WIN)
            xvt_vobj_set_title(ctl, GetLengthUnitName());
    TrfCheck(dlg, TRANSFORM_CTL_SELECTED, s.selectedOnly != 0);
    TrfCheck(dlg, TRANSFORM_CTL_KEEPPICS, s.keepPictures != 0);
    TrfCheck(dlg, TRANSFORM_CTL_KEEPDRAW, s.keepDrawings != 0);
    const bool entered = s.useEntered || !TrfHasIdenticalPoints();
    TrfChooseRadio(dlg, entered ? TRANSFORM_CTL_ENTERED : TRANSFORM_CTL_IDENTICAL);
}

// Enables the entered parameters only while they are chosen and draws the
// preview of the transformation they give.
void TrfUpdate(WINDOW dlg)
{
    const bool entered = TrfChecked(dlg, TRANSFORM_CTL_ENTERED);
    for (int id = TRANSFORM_CTL_XOFF; id <= TRANSFORM_CTL_ANGLE; ++id)
        TrfEnable(dlg, id, entered);
    for (int id = TRANSFORM_CTL_LABEL_FIRST; id <= TRANSFORM_CTL_LABEL_LAST; ++id)
        TrfEnable(dlg, id, entered);
    TrfEnable(dlg, TRANSFORM_CTL_SELECTED, GetSelectCount() > 1);
    if (TrfCtl(dlg, TRANSFORM_CTL_PREVIEW) == NULL_WIN)
        return;
    CPointTransform t = EnteredTransform(TrfValue(dlg, TRANSFORM_CTL_XOFF), TrfValue(dlg, TRANSFORM_CTL_YOFF),
                                         TrfValue(dlg, TRANSFORM_CTL_SCALE), TrfValue(dlg, TRANSFORM_CTL_ANGLE));
    t.mOx *= gWorldView.Scalx;
    t.mOy *= gWorldView.Scaly;
    const int identical = entered ? 0 : 1;
    CTransformDrawer drawer(dlg, TRANSFORM_CTL_PREVIEW, &t, &identical);
    drawer.Draw();
}

// OK: a scale of 0 or less is refused and the dialog stays; otherwise the
// controls become the settings.
void TrfTakeSettings(WINDOW dlg)
{
    const double scale = TrfValue(dlg, TRANSFORM_CTL_SCALE);
    if (scale <= 0) {
        MessageDlogTxt(kTxtTrfScale);
        return;
    }
    TransformSettings& s = gTransformSettings;
    s.xOff = TrfValue(dlg, TRANSFORM_CTL_XOFF);
    s.yOff = TrfValue(dlg, TRANSFORM_CTL_YOFF);
    s.scale = scale;
    s.angle = TrfValue(dlg, TRANSFORM_CTL_ANGLE);
    s.useEntered = TrfChecked(dlg, TRANSFORM_CTL_ENTERED) ? 1 : 0;
    s.selectedOnly = TrfChecked(dlg, TRANSFORM_CTL_SELECTED) ? 1 : 0;
    s.keepPictures = TrfChecked(dlg, TRANSFORM_CTL_KEEPPICS) ? 1 : 0;
    s.keepDrawings = TrfChecked(dlg, TRANSFORM_CTL_KEEPDRAW) ? 1 : 0;
    s.result = 1;
    xvt_vobj_destroy(dlg);
}

// A control event; false when the dialog was closed.
bool TrfControl(WINDOW dlg, int id)
{
    switch (id) {
    case TRANSFORM_CTL_IDENTICAL:
    case TRANSFORM_CTL_ENTERED: TrfChooseRadio(dlg, id); return true;
    case TRANSFORM_CTL_SELECTED:
    case TRANSFORM_CTL_KEEPPICS:
    case TRANSFORM_CTL_KEEPDRAW: TrfCheck(dlg, id, !TrfChecked(dlg, id)); return true;
    case CTL_CANCEL:
        gTransformSettings.result = 2;
        xvt_vobj_destroy(dlg);
        return false;
    case CTL_OK: TrfTakeSettings(dlg); return xvt_vobj_is_valid(dlg);
    default: return true;
    }
}

} // namespace

long TransformDlgEvent(WINDOW win, EVENT* ev)
{
    if (ev->type == E_CREATE) {
        TrfShowSettings(win);
        TrfUpdate(win);
    } else if (ev->type == E_CONTROL) {
        if (TrfControl(win, ev->v.ctl.id))
            TrfUpdate(win);
    } else if (ev->type == E_UPDATE) {
        TrfUpdate(win);
    }
    return 0;
}
