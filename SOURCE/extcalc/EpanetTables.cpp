// The text network of the EPANET file's element sections: its settings
// and, in file order, one table per section with the columns its records
// fill.
#include "SOURCE/extcalc/EpanetTables.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/extcalc/EpanetExport.h"
#include "SOURCE/imex/ImexOptionRecords.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/tables/CFldMap.h"

#include <initializer_list>
#include <new>

namespace {

constexpr const char* kEpaSource = "EPANET";

// One column: a table field by name, or (Name null) the entry of the
// type's field map; Prefix goes before the value.
struct EpaColumn {
    int Column;
    const char* Name;
    int MapEntry;
    int Typ;
    const char* Prefix = nullptr;
};

EpaColumn EpaNum(int Column, const char* Name)
{
    return {Column, Name, 0, IMEXTYPENUM};
}

EpaColumn EpaTxt(int Column, const char* Name)
{
    return {Column, Name, 0, IMEXTYPESTRING};
}

EpaColumn EpaMap(int Column, int Entry, int Typ = IMEXTYPESTRING)
{
    return {Column, nullptr, Entry, Typ};
}

// The record number behind the link letter: "L1", "P3".
EpaColumn EpaRecNo(const char* Prefix)
{
    return {0, "!RECNO", 0, IMEXTYPESTRING, Prefix};
}

CFldMap* EpaFldMap(short Typ)
{
    CElementDesc* desc = gElementMngr && gElementMngr->HasDesc(Typ) ? GetElementDesc(Typ) : nullptr;
    return desc ? desc->FldMap() : nullptr;
}

int EpaAddColumns(CEPANET_Table& Table, short Typ, std::initializer_list<EpaColumn> Cols)
{
    CFldMap* map = EpaFldMap(Typ);
    for (const EpaColumn& col : Cols) {
        const CFldRef ref = col.Name ? CFldRef(col.Name) : map ? map->Get(col.MapEntry) : CFldRef();
        if (!ref.Name()[0]) {
            AssertFailed("myField = new CTEXTFld(...)", kEpaSource, __LINE__);
            return -1;
        }
        std::unique_ptr<CTEXTFld> fld(new (std::nothrow)
                                          CTEXTFld(ref, col.Typ, col.Column, 0, 0, 0, 0, col.Prefix, nullptr));
        if (!fld || Table.AddFld(fld.get()) != 0) {
            AssertFailed("myTable->AddFld(myField) == 0", kEpaSource, __LINE__);
            return -1;
        }
        fld.release();
    }
    return 0;
}

int EpaTable(CTEXTNetWork& Net, const epa::Marks& M, short Typ, const char* Section,
             std::initializer_list<EpaColumn> Cols, uint32_t Attribs = 0)
{
    CEPANET_Table* table = AddEpaTable(Net, Typ, Section, nullptr, Attribs, M);
    return table ? EpaAddColumns(*table, Typ, Cols) : -1;
}

int EpaNodeTables(CTEXTNetWork& Net, const epa::Marks& M)
{
    using F = CFldMap;
    int rc = EpaTable(Net, M, GENMNGR, "[TITLE]", {EpaTxt(0, "KTEX")});
    rc = rc ? rc
            : EpaTable(Net, M, KNOMNGR, "[JUNCTIONS]", {EpaMap(0, F::kKnoName), EpaNum(1, "GEOH")},
                       SkipMarkedObjects);
    rc = rc ? rc
            : EpaTable(Net, M, KNOMNGR, "[QUALITY]", {EpaMap(0, F::kKnoName), EpaNum(1, "HO")}, SkipMarkedObjects);
    rc = rc ? rc
            : EpaTable(Net, M, BEHMNGR, "[TANKS]",
                       {EpaMap(0, F::kKnoName), EpaNum(2, "HIST"), EpaNum(3, "HMIN"), EpaNum(4, "HMAX"),
                        EpaTxt(7, "BEHTYP")});
    return rc ? rc
              : EpaTable(Net, M, KNOMNGR, "[COORDINATES]",
                         {EpaMap(0, F::kKnoName), EpaMap(1, F::kXPos, IMEXTYPENUM),
                          EpaMap(2, F::kYPos, IMEXTYPENUM)});
}

int EpaPipeTable(CTEXTNetWork& Net, const epa::Marks& M, short Typ, const char* Prefix)
{
    using F = CFldMap;
    return EpaTable(Net, M, Typ, "[PIPES]",
                    {EpaRecNo(Prefix), EpaMap(1, F::kKnoName), EpaMap(2, F::kEndName), EpaNum(3, "RORL"),
                     EpaNum(4, "DM"), EpaNum(5, "RAU"), EpaNum(6, "ZETA")});
}

int EpaLinkTables(CTEXTNetWork& Net, const epa::Marks& M)
{
    using F = CFldMap;
    int rc = EpaPipeTable(Net, M, LEIMNGR, "L");
    rc = rc ? rc
            : EpaTable(Net, M, PUMMNGR, "[PUMPS]",
                       {EpaRecNo("P"), EpaMap(1, F::kKnoName), EpaMap(2, F::kEndName), EpaTxt(3, "PUMPENTYP")});
    rc = rc ? rc : EpaPipeTable(Net, M, VENMNGR, "V");
    rc = rc ? rc
            : EpaTable(Net, M, RUCKMNGR, "[PIPES]",
                       {EpaRecNo("F"), EpaMap(1, F::kKnoName), EpaMap(2, F::kEndName), EpaTxt(4, "DN"),
                        EpaNum(6, "ZETA")});
    return rc ? rc
              : EpaTable(Net, M, REGMNGR, "[VALVES]",
                         {EpaRecNo("R"), EpaMap(1, F::kKnoName), EpaMap(2, F::kEndName), EpaTxt(3, "DN"),
                          EpaNum(6, "ZETA")});
}

int EpaDemandAndLabelTables(CTEXTNetWork& Net, const epa::Marks& M)
{
    using F = CFldMap;
    int rc = EpaTable(Net, M, ABNMNGR, "[DEMANDS]",
                      {EpaMap(0, F::kKnoName), EpaNum(1, "VERBRAUCH"), EpaTxt(2, "PROFIL")});
    rc = rc ? rc
            : EpaTable(Net, M, METERMNGR, "[DEMANDS]",
                       {EpaMap(0, F::kKnoName), EpaNum(1, "NORMFLUSS"), EpaTxt(2, "PROFIL")});
    return rc ? rc
              : EpaTable(Net, M, LBLMNGR, "[LABELS]",
                         {EpaMap(0, F::kXPos, IMEXTYPENUM), EpaMap(1, F::kYPos, IMEXTYPENUM)});
}

// The sections only the water-quality program reads; the public engine
// refuses a file that holds them.
int EpaQualityTables(CTEXTNetWork& Net, const epa::Marks& M)
{
    int rc = EpaTable(Net, M, WPROBEMNGR, "[BIOLOGICAL]",
                      {EpaNum(1, "H1"), EpaNum(2, "H2"), EpaNum(3, "SUBSTRAT"), EpaNum(4, "B3"), EpaNum(5, "DOC"),
                       EpaNum(6, "CHLOR"), EpaNum(7, "TEMPERATUR"), EpaNum(8, "AGE")});
    rc = rc ? rc
            : EpaTable(Net, M, WCHLORMNGR, "[SOURCES]",
                       {EpaTxt(1, "TYP"), EpaNum(2, "QUALITY"), EpaTxt(3, "PROFIL")});
    rc = rc ? rc
            : EpaTable(Net, M, WCALZITMNGR, "[CALCITDATA]",
                       {EpaNum(1, "CDIC"), EpaNum(2, "TCA"), EpaNum(3, "TMG"), EpaNum(4, "TSO4"), EpaNum(5, "CNA"),
                        EpaNum(6, "CK"), EpaNum(7, "CCL"), EpaNum(8, "CNO3"), EpaNum(9, "MWP"),
                        EpaNum(10, "IOS")});
    return rc ? rc
              : EpaTable(Net, M, LEIMNGR, "[BIODATAPIPE]",
                         {EpaRecNo("L"), EpaNum(1, "B1"), EpaNum(2, "B2"), EpaNum(3, "SP"), EpaNum(4, "SB"),
                          EpaNum(5, "KCL"), EpaNum(6, "WDZAHL"), EpaNum(7, "TU")},
                         SkipMarkedObjects);
}

} // namespace

