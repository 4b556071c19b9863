// Parallel copies of the selected pipes into a layer: each pipe gets a
// copy beside it at the user's parallel offset, the copy goes into the
// chosen layer and keeps the pipe's strand number as its old one, and the
// pipe itself is moved into the layer and hidden from the project view.
#include "SOURCE/tools/ExtraTools.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/elemdlg/LayerLists.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tools/ReturnNetParts.h"
#include "SOURCE/tools/ToolObjs.h"
#include "SOURCE/views/GrafWinRefresh.h"

#include <cmath>
#include <cstdio>
#include <vector>

using namespace tools;

namespace {

constexpr const char* kSrc = "ExtraToolsLinks.cpp";
constexpr int kTxtNoPipe = 3387;
constexpr int kTxtNoField = 3584;
constexpr int kTxtAsk = 3671;

// The offset of the copy in view coordinates: the parallel distance along
// the pipe's normal.
CWorldPoint NormalOffset(CStrObj* pipe)
{
    const CWorldPoint* a = pipe->StartPos(0);
    const CWorldPoint* b = pipe->EndPos(0);
    if (!a || !b)
        return {};
    const double dx = b->x - a->x;
    const double dy = b->y - a->y;
    const double len = std::hypot(dx, dy);
    if (len <= 0)
        return {};
    const double unit = gNetzMngr->GenData()->OPTNMETER ? 1.0 : 0.001;
    const double d = double(gUserSizes.NewParallOff) * unit * gWorldView.Scalx;
    return CWorldPoint(-dy / len * d, dx / len * d);
}

int WriteLayerKey(CGraficObjwDB* obj, int key)
{
    CFldRef layer("LAYER");
    char text[16];
    std::snprintf(text, sizeof text, "%d", key);
    obj->SetStr(layer, text);
    return obj->FlushRec();
}

// One pipe: its copy, the layer of both; -1 when the copy failed.
int CopyOne(int32_t pipeNo, int key)
{
    const Handle h{LEIMNGR, pipeNo};
    auto* pipe = h.Get<CStrObj>();
    const CWorldPoint off = NormalOffset(pipe);
    const std::string strand = Text(pipe, "STRANGNR");
    CKyxObjArr* pipes = Arr(LEIMNGR);
    if (CopyLinkParallel(pipe, off) != 0)
        return -1;
    auto* copy = dynamic_cast<CStrKniObj*>(pipes->LastObj());
    pipe = h.Get<CStrObj>();
    if (!copy || !pipe)
        return -1;
    if (copy->CountKnis() == 0 && AddOffsetBends(copy, off) != 0)
        TraceMsg(0, "%s: the copy of pipe %d keeps no bends\n", kSrc, int(pipeNo));
    copy = dynamic_cast<CStrKniObj*>(pipes->LastObj());
    CFldRef projOff("PROJEKTOFF");
    pipe->SetStr(projOff, "-");
    if (HasField(copy, "STRANGOLD")) {
        CFldRef old("STRANGOLD");
        copy->SetStr(old, strand.c_str());
    }
    if (WriteLayerKey(pipe, key) != 0 || WriteLayerKey(copy, key) != 0)
        return -1;
    pipe->RecordChanged(0);
    copy->RecordChanged(0);
    return 0;
}

} // namespace

void CmdCopyParallelToLayer()
{
    CKyxObjArr* pipes = Arr(LEIMNGR);
    if (!pipes)
        return;
    std::vector<int32_t> selected;
    for (int32_t n = 1; n <= pipes->Count(); ++n)
        if (auto* p = dynamic_cast<CStrObj*>(pipes->GetObj(n)); Live(p) && p->Selected())
            selected.push_back(n);
    if (selected.empty()) {
        MessageDlog(GetStr1(kTxtNoPipe), pipes->Name());
        return;
    }
    if (!HasField(dynamic_cast<CGraficObjwDB*>(pipes->GetObj(selected[0])), "PROJEKTOFF")) {
        MessageDlog(GetStr1(kTxtNoField), "PROJEKTOFF", pipes->Name());
        return;
    }
    if (PrepareMngrLoad(KNIMNGR, 1, 0, nullptr) != 0) {
        InvalidateGrafWin();
        return;
    }
    int key = 0;
    if (SelectLayerDlog(&key, 0) != 1)
        return;
    const CProjectRec* proj = gNetzMngr->Data() ? gNetzMngr->Data()->ProjectMap().FindID(uint16_t(key)) : nullptr;
    if (!proj) {
        AssertFailed("proj", kSrc, __LINE__);
        return;
    }
    if (AskOkCancel(GetStr1(kTxtAsk), int(selected.size()), proj->mTitle, proj->mTitle, proj->mTitle) != 1)
        return;
    {
        NewObjScope created;
        Scoped<int32_t> lengths(gOptn.UpdateLeiLengthOnMove, 0);
        for (int32_t n : selected)
            if (CopyOne(n, key) != 0) {
                TraceMsg(0, "%s: pipe %d could not be copied\n", kSrc, int(n));
                break;
            }
    }
    gNetzMngr->SetVisibles();
    InvalidateGrafWin();
    RefreshEdiWins();
}
