// Editing a pipe's route by its vertices: the middle marker of a part that
// a press may grab, the rubber lines of a vertex being moved from that
// marker, and the new bend that the vertex becomes at its final place.
#include "SOURCE/elements/KyxSDepO.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/draw/XorShapes.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <algorithm>

namespace {

struct PartEnds {
    CWorldPoint a;
    CWorldPoint b;
};

// The vertices at both ends of drawn part `part` (view units); false when
// the pipe has no such part.
bool EndsOfPart(CLeiObj* pipe, int part, PartEnds* out)
{
    bool found = false;
    ForEachDrawnPart(pipe, [&](int i, CKniObj* bend) {
        if (i != part)
            return true;
        StrPartGeom rec{};
        StrPartSelect(&rec, pipe, i, bend);
        out->a.SetDev(rec.mX1d, rec.mY1d);
        out->b.SetDev(rec.mX2d, rec.mY2d);
        found = true;
        return false;
    });
    return found;
}

void DrawRubberVertex(const PartEnds& ends, const CWorldPoint& at)
{
    DrawXorLineWP(ends.a, at);
    DrawXorLineWP(at, ends.b);
}

} // namespace

int CLeiObj::HitPartMiddle(const CWorldPoint& p, int* part)
{
    int hit = -1;
    ForEachDrawnPart(this, [&](int i, CKniObj* bend) {
        StrPartGeom rec{};
        StrPartSelect(&rec, this, i, bend);
        const CWorldPoint mid((rec.mX1d + rec.mX2d) / 2, (rec.mY1d + rec.mY2d) / 2);
        if (p.Dist(mid) > gOptn.SearchWPoint)
            return true;
        hit = i;
        return false;
    });
    if (hit >= 0 && part)
        *part = hit;
    return hit >= 0 ? 1 : 0;
}

void CLeiObj::DrawMovedVertex(int part, const CWorldPoint* last, const CWorldPoint& now)
{
    PartEnds ends;
    if (!EndsOfPart(this, part, &ends))
        return;
    if (last)
        DrawRubberVertex(ends, *last);
    DrawRubberVertex(ends, now);
}

void CLeiObj::EraseMovedVertex(int part, const CWorldPoint& last)
{
    PartEnds ends;
    if (EndsOfPart(this, part, &ends))
        DrawRubberVertex(ends, last);
}

int CLeiObj::SetVertex(int part, const CWorldPoint& pos)
{
    CKyxObjArr* bends = KniMngr();
    PartEnds ends;
    if (!bends || !EndsOfPart(this, part, &ends))
        return -1;
    int loaded = 0;
    if (PrepareMngrLoad(uint16_t(bends->MngrIndex()), 1, 1, &loaded) != 0)
        return -1;
    auto* bend = dynamic_cast<CKniObj*>(bends->AddObjects(1));
    if (!bend)
        return -1;
    UnDraw(1, 0);
    bend->mPos = pos;
    if (bend->InitNewRec() != 0) {
        bends->RemoveLast();
        UnDraw(0, 0);
        return -1;
    }
    bend->MarkViewActive();
    // The new bend ends the part: it takes the number after the part's
    // start bend, and the bends behind move up by one.
    if (bend->SetStr(this, part + 1, 1) != 0 || bend->StorePos(1) < 0 || bend->FlushRec() != 0) {
        CurLogPrintf(LOG_ERROR, "%s %d: the new bend's record was not written\n", TypeName(), int(ArrNo()));
        (void)bend->Delete();
        UnDraw(0, 0);
        return -1;
    }
    EdiRecordChanged(bend->MngrIndex(), bend->RecNo());
    if (gOptn.UpdateLeiLengthOnMove && !gOptnGraf.Scheme)
        UpdateLength();
    UnDraw(0, 0);
    int area[4];
    DevRect(area);
    area[0] = std::min(area[0] - 2, pos.IntX());
    area[1] = std::min(area[1] - 2, pos.IntY());
    area[2] = std::max(area[2] + 2, pos.IntX());
    area[3] = std::max(area[3] + 2, pos.IntY());
    InvalidateGrafWinRect(area);
    return 0;
}
