// Reading element values for the EPANET file, and which nodes the file
// writes as junctions and which as reservoirs. The choice is kept in the
// writer's own lists: the open network's objects and values stay as they
// were.
#include "SOURCE/extcalc/EpanetWriter.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/loadprof/ExchangeLoadServices.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace epa {

CKyxObjArr* Mngr(uint16_t M)
{
    if (!gNetzMngr || M < 1 || M > gNetzMngr->mMaxObj)
        return nullptr;
    return gNetzMngr->Obj(M);
}

int32_t CountOf(uint16_t M)
{
    CKyxObjArr* arr = Mngr(M);
    return arr ? arr->Count() : 0;
}

CGraficObjwDB* LiveObj(uint16_t M, int32_t No)
{
    CKyxObjArr* arr = Mngr(M);
    if (!arr || No < 1 || No > arr->Count())
        return nullptr;
    auto* obj = dynamic_cast<CGraficObjwDB*>(arr->GetObj(No));
    return obj && !obj->IsDeleted() ? obj : nullptr;
}

bool HasColumn(CGraficObjwDB& Obj, const char* Field)
{
    return Obj.DB() && Obj.DB()->FldNo(Field) > 0;
}

double Num(CGraficObjwDB& Obj, const char* Field)
{
    if (!HasColumn(Obj, Field))
        return 0.0;
    CFldRef ref(Field, Obj.DB());
    return Obj.dGetFld(ref);
}

