// The runs of point servers that point clients own: a new client's run
// behind the last point, appending its points, the check of the runs
// after reading with its warning, and the activation and record hooks
// that keep the runs in step with the client's table.
#include "SOURCE/objects/ObjectTree.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/edit/PasteState.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kTxtGrafFileError = 2697;
// Slots added at once when the point-server manager must grow.
constexpr int32_t kPointSlotsStep = 4096;

// The last point of a run; wide enough for any stored start and count.
int64_t RunEnd(int32_t start, int32_t count)
{
    return int64_t(start) + count - 1;
}

} // namespace

void WarnGraphicFileError()
{
    CNetMngrData* data = gNetzMngr ? gNetzMngr->Data() : nullptr;
    if (data) {
        if (data->mGrafFileWarned)
            return;
        data->mGrafFileWarned = 1;
    }
    MessageDlogTxt(kTxtGrafFileError);
}

CPointClientObj* CPointClientObj::PrevClient()
{
    CKyxObjArr* mngr = Manager();
    if (!mngr || ArrNo() < 2 || ArrNo() - 1 > mngr->Count())
        return nullptr;
    return dynamic_cast<CPointClientObj*>(mngr->GetObj(ArrNo() - 1));
}

int32_t CPointClientObj::StartAfterPrevious()
{
    CPointClientObj* prev = PrevClient();
    if (!prev)
        return 1;
    // Past the largest start the run cannot be right; the check of the runs
    // reports it.
    return int32_t(std::min<int64_t>(RunEnd(prev->Start(), prev->Count()) + 1, INT32_MAX));
}

void CPointClientObj::ClaimPoints()
{
    // A damaged file may hold any start and count: only the points that
    // exist are claimed, and the run's end is formed without overflow. In
    // the older files the clients come before their points, whose count is
    // known but whose slots may not be there yet: a point claimed by no
    // client finds its client when asked.
    CKyxObjArr* srvr = PointSrvr();
    if (!srvr)
        return;
    const int64_t first = std::max<int64_t>(mStart, 1);
    const int64_t last =
        std::min({RunEnd(mStart, Count()), int64_t(srvr->Count()), int64_t(srvr->ArrCount()) - 1});
    for (int64_t i = first; i <= last; ++i)
        if (CPointSrvrObj* p = PntSrvr(int32_t(i)))
            p->mClientNo = ArrNo();
}

int CPointClientObj::AppendPoints()
{
    CKyxObjArr* srvr = PointSrvr();
    if (!srvr)
        return -1;
    mStart = srvr->Count() + 1;
    const int32_t n = Count();
    if (srvr->ArrCount() < int64_t(mStart) + n && srvr->Allocate(1, srvr->ArrCount() + kPointSlotsStep) != 0)
        return -1;
    if (n < 1)
        return 0;
    if (!srvr->AddObjects(n))
        return -1;
    for (int64_t i = mStart; i <= RunEnd(mStart, n); ++i) {
        CPointSrvrObj* p = PntSrvr(int32_t(i));
        if (!p || p->Activate() != 0)
            return -1;
        p->mClientNo = ArrNo();
    }
    return 0;
}

int CPointClientObj::CheckPointRun(int quiet)
{
    if (IsDeleted() || (gPasting && HasDB()))
        return 0;
    CKyxObjArr* srvr = PointSrvr();
    const long points = srvr ? long(srvr->Count()) : 0;
    int result = 0;
    const auto broken = [&result] {
        WarnGraphicFileError();
        result = -1;
    };
    CPointClientObj* prev = PrevClient();
    if (ArrNo() == 1 && Start() != 1) {
        TraceMsg(0, "\n****************************\nFehler Grafikdatei: %s No = %ld Start() = %ld\n"
                    "****************************\n\n",
                 TypeName(), long(ArrNo()), long(Start()));
        broken();
    } else if (prev && Start() != RunEnd(std::max<int32_t>(prev->Start(), 1), prev->Count()) + 1) {
        TraceMsg(0, "\n****************************\nFehler Grafikdatei: %s No = %ld\n         Start() = %ld\n"
                    "lastObj->Start() = %ld\nlastObj->Count() = %ld\n****************************\n\n",
                 TypeName(), long(ArrNo()), long(Start()), long(prev->Start()), long(prev->Count()));
        broken();
    }
    if (!quiet && ArrNo() > 1 && (Start() < 0 || RunEnd(Start(), Count()) > points)) {
        TraceMsg(0, "\n****************************\nFehler Grafikdatei: %s No = %ld\n           Start() = %ld\n"
                    "           Count() = %ld\nPointSrvr->Count() = %ld\n****************************\n\n",
                 TypeName(), long(ArrNo()), long(Start()), long(Count()), points);
        broken();
    }
    // Only the manager's last client can tell whether the runs use up
    // every point; the others are read before it.
    if (!quiet && !gPasting && Manager() && ArrNo() == Manager()->Count() &&
        RunEnd(Start(), Count()) != points) {
        TraceMsg(0, "\n****************************\nFehler Grafikdatei: %s %d\nManager()->Count()   = %ld\n"
                    "PointSrvr()->Count() = %ld\nLastObj->Start()     = %ld\nLastObj->Count()     = %ld\n"
                    "****************************\n\n",
                 TypeName(), int(ArrNo()), long(Manager()->Count()), points, long(Start()), long(Count()));
        broken();
    }
    return result;
}

int CPointClientObj::Activate()
{
    CKyxObjArr* srvr = PointSrvr();
    mStart = (srvr ? srvr->Count() : 0) + 1;
    if (HasDB()) {
        if (InitNewRec() != 0)
            return -1;
        if (GoToRec() != 0 || FlushRec() < 0)
            return -1;
    }
    CheckPointRun(1);
    return CBasicPaintObj::Activate();
}

void CPointClientObj::RecordChanged(int mode)
{
    CKyxObjArr* srvr = PointSrvr();
    if (srvr && srvr->Count() < StartAfterPrevious())
        AppendPoints();
    CBasicPaintObj::RecordChanged(mode);
}

int CPointClientObj::LoadRecFromBuffer(const char* buf, unsigned len)
{
    return CBasicPaintObj::LoadRecFromBuffer(buf, len) == 0 ? 0 : -1;
}
