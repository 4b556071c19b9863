// Showing an object in the main map window: the checks, the highlight and
// what is not available yet.
#include "SOURCE/draw/ShowObject.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/objects/DrawGraficObj.h"

int ShowObjectInGrafWin(CCoreGraficObj* obj, int /*unused*/, int openEditor, long editorArg)
{
    if (!obj) {
        AssertFailed("theObj", __FILE__, __LINE__);
        return -1;
    }
    if (obj->ArrNo() == 0) {
        AssertFailed("ArrNo = theObj->ArrNo()", __FILE__, __LINE__);
        return -1;
    }
    if (obj->MngrIndex() == 0) {
        AssertFailed("Typ = theObj->MngrIndex()", __FILE__, __LINE__);
        return -1;
    }
    TraceMsg(1, "ShowObjectInGrafWin(%d, %ld): zooming to the object is not available yet\n", int(obj->MngrIndex()),
             long(obj->ArrNo()));
    auto* drawable = dynamic_cast<CDrawGraficObj*>(obj);
    const int result = drawable ? drawable->HighLight() : -1;
    if (openEditor)
        TraceMsg(1, "ShowObjectInGrafWin: opening the record in the table editor (%ld) is not available yet\n",
                 editorArg);
    return result < 0 ? -1 : 0;
}
