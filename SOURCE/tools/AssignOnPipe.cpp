// The second step of the assignment to pipes: an object that lies inside
// pipes (a fitting, a hydrant, a house connection and the like) and hangs
// on no pipe is attached to the nearest pipe and takes its place along it.
// A hydrant without a length of its connection pipe (RORL 0) gets its
// distance from the pipe as that length.
#include "SOURCE/tools/AssignRun.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/elements/ObjAttach.h"
#include "SOURCE/elements/OnStr.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjPtr.h"
#include "SOURCE/netmodel/QuadMap.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tools/ToolObjs.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tools/AssignLog.h"

namespace {

constexpr int kTxtProgress = 3265;
constexpr int kTxtSummary = 3505;

// A hydrant's RORL of 0 becomes the distance; another value stays.
int SetHydrantRorl(CInLineStrDepObj* obj, double dist)
{
    CKyxObjArr* arr = obj->Manager();
    CFldMap* map = arr ? arr->FldMap() : nullptr;
    if (!map || obj->MngrIndex() != HYDMNGR)
        return 0;
    CFldRef& rorl = map->Get(CFldMap::kRorl);
    if (obj->dGetFld(rorl) != 0)
        return 0;
    return obj->SetDouble(rorl, dist) < 0 ? -1 : 0;
}

// Attaches the object to the pipe and writes its record: 0, or -1 when the
// record cannot be written.
int Attach(CInLineStrDepObj* obj, CStrObj* pipe, double dist)
{
    if (AttachToPipe(obj, pipe) != 0)
        return -1;
    obj->Reconnect();
    obj->UpdateRecFromLei(obj);
    if (SetHydrantRorl(obj, dist) != 0)
        return -1;
    return obj->StoreOffset() != 0 ? -1 : 0;
}

} // namespace

int AssignOnPipeObjects(int objMngr, int pipeMngr, CQuadMap& pipes)
{
    CKyxObjArr* objs = tools::Arr(objMngr);
    CKyxObjArr* links = tools::Arr(pipeMngr);
    if (!objs || !links)
        return -1;
    int32_t assigned = 0;
    int32_t notAssigned = 0;
    int result = 0;
    const int32_t count = objs->Count();
    CObjPtr<CInLineStrDepObj> it;
    for (it.Init(objMngr, OBJPTR_SKIPDELETED | OBJPTR_USESELECTION); it.CObjPtrCore::Obj(); it.Next()) {
        CInLineStrDepObj* obj = it.Obj();
        if (!obj || InLinePipe(obj))
            continue;
        const CWorldPoint* pos = obj->Pos();
        auto* pipe = pos ? dynamic_cast<CStrObj*>(pipes.FindNearestStr(pos, nullptr, nullptr, obj)) : nullptr;
        if (!pipe) {
            LogAssignNoPipe(obj);
            ++notAssigned;
        } else {
            const double dist = pipes.mBestDist;
            if (Attach(obj, pipe, dist) != 0) {
                result = -1;
                break;
            }
            ++assigned;
            LogAssignDist(obj, pipe, dist);
        }
        if (StatusProgress(10, 1, obj->ArrNo(), count, GetStr1(kTxtProgress), objs->Caption(), int(assigned)) != 0) {
            result = -1;
            break;
        }
    }
    StatusAddPos(count);
    AssignMessage(GetStr1(kTxtSummary), int(assigned), links->Caption(), objs->Caption(), int(notAssigned));
    return result;
}
