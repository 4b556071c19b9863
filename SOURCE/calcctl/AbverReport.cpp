// The balancing report: what the distribution counted and summed, per kind,
// per profile and per consumption area, the totals against the balance and
// the warnings.
#include "SOURCE/calcctl/AbverStat.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

CLogFile* gAbverLog = nullptr;

namespace {

constexpr const char* kRule = " =====================================================================\n";
constexpr const char* kSepElectric = "      ==================================\n";
constexpr const char* kSep = "      =================\n";

double Sum(const double* values)
{
    double s = 0;
    for (int k = 1; k < CAbverStat::kKinds; ++k)
        s += values[k];
    return s;
}

bool Any(const int32_t* counts)
{
    for (int k = 1; k < CAbverStat::kKinds; ++k)
        if (counts[k] != 0)
            return true;
    return false;
}

int Digits(double value)
{
    long long n = static_cast<long long>(std::fabs(value));
    int digits = 0;
    for (; n > 0; n /= 10)
        ++digits;
    return digits;
}

// Sum over the records of manager mngr of column name, through fn.
template <typename Fn>
void ForColumn(uint16_t mngr, const char* name, Fn fn)
{
    if (!gNetzMngr || mngr > gNetzMngr->mMaxObj || !gNetzMngr->mObjects[mngr])
        return;
    CKyxDbObj* db = gNetzMngr->mObjects[mngr]->DB();
    if (!db || !db->HasFile())
        return;
    const int16_t col = db->FldNo(name);
    if (col <= 0)
        return;
    for (int32_t i = 0; i < db->RecCount(); ++i) {
        (void)db->ReadRec(i);
        if (!db->GetDel())
            fn(db->GetDouble(col));
    }
}

// The description and unit of a column of the general parameters.
void ParamText(const char* column, std::string& desc, std::string& unit)
{
    desc = column;
    unit.clear();
    if (!gNetzMngr || GENMNGR > gNetzMngr->mMaxObj || !gNetzMngr->mObjects[GENMNGR])
        return;
    CKyxDbObj* db = gNetzMngr->mObjects[GENMNGR]->DB();
    const int16_t no = db && db->HasFile() ? db->FldNo(column) : int16_t(0);
    if (no <= 0)
        return;
    if (const char* label = db->FldLabel(no); label && *label)
        desc = label;
    if (const char* u = GetFldUnitText(db, GENMNGR, no))
        unit = u;
}

struct ReportCtx {
    std::FILE* f;
    const CAbverStat& s;
    const char* u;
    const char* u2;
    bool electric;
    bool thermal;
    char valueFmt[16];
};

void WriteProfileBlock(ReportCtx& r, bool& tempSetting)
{
    std::vector<const CLoadProfile*> used;
    for (const CLoadProfile& p : r.s.mProfiles)
        if (p.FlowCount != 0 || p.KwCount != 0)
            used.push_back(&p);
    std::sort(used.begin(), used.end(), [](const CLoadProfile* a, const CLoadProfile* b) { return a->Name < b->Name; });
    size_t nameWidth = 0;
    for (const CLoadProfile* p : used)
        nameWidth = std::max(nameWidth, p->Name.size());
    const int countWidth = Digits(double(r.s.mCountA + r.s.mCountB));
    char line[256];
    std::snprintf(line, sizeof line, "     %%10.3lf %%-3s * %%5.1f%%%% = %s %%-3s; %%-%ds; %%%dd %%s\n", r.valueFmt,
                  int(std::min<size_t>(nameWidth, 64)), countWidth);
    for (size_t i = 0; i < used.size(); ++i) {
        const CLoadProfile& p = *used[i];
        if (i == 0)
            std::fprintf(r.f, "\n %s:\n", GetStr1(2175));
        if (p.FlowCount != 0) {
            const double factor = p.FlowBase != 0 ? p.FlowEval / p.FlowBase : 0.0;
            std::fprintf(r.f, line, -p.FlowBase, r.u, factor * 100, -p.FlowEval, r.u, p.Name.c_str(),
                         int(p.FlowCount), GetStr1(1881));
        }
        if (p.KwCount != 0) {
            const double factor = p.KwBase != 0 ? p.KwEval / p.KwBase : 0.0;
            std::fprintf(r.f, line, -p.KwBase, "kW", factor * 100, -p.KwEval, "kW", p.Name.c_str(), int(p.KwCount),
                         GetStr1(1881));
        }
        if (p.TempSetting != 0 && (p.Temp1 != 0 || p.Temp2 != 0)) {
            tempSetting = true;
            std::string desc, unit;
            ParamText("MAINTEMP", desc, unit);
            std::fprintf(r.f, "             %-32s: %5.1f \xB0" "C\n", desc.c_str(), double(p.Temp1));
            ParamText("TRESHTEMP", desc, unit);
            std::fprintf(r.f, "             %-32s: %5.1f \xB0" "C\n", desc.c_str(), double(p.Temp2));
        }
    }
}

void WriteParamBlock(ReportCtx& r, const GenFileParams* gen, bool tempSetting)
{
    std::fprintf(r.f, "\n");
    if (gen && (tempSetting || r.s.mWarn1878 != 0)) {
        const std::pair<const char*, float> temps[] = {
            {"AIRTEMP", gen->AIRTEMP}, {"MAINTEMP", gen->MAINTEMP}, {"TRESHTEMP", gen->TRESHTEMP}};
        for (const auto& [column, value] : temps) {
            std::string desc, unit;
            ParamText(column, desc, unit);
            std::fprintf(r.f, " %-32s: %5.1f %s\n", desc.c_str(), double(value), unit.c_str());
        }
        std::fprintf(r.f, "\n");
    }
    const std::pair<int, int32_t> counters[] = {{1878, r.s.mWarn1878}, {1880, r.s.mWarn1880}, {1895, r.s.mWarn1895}};
    for (const auto& [text, count] : counters)
        if (count != 0)
            std::fprintf(r.f, GetStr1(text), long(count));
    if (gen && gen->QFAK != 1 && gen->QFAK != 0) {
        std::string desc, unit;
        ParamText("QFAK", desc, unit);
        std::fprintf(r.f, " %s: %f %s\n", desc.c_str(), double(gen->QFAK), unit.c_str());
    }
}

void WriteAreaBlock(ReportCtx& r, const GenFileParams* gen)
{
    char line[160];
    std::snprintf(line, sizeof line, "     %%10.3lf %%-3s * %%5.1f%%%% + %s %%-3s = %s %%-3s ", r.valueFmt, r.valueFmt);
    bool first = true;
    for (const auto& [name, area] : r.s.mAreas) {
        if (area.amount == 0)
            continue;
        if (first)
            std::fprintf(r.f, GetStr1(1879), gen ? gen->LASTFALL : "");
        first = false;
        // The scalable sum takes the factor, the special consumers' sum is
        // added unscaled.
        const double result = area.normalSum * area.factor + area.specialSum;
        std::fprintf(r.f, line, area.amount, r.u, area.factor * 100, area.specialSum, r.u, result, r.u);
        std::fprintf(r.f, "; %s", name.c_str());
        if (area.temperature != kNoAreaTemperature)
            std::fprintf(r.f, "; %2.1f \xB0" "C", double(area.temperature));
        std::fprintf(r.f, "\n");
    }
}

void WriteEvalBlock(ReportCtx& r, const GenFileParams* gen)
{
    const CAbverStat& s = r.s;
    char amount[128];
    std::fprintf(r.f, "\n%s", GetStr1(3156));
    s.WriteKindLines(r.f, s.mEval, s.mEval2, r.u, "MVar", s.mCount);
    if (s.mCountC != 0)
        std::fprintf(r.f, GetStr1(3157), s.FormatAmount(amount, sizeof amount, -s.mLineLoadTotal, 0, r.u2, nullptr),
                     long(s.mCountC));
    if (s.mTankCount != 0)
        std::fprintf(r.f, GetStr1(3198), -s.mTankTotal, r.u2, long(s.mTankCount));
    if (s.mMessFlowTotal != 0)
        std::fprintf(r.f, GetStr1(3496), -s.mMessFlowTotal, r.u2, long(s.mMessFlowCount));
    const double evalSum = Sum(s.mEval);
    const double supplied = s.mLineLoadTotal + s.mTankTotal + s.mMessFlowTotal + evalSum;
    if (!r.thermal || Any(s.mCount)) {
        if (s.mWarn3372.Amount != 0)
            std::fprintf(r.f, GetStr1(3381), s.mWarn3372.Amount, r.u);
        std::fputs(r.electric ? kSepElectric : kSep, r.f);
        std::fprintf(r.f, GetStr1(3159),
                     s.FormatAmount(amount, sizeof amount, s.mWarn3372.Amount - supplied, -Sum(s.mEval2), r.u, "MVar"));
    }
    const bool noRunVerbra3 = !gen || gen->RUNVERBRA3 == 0 || gen->RUNVERBRA3 == ' ';
    if (noRunVerbra3 && Any(s.mKwCount)) {
        if (Any(s.mCount))
            std::fputs("       +\n", r.f);
        s.WriteKindLines(r.f, s.mKwEval, nullptr, "kW", nullptr, s.mKwCount);
        std::fputs(kSep, r.f);
        std::fprintf(r.f, GetStr1(3159), s.FormatAmount(amount, sizeof amount, -Sum(s.mKwEval), 0, "kW", nullptr));
    }
    if (r.thermal || r.electric)
        return;
    const double t = s.mBalanceTotal + s.mTankTotal;
    if (t == 0 || supplied == t)
        return;
    const double d = std::fabs(supplied - t);
    const double p = std::fabs(d / t * 100);
    if (p >= 0.01)
        std::fprintf(r.f, GetStr1(3199), supplied, t, d, r.u, p);
}

void WriteWarnings(ReportCtx& r)
{
    const CAbverStat& s = r.s;
    std::fprintf(r.f, "\n");
    if (s.mWarn3161.Count != 0)
        std::fprintf(r.f, GetStr1(3161), long(s.mWarn3161.Count), s.mWarn3161.Amount, r.u2);
    if (s.mWarn3218 != 0)
        std::fprintf(r.f, GetStr1(3218), long(s.mWarn3218));
    const std::pair<int, const AbverWarn*> amounts[] = {{3160, &s.mWarn3160}, {3372, &s.mWarn3372}, {3162, &s.mWarn3162}};
    for (const auto& [text, warn] : amounts)
        if (warn->Count != 0)
            std::fprintf(r.f, GetStr1(text), long(warn->Count), warn->Amount, r.u2);
    if (s.mWarn3687 != 0)
        std::fprintf(r.f, GetStr1(3687), long(s.mWarn3687));
}

} // namespace

