// The points of one path object on the profile chart's lines, the sole,
// slope and section distance of the profile points, and the heights of the
// pipe ends at a path node.
#include "SOURCE/calcrun/SpatialChart.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcrun/SpatialChartPrivate.h"
#include "SOURCE/charts/CoreChart.h"
#include "SOURCE/conflists/ObjectRefList.h"
#include "SOURCE/netmodel/KnoConList.h"
#include "SOURCE/netmodel/NodeLinkColumns.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjPtr.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

using namespace spatialchart;

namespace {

// Bytes of the label-field block: the flag, then the 34-byte reference
// (32-byte name, 16-bit number).
constexpr size_t kSecondFlagAt = 0;
constexpr size_t kSecondNameAt = 2;
constexpr size_t kSecondNoAt = 34;

double FldValue(CGraficObjwDB* obj, const char* name)
{
    CFldRef ref(name);
    return obj->dGetFld(ref);
}

// A line's value of the object: its field read as a number. A text field,
// such as the node names of the default lines, is shown by its label and
// gives 0, rather than a type message for every object of the path.
double NumericValue(CGraficObjwDB* obj, int16_t no)
{
    if (no <= 0 || !obj->HasDB() || !obj->DB()->FldIsNum(no, 1))
        return 0.0;
    return obj->dGetFld(no);
}

// Sole, slope (per mille) and distance within the section written into
// the profile point: 0, or -1 when its record cannot be written.
int WriteProfileValues(CGraficObjwDB* pnt, double x, double sectionStart, double lastPointX, double lastPointSole,
                       double* sole, double* raise)
{
    *sole = PointSole(pnt);
    const double d = (x - lastPointX) * 1000.0;
    *raise = d == 0 ? 0.0 : (*sole - lastPointSole) / d * 1000.0;
    (void)pnt->SetDouble(SUPFLDSOLE, *sole);
    (void)pnt->SetDouble(SUPFLDRAISE, *raise);
    (void)pnt->SetDouble(SUPFLDTOTALOFF, x - sectionStart);
    if (pnt->HasDB() && pnt->FlushRec() < 0)
        return Fail("pnt->FlushRec() >= 0", __LINE__);
    return 0;
}

// The value a pipe end gives a line of the pipe invert or top at a node.
double PipeEndValue(const CFldRef& fld, const NeighbourPipeHeights::End& end, double invert, double v)
{
    const double z = end.z != 0 ? end.z : invert;
    if (IsFld(fld, "INVERTPIPE"))
        return z;
    if (IsFld(fld, "TOPOFPIPE"))
        return z + end.h / 1000.0;
    return v;
}

struct PointPlace {
    double x;
    int gap;
    int isNode;
    const NeighbourPipeHeights* heights;
    uint32_t index;
};

// The object's point or pair of points on one line.
void AddLinePoint(CCoreChart* chart, CChartLine* line, CGraficObjwDB* obj, const PointPlace& at)
{
    const CHARTLINEDEF& def = line->mDef;
    const int16_t fldNo = def.FldRef.FldNo();
    const int16_t valueNo = UsesSecondFld(def) ? SecondFldNo(def) : fldNo;
    const double v = NumericValue(obj, valueNo);
    char label[512] = {};
    (void)obj->GetStr(fldNo, label);
    const bool byFlags = at.isNode && (def.RangeBars || def.TypeLine);
    const bool byPipes = at.heights && (IsFld(def.FldRef, "INVERTPIPE") || IsFld(def.FldRef, "TOPOFPIPE"));
    if (!byFlags && !byPipes) {
        (void)line->AddTextPoint(float(at.x), label, float(v), at.gap, 0, at.index);
        return;
    }
    const double invert = FldValue(obj, "INVERT");
    const double base = def.RangeBars ? invert : 0.0;
    double w = 0;
    if (byFlags) {
        w = chart->mChartDef.ElemWidth / 2.0 / 1000.0;
        // The first node's left half stays on the chart.
        chart->mZoomXMin = chart->mChartDef.XMin = float(-2 * w);
    }
    const NeighbourPipeHeights none;
    const NeighbourPipeHeights& h = at.heights ? *at.heights : none;
    (void)line->AddTextPoint(float(at.x - w), label, float(PipeEndValue(def.FldRef, h.toPrev, invert, v)), 0,
                             float(base), at.index);
    (void)line->AddTextPoint(float(at.x + w), label, float(PipeEndValue(def.FldRef, h.toNext, invert, v)), 2,
                             float(base), at.index);
}

// The connecting pipe's end at kno toward the neighbouring path node.
void FillEnd(CGraficObjwDB* kno, CGraficObjwDB* other, NeighbourPipeHeights::End* end)
{
    const int32_t a = kno->ArrNo();
    const int32_t b = other->ArrNo();
    const bool stormWater = gNetzMngr && gNetzMngr->Medium() == 'S';
    for (int32_t i = 0; i < gKnoConList.ConCount(b); ++i) {
        auto* pipe = dynamic_cast<CStrObj*>(gKnoConList.ConListGetObj(b, i));
        if (!pipe)
            continue;
        const int32_t s = pipe->mStart.mKnoNo;
        const int32_t e = pipe->mEnd.mKnoNo;
        if (!((s == a && e == b) || (s == b && e == a)))
            continue;
        end->z = FldValue(pipe, s == a ? "ZPANF" : "ZPEND");
        end->h = FldValue(pipe, stormWater ? "HOEHE" : "DM");
    }
}

} // namespace

