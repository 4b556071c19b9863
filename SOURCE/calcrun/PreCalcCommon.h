// Helpers the pre-calculation checks share: the walk over a manager's
// live objects, type names, node links and the check log's lines.
#pragma once

#include "SOURCE/base/LogFile.h"
#include "SOURCE/calcrun/PreCalcChecks.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjPtr.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"

#include <cstdint>

namespace precalc {

// Log lines of the checks and the level of their messages.
inline constexpr int kLogKind = 0x80000;
inline constexpr int kError = 0x80000;
inline constexpr int kWarning = 0x40000;
inline constexpr int kStatusKind = 4;

// The manager of type t in the open network; null when it has none.
inline CKyxObjArr* Mngr(uint16_t t)
{
    return gNetzMngr && t >= 1 && t <= gNetzMngr->mMaxObj ? gNetzMngr->Obj(t) : nullptr;
}

inline const char* TypeName(uint16_t t)
{
    const CKyxObjArr* mngr = Mngr(t);
    const char* name = mngr ? mngr->Name() : nullptr;
    return name ? name : "";
}

// Calls f(object) for every object of type t that is neither deleted nor
// hidden.
template <class F>
void ForEachObj(uint16_t t, F&& f)
{
    CKyxObjArr* mngr = Mngr(t);
    if (!mngr)
        return;
    CObjPtr<> it;
    it.Init(mngr, OBJPTR_SKIPDELETED | OBJPTR_SKIPINACTIVE);
    for (; it.mArrNo <= it.mCount; it.Next())
        if (CKyxDrawObj* obj = it.Obj())
            f(*obj);
}

// The start and end node of a link, and the node of a node-dependent
// object; null when not linked.
inline CKnoObj* StartNode(CKyxDrawObj& obj)
{
    auto* link = dynamic_cast<CStrObj*>(&obj);
    return link ? dynamic_cast<CKnoObj*>(link->StartKno()) : nullptr;
}

inline CKnoObj* EndNode(CKyxDrawObj& obj)
{
    auto* link = dynamic_cast<CStrObj*>(&obj);
    return link ? dynamic_cast<CKnoObj*>(link->EndKno()) : nullptr;
}

inline CKnoObj* DepNode(CKyxDrawObj& obj)
{
    auto* dep = dynamic_cast<CKnoDependentObj*>(&obj);
    return dep ? dep->KnoObj() : nullptr;
}

// A node's two fixing flags (unknown inflow, fixed pressure).
inline bool HasFixingFlag(const CKnoObj& node)
{
    return node.HasState(KNOSTATE_FLOWUNKNOWN | KNOSTATE_PRESSFIXED) != 0;
}

// A line of the check log when it is open.
void LogLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The value of a named field of an object's record (0 when missing).
double Field(CKyxDrawObj& obj, const char* name);
int Logical(CKyxDrawObj& obj, const char* name);
// 1 when the table of type t has the field.
int HasField(uint16_t t, const char* name);

} // namespace precalc
