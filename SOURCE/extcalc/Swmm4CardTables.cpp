// The element cards of the older storm-water model: the five card tables
// with their columns, the comment lines over each block, and the columns
// that need the element or a conversion (profile class, the least offset
// and length, the Manning roughness, the bolted cover, the weir's top).
#include "SOURCE/extcalc/Swmm4Cards.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LineFields.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/extcalc/EpanetWriter.h"
#include "SOURCE/extcalc/SwmmCheck.h"
#include "SOURCE/extcalc/TextTableColumns.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>

namespace {

constexpr const char* kSwmm4TableSource = "KYXSWMM4";
// The least offset of a conduit end and the least weir height (m).
constexpr double kSwmm4LeastOffset = 0.001;
constexpr double kSwmm4LeastWeirHeight = 0.01;
constexpr int kSwmm4English = 1;

// One card column: a table field by name, or (Name null) the entry of
// the type's field map; Multiply 0 leaves the value as it is.
struct Swmm4Column {
    int Column;
    const char* Name;
    int MapEntry;
    int Typ;
    double Multiply = 0;
};

Swmm4Column S4Num(int Column, const char* Name, double Multiply = 0)
{
    return {Column, Name, 0, IMEXTYPENUM, Multiply};
}

Swmm4Column S4Txt(int Column, const char* Name)
{
    return {Column, Name, 0, IMEXTYPESTRING};
}

Swmm4Column S4Map(int Column, int Entry, int Typ)
{
    return {Column, nullptr, Entry, Typ};
}

struct Swmm4Card {
    const char* Tag;
    uint16_t Typ;
    // The last column the element fields fill.
    int Columns;
    const char* Comment;
};

// The cards in file order.
constexpr Swmm4Card kSwmm4Cards[] = {
    {"C1", LEIMNGR, 14,
     "*   CONDUIT DATA\n*   NCOND     NJ1    NJ2   QO  NKLASS AFULL DEEP WIDE LEN   ZP1  ZP2  ROUGH STHETA SPHI\n"},
    {"D1", KNOMNGR, 7, "*    JUNCTION DATA\n*    JUN   GRELEV   Z  QINST  Y\n"},
    {"F1", OUTLETMNGR, 6, "*   ORFICE DATA\n*   NJ1    NJ2   NKLASS AORIF CORIF ZP\n"},
    {"G1", WEIRMNGR, 7, "*   WEIR DATA\n*   NJ1    NJ2   KWEIR YCREST YTOP WLEN COEF\n"},
    {"H1", PUMMNGR, 12,
     "*   PUMP DATA\n*   IPTYP     NJ1    NJ2   PRATE1 PRATE2 PRATE3 VRATE1 VRATE2 VRATE3 VWELL PON POFF\n"},
};

const Swmm4Card* FindSwmm4Card(short Typ)
{
    for (const Swmm4Card& card : kSwmm4Cards)
        if (card.Typ == uint16_t(Typ))
            return &card;
    return nullptr;
}

CFldRef Swmm4ColumnRef(short Typ, const Swmm4Column& Col)
{
    return TypeColumnRef(Typ, Col.Name, Col.MapEntry);
}

int AddSwmm4Table(CSWMMDatNetWork& Net, const Swmm4Card& Card, std::initializer_list<Swmm4Column> Cols,
                  const char* Assertion)
{
    std::unique_ptr<CSWMMDatTable> table(new (std::nothrow) CSWMMDatTable(short(Card.Typ)));
    if (!table) {
        AssertFailed(Assertion, kSwmm4TableSource, __LINE__);
        return -1;
    }
    table->SetStartTag(Card.Tag);
    for (const Swmm4Column& col : Cols) {
        const CFldRef ref = Swmm4ColumnRef(short(Card.Typ), col);
        std::unique_ptr<CTEXTFld> fld(
            ref.Name()[0] ? new (std::nothrow) CTEXTFld(ref, col.Typ, col.Column, 0, 0, 0, col.Multiply, nullptr, nullptr)
                          : nullptr);
        if (!fld || table->AddFld(fld.get()) != 0) {
            AssertFailed("myTable->AddFld(myField) == 0", kSwmm4TableSource, __LINE__);
            return -1;
        }
        fld.release();
    }
    if (Net.AddTable(table.get()) != 0) {
        AssertFailed("myNetwork->AddTable(myTable) == 0", kSwmm4TableSource, __LINE__);
        return -1;
    }
    table.release();
    return 0;
}

int AddSwmm4LinkTables(CSWMMDatNetWork& Net)
{
    using F = CFldMap;
    const int start = F::kKnoNo;
    const int end = F::kEndNo;
    int rc = AddSwmm4Table(Net, kSwmm4Cards[0],
                           {S4Txt(1, "!RECNO"), S4Map(2, start, IMEXTYPESTRING), S4Map(3, end, IMEXTYPESTRING),
                            S4Num(4, "QSTART"), S4Num(6, "AFULL"), S4Num(7, "HOEHE", 0.001),
                            S4Num(8, "BREITE", 0.001), S4Num(9, "RORL"), S4Num(10, "HRELANF"),
                            S4Num(11, "HRELEND"), S4Map(12, F::kRau, IMEXTYPENUM), S4Num(13, "STHETA"),
                            S4Num(14, "SPHI")},
                           "myTable = new CSWMMDatTable(LEIMNGR)");
    rc = rc ? rc
            : AddSwmm4Table(Net, kSwmm4Cards[1],
                            {S4Txt(1, "!RECNO"), S4Num(2, "GEOH"), S4Num(3, "INVERT"), S4Num(4, "ZUFLUSS"),
                             S4Num(5, "HSTART"), S4Map(6, F::kXPos, IMEXTYPENUM), S4Map(7, F::kYPos, IMEXTYPENUM)},
                            "myTable = new CSWMMDatTable(KNOMNGR)");
    rc = rc ? rc
            : AddSwmm4Table(Net, kSwmm4Cards[2],
                            {S4Map(1, start, IMEXTYPESTRING), S4Map(2, end, IMEXTYPESTRING), S4Num(3, "NKLASS"),
                             S4Num(4, "AREA"), S4Num(5, "COEFF"), S4Num(6, "RELHEI")},
                            "myTable = new CSWMMDatTable(OUTLETMNGR)");
    rc = rc ? rc
            : AddSwmm4Table(Net, kSwmm4Cards[3],
                            {S4Map(1, start, IMEXTYPESTRING), S4Map(2, end, IMEXTYPESTRING), S4Num(3, "NKLASS"),
                             S4Num(4, "HEIGHT"), S4Num(5, "TOP"), S4Num(6, "LEN"), S4Num(7, "COEFF")},
                            "myTable = new CSWMMDatTable(WEIRMNGR)");
    return rc ? rc
              : AddSwmm4Table(Net, kSwmm4Cards[4],
                              {S4Num(1, "NKLASS"), S4Map(2, start, IMEXTYPESTRING), S4Map(3, end, IMEXTYPESTRING),
                               S4Num(4, "PRATE1"), S4Num(5, "PRATE2"), S4Num(6, "PRATE3"), S4Num(7, "VRATE1"),
                               S4Num(8, "VRATE2"), S4Num(9, "VRATE3"), S4Num(10, "VWELL"), S4Num(11, "PON"),
                               S4Num(12, "POFF")},
                              "myTable = new CSWMMDatTable(PUMMNGR)");
}

CGraficObjwDB* Swmm4RecordObj(short Typ, int Index)
{
    return gNetzMngr ? dynamic_cast<CGraficObjwDB*>(gNetzMngr->ObjAt(uint16_t(Typ), Index)) : nullptr;
}

} // namespace

