// Fire-flow simulation: the hydrants a hydrant list names are selected on
// the map, each with a line from the object the list belongs to.
#include "SOURCE/calcrun/FireFlow.h"
#include "SOURCE/calcrun/FireFlowPriv.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/calcctl/RuleVariables.h"
#include "SOURCE/draw/LineTypes.h"
#include "SOURCE/netmodel/MngrArrNoSet.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/views/Zoom.h"
#include "platform/kit/App.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

namespace {

constexpr int kLineType = 11;
constexpr int kLineWidth = 3;

// Upper-cased, non-blank SCHIEBNO texts of the hydrants that count.
std::unordered_map<std::string, int32_t> HydrantsByName(CKyxObjArr& Hyds)
{
    static CFldRef schiebNo("SCHIEBNO", 0);
    std::unordered_map<std::string, int32_t> names;
    for (int32_t n = 1; n <= Hyds.Count(); ++n) {
        CHydObj* hyd = firefl::Hydrant(n);
        if (!hyd || hyd->IsInactive())
            continue;
        char text[256] = {};
        hyd->GetStr(schiebNo, text);
        TrimBlanks(text);
        if (*text)
            names.emplace(UpperCaseCP1252(text), n);
    }
    return names;
}

// Reads the items of Text into Set; the number of items taken.
int ReadItems(const char* Text, CKyxObjArr& Hyds, CMngrArrNoSet& Set)
{
    std::unordered_map<std::string, int32_t> names;
    bool named = false;
    int taken = 0;
    const char* p = Text;
    while (p && *p) {
        const char* end = std::strchr(p, ';');
        const std::string item(p, end ? size_t(end - p) : std::strlen(p));
        const size_t open = item.find('"');
        if (open != std::string::npos) {
            const char* q = p + open + 1;
            const char* close = std::strchr(q, '"');
            if (!close)
                break;
            std::string name(q, size_t(close - q));
            TrimBlanks(name.data());
            name.resize(std::strlen(name.c_str()));
            UpperCaseCP1252(name.data());
            if (!named) {
                names = HydrantsByName(Hyds);
                named = true;
            }
            if (const auto found = names.find(name); found != names.end()) {
                (void)InsertObjIntoMngrSet(Set, firefl::Hydrant(found->second));
                ++taken;
            }
            const char* next = std::strchr(close, ';');
            p = next ? next + 1 : nullptr;
            continue;
        }
        const int32_t no = std::atoi(item.c_str());
        if (no >= 1 && no <= Hyds.Count())
            (void)InsertObjIntoMngrSet(Set, firefl::Hydrant(no));
        ++taken;
        p = end ? end + 1 : nullptr;
    }
    return taken;
}

PNT DevPoint(const CWorldPoint& w)
{
    PNT p{};
    p.h = w.IntX();
    p.v = w.IntY();
    return p;
}

} // namespace

int SelectHydsFromText(const char* Text, CKyxDrawObj* From)
{
    CKyxObjArr* hyds = gNetzMngr ? gNetzMngr->Obj(HYDMNGR) : nullptr;
    if (!hyds || !hyds->DataInMem() || !Text)
        return 0;
    CMngrArrNoSet set;
    const int taken = ReadItems(Text, *hyds, set);
    if (taken == 0)
        return 0;
    (void)ZoomToBorder(1);
    gNetzMngr->SelectAll(1, 0, 0, 0);
    for (int32_t no : set.mNos)
        if (CHydObj* hyd = firefl::Hydrant(no); hyd && !hyd->Selected())
            hyd->Select();
    xvt_app_process_pending_events();
    auto* from = dynamic_cast<CCorePntObj*>(From);
    if (from && gApplWin.GrafWin != NULL_WIN) {
        for (int32_t no : set.mNos) {
            CHydObj* hyd = firefl::Hydrant(no);
            if (!hyd)
                continue;
            const PNT line[2] = {DevPoint(from->mPos), DevPoint(hyd->mPos)};
            (void)DrawPolylineWithLineType(gApplWin.GrafWin, line, 2, kLineType, kLineWidth);
        }
    }
    return taken;
}
