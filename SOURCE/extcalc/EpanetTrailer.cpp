// The fixed options of the EPANET file and the sections that follow the
// elements: vertices, pump controls, tank mixing, the pump and tank curves
// and the consumption profiles as patterns.
#include "SOURCE/extcalc/EpanetExport.h"
#include "SOURCE/extcalc/EpanetWriter.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/catalogs/BehListDlog.h"
#include "SOURCE/catalogs/ProfileRecord.h"
#include "SOURCE/catalogs/PumpListDlog.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/loadprof/ExchangeLoadServices.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

int gWQExportFlag = 0;

namespace {

constexpr int kProfileHours = 24;
constexpr int16_t kProfileTempCoeffFld = 31;
constexpr int16_t kProfileBaseLoadFld = 32;
constexpr int16_t kProfileYearHoursFld = 33;

void WriteTimes(std::FILE* F, const GenFileParams& G)
{
    std::fputs("\n[TIMES]\n", F);
    std::fprintf(F, "Hydraulic Timestep\t0:%02d\n", int(G.QELASTEP));
    std::fprintf(F, "Quality Timestep\t0:%02d\n", int(G.EPQUALSTEP));
    std::fprintf(F, "Pattern Timestep\t0:%02d\n", int(G.QELASTEP));
    std::fputs("Pattern Start\t0:00\n", F);
    std::fprintf(F, "Report Timestep\t0:%02d\n", int(G.EPREPSTEP));
    std::fputs("Report Start\t0:00\n", F);
    char start[32];
    std::snprintf(start, sizeof start, "%.2f", double(G.ZEITVON));
    std::replace(start, start + sizeof start, '.', ':');
    std::fprintf(F, "Start ClockTime\t%s\n", start);
    std::fprintf(F, "Duration\t%d\n", int(G.QELALEN));
}

void WriteVertices(std::FILE* F)
{
    std::fputs("[VERTICES]\n", F);
    for (int32_t n = 1; n <= epa::CountOf(LEIMNGR); ++n) {
        auto* pipe = dynamic_cast<CStrKniObj*>(epa::LiveObj(LEIMNGR, n));
        CKyxObjArr* bends = pipe && pipe->IsVisible() ? pipe->KniMngr() : nullptr;
        int32_t steps = 0;
        for (CKniObj* b = bends ? pipe->FirstKni() : nullptr; b && ++steps <= bends->Count();
             b = dynamic_cast<CKniObj*>(b->Next()))
            std::fprintf(F, "L%d\t%s\t%s\n", int(n), epa::Number(b->mPos.x).c_str(), epa::Number(b->mPos.y).c_str());
    }
}

// The tank whose BNAM is Name, ignoring case; null when none.
CGraficObjwDB* TankNamed(const std::string& Name)
{
    for (int32_t n = 1; n <= epa::CountOf(BEHMNGR); ++n)
        if (CGraficObjwDB* tank = epa::LiveObj(BEHMNGR, n))
            if (epa::Upper(epa::Text(*tank, "BNAM")) == epa::Upper(Name))
                return tank;
    return nullptr;
}

std::string TankNodeName(CGraficObjwDB& Tank)
{
    auto* dep = dynamic_cast<CKnoDependentObj*>(&Tank);
    CKnoObj* node = dep ? dep->KnoObj() : nullptr;
    return node ? epa::NodeName(*node) : std::string();
}

void WriteControls(std::FILE* F)
{
    std::fputs("\n[CONTROLS]\n", F);
    for (int32_t n = 1; n <= epa::CountOf(PUMMNGR); ++n) {
        CGraficObjwDB* pump = epa::LiveObj(PUMMNGR, n);
        const std::string tankName = pump ? epa::Text(*pump, "BEHNAM") : std::string();
        CGraficObjwDB* tank = tankName.empty() ? nullptr : TankNamed(tankName);
        if (!tank)
            continue;
        const std::string node = TankNodeName(*tank);
        std::fprintf(F, "LINK P%d CLOSED IF NODE %s ABOVE %lf\n", int(n), node.c_str(), epa::Num(*tank, "HSOLL"));
        std::fprintf(F, "LINK P%d OPEN IF NODE %s BELOW %lf\n", int(n), node.c_str(), epa::Num(*tank, "HMIN"));
    }
}

bool WriteMixing(std::FILE* F)
{
    bool any = false;
    for (int32_t n = 1; n <= epa::CountOf(BEHMNGR); ++n)
        if (CGraficObjwDB* tank = epa::LiveObj(BEHMNGR, n)) {
            if (!std::exchange(any, true))
                std::fputs("\n[MIXING]\n", F);
            const std::string model = epa::Text(*tank, "MIXMODEL");
            std::fprintf(F, "%s\t%s\n", TankNodeName(*tank).c_str(), model.empty() ? "FIFO" : model.c_str());
        }
    return any;
}

// Hour H (1 .. 24) of the current profile record, adjusted for the
// network's outdoor temperature by the record's coefficient and base-load
// flag, and scaled to a year of 8760 hours when the record gives its own
// year length.
float ProfileHour(CKyxDbObj& Table, int H)
{
    double v = Table.GetDouble(int16_t(H + 3));
    char flag[256] = {};
    Table.GetText(kProfileBaseLoadFld, flag);
    const bool baseLoad = CDbObj::IsTrueChar(TrimBlanks(flag)[0]) || std::atof(flag) != 0;
    ProfileTempCorrection(v, gNetzMngr->GenData()->AIRTEMP, Table.GetDouble(kProfileTempCoeffFld), baseLoad ? 1 : 0);
    ProfileYearScaling(v, Table.GetDouble(kProfileYearHoursFld));
    return float(v);
}

} // namespace