CSWMMDatNetWork* BuildSWMM4Obj()
{
    std::unique_ptr<CSWMMDatNetWork> net(new (std::nothrow) CSWMMDatNetWork());
    if (!net) {
        AssertFailed("myNetwork = new CSWMMDatNetWork", kSwmm4TableSource, __LINE__);
        return nullptr;
    }
    return AddSwmm4LinkTables(*net) == 0 ? net.release() : nullptr;
}

CSWMMDatTable::CSWMMDatTable(short Typ) : CTEXTTable(Typ, "", 0) {}

CSWMMDatTable::~CSWMMDatTable() = default;

int CSWMMDatTable::BeginWrite(CIMEXTable* /*Partner*/)
{
    CTEXTNetWork* net = TextNet();
    const Swmm4Card* card = FindSwmm4Card(Typ());
    if (!net || !net->File() || !card)
        return -1;
    return std::fprintf(net->File(), "\n%s", card->Comment) < 0 ? -1 : 0;
}

int CSWMMDatTable::AppendRec(int* Pos)
{
    if (int rc = CTEXTTable::AppendRec(Pos))
        return rc;
    const Swmm4Card* card = FindSwmm4Card(Typ());
    for (int n = 1; card && n <= card->Columns; ++n)
        if (int rc = PutInt(n, 0, 0, 0))
            return rc;
    return 0;
}

