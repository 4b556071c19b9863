// Node reduction: the driver over the nodes, the merge decision and the
// final identifiers of the absorbed pipes.
#include "SOURCE/tools/NodeReductPasses.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/StatusEmail.h"
#include "SOURCE/netmodel/KnoConList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/edit/NodeInsert.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/OneObjFld.h"
#include "SOURCE/tools/NodeReductMerge.h"
#include "SOURCE/tools/NodeReductText.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

namespace {

constexpr uint16_t kRulesMngr = 84;
constexpr int kDiffTextSize = 512;
constexpr const char* kSubPassLabels[] = {"[Normal Pipes]", "[Dead Ends]", "[Connected]"};

// The state of one run over one link manager.
struct Reduction {
    CKyxObjArr* links = nullptr;
    CKyxObjArr* knos = nullptr;
    CKyxObjArr* bends = nullptr;
    std::set<int32_t> protectedKnos;
    std::set<int32_t> protectedLinks;
    int counter = 0;
    int pass = 0;
    int bendsNotMade = 0;
};

CKyxObjArr* Mngr(uint16_t m)
{
    return gNetzMngr ? gNetzMngr->Obj(m) : nullptr;
}

CFldMap* FldMapOf(CGraficObjwDB* obj)
{
    return obj && obj->Manager() ? obj->Manager()->mFldMap.get() : nullptr;
}

// The text without the blanks around it.
std::string Trimmed(const char* text)
{
    std::string s(text ? text : "");
    s.erase(s.find_last_not_of(' ') + 1);
    s.erase(0, s.find_first_not_of(' ') == std::string::npos ? s.size() : s.find_first_not_of(' '));
    return s;
}

bool IsBlankName(const char* name)
{
    return std::strspn(name, " .\t\r\n") == std::strlen(name);
}

// The match field's number in the pipe table, 0 when it has none.
int16_t MatchFldNo()
{
    CKyxObjArr* pipes = Mngr(LEIMNGR);
    CKyxDbObj* db = pipes ? pipes->DB() : nullptr;
    return db ? db->FldNo(gNetReductOptions.StrFldMatchName) : 0;
}

// Loads the objects of a type whose table the network has; a type the
// network does not keep stays as it is.
void LoadMngr(uint16_t m)
{
    CKyxObjArr* arr = Mngr(m);
    if (!arr || !arr->DB() || !arr->DB()->HasFile())
        return;
    int loaded = 0;
    (void)PrepareMngrLoad(m, 0, 0, &loaded);
}

template <class F>
void ForLive(CKyxObjArr* arr, F fn)
{
    for (int32_t n = 1; arr && n <= arr->Count(); ++n)
        if (CCoreGraficObj* obj = arr->GetObj(n); obj && !obj->IsDeleted() && !obj->IsStateHidden())
            fn(obj);
}

void CollectConsumerNodes()
{
    for (uint16_t m : {ABNMNGR, METERMNGR}) {
        CKyxObjArr* arr = Mngr(m);
        for (int32_t n = 1; arr && n <= arr->Count(); ++n) {
            CCoreGraficObj* obj = arr->GetObj(n);
            if (!obj || obj->IsDeleted())
                continue;
            if (auto* dep = dynamic_cast<CKnoDependentObj*>(obj)) {
                if (CCoreGraficObj* kno = dep->mKnoLink.TargetObj(); kno && dep->mKnoLink.IsLinked())
                    ReductConsNodes().insert(kno->ArrNo());
            } else if (auto* rel = dynamic_cast<CKnoRelatetdObj*>(obj)) {
                if (CCoreGraficObj* kno = rel->RelatedKno())
                    ReductConsNodes().insert(kno->ArrNo());
            }
        }
    }
}

void Protect(Reduction& r, CCoreGraficObj* target, CCoreGraficObj* by)
{
    if (!target)
        return;
    if (target->Manager() == r.knos)
        r.protectedKnos.insert(target->ArrNo());
    else if (target->Manager() == r.links)
        r.protectedLinks.insert(target->ArrNo());
    else
        return;
    LogProtectedByRef(target, by);
}

void ProtectReferenced(Reduction& r)
{
    ForLive(Mngr(MEASUREPOINTSMNGR), [&](CCoreGraficObj* obj) {
        if (auto* mp = dynamic_cast<CMessStellenObj*>(obj); mp && mp->mClient.ObjExists())
            Protect(r, mp->mClient.Obj(), obj);
    });
    for (uint16_t m : {EVENTMNGR, kRulesMngr}) {
        CKyxObjArr* arr = Mngr(m);
        for (int32_t n = 1; arr && n <= arr->Count(); ++n) {
            auto* linked = dynamic_cast<CObjFieldLinkedObj*>(arr->GetObj(n));
            if (linked && !linked->IsDeleted() && linked->mClientIDEx.ObjExists())
                Protect(r, linked->mClientIDEx.Obj(), linked);
        }
    }
}

bool IsClosedLink(CStrObj* link)
{
    if (auto* lei = dynamic_cast<CLeiObj*>(link))
        return lei->IsClosed() != 0;
    return link->IsShutOff() != 0;
}

void ProtectClosedLinkEnds(Reduction& r)
{
    ForLive(r.links, [&](CCoreGraficObj* obj) {
        auto* link = dynamic_cast<CStrObj*>(obj);
        if (!link || !IsClosedLink(link))
            return;
        Protect(r, link->StartKno(), link);
        Protect(r, link->EndKno(), link);
    });
}

// The links at the node in the connection list.
std::vector<CStrObj*> LinksAt(int32_t kNo)
{
    std::vector<CStrObj*> out;
    for (int32_t i = 0; i < gKnoConList.ConCount(kNo); ++i)
        if (auto* link = dynamic_cast<CStrObj*>(gKnoConList.ConListGetObj(kNo, i)))
            out.push_back(link);
    return out;
}

// Whether the node may be removed at all: no inflow (a consumer node that
// may move may have a negative one), no special state, no bar, and no
// consumer unless consumers may move.
bool NodePasses(CKnoObj* k)
{
    const bool consNode = ReductConsNodes().count(k->ArrNo()) != 0;
    const bool movable = consNode && gNetReductOptions.MoveConsToOtherNode;
    if (consNode && !movable)
        return false;
    CFldMap* map = FldMapOf(k);
    const double inflow = map ? k->dGetFld((*map)[CFldMap::kFlow]) : 0;
    if (!(inflow == 0 || (inflow < 0 && movable)))
        return false;
    if (k->HasState(KNOSTATE_FLOWUNKNOWN | KNOSTATE_PRESSFIXED | KNOSTATE_DISCONNECT))
        return false;
    return k->IsBar() == 0;
}

int Connections(CKnoObj* k, bool withConsumers)
{
    return k->CountConnectedObjs(0, 1, 0, 0, 1, withConsumers ? 1 : 0, 1, 0, 0, 0);
}

CCoreGraficObj* OtherEnd(CStrObj* link, CCoreGraficObj* k)
{
    return link->mStart.IsLinkedTo(k) ? link->EndKno() : link->StartKno();
}

void DeleteLink(Reduction& r, CStrObj* link)
{
    (void)RemoveStrFromGlobalConList(link, link->ArrNo());
    const int saved = gDontAskDelete;
    gDontAskDelete = 1;
    const int failed = link->Delete();
    gDontAskDelete = saved;
    if (failed != 0) {
        CurLogPrintf(LOG_ERROR, "%s %d: could not be deleted.\n", link->TypeName(), int(link->ArrNo()));
        return;
    }
    ++r.counter;
    CurLogPrintf(LOG_MAIN, GetStr1(TXT_REDUCT_PARALLEL_GONE), link->TypeName(), int(link->ArrNo()));
}

// Sub-pass 2: K joins only links; A is merged with each further link W in
// turn unless parallel links would result (they are deleted instead when
// that is allowed).
void ExamineConnected(Reduction& r, CKnoObj* k)
{
    std::vector<CStrObj*> e = LinksAt(k->ArrNo());
    const size_t m = e.size();
    if (m < 3 || Connections(k, true) != int(m))
        return;
    CStrObj* a = e[0];
    for (size_t i = 1; i < e.size(); ++i) {
        CStrObj* w = e[i];
        if (r.protectedLinks.count(w->ArrNo()))
            continue;
        CCoreGraficObj* fa = OtherEnd(a, k);
        CCoreGraficObj* fw = OtherEnd(w, k);
        if (fa == fw)
            continue;
        std::vector<CStrObj*> parallels;
        for (CStrObj* x : e) {
            if ((x != a && OtherEnd(x, k) == fa) || (x != w && OtherEnd(x, k) == fw))
                parallels.push_back(x);
        }
        if (fa && fa->Manager() == r.knos)
            for (CStrObj* x : LinksAt(fa->ArrNo()))
                if (OtherEnd(x, fa) == fw)
                    parallels.push_back(x);
        if (!parallels.empty() && !gNetReductOptions.DontMindParallels) {
            CurLogPrintf(LOG_MAIN, GetStr1(TXT_REDUCT_PARALLELS), k->TypeName(), int(k->ArrNo()));
            continue;
        }
        if (TryMergeStrs(k, a, w, r.links, r.bends, 2)) {
            ++r.counter;
            std::set<CStrObj*> done;
            for (CStrObj* x : parallels)
                if (!x->IsDeleted() && done.insert(x).second)
                    DeleteLink(r, x);
        }
        e = LinksAt(k->ArrNo());
        if (e.empty() || e[0] != a)
            return;
    }
}

void ExamineNode(Reduction& r, CKnoObj* k, int subPass)
{
    if (gNetReductOptions.UseNodeSelection && !k->Selected())
        return;
    const std::vector<CStrObj*> e = LinksAt(k->ArrNo());
    if (e.empty())
        return;
    CStrObj* a = e[0];
    if (r.protectedKnos.count(k->ArrNo()) || r.protectedLinks.count(a->ArrNo()) || a->IsInactive())
        return;
    if (!NodePasses(k)) {
        if (subPass == 0 && r.pass == 0)
            CurLogPrintf(LOG_MAIN, GetStr1(TXT_REDUCT_NODE_KEPT), k->TypeName(), int(k->ArrNo()));
        return;
    }
    const int count = Connections(k, !gNetReductOptions.MoveConsToOtherNode);
    if (subPass == 0 && count == 2 && e.size() == 2 && !r.protectedLinks.count(e[1]->ArrNo())) {
        if (TryMergeStrs(k, a, e[1], r.links, r.bends, 0))
            ++r.counter;
    } else if (subPass == 1 && count == 1 && e.size() == 1) {
        if (DeleteDeadEnd(k, a))
            ++r.counter;
    } else if (subPass == 2) {
        ExamineConnected(r, k);
    }
}

// One walk over the nodes; false when the user cancelled it.
void WalkNodes(Reduction& r, int subPass)
{
    CurLogPrintf(LOG_MAIN, "\n%s\n", kSubPassLabels[subPass]);
    for (int32_t n = 1; n <= r.knos->Count(); ++n) {
        auto* k = dynamic_cast<CKnoObj*>(r.knos->GetObj(n));
        if (!k || k->IsDeleted() || k->IsStateHidden())
            continue;
        if (gStatusWindow && StatusProgress(10, 0, n, r.knos->Count(), GetStr1(TXT_REDUCT_PROGRESS), r.counter,
                                            r.knos->Name(), kSubPassLabels[subPass], r.pass))
            break;
        ExamineNode(r, k, subPass);
    }
    StatusAddPos(r.knos->Count());
}

void RunPasses(Reduction& r)
{
    for (r.pass = 0;; ++r.pass) {
        if (r.pass > 0)
{
            CurLogPrintf(LOG_MAIN, "\n###");
            CurLogPrintf(LOG_MAIN, GetStr1(TXT_REDUCT_PASS), r.pass);
        }
        const int before = r.counter;
        WalkNodes(r, 0);
        if (gNetReductOptions.DeleteDeadEnds)
            WalkNodes(r, 1);
        if (gNetReductOptions.ReductConnected)
            WalkNodes(r, 2);
        if (r.counter == before)
            return;
        ClearGlobalConList();
        (void)BuildGlobalConList(int16_t(r.knos->MngrIndex()), int16_t(r.links->MngrIndex()));
        StatusResetPos();
    }
}

// Every absorbed pipe gets the identifier of the pipe that finally took it.
void WriteNewIds()
{
    CKyxObjArr* pipes = Mngr(LEIMNGR);
    if (!pipes)
        return;
    StatusResetPos();
    StatusSetMax(pipes->Count());
    CFldRef newId("NEWID");
    const auto& chain = ReductIdChain();
    for (int32_t n = 1; n <= pipes->Count(); ++n) {
        auto* pipe = dynamic_cast<CGraficObjwDB*>(pipes->GetObj(n));
        if (!pipe || !pipe->IsDeleted())
            continue;
        (void)StatusProgress(1000, 0, n, pipes->Count(), "%s", GetStr1(TXT_REDUCT_NEWIDS));
        CFldMap* map = FldMapOf(pipe);
        char buf[256] = {};
        std::string key = map ? Trimmed(pipe->GetStr((*map)[CFldMap::kZolvexID], buf)) : "";
        if (!chain.count(key))
            key = Trimmed(pipe->GetStr(newId, buf));
        if (!chain.count(key))
            continue;
        bool looped = false;
        const std::string last = FollowIdChain(chain, key, &looped);
        if (looped)
            CurLogPrintf(LOG_ERROR, "%s %d: the identifier \"%s\" repeats in the chain of merged pipes.\n",
                         pipe->TypeName(), int(n), key.c_str());
        pipe->SetStr(newId, last.c_str());
        if (pipe->FlushRec() != 0)
            CurLogPrintf(LOG_ERROR, "%s %d: NEWID could not be written.\n", pipe->TypeName(), int(n));
    }
}

// The name of a type, also when the network holds none of its objects.
const char* TypeNameOf(const CKyxObjArr& m)
{
    if (*m.Name() == 0 && gElementMngr)
        if (const CElementDesc* desc = gElementMngr->Get(uint16_t(m.MngrIndex())))
            return desc->Name();
    return m.Name();
}

// The closing text names bends only when every removed node became one.
void Report(Reduction& r)
{
    const bool bends = gNetReductOptions.InsertKNI && r.bendsNotMade == 0;
    const int text = bends ? TXT_REDUCT_RESULT_BENDS : TXT_REDUCT_RESULT;
    (void)SendStatusEmail(GetStr1(TXT_REDUCT_TITLE), 0, nullptr, GetStr2(text), r.counter, TypeNameOf(*r.knos));
}

// Merges whose removed node could not become a bend (the network's bend
// table does not open) are told once, after the run, not at every merge.
void TellBendsNotMade(const Reduction& r)
{
    if (r.bendsNotMade == 0)
        return;
    CurLogPrintf(LOG_ERROR, "%d merges without their bend: the bend table does not open.\n", r.bendsNotMade);
    MessageDlog(GetStr1(TXT_REDUCT_NO_BENDS), r.bends ? r.bends->NameStem() : "");
}

// Which of two links may be absorbed by their fields, and the fields in
// which they differ.
struct MergeVerdict {
    bool aMayGo = true;
    bool bMayGo = true;
    std::string diff;
};

bool IsBlankValue(const char* text)
{
    return std::strspn(text, " ") == std::strlen(text);
}

void AppendDiff(MergeVerdict& v, CGraficObjwDB* a, int16_t no, const char* va, const char* vb)
{
    char part[kDiffTextSize] = {};
    std::snprintf(part, sizeof part, "%s (\"%s\" <-> \"%s\"); ", a->DB()->FldLabel(no), va, vb);
    v.diff.append(part);
    if (v.diff.size() > kDiffTextSize - 1)
        v.diff.resize(kDiffTextSize - 1);
}

// One list of fields, field by field. A field one link leaves empty lets
// that link go when links that differ so may merge; any other difference
// ends the list and lets neither go.
void CompareList(CGraficObjwDB* a, CGraficObjwDB* b, const std::vector<CFldRef*>& refs, MergeVerdict& v)
{
    CKyxDbObj* db = a->DB();
    for (CFldRef* ref : refs) {
        const int16_t no = db ? ref->GetFldNoInDB(db) : 0;
        if (no <= 0 || SameFldValue(a, b, no))
            continue;
        char va[256] = {};
        char vb[256] = {};
        a->GetStr(no, va);
        b->GetStr(no, vb);
        if (gNetReductOptions.ReductNoPara) {
            const bool numeric = db->FldIsNum(no, 0) != 0;
            const bool aEmpty = numeric ? a->dGetFld(no) == 0 : IsBlankValue(va);
            const bool bEmpty = numeric ? b->dGetFld(no) == 0 : IsBlankValue(vb);
            if (aEmpty) {
                v.bMayGo = false;
                continue;
            }
            if (bEmpty) {
                v.aMayGo = false;
                continue;
            }
        }
        AppendDiff(v, a, no, Trimmed(va).c_str(), Trimmed(vb).c_str());
        v.aMayGo = false;
        v.bMayGo = false;
        return;
    }
}

void LogNotMerged(CStrObj* a, CStrObj* b, const std::string& diff, float lenA, float lenB)
{
    CurLogPrintf(LOG_MAIN, GetStr1(TXT_REDUCT_NOT_MERGED), a->TypeName(), int(a->ArrNo()), b->TypeName(),
                 int(b->ArrNo()));
    CFldMap* map = FldMapOf(a);
    CKyxDbObj* db = a->DB();
    const int16_t no = map && db ? (*map)[CFldMap::kRorl].GetFldNoInDB(db) : 0;
    OneObjFld desc;
    if (no > 0)
        (void)db->FillFldDesc(no, &desc);
    CurLogPrintf(LOG_MAIN, "    %s %s=%.1f/%.1f%s\n", diff.c_str(), no > 0 ? db->FldLabel(no) : "RORL", lenA, lenB,
                 desc.Unit);
}

void ClearWorkingState()
{
    ReductIdChain().clear();
    ReductConsNodes().clear();
    ReductBendsNotMade() = 0;
}

} // namespace