int CAbverStat::WriteReport(std::FILE* File)
{
    mTankTotal = 0;
    mTankCount = 0;
    ForColumn(RESERVOIR2PMNGR, "KZUFLUSS", [&](double v) {
        if (v != 0) {
            mTankTotal -= v;
            ++mTankCount;
        }
    });
    ForColumn(BEHMNGR, "ABFLUSS", [&](double v) {
        if (v < 0) {
            mTankTotal += v;
            ++mTankCount;
        }
    });
    const char medium = Medium();
    if (!File || mCountA + mCountB + mCountC == 0 || medium == 'H')
        return 0;
    const char* u2text = UnitPlaceholderText("StrLskw");
    ReportCtx r{File, *this, UnitPlaceholderText("StrLsm3"), nullptr, IsElectricMedium(medium) != 0,
                IsThermalMedium(medium) != 0, {}};
    r.u2 = u2text && *u2text ? u2text : r.u;
    const GenFileParams* gen = NetGenData();
    char date[64] = {};
    if (gen)
        gen->CalcTime.Format(date, sizeof date, 6);
    std::fprintf(File, "\n\n");
    std::fprintf(File, GetStr1(3150), date);
    std::fputs(kRule, File);
    std::fprintf(File, GetStr1(3151), long(mCountB), long(mCountA), long(mCountC));
    std::fprintf(File, "\n%s", GetStr1(3152));
    char amount[128];
    WriteKindLines(File, mBase, mBase2, r.u, "MVar", mCount);
    std::fputs(r.electric ? kSepElectric : kSep, File);
    if (Any(mCount) || !r.thermal)
        std::fprintf(File, GetStr1(3935), FormatAmount(amount, sizeof amount, -Sum(mBase), -Sum(mBase2), r.u, "MVar"));
    if (Any(mKwCount)) {
        if (Any(mCount))
            std::fputs("       +\n", File);
        WriteKindLines(File, mKwBase, nullptr, "kW", nullptr, mKwCount);
        std::fputs(kSep, File);
        std::fprintf(File, GetStr1(3935), FormatAmount(amount, sizeof amount, -Sum(mKwBase), 0, "kW", "MVar"));
    }
    const int digits = Digits(-mBalanceTotal);
    std::snprintf(r.valueFmt, sizeof r.valueFmt, "%%%d.3lf", digits == 0 ? 5 : digits + 4);
    bool tempSetting = false;
    WriteProfileBlock(r, tempSetting);
    WriteParamBlock(r, gen, tempSetting);
    WriteAreaBlock(r, gen);
    WriteEvalBlock(r, gen);
    WriteWarnings(r);
    if (!gCalcRunState.Quiet && (!gAbverLog || gAbverLog->MainFile() != File))
        std::fprintf(File, "%s\n", GetStr1(3548));
    std::fputs(kRule, File);
    return std::ferror(File) || std::fflush(File) != 0 ? -1 : 0;
}
