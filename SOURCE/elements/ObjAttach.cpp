// Attaching an object to another one by dragging it there, and an in-line
// object to a pipe.
#include "SOURCE/elements/ObjAttach.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/elements/KyxDrop.h"
#include "SOURCE/objects/ObjectTree.h"

namespace {
constexpr const char* kSrc = "KYXATTACH";
}

CCoreGraficObj* AttachFreeObjAt(CFreeMoveObj* obj, CCoreGraficObj* target, PNT where, int Test)
{
    const CWorldPoint point(double(where.h), double(where.v));
    return DropObject(obj, target, point, Test ? 1 : 0);
}

int AttachToPipe(CInLineStrDepObj* obj, CStrObj* pipe)
{
    if (!obj) {
        AssertFailed("theObj", kSrc, __LINE__);
        return -1;
    }
    return obj->AttachToLei(pipe);
}
