// The match rules and dependent fields of the nineteen catalogue tables,
// in the order in which they are searched (and in which the saved modes
// of the dependent fields are matched). Element fields are field-map
// entries or fields by column name with their default column number.
#include "SOURCE/catalogs/TypeTableRules.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/extcalc/DrainShapeNames.h"
#include "SOURCE/loadprof/StdProfileNames.h"
#include "SOURCE/tables/CFldMap.h"

namespace {

constexpr int16_t kAny = 0;

constexpr int16_t kEditFlds5[] = {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0};
constexpr int16_t kEditFlds6[] = {1, 3, 4, 5, 6, 9, 12, 13, 14, 0};
constexpr int16_t kEditFlds7[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                                  24, 25, 0};
constexpr int16_t kEditFlds9[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0};

// A dependent field by column name: catalogue field, column, default
// number, mode.
struct NamedDep {
    int16_t ListFld;
    const char* Column;
    int16_t DefaultNo;
    int32_t Mode;
};

void AddNamedDeps(CTypeTableDef& def, int16_t typ, std::initializer_list<NamedDep> deps)
{
    for (const NamedDep& d : deps)
        def.AddDepFld(d.ListFld, typ, def.OwnRef(d.Column, d.DefaultNo), d.Mode);
}

void PipeTypes(CTypeTableDef& def)
{
    def.AddMatch(LEIMNGR, CFldMap::kRohrTyp);
    def.AddMatch(HLEIMNGR, CFldMap::kRohrTyp);
    def.AddDepFld(1, LEIMNGR, CFldMap::kDn, 0);
    def.AddDepFld(1, HLEIMNGR, CFldMap::kDn, 0);
    def.AddDepFld(3, LEIMNGR, def.OwnRef("PN", 0), 0);
    def.AddDepFld(5, LEIMNGR, def.OwnRef("WANDDICKE", 0), 0);
    def.AddDepFld(12, LEIMNGR, CFldMap::kWdZahl, 0);
    def.AddDepFld(6, kAny, CFldMap::kDm, 0);
    def.AddDepFld(2, LEIMNGR, CFldMap::kMaterial, 0);
    def.AddDepFld(2, HLEIMNGR, CFldMap::kMaterial, 0);
    def.AddDepFld(9, kAny, CFldMap::kRau, 2);
    def.AddDepFld(9, LEIMNGR, def.OwnRef("RAUNOMI", 0), 2);
    def.AddDepFld(3, HLEIMNGR, def.OwnRef("PN", 0), 0);
    def.AddDepFld(5, HLEIMNGR, def.OwnRef("WANDDICKE", 0), 0);
}

void PumpTypes(CTypeTableDef& def)
{
    def.AddMatch(PUMMNGR, def.OwnRef("PUMPENTYP", 11));
    AddNamedDeps(def, PUMMNGR,
                 {{2, "PSTAT", 7, 0}, {3, "PQ1", 8, 0}, {4, "PQ2", 9, 0}, {86, "NENNDREH", 32, 0},
                  {87, "QMIN", 0, 0}, {88, "QMAX", 0, 0}});
}

void Profiles(CTypeTableDef& def)
{
    def.AddMatch(ABNMNGR, def.OwnRef("PROFIL", 5));
    def.AddMatch(METERMNGR, def.OwnRef("PROFIL", 3));
    def.AddMatch(MEASUREPOINTSMNGR, CFldMap::kProfil);
    def.SetBuiltInNames(GetStdProfileNames());
}

void Cables(CTypeTableDef& def)
{
    def.AddMatch(LEIMNGR, def.OwnRef("CABLETYP", 0));
    AddNamedDeps(def, LEIMNGR,
                 {{4, "R1", 0, 0}, {6, "X1", 0, 0}, {8, "C1", 0, 0}, {5, "R0", 0, 0}, {7, "X0", 0, 0},
                  {9, "C0", 0, 0}, {10, "ID", 0, 0}, {11, "TANDELTA", 0, 0}, {12, "UN", 0, 0}});
    def.mEditFlds = kEditFlds5;
}

void Trafos(CTypeTableDef& def)
{
    def.AddMatch(TRAFOMNGR, def.OwnRef("TRAFOTYP", 11));
    AddNamedDeps(def, TRAFOMNGR,
                 {{3, "SR", 17, 0}, {4, "UOS", 15, 0}, {5, "UUS", 16, 0}, {4, "U1", 5, 1}, {5, "U2", 6, 1},
                  {6, "UK", 19, 0}, {9, "PVK", 18, 0}, {12, "KERN", 21, 0}, {13, "SG", 20, 0}});
    def.mEditFlds = kEditFlds6;
}

void Generators(CTypeTableDef& def)
{
    def.AddMatch(DYNAMOMNGR, def.OwnRef("GENTYP", 11));
    AddNamedDeps(def, DYNAMOMNGR,
                 {{2, "SR", 1, 0},   {3, "UN", 1, 0},   {4, "COS", 1, 0},  {5, "RA", 1, 0},   {6, "XD", 1, 0},
                  {7, "XD1", 1, 0},  {8, "XD2", 1, 0},  {9, "XQ", 1, 0},   {11, "XQ2", 1, 0}, {12, "X0", 1, 0},
                  {13, "TD1", 1, 0}, {14, "TD2", 1, 0}, {16, "TQ2", 1, 0}, {17, "TM", 1, 0},  {18, "N1", 1, 0},
                  {20, "SPE", 1, 0}, {21, "RME", 1, 0}, {22, "XME", 1, 0}, {24, "XS", 1, 0},  {25, "XSL", 1, 0}});
    def.mEditFlds = kEditFlds7;
}

void Streets(CTypeTableDef& def)
{
    def.AddMatch(LEIMNGR, CFldMap::kStraNum);
    def.AddDepFld(3, LEIMNGR, CFldMap::kStrasse, 0);
    def.AddDepFld(4, LEIMNGR, CFldMap::kStroTeil, 0);
    def.AddDepFld(5, LEIMNGR, CFldMap::kStrOrt, 0);
    def.AddDepFld(14, LEIMNGR, def.OwnRef("KGS", 0), 0);
    for (int16_t typ : {METERMNGR, ABNMNGR, HAUMNGR, HLEIMNGR}) {
        def.AddMatch(typ, CFldMap::kStraNum);
        def.AddDepFld(3, typ, CFldMap::kStrasse, 0);
        def.AddDepFld(4, typ, CFldMap::kStroTeil, 0);
        def.AddDepFld(5, typ, CFldMap::kStrOrt, 0);
    }
    def.mEditFlds = kEditFlds9;
}

void TankTypes(CTypeTableDef& def)
{
    def.AddMatch(BEHMNGR, def.OwnRef("BEHTYP", 0));
    AddNamedDeps(def, BEHMNGR, {{2, "HMAX", 8, 0}, {4, "FLAECHE", 10, 0}});
    def.AddMatch(RESERVOIR2PMNGR, def.OwnRef("BEHTYP", 0));
    AddNamedDeps(def, RESERVOIR2PMNGR, {{2, "HMAX", 5, 0}, {4, "FLAECHE", 8, 0}});
}

} // namespace

