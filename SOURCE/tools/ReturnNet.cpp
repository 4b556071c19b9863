// The return-network construction: return nodes named by the return tag
// and displaced by the offset, heat exchangers between supply and return
// nodes where heat is taken, copies of the pipes and valves between supply
// nodes with their bends and in-line objects, and flow measurement points
// at the new exchangers in state-estimation networks. The condensate traps
// are placed first (TrapInsert.cpp).
#include "SOURCE/tools/ReturnNet.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StatusHooks.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/edit/LinkInput.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/NodeRemove.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/edit/UndoLock.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/netfiles/NetLog.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "SOURCE/tools/ObjOptStatus.h"
#include "SOURCE/tools/ReturnNetParts.h"
#include "SOURCE/tools/ToolObjs.h"
#include "SOURCE/tools/TrapInsert.h"
#include "SOURCE/views/GrafWinRefresh.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>
#include <strings.h>

using namespace tools;

uint16_t gConRuSupplyProject = 0;
uint16_t gConRuReturnProject = 0;

namespace {

constexpr const char* kSrc = "ReturnNet.cpp";
constexpr int kTxtNoObjects = 2767;
constexpr int kTxtStatus = 2873;
constexpr int kTxtNodeProgress = 2874;
constexpr int kTxtLinkProgress = 2875;
constexpr const char* kLogName = "CONRU";
constexpr const char* kRetiredLayer = "Stillgelegt";

std::string Upper(std::string s)
{
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool StartsWithNoCase(const std::string& text, const char* tag)
{
    const size_t n = strnlen(tag, 32);
    if (text.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != std::toupper(static_cast<unsigned char>(tag[i])))
            return false;
    return true;
}

CKnoObj* NodeAt(int32_t no)
{
    CKyxObjArr* nodes = Arr(KNOMNGR);
    return nodes && no > 0 && no <= nodes->Count() ? dynamic_cast<CKnoObj*>(nodes->GetObj(no)) : nullptr;
}

// The node a consumer, meter or house hangs on; null when none.
CKnoObj* NodeOfDependent(CCoreGraficObj* obj)
{
    if (auto* dep = dynamic_cast<CKnoDependentObj*>(obj))
        return dep->KnoObj();
    if (auto* rel = dynamic_cast<CKnoRelatetdObj*>(obj))
        return dynamic_cast<CKnoObj*>(rel->RelatedKno());
    return nullptr;
}

// The project a node's layer name asks for: the title of the first pipe's
// existing layer at the node that is not the retired one.
std::string LayerNameAt(CKnoObj* K)
{
    CKyxObjArr* pipes = Arr(LEIMNGR);
    CNetMngrData* data = gNetzMngr ? gNetzMngr->Data() : nullptr;
    for (int32_t n = 1; pipes && data && n <= pipes->Count(); ++n) {
        auto* pipe = dynamic_cast<CStrObj*>(pipes->GetObj(n));
        if (!Live(pipe) || (pipe->StartKno() != K && pipe->EndKno() != K))
            continue;
        CFldRef layer("LAYER");
        const int32_t id = pipe->GetLong(layer);
        const CProjectRec* rec = id > 0 ? data->ProjectMap().FindID(uint16_t(id)) : nullptr;
        if (rec && strcasecmp(rec->mTitle, kRetiredLayer) != 0)
            return rec->mTitle;
    }
    return {};
}

// The layer of type typ under the layer name; 0 without a name or a free
// layer number.
uint16_t TypeLayer(int typ, const std::string& layerName)
{
    CNetMngrData* data = gNetzMngr ? gNetzMngr->Data() : nullptr;
    if (!data || layerName.empty())
        return 0;
    uint16_t id = 0;
    return data->ProjectMap().GetTypeProject(typ, &id, layerName.c_str()) < 0 ? 0 : id;
}

uint16_t ProjectByTitle(const char* title)
{
    CNetMngrData* data = gNetzMngr ? gNetzMngr->Data() : nullptr;
    if (!data || !title[0])
        return 0;
    auto it = data->ProjectMap().FindTitle(title);
    return it == data->ProjectMap().Projects().end() ? 0 : it->first;
}

int WriteLayer(CGraficObjwDB* obj, uint16_t project)
{
    CFldRef layer("LAYER");
    char text[16];
    std::snprintf(text, sizeof text, "%d", int(project));
    obj->SetStr(layer, text);
    return obj->FlushRec();
}

// The first exchanger (not deleted, not hidden) that joins node K.
CStrObj* ExchangerAt(CKnoObj* K)
{
    CKyxObjArr* arr = Arr(WAEMNGR);
    for (int32_t n = 1; arr && n <= arr->Count(); ++n) {
        auto* e = dynamic_cast<CStrObj*>(arr->GetObj(n));
        if (Live(e) && (e->StartKno() == K || e->EndKno() == K))
            return e;
    }
    return nullptr;
}

// A measurement point of flow at the exchanger E (whose heat is taken by
// P): an existing one is bound to E again, else a new one is placed at E.
// -1 when the measurement points cannot be loaded.
int MakeFlowMeasurePoint(CStrObj* E, CGraficObjwDB* P, const CWorldPoint& offset, const std::string& layerName)
{
    if (PrepareMngrLoad(MEASUREPOINTSMNGR, 1, 0, nullptr) != 0)
        return -1;
    CKyxObjArr* arr = Arr(MEASUREPOINTSMNGR);
    if (!arr)
        return -1;
    for (int32_t n = 1; n <= arr->Count(); ++n) {
        auto* m = dynamic_cast<CMessStellenObj*>(arr->GetObj(n));
        if (!Live(m) || m->mClient.Obj() != E || Text(m, "VALUETYP").rfind('F', 0) != 0)
            continue;
        m->mClient.SetObj(E);
        if (m->mClient.ReadWriteObjRec(m, 1, 0) != 0 || m->FlushRec() != 0)
            return 0;
        m->ReadRec();
        return 0;
    }
    auto* m = dynamic_cast<CMessStellenObj*>(arr->AddObjects(1));
    if (!m)
        return 0;
    if (m->AttachToObj(E, m->DB(), CWorldPoint(0.0, 0.3 * offset.x)) != 0) {
        TraceMsg(0, "%s: no measurement point could be placed at %s %d\n", kSrc, E->TypeName(), int(E->ArrNo()));
        return 0;
    }
    CClientID second(P);
    CFldRef valueTyp("VALUETYP");
    m->SetStr(valueTyp, "F");
    if (second.ReadWriteObjRec(m, 1, 1) != 0 || WriteLayer(m, TypeLayer(MEASUREPOINTSMNGR, layerName)) != 0)
        TraceMsg(0, "%s: the measurement point %d was not written\n", kSrc, int(m->ArrNo()));
    return 0;
}

// Marks the nodes with a heat consumer (bit 8 and 9) and those that need a
// return node (bit 9); gives the consumer, meter or house at P first found.
CGraficObjwDB* FindHeatSourceIn(int mngr, CKnoObj* P)
{
    CKyxObjArr* arr = Arr(mngr);
    for (int32_t n = 1; arr && n <= arr->Count(); ++n) {
        CCoreGraficObj* obj = arr->GetObj(n);
        if (!Live(obj))
            continue;
        CKnoObj* node = NodeOfDependent(obj);
        if (!node)
            continue;
        if (P && node == P)
            return dynamic_cast<CGraficObjwDB*>(obj);
        node->mState |= kMarkBit | kMark2Bit;
    }
    return nullptr;
}

CGraficObjwDB* FindHeatSource(CKnoObj* P)
{
    if (gConRuOptions.WaeFromAbn)
        if (CGraficObjwDB* found = FindHeatSourceIn(ABNMNGR, P))
            return found;
    if (gConRuOptions.WaeFromMeter)
        if (CGraficObjwDB* found = FindHeatSourceIn(METERMNGR, P))
            return found;
    if (gConRuOptions.WaeFromHau)
        if (CGraficObjwDB* found = FindHeatSourceIn(HAUMNGR, P))
            return found;
    return nullptr;
}

// Creates the exchanger from K to R through the link input mode of the
// exchangers; null when refused.
CStrObj* CreateExchanger(CKnoObj* K, CMoveableObj* R)
{
    auto* mode = dynamic_cast<CStrInputMode*>(OpModeAt(WAEMNGR));
    CKyxObjArr* arr = Arr(WAEMNGR);
    auto* r = dynamic_cast<CKyxDrawObj*>(R);
    if (!mode || !arr || !r) {
        TraceMsg(0, "%s: no input mode of the heat exchangers\n", kSrc);
        return nullptr;
    }
    const int32_t before = arr->Count();
    if (mode->CreateStr(K, r, nullptr, nullptr, nullptr) != 0 || arr->Count() <= before) {
        TraceMsg(0, "%s: the exchanger at %s was refused\n", kSrc, NameOf(K).c_str());
        return nullptr;
    }
    return dynamic_cast<CStrObj*>(arr->LastObj());
}

struct NodeRun {
    CWorldPoint offset;
    ConRuNameMap names;
    int returnNodes = 0;
    int exchangers = 0;
    std::string layerName;
};

// One supply node of the node loop; false ends the loop.
bool TreatNode(CKnoObj* K, NodeRun& run)
{
    const bool needsReturn = (K->mState & kMark2Bit) != 0;
    if (!IsSupplyObj(K) || (!gConRuOptions.CreatePipes && !needsReturn))
        return true;
    CStrObj* E = ExchangerAt(K);
    if (std::string name = LayerNameAt(K); !name.empty())
        run.layerName = name;
    const int mode = gConRuOptions.HetExCreateMode;
    const bool wanted = mode == 1 || (mode == 0 && (K->mState & kMarkBit));
    if (!K->HasState(KNOSTATE_FLOWUNKNOWN) && !E && wanted) {
        const Handle k = Handle::Of(K);
        CMoveableObj* R = CreateReturnNode(K, run.offset, run.names, run.returnNodes, nullptr);
        K = k.Get<CKnoObj>();
        if (!R || !K)
            return false;
        E = CreateExchanger(K, R);
        if (!E)
            return false;
        ++run.exchangers;
        if (WriteLayer(E, TypeLayer(WAEMNGR, run.layerName)) != 0)
            TraceMsg(0, "%s: the exchanger %d was not written\n", kSrc, int(E->ArrNo()));
    }
    if (IsSEMedium(gNetzMngr->Medium()) && gConRuOptions.MakeMessPnts && mode == 0 && E)
        if (CGraficObjwDB* P = FindHeatSource(K))
            if (MakeFlowMeasurePoint(E, P, run.offset, run.layerName) != 0)
                return false;
    return true;
}

// Steps 6 to 8 of the run; false when the measurement points could not be
// loaded (the run ends at once).
bool NodeLoop(NodeRun& run, CStatusWindow& status, long total)
{
    CKyxObjArr* nodes = Arr(KNOMNGR);
    // The nodes of the network as it was: return nodes made on the way are
    // not supply nodes to be treated again.
    const int32_t count = nodes->Count();
    for (int32_t n = 1; n <= count; ++n) {
        auto* K = dynamic_cast<CKnoObj*>(nodes->GetObj(n));
        if (!K || K->IsDeleted())
            continue;
        run.names[Upper(NameOf(K))] = n;
        K->mState &= ~(kMarkBit | kMark2Bit);
    }
    (void)FindHeatSource(nullptr);
    CKyxObjArr* gens = Arr(HEATGENERATORMNGR);
    for (int32_t n = 1; gens && n <= gens->Count(); ++n)
        if (auto* g = dynamic_cast<CStrObj*>(gens->GetObj(n)); Live(g))
            for (CCoreGraficObj* end : {g->StartKno(), g->EndKno()})
                if (end)
                    end->mState |= kMark2Bit;
    char line[512];
    for (int32_t n = 1; n <= count; ++n) {
        auto* K = dynamic_cast<CKnoObj*>(nodes->GetObj(n));
        if (!K || K->IsDeleted())
            continue;
        if (n % 10 == 0) {
            std::snprintf(line, sizeof line, GetStr1(kTxtNodeProgress), run.returnNodes, run.exchangers);
            if (status.ShowProgress(0, 0, n, total, line))
                break;
        }
        const bool loaded = !(IsSEMedium(gNetzMngr->Medium()) && gConRuOptions.MakeMessPnts) ||
                            PrepareMngrLoad(MEASUREPOINTSMNGR, 1, 0, nullptr) == 0;
        if (!loaded)
            return false;
        if (!TreatNode(K, run))
            break;
    }
    return true;
}

void FinishRun()
{
    CloseStatusWinIfTemp();
    RefreshEdiWins();
    InvalidateGrafWin();
    gNetzMngr->SetVisibles();
    // The network's writers tell the user themselves what they could not
    // write; the run only notes it.
    if (gNetzMngr->Flush() != 0 || gNetzMngr->SaveProjectList() != 0)
        TraceMsg(0, "%s: the network's tables were not all written\n", kSrc);
}

} // namespace

int IsSupplyObj(CGraficObjwDB* obj)
{
    if (!obj)
        return 0;
    if (gConRuOptions.SupplyMarked) {
        CFldRef supply("SUPPLY");
        return obj->GetLogical(supply) ? 1 : 0;
    }
    return StartsWithNoCase(NameOf(obj), gConRuOptions.SupplyTag) ? 1 : 0;
}

std::string MakeReturnName(const std::string& name, int width)
{
    const std::string supply = gConRuOptions.SupplyTag;
    const std::string ret = gConRuOptions.ReturnTag;
    std::string out = StartsWithNoCase(name, supply.c_str()) ? ret + name.substr(supply.size()) : ret + name;
    if (width <= 0 || int(out.size()) <= width)
        return out;
    out.resize(size_t(width));
    return UniqueNodeName(out, width);
}

CMoveableObj* CreateReturnNode(CMoveableObj* Kobj, const CWorldPoint& offset, ConRuNameMap& names, int& counter,
                               std::string* outName)
{
    auto* K = dynamic_cast<CKnoObj*>(Kobj);
    if (!K)
        return nullptr;
    const std::string retName = MakeReturnName(NameOf(K), FieldWidth(K, "KNAM"));
    if (outName)
        *outName = retName;
    CFldRef supply("SUPPLY");
    K->SetLogical(supply, 1);
    if (auto it = names.find(Upper(retName)); it != names.end()) {
        (void)K->FlushRec();
        return dynamic_cast<CMoveableObj*>(NodeAt(it->second));
    }
    if (K->FlushRec() != 0 || !NodePos(K))
        return nullptr;
    const CWorldPoint* at = NodePos(K);
    const Handle k = Handle::Of(K);
    CKnoObj* R = CreateFreeNode(CWorldPoint(at->x + offset.x, at->y + offset.y));
    K = k.Get<CKnoObj>();
    if (!R || !K)
        return nullptr;
    // The copy takes every field of K, its coordinates too: R's own
    // position goes back into its record.
    CopyObjFields(R, K);
    if (R->StorePos(0) != 0)
        return nullptr;
    CFldRef xs("X_SCHEMA");
    CFldRef ys("Y_SCHEMA");
    const double sx = K->dGetFld(xs);
    const double sy = K->dGetFld(ys);
    if (SetReturnNodeFields(R, retName, K, sx + offset.x, sy + offset.y) != 0)
        return nullptr;
    names[Upper(retName)] = R->ArrNo();
    CFldRef other("OTHERNODE");
    K->SetLong(other, R->ArrNo());
    if (K->FlushRec() != 0)
        return nullptr;
    ++counter;
    return R;
}

CWorldPoint ConRuViewOffset()
{
    const double u = gNetzMngr && gNetzMngr->GenData()->OPTNMETER ? 1.0 : 0.001;
    const double s = gWorldView.Scalx;
    return CWorldPoint(double(gConRuOptions.Offsetx) * u * s, -double(gConRuOptions.Offsety) * u * s);
}

void LookUpConRuProjects()
{
    gConRuSupplyProject = ProjectByTitle(gConRuOptions.SupplyLayer);
    gConRuReturnProject = ProjectByTitle(gConRuOptions.ReturnLayer);
}

void BuildReturnNetwork()
{
    if (!gNetzMngr || !gNetzMngr->mIsOpen)
        return;
    CUndoLock undo;
    for (uint16_t m : {ABNMNGR, KNIMNGR, VENMNGR, METERMNGR, CONDENSREMOVERMNGR})
        if (gNetzMngr->IsTableOpen(m))
            (void)PrepareMngrLoad(m, 1, 0, nullptr);
    CKyxObjArr* nodes = Arr(KNOMNGR);
    CKyxObjArr* pipes = Arr(LEIMNGR);
    for (CKyxObjArr* arr : {nodes, pipes})
        if (!arr || arr->Count() == 0) {
            MessageDlog(GetStr1(kTxtNoObjects), arr ? arr->Name() : "");
            return;
        }
    CKyxObjArr* valves = Arr(VENMNGR);
    const long total = long(nodes->Count()) + pipes->Count() + (valves ? valves->Count() : 0);
    NewObjScope scope;
    CStatusWindow status;
    status.ShowProgress(0, 0, 0, total, GetStr1(kTxtStatus));
    NodeRun run;
    run.offset = ConRuViewOffset();
    (void)InsertCondensateTraps(run.offset);
    if (!NodeLoop(run, status, total))
        return;
    if (WriteCurNetLog(kLogName, GetStr1(kTxtNodeProgress), run.returnNodes, run.exchangers) != 0)
        TraceMsg(0, "%s: the network log record was not written\n", kSrc);
    if (gConRuOptions.CreatePipes) {
        Scoped<int> noCheck(gInsertingTraps, 1);
        for (CKyxObjArr* arr : {pipes, valves})
            if (arr && CopyLinks(arr, run.names, run.offset) != 0)
                TraceMsg(0, "%s: copying the %s stopped at a failure\n", kSrc, arr->Name());
    }
    FinishRun();
}

int CopyLinks(CKyxObjArr* L, ConRuNameMap& names, const CWorldPoint& offset)
{
    LinkKeyMap keys;
    for (int32_t n = 1; n <= L->Count(); ++n) {
        auto* S = dynamic_cast<CStrObj*>(L->GetObj(n));
        if (!S || S->IsDeleted())
            continue;
        (void)S->FlushRec();
        keys[LinkKeyOf(S)] = n;
    }
    const int32_t count = L->Count();
    int created = 0;
    char line[512];
    int result = 0;
    for (int32_t n = 1; n <= count; ++n) {
        auto* S = dynamic_cast<CStrObj*>(L->GetObj(n));
        if (!S || S->IsDeleted())
            continue;
        if (n % 10 == 0) {
            std::snprintf(line, sizeof line, GetStr1(kTxtLinkProgress), L->Name(), created);
            if (BaseStatusProgress(0, 0, n, count, "%s", line))
                break;
        }
        const int r = CopyLink(S, L, names, keys, offset);
        if (r < 0) {
            result = -1;
            break;
        }
        created += r;
    }
    if (WriteCurNetLog(kLogName, GetStr1(kTxtLinkProgress), L->Name(), created) != 0)
        TraceMsg(0, "%s: the network log record was not written\n", kSrc);
    return result;
}

int CopyLinkParallel(CStrObj* S, const CWorldPoint& offset)
{
    auto* A = dynamic_cast<CMoveableObj*>(S ? S->StartKno() : nullptr);
    auto* B = dynamic_cast<CMoveableObj*>(S ? S->EndKno() : nullptr);
    if (!A || !B)
        return -1;
    Scoped<int32_t> noLayers(gConRuOptions.AutoSetLayer, 0);
    return CopyLinkWithDeps(S, A, B, offset);
}
