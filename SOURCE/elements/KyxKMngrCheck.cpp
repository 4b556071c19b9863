// The node check: nodes nearer to another node than the tolerance, nodes
// lying on a pipe they do not end at, and nodes whose pipes disagree in
// one column; each error is written to the node-check protocol and marked
// at the node and in its LINKERR column.
#include "SOURCE/elements/NodeCheck.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/editor/FldDisplayText.h"
#include "SOURCE/netmodel/KnoConList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/NodeLinkColumns.h"
#include "SOURCE/netmodel/QuadMap.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/TypedArrays.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/GrafWinRefresh.h"

#include <cstring>
#include <utility>
#include <memory>
#include <string>

namespace {

constexpr int kNodeCheckLog = 21;
constexpr int kTxtStart = 3543;
constexpr int kTxtProgress = 3544;
constexpr int kTxtSummary = 3545;
constexpr int kTxtNear = 3588;
constexpr int kTxtColumn = 3604;

// Leaves the node itself out of the near-node search.
class CNotThisNode : public CObjFilter {
public:
    explicit CNotThisNode(CCoreGraficObj* self) : mSelf(self) {}
    int Accept(CCoreGraficObj* obj) override { return obj != mSelf && !obj->IsDeleted() ? 1 : 0; }

private:
    CCoreGraficObj* mSelf;
};

std::string Describe(CCoreGraficObj* obj)
{
    char buf[512] = {};
    obj->Describe(buf);
    return buf;
}

struct NodeCheck {
    CKyxObjArr* knos = nullptr;
    CKyxObjArr* pipes = nullptr;
    CLogFile* log = nullptr;
    std::unique_ptr<CQuadMap> nodeMap;
    std::unique_ptr<CQuadMap> pipeMap;
    CKnoConList conList{KNOMNGR, LEIMNGR};
    int errors = 0;

    void Error(CKnoObj* kno)
    {
        kno->SetErrMark(1);
        ++errors;
    }

    void CheckNear(CKnoObj* kno)
    {
        CNotThisNode filter(kno);
        CKyxDrawObj* other = nodeMap->FindNearestObj(&kno->mPos, nullptr, &filter);
        if (!other)
            return;
        if (gCheckNodes.IgnoreConnectedNearNodes && conList.IsBuilt() &&
            conList.FindStrBetween(kno->ArrNo(), other->ArrNo()))
            return;
        log->Printf(LOG_ERROR, GetStr1(kTxtNear), Describe(kno).c_str(), Describe(other).c_str(),
                    double(gCheckNodes.NearNodeErrMaxDiff));
        log->Printf(LOG_ERROR, "\n");
        Error(kno);
    }

    void CheckOnPipe(CKnoObj* kno)
    {
        CKyxDrawObj* pipe = pipeMap->FindNearestStr(&kno->mPos, nullptr, kno, nullptr);
        if (!pipe)
            return;
        log->Printf(LOG_ERROR, GetStr1(kTxtNear), Describe(kno).c_str(), Describe(pipe).c_str(),
                    double(gCheckNodes.NearNodeErrMaxDiff));
        log->Printf(LOG_ERROR, "\n");
        Error(kno);
    }

    // The column read of a pipe at the node. A start- or end-node column
    // (name or number) is read at the end where the pipe meets the node:
    // the pipes of a node then agree when they all name it alike, while
    // the start-node name of the pipes leaving and entering it differs by
    // nature.
    int16_t ColumnAt(CCoreGraficObj* pipe, CKnoObj* kno)
    {
        const int16_t fld = gCheckNodes.ConnectionFld;
        CFldMap* map = pipes->FldMap();
        auto* link = dynamic_cast<CStrObj*>(pipe);
        if (!map || !link || !pipes->DB())
            return fld;
        const bool atStart = link->StartKno() == kno;
        for (const auto& [start, end] : {std::pair{CFldMap::kKnoName, CFldMap::kEndName},
                                         std::pair{CFldMap::kKnoNo, CFldMap::kEndNo}}) {
            const int16_t s = map->Get(start).GetFldNoInDB(pipes->DB());
            const int16_t e = map->Get(end).GetFldNoInDB(pipes->DB());
            if (s > 0 && e > 0 && (fld == s || fld == e))
                return atStart ? s : e;
        }
        return fld;
    }

    // The compared column of a pipe as text, trimmed.
    std::string PipeValue(CCoreGraficObj* pipe, int16_t fld)
    {
        auto* obj = dynamic_cast<CGraficObjwDB*>(pipe);
        char text[256] = {};
        if (obj)
            obj->GetStr(fld, text);
        TrimBlanks(text);
        return text;
    }

    std::string Shown(CCoreGraficObj* pipe, int16_t fld, const std::string& value)
    {
        auto* obj = dynamic_cast<CGraficObjwDB*>(pipe);
        if (!gOptnEdi.ResolveTagFields || !obj || obj->GoToRec() != 0)
            return value;
        char text[256] = {};
        return TrimBlanks(FormatFldDisplayText(pipes->DB(), fld, text));
    }

