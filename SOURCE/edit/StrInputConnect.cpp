// A new pipe between two nodes, made as the pipe input mode makes one.
#include "SOURCE/edit/StrInputConnect.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/tables/CKyxDbObj.h"

int StrInputConnectKnos(CMoveableObj* a, CMoveableObj* b)
{
    CKyxObjArr* pipes = gNetzMngr ? gNetzMngr->Obj(LEIMNGR) : nullptr;
    if (!pipes || !a || !b)
        return -1;
    const int32_t records = pipes->DB() ? pipes->DB()->RecCount() : 0;
    auto* pipe = dynamic_cast<CStrObj*>(pipes->AddObjects(1));
    if (!pipe)
        return -1;
    if (pipe->Create(a, b, nullptr, nullptr, 0) == 0)
        return 0;
    // A refused pipe that got no record of its own leaves no object
    // behind; one with a record stays, marked deleted, as the records
    // and objects must stay in step.
    if (pipes->DB() && pipes->DB()->RecCount() > records)
        (void)pipe->Delete();
    else if (pipes->GetObj(pipes->Count()) == pipe)
        pipes->RemoveLast();
    TraceMsg(0, "No pipe could be made between %d and %d\n", int(a->ArrNo()), int(b->ArrNo()));
    return -1;
}
