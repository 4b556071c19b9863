// Building the spatial index of one element type: objects entered under
// the cell of their position, pipes segment by segment under every cell
// of each segment's bounding box; clearing it and the statistics line.
#include "SOURCE/netmodel/QuadMap.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/loadprof/ProjectFlags.h"
#include "SOURCE/netmodel/KnoConList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/LayerAssign.h"
#include "SOURCE/objects/ObjectTree.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kSrc = "KYXQDMAP";
constexpr uint16_t kLeiObj = 1002;
constexpr double kMinCellSize = 25;
constexpr int32_t kObjStep = 500;
constexpr int32_t kPipeStep = 1000;

bool Skipped(const CCoreGraficObj* obj)
{
    return !obj || obj->IsDeleted() || obj->IsStateHidden();
}

} // namespace

CQuadMap::~CQuadMap()
{
    const CKyxObjArr* arr = Mngr();
    TraceMsg(1,
             "CQuadMap for %s statistics:\n   mPoints = %d, mTrials = %d, mSearches = %d\n"
             "   mSkippedPoints = %d, mMatches = %d\n",
             arr ? arr->Name() : "", mPoints, mTrials, mSearches, mSkippedPoints, mMatches);
    ClearGlobalConList();
    Clear();
}

CKyxObjArr* CQuadMap::Mngr() const
{
    if (!gNetzMngr || mTyp < 1 || mTyp > gNetzMngr->mMaxObj)
        return nullptr;
    return gNetzMngr->Obj(uint16_t(mTyp));
}

int CQuadMap::CheckPipes(int line) const
{
    const CKyxObjArr* arr = Mngr();
    if (arr && arr->Desc() && arr->Desc()->TypeCode() == kLeiObj)
        return 1;
    InternalError("GetElementDesc(mTyp)->Typ() == LEIOBJ", mTyp, kSrc, line);
    return 0;
}

double CQuadMap::Limit() const
{
    return mMaxDist * QuadUnitFactor();
}

int CQuadMap::Build(int16_t mngr, double maxDist, int32_t flags, double minSegLen)
{
    mTyp = mngr;
    mMaxDist = maxDist;
    mFlags = flags;
    mMinSegLen = minSegLen;
    if ((flags & QUADMAP_PROJECT) && PrepareProjectFlags() != 0)
        return -1;
    const CKyxObjArr* arr = Mngr();
    if (!arr)
        return -1;
    if (arr->IsStrek())
        return MakePipeQuadrants();
    if ((flags & QUADMAP_CONLIST) && BuildGlobalConList(1, 2) != 0)
        return -1;
    return MakeQuadrants();
}

int CQuadMap::MakeQuadrants()
{
    if (SetUpQuadGrid(float(std::max(mMaxDist, kMinCellSize))) != 0)
        return -1;
    CKyxObjArr* arr = Mngr();
    if (!arr)
        return -1;
    char title[96];
    std::snprintf(title, sizeof title, "Build Matrix %s", arr->Caption());
    CStatusWindow status;
    ClearAllocEntryCounts();
    const int32_t count = arr->Count();
    for (int32_t i = 1; i <= count; ++i) {
        if (status.ShowProgress(kObjStep, 1, i, count, title))
            return -1;
        CCoreGraficObj* obj = arr->GetObj(i);
        if (!Skipped(obj))
            AddObj(obj);
    }
    return 0;
}

