// What the section tables of the newer storm-water model's input add to
// the exchange: which elements a section leaves out, and the values each
// line gets from a conversion, the element's other fields or the
// network's defaults.
#include "SOURCE/extcalc/EpanetWriter.h"
#include "SOURCE/extcalc/EulerRain.h"
#include "SOURCE/extcalc/Swmm5Net.h"
#include "SOURCE/extcalc/Swmm5Nodes.h"
#include "SOURCE/extcalc/SwmmCheck.h"
#include "SOURCE/extcalc/TextTableColumns.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/tables/CDbObj.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

const GenFileParams* Swmm5Gen()
{
    return gNetzMngr ? gNetzMngr->GenData() : nullptr;
}

// The class number the element holds into Class; false for a text that is
// no whole number (a shape named by its curve).
bool Swmm5WholeClass(CGraficObjwDB& Obj, const char* Field, int& Class)
{
    const std::string text = epa::Text(Obj, Field);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    const bool whole = !text.empty() && end && *end == '\0' && std::isfinite(value) && value == std::trunc(value)
                       && std::fabs(value) <= 100000;
    Class = whole ? int(value) : 0;
    return whole;
}

const char* ConduitShapeWord(int Class)
{
    static const char* const kWords[] = {nullptr,          "CIRCULAR",      "RECT_CLOSED",   "HORSESHOE",
                                         "EGG",            "MODBASKETHANDLE", "TRAPEZOIDAL", "PARABOLIC",
                                         nullptr,          "HORIZ_ELLIPSE", "VERT_ELLIPSE",  "ARCH",
                                         nullptr,          "FILLED_CIRCULAR", "TRIANGULAR",  "RECT_OPEN"};
    return Class >= 1 && Class <= 15 ? kWords[Class] : nullptr;
}

const char* OutfallWord(int Type)
{
    switch (Type) {
    case 1: return "FREE";
    case 3: return "FIXED";
    case 4: return "TIDAL";
    case 5: return "TIMESERIES";
    default: return "NORMAL";
    }
}

} // namespace

CSWMM5Table::CSWMM5Table(short Typ) : CTEXTTable(Typ, "", 0) {}

CSWMM5Table::~CSWMM5Table() = default;

