// The pieces of the return-network construction that work on single
// objects: new nodes, their names and fields, and the copy of one link
// with its bends and in-line objects.
#include "SOURCE/tools/ReturnNetParts.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/edit/LinkInput.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/netfiles/ReorgState.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tools/ToolObjs.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

using namespace tools;

namespace {

constexpr const char* kSrc = "ReturnNetParts.cpp";
constexpr int16_t kPipeClass = 1002;
constexpr int16_t kValveClass = 1004;

std::string Upper(std::string s)
{
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

int WriteLayerNo(CGraficObjwDB* obj, uint16_t project)
{
    if (!gConRuOptions.AutoSetLayer)
        return 0;
    CFldRef layer("LAYER");
    char text[16];
    std::snprintf(text, sizeof text, "%d", int(project));
    obj->SetStr(layer, text);
    if (obj->FlushRec() != 0)
        return -1;
    obj->ReadRec();
    return 0;
}

// Whether objects of the type hang on links of manager link: a parent of
// the type, or, for the bends, the parent they are read with.
bool HangsOnLinksOf(CElementDesc* desc, int link)
{
    if (desc->HasParentMngr(link, 0, nullptr))
        return true;
    for (int i = 0; i < desc->ReadParentCount(); ++i)
        if (desc->ReadParent(i) == link)
            return true;
    return false;
}

// The managers whose objects lie on links of L, bends included.
std::vector<CKyxObjArr*> OnLinkMngrs(CKyxObjArr* L)
{
    std::vector<CKyxObjArr*> out;
    for (int i = 1; gNetzMngr && i <= gNetzMngr->mMaxObj; ++i) {
        CKyxObjArr* arr = Arr(i);
        CElementDesc* desc = arr ? arr->Desc() : nullptr;
        if (desc && desc->IsStrDep() && HangsOnLinksOf(desc, L->MngrIndex()) && arr->Count() > 0)
            out.push_back(arr);
    }
    return out;
}

// The objects of arr on link S in their order along it, by number.
std::vector<int32_t> ObjsOnLink(CKyxObjArr* arr, CStrObj* S)
{
    std::vector<std::pair<float, int32_t>> found;
    for (int32_t n = 1; n <= arr->Count(); ++n) {
        auto* dep = dynamic_cast<CStrDepObj*>(arr->GetObj(n));
        if (dep && !dep->IsDeleted() && dep->Lei() == S)
            found.emplace_back(dep->StrPos(), n);
    }
    std::stable_sort(found.begin(), found.end());
    std::vector<int32_t> out;
    for (const auto& f : found)
        out.push_back(f.second);
    return out;
}

// One copied bend or in-line object on N; 0 or -1.
int CopyStrDep(CKyxObjArr* arr, int32_t no, const Handle& N, const CWorldPoint& offset)
{
    auto* o = dynamic_cast<CStrDepObj*>(arr->GetObj(no));
    if (!o)
        return -1;
    const CWorldPoint pos(o->mPos.x + offset.x, o->mPos.y + offset.y);
    const int bendNo = dynamic_cast<CKniObj*>(o) ? dynamic_cast<CKniObj*>(o)->mKniNo : 0;
    auto* copy = dynamic_cast<CStrDepObj*>(arr->AddObjects(1));
    o = dynamic_cast<CStrDepObj*>(arr->GetObj(no)); // the objects may have moved
    auto* link = N.Get<CStrObj>();
    if (!copy || !o || !link || copy->InitNewRec() != 0)
        return -1;
    CopyObjFields(copy, o);
    copy->mPos = pos;
    if (auto* bend = dynamic_cast<CKniObj*>(copy)) {
        if (bend->SetStr(link, bendNo, 0) != 0 || bend->StorePos(1) < 0)
            return -1;
    } else {
        auto* inLine = dynamic_cast<CInLineStrDepObj*>(copy);
        if (copy->AttachToLei(link) != 0 || (inLine && inLine->StoreOffset() != 0))
            return -1;
    }
    CElementDesc* desc = arr->Desc();
    if (desc && desc->LocalIDFld() && arr->NewLocalID(copy, 0) != 0) {
        CFldRef id(desc->LocalIDFld()->Name());
        copy->SetStr(id, "");
    }
    return copy->FlushRec() != 0 ? -1 : 0;
}

int CopyStrDeps(CKyxObjArr* arr, const std::vector<int32_t>& objs, const Handle& N, const CWorldPoint& offset)
{
    for (int32_t no : objs)
        if (CopyStrDep(arr, no, N, offset) != 0) {
            TraceMsg(0, "%s: %s %d could not be copied\n", kSrc, arr->Name(), int(no));
            return -1;
        }
    return 0;
}

} // namespace

NewObjScope::NewObjScope()
    : mNewReqParams(gNewObjPrefs.NewReqParams), mAutoKNam(gNewObjPrefs.AutoKNam), mAutoInsert(gAutoInsert),
      mBulk(gBulkUpdate)
{
    gNewObjPrefs.NewReqParams = 0;
    gNewObjPrefs.AutoKNam = 1;
    gAutoInsert = 1;
    gBulkUpdate = 1;
}

NewObjScope::~NewObjScope()
{
    gNewObjPrefs.NewReqParams = mNewReqParams;
    gNewObjPrefs.AutoKNam = mAutoKNam;
    gAutoInsert = mAutoInsert;
    gBulkUpdate = mBulk;
}

CKnoObj* CreateFreeNode(const CWorldPoint& at)
{
    auto* mode = dynamic_cast<CInputMode*>(OpModeAt(KNOMNGR));
    CKyxObjArr* nodes = Arr(KNOMNGR);
    if (!mode || !nodes) {
        TraceMsg(0, "%s: no node input mode creates the node\n", kSrc);
        return nullptr;
    }
    const int32_t before = nodes->Count();
    if (mode->InsertAt(at, nullptr) != 0 || nodes->Count() <= before)
        return nullptr;
    return dynamic_cast<CKnoObj*>(nodes->LastObj());
}

std::string UniqueNodeName(std::string name, int width)
{
    CKyxObjArr* nodes = Arr(KNOMNGR);
    if (!nodes || !nodes->FindObjByName(name.c_str()))
        return name;
    // A trailing number takes the place of the name's last characters.
    for (int i = 1; i < 100000; ++i) {
        const std::string number = std::to_string(i);
        const size_t keep = width > 0 ? std::min(name.size(), size_t(std::max(0, width - int(number.size())))) : name.size();
        const std::string candidate = name.substr(0, keep) + number;
        if (!nodes->FindObjByName(candidate.c_str()))
            return candidate;
    }
    return {};
}

int SetReturnNodeFields(CKnoObj* R, const std::string& name, CKnoObj* K, double sx, double sy)
{
    CFldRef knam("KNAM");
    CFldRef supply("SUPPLY");
    CFldRef other("OTHERNODE");
    CFldRef xs("X_SCHEMA");
    CFldRef ys("Y_SCHEMA");
    R->SetStr(knam, name.c_str());
    R->SetLogical(supply, 0);
    R->SetLong(other, K->ArrNo());
    if (HasField(R, "X_SCHEMA")) {
        R->SetDouble(xs, sx);
        R->SetDouble(ys, sy);
    }
    if (R->FlushRec() != 0)
        return -1;
    R->ReadRec();
    if (CKyxObjArr* nodes = R->Manager(); nodes && nodes->Desc() && nodes->Desc()->LocalIDFld())
        nodes->AddObjLocalID(R);
    return 0;
}

int AddOffsetBends(CStrKniObj* link, const CWorldPoint& offset)
{
    CKyxObjArr* bends = link ? link->KniMngr() : nullptr;
    if (!bends || !link->StartPos(0) || !link->EndPos(0))
        return -1;
    const Handle l = Handle::Of(link);
    const CWorldPoint ends[] = {*link->StartPos(0), *link->EndPos(0)};
    for (int i = 0; i < 2; ++i) {
        auto* bend = dynamic_cast<CKniObj*>(bends->AddObjects(1));
        auto* owner = l.Get<CStrObj>();
        if (!bend || !owner || bend->InitNewRec() != 0)
            return -1;
        bend->mPos = CWorldPoint(ends[i].x + offset.x, ends[i].y + offset.y);
        if (bend->SetStr(owner, i + 1, 0) != 0 || bend->StorePos(1) < 0 || bend->FlushRec() != 0)
            return -1;
    }
    if (auto* owner = l.Get<CStrKniObj>())
        owner->InvalidateKnis();
    return 0;
}

std::string LinkKeyOf(CStrObj* S)
{
    const std::string parallel = HasField(S, "PARALLEL") ? Text(S, "PARALLEL") : std::string();
    return Upper(BuildStrKey(Text(S, "ANFNAM"), Text(S, "ENDNAM"), parallel));
}

int CopyLink(CStrObj* S, CKyxObjArr* L, ConRuNameMap& names, LinkKeyMap& keys, const CWorldPoint& offset)
{
    auto* A = dynamic_cast<CKnoObj*>(S->StartKno());
    auto* B = dynamic_cast<CKnoObj*>(S->EndKno());
    if (!A || !B || !IsSupplyObj(A) || !IsSupplyObj(B))
        return 0;
    const Handle s = Handle::Of(S);
    const Handle b = Handle::Of(B);
    std::string nameA;
    std::string nameB;
    int counter = 0;
    const Handle a2 = Handle::Of(CreateReturnNode(A, offset, names, counter, &nameA));
    const Handle b2 = Handle::Of(CreateReturnNode(b.Get<CKnoObj>(), offset, names, counter, &nameB));
    S = s.Get<CStrObj>();
    if (!a2.no || !b2.no || !S)
        return 0;
    if (WriteLayerNo(S, gConRuSupplyProject) != 0)
        return -1;
    const std::string parallel = HasField(S, "PARALLEL") ? Text(S, "PARALLEL") : std::string();
    for (const std::string& key :
         {Upper(BuildStrKey(nameA, nameB, parallel)), Upper(BuildStrKey(nameB, nameA, parallel))}) {
        auto it = keys.find(key);
        if (it == keys.end())
            continue;
        auto* existing = dynamic_cast<CGraficObjwDB*>(L->GetObj(it->second));
        return existing && WriteLayerNo(existing, gConRuReturnProject) != 0 ? -1 : 0;
    }
    if (CopyLinkWithDeps(S, a2.Get<CMoveableObj>(), b2.Get<CMoveableObj>(), offset) != 0)
        return -1;
    keys[Upper(BuildStrKey(nameA, nameB, parallel))] = L->Count();
    return 1;
}

int CopyLinkWithDeps(CStrObj* S, CMoveableObj* A, CMoveableObj* B, const CWorldPoint& offset)
{
    CKyxObjArr* L = S ? S->Manager() : nullptr;
    auto* mode = L ? dynamic_cast<CStrInputMode*>(OpModeAt(L->MngrIndex())) : nullptr;
    auto* a = dynamic_cast<CKyxDrawObj*>(A);
    auto* b = dynamic_cast<CKyxDrawObj*>(B);
    if (!mode || !a || !b)
        return -1;
    const Handle s = Handle::Of(S);
    const int16_t cls = S->Typ();
    std::vector<std::pair<CKyxObjArr*, std::vector<int32_t>>> deps;
    if (cls == kPipeClass)
        for (CKyxObjArr* arr : OnLinkMngrs(L))
            deps.emplace_back(arr, ObjsOnLink(arr, S));
    const int32_t before = L->Count();
    if (mode->CreateStr(a, b, nullptr, nullptr, S) != 0 || L->Count() <= before)
        return -1;
    const Handle n = Handle::Of(L->LastObj());
    auto* N = n.Get<CStrObj>();
    S = s.Get<CStrObj>();
    if (!N || !S || N->FlushRec() != 0)
        return -1;
    if (cls == kPipeClass) {
        if (WriteLayerNo(S, gConRuSupplyProject) != 0 || WriteLayerNo(N, gConRuReturnProject) != 0)
            return -1;
        CElementDesc* desc = L->Desc();
        if (desc && desc->LocalIDFld() && gNewObjPrefs.StrangNo[0] && gNewObjPrefs.StrangNo[0] != ' ')
            (void)L->NewLocalID(N, 0);
        for (const auto& [arr, objs] : deps)
            if (CopyStrDeps(arr, objs, n, offset) != 0)
                return -1;
    }
    if (cls == kValveClass)
        N->ReadRec();
    if (auto* link = n.Get<CStrObj>())
        link->RecordChanged(2);
    return 0;
}
