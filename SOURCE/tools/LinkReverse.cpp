// Turning links round: the ends change places, the directed values change
// sign or swap, the bends are numbered from the other end and the objects
// on a pipe keep their place while their share along it mirrors. Every
// condition is checked before the first change, so a refused reversal
// leaves the link as it was.
#include "SOURCE/tools/ExtraTools.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tools/ToolObjs.h"
#include "SOURCE/views/GrafWinRefresh.h"

#include <cctype>
#include <string>
#include <vector>

using namespace tools;

namespace {

constexpr const char* kSrc = "LinkReverse.cpp";
constexpr int kTxtAsk = 3656;
constexpr int kTxtDone = 3657;
constexpr int kTxtFailed = 3658;
constexpr int16_t kHydrantClass = 1032;

void Negate(CGraficObjwDB* obj, const char* name)
{
    if (!HasField(obj, name))
        return;
    CFldRef ref(name);
    obj->SetDouble(ref, -obj->dGetFld(ref));
}

void SwapDoubles(CGraficObjwDB* obj, const char* a, const char* b)
{
    if (!HasField(obj, a) || !HasField(obj, b))
        return;
    CFldRef ra(a);
    CFldRef rb(b);
    const double va = obj->dGetFld(ra);
    obj->SetDouble(ra, obj->dGetFld(rb));
    obj->SetDouble(rb, va);
}

void SwapTexts(CGraficObjwDB* obj, const char* a, const char* b)
{
    CFldRef ra(a);
    CFldRef rb(b);
    SwapStrFlds(obj, ra, rb);
}

// The bends of a link in chain order; false when the chain does not hold
// as many bends as the link counts.
bool CollectBends(CLeiObj* lei, std::vector<CKniObj*>& bends)
{
    const int count = lei->CountKnis();
    for (CKniObj* b = lei->FirstKni(); b && int(bends.size()) <= count; b = dynamic_cast<CKniObj*>(b->Next()))
        bends.push_back(b);
    if (int(bends.size()) != count) {
        InternalError("x == theLei->KniCount()", int(bends.size()), kSrc, __LINE__);
        return false;
    }
    return true;
}

// The bend that stood at place k gets number n - k: first all get n,
// then each is put back into the chain with its new number.
int RenumberBends(CLeiObj* lei, const std::vector<CKniObj*>& bends)
{
    const int n = int(bends.size());
    for (CKniObj* b : bends)
        b->SetStrPos(float(n));
    for (int k = 0; k < n; ++k)
        if (bends[size_t(k)]->SetStr(lei, n - k, 0) != 0 || bends[size_t(k)]->FlushRec() != 0)
            return -1;
    lei->InvalidateKnis();
    return 0;
}

// Objects on the pipe stay where they are: their share along the reversed
// pipe is taken anew; hydrants draw on the other side.
int MirrorOnPipe(CLeiObj* lei)
{
    CKyxObjArr* own = lei->Manager();
    for (int i = 1; gNetzMngr && i <= gNetzMngr->mMaxObj; ++i) {
        CKyxObjArr* arr = Arr(i);
        CElementDesc* desc = arr ? arr->Desc() : nullptr;
        if (!desc || !desc->IsStrDep() || !desc->HasParentMngr(own->MngrIndex(), 0, nullptr))
            continue;
        for (int32_t n = 1; n <= arr->Count(); ++n) {
            auto* dep = dynamic_cast<CInLineStrDepObj*>(arr->GetObj(n));
            if (!dep || dep->IsDeleted() || dep->Lei() != lei)
                continue;
            if (dep->Typ() == kHydrantClass) {
                const std::string dir = Text(dep, "DRAWDIR");
                const char c = dir.empty() ? 0 : char(std::toupper(static_cast<unsigned char>(dir[0])));
                CFldRef drawDir("DRAWDIR");
                if (c == 'R' || c == 'L')
                    dep->SetStr(drawDir, c == 'R' ? "L" : "R");
            }
            if (dep->StoreOffset() != 0)
                return -1;
        }
    }
    return 0;
}

// An electric line keeps the coordinates of its ends in its record: the
// start pair and the end pair of the view in use change places.
void SwapEndCoordinates(CLeiObj* lei)
{
    CKyxObjArr* mngr = lei->Manager();
    if (!mngr || !mngr->mFldMap)
        return;
    CFldMap& map = *mngr->mFldMap;
    const bool scheme = gOptnGraf.Scheme != 0;
    SwapStrFlds(lei, map[scheme ? CFldMap::kXSchema : CFldMap::kXPos],
                map[scheme ? CFldMap::kXSchema2 : CFldMap::kXPos2]);
    SwapStrFlds(lei, map[scheme ? CFldMap::kYSchema : CFldMap::kYPos],
                map[scheme ? CFldMap::kYSchema2 : CFldMap::kYPos2]);
}

// What a pipe of manager 2 turns besides the common values.
void ReversePipeFields(CLeiObj* lei)
{
    for (const char* name : {"DPM", "DPREL", "DP2KM"})
        Negate(lei, name);
    SwapDoubles(lei, "ZPANF", "ZPEND");
    if (HasField(lei, "RBEGNO") && HasField(lei, "LENDNO") && HasField(lei, "LBEGNO") && HasField(lei, "RENDNO")) {
        SwapTexts(lei, "RBEGNO", "LENDNO");
        SwapTexts(lei, "LBEGNO", "RENDNO");
    }
    if (gNetzMngr && IsElectricMedium(gNetzMngr->Medium()))
        SwapEndCoordinates(lei);
}

} // namespace

