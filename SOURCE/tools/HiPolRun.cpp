// The run of the height interpolation: for every target the supporting
// points come nearest first from a spatial index over the source type; a
// triple whose triangle holds the target gives the plane's height, a
// target on a segment the linear height, and the nearest usable source
// within the outer radius the fallback height.
#include "SOURCE/tools/HeightInterpolation.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/netmodel/MngrArrNoSet.h"
#include "SOURCE/netmodel/QuadMap.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "SOURCE/tools/HiPolGeometry.h"
#include "SOURCE/tools/ToolObjs.h"

#include <cstdio>
#include <string>

using namespace tools;

namespace {

constexpr const char* kSrc = "KYXHIPOL";
constexpr int kTxtStatus = 2368;
constexpr int kTxtProgress = 2369;
constexpr int kTxtOutsideHeights = 1987;
constexpr int kTxtPointsTooClose = 2412;
constexpr int kTxtHeightFound = 3529;
constexpr int kTxtNoHeight = 3530;

// A spatial index with the grid set-up it was built with.
struct HiPolIndex {
    CQuadMap map;
    CQuadSetUp setUp;
};

// Rejects the objects of an exclusion set.
class ExcludeFilter : public CObjFilter {
public:
    explicit ExcludeFilter(const CMngrArrNoSet& set) : mSet(set) {}
    int Accept(CCoreGraficObj* obj) override { return SetContains(mSet, obj) ? 0 : 1; }

private:
    const CMngrArrNoSet& mSet;
};

struct Support {
    HiPolPoint pt;
    double h = 0;
    CKyxDrawObj* obj = nullptr;
};

struct HiPolRun {
    HiPolIndex a;
    HiPolIndex b;
    CMngrArrNoSet computed;
    bool sameType = false;
    float minDist = 0;
    float tol = 0;
    double outsideLimit = 0; // world units
    int searchCount = 0;
    int lastStatus = 0;
};

bool HasHeight(double h)
{
    return h != 0 && h != -1;
}

double Field(CKyxDrawObj* obj, const char* name)
{
    CFldRef ref(name);
    return obj->dGetFld(ref);
}

HiPolPoint TablePoint(CKyxDrawObj* obj)
{
    return {Field(obj, "XRECHTS"), Field(obj, "YHOCH")};
}

const CWorldPoint* ViewPos(CCoreGraficObj* obj)
{
    auto* placed = dynamic_cast<CFreeMoveObj*>(obj);
    return placed ? placed->Pos() : nullptr;
}

std::string Describe(CKyxDrawObj* obj)
{
    char buf[512] = {};
    return obj->Describe(buf);
}

// The nearest object of the index to the target that the set does not
// hold; the search runs on the index's own grid.
CKyxDrawObj* Nearest(HiPolIndex& index, CCoreGraficObj* target, const CMngrArrNoSet& exclude)
{
    const CWorldPoint* pos = ViewPos(target);
    if (!pos)
        return nullptr;
    CQuadMap::smSetUp = index.setUp;
    ExcludeFilter filter(exclude);
    return dynamic_cast<CKyxDrawObj*>(index.map.FindNearestObj(pos, nullptr, &filter));
}

// -1 no further source within the radius, 0 found but not usable, 1 a
// usable supporting point.
int FindSupportPoint(HiPolRun& run, CCoreGraficObj* target, HiPolIndex& index, CMngrArrNoSet& exclude,
                     Support& out)
{
    CKyxDrawObj* obj = Nearest(index, target, exclude);
    if (!obj)
        return -1;
    (void)InsertObjIntoMngrSet(exclude, obj); // one manager: the index's
    out.obj = obj;
    out.pt = TablePoint(obj);
    out.h = Field(obj, "GEOH");
    return HasHeight(out.h) && !SetContains(run.computed, obj) ? 1 : 0;
}

// Writes the height and its protocol line; false when the record could
// not be written.
bool WriteHeight(HiPolRun& run, CKyxDrawObj* target, double h, const std::string& detail)
{
    CFldRef geoh("GEOH");
    if (target->SetDouble(geoh, h) != 0 || target->FlushRec() != 0) {
        InternalError("GEOH not written", int(target->ArrNo()), kSrc, __LINE__);
        return false;
    }
    CurLogPrintf(LOG_MAIN, GetStr1(kTxtHeightFound), target->Manager()->Name(), int(target->ArrNo()), h,
                    detail.c_str());
    CurLogPrintf(LOG_MAIN, "\n");
    if (run.sameType)
        (void)InsertObjIntoMngrSet(run.computed, target);
    return true;
}

std::string SupportLine(const Support& s)
{
    char buf[640];
    std::snprintf(buf, sizeof buf, "\n    %s (%.2lfm)", Describe(s.obj).c_str(), s.h);
    return buf;
}

// 2 linear height written, 3 target inside the triangle, 0 neither.
int HeightFromPoints(HiPolRun& run, const HiPolPoint& p, int pointCount, const Support* s, CKyxDrawObj* target,
                     bool* written)
{
    if (pointCount != 2 && pointCount != 3) {
        AssertFailed("pointCount == 2 || pointCount == 3", kSrc, __LINE__);
        return 0;
    }
    HiPolPoints pts{};
    for (int k = 0; k < pointCount; ++k)
        pts[size_t(k)] = s[k].pt;
    int i = 0;
    int j = 0;
    const int where = LocateInTriangle(p, pts, pointCount, run.tol, &i, &j);
    if (where == 3)
        return 3;
    if (where != 2)
        return 0;
    HiPolHeights hs{s[0].h, s[1].h, pointCount == 3 ? s[2].h : s[0].h};
    double h = 0;
    const int status = LinearHeight(p, pts, hs, i, j, run.tol, &h);
    if (status != 0) {
        run.lastStatus = status;
        return 0;
    }
    *written = WriteHeight(run, target, h, " linear:" + SupportLine(s[i]) + SupportLine(s[j]));
    return 2;
}

// The third level: every usable third point with the first two.
bool ThirdLevel(HiPolRun& run, CKyxDrawObj* target, const HiPolPoint& p, Support* s, const CMngrArrNoSet& e2)
{
    CMngrArrNoSet e3 = e2;
    bool anyThird = false;
    for (int n = 0; n < run.searchCount; ++n) {
        const int found = FindSupportPoint(run, target, run.a, e3, s[2]);
        if (found < 0)
            break;
        if (found == 0)
            continue;
        anyThird = true;
        bool written = false;
        const int where = HeightFromPoints(run, p, 3, s, target, &written);
        if (where == 2)
            return written;
        if (where != 3)
            continue;
        double h = 0;
        run.lastStatus = TriangleHeight(p, {s[0].pt, s[1].pt, s[2].pt}, {s[0].h, s[1].h, s[2].h}, run.minDist, &h);
        if (run.lastStatus == 0)
            return WriteHeight(run, target, h, SupportLine(s[0]) + SupportLine(s[1]) + SupportLine(s[2]));
    }
    if (anyThird)
        return false;
    bool written = false;
    return HeightFromPoints(run, p, 2, s, target, &written) == 2 && written;
}

enum class Triple { Found, None, Fallback };

Triple TripleSearch(HiPolRun& run, CKyxDrawObj* target, const HiPolPoint& p, const CMngrArrNoSet& base)
{
    Support s[3];
    CMngrArrNoSet e1 = base;
    for (int n1 = 0; n1 < run.searchCount; ++n1) {
        const int first = FindSupportPoint(run, target, run.a, e1, s[0]);
        if (first < 0)
            break;
        if (first == 0)
            continue;
        if (run.a.map.mBestDist < run.minDist && gHiPolOptions.DoNearest)
            return Triple::Fallback;
        CMngrArrNoSet e2 = e1;
        for (int n2 = 0; n2 < run.searchCount; ++n2) {
            const int second = FindSupportPoint(run, target, run.a, e2, s[1]);
            if (second < 0)
                break;
            if (second > 0 && ThirdLevel(run, target, p, s, e2))
                return Triple::Found;
        }
    }
    return Triple::None;
}

bool NearestFallback(HiPolRun& run, CKyxDrawObj* target, const CMngrArrNoSet& base)
{
    CMngrArrNoSet d = base;
    for (;;) {
        CKyxDrawObj* obj = Nearest(run.b, target, d);
        if (!obj)
            return false;
        const double h = Field(obj, "GEOH");
        if (!HasHeight(h) || SetContains(run.computed, obj)) {
            (void)InsertObjIntoMngrSet(d, obj);
            continue;
        }
        if (!(run.b.map.mBestDist < run.outsideLimit))
            return false;
        return WriteHeight(run, target, h, "\n    " + Describe(obj));
    }
}

void ReportFailure(HiPolRun& run, CKyxDrawObj* target)
{
    const char* type = target->Manager()->Name();
    const int no = int(target->ArrNo());
    if (run.lastStatus == -2)
        CurLogPrintf(LOG_ERROR, GetStr1(kTxtOutsideHeights), type, no);
    else if (run.lastStatus == -10)
        CurLogPrintf(LOG_ERROR, GetStr1(kTxtPointsTooClose), type, no);
    if (run.lastStatus == -2 || run.lastStatus == -10)
        CurLogPrintf(LOG_ERROR, "\n");
    CurLogPrintf(LOG_ERROR, GetStr1(kTxtNoHeight), type, no);
    CurLogPrintf(LOG_ERROR, "\n");
    CFldRef geoh("GEOH");
    if (target->SetInt(geoh, -1) != 0 || target->FlushRec() != 0)
        InternalError("GEOH not written", no, kSrc, __LINE__);
}

// One target: true when it has a height afterwards.
bool InterpolateTarget(HiPolRun& run, CKyxDrawObj* target)
{
    CMngrArrNoSet base;
    if (run.sameType)
        (void)InsertObjIntoMngrSet(base, target);
    const HiPolPoint p = TablePoint(target);
    run.lastStatus = 0;
    Triple triple = Triple::None;
    if (gHiPolOptions.DoInterpolate)
        triple = TripleSearch(run, target, p, base);
    if (triple == Triple::Found)
        return true;
    if (gHiPolOptions.DoNearest && NearestFallback(run, target, base))
        return true;
    ReportFailure(run, target);
    return false;
}

// Builds one index and keeps the grid it was built on.
bool BuildIndex(HiPolIndex& index, int mngr, float radius)
{
    if (index.map.Build(int16_t(mngr), radius, 0, 0) != 0)
        return false;
    index.setUp = CQuadMap::smSetUp;
    return true;
}

int TargetLoop(HiPolRun& run, CKyxObjArr* targets)
{
    int failures = 0;
    for (int32_t n = 1; n <= targets->Count(); ++n) {
        auto* target = dynamic_cast<CKyxDrawObj*>(targets->GetObj(n));
        if (!target || target->IsDeleted())
            continue;
        char line[256];
        std::snprintf(line, sizeof line, GetStr1(kTxtProgress), targets->Name(), failures);
        if (StatusProgress(10, 1, n, targets->Count(), "%s", line))
            return -1;
        if ((gHiPolOptions.KeepExisting || run.sameType) && HasHeight(Field(target, "GEOH")))
            continue;
        if (!InterpolateTarget(run, target))
            ++failures;
    }
    return failures;
}

} // namespace