int CQuadMap::MakePipeQuadrants()
{
    if (SetUpQuadGrid(float(std::max(mMaxDist, kMinCellSize))) != 0)
        return -1;
    if (!CheckPipes(__LINE__))
        return -1;
    CKyxObjArr* arr = Mngr();
    char text[96];
    std::snprintf(text, sizeof text, "Build Matrix %s", arr->Name());
    CStatusWindow status;
    const int32_t count = arr->Count();
    if (status.ShowProgress(0, 0, 0, count, text))
        return -1;
    char points[32];
    for (int32_t i = 1; i <= count; ++i) {
        if (i % kPipeStep == 0) {
            std::snprintf(text, sizeof text, "%s Points", FormatIntGrouped(mPoints, points, sizeof points));
            if (status.ShowProgress(0, 0, i, count, text))
                return -1;
        }
        CCoreGraficObj* pipe = arr->GetObj(i);
        if (!Skipped(pipe))
            AddPipe(pipe, 0);
    }
    TraceMsg(1, "CQuadMap::MakePipeQuadrants on %d %s: %s Points\n", int(count), arr->Name(),
             FormatIntGrouped(mPoints, points, sizeof points));
    return 0;
}

int CQuadMap::AddObj(CCoreGraficObj* obj)
{
    auto* placed = dynamic_cast<CFreeMoveObj*>(obj);
    const CWorldPoint* pos = placed ? placed->Pos() : nullptr;
    if (!pos)
        return -1;
    const CQuadCell cell = QuadCellOf(pos->WorldX(), pos->WorldY());
    mMatrix.emplace(QuadCellKey(cell), obj->ArrNo());
    return 0;
}

int CQuadMap::AddPipe(CCoreGraficObj* pipe, int addToConList)
{
    if (!CheckPipes(__LINE__))
        return -1;
    auto* link = dynamic_cast<CStrObj*>(pipe);
    if (!link)
        return -1;
    const uint16_t mngr = uint16_t(mTyp);
    const int32_t no = link->ArrNo();
    if ((mFlags & (QUADMAP_UNLINKED | QUADMAP_STRAIGHT)) || (link->mStart.IsLinked() && link->mEnd.IsLinked())) {
        if (!(mFlags & QUADMAP_STRAIGHT)) {
            StrPartGeom rec{};
            const int bends = StrBendCount(link);
            for (int k = 0; k <= bends; ++k) {
                StrPartSelect(&rec, link, k, nullptr);
                CWorldPoint a;
                CWorldPoint b;
                StrPartStartPoint(&rec, &a);
                StrPartEndPoint(&rec, &b);
                AddSegment(CQuadSegEntry{mngr, no, int32_t(k), a, b});
            }
        } else {
            const CWorldPoint* a = link->StartPos();
            const CWorldPoint* b = link->EndPos();
            if (a && b && !a->IsNull() && !b->IsNull())
                AddSegment(CQuadSegEntry{mngr, no, 0, *a, *b});
        }
    }
    if (mFlags & QUADMAP_PROJECT) {
        link->mState &= ~OBJSTATE_LEINOTINPROJECT;
        if (mngr == LEIMNGR && LeiProjFlag(link))
            link->mState |= OBJSTATE_LEINOTINPROJECT;
    }
    if (addToConList)
        AddStrToGlobalConList(link->mStart.mKnoNo, link->mEnd.mKnoNo, no);
    return 0;
}

void CQuadMap::AddSegment(const CQuadSegEntry& entry)
{
    if (entry.a.x == 0 || entry.a.y == 0 || entry.b.x == 0 || entry.b.y == 0)
        return;
    const double ax = entry.a.WorldX();
    const double ay = entry.a.WorldY();
    const double bx = entry.b.WorldX();
    const double by = entry.b.WorldY();
    const CQuadCell lo = QuadCellOf(std::min(ax, bx), std::min(ay, by));
    const CQuadCell hi = QuadCellOf(std::max(ax, bx), std::max(ay, by));
    for (int i = lo.i; i <= hi.i; ++i)
        for (int j = lo.j; j <= hi.j; ++j) {
            mPipeMatrix[int16_t(i)][int16_t(j)].insert(entry);
            ++mPoints;
        }
}

void CQuadMap::Clear()
{
    mMatrix.clear();
    mPipeMatrix.clear();
    mTrials = mSearches = mMatches = mPoints = mTestedSegs = mSkippedPoints = 0;
    mTyp = 0;
}
