// Graphic objects dragged onto the editor window: a text label over the
// general parameters links itself to the field under the mouse; over a
// record line the selected objects are dropped onto the line's object, as
// a drop onto that object in the graphic window does.
#include "SOURCE/editor/EdiWin.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/elements/KyxDrop.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/objects/WorldPoint.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/OneObjFld.h"

namespace {

constexpr int16_t kNetParamType = 12;

// The label now names the network parameters and the field; its record
// is written. 1, or 0 when the record could not be written.
int LinkLabelToField(CObjFieldLinkedObj& label, CKyxDbObj* params, int16_t fld)
{
    label.mClientIDEx.Set(kNetParamType, 1, nullptr);
    if (fld > 0)
        if (const OneObjFld* desc = params->FldDesc(fld))
            (void)label.mClientIDEx.SetFldRef(desc->Ref); // an unresolved field keeps its name
    if (label.UpdateRec(1) != 0 || label.FlushRec() != 0) {
        TraceMsg(0, "DropObject: the label's record %ld could not be written\n", long(label.RecNo()));
        return 0;
    }
    EdiRecordChanged(LBLMNGR, label.RecNo());
    label.RecordChanged(0);
    return 1;
}

} // namespace

int CEdiWin::DropObject(CCoreGraficObj* obj, int x, int y, int drop)
{
    if (!obj || !mView || !DB())
        return 0;
    const CElementDesc* desc = GetElementDesc(obj->MngrIndex());
    if (desc && desc->IsPointClient())
        return 0;
    int32_t line = 0;
    int clmn = 0;
    if (PointToCell(x, y, &line, &clmn) != 0 || !InDataArea(x, y)) {
        EndLineHighlight();
        return 0;
    }
    const int16_t fld = clmn >= 0 ? DB()->EdiFlds().Get(clmn) : 0;
    if (obj->MngrIndex() == LBLMNGR && ObjType() == kNetParamType) {
        auto* label = dynamic_cast<CObjFieldLinkedObj*>(obj);
        if (!label)
            return 0;
        return drop ? LinkLabelToField(*label, DB(), fld) : 1;
    }
    CCoreGraficObj* target = line < mView->RecLineCount() ? mView->LineObj(line) : nullptr;
    gEdiDropCol = int16_t(clmn);
    const CCoreGraficObj* got = target ? DropSelection(CWorldPoint(), target, drop ? 0 : 1) : nullptr;
    gEdiDropCol = -1;
    if (got) {
        if (!drop && line != mView->mCurLine) {
            HighlightLine(line);
            SetCurCell(line, -1, 1);
        }
        return 1;
    }
    EndLineHighlight();
    return 0;
}

int CEdiWin::MoveObjTo(void* obj, WINDOW, PNT where, int commit)
{
    return DropObject(static_cast<CCoreGraficObj*>(obj), where.h, ConvY(where.v), commit);
}
