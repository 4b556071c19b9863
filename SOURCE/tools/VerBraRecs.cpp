// The records, objects and searches the steps of the consumption
// distribution share.
#include "SOURCE/tools/VerBraRecs.h"

#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/loadprof/ElementTables.h"
#include "SOURCE/netmodel/KnoConList.h"
#include "SOURCE/netmodel/QuadMap.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/DrawGraficObj.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/tables/CFldRef.h"

#include <strings.h>

namespace verbra {

namespace {

bool SelectionOnly(uint16_t mngr, int flags)
{
    CKyxObjArr* arr = ElementArr(mngr);
    return (flags & VISIT_SELECTION) && gOptnTool.UseSelection && arr && arr->SelectCount() > 0;
}

std::string ZoneOf(CCoreGraficObj* obj)
{
    auto* rec = dynamic_cast<CGraficObjwDB*>(obj);
    char zone[256] = {};
    CFldRef fld("PZONE");
    if (rec)
        rec->GetStr(fld, zone);
    TrimBlanks(zone);
    return zone;
}

// The pressure zone of a search candidate: a pipe's own, a node's that of
// its first link in the network's connection list (none without links).
std::string CandidateZone(CCoreGraficObj* obj)
{
    if (dynamic_cast<CStrObj*>(obj) != nullptr)
        return ZoneOf(obj);
    if (!gConList || GlobalConCount(obj->ArrNo()) == 0)
        return {};
    return ZoneOf(gKnoConList.ConListGetObj(obj->ArrNo(), 0));
}

// Accepts the candidates of one pressure zone (case ignored).
class ZoneFilter : public CObjFilter {
public:
    explicit ZoneFilter(const std::string& zone) : mZone(zone) {}
    int Accept(CCoreGraficObj* obj) override { return strcasecmp(CandidateZone(obj).c_str(), mZone.c_str()) == 0; }

private:
    std::string mZone;
};

} // namespace

int Visit(uint16_t Mngr, int Flags, const std::function<int(CCoreGraficObj*, int32_t)>& Fn)
{
    CKyxObjArr* arr = ElementArr(Mngr);
    const bool selected = SelectionOnly(Mngr, Flags);
    for (int32_t n = 1; arr && n <= arr->Count(); ++n) {
        CCoreGraficObj* obj = arr->GetObj(n);
        auto* drawn = dynamic_cast<CKyxDrawObj*>(obj);
        if (!obj || obj->IsDeleted() || ((Flags & VISIT_VISIBLE) && obj->IsStateHidden()) ||
            (selected && !(drawn && drawn->Selected())))
            continue;
        if (const int r = Fn(obj, n); r != 0)
            return r;
    }
    return 0;
}

int32_t VisitCount(uint16_t Mngr)
{
    CKyxObjArr* arr = ElementArr(Mngr);
    if (!arr)
        return 0;
    return SelectionOnly(Mngr, VISIT_SELECTION) ? arr->SelectCount() : arr->Count();
}

Rec::Rec(uint16_t Mngr, int32_t N) : mMngr(Mngr), mN(N)
{
    CDbObj* db = ElementTable(Mngr);
    if (db && N >= 1 && N <= db->RecCount() && db->ReadRec(N - 1) >= 0)
        mDb = db;
}

std::string Rec::Text(const char* Field) const
{
    char text[256] = {};
    if (const int16_t no = mDb ? mDb->FldNo(Field) : int16_t(0); no > 0)
        mDb->GetText(no, text);
    TrimBlanks(text);
    return text;
}

double Rec::Num(const char* Field) const
{
    const int16_t no = mDb ? mDb->FldNo(Field) : int16_t(0);
    return no > 0 ? mDb->GetDouble(no) : 0.0;
}

void Rec::Put(const char* Field, const std::string& Value) const
{
    if (const int16_t no = mDb ? mDb->FldNo(Field) : int16_t(0); no > 0)
        mDb->PutText(no, Value.c_str());
}

void Rec::Put(const char* Field, double Value) const
{
    if (const int16_t no = mDb ? mDb->FldNo(Field) : int16_t(0); no > 0)
        mDb->PutDouble(no, Value);
}

int Rec::Write() const
{
    if (!mDb || mDb->Flush() < 0)
        return -1;
    CKyxObjArr* arr = ElementArr(mMngr);
    if (arr && arr->DataInMem() && mN <= arr->Count())
        if (auto* obj = dynamic_cast<CGraficObjwDB*>(arr->GetObj(mN)))
            obj->ReadFromDB(mDb);
    return 0;
}

const CWorldPoint* PosOf(CCoreGraficObj* Obj)
{
    auto* placed = dynamic_cast<CFreeMoveObj*>(Obj);
    return placed ? placed->Pos() : nullptr;
}

std::string NodeName(CCoreGraficObj* Node)
{
    auto* rec = dynamic_cast<CGraficObjwDB*>(Node);
    char name[256] = {};
    CFldRef fld("KNAM");
    if (rec)
        rec->GetStr(fld, name);
    TrimBlanks(name);
    return name;
}

std::string IdName(CCoreGraficObj* Obj)
{
    auto* rec = dynamic_cast<CGraficObjwDB*>(Obj);
    char name[IDNAME_BUFSIZE] = {};
    if (rec)
        GetObjIDNameEx(rec, name, sizeof name, 1);
    return name;
}

CCoreGraficObj* FindNearest(CQuadMap& Index, const CWorldPoint* Pos, const std::string& Zone, CCoreGraficObj** Pipe)
{
    *Pipe = nullptr;
    if (!Pos)
        return nullptr;
    // A zone restricts the search to the pipes or nodes of that zone: the
    // nearest object of another zone does not hide one of the zone.
    ZoneFilter filter(Zone);
    CCoreGraficObj* found = Index.FindNearestObj(Pos, nullptr, Zone.empty() ? nullptr : &filter);
    CKyxObjArr* arr = ElementArr(uint16_t(Index.mTyp));
    if (found && arr && arr->IsStrek())
        *Pipe = Index.mHitObj;
    return found;
}

} // namespace verbra
