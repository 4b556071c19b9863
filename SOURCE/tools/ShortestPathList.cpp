// The run of the shortest-path list: one path per pair of consecutive
// nodes, each protocolled and counted into the pipe classes, and the
// class table of all of them at the end.
#include "SOURCE/tools/ShortestPathList.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tools/Fweg.h"
#include "SOURCE/tools/RoutClassStats.h"
#include "SOURCE/tools/RoutingDlog.h"

#include <vector>

namespace {

constexpr int kTxtTooFew = 3475;
constexpr int kTxtNotLoaded = 3667;

// The on-pipe objects' table is open but their objects are not in memory.
bool OnPipeObjectsMissing()
{
    CKyxObjArr* arr = gNetzMngr ? gNetzMngr->Obj(HYSMNGR) : nullptr;
    return arr && arr->DB() && arr->Count() == 0 && arr->DB()->ArrRecCount() > 0;
}

} // namespace

int CFindShortestPathList::Run()
{
    if (Count() < 2) {
        MessageDlogTxt(kTxtTooFew);
        return -1;
    }
    if (OnPipeObjectsMissing()) {
        CKyxObjArr* arr = gNetzMngr->Obj(HYSMNGR);
        MessageDlog(GetStr1(kTxtNotLoaded), arr->Name() ? arr->Name() : "");
        return -1;
    }
    std::vector<int32_t> nodes;
    for (int i = 0; i < Count(); ++i) {
        const auto id = GetClientID(i);
        nodes.push_back(id && id->mTyp == KNOMNGR ? id->mArrNo : 0);
    }
    CLogFile log(ROUTING_LOGTYPE, 0, LOGF_CURRENT2);
    CRoutClassStats total;
    for (size_t i = 0; i + 1 < nodes.size(); ++i) {
        CRoutClassStats stats;
        int links = 0;
        float length = 0;
        if (FindShortestPath(nodes[i], nodes[i + 1], int(i + 1), links, length, &stats) != 0) {
            log.Close();
            return -1;
        }
        total.Add(stats);
        if (i + 2 < nodes.size())
            RoutLogPrintf("\n");
    }
    RoutLogPrintf("\n================================================================\n");
    LogClassStats(&total, "", 0);
    log.CloseAndShow(0, 0);
    return 0;
}