void RegisterTypeTableRules(int Index, CTypeTableDef& Def)
{
    switch (Index) {
    case 0:
        Def.AddMatch(kAnyMatchTyp, CFldMap::kProjekt);
        Def.mActiveFld = 4;
        break;
    case 1:
        Def.AddMatch(LEIMNGR, Def.OwnRef("TYP", 17));
        break;
    case 2:
        PipeTypes(Def);
        Def.mActiveFld = 10;
        break;
    case 3:
        PumpTypes(Def);
        break;
    case 4:
        Profiles(Def);
        break;
    case 5:
        Cables(Def);
        break;
    case 6:
        Trafos(Def);
        break;
    case 7:
        Generators(Def);
        break;
    case 8:
        Def.AddMatch(SWMM_RAINGAGE_MNGR, Def.OwnRef("CURVE", 0));
        Def.AddDepFld(3, SWMM_RAINGAGE_MNGR, Def.OwnRef("CURVFREQ", 0), 0);
        break;
    case 9:
        Streets(Def);
        break;
    case 10:
        TankTypes(Def);
        break;
    case 11:
        Def.AddMatch(ABNMNGR, Def.OwnRef("TYP", 3));
        break;
    case 12:
        Def.AddMatch(kAnyMatchTyp, CFldMap::kLayer);
        Def.mActiveFld = 4;
        break;
    case 13:
        Def.AddMatch(REGKLAPMNGR, Def.OwnRef("TYP", 0));
        Def.AddMatch(HYSMNGR, Def.OwnRef("REGKTYP", 0));
        break;
    case 14:
        Def.AddMatch(ABNMNGR, CFldMap::kGebiet);
        Def.AddMatch(METERMNGR, CFldMap::kGebiet);
        break;
    case 15:
        Def.AddMatch(LEIMNGR, Def.OwnRef("NKLASS", 56));
        Def.AddMatch(RUCKMNGR, Def.OwnRef("NKLASS", 0));
        Def.SetBuiltInNames(GetDrainShapeNames());
        break;
    case 16:
        Def.AddMatch(PUMMNGR, Def.OwnRef("PUMPENTYP", 11));
        break;
    case 17:
        Def.AddMatch(BEHMNGR, Def.OwnRef("BEHTYP", 0));
        break;
    case 18:
        Def.AddMatch(VENMNGR, Def.OwnRef("CURVE", 0));
        break;
    default:
        break;
    }
}
