// Helpers shared by the files of the event engine and the event element.
#pragma once

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/netmodel/ObjPtr.h"
#include "SOURCE/objects/ElementClasses.h"

#include <cstdint>
#include <string>

class CKyxObjArr;

// The open network's manager mngr; null without network or manager.
CKyxObjArr* EventMngrArr(uint16_t mngr);
// The number of events of the open network.
int EventCount();
// The display name of the event type.
const char* EventTypeName();
// The event's VALUE.
std::string EventValueText(CEventDummyObj* e);
// A line into gEventLog when it is open.
void EventLogPrintf(int kind, const char* text);

// Calls fn for every event that is neither deleted nor hidden, in record
// order.
template <typename Fn>
void ForEachEvent(Fn fn)
{
    CKyxObjArr* arr = EventMngrArr(EVENTMNGR);
    if (!arr)
        return;
    CObjPtr<CEventDummyObj> it;
    it.Init(arr, OBJPTR_SKIPDELETED | OBJPTR_SKIPINACTIVE);
    while (it.mArrNo <= it.mCount) {
        if (CEventDummyObj* e = it.Obj())
            fn(e);
        it.Next();
    }
}
