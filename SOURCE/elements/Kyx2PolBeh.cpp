// The two-pole tank: a tank placed between two nodes like a link, drawn as
// the tank vessel standing in the link's middle with the link running into
// its top and out of its bottom; its volumes follow from its type or its
// area, and its dialog is the tank dialog 507.
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/elements/TankSymbol.h"
#include "SOURCE/elements/TankValues.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/catalogs/TankTypes.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/ValidateCtlFld.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/PlotTexts.h"
#include "SOURCE/loadprof/TwoPlateSymbol.h"
#include "SOURCE/netmodel/FittingConsumerColumns.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

constexpr int kBuf = 256;

const TankColumns& Columns()
{
    static const TankColumns cols{BE2FLDBEHTYP, BE2FLDFLAECHE, BE2FLDHMAX,   BE2FLDHSTART,
                                  BE2FLDHIST,   BE2FLDVOLUMIST, BE2FLDVOLUMAX};
    return cols;
}

} // namespace

void C2PolBehObj::RecordChanged(int mode)
{
    if (HasDB() && GoToRec() == 0 && UpdateTankVolumes(*this, Columns()) != 0) {
        char text[kBuf] = {};
        CurLogPrintf(LOG_ERROR, "%s: the volumes could not be written.\n", Describe(text));
    }
    CStrObj::RecordChanged(mode);
}

int C2PolBehObj::Delete()
{
    if (CStrObj::Delete() != 0)
        return -1;
    for (CCoreGraficObj* end : {StartKno(), EndKno()})
        if (auto* node = dynamic_cast<CKnoObj*>(end))
            node->ClearNodeMode(0);
    return 0;
}

int C2PolBehObj::DrawShape(int erase)
{
    const float hmax = GetFloat(BE2FLDHMAX);
    float level = hmax != 0 ? GetFloat(BE2FLDHIST) / hmax : 0.0f;
    const float mark = hmax != 0 ? GetFloat(BE2FLDHMIN) / hmax : 0.0f;
    // Erasing covers the whole vessel.
    if (erase && level >= 0)
        level = std::max(level, 1.0f);
    (void)DrawTwoPlateSymbol(this);
    const StrPartGeom& rec = SharedStrPartGeom();
    DrawTankSymbolOnPart(erase, IsActive(), rec, level, mark);
    if (FlowState())
        DrawFlowArrow(erase);
    if (gOptnGraf.FachData && IsActive()) {
        StrPartSetStr(&SharedStrPartGeom(), this, 0);
        const StrPartGeom& part = SharedStrPartGeom();
        PlotObjectTextsAt(this, part.mMidX, part.mMidY - part.mSymHalf - 2 * gSize.TextGap, 0, 0, 0);
    }
    return 0;
}

int C2PolBehObj::EditDlgEvent(WINDOW win, EVENT* ev)
{
    if (ev->type == E_CREATE) {
        char title[kBuf] = {};
        Describe(title);
        xvt_vobj_set_title(win, OemUmlautsToAnsi(title));
        for (const TankValueCtl& c : TankValueCtls(Columns()))
            if (WINDOW ctl = xvt_win_get_ctl(win, c.Id))
                SetCtlFloat(ctl, GetFloat(*c.Fld));
    } else if (ev->type == E_CONTROL && ev->v.ctl.id == DLG_OK) {
        // An invalid value keeps the dialog open with nothing stored.
        if (StoreTankValues(*this, win, Columns()) != 0)
            return -1;
    }
    CKyxDrawObj::EditDlgEvent(win, ev);
    if (ev->type == E_CREATE || ev->type == E_CONTROL)
        EnableTankAreaAndHeight(win);
    return 1;
}
