// Attaching an object to another one by dragging it there, and an in-line
// object to a pipe.
#include "SOURCE/elements/ObjAttach.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/objects/ObjectTree.h"

namespace {
constexpr const char* kSrc = "KYXATTACH";
}

CCoreGraficObj* AttachFreeObjAt(CFreeMoveObj*, CCoreGraficObj*, PNT where, int Test)
{
    if (!Test)
        TraceMsg(0, "AttachFreeObjAt: nothing attached at %d,%d: attaching dropped objects is not available yet\n",
                 int(where.h), int(where.v));
    return nullptr;
}

int AttachToPipe(CInLineStrDepObj* obj, CStrObj* pipe)
{
    if (!obj) {
        AssertFailed("theObj", kSrc, __LINE__);
        return -1;
    }
    return obj->AttachToLei(pipe);
}