std::string FollowIdChain(const std::map<std::string, std::string>& chain, const std::string& start, bool* looped)
{
    std::set<std::string> seen{start};
    std::string at = start;
    *looped = false;
    for (auto it = chain.find(at); it != chain.end(); it = chain.find(at)) {
        if (!seen.insert(it->second).second) {
            *looped = true;
            return it->second;
        }
        at = it->second;
    }
    return at;
}

void LogProtectedByRef(CCoreGraficObj* obj, CCoreGraficObj* by)
{
    CurLogPrintf(LOG_MAIN, GetStr1(TXT_REDUCT_PROTECTED), obj->TypeName(), int(obj->ArrNo()), by->TypeName(),
                 int(by->ArrNo()));
}

int TryMergeStrs(CKnoObj* k, CStrObj* a, CStrObj* b, CKyxObjArr* links, CKyxObjArr* bends, int subPass)
{
    if ((a->StartKno() == b->StartKno() && a->EndKno() == b->EndKno()) ||
        (a->EndKno() == b->StartKno() && a->StartKno() == b->EndKno()))
        return 0;
    MergeVerdict v;
    CFldMap* map = FldMapOf(a);
    if (map) {
        std::vector<CFldRef*> list1;
        for (int entry : {CFldMap::kMaterial, CFldMap::kDm, CFldMap::kRau, CFldMap::kZeta, CFldMap::kTu,
                          CFldMap::kRohrTyp})
            list1.push_back(&(*map)[entry]);
        CompareList(a, b, list1, v);
    }
    if (links->MngrIndex() == LEIMNGR) {
        static CFldRef list2[] = {CFldRef("WTAUSCH"),  CFldRef("LOADPERMET"), CFldRef("CONDIVERS"),
                                  CFldRef("CABLETYP"), CFldRef("SYSTEME"),    CFldRef("BAUJAHR")};
        std::vector<CFldRef*> refs;
        for (CFldRef& ref : list2)
            refs.push_back(&ref);
        CompareList(a, b, refs, v);
    }
    const float lenA = map ? a->GetFloat((*map)[CFldMap::kRorl]) : 0.0f;
    const float lenB = map ? b->GetFloat((*map)[CFldMap::kRorl]) : 0.0f;
    const float ignore = gNetReductOptions.IgnoreParmsBelowDist;
    if (lenA != 0 && lenA <= ignore)
        v.aMayGo = true;
    if (lenB != 0 && lenB <= ignore)
        v.bMayGo = true;
    if (!IsBlankName(gNetReductOptions.StrFldMatchName) && MatchFldNo() > 0) {
        CFldRef match(gNetReductOptions.StrFldMatchName);
        if (!SameFldRefValue(a, b, match))
            return 0;
    }
    if (a->IsInactive() || b->IsInactive() || !a->mStart.IsLinked() || !a->mEnd.IsLinked() ||
        !b->mStart.IsLinked() || !b->mEnd.IsLinked())
        return 0;
    bool absorbA = v.aMayGo && CheckReductGeometry(a, k, b, subPass);
    const bool absorbB = v.bMayGo && CheckReductGeometry(b, k, a, subPass);
    if (links->MngrIndex() == LEIMNGR && absorbA && absorbB) {
        CFldRef trasse("TRASSE");
        const double ta = a->dGetFld(trasse);
        const double tb = b->dGetFld(trasse);
        if (ta != 0 && (tb == 0 || ta < tb))
            absorbA = false;
    }
    if (absorbA) {
        (void)MergeStrsAtKno(a, k, b, links, bends);
        return 1;
    }
    if (absorbB) {
        (void)MergeStrsAtKno(b, k, a, links, bends);
        return 1;
    }
    if (!v.aMayGo && !v.bMayGo)
        LogNotMerged(a, b, v.diff, lenA, lenB);
    return 0;
}