void SwapStrFlds(CGraficObjwDB* obj, CFldRef& a, CFldRef& b)
{
    if (!obj || !obj->HasDB() || !obj->DB() || a.GetFldNoInDB(obj->DB()) <= 0 || b.GetFldNoInDB(obj->DB()) <= 0)
        return;
    char va[256] = {};
    char vb[256] = {};
    obj->GetStr(a, va);
    obj->GetStr(b, vb);
    obj->SetStr(a, vb);
    obj->SetStr(b, va);
}

int ReverseLink(CStrObj* link)
{
    if (!link)
        return -1;
    auto* start = dynamic_cast<CMoveableObj*>(link->StartKno());
    auto* end = dynamic_cast<CMoveableObj*>(link->EndKno());
    // An open end resolves to no node, or to the manager's placeholder in
    // slot 0.
    if (!start || !end || start->ArrNo() <= 0 || end->ArrNo() <= 0 || !link->mStart.IsLinked() ||
        !link->mEnd.IsLinked())
        return 0;
    auto* lei = dynamic_cast<CLeiObj*>(link);
    std::vector<CKniObj*> bends;
    if (lei) {
        if (lei->CountKnis() >= MAXKNI) {
            AssertFailed("theLei->KniCount() < MAXKNI", kSrc, __LINE__);
            return -1;
        }
        if (!CollectBends(lei, bends))
            return -1;
    }
    auto* reg = dynamic_cast<CRegObj*>(link);
    if (reg)
        reg->PrepareReverse();
    if (link->mStart.WriteRec(link, end, 1, 0) != 0 || link->mEnd.WriteRec(link, start, 1, 1) != 0)
        return -1;
    for (const char* name : {"FLUSS", "VM", "DP"})
        Negate(link, name);
    if (lei) {
        if (link->MngrIndex() == LEIMNGR)
            ReversePipeFields(lei);
        for (auto [a, b] : {std::pair{"P12", "P21"}, {"Q12", "Q21"}, {"IW12", "IW21"}, {"IB12", "IB21"}})
            SwapTexts(lei, a, b);
    }
    if (link->FlushRec() != 0)
        return -1;
    if (lei) {
        if (RenumberBends(lei, bends) != 0)
            return -1;
        ResetStrPartCache();
        if (MirrorOnPipe(lei) != 0)
            return -1;
    }
    if (reg && !reg->IsClosed())
        reg->HoldEndNode();
    link->ReadRec();
    link->RecordChanged(0);
    return 1;
}

int CountSelectedLinks()
{
    int count = 0;
    for (int i = 1; gNetzMngr && i <= gNetzMngr->mMaxObj; ++i) {
        CKyxObjArr* arr = Arr(i);
        if (!arr || !arr->IsStrek())
            continue;
        for (int32_t n = 1; n <= arr->Count(); ++n)
            if (auto* obj = dynamic_cast<CDrawGraficObj*>(arr->GetObj(n)); obj && obj->Selected())
                ++count;
    }
    return count;
}

void CmdReverseSelectedLinks()
{
    const int selected = CountSelectedLinks();
    if (selected == 0 || AskOkCancel(GetStr1(kTxtAsk), selected) != 1)
        return;
    int done = 0;
    int failed = 0;
    for (int i = 1; gNetzMngr && i <= gNetzMngr->mMaxObj; ++i) {
        CKyxObjArr* arr = Arr(i);
        if (!arr || !arr->IsStrek())
            continue;
        for (int32_t n = 1; n <= arr->Count(); ++n) {
            auto* link = dynamic_cast<CStrObj*>(arr->GetObj(n));
            if (!link || !link->Selected())
                continue;
            (ReverseLink(link) == 1 ? done : failed)++;
        }
    }
    char text[512];
    int used = std::snprintf(text, sizeof text, GetStr1(kTxtDone), done);
    if (failed && used > 0 && size_t(used) < sizeof text)
        std::snprintf(text + used, sizeof text - size_t(used), GetStr1(kTxtFailed), failed);
    MessageDlog("%s", text);
    InvalidateGrafWin();
    RefreshEdiWins();
}
