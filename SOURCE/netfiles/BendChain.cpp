// The walk along a chain of pipes joined at bend nodes: which bend nodes
// can become curve points, and the records of the curve points and pipe
// valves that the chain's nodes and pipes leave.
#include "SOURCE/netfiles/Bends6To7.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netfiles/MigrateCommon.h"
#include "SOURCE/netmodel/KnoConList.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstring>
#include <string>
#include <strings.h>

int gBendMsgFlag = 0;

namespace {

constexpr int kBendSymbol = 8;
constexpr int16_t kPipeValveCode = 1011;

std::string Trimmed(const char* text)
{
    std::string s = text;
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string ObjText(CGraficObjwDB* obj, CFldRef& ref)
{
    char text[256] = {};
    return Trimmed(obj->GetStr(ref, text));
}

std::string ObjText(CGraficObjwDB* obj, const char* column)
{
    CFldRef ref(column);
    return ObjText(obj, ref);
}

CKnoObj* Node(int32_t no)
{
    CKyxObjArr* knos = MigrMngr(KNOMNGR);
    return knos && no >= 1 && no <= knos->Count() ? dynamic_cast<CKnoObj*>(knos->GetObj(no)) : nullptr;
}

// The first live pipe at node and the node at its other end.
CStrObj* FirstPipeAt(CKnoObj* node, CKnoObj** next)
{
    int32_t other = 0;
    int32_t pos = 0;
    CCoreGraficObj* link = nullptr;
    if (!NextConGlobal(node->ArrNo(), other, link, pos))
        return nullptr;
    *next = Node(other);
    return dynamic_cast<CStrObj*>(link);
}

// Whether two pipes agree in the columns that make them one pipe.
bool SamePipeData(CStrObj* a, CStrObj* b)
{
    CFldMap* map = a->Manager() ? a->Manager()->FldMap() : nullptr;
    if (!map)
        return false;
    for (const int entry : {int(CFldMap::kDm), int(CFldMap::kRau), int(CFldMap::kZeta)})
        if (a->dGetFld(map->Get(entry)) != b->dGetFld(map->Get(entry)))
            return false;
    for (const int entry : {int(CFldMap::kMaterial), int(CFldMap::kRohrTyp)})
        if (strcasecmp(ObjText(a, map->Get(entry)).c_str(), ObjText(b, map->Get(entry)).c_str()) != 0)
            return false;
    return true;
}

bool PipesAgreeAt(CKnoObj* node)
{
    int32_t other = 0;
    CCoreGraficObj* link = nullptr;
    CStrObj* first = nullptr;
    for (int32_t pos = 0; NextConGlobal(node->ArrNo(), other, link, pos); ++pos) {
        auto* pipe = dynamic_cast<CStrObj*>(link);
        if (!pipe)
            continue;
        if (!first)
            first = pipe;
        else if (!SamePipeData(first, pipe))
            return false;
    }
    return true;
}

// Every live pipe valve on link as a new pipe-valve record with SNUM
// snum: 0, or -1 when a record cannot be appended or written.
int CopyValvesOf(CStrObj* link, int32_t snum)
{
    CKyxObjArr* valves = MigrMngr(HYSMNGR);
    if (!valves || !valves->HasOwnTableFile())
        return 0;
    CKyxDbObj* db = valves->DB();
    const int32_t count = valves->Count();
    for (int32_t n = 1; n <= count; ++n) {
        auto* hys = dynamic_cast<CHysObj*>(valves->GetObj(n));
        if (!hys || hys->IsDeleted() || hys->Typ() != kPipeValveCode || hys->LeiNo() != link->ArrNo() ||
            hys->LeiMngr() != link->Manager())
            continue;
        const std::string typ = ObjText(hys, "TYP");
        const std::string number = ObjText(hys, "SCHIEBNO");
        const std::string offset = ObjText(hys, "OFFSET");
        if (db->Append(0, 0) != 0)
            return -1;
        for (const auto& [column, text] : {std::pair{"TYP", &typ}, {"SCHIEBNO", &number}, {"OFFSET", &offset}}) {
            CFldRef ref(column);
            PutColText(db, ref, text->c_str());
        }
        PutColText(db, valves->FldMap()->Get(CFldMap::kSNum), std::to_string(snum).c_str());
        if (db->Flush() < 0)
            return -1;
    }
    return 0;
}

// The node as a curve-point record numbered no: 0, or -1.
int AppendCurvePoint(CKnoObj* node, int no)
{
    CKyxObjArr* knis = MigrMngr(KNIMNGR);
    if (!knis || !knis->HasOwnTableFile())
        return -1;
    CKyxDbObj* db = knis->DB();
    const std::string x = ObjText(node, "XRECHTS");
    const std::string y = ObjText(node, "YHOCH");
    if (db->Append(0, 0) != 0)
        return -1;
    PutColText(db, knis->FldMap()->Get(CFldMap::kXPos), x.c_str());
    PutColText(db, knis->FldMap()->Get(CFldMap::kYPos), y.c_str());
    CFldRef knickNo("KNICKNO");
    PutColText(db, knickNo, std::to_string(no).c_str());
    return db->Flush() < 0 ? -1 : 0;
}

// One step of the walk from node over link to next; 0 or -1.
int TakePipe(CKnoObj* node, CKnoObj* next, CStrObj* link, double* length, int counter)
{
    (void)IsConvertibleBendKno(next);
    const bool endsAtNext = link->mEnd.mKnoNo == next->ArrNo() && link->mStart.mKnoNo != next->ArrNo();
    if (CopyValvesOf(link, endsAtNext ? -(counter + 1) : counter + 1) != 0)
        return -1;
    CFldRef rorl("RORL");
    *length += link->dGetFld(rorl);
    if (link->Delete() != 0)
        TraceMsg(0, "Pipe %d of a bend chain could not be deleted\n", int(link->ArrNo()));
    if (node->IsDeleted() || node->CountConnectedObjs(0, 1, 1, 1, 1, 1, 1, 1, 0, 1) != 0)
        return 0;
    if (AppendCurvePoint(node, counter) != 0)
        return -1;
    if (node->Delete() != 0)
        TraceMsg(0, "Bend node %d could not be deleted\n", int(node->ArrNo()));
    return 0;
}

} // namespace

void MarkKnoNotConvertible(CKnoObj* node)
{
    CFldRef knick("KNICK");
    CFldRef symbol("SYMBOL");
    node->SetLogical(knick, 0);
    node->SetInt(symbol, kBendSymbol);
    node->ClearStateBits(KNOSTATE_KNICK | KNOSTATE_SYMBOL);
    node->SetStateBits(uint32_t(kBendSymbol) << 8);
    if (node->FlushRec() < 0)
        TraceMsg(0, "Bend node %d: KNICK and SYMBOL could not be written\n", int(node->ArrNo()));
    node->UnDraw(0, 0);
    gBendMsgFlag = 1;
}

int IsConvertibleBendKno(CKnoObj* node)
{
    if (!node || !node->IsSpecial())
        return 0;
    if (!gKnoConList.IsBuilt() || node->ArrNo() > gKnoConList.Count()) {
        ZLX_ASSERT(!"myLink");
        return 0;
    }
    const int attached = node->CountConnectedObjs(0, 1, 1, 1, 1, 1, 1, 1, 0, 1);
    CFldRef inflow("ZUFLUSS");
    if (!PipesAgreeAt(node) || (attached != 2 && attached != 0) || node->dGetFld(inflow) != 0 ||
        !ObjText(node, "FSTATUS").empty() || !ObjText(node, "DSTATUS").empty()) {
        MarkKnoNotConvertible(node);
        return 0;
    }
    return 1;
}

int CollapseBendChain(CKnoObj* start, CKnoObj* stop, CKnoObj** end, CStrObj** link, double* length,
                      int* counter)
{
    CKnoObj* current = start;
    for (;;) {
        CKnoObj* next = nullptr;
        CStrObj* pipe = FirstPipeAt(current, &next);
        if (!pipe || !next || next == stop) {
            MarkKnoNotConvertible(current);
            *end = current;
            return 0;
        }
        if (!*link)
            *link = pipe;
        if (TakePipe(current, next, pipe, length, *counter) != 0)
            return -1;
        current = next;
        // Counting after each pipe taken numbers the pipes and curve points
        // of both walks from the start node on without a gap.
        ++*counter;
        if (!current->HasState(KNOSTATE_KNICK)) {
            *end = current;
            return 0;
        }
    }
}