    void CheckConnections(CKnoObj* kno)
    {
        if (!conList.IsBuilt())
            return;
        CCoreGraficObj* first = nullptr;
        int16_t firstFld = 0;
        std::string reference;
        const int32_t count = conList.ConCount(kno->ArrNo());
        for (int32_t i = 0; i < count; ++i) {
            CCoreGraficObj* pipe = conList.ConListGetObj(kno->ArrNo(), i);
            if (!pipe || pipe->IsDeleted())
                continue;
            const int16_t fld = ColumnAt(pipe, kno);
            const std::string value = PipeValue(pipe, fld);
            if (!first) {
                first = pipe;
                firstFld = fld;
                reference = value;
                continue;
            }
            if (value == reference)
                continue;
            const char* column = pipes->DB() ? pipes->DB()->FldName(fld) : "";
            log->Printf(LOG_ERROR, GetStr1(kTxtColumn), int(kno->ArrNo()), Describe(kno).c_str(),
                        int(first->ArrNo()), int(pipe->ArrNo()), column ? column : "",
                        Shown(first, firstFld, reference).c_str(), Shown(pipe, fld, value).c_str());
            log->Printf(LOG_ERROR, "\n");
            Error(kno);
        }
    }

    // LINKERR of every node from its mark. A read-only network keeps the
    // marks in memory only and says so. 0, or -1 when a record was not
    // written.
    int WriteMarks()
    {
        CKyxDbObj* db = knos->DB();
        if (!db || !db->HasFile() || db->CheckFldRef(KNOFLDLINKERR) <= 0)
            return 0;
        if ((gNetzMngr && gNetzMngr->mReadOnly) || db->IsReadOnly()) {
            log->Printf(LOG_ERROR, "LINKERR: %s\n", db->Path());
            TraceMsg(0, "RunNodeCheck: %s is read-only, the node marks were not written\n", db->Path());
            return 0;
        }
        int result = 0;
        for (int32_t n = 1; n <= knos->Count(); ++n) {
            auto* kno = dynamic_cast<CKnoObj*>(knos->GetObj(n));
            if (!kno || kno->IsDeleted() || kno->IsStateHidden() || !kno->HasDB() || kno->RecNo() >= db->RecCount())
                continue;
            kno->SetLogical(KNOFLDLINKERR, kno->HasErrMark());
            if (kno->FlushRec() < 0)
                result = -1;
        }
        if (result != 0)
            ReportReadWriteError(db->Path());
        return result;
    }
};

} // namespace

int RunNodeCheck()
{
    NodeCheck check;
    check.knos = gNetzMngr ? gNetzMngr->Obj(KNOMNGR) : nullptr;
    check.pipes = gNetzMngr ? gNetzMngr->Obj(LEIMNGR) : nullptr;
    if (!check.knos)
        return -1;
    const double tolerance = gCheckNodes.NearNodeErrMaxDiff;
    const int32_t count = check.knos->Count();
    if (count > 0 && gCheckNodes.CheckNearByNodes) {
        check.nodeMap = std::make_unique<CQuadMap>();
        if (check.nodeMap->Build(KNOMNGR, tolerance, 0, 0) != 0)
            check.nodeMap.reset();
    }
    if (count > 0 && gCheckNodes.CheckNodesOnPipes && check.pipes) {
        check.pipeMap = std::make_unique<CQuadMap>();
        if (check.pipeMap->Build(LEIMNGR, tolerance, 0, 0) != 0)
            check.pipeMap.reset();
    }
    if ((gCheckNodes.CheckNearByNodes && gCheckNodes.IgnoreConnectedNearNodes) || gCheckNodes.CheckNodeConnections)
        check.conList.BuildConList(KNOMNGR, LEIMNGR);

    CStatusWindow status;
    char line[256];
    std::snprintf(line, sizeof line, GetStr1(kTxtStart), int(count));
    status.ShowProgress(0, 0, 0, count, line);
    CLogFile log(kNodeCheckLog, 0, 0);
    check.log = &log;
    for (int32_t n = 1; n <= count; ++n) {
        auto* kno = dynamic_cast<CKnoObj*>(check.knos->GetObj(n));
        if (!kno || kno->IsDeleted() || kno->IsStateHidden())
            continue;
        std::snprintf(line, sizeof line, GetStr1(kTxtProgress), int(n), int(count), check.errors);
        if (status.ShowProgress(0, 0, n, count, line))
            break;
        kno->SetErrMark(0);
        if (check.nodeMap)
            check.CheckNear(kno);
        if (check.pipeMap)
            check.CheckOnPipe(kno);
        if (gCheckNodes.CheckNodeConnections)
            check.CheckConnections(kno);
    }
    const int written = check.WriteMarks();
    gOptnGraf.DrawInvalidConnectIcon = 1;
    check.knos->SetVisibles(0, 0);
    InvalidateGrafWin();
    CloseStatusWinIfTemp();
    log.Printf(LOG_MAIN, "\n");
    log.Printf(LOG_MAIN, GetStr1(kTxtSummary), check.errors);
    log.Printf(LOG_MAIN, "\n");
    log.CloseAndShow(0, 0);
    MessageDlog(GetStr1(kTxtSummary), check.errors);
    return written != 0 ? -1 : check.errors;
}
