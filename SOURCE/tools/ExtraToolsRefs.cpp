// The references report of an object: every object that refers to it or
// that it refers to (its end nodes, the objects on a pipe, its children,
// meters, houses, measuring points, probes, result points, rules and drain
// areas), one line each, in the result text window.
#include "SOURCE/tools/ExtraTools.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/WindowHooks.h"
#include "SOURCE/edit/ModeServices.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/tools/ToolObjs.h"
#include "SOURCE/views/ResultTextWin.h"
#include "SOURCE/views/SubWinMgr.h"

#include <cstdio>
#include <filesystem>

using namespace tools;

namespace {

constexpr const char* kSrc = "ExtraToolsRefs.cpp";
constexpr int kTxtTitle = 2906;
constexpr int16_t kPipeClass = 1002;
constexpr uint16_t kClientRefMngrs[] = {MEASUREPOINTSMNGR, WPROBEMNGR, WCHLORMNGR, WCALZITMNGR};
constexpr uint16_t kResultPointMngr = RESFLDMNGR;
constexpr uint16_t kRuleMngr = 84;
constexpr uint16_t kDrainAreaMngr = FLAMNGR;

std::string Described(CCoreGraficObj* obj)
{
    char buf[512] = {};
    return obj ? obj->Describe(buf) : "";
}

std::string NameNo(CKyxObjArr* arr, int32_t no)
{
    char buf[300];
    std::snprintf(buf, sizeof buf, "%s %ld", arr->Name(), long(no));
    return buf;
}

void ObjectsOnPipe(CStrObj* pipe, std::vector<std::string>& out)
{
    for (int i = 1; gNetzMngr && i <= gNetzMngr->mMaxObj; ++i) {
        CKyxObjArr* arr = Arr(i);
        CElementDesc* desc = arr ? arr->Desc() : nullptr;
        if (!desc || !desc->IsStrDep() || !desc->HasParentMngr(pipe->MngrIndex(), 0, nullptr))
            continue;
        for (int32_t n = 1; n <= arr->Count(); ++n)
            if (auto* dep = dynamic_cast<CStrDepObj*>(arr->GetObj(n)); Live(dep) && dep->Lei() == pipe)
                out.push_back(NameNo(arr, n));
    }
}

void Children(CCoreGraficObj* obj, std::vector<std::string>& out)
{
    auto* target = dynamic_cast<CKyxDrawObj*>(obj);
    for (int i = 1; target && gNetzMngr && i <= gNetzMngr->mMaxObj; ++i) {
        CKyxObjArr* arr = Arr(i);
        CElementDesc* desc = arr ? arr->Desc() : nullptr;
        if (!desc || !desc->HasParentMngr(obj->MngrIndex(), 0, nullptr))
            continue;
        for (int32_t n = 1; n <= arr->Count(); ++n)
            if (auto* o = dynamic_cast<CKyxDrawObj*>(arr->GetObj(n)); o && !o->IsDeleted() && o->DependsOn(target, 0))
                out.push_back(Described(o));
    }
}

// The houses and meters of a node, or the meters of a house.
void RelatedTo(uint16_t mngr, CCoreGraficObj* obj, bool byHouse, std::vector<std::string>& out)
{
    CKyxObjArr* arr = Arr(mngr);
    for (int32_t n = 1; arr && n <= arr->Count(); ++n) {
        CCoreGraficObj* o = arr->GetObj(n);
        if (!o || o->IsDeleted())
            continue;
        auto* meter = dynamic_cast<CMeterObj*>(o);
        auto* rel = dynamic_cast<CKnoRelatetdObj*>(o);
        const bool hit = byHouse ? (meter && meter->mHauNo == obj->ArrNo())
                                 : (rel && rel->mKnoNo == obj->ArrNo());
        if (hit)
            out.push_back(NameNo(arr, n));
    }
}

void ByClientRef(uint16_t mngr, CCoreGraficObj* obj, bool withText, std::vector<std::string>& out)
{
    CKyxObjArr* arr = Arr(mngr);
    for (int32_t n = 1; arr && n <= arr->Count(); ++n) {
        CCoreGraficObj* o = arr->GetObj(n);
        CClientID* ref = nullptr;
        if (auto* m = dynamic_cast<CMessStellenObj*>(o))
            ref = &m->mClient;
        else if (auto* f = dynamic_cast<CObjFieldLinkedObj*>(o))
            ref = &f->mClientIDEx;
        if (!o || o->IsDeleted() || !ref || ref->Obj() != obj)
            continue;
        char buf[600];
        if (withText)
            std::snprintf(buf, sizeof buf, "%s %ld (%s)", arr->Name(), long(n), Described(o).c_str());
        else
            std::snprintf(buf, sizeof buf, "%s %ld", arr->Name(), long(n));
        out.push_back(buf);
    }
}

// An event's line: its number, its time as date and time of day, the
// name of the field it sets and the value it sets.
void Events(CCoreGraficObj* obj, std::vector<std::string>& out)
{
    CKyxObjArr* arr = Arr(EVENTMNGR);
    for (int32_t n = 1; arr && n <= arr->Count(); ++n) {
        auto* e = dynamic_cast<CEventDummyObj*>(arr->GetObj(n));
        if (!e || e->IsDeleted() || e->mClientIDEx.Obj() != obj)
            continue;
        char when[64] = {};
        char field[256] = {};
        char line[900];
        e->mEventTime.Format(when, sizeof when, 4);
        if (!e->mClientIDEx.FldName(field))
            field[0] = '\0';
        std::snprintf(line, sizeof line, "%s %ld: %s: \"%s\" %s", arr->Name(), long(n), when, field,
                      Text(e, "VALUE").c_str());
        out.push_back(line);
    }
}

void DrainAreas(CCoreGraficObj* node, std::vector<std::string>& out)
{
    CKyxObjArr* arr = Arr(kDrainAreaMngr);
    for (int32_t n = 1; arr && n <= arr->Count(); ++n) {
        auto* o = dynamic_cast<CGraficObjwDB*>(arr->GetObj(n));
        CFldRef knoNum("KNONUM");
        if (o && !o->IsDeleted() && HasField(o, "KNONUM") && o->GetLong(knoNum) == node->ArrNo())
            out.push_back(NameNo(arr, n));
    }
}

} // namespace