double CSWMMDatTable::ColumnNumber(int n) const
{
    const CTEXTNetWork* net = TextNet();
    if (!net)
        return 0;
    char text[256];
    GetLineFieldEx(net->Buff().c_str(), text, sizeof text, n, 0, 0, " ", "'");
    return std::atof(text);
}

int CSWMMDatTable::ReceiverRecDone(int* /*RecvPos*/, CIMEXTable* /*Sender*/, int* Pos)
{
    const int index = Pos ? Pos[0] : 0;
    switch (Typ()) {
    case LEIMNGR:
        return PutConduitColumns(index);
    case KNOMNGR:
        return PutJunctionColumns(index);
    case WEIRMNGR:
        return PutWeirTop(index);
    default:
        return 0;
    }
}

int CSWMMDatTable::PutConduitColumns(int Index)
{
    CGraficObjwDB* pipe = Swmm4RecordObj(Typ(), Index);
    const GenFileParams* gen = gNetzMngr ? gNetzMngr->GenData() : nullptr;
    if (!pipe || !gen)
        return IMEX_VALUE_NOT_PLACED;
    int rc = PutInt(5, 0, 0, int(epa::Num(*pipe, "NKLASS")));
    for (int n : {10, 11})
        if (rc == 0 && ColumnNumber(n) == 0)
            rc = PutNumber(n, 0, 0, kSwmm4LeastOffset, "%.3lf");
    double roughness = ColumnNumber(12);
    if (rc == 0 && roughness == 0) {
        roughness = gen->RAU;
        rc = PutNumber(12, 0, 0, roughness, "%.3f");
    }
    // Outside the English library roughness heights are kept in mm; the
    // engine takes Manning's n.
    if (rc == 0 && gLanguage != kSwmm4English)
        rc = PutNumber(12, 0, 0, RoughnessToManning(roughness), "%.4lf ");
    if (rc == 0 && ColumnNumber(9) < gen->MINLEN)
        rc = PutNumber(9, 0, 0, gen->MINLEN, "%.3f");
    return rc;
}

int CSWMMDatTable::PutJunctionColumns(int Index)
{
    CGraficObjwDB* node = Swmm4RecordObj(Typ(), Index);
    int rc = PutInt(8, 0, 0, 0);
    if (rc == 0 && node && epa::HasColumn(*node, "BOLTED")) {
        CFldRef bolted("BOLTED", node->DB());
        if (node->GetLogical(bolted))
            rc = PutNumber(9, 0, 0, 1000, "%.0f");
    }
    return rc;
}

int CSWMMDatTable::PutWeirTop(int Index)
{
    CGraficObjwDB* weir = Swmm4RecordObj(Typ(), Index);
    if (!weir)
        return IMEX_VALUE_NOT_PLACED;
    const double top = std::max(epa::Num(*weir, "HEIGHT") + epa::Num(*weir, "TOP"), kSwmm4LeastWeirHeight);
    return PutNumber(5, 0, 0, top, "%.2f");
}