namespace epa {

namespace {

constexpr double kWaterDensity = 1000.0;
// The engine's reference viscosity: water at 20 degrees, 1.1e-5 ft2/s.
constexpr double kEngineViscosity = 1.1e-5 * 0.3048 * 0.3048;

} // namespace

double RelativeViscosity()
{
    const GenFileParams& g = *gNetzMngr->GenData();
    return g.RHON > 0 && g.ETA > 0 ? double(g.ETA) * 1e-6 / double(g.RHON) / kEngineViscosity : 1.0;
}

double SpecificGravity()
{
    const double rho = gNetzMngr->GenData()->RHON;
    return rho > 0 ? rho / kWaterDensity : 1.0;
}

} // namespace epa

// The medium's specific gravity and viscosity (the engine's defaults of 1
// are water at 20 degrees, which would shift every loss of a colder or
// warmer medium by several per cent).
int WriteEpaOptions(std::FILE* F)
{
    const GenFileParams& g = *gNetzMngr->GenData();
    std::fputs("[OPTIONS]\n", F);
    std::fprintf(F, " UNITS \t%s\n", g.USELPERSEC ? "LPS" : "CMH");
    std::fprintf(F, " HEADLOSS \t%s\n", "D-W");
    std::fprintf(F, " Specific Gravity   \t%s\n Viscosity          \t%s\n", epa::Number(epa::SpecificGravity()).c_str(),
                 epa::Number(epa::RelativeViscosity()).c_str());
    std::fputs(" Trials             \t40\n"
               " Accuracy           \t0.001\n Unbalanced         \tContinue 10\n Pattern            \t1\n"
               " Demand Multiplier  \t1.0\n Emitter Exponent   \t0.5\n Quality            \tChemical mg/L\n"
               " Diffusivity        \t1\n Tolerance          \t0.01\n",
               F);
    std::fputs("\n[REACTIONS]\n Order Bulk            \t1\n Order Wall            \t1\n"
               " Global Bulk           \t-.1\n Global Wall           \t-.4\n Limiting Potential    \t0\n"
               " Roughness Correlation \t0\n",
               F);
    WriteTimes(F, g);
    if (gWQExportFlag) {
        const CCalcRunState& s = gCalcRunState;
        std::fputs("\n[QCONTROLS]\n;BerWA BerWT BerCA BerCaRed BerBio\n", F);
        std::fprintf(F, "%d\t%d\t%d\t%d\t%d\n", s.BerWA, s.BerWA, s.BerCA, s.BerCaRed, s.BerBio);
    }
    return 0;
}

int WriteEpaPatterns(std::FILE* F)
{
    char path[512] = {};
    GetTypeTableFileName(PROFILE_TABLE, path);
    CKyxDbObj table(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (!path[0] || table.Open(path, 1) != 0)
        return -1;
    std::fputs("[PATTERNS]\n;ID              \tMultipliers\n", F);
    char name[256];
    for (int32_t r = 0; r < table.RecCount(); ++r) {
        if (table.ReadRec(r) < 0 || table.GetDel())
            continue;
        std::string id = epa::OutsideId(table.GetText(1, name));
        if (id.empty())
            continue;
        if (gLanguage == 0) {
            std::vector<char> buf(id.begin(), id.end());
            buf.push_back('\0');
            id = OemUmlautsToAnsi(buf.data());
        }
        std::fprintf(F, "%-s\t", epa::Upper(id).c_str());
        for (int h = 1; h <= kProfileHours; ++h)
            std::fprintf(F, "%5.3f\t", double(ProfileHour(table, h)));
        std::fputs("\n", F);
    }
    table.Close();
    std::fputs("\n", F);
    return 0;
}

void WriteEpaTrailer(std::FILE* F, const epa::Marks& M)
{
    WriteVertices(F);
    WriteControls(F);
    const bool tanks = WriteMixing(F);
    if (epa::CountOf(PUMMNGR) > 0)
        ExportPumpCurves(F);
    if (tanks)
        ExportTankCurves(F);
    (void)WriteEpaPatterns(F);
    (void)WriteEpaRules(F, M);
}