std::vector<std::string> ObjReferenceLines(CCoreGraficObj* obj)
{
    std::vector<std::string> out;
    if (!obj) {
        AssertFailed("theObj", kSrc, __LINE__);
        return out;
    }
    if (auto* link = dynamic_cast<CStrObj*>(obj)) {
        if (link->mStart.IsLinked())
            out.push_back(Described(link->StartKno()));
        if (link->mEnd.IsLinked())
            out.push_back(Described(link->EndKno()));
        if (link->Typ() == kPipeClass)
            ObjectsOnPipe(link, out);
    }
    Children(obj, out);
    const int mngr = obj->MngrIndex();
    if (auto* meter = dynamic_cast<CMeterObj*>(obj)) {
        if (meter->mKnoNo > 0)
            if (CCoreGraficObj* node = meter->RelatedKno())
                out.push_back(Described(node));
        CKyxObjArr* houses = Arr(HAUMNGR);
        if (houses && meter->mHauNo >= 1 && meter->mHauNo <= houses->Count())
            out.push_back(NameNo(houses, meter->mHauNo));
    }
    if (mngr == KNOMNGR) {
        RelatedTo(METERMNGR, obj, false, out);
        RelatedTo(HAUMNGR, obj, false, out);
    }
    if (auto* house = dynamic_cast<CHauObj*>(obj)) {
        if (CCoreGraficObj* node = house->mKnoNo > 0 ? house->RelatedKno() : nullptr)
            out.push_back(Described(node));
        RelatedTo(METERMNGR, obj, true, out);
    }
    for (uint16_t m : kClientRefMngrs)
        ByClientRef(m, obj, true, out);
    Events(obj, out);
    ByClientRef(kResultPointMngr, obj, false, out);
    ByClientRef(kRuleMngr, obj, false, out);
    if (mngr == KNOMNGR)
        DrainAreas(obj, out);
    return out;
}

CCalcResultWin* OpenRefWin(const char* title)
{
    auto* win = dynamic_cast<CCalcResultWin*>(gSubWinMgr.GetSub(RESULTTEXTWIN));
    if (!win && OpenResultTextWin(std::filesystem::path(), nullptr, title, 0, 0, 1) != 0)
        win = dynamic_cast<CCalcResultWin*>(gSubWinMgr.GetSub(RESULTTEXTWIN));
    if (!win) {
        AssertFailed("myWin = (CCalcResultWin *)gSubWinMgr->GetSub(RESULTTEXTWIN)", kSrc, __LINE__);
        return nullptr;
    }
    win->SetTitle(title);
    return win;
}

int ListObjReferences(CCoreGraficObj* obj)
{
    const std::vector<std::string> lines = ObjReferenceLines(obj);
    if (!obj)
        return -1;
    char title[600];
    std::snprintf(title, sizeof title, GetStr1(kTxtTitle), Described(obj).c_str());
    CCalcResultWin* win = OpenRefWin(title);
    if (!win)
        return -1;
    const std::string rule(63, '=');
    for (const char* head : {static_cast<const char*>(""), static_cast<const char*>(title), rule.c_str(), static_cast<const char*>("")})
        if (const int r = AddTextLine(win, "%s", head); r != 0)
            return r;
    for (const std::string& line : lines)
        if (const int r = AddTextLine(win, "%s", line.c_str()); r != 0)
            return r;
    return 0;
}

void CmdListReferences()
{
    if (CCoreGraficObj* obj = GetLastFoundObj())
        (void)ListObjReferences(obj);
}
