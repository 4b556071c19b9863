// The field map of an element type: the column names by role and kind,
// indexed access, resolution against a table and the system-field tests.
#include "SOURCE/tables/CFldMap.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/tables/CDbObj.h"

#include <array>

namespace {

// The column names of kind 0, in entry order; empty entries never resolve.
constexpr std::array<const char*, CFldMap::kENUMCOUNT> kDefaultNames = {
    "XRECHTS",
    "YHOCH",
    "XRECHTS2",
    "YHOCH2",
    "X_SCHEMA",
    "Y_SCHEMA",
    "X_SCHEMA2",
    "Y_SCHEMA2",
    "",
    "",
    "OFFSET",
    "OFFSET",
    "KNAM",
    "KNONUM",
    "ENDNAM",
    "ENDNR",
    "CLIENTID",
    "CLIENTTYP",
    "CLIENTNO",
    "CLIENT2ID",
    "CLIENT2TYP",
    "CLIENT2NO",
    "ZOLVEXID",
    "SNUM",
    "FIELD",
    "HAUSID",
    "HAUSNUM",
    "HAUSNOZUS",
    "STRANUM",
    "STRASSE",
    "",
    "PROJEKT",
    "PROJEKTOFF",
    "LAYER",
    "PROJEKTOFF",
    "TYP",
    "RORL",
    "DM",
    "RAU",
    "ZETA",
    "GEOH",
    "ZUFLUSS",
    "PRECH",
    "TEMP",
    "HO",
    "FEUCHTE",
    "KONDENSAT",
    "WDZAHL",
    "VM",
    "PLOSS",
    "MECHANLOSS",
    "TAU",
    "GRUNDLAST",
    "RUNHOURS",
    "MAXLAST",
    "PROFIL",
    "GLVAL",
    "GLCALCVAL",
    "TIME",
    "WINDKLASSE",
    "BUNDESLAND",
    "MATERIAL",
    "WAERMEMENG",
    "TU",
    "ROHRTYP",
    "DN",
    "ISKW",
    "LAMBDA",
    "RE",
    "MAXFLOW",
    "DESFILLREL",
    "TYP",
    "SCHIEBNO",
    "ORT",
    "STRORT",
    "STROTEIL",
    "SWITCH1",
    "SWITCH2",
    "NETZNR",
    "GEBIET",
    "ZONE",
    "PARALLEL",
    "AREA",
    "PASTESTATE",
    "IMEXSTATE",
    "USERNAME",
    "LASTMODI",
    "SWMMPRINT",
    "CALCBAD",
    "COLORNO",
    "LINEWIDTH",
    "PATTERN",
    "USELINETYP",
    "LINETYP",
    "CLOSE",
    "PNTCOUNT"};

constexpr const char* kSrc = "KYXFLDMP";

} // namespace

CFldMap::CFldMap(int Kind) : mFldList(kENUMCOUNT)
{
    for (int i = 0; i < kENUMCOUNT; ++i)
        mFldList[size_t(i)].Set(kDefaultNames[size_t(i)], 0);
    switch (Kind) {
    case 1:
        mFldList[kDXSchema].Set("DXSCHEMA", 0);
        mFldList[kDYSchema].Set("DYSCHEMA", 0);
        mFldList[kDeltaX].Set("DELTAX", 0);
        mFldList[kDeltaY].Set("DELTAY", 0);
        break;
    case 2:
    case 3:
        mFldList[kKnoName].Set("ANFNAM", 0);
        mFldList[kKnoNo].Set("ANFNR", 0);
        mFldList[kFlow].Set("FLUSS", 0);
        mFldList[kPress].Set("DP", 0);
        break;
    case 4:
        mFldList[kXPos].Set("X1", 0);
        mFldList[kYPos].Set("Y1", 0);
        break;
    default:
        break;
    }
}

CFldMap::CFldMap(const CFldMap& Other) : mFldList(Other.mFldList) {}

CFldRef& CFldMap::operator[](int i)
{
    if (i < 0) {
        AssertFailed("i >= 0", kSrc, __LINE__);
        return mFldList[0];
    }
    if (i >= kENUMCOUNT) {
        AssertFailed("i < kENUMCOUNT", kSrc, __LINE__);
        return mFldList[0];
    }
    return mFldList[size_t(i)];
}

int CFldMap::Resolve(CDbObj* theDB)
{
    for (auto& ref : mFldList)
        if (ref.GetFldNoInDB(theDB) <= 0)
            TraceMsg(2, "\"%s\" does NOT Contain a Fld named \"%s\"\n", theDB ? theDB->Path() : "", ref.Name());
    return kENUMCOUNT;
}

int CFldMap::IsOneOf(const char* Name, std::initializer_list<int> Entries) const
{
    for (int i : Entries)
        if (mFldList[size_t(i)] == Name)
            return 1;
    return 0;
}

int CFldMap::IsIdFld(const char* Name) const
{
    return IsOneOf(Name, {kKnoName, kEndName, kClientID, kClient2ID, kZolvexID});
}

int CFldMap::IsNoFld(const char* Name) const
{
    return IsOneOf(Name, {kKnoNo, kEndNo, kClientTyp, kClientNo, kClient2Typ, kClient2No, kParallel, kSNum});
}

int CFldMap::IsPosFld(const char* Name) const
{
    return IsOneOf(Name, {kXPos, kYPos, kXPos2, kYPos2, kXSchema, kYSchema, kDeltaX, kDeltaY});
}

int CFldMap::IsSysFld(const char* Name) const
{
    return IsIdFld(Name) || IsPosFld(Name) || IsNoFld(Name) ? 1 : 0;
}
