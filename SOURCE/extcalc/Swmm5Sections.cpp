// The text network of the newer storm-water model's input file: its
// settings and, in file order, one table per section and element type
// with the columns that element-table fields fill.
#include "SOURCE/extcalc/Swmm5Net.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/extcalc/TextTableColumns.h"
#include "SOURCE/imex/ImexOptionRecords.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/tables/CFldMap.h"

#include <cstdio>
#include <initializer_list>
#include <new>

namespace {

constexpr const char* kSwmm5Source = "SWMM5";

// One column: a table field by name, or (Name null) an entry of the
// type's field map; Multiply scales a number (0: not scaled).
struct Swmm5Column {
    int Column;
    const char* Name;
    int MapEntry;
    int Typ;
    double Multiply = 0;
};

Swmm5Column SNum(int Column, const char* Name, double Multiply = 0)
{
    return {Column, Name, 0, IMEXTYPENUM, Multiply};
}

Swmm5Column STxt(int Column, const char* Name)
{
    return {Column, Name, 0, IMEXTYPESTRING};
}

Swmm5Column SMap(int Column, int Entry, int Typ = IMEXTYPESTRING)
{
    return {Column, nullptr, Entry, Typ};
}

int AddSwmm5Columns(CSWMM5Table& Table, CFldMap* Map, std::initializer_list<Swmm5Column> Cols)
{
    for (const Swmm5Column& col : Cols) {
        const CFldRef ref = col.Name ? CFldRef(col.Name) : Map ? Map->Get(col.MapEntry) : CFldRef();
        std::unique_ptr<CTEXTFld> fld(
            ref.Name()[0] ? new (std::nothrow) CTEXTFld(ref, col.Typ, col.Column, 0, 0, 0, col.Multiply, nullptr, nullptr)
                          : nullptr);
        if (!fld || Table.AddFld(fld.get()) != 0) {
            AssertFailed("myTable->AddFld(myField) == 0", kSwmm5Source, __LINE__);
            return -1;
        }
        fld.release();
    }
    return 0;
}

int Swmm5Table(CSWMM5NetWork& Net, short Typ, const char* Section, std::initializer_list<Swmm5Column> Cols)
{
    CFldMap* map = nullptr;
    CSWMM5Table* table = AddSWMM5Table(Net, Typ, Section, &map);
    if (!table) {
        char text[128];
        std::snprintf(text, sizeof text, "myTable = AddSWMM5Table(myNetwork, %s, \"%s\", &map)",
                      Typ == KNOMNGR ? "KNOMNGR" : "objTyp", Section);
        AssertFailed(text, kSwmm5Source, __LINE__);
        return -1;
    }
    return AddSwmm5Columns(*table, map, Cols);
}

int Swmm5NodeTables(CSWMM5NetWork& Net)
{
    using F = CFldMap;
    int rc = Swmm5Table(Net, KNOMNGR, "[JUNCTIONS]",
                        {SMap(0, F::kKnoName), SNum(1, "INVERT"), SNum(3, "HSTART"), SNum(5, "SWMAPOND")});
    rc = rc ? rc : Swmm5Table(Net, KNOMNGR, "[OUTFALLS]", {SMap(0, F::kKnoName), SNum(1, "INVERT")});
    return rc ? rc
              : Swmm5Table(Net, KNOMNGR, "[COORDINATES]",
                           {SMap(0, F::kKnoName), SMap(1, F::kXPos, IMEXTYPENUM), SMap(2, F::kYPos, IMEXTYPENUM)});
}

// Conduits, their cross-sections and losses: the pipes, then the one-way
// valves.
int Swmm5ConduitTables(CSWMM5NetWork& Net, short Typ)
{
    using F = CFldMap;
    int rc = Swmm5Table(Net, Typ, "[CONDUITS]",
                        {SMap(0, F::kZolvexID), SMap(1, F::kKnoName), SMap(2, F::kEndName), SNum(3, "RORL"),
                         SMap(4, F::kRau, IMEXTYPENUM), SNum(5, "HRELANF"), SNum(6, "HRELEND"), SNum(7, "QSTART"),
                         SNum(8, "QLIMITHIGH")});
    rc = rc ? rc
            : Swmm5Table(Net, Typ, "[XSECTIONS]",
                         {SMap(0, F::kZolvexID), SNum(1, "NKLASS"), SNum(2, "HOEHE", 0.001),
                          SNum(3, "BREITE", 0.001)});
    return rc ? rc
              : Swmm5Table(Net, Typ, "[LOSSES]",
                           {SMap(0, F::kZolvexID), SNum(1, "ENTK"), SNum(2, "EXITK"), SNum(3, "OTHERK")});
}

int Swmm5RegulatorTables(CSWMM5NetWork& Net)
{
    using F = CFldMap;
    const double weirFactor = gLanguage == 1 ? 1.0 : 2.95;
    int rc = Swmm5Table(Net, OUTLETMNGR, "[ORIFICES]",
                        {SMap(0, F::kZolvexID), SMap(1, F::kKnoName), SMap(2, F::kEndName), SNum(3, "NKLASS"),
                         SNum(4, "RELHEI"), SNum(5, "COEFF"), STxt(6, "ISFLAP")});
    rc = rc ? rc
            : Swmm5Table(Net, OUTLETMNGR, "[XSECTIONS]",
                         {SMap(0, F::kZolvexID), SNum(1, "SHAPE"), SNum(2, "HOEHE"), SNum(3, "BREITE")});
    rc = rc ? rc
            : Swmm5Table(Net, WEIRMNGR, "[WEIRS]",
                         {SMap(0, F::kZolvexID), SMap(1, F::kKnoName), SMap(2, F::kEndName), SNum(3, "NKLASS"),
                          SNum(4, "HEIGHT"), SNum(5, "COEFF", weirFactor), STxt(6, "ISFLAP"), STxt(7, "CONTRCTNS")});
    rc = rc ? rc
            : Swmm5Table(Net, WEIRMNGR, "[XSECTIONS]",
                         {SMap(0, F::kZolvexID), SNum(1, "NKLASS"), SNum(2, "HOPEN"), SNum(3, "LEN")});
    rc = rc ? rc
            : Swmm5Table(Net, PUMMNGR, "[PUMPS]",
                         {SMap(0, F::kZolvexID), SMap(2, F::kKnoName), SMap(3, F::kEndName), STxt(4, "PUMPENTYP"),
                          STxt(5, "EIN"), SNum(6, "PON"), SNum(7, "POFF")});
    return rc ? rc
              : Swmm5Table(Net, VENMNGR, "[OUTLETS]",
                           {SMap(0, F::kZolvexID), SMap(2, F::kKnoName), SMap(3, F::kEndName),
                            SNum(4, "OUTHEIGHT"), STxt(6, "CURVE"), STxt(8, "ISFLAP")});
}

int Swmm5AreaTables(CSWMM5NetWork& Net)
{
    using F = CFldMap;
    const GenFileParams* gen = gNetzMngr ? gNetzMngr->GenData() : nullptr;
    const char* width = gen && gen->SWMRUNOFF == 1 ? "FLOWLENGTH" : "WIDTH";
    int rc = Swmm5Table(Net, FLAMNGR, "[SUBCATCHMENTS]",
                        {SMap(0, F::kZolvexID), SMap(2, F::kKnoName), SMap(3, F::kArea, IMEXTYPENUM),
                         SNum(4, "BEFESTIGNG"), SNum(5, width), SNum(6, "NEIGUNG")});
    rc = rc ? rc
            : Swmm5Table(Net, FLAMNGR, "[SUBAREAS]",
                         {SMap(0, F::kZolvexID), SNum(1, "STRIIMPERV"), SNum(2, "STRINPERV"), SNum(3, "SIMPERV"),
                          SNum(4, "SPERV"), SNum(5, "PCTZERO"), STxt(6, "ROUTETO"), STxt(7, "PCTROUTED")});
    rc = rc ? rc
            : Swmm5Table(Net, FLAMNGR, "[INFILTRATION]",
                         {SMap(0, F::kZolvexID), SNum(1, "MAXRATE"), SNum(2, "MINRATE"), SNum(3, "DECAY"),
                          SNum(4, "DRYTIME"), SNum(5, "MAXINFIL")});
    return rc ? rc : Swmm5Table(Net, SWMM_RAINGAGE_MNGR, "[RAINGAGES]", {SMap(0, F::kZolvexID)});
}

} // namespace

