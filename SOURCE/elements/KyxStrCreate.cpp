// Creating a link between two nodes: the connect step with its refusals
// (the same node twice, two house connections, the connection rules, a
// forbidden parallel link), the node links and defaults of the new record,
// and deleting a link with the renumbering of its parallel links.
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/KnoConList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjNoList.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/NetChangedState.h"

#include <cstdio>
#include <tuple>

namespace {

constexpr int kTxtSameNode = 1696;
constexpr int kTxtTwoHouseConnections = 2661;
constexpr int kTxtParallelRefused = 1719;
constexpr int16_t kHouseConnectionCode = 1035;
constexpr int kMaxParallelList = 64;

// The managers a parallel check asks for by kind.
constexpr short kPipes = 2;
constexpr short kPumps = 3;
constexpr short kValves = 4;
constexpr short kRegulators = 7;

// Types that do not mark the network changed when they are connected.
bool KeepsNetUnchanged(CStrObj* link)
{
    const int16_t code = link->Typ();
    CKyxObjArr* mngr = link->Manager();
    const CElementDesc* desc = mngr ? mngr->Desc() : nullptr;
    const bool drawing = desc && !desc->IsStrek() && desc->IsFreeMoveable();
    return drawing || link->IsPntObj() || code == 1008 || code == 1009 || code == 1010;
}

// The point given for an end, snapped to the grid when the end is a bar.
CWorldPoint EndPoint(const CWorldPoint& given, int bar)
{
    CWorldPoint p = given;
    if (gOptnGraf.Grid && bar)
        p.SnapToGrid();
    return p;
}

} // namespace

int CStrObj::Create(CMoveableObj* start, CMoveableObj* end, const CWorldPoint* startPt, const CWorldPoint* endPt,
                    int /*flag*/)
{
    if (ConnectNodes(start, end, startPt, endPt) != 0) {
        Disconnect();
        return -1;
    }
    if (StoreNodeLinks() != 0)
        return -1;
    if (gNewObjPrefs.NewReqParams && HasEditDlg2()) {
        if (FlushRec() < 0)
            return -1;
        OpenEditDlg();
    }
    return 0;
}

int CStrObj::ConnectNodes(CMoveableObj* start, CMoveableObj* end, const CWorldPoint* startPt,
                          const CWorldPoint* endPt)
{
    if (((!start || !end) && !gBulkUpdate) || (start && start == end)) {
        MessageDlogTxt(kTxtSameNode);
        return -1;
    }
    if (start && end && start->Typ() == kHouseConnectionCode && end->Typ() == kHouseConnectionCode) {
        MessageDlogTxt(kTxtTwoHouseConnections);
        return -1;
    }
    if (mStart.SetKno(start) != 0 || mEnd.SetKno(end) != 0)
        return -1;
    for (auto [link, node, given] : {std::tuple{&mStart, start, startPt}, std::tuple{&mEnd, end, endPt}}) {
        if (!node || !given)
            continue;
        const int bar = link->KnoIsBar();
        const CWorldPoint* at = bar ? nullptr : link->Pos(2);
        link->SetOwnPos(at ? *at : EndPoint(*given, bar));
    }
    mStrFlags &= ~(STRFLAGS_PARALLEL | STRFLAGS_FLOW);
    AddObjToGlobalConList(this, ArrNo());
    if (start && end && CheckConnections(start, end) != 0)
        return -1;
    Activate();
    if (!KeepsNetUnchanged(this))
        SetNetChangedState(1);
    return 0;
}

int CStrObj::CheckConnections(CMoveableObj* start, CMoveableObj* end)
{
    CKyxObjArr* mngr = Manager();
    const CLinkRules* rules = mngr && mngr->Desc() ? mngr->Desc()->LinkRules() : nullptr;
    if (!rules) {
        if (CheckNodeRules(this, start, nullptr))
            return -1;
    } else {
        if (CheckNodeRules(this, start, &rules->mStartExcl) || CheckNodeRules(this, end, &rules->mEndExcl))
            return -1;
        const int last = gNetzMngr ? gNetzMngr->mMaxObj : 0;
        for (int m = 1; m <= last; ++m) {
            CKyxObjArr* other = gNetzMngr->Obj(uint16_t(m));
            if (!rules->mParallel.Contains(m) || !other || !other->IsStrek())
                continue;
            const short list[2] = {short(m), 0};
            if (CheckParallels(start, end, nullptr, list) != 0)
                return -1;
        }
    }
    // The links already between the nodes give the new one its place
    // beside them, whether or not its type checks them.
    SetParallelNo(CountParallel(0, nullptr, nullptr, nullptr, nullptr, 0, nullptr));
    return 0;
}

int CStrObj::CheckParallels(CMoveableObj* start, CMoveableObj* end, int* total, const short* mngrs)
{
    bool askPipe = false, askPump = false, askValve = false, askRegulator = false, askFurther = false;
    short otherMngr = 0;
    for (int i = 0; mngrs && i < kMaxParallelList && mngrs[i] != 0; ++i) {
        switch (mngrs[i]) {
        case kPipes: askPipe = true; break;
        case kPumps: askPump = true; break;
        case kValves: askValve = true; break;
        case kRegulators: askRegulator = true; break;
        default:
            if (otherMngr == 0)
                otherMngr = mngrs[i];
            else
                askFurther = true;
        }
    }
    int pipe = 0, valve = 0, pump = 0, regulator = 0, inOther = 0;
    const int n = CountParallel(0, &pipe, &valve, &pump, &regulator, otherMngr, &inOther);
    if (total)
        *total = n;
    const int marked = pipe + valve + pump + regulator;
    const bool refused = (askPipe && pipe) || (askPump && pump) || (askValve && valve) ||
                         (askRegulator && regulator) || (otherMngr && inOther > 0) || (askFurther && n > marked);
    if (!refused)
        return 0;
    char a[512] = {};
    char b[512] = {};
    char text[1280];
    std::snprintf(text, sizeof text, GetStr1(kTxtParallelRefused), start ? start->Describe(a) : "",
                  end ? end->Describe(b) : "");
    if (gBulkUpdate)
        CurLogPrintf(LOG_ERROR, "%s\n", text);
    else
        MessageDlog("%s", text);
    return -1;
}

void CStrObj::Disconnect()
{
    RemoveStrFromGlobalConList(this, ArrNo());
    // Releasing a binding cannot be refused.
    (void)mStart.SetKno(nullptr);
    (void)mEnd.SetKno(nullptr);
}

int CStrObj::StoreNodeLinks()
{
    if (InitNewRec() != 0) {
        Disconnect();
        return -1;
    }
    if (mStart.ReadWriteObjRec(this, 1, 1, 0) != 0 || mEnd.ReadWriteObjRec(this, 1, 1, 1) != 0 ||
        WriteNewDefaults() != 0) {
        // A record that could not be written takes the link back out.
        Delete();
        return -1;
    }
    return GoToRec() == 0 ? 0 : -1;
}

int CStrObj::Delete()
{
    const int r = CKyxDrawObj::Delete();
    if (r != 0)
        return r;
    CountParallel(1, nullptr, nullptr, nullptr, nullptr, 0, nullptr);
    return 0;
}
