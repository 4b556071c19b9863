// The pipe division run.
#include "SOURCE/calcrun/PipeDivide.h"
#include "SOURCE/calcrun/PipeToolsPriv.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/edit/NodeInsert.h"
#include "SOURCE/edit/NodeRemove.h"
#include "SOURCE/edit/UndoLock.h"
#include "SOURCE/editor/EdiDlgState.h"
#include "SOURCE/elements/OnStr.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/netfiles/NetLog.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/WorldPoint.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "SOURCE/views/GrafWinRefresh.h"

#include <cstdio>
#include <cstring>

using namespace pipetools;

namespace {

constexpr const char* kSrc = "PipeDivide.cpp";
constexpr int kTxtTitle = 20460;

// The bulk-change flag and the undo lock for the run, and its closing
// lines on every way out: the tool log with the pieces made so far, the
// editors re-read and the map redrawn.
class DivideRun {
public:
    DivideRun() : mBulk(gBulkUpdate) { gBulkUpdate = 1; }
    ~DivideRun()
    {
        (void)WriteToolLog(kTxtTitle, "maxLen = %.1f m: %d %s created", double(gPipeDivideOptions.maxPipeLen),
                           mCreated, GetElementListName(LEIMNGR));
        UpdateAllEdiWins(1);
        InvalidateGrafWin();
        gBulkUpdate = mBulk;
        CloseStatusWinIfTemp();
    }
    DivideRun(const DivideRun&) = delete;
    DivideRun& operator=(const DivideRun&) = delete;

    int mCreated = 0;

private:
    int mBulk;
    CUndoLock mLock{true};
};

// Cuts the first piece of maxLen off the pipe: 0, or -1 when the node
// could not be made, named or inserted.
int CutPipe(CLeiObj* pipe, double len, double maxLen)
{
    const float percent = float(maxLen / len * 100.0);
    CWorldPoint at;
    if (GetPointAtStrPos(&at, pipe, percent, 0) != 0)
        return -1;
    const int part = StrPartAtPercent(pipe, percent, nullptr, nullptr);
    CMoveableObj* node = InsertNodeOnLink(at, KNOMNGR, pipe);
    auto* rec = dynamic_cast<CGraficObjwDB*>(node);
    if (!rec)
        return -1;
    // The next free name after the template of new node names, which
    // moves on with it; a node that cannot be named leaves the pipe again.
    char name[256] = {};
    std::snprintf(name, sizeof name, "%s", gNewObjPrefs.KNam);
    CFldRef knam("KNAM");
    if (Nodes()->MakeUniqueName(name) != 0 || rec->SetStr(knam, name) != 0 || rec->FlushRec() != 0) {
        (void)RemoveNewNode(node);
        return -1;
    }
    if (const size_t n = std::strlen(name); n < sizeof gNewObjPrefs.KNam)
        std::memcpy(gNewObjPrefs.KNam, name, n + 1);
    Nodes()->AddObjLocalID(rec);
    if (SplitLeiAtKno(pipe, Pipes(), node, part, 0) != 0) {
        (void)AssertFailed("InsertNodeToPipe(theLei, theLei->Manager(), newKno, pl->Map()->lastPart, 0) == 0", kSrc,
                           __LINE__);
        return -1;
    }
    return 0;
}

} // namespace

int DivideLongPipes()
{
    if (!Pipes() || !Nodes())
        return -1;
    (void)StatusWinText(0, 0, "%s", ToolTitle(kTxtTitle).c_str());
    DivideRun run;
    const double maxLen = gPipeDivideOptions.maxPipeLen;
    for (int32_t n = 1; n <= Pipes()->Count(); ++n) {
        if (StatusProgress(0, 1, n, Pipes()->Count(), "%d Created", run.mCreated))
            break;
        auto* pipe = dynamic_cast<CLeiObj*>(Pipes()->GetObj(n));
        if (!pipe || pipe->IsDeleted())
            continue;
        const double len = pipe->Length(0, 1);
        if (maxLen >= len)
            continue;
        if (CutPipe(pipe, len, maxLen) != 0)
            return -1;
        ++run.mCreated;
    }
    return 0;
}