void ReduceNodes(int linkMngr)
{
    ClearWorkingState();
    Reduction r;
    r.links = Mngr(uint16_t(linkMngr));
    r.knos = Mngr(linkMngr == HLEIMNGR ? HKNOMNGR : KNOMNGR);
    r.bends = Mngr(linkMngr == HLEIMNGR ? HKNIMNGR : KNIMNGR);
    if (!r.links || !r.knos)
        return;
    if (!IsBlankName(gNetReductOptions.StrFldMatchName) && MatchFldNo() <= 0) {
        gUnattendedRun = 0;
        MessageDlog(GetStr1(TXT_REDUCT_NO_FIELD), gNetReductOptions.StrFldMatchName);
        return;
    }
    (void)LoadRelatedMngrs(linkMngr);
    for (uint16_t m : {MEASUREPOINTSMNGR, EVENTMNGR, kRulesMngr, ABNMNGR, HAUMNGR, METERMNGR})
        LoadMngr(m);
    ClearGlobalConList();
    (void)BuildGlobalConList(int16_t(r.knos->MngrIndex()), int16_t(r.links->MngrIndex()));
    const long count = r.knos->Count();
    const long total = count * (1 + (gNetReductOptions.DeleteDeadEnds ? 1 : 0) +
                                (gNetReductOptions.ReductConnected ? 1 : 0));
    const bool ownWindow = gStatusWindow == nullptr;
    (void)StatusWinText(1, int(total), GetStr1(TXT_REDUCT_STATUS), TypeNameOf(*r.knos));
    CurLogPrintf(LOG_MAIN, "\n\n");
    CurLogPrintf(LOG_MAIN, GetStr1(TXT_REDUCT_STATUS), TypeNameOf(*r.knos));
    CurLogPrintf(LOG_MAIN, "\n\n");
    if (r.knos->MngrIndex() == KNOMNGR)
        CollectConsumerNodes();
    ProtectReferenced(r);
    if (gNetReductOptions.ReductConnected)
        ProtectClosedLinkEnds(r);
    RunPasses(r);
    WriteNewIds();
    ClearGlobalConList();
    if (ownWindow)
        CloseStatusWin(0);
    r.bendsNotMade = ReductBendsNotMade();
    ClearWorkingState();
    TellBendsNotMade(r);
    Report(r);
}