CEPANET_Table* AddEpaTable(CTEXTNetWork& Net, short Typ, const char* Section, CFldMap** Map, uint32_t Attribs,
                           const epa::Marks& Marks)
{
    std::unique_ptr<CEPANET_Table> table(new (std::nothrow) CEPANET_Table(Typ, "", Attribs, Marks));
    if (!table) {
        AssertFailed("myTable = new CEPANET_Table(...)", kEpaSource, __LINE__);
        return nullptr;
    }
    table->SetStartTag(Section ? Section : "");
    if (Net.AddTable(table.get()) != 0) {
        AssertFailed("myNetwork->AddTable(myTable) == 0", kEpaSource, __LINE__);
        return nullptr;
    }
    if (Map)
        *Map = EpaFldMap(Typ);
    return table.release();
}

std::unique_ptr<CTEXTNetWork> BuildEPANETObj(const epa::Marks& Marks)
{
    std::unique_ptr<CTEXTNetWork> net(new (std::nothrow) CTEXTNetWork(
        KeepTableOrder | CheckImportFieldsMustExist | CloseTablesAfterWrite | ReplaceBlanksInIDs));
    if (!net) {
        AssertFailed("myNetwork = new CTEXTNetWork(...)", kEpaSource, __LINE__);
        return nullptr;
    }
    net->SetTextLayout(2);
    net->SetRowDelimiter("\t");
    net->SetDecimalSeparator(".");
    net->SetStringDelimiter("");
    if (EpaNodeTables(*net, Marks) || EpaLinkTables(*net, Marks) || EpaDemandAndLabelTables(*net, Marks))
        return nullptr;
    if (gWQExportFlag && EpaQualityTables(*net, Marks))
        return nullptr;
    return net;
}
