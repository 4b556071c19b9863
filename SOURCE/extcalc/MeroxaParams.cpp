// The parameter blocks of the card file (gas data, calculation data) and
// the norm profiles of the consumption-profile catalogue.
#include "SOURCE/extcalc/MeroxaCardFile.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/catalogs/ProfileRecord.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ParamHolder.h"
#include "SOURCE/loadprof/ConsumptionProfiles.h"
#include "SOURCE/loadprof/ExchangeLoadServices.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetParamColumns.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kTxtLongProfile = 2991;
constexpr int kTxtProfileClash = 2994;
// The profile catalogue's first column: the profile's name (designation).
constexpr int16_t kProfNameCol = 1;
constexpr const char* kDefaultProfileLines =
    "_K!_1 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00\n"
    "_K!_2 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00\n\n";

bool gMrxProfileWarned = false;

int MrxParamLines(std::FILE* F, const std::vector<std::pair<const char*, double>>& Lines)
{
    for (const auto& [name, value] : Lines)
        if (std::fprintf(F, "%-4s%s\n", name, MEROXAParamValueText(value).c_str()) < 0)
            return -1;
    return 0;
}

// Decimals a parameter value needs: the usual four, or the fewest more
// (up to ten) that give back the value to single precision, which the
// parameters are held in.
int MrxParamDecimals(double Value)
{
    constexpr int kUsual = 4;
    constexpr int kMost = 10;
    constexpr double kSingle = 1e-6;
    for (int d = kUsual; d < kMost; ++d) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", d, Value);
        if (std::fabs(std::strtod(text, nullptr) - Value) <= kSingle * std::fabs(Value))
            return d;
    }
    return kMost;
}

// A clock value hh.mm of the parameters as the simulation's hhmm.ss, to
// the four decimals it was always written with.
double MrxHourMinutes(double HhMm)
{
    return std::round(HhMm * 100 * 1e4) / 1e4;
}

double MrxDelxOrt()
{
    CParamHolder holder;
    const int16_t no = holder.IsOpen() ? holder.DB()->CheckFldRef(GENFLDDELXORT) : int16_t(0);
    return no > 0 ? holder.DB()->GetDouble(no) : 0;
}

std::string MrxProfileName(CDbObj& Table)
{
    char text[256] = {};
    std::string name = Table.GetText(kProfNameCol, text);
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

// The names of the catalogue's live records in record order; false when
// the catalogue cannot be opened.
bool MrxProfileNames(CKyxDbObj& Table, std::vector<std::pair<int32_t, std::string>>& Names)
{
    char path[512] = {};
    GetTypeTableFileName(PROFILE_TABLE, path);
    if (!path[0] || Table.Open(path, 1) != 0)
        return false;
    for (int32_t r = 0; r < Table.RecCount(); ++r) {
        if (Table.ReadRec(r) < 0 || Table.GetDel())
            continue;
        std::string name = MrxProfileName(Table);
        if (!name.empty())
            Names.emplace_back(r, std::move(name));
    }
    return true;
}

int MrxProfileLines(std::FILE* F, CDbObj& Table, int32_t Rec, const std::string& Name)
{
    // The record in the layout the load balancing reads it in.
    CConsumptionProfile profile;
    (void)profile.Read(Table, Rec);
    // The simulation reads the name in four columns and the line number in
    // the fifth: a longer name is cut.
    const std::string key = Name.substr(0, 4);
    int rc = std::fprintf(F, "%-4s1", key.c_str()) < 0;
    for (int h = 6; h <= 17; ++h)
        rc |= std::fprintf(F, "%5.2f", double(ProfileHourFactor(profile, h))) < 0;
    rc |= std::fprintf(F, "\n%-4s2", key.c_str()) < 0;
    for (int h : {18, 19, 20, 21, 22, 23, 24, 1, 2, 3, 4, 5})
        rc |= std::fprintf(F, "%5.2f", double(ProfileHourFactor(profile, h))) < 0;
    rc |= std::fputs("\n", F) < 0;
    return rc ? -1 : 0;
}

} // namespace

std::string MEROXAParamValueText(double Value)
{
    return MEROXAPointNumberText(Value, 15, MrxParamDecimals(Value));
}

std::string MEROXAPointNumberText(double Value, int Width, int MaxDecimals)
{
    char text[64];
    for (int d = std::max(MaxDecimals, 1); d > 1; --d)
        if (std::snprintf(text, sizeof text, "%*.*f", Width, d, Value) <= Width)
            return text;
    std::snprintf(text, sizeof text, "%*.1f", Width, Value);
    return text;
}

double MEROXAClockValue(double Seconds)
{
    const long long s = std::llround(Seconds);
    const long long sign = s < 0 ? -1 : 1;
    const long long a = s * sign;
    return double(sign) * (double(a / 3600 * 100 + a % 3600 / 60) + double(a % 60) / 100);
}

