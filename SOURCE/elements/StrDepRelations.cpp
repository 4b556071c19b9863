// Circular relations between pipe-dependent objects and house pipes, and
// the house pipes' check of their ends.
#include "SOURCE/elements/StrDepRelations.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr const char* kSrc = "KYXSDEPO";
constexpr int kTxtCircular = 3839;
constexpr int kTxtLeadsTo = 3840;
constexpr int kMaxDepth = 32;

int64_t KeyOf(CCoreGraficObj* obj)
{
    return int64_t(obj->MngrIndex()) * 1000000 + obj->ArrNo();
}

void Append(char* tx, size_t buffsize, const char* text)
{
    const size_t used = std::strlen(tx);
    if (used + 1 < buffsize)
        std::snprintf(tx + used, buffsize - used, "%s", text);
}

void AppendStep(char* tx, size_t buffsize, CCoreGraficObj* fromObj, CCoreGraficObj* linkedObj)
{
    char line[256];
    std::snprintf(line, sizeof line, "    %-16s %7d ", fromObj->TypeName(), int(fromObj->ArrNo()));
    Append(tx, buffsize, line);
    Append(tx, buffsize, GetStr1(kTxtLeadsTo));
    std::snprintf(line, sizeof line, " %-16s %7d\n", linkedObj->TypeName(), int(linkedObj->ArrNo()));
    Append(tx, buffsize, line);
}

int IsStrDepType(CCoreGraficObj* obj)
{
    CKyxObjArr* arr = obj->Manager();
    return arr && arr->Desc() && arr->Desc()->IsStrDep() ? 1 : 0;
}

} // namespace

int HasCircularRelations(CHATempMap& map, CCoreGraficObj* fromObj, CCoreGraficObj* linkedObj, int recurseDepth,
                         char* tx, size_t buffsize)
{
    if (!fromObj || !linkedObj)
        return 0;
    if (tx)
        AppendStep(tx, buffsize, fromObj, linkedObj);
    if (map.count(KeyOf(linkedObj)))
        return 1;
    // Main pipes are never recorded: many objects may lie on one.
    if (linkedObj->MngrIndex() != LEIMNGR)
        map.insert(KeyOf(linkedObj));
    if (recurseDepth > kMaxDepth - 1) {
        if (!tx)
            return 1;
        CurLogPrintf(LOG_ERROR, GetStr1(kTxtCircular), fromObj->TypeName(), int(fromObj->ArrNo()), tx);
    }
    if (recurseDepth >= kMaxDepth) {
        AssertFailed("recurseDepth < 32", kSrc, __LINE__);
        return 1;
    }
    if (linkedObj->MngrIndex() == HLEIMNGR) {
        auto* pipe = dynamic_cast<CStrObj*>(linkedObj);
        if (!pipe)
            return 0;
        const std::string kept = tx ? tx : "";
        if (pipe->mStart.IsLinked() &&
            HasCircularRelations(map, linkedObj, pipe->StartKno(), recurseDepth + 1, tx, buffsize))
            return 1;
        if (tx)
            std::snprintf(tx, buffsize, "%s", kept.c_str());
        if (pipe->mEnd.IsLinked() &&
            HasCircularRelations(map, linkedObj, pipe->EndKno(), recurseDepth + 1, tx, buffsize))
            return 1;
        if (tx)
            std::snprintf(tx, buffsize, "%s", kept.c_str());
        return 0;
    }
    if (IsStrDepType(linkedObj))
        if (auto* dep = dynamic_cast<CVirtStrDepObj*>(linkedObj))
            return HasCircularRelations(map, linkedObj, dep->Lei(), recurseDepth + 1, tx, buffsize);
    return 0;
}

int CheckCircularRelation(CCoreGraficObj* fromObj, CCoreGraficObj* linkedObj, char* tx, size_t buffsize)
{
    if (tx && buffsize)
        *tx = 0;
    CHATempMap first;
    if (!HasCircularRelations(first, fromObj, linkedObj, 0, nullptr, 0))
        return 0;
    CHATempMap second;
    if (tx && buffsize && !HasCircularRelations(second, fromObj, linkedObj, 0, tx, buffsize))
        AssertFailed("::HasCircularRelations(CHATempMap(), fromObj, linkedObj, 0, tx, buffsize)", kSrc, __LINE__);
    return 1;
}

int CStrObj::CheckHousePipeRelations()
{
    if (MngrIndex() != HLEIMNGR) {
        AssertFailed("MngrIndex() == HLEIMNGR", "Kyxstrx", __LINE__);
        return 0;
    }
    int unlinked = 0;
    for (CKnoLink* link : {&mStart, &mEnd}) {
        if (!link->IsLinked())
            continue;
        char text[512];
        if (!CheckCircularRelation(link->TargetObj(), this, text, sizeof text))
            continue;
        CurLogPrintf(LOG_ERROR, GetStr1(kTxtCircular), TypeName(), int(ArrNo()), text);
        link->mKnoNo = 0;
        if (ClientData* d = link->Data())
            d->mTarget = CObjRef();
        ++unlinked;
    }
    return unlinked;
}
