// Points and bends of imported elements.
#include "SOURCE/imex/MifPoints.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/imex/ImexNetWork.h"
#include "SOURCE/imex/ImexTable.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/tables/CFldMap.h"

#include <string>

namespace {

constexpr uint16_t kMifBendCode = 1010;

// The reference of map entry Index, or of the field Name without a map.
CFldRef MifPointRef(CFldMap* Map, int Index, const char* Name)
{
    return Map ? (*Map)[Index] : CFldRef(Name);
}

bool MifHasFld(CIMEXTable* Table, const CFldRef& Ref)
{
    return Table->GetFldByZOLVEXID(Ref, nullptr, 0) != nullptr;
}

void MifPut(CIMEXTable* Table, int* RecvPos, const CFldRef& Ref, double Value)
{
    if (MifHasFld(Table, Ref))
        (void)Table->PutFldNum(RecvPos, Ref, Value, 1);
}

// The new midpoint of a coordinate and a later point's, unless that is 0.
void MifPutMidpoint(CIMEXTable* Table, int* RecvPos, const CFldRef& Ref, double Value)
{
    if (Value == 0 || !MifHasFld(Table, Ref))
        return;
    const double old = Table->GetFldNum(RecvPos, Ref);
    (void)Table->PutFldNum(RecvPos, Ref, (old + Value) / 2, 1);
}

// The bend type among the parents of pipe type Typ; 0 when it has none.
short MifBendTyp(short Typ)
{
    CElementDesc* desc = GetElementDesc(Typ);
    for (int k = 0; desc && k < desc->ParentCount(); ++k)
        if (GetElementDesc(desc->Parent(k))->TypeCode() == kMifBendCode)
            return short(desc->Parent(k));
    return 0;
}

} // namespace

int SetMIFPoint(CIMEXTable* Table, int* RecvPos, CFldMap* Map, double X, double Y, int K)
{
    if (!Table || !RecvPos)
        return 0;
    const int zero = X == 0 || Y == 0 ? 1 : 0;
    if (GetElementDesc(Table->Typ())->IsDrawingObj()) {
        const std::string n = std::to_string(K + 1);
        const CFldRef x(("X" + n).c_str());
        const CFldRef y(("Y" + n).c_str());
        if (MifHasFld(Table, x) && MifHasFld(Table, y))
            MifPut(Table, RecvPos, CFldRef("PNTCOUNT"), K + 1);
        MifPut(Table, RecvPos, x, X);
        MifPut(Table, RecvPos, y, Y);
        return zero;
    }
    const CFldRef x = MifPointRef(Map, CFldMap::kXPos, "XRECHTS");
    const CFldRef y = MifPointRef(Map, CFldMap::kYPos, "YHOCH");
    if (K == 0) {
        MifPut(Table, RecvPos, x, X);
        MifPut(Table, RecvPos, y, Y);
        return zero;
    }
    const CFldRef x2 = MifPointRef(Map, CFldMap::kXPos2, "XRECHTS2");
    const CFldRef y2 = MifPointRef(Map, CFldMap::kYPos2, "YHOCH2");
    if (MifHasFld(Table, x2) && MifHasFld(Table, y2)) {
        MifPut(Table, RecvPos, x2, X);
        MifPut(Table, RecvPos, y2, Y);
        return zero;
    }
    MifPutMidpoint(Table, RecvPos, x, X);
    MifPutMidpoint(Table, RecvPos, y, Y);
    return zero;
}

int AddMIFBend(CIMEXTable* PipeTable, CIMEXTable* Sender, int* RecvPos, int K, double X, double Y)
{
    if (!PipeTable || !RecvPos)
        return 0;
    const short kniTyp = MifBendTyp(PipeTable->Typ());
    CIMEXTable* kniTable = kniTyp && PipeTable->Parent() ? PipeTable->Parent()->GetTable(kniTyp) : nullptr;
    if (!kniTable) {
        AssertFailed("kniTable = fromTable->Parent()->OtherNet()->GetTable(kniTyp)", __FILE__, __LINE__);
        return -1;
    }
    if (!kniTable->IsOpen() && kniTable->PrepareTable(Sender, 1, 1) != 0)
        return -1;
    int pos[2] = {-1, 0};
    if (kniTable->AppendRec(pos) != 0)
        return -1;
    for (const char* name : {"ANFNAM", "ENDNAM", "PARALLEL"})
        (void)kniTable->PutFldText(pos, CFldRef(name), PipeTable->GetFldText(RecvPos, CFldRef(name)).c_str(), 1);
    (void)kniTable->PutFldText(pos, CFldRef("CLIENTID"), PipeTable->GetFldText(RecvPos, CFldRef("ZOLVEXID")).c_str(), 1);
    (void)kniTable->PutFldNum(pos, CFldRef("SNUM"), RecvPos[0] + 1, 1);
    (void)kniTable->PutFldNum(pos, CFldRef("KNICKNO"), K, 1);
    (void)kniTable->PutFldNum(pos, CFldRef("XRECHTS"), X, 1);
    (void)kniTable->PutFldNum(pos, CFldRef("YHOCH"), Y, 1);
    return kniTable->WriteRec(pos) != 0 ? -1 : 0;
}