int AddAllPointsOfObj(CCoreChart* chart, double x, double sectionStart, CGraficObjwDB* obj, double* lastPointX,
                      double* lastPointSole, int gap, int isNode, const NeighbourPipeHeights* heights, int pathIndex)
{
    const int typ = obj->MngrIndex();
    const bool profilePoint = typ == SUPPORTMNGR;
    double sole = 0;
    double raise = 0;
    if (profilePoint && WriteProfileValues(obj, x, sectionStart, *lastPointX, *lastPointSole, &sole, &raise) != 0)
        return -1;
    char extra[512] = {};
    TraceMsg(1, "ZLXLS: AddAllPointsOfObj %-32s %8d (%s))\n", obj->TypeName(), int(obj->ArrNo()),
             obj->ExtraText(extra));
    const PointPlace at{x, gap, isNode, heights, uint32_t(pathIndex + 1)};
    for (int i = 0; i < chart->mChartCount; ++i) {
        CChartLine* line = chart->Line(i);
        if (line->mDef.ObjTyp != typ || line->mDef.FldRef.FldNo() <= 0)
            continue;
        // The slope belongs to the stretch that begins at the previous
        // profile point.
        if (profilePoint && IsFld(line->mDef.FldRef, "RAISE")) {
            if (x != 0)
                (void)line->AddPoint(float(*lastPointX), float(-raise), gap, 0);
            continue;
        }
        AddLinePoint(chart, line, obj, at);
    }
    if (profilePoint) {
        *lastPointX = x;
        *lastPointSole = sole;
    }
    return 0;
}

int GetNeighbourPipeHeights(int index, NeighbourPipeHeights* heights)
{
    *heights = NeighbourPipeHeights{};
    const auto id = gCurrentZlxlsObjList.GetClientID(index);
    CGraficObjwDB* kno = id ? id->Obj() : nullptr;
    if (!kno)
        return Fail("theObj", __LINE__);
    if (!gKnoConList.IsBuilt())
        return Fail("ConList", __LINE__);
    const int count = gCurrentZlxlsObjList.Count();
    const std::pair<int, NeighbourPipeHeights::End*> sides[] = {{index + 1, &heights->toNext},
                                                                {index - 1, &heights->toPrev}};
    for (const auto& [j, end] : sides) {
        if (j < 0 || j >= count)
            continue;
        const auto other = gCurrentZlxlsObjList.GetClientID(j);
        CGraficObjwDB* neighbour = other ? other->Obj() : nullptr;
        // Objects between the nodes (valves, pumps) have no pipe ends.
        if (neighbour && neighbour->MngrIndex() == KNOMNGR && kno->MngrIndex() == KNOMNGR)
            FillEnd(kno, neighbour, end);
    }
    return 0;
}

CGraficObjwDB* spatialchart::ProfilePointOn(CCoreGraficObj* host)
{
    if (!gNetzMngr || !gNetzMngr->Obj(SUPPORTMNGR))
        return nullptr;
    CObjPtrCore walk;
    for (walk.Init(gNetzMngr->Obj(SUPPORTMNGR), OBJPTR_SKIPDELETED); walk.mArrNo <= walk.mCount; walk.Next()) {
        auto* pnt = dynamic_cast<CZlxlsPntObj*>(walk.Obj());
        if (pnt && !pnt->IsStateHidden() && pnt->Client() == host)
            return pnt;
    }
    return nullptr;
}

std::vector<CGraficObjwDB*> spatialchart::ProfilePointsAlong(CCoreGraficObj* pipe)
{
    std::vector<CZlxlsPntObj*> found;
    if (gNetzMngr && gNetzMngr->Obj(SUPPORTMNGR)) {
        CObjPtrCore walk;
        for (walk.Init(gNetzMngr->Obj(SUPPORTMNGR), OBJPTR_SKIPDELETED); walk.mArrNo <= walk.mCount; walk.Next()) {
            auto* pnt = dynamic_cast<CZlxlsPntObj*>(walk.Obj());
            if (pnt && !pnt->IsOnOther() && pnt->Client() == pipe)
                found.push_back(pnt);
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](CZlxlsPntObj* a, CZlxlsPntObj* b) { return a->StrPos() < b->StrPos(); });
    return {found.begin(), found.end()};
}

double spatialchart::PointOffset(CGraficObjwDB* pnt)
{
    auto* onPipe = dynamic_cast<CZlxlsPntObj*>(pnt);
    return onPipe ? onPipe->StrPos() : 0.0;
}

double spatialchart::PointSole(CGraficObjwDB* pnt)
{
    return FldValue(pnt, "GEOH") - pnt->dGetFld(SUPFLDGEOREL);
}

bool spatialchart::IsFld(const CFldRef& ref, const char* name)
{
    return strcasecmp(ref.Name(), name) == 0;
}

bool spatialchart::UsesSecondFld(const CHARTLINEDEF& def)
{
    return (def.LabelFld[kSecondFlagAt] | def.LabelFld[kSecondFlagAt + 1]) != 0;
}

int16_t spatialchart::SecondFldNo(const CHARTLINEDEF& def)
{
    return int16_t(def.LabelFld[kSecondNoAt] | def.LabelFld[kSecondNoAt + 1] << 8);
}

void spatialchart::ResolveSecondFld(CHARTLINEDEF& def)
{
    char name[33] = {};
    std::memcpy(name, def.LabelFld + kSecondNameAt, 32);
    CFldRef ref(name);
    const int16_t no = name[0] ? ref.GetFldNo(uint16_t(def.ObjTyp)) : 0;
    def.LabelFld[kSecondNoAt] = uint8_t(uint16_t(no) & 0xFF);
    def.LabelFld[kSecondNoAt + 1] = uint8_t(uint16_t(no) >> 8);
}
