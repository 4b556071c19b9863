// Coordinate lines of keyword records: every line of a record that holds
// two numbers is a point. A link's points become bends of the link in the
// partner network's bend table; other elements take them as their own
// points.
#include "SOURCE/imex/ExchangeNet.h"

#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"

#include <sstream>
#include <strings.h>

namespace {

constexpr int kLinkClassCode = 1002;
constexpr int kBendTypeCode = 1010;

// Whether the table has the column; a column of the element table that the
// exchange has not paired yet gets its field now.
bool TxtGeoHasColumn(CIMEXTable* Table, const char* Name)
{
    for (int i = 0; i < Table->FldCount(); ++i)
        if (Table->Fld(i) && !strcasecmp(Table->Fld(i)->FldRef().Name(), Name))
            return true;
    for (int typ : {IMEXTYPENUM, IMEXTYPESTRING}) {
        CTEXTFld probe(Name, typ, 0, 0);
        if (CIMEXFld* fld = Table->CreateExistingFld(&probe))
            return Table->AddFld(fld) == 0;
    }
    return false;
}

void TxtGeoPutCoordinate(CIMEXTable* Table, int* Pos, const char* Name, double Value)
{
    if (TxtGeoHasColumn(Table, Name))
        (void)Table->PutFldNum(Pos, CFldRef(Name), Value, 1);
}

} // namespace

// Point K of the receiving record: drawing objects keep their points as
// X1/Y1, X2/Y2 ...; other elements take point 0 as their position and a
// later point as their second position, or, without one, move their
// position to the middle between it and the point. A zero coordinate
// leaves its column as it is.
void SetMIFPoint(CIMEXTable* Table, int* Pos, int K, double X, double Y)
{
    const bool drawing = gElementMngr && gElementMngr->HasDesc(Table->Typ()) &&
                         GetElementDesc(Table->Typ())->IsDrawingObj();
    if (drawing) {
        TxtGeoPutCoordinate(Table, Pos, ("X" + std::to_string(K + 1)).c_str(), X);
        TxtGeoPutCoordinate(Table, Pos, ("Y" + std::to_string(K + 1)).c_str(), Y);
        return;
    }
    const auto put = [&](const char* First, const char* Second, double Value) {
        if (Value == 0)
            return;
        if (K == 0)
            TxtGeoPutCoordinate(Table, Pos, First, Value);
        else if (TxtGeoHasColumn(Table, Second))
            TxtGeoPutCoordinate(Table, Pos, Second, Value);
        else if (TxtGeoHasColumn(Table, First))
            TxtGeoPutCoordinate(Table, Pos, First, (Table->GetFldNum(Pos, CFldRef(First)) + Value) / 2);
    };
    put("XRECHTS", "XRECHTS2", X);
    put("YHOCH", "YHOCH2", Y);
}

// The points of the record's lines. Each point of a link becomes a bend
// record tied to the link by its identifier.
int CTEXTTable::TakeCoordinateLines(const std::string& Rec, CIMEXTable* Receiver, int* RecvPos)
{
    CTEXTNetWork* net = TextNet();
    const std::string delim = net->RowDelimiter();
    CElementDesc* desc = gElementMngr && gElementMngr->HasDesc(Typ()) ? GetElementDesc(Typ()) : nullptr;
    const bool link = desc && desc->TypeCode() == kLinkClassCode;
    std::istringstream lines(Rec);
    std::string line;
    int k = 0;
    while (std::getline(lines, line)) {
        double x = 0;
        double y = 0;
        if (!ParseTwoNumbers(line.data(), delim.c_str(), &x, &y))
            continue;
        if (!link) {
            SetMIFPoint(Receiver, RecvPos, k++, x, y);
            continue;
        }
        if (int rc = AddBend(desc, Receiver, RecvPos, x, y))
            return rc;
    }
    return 0;
}

int CTEXTTable::AddBend(CElementDesc* LinkDesc, CIMEXTable* Receiver, int* RecvPos, double X, double Y)
{
    const int bendTyp = LinkDesc->GetParentMngr(kBendTypeCode, 1);
    CIMEXNetWork* internal = Receiver->Parent();
    CIMEXTable* bends = internal && bendTyp ? internal->GetTable(short(bendTyp)) : nullptr;
    if (!bends) {
        TraceMsg(0, "Assertion failed: theTable\n");
        return -1;
    }
    if (!bends->IsOpen())
        if (int rc = bends->PrepareTable(this, 1, 1))
            return rc;
    // A bend without its point or without its link's identifier is lost:
    // a bend table that lacks one of these columns fails the import.
    for (const char* name : {"CLIENTID", "XRECHTS", "YHOCH"}) {
        if (!TxtGeoHasColumn(bends, name)) {
            TraceMsg(0, "The bend table \"%s\" has no column %s: the bends of the links cannot be kept\n",
                     bends->GetSourceName().c_str(), name);
            return -1;
        }
    }
    int pos[2] = {-1, 1};
    if (int rc = bends->AppendRec(pos))
        return rc;
    SetMIFPoint(bends, pos, 0, X, Y);
    (void)bends->PutFldText(pos, CFldRef("CLIENTID"), Receiver->GetFldText(RecvPos, CFldRef("ZOLVEXID")).c_str(), 1);
    return bends->WriteRec(pos);
}