std::string CSWMM5Table::ColumnText(int Column) const
{
    std::string s = TextTableColumn(*this, Column);
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

double CSWMM5Table::ColumnNum(int Column) const
{
    return std::atof(ColumnText(Column).c_str());
}

int CSWMM5Table::PutFormatted(int Column, const char* Format, double Value)
{
    return PutNumber(Column, 0, 0, Value, Format);
}

int CSWMM5Table::ShouldWriteRec(int* /*RecvPos*/, CIMEXTable* /*Sender*/, int* Pos)
{
    CGraficObjwDB* obj = epa::LiveObj(uint16_t(Typ()), Pos ? Pos[0] + 1 : 0);
    if (!obj)
        return 1;
    if (Typ() == KNOMNGR && (IsSection("[JUNCTIONS]") || IsSection("[OUTFALLS]"))) {
        if (IsSwmm5Outfall(*obj) != IsSection("[OUTFALLS]"))
            return 0;
        return IsSwmm5StorageNode(*obj) || HasSwmm5Tank(*obj) ? 0 : 1;
    }
    if (Typ() == LEIMNGR && IsSection("[LOSSES]"))
        return epa::Num(*obj, "ENTK") == 0 && epa::Num(*obj, "EXITK") == 0 && epa::Num(*obj, "OTHERK") == 0
                       && !Swmm5Yes(*obj, "ISFLAP")
                   ? 0
                   : 1;
    return 1;
}

int CSWMM5Table::BeginWrite(CIMEXTable* /*Partner*/)
{
    const char* head = nullptr;
    if (IsSection("[SUBCATCHMENTS]"))
        head = ";;                                                   Total    Pcnt.             Pcnt.    Curb     Snow\n"
               ";;Name             Raingage         Outlet           Area     Imperv   Width    Slope    Length   Pack\n"
               ";;----------------------------------------------------------------------------------------------------\n";
    else if (IsSection("[SUBAREAS]"))
        head = ";;Subcatchment     N-Imperv   N-Perv     S-Imperv   S-Perv     PctZero    RouteTo    PctRouted\n"
               ";;--------------------------------------------------------------------------------------------\n";
    else if (IsSection("[INFILTRATION]"))
        head = ";;Subcatchment     MaxRate    MinRate    Decay      DryTime    MaxInfil  \n"
               ";;-----------------------------------------------------------------------\n";
    std::FILE* file = TextNet() ? TextNet()->File() : nullptr;
    if (head && (!file || std::fputs(head, file) < 0))
        return -1;
    return 0;
}

int CSWMM5Table::Close()
{
    std::FILE* file = TextNet() ? TextNet()->File() : nullptr;
    const int rc = file && std::fputs("\n\n", file) >= 0 ? 0 : -1;
    const int closed = CTEXTTable::Close();
    return rc ? rc : closed;
}

int CSWMM5Table::PutJunction(CGraficObjwDB& Node)
{
    const bool bolted = Swmm5Yes(Node, "BOLTED");
    int rc = PutFormatted(2, "%.3f", epa::Num(Node, "GEOH") - epa::Num(Node, "INVERT"));
    rc |= PutStr(4, bolted ? "999" : "0");
    if (bolted)
        return rc | PutFormatted(5, "%.2lf", 0.0);
    if (ColumnNum(5) == 0)
        rc |= PutFormatted(5, "%.2lf", Swmm5Gen() ? double(Swmm5Gen()->SWMAPOND) : 0.0);
    return rc;
}

int CSWMM5Table::PutOutfall(CGraficObjwDB& Node)
{
    const int type = int(epa::Num(Node, "OUTLETTYP"));
    if (type == 0)
        return PutStr(2, "NORMAL");
    int rc = PutStr(2, OutfallWord(type));
    const char* gate = Swmm5Yes(Node, "OUTREFLUX") ? "YES" : "NO";
    if (type != 3)
        return rc | PutStr(3, gate);
    rc |= PutFormatted(3, "%.3f", epa::Num(Node, "OUTSURFACE") + epa::Num(Node, "INVERT"));
    return rc | PutStr(4, gate);
}

int CSWMM5Table::CompleteNodeLine(CGraficObjwDB& Obj)
{
    if (IsSection("[JUNCTIONS]"))
        return PutJunction(Obj);
    return IsSection("[OUTFALLS]") ? PutOutfall(Obj) : 0;
}

int CSWMM5Table::PutConduit()
{
    const GenFileParams* gen = Swmm5Gen();
    int rc = 0;
    if (gen && double(gen->MINLEN) > ColumnNum(3))
        rc |= PutFormatted(3, "%.3f", gen->MINLEN);
    double k = ColumnNum(4);
    if (k == 0 && gen) {
        k = gen->RAU;
        rc |= PutFormatted(4, "%.3f", k);
    }
    if (gLanguage != 1)
        rc |= PutFormatted(4, "%.4lf ", RoughnessToManning(k));
    for (int column : {5, 6})
        if (ColumnNum(column) == 0)
            rc |= PutFormatted(column, "%.3lf", 0.001);
    return rc;
}

int CSWMM5Table::PutConduitSection(CGraficObjwDB& Link)
{
    int c = 0;
    if (Swmm5WholeClass(Link, "NKLASS", c) && c >= 1 && c <= 15) {
        const char* word = ConduitShapeWord(c);
        int rc = word ? PutStr(1, word) : PutStr(1, std::to_string(c));
        rc |= PutFormatted(4, "%.1f", epa::Num(Link, "STHETA"));
        return rc | PutFormatted(5, "%.1f", epa::Num(Link, "SPHI"));
    }
    int rc = PutStr(1, "CUSTOM");
    rc |= PutStr(3, epa::OutsideId(epa::Text(Link, "NKLASS")));
    return rc | PutStr(4, "0.0") | PutStr(5, "0.0");
}

int CSWMM5Table::CompleteLinkLine(CGraficObjwDB& Obj)
{
    if (IsSection("[CONDUITS]"))
        return PutConduit();
    if (IsSection("[XSECTIONS]"))
        return PutConduitSection(Obj);
    if (IsSection("[LOSSES]") && (Typ() == RUCKMNGR || Swmm5Yes(Obj, "ISFLAP")))
        return PutStr(4, "YES");
    return 0;
}

int CSWMM5Table::PutOrifice()
{
    const int c = int(ColumnNum(3));
    int rc = 0;
    if (c == 1 || c == 3)
        rc |= PutStr(3, "SIDE");
    else if (c == 2 || c == 4)
        rc |= PutStr(3, "BOTTOM");
    return rc | PutStr(6, Swmm5YesText(ColumnText(6)));
}

int CSWMM5Table::PutOrificeSection(CGraficObjwDB& Outlet)
{
    int rc = 0;
    if (int(ColumnNum(1)) == 2) {
        rc |= PutStr(1, "RECT_CLOSED");
    } else {
        rc |= PutStr(1, "CIRCULAR");
        const double area = epa::Num(Outlet, "AREA");
        if (ColumnNum(2) == 0 && area > 0) {
            rc |= PutFormatted(2, "%.1f", std::sqrt(area / 0.78539815));
            rc |= PutStr(3, "0.0");
        }
    }
    return rc | PutStr(4, "0.0") | PutStr(5, "0.0");
}

int CSWMM5Table::PutWeir()
{
    const int c = int(ColumnNum(3));
    static const char* const kWords[] = {"TRANSVERSE", "SIDEFLOW", "V-NOTCH", "TRAPEZOIDAL"};
    int rc = c >= 1 && c <= 8 ? PutStr(3, kWords[(c - 1) / 2]) : 0;
    return rc | PutStr(6, Swmm5YesText(ColumnText(6)));
}

int CSWMM5Table::PutWeirSection(CGraficObjwDB& Weir)
{
    const int c = int(ColumnNum(1));
    int rc = 0;
    if (c >= 1 && c <= 4)
        rc |= PutStr(1, "RECT_OPEN");
    else if (c == 5 || c == 6)
        rc |= PutStr(1, "TRIANGULAR");
    else if (c == 7 || c == 8)
        rc |= PutStr(1, "TRAPEZOIDAL");
    const double slope = c > 4 ? epa::Num(Weir, "SLOPE") : 0.0;
    return rc | PutFormatted(4, "%.1f", slope) | PutFormatted(5, "%.1f", slope);
}

int CSWMM5Table::PutPump()
{
    int rc = PutStr(4, epa::OutsideId(ColumnText(4)));
    const std::string on = ColumnText(5);
    return rc | PutStr(5, !on.empty() && CDbObj::IsTrueChar(on[0]) ? "ON" : "OFF");
}

int CSWMM5Table::PutOutlet()
{
    int rc = PutStr(5, "TABULAR/DEPTH");
    rc |= PutStr(6, epa::OutsideId(ColumnText(6)));
    return rc | PutStr(8, Swmm5YesText(ColumnText(8)));
}

int CSWMM5Table::PutSubcatchment(CGraficObjwDB& Area)
{
    const GenFileParams* gen = Swmm5Gen();
    const std::string rain = gen ? epa::Text(Area, "CLIENTID") : std::string();
    const std::string design = gen ? std::string(gen->EULERNAME) : std::string();
    const bool own = !gSwmm5SeriesInflows && rain.find_first_not_of(' ') != std::string::npos;
    int rc = PutStr(1, epa::OutsideId(own ? rain : design));
    if (const double drained = epa::Num(Area, "AREADRAIN"); drained != 0)
        rc |= PutFormatted(3, "%.4f", drained);
    if (const double factor = epa::Num(Area, "VGFAK"); factor != 0)
        rc |= PutFormatted(4, "%.2f", ColumnNum(4) * factor);
    return rc | PutStr(7, "0");
}

// Strickler coefficients as Manning's n; a missing one takes the area's
// own n where its table has one.
int CSWMM5Table::PutSubareas(CGraficObjwDB& Area)
{
    int rc = 0;
    for (auto [column, own] : {std::pair{1, "NIMPERV"}, std::pair{2, "NPERV"}}) {
        const double strickler = ColumnNum(column);
        if (strickler != 0)
            rc |= PutFormatted(column, "%.4f", 1 / strickler);
        else
            rc |= PutFormatted(column, "%.4f", epa::HasColumn(Area, own) ? epa::Num(Area, own) : 0.0);
    }
    const std::string route = epa::Text(Area, "ROUTETO");
    const char* word = route.empty() ? "OUTLET" : route[0] == 'P' ? "PERVIOUS" : route[0] == 'I' ? "IMPERVIOUS" : "OUTLET";
    return rc | PutStr(6, word);
}

int CSWMM5Table::PutRainGauge(CGraficObjwDB& Gauge)
{
    int rc = PutStr(0, epa::OutsideId(epa::Text(Gauge, "ZOLVEXID")));
    rc |= PutStr(1, "VOLUME");
    rc |= PutFormatted(2, "%.4f", epa::Num(Gauge, "CURVFREQ") / 60);
    rc |= PutStr(3, "1.0       ");
    rc |= PutStr(4, "TIMESERIES");
    char series[256] = {};
    std::snprintf(series, sizeof series, "%s", epa::Text(Gauge, "CURVE").c_str());
    EulerSeriesName(series, sizeof series);
    return rc | PutStr(5, series);
}

int CSWMM5Table::CompleteLine(CGraficObjwDB& Obj)
{
    switch (Typ()) {
    case KNOMNGR:
        return CompleteNodeLine(Obj);
    case LEIMNGR:
    case RUCKMNGR:
        return CompleteLinkLine(Obj);
    case OUTLETMNGR:
        return IsSection("[ORIFICES]") ? PutOrifice() : PutOrificeSection(Obj);
    case WEIRMNGR:
        return IsSection("[WEIRS]") ? PutWeir() : PutWeirSection(Obj);
    case PUMMNGR:
        return PutPump();
    case VENMNGR:
        return PutOutlet();
    case FLAMNGR:
        if (IsSection("[SUBCATCHMENTS]"))
            return PutSubcatchment(Obj);
        return IsSection("[SUBAREAS]") ? PutSubareas(Obj) : 0;
    case SWMM_RAINGAGE_MNGR:
        return PutRainGauge(Obj);
    default:
        return 0;
    }
}

int CSWMM5Table::ReceiverRecDone(int* /*RecvPos*/, CIMEXTable* /*Sender*/, int* Pos)
{
    CGraficObjwDB* obj = epa::LiveObj(uint16_t(Typ()), Pos ? Pos[0] + 1 : 0);
    // A number column whose field the element table lacks is written 0.
    int rc = PutZeroInEmptyNumbers(*this);
    if (obj)
        rc |= CompleteLine(*obj);
    return rc ? IMEX_VALUE_NOT_PLACED : 0;
}