CSWMM5Table* AddSWMM5Table(CSWMM5NetWork& Network, short Typ, const char* Section, CFldMap** Map)
{
    std::unique_ptr<CSWMM5Table> table(new (std::nothrow) CSWMM5Table(Typ));
    if (!table) {
        AssertFailed("myTable = new CSWMM5Table(Typ)", kSwmm5Source, __LINE__);
        return nullptr;
    }
    table->SetStartTag(Section ? Section : "");
    if (Network.AddTable(table.get()) != 0) {
        AssertFailed("myNetwork->AddTable(myTable) == 0", kSwmm5Source, __LINE__);
        return nullptr;
    }
    if (Map)
        *Map = TypeFldMap(Typ);
    return table.release();
}

std::unique_ptr<CSWMM5NetWork> BuildSWMM5Network()
{
    std::unique_ptr<CSWMM5NetWork> net(new (std::nothrow) CSWMM5NetWork);
    if (!net) {
        AssertFailed("myNetwork = new CSWMM5NetWork", kSwmm5Source, __LINE__);
        return nullptr;
    }
    if (Swmm5NodeTables(*net) || Swmm5ConduitTables(*net, LEIMNGR) || Swmm5ConduitTables(*net, RUCKMNGR)
        || Swmm5RegulatorTables(*net) || Swmm5AreaTables(*net))
        return nullptr;
    return net;
}