int SetContains(const CMngrArrNoSet& set, const CCoreGraficObj* obj)
{
    auto* o = const_cast<CCoreGraficObj*>(obj);
    return o && set.MngrIndex() == uint16_t(o->MngrIndex()) && set.Contains(o->ArrNo()) ? 1 : 0;
}

int CIsInArrNoSet::Matches(CCoreGraficObj* obj)
{
    return obj && (obj == mExtra || SetContains(mSet, obj)) ? 1 : 0;
}

int InterpolateHeights(float minDist, float tol, float maxDist, float maxOutsideDist, int searchCount,
                       int sourceMngr, int targetMngr)
{
    CKyxObjArr* targets = Arr(targetMngr);
    if (!targets)
        return -1;
    StatusProgress(0, 0, 0, 0, "%s", GetStr1(kTxtStatus));
    const CQuadSetUp saved = CQuadMap::smSetUp;
    HiPolRun run;
    if (!BuildIndex(run.a, sourceMngr, maxDist) || !BuildIndex(run.b, sourceMngr, maxOutsideDist)) {
        CQuadMap::smSetUp = saved;
        return -1;
    }
    run.sameType = sourceMngr == targetMngr;
    run.minDist = minDist;
    run.tol = tol;
    run.outsideLimit = double(maxOutsideDist) * QuadUnitFactor();
    run.searchCount = searchCount;
    const int result = TargetLoop(run, targets);
    CQuadMap::smSetUp = saved;
    CloseStatusWinIfTemp();
    return result;
}
