// The result-field maps of the ten element types whose objects carry
// automatically calculated fields. Each entry points at the field reference of
// registry entry base + position; the maps only take addresses, so they
// are constant data that exists before the registry is filled.
#include "SOURCE/netmodel/StaticFldLists.h"

#include "SOURCE/calcrun/AutoCalcFlds.h"
#include "SOURCE/tables/CVirtualDb.h"
#include "SOURCE/tables/DefaultFldDef.h"

namespace {

constexpr CFldRef* AutoCalcRef(int Index)
{
    return &gAutoCalcFlds.mData[Index].mFld;
}

// NODE: registry entries from 0.
constinit const StaticFldDesc kKnoResultFlds[] = {
    {AutoCalcRef(0), 0, "SIGMAP", TYPDOUBLE},
    {AutoCalcRef(1), 0, "SIGMAFLOW", TYPDOUBLE},
    {AutoCalcRef(2), 0, "SIGMATEMP", TYPDOUBLE},
    {AutoCalcRef(3), 0, "SIGMAW", TYPDOUBLE},
    {AutoCalcRef(4), 0, "SIGMAHUMID", TYPDOUBLE},
    {AutoCalcRef(5), 0, "SIGMAQUA1", TYPDOUBLE},
    {AutoCalcRef(6), 0, "SIGMAQUA2", TYPDOUBLE},
    {AutoCalcRef(7), 0, "SIGMAQUA3", TYPDOUBLE},
    {AutoCalcRef(8), 0, "SIGMATMIN", TYPDOUBLE},
    {AutoCalcRef(9), 0, "SIGMATMAX", TYPDOUBLE},
    {AutoCalcRef(10), 0, "SIGMACONDE", TYPDOUBLE},
    {AutoCalcRef(11), 0, "PMESS", TYPFLOAT},
    {AutoCalcRef(12), 0, "PLIMITLOW", TYPFLOAT},
    {AutoCalcRef(13), 0, "PLIMITHIGH", TYPFLOAT},
    {AutoCalcRef(14), 0, "TLIMITLOW", TYPFLOAT},
    {AutoCalcRef(15), 0, "TLIMITHIGH", TYPFLOAT},
    {AutoCalcRef(16), 0, "BERSTATUS", TYPSHORT},
    {AutoCalcRef(17), 0, "H0", TYPDOUBLE},
    {AutoCalcRef(18), 0, "CO2", TYPDOUBLE},
    {AutoCalcRef(19), 0, "H2", TYPDOUBLE},
    {AutoCalcRef(20), 0, "N2", TYPDOUBLE},
    {},
};

// PIPE: registry entries from 40.
constinit const StaticFldDesc kLeiResultFlds[] = {
    {AutoCalcRef(40), 0, "SIGMAFLOW", TYPDOUBLE},
    {AutoCalcRef(41), 0, "SIGMAVM", TYPDOUBLE},
    {AutoCalcRef(42), 0, "SIGMAW", TYPDOUBLE},
    {AutoCalcRef(43), 0, "SIGMACONDE", TYPDOUBLE},
    {AutoCalcRef(44), 0, "RAUZONE", TYPDOUBLE},
    {AutoCalcRef(45), 0, "NEWCONDENS", TYPDOUBLE},
    {AutoCalcRef(46), 0, "BATCHES", TYPLONG},
    {AutoCalcRef(47), 0, "TRASSE", TYPLONG},
    {},
};

// PUMP: registry entries from 60.
constinit const StaticFldDesc kPumResultFlds[] = {
    {AutoCalcRef(60), 0, "SIGMAFLOW", TYPDOUBLE},
    {AutoCalcRef(61), 0, "SIGMAVM", TYPDOUBLE},
    {AutoCalcRef(62), 0, "SIGMAW", TYPDOUBLE},
    {AutoCalcRef(63), 0, "SIGMACONDE", TYPDOUBLE},
    {},
};

// VALVE: registry entries from 80.
constinit const StaticFldDesc kVenResultFlds[] = {
    {AutoCalcRef(80), 0, "SIGMAFLOW", TYPDOUBLE},
    {AutoCalcRef(81), 0, "SIGMAVM", TYPDOUBLE},
    {AutoCalcRef(82), 0, "SIGMAW", TYPDOUBLE},
    {AutoCalcRef(83), 0, "SIGMACONDE", TYPDOUBLE},
    {},
};

// REGULATOR: registry entries from 100.
constinit const StaticFldDesc kRegResultFlds[] = {
    {AutoCalcRef(100), 0, "SIGMAFLOW", TYPDOUBLE},
    {AutoCalcRef(101), 0, "SIGMAVM", TYPDOUBLE},
    {AutoCalcRef(102), 0, "SIGMAW", TYPDOUBLE},
    {AutoCalcRef(103), 0, "SIGMACONDE", TYPDOUBLE},
    {AutoCalcRef(104), 0, "ACCLASS", TYPDOUBLE},
    {},
};

// HEATEXCHANGER: registry entries from 120.
constinit const StaticFldDesc kWaeResultFlds[] = {
    {AutoCalcRef(120), 0, "SIGMAFLOW", TYPDOUBLE},
    {AutoCalcRef(121), 0, "SIGMAVM", TYPDOUBLE},
    {AutoCalcRef(122), 0, "SIGMAW", TYPDOUBLE},
    {AutoCalcRef(123), 0, "SIGMACONDE", TYPDOUBLE},
    {},
};

// CONDENSREMOVER: registry entries from 140.
constinit const StaticFldDesc kCrmResultFlds[] = {
    {AutoCalcRef(140), 0, "SIGMAFLOW", TYPDOUBLE},
    {AutoCalcRef(141), 0, "SIGMAVM", TYPDOUBLE},
    {AutoCalcRef(142), 0, "SIGMAW", TYPDOUBLE},
    {AutoCalcRef(143), 0, "SIGMACONDE", TYPDOUBLE},
    {},
};

// HEATGENERATOR: registry entries from 160.
constinit const StaticFldDesc kHgnResultFlds[] = {
    {AutoCalcRef(160), 0, "SIGMAFLOW", TYPDOUBLE},
    {AutoCalcRef(161), 0, "SIGMAVM", TYPDOUBLE},
    {AutoCalcRef(162), 0, "SIGMAW", TYPDOUBLE},
    {AutoCalcRef(163), 0, "SIGMACONDE", TYPDOUBLE},
    {},
};

// CONSUMER: registry entries from 180.
constinit const StaticFldDesc kAbnResultFlds[] = {
    {AutoCalcRef(180), 0, "SIGMAQNORM", TYPDOUBLE},
    {AutoCalcRef(181), 0, "SIGMAQANNO", TYPDOUBLE},
    {AutoCalcRef(182), 0, "SIGMAQMAN", TYPDOUBLE},
    {AutoCalcRef(183), 0, "FEUCHTE", TYPDOUBLE},
    {AutoCalcRef(184), 0, "SIGMAQPROF", TYPDOUBLE},
    {},
};

// MEASUREPOINTS: registry entries from 200; 236 is free, so GEOH and the
// entries after it sit one index further.
constinit const StaticFldDesc kMesResultFlds[] = {
    {AutoCalcRef(200), 0, "CLIENTNO", TYPLONG},
    {AutoCalcRef(201), 0, "CLIENTTYP", TYPLONG},
    {AutoCalcRef(202), 0, "METERTYP", TYPTEXT},
    {AutoCalcRef(203), 0, "BEGIN", TYPFLOAT},
    {AutoCalcRef(204), 0, "END", TYPFLOAT},
    {AutoCalcRef(205), 0, "SIGMAMESS", TYPFLOAT},
    {AutoCalcRef(206), 0, "MAXERROR", TYPFLOAT},
    {AutoCalcRef(207), 0, "ERRCONSTA", TYPFLOAT},
    {AutoCalcRef(208), 0, "ERRCONSTB", TYPFLOAT},
    {AutoCalcRef(209), 0, "VALUE", TYPFLOAT},
    {AutoCalcRef(210), 0, "ZLXSTATUS", TYPLONG},
    {AutoCalcRef(211), 0, "REMOTESTAT", TYPLONG},
    {AutoCalcRef(212), 0, "VALUETYP", TYPTEXT},
    {AutoCalcRef(213), 0, "AKTIV", TYPTEXT},
    {AutoCalcRef(214), 0, "OLDVALUE", TYPFLOAT},
    {AutoCalcRef(215), 0, "OLDZLXSTAT", TYPLONG},
    {AutoCalcRef(216), 0, "OLDREMSTAT", TYPLONG},
    {AutoCalcRef(217), 0, "FIXVAL", TYPFLOAT},
    {AutoCalcRef(218), 0, "BIAS", TYPFLOAT},
    {AutoCalcRef(219), 0, "FIXACTIVE", TYPTEXT},
    {AutoCalcRef(220), 0, "TEMPREF", TYPFLOAT},
    {AutoCalcRef(221), 0, "PREF", TYPFLOAT},
    {AutoCalcRef(222), 0, "KORRVALUE", TYPFLOAT},
    {AutoCalcRef(223), 0, "UNCERTAIN", TYPFLOAT},
    {AutoCalcRef(224), 0, "ESTIMATE", TYPFLOAT},
    {AutoCalcRef(225), 0, "RESIDUAL", TYPFLOAT},
    {AutoCalcRef(226), 0, "IMEXSTATE", TYPTEXT},
    {AutoCalcRef(227), 0, "RHOREF", TYPFLOAT},
    {AutoCalcRef(228), 0, "USEDVALUE", TYPFLOAT},
    {AutoCalcRef(229), 0, "FACTOR", TYPFLOAT},
    {AutoCalcRef(230), 0, "ADAPTION", TYPTEXT},
    {AutoCalcRef(231), 0, "GODVALUE", TYPFLOAT},
    {AutoCalcRef(232), 0, "GODREMSTAT", TYPLONG},
    {AutoCalcRef(233), 0, "MAXVALUE", TYPFLOAT},
    {AutoCalcRef(234), 0, "SOURCE", TYPTEXT},
    {AutoCalcRef(235), 0, "SUMMAND", TYPFLOAT},
    {AutoCalcRef(237), 0, "GEOH", TYPFLOAT},
    {AutoCalcRef(238), 0, "FROMDATA", TYPTEXT},
    {AutoCalcRef(239), 0, "MINVALUE", TYPFLOAT},
    {},
};
struct MapOfType {
    int Typ;
    const StaticFldDesc* Map;
};

constexpr MapOfType kMaps[] = {
    {1, kKnoResultFlds},  {2, kLeiResultFlds},  {3, kPumResultFlds},  {4, kVenResultFlds},  {7, kRegResultFlds},
    {31, kWaeResultFlds}, {56, kCrmResultFlds}, {50, kHgnResultFlds}, {5, kAbnResultFlds}, {69, kMesResultFlds},
};

} // namespace

const StaticFldDesc* TypeResultFlds(int Typ)
{
    for (const MapOfType& m : kMaps)
        if (m.Typ == Typ)
            return m.Map;
    return nullptr;
}