std::string Text(CGraficObjwDB& Obj, const char* Field)
{
    if (!HasColumn(Obj, Field))
        return {};
    CFldRef ref(Field, Obj.DB());
    char text[1024] = {};
    std::string s = Obj.GetStr(ref, text);
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

std::string OutsideId(std::string Id)
{
    Id.erase(0, Id.find_first_not_of(' '));
    Id.erase(Id.find_last_not_of(' ') + 1);
    std::replace(Id.begin(), Id.end(), ' ', '$');
    std::replace(Id.begin(), Id.end(), ',', '$');
    return Id;
}

std::string Upper(std::string Text)
{
    for (char& c : Text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return Text;
}

std::string NodeName(CGraficObjwDB& Node)
{
    CKyxObjArr* arr = Node.Manager();
    if (arr && arr->mFldMap && Node.DB()) {
        CFldRef& ref = (*arr->mFldMap)[CFldMap::kKnoName];
        if (ref.GetFldNoInDB(Node.DB()) > 0) {
            char text[256] = {};
            return OutsideId(Node.GetStr(ref, text));
        }
    }
    return OutsideId(Text(Node, "KNAM"));
}

const char* TextOrEmpty(int Id)
{
    return ResStrExists(Id) ? GetStr1(Id) : "";
}

std::string Number(double Value)
{
    // Six decimals, as the tables hold at most, without trailing zeros.
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", Value);
    std::string s = text;
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

namespace {

// Nodes (index number - 1) at either end of a link in service.
std::vector<bool> ConnectedNodes(int32_t Nodes)
{
    std::vector<bool> connected(size_t(Nodes), false);
    auto mark = [&](CCoreGraficObj* node) {
        if (node && node->Manager() && node->Manager()->MngrIndex() == KNOMNGR && node->ArrNo() >= 1
            && node->ArrNo() <= Nodes)
            connected[size_t(node->ArrNo() - 1)] = true;
    };
    for (uint16_t m : {LEIMNGR, PUMMNGR, VENMNGR, REGMNGR, RUCKMNGR})
        for (int32_t n = 1; n <= CountOf(m); ++n)
            if (auto* link = dynamic_cast<CStrObj*>(LiveObj(m, n)); link && !link->IsInactive()) {
                mark(link->StartKno());
                mark(link->EndKno());
            }
    return connected;
}

int32_t NodeIndex(CCoreGraficObj* Node)
{
    return Node && Node->Manager() && Node->Manager()->MngrIndex() == KNOMNGR ? Node->ArrNo() - 1 : -1;
}

void MarkFeedNodes(Marks& M, int32_t Nodes)
{
    const std::vector<bool> connected = ConnectedNodes(Nodes);
    for (int32_t n = 1; n <= Nodes; ++n) {
        auto* node = dynamic_cast<CKnoObj*>(LiveObj(KNOMNGR, n));
        const size_t k = size_t(n - 1);
        M.skipNode[k] = true;
        if (!node || node->IsInactive() || !connected[k])
            continue;
        const bool feed = node->HasState(KNOSTATE_PRESSFIXED) && node->HasState(KNOSTATE_FLOWUNKNOWN);
        M.skipNode[k] = feed;
        M.reservoir[k] = feed;
        M.feedPress[k] = Num(*node, "PMESS");
    }
}

void MarkTankNodes(Marks& M)
{
    for (int32_t n = 1; n <= CountOf(BEHMNGR); ++n) {
        CGraficObjwDB* tank = LiveObj(BEHMNGR, n);
        auto* dep = dynamic_cast<CKnoDependentObj*>(tank);
        const int32_t k = dep ? NodeIndex(dep->KnoObj()) : -1;
        if (k < 0 || size_t(k) >= M.skipNode.size())
            continue;
        M.hasTanks = true;
        M.tankNode[size_t(k)] = true;
        M.skipNode[size_t(k)] = true;
        M.reservoir[size_t(k)] = false;
    }
}

void MarkRegulators(Marks& M)
{
    M.skipRegulator.assign(size_t(CountOf(REGMNGR)), false);
    for (int32_t n = 1; n <= CountOf(REGMNGR); ++n) {
        auto* reg = dynamic_cast<CStrObj*>(LiveObj(REGMNGR, n));
        if (!reg)
            continue;
        auto* start = dynamic_cast<CKnoObj*>(reg->StartKno());
        const int32_t a = NodeIndex(start), e = NodeIndex(reg->EndKno());
        if (a < 0 || e < 0 || size_t(a) >= M.skipNode.size() || size_t(e) >= M.skipNode.size())
            continue;
        const bool feeds = start->CountConnectedObjs(0, 1, 1, 1, 1, 1, 1, 0, 0, 0) == 1;
        M.skipRegulator[size_t(n - 1)] = feeds;
        // A tank's node stays out of the junctions whatever the
        // regulator: the engine refuses a node written twice.
        for (const int32_t k : {a, e})
            if (!M.tankNode[size_t(k)]) {
                M.skipNode[size_t(k)] = feeds;
                M.reservoir[size_t(k)] = feeds && k == e;
            }
        if (feeds)
            M.feedPress[size_t(e)] = Num(*reg, "PMESS");
    }
}

void MarkBioPipes(Marks& M)
{
    M.skipBioPipe.assign(size_t(CountOf(LEIMNGR)), true);
    for (int32_t n = 1; n <= CountOf(LEIMNGR); ++n)
        if (CGraficObjwDB* pipe = LiveObj(LEIMNGR, n))
            for (const char* f : {"SB", "SP", "B1", "B2", "KCL"})
                if (Num(*pipe, f) != 0)
                    M.skipBioPipe[size_t(n - 1)] = false;
}

// Whether manager Mngr has an object that is not deleted; Held is set when
// such an object carries a consumption in the column Consumption. A table
// whose consumptions are all empty holds none: the nodes' own inflows are
// the demands then, as the calculation takes them.
bool HasLiveObj(uint16_t Mngr, const char* Consumption, bool& Held)
{
    bool live = false;
    for (int32_t n = 1; n <= CountOf(Mngr); ++n)
        if (CGraficObjwDB* obj = LiveObj(Mngr, n)) {
            live = true;
            if (!HasColumn(*obj, Consumption))
                return true;
            if (Num(*obj, Consumption) != 0) {
                Held = true;
                return true;
            }
        }
    return live;
}

// The inflows the demand lines write: the nodes' own, or, where the
// consumers or meters hold the consumptions, the line loads of the pipes
// alone. The open network keeps its own.
void NodeInflows(Marks& M, int32_t Nodes, bool ConsumptionsHeld)
{
    M.inflow.assign(size_t(Nodes), 0.0);
    if (!ConsumptionsHeld) {
        for (int32_t n = 1; n <= Nodes; ++n)
            if (CGraficObjwDB* node = LiveObj(KNOMNGR, n))
                M.inflow[size_t(n - 1)] = Num(*node, "ZUFLUSS");
        return;
    }
    std::vector<float> loads(size_t(Nodes), 0.0f);
    (void)DistributeLineLoads(loads);
    std::copy(loads.begin(), loads.end(), M.inflow.begin());
}

} // namespace

Marks ComputeMarks()
{
    Marks m;
    const int32_t nodes = CountOf(KNOMNGR);
    m.skipNode.assign(size_t(nodes), false);
    m.reservoir.assign(size_t(nodes), false);
    m.feedPress.assign(size_t(nodes), 0.0);
    m.tankNode.assign(size_t(nodes), false);
    MarkFeedNodes(m, nodes);
    MarkTankNodes(m);
    MarkRegulators(m);
    MarkBioPipes(m);
    bool consumptionsHeld = false;
    m.hasConsumers = HasLiveObj(ABNMNGR, "VERBRAUCH", consumptionsHeld);
    m.hasMeters = HasLiveObj(METERMNGR, "NORMFLUSS", consumptionsHeld);
    NodeInflows(m, nodes, consumptionsHeld);
    return m;
}

} // namespace epa
