// The paste state: the flags that pasted objects read, the counters and
// placement of the running paste, and the map from the numbers objects had
// in the copying network to the numbers they received here.
#include "SOURCE/edit/PasteState.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"

int gPasting = 0;
int gPasteOverwrite = 0;
int gPasteRenamedIDs = 0;
int gPickTolX = 3;
int gPickTolY = 3;
PasteStateRec gPasteState;
std::vector<PasteRecNoMap> CurPasteRecNoMap;

namespace {

constexpr const char* kSrc = "KYXPASTE";

// The type tag of the manager's element type ("NODE").
const char* TypeTag(const CKyxObjArr* mngr)
{
    return mngr && mngr->Desc() ? mngr->Desc()->IDTag() : "";
}

// Manager x's arrays, or null when the map or x's arrays are missing.
PasteRecNoMap* Entry(int x)
{
    if (x < 0 || x >= int(CurPasteRecNoMap.size()))
        return nullptr;
    PasteRecNoMap& e = CurPasteRecNoMap[size_t(x)];
    return e.OldArrNo.empty() || e.NewArrNo.empty() ? nullptr : &e;
}

// The reports of a manager without arrays; 0 in every case.
int32_t NoArrays(const CKyxObjArr* mngr, int x, int32_t oldNo, int quiet)
{
    if (quiet || gPasteState.Merge) {
        TraceMsg(0, "New ArrNo for %s OldArrNo %ld not found - No Array allocated for this case\n", TypeTag(mngr),
                 long(oldNo));
        return 0;
    }
    TraceMsg(0, "###\n### New ArrNo for %s OldArrNo %ld not found\n###\n", TypeTag(mngr), long(oldNo));
    if (CurPasteRecNoMap.empty() || x >= int(CurPasteRecNoMap.size()))
        InternalError("CurPasteRecNoMap", x, kSrc, __LINE__);
    else if (CurPasteRecNoMap[size_t(x)].OldArrNo.empty())
        InternalError("CurPasteRecNoMap[Obj].OldArrNo", x, kSrc, __LINE__);
    else
        InternalError("CurPasteRecNoMap[Obj].NewArrNo", x, kSrc, __LINE__);
    return 0;
}

} // namespace

void ClearPasteState()
{
    gPasteState = PasteStateRec{};
    gPasteRenamedIDs = 0;
}

void AllocPasteRecNoMap(int mngrCount)
{
    CurPasteRecNoMap.assign(size_t(mngrCount < 0 ? 0 : mngrCount) + 1, PasteRecNoMap{});
}

int AllocPasteArrNos(int x, int32_t selectCount)
{
    if (x < 0 || x >= int(CurPasteRecNoMap.size()) || selectCount < 0)
        return -1;
    PasteRecNoMap& e = CurPasteRecNoMap[size_t(x)];
    if (e.OldArrNo.empty()) {
        e.OldArrNo.assign(size_t(selectCount) + 1, 0);
        e.NewArrNo.assign(size_t(selectCount) + 1, 0);
    }
    return 0;
}

int SetPasteArrNo(int x, int32_t n, int32_t oldNo, int32_t newNo)
{
    PasteRecNoMap* e = Entry(x);
    if (!e || n < 0 || n >= int32_t(e->OldArrNo.size()))
        return -1;
    e->OldArrNo[size_t(n)] = oldNo;
    e->NewArrNo[size_t(n)] = newNo;
    return 0;
}

void FreePasteRecNoMap()
{
    CurPasteRecNoMap.clear();
}

void NotePasteArrNo(const CKyxObjArr* mngr, int32_t oldNo, int32_t newNo)
{
    const int x = mngr ? mngr->MngrIndex() : 0;
    if (x >= int(CurPasteRecNoMap.size()))
        CurPasteRecNoMap.resize(size_t(x) + 1);
    PasteRecNoMap& e = CurPasteRecNoMap[size_t(x)];
    if (e.OldArrNo.empty()) {
        e.OldArrNo.assign(1, 0);
        e.NewArrNo.assign(1, 0);
    }
    e.OldArrNo.push_back(oldNo);
    e.NewArrNo.push_back(newNo);
}

void ClearPasteArrNos()
{
    FreePasteRecNoMap();
}

int32_t MapPasteArrNo(const CKyxObjArr* mngr, int32_t oldNo, int quiet)
{
    if (oldNo < 1)
        return oldNo;
    const int x = mngr ? mngr->MngrIndex() : 0;
    const PasteRecNoMap* e = Entry(x);
    if (!e)
        return NoArrays(mngr, x, oldNo, quiet);
    for (size_t n = 1; n < e->OldArrNo.size(); ++n)
        if (e->OldArrNo[n] == oldNo)
            return e->NewArrNo[n];
    TraceMsg(0, "New ArrNo for %s OldArrNo %ld not found\n", TypeTag(mngr), long(oldNo));
    return 0;
}