double MEROXADailyQuantity(double PerHour)
{
    return PerHour * 24 / 1000;
}

int WriteGasDataBlock(std::FILE* F)
{
    const GenFileParams& g = *gNetzMngr->GenData();
    if (std::fputs("/GAD\n", F) < 0)
        return -1;
    // The blank card ends the block for the simulation's card reader.
    return MrxParamLines(F, {{"RHON", g.RHON},
                             {"BKOM", double(g.KPAR) * 1000},
                             {"PATM", g.PATM},
                             {"ETA", g.ETA},
                             {"KNPV", 1},
                             {"KLAM", g.LAM},
                             {"TEMP", g.TEMP}}) != 0 ||
                   std::fputs("\n", F) < 0
               ? -1
               : 0;
}

int WriteCalcParamBlock(std::FILE* F)
{
    const GenFileParams& g = *gNetzMngr->GenData();
    if (std::fputs("/RED\n", F) < 0)
        return -1;
    std::vector<std::pair<const char*, double>> lines = {
        // The simulation reads its times as hhmm.ss: the start and the
        // length are hh.mm here, the step minutes.
        {"TANF", MrxHourMinutes(g.ZEITVON)},
        {"TEND", double(float(MrxHourMinutes(g.QELALEN)))},
        {"ZEPS", g.TOLP},
        {"KANF", g.KANF},
        {"ITER", g.IMAX},
        {"DELT", MEROXAClockValue(double(g.QELASTEP) * 60)},
        {"IPRI", g.IPR},
        {"LMIN", g.MINLEN},
        {"MYNE", g.RELAXNEWP},
        {"MYBE", g.MYBE},
        {"MYKO", g.MYKO},
        {"DREP", g.DREP},
        {"ZETA", g.ZETA},
    };
    if (const double delx = MrxDelxOrt(); delx > 0)
        lines.emplace_back("DELX", delx);
    if (MrxParamLines(F, lines) != 0 || std::fputs("VERS         7.01\n\n", F) < 0)
        return -1;
    return 0;
}

float ProfileHourFactor(const CConsumptionProfile& Profile, int H)
{
    // The hour factor of the balancing: the curve times the record's scale,
    // and times 24 where the hourly values are shares of the whole day.
    double value = Profile.HourCurveFactor(float(H % 24));
    if (Profile.mScale != 0)
        value *= Profile.mScale;
    if (Profile.mSum100)
        value *= 24;
    ProfileTempCorrection(value, gNetzMngr->GenData()->AIRTEMP, Profile.mTau, Profile.mBaseLoad ? 1 : 0);
    if (Profile.mRunHours != 0)
        ProfileYearScaling(value, Profile.mRunHours);
    return float(value);
}

int WriteProfileBlock(std::FILE* F)
{
    if (std::fputs("/NPV\n", F) < 0)
        return -1;
    CKyxDbObj table(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    std::vector<std::pair<int32_t, std::string>> names;
    int rc = 0;
    if (MrxProfileNames(table, names)) {
        for (const auto& [rec, name] : names)
            rc |= table.ReadRec(rec) < 0 ? -1 : MrxProfileLines(F, table, rec, name);
        table.Close();
    } else {
        // The consumers without a profile still need the default profile.
        TraceMsg(0, "WriteProfileBlock: the consumption-profile catalogue cannot be opened\n");
    }
    if (std::fputs(kDefaultProfileLines, F) < 0)
        rc = -1;
    return rc ? -1 : 0;
}

int WriteVolumeCardLine(std::FILE* F, const char* Text)
{
    return std::fputs(Text, F) < 0 ? -1 : 0;
}

std::string MEROXAProfileNameClash()
{
    CKyxDbObj table(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    std::vector<std::pair<int32_t, std::string>> names;
    if (!MrxProfileNames(table, names))
        return {};
    table.Close();
    std::map<std::string, std::string> byKey;
    for (const auto& entry : names) {
        const std::string& name = entry.second;
        const auto [at, fresh] = byKey.emplace(name.substr(0, 4), name);
        if (!fresh && at->second != name) {
            char text[512];
            std::snprintf(text, sizeof text, GetStr1(kTxtProfileClash), at->second.c_str(), name.c_str(),
                          at->first.c_str());
            return text;
        }
    }
    return {};
}

void ResetMEROXAProfileWarning()
{
    gMrxProfileWarned = false;
}

void MEROXAWarnLongProfile(const std::string& Name)
{
    if (gMrxProfileWarned)
        return;
    gMrxProfileWarned = true;
    MessageDlog(GetStr1(kTxtLongProfile), Name.c_str());
}
