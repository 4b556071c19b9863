// The pipe-class statistics of the routing tools and their protocol lines.
#include "SOURCE/tools/RoutClassStats.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/TypedFormat.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "calc/CCALC/CalcData.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int16_t kPipeClass = 1002;
constexpr int kTxtClassLine = 3798;
constexpr int kTxtBelowLine = 3799;
constexpr int kTxtTotalLine = 3800;
constexpr int kTxtCost = 3806;
// Width of the name column of a pipe line, indent included.
constexpr int kNameColumn = 40;

// The cost part of a line: text 3806 with the cost, or nothing.
std::string CostText(bool withCost, double cost)
{
    if (!withCost)
        return {};
    return TypedFormatStr(GetStr1(kTxtCost), cost);
}

void LogOtherLink(CCoreGraficObj* link, const char* indent, int details)
{
    if (!details)
        return;
    char name[256] = {};
    if (auto* obj = dynamic_cast<CGraficObjwDB*>(link))
        obj->GetName(name);
    RoutLogPrintf("%s%-8s %3d (%s)\n", indent, link->TypeName(), int(link->ArrNo()), name);
}

// Length and diameter of a pipe: the calculation's arrays when given,
// else the record.
void PipeSize(CCalcData* cd, CGraficObjwDB* pipe, float& length, float& diameter)
{
    const int32_t k = pipe->ArrNo() - 1;
    if (cd && cd->rol && cd->dr && k >= 0 && k < cd->lmax) {
        length = cd->rol[k];
        diameter = cd->dr[k];
        return;
    }
    CFldRef rorl("RORL", 0), dm("DM", 0);
    length = pipe->GetFloat(rorl);
    diameter = pipe->GetFloat(dm);
}

} // namespace

CRoutClassStats::CRoutClassStats() : mClassCount(RoutClassCount()) {}

void CRoutClassStats::Clear()
{
    for (int i = 0; i < kSlots; ++i) {
        mLength[i] = mCost[i] = 0;
        mCount[i] = 0;
    }
    mPipeCount = mOtherCount = 0;
}

void CRoutClassStats::Add(const CRoutClassStats& other)
{
    for (int i = 0; i < kSlots; ++i) {
        mLength[i] += other.mLength[i];
        mCost[i] += other.mCost[i];
        mCount[i] += other.mCount[i];
    }
    mPipeCount += other.mPipeCount;
    mOtherCount += other.mOtherCount;
}

int CRoutClassStats::ClassOf(double diameter) const
{
    for (int i = 0; i < mClassCount; ++i)
        if (double(Limit(i)) <= diameter)
            return i;
    return mClassCount;
}

float CRoutClassStats::TotalLength() const
{
    float sum = 0;
    for (int i = 0; i <= mClassCount && i < kSlots; ++i)
        sum += mLength[i];
    return sum;
}

float CRoutClassStats::TotalCost() const
{
    float sum = 0;
    for (int i = 0; i <= mClassCount && i < kSlots; ++i)
        sum += mCost[i];
    return sum;
}

int CRoutClassStats::Limit(int i)
{
    return i >= 0 && i < ROUTCLASSCOUNT ? gOptnTool.RoutPipeClass[i] : 0;
}

int RoutClassCount()
{
    int n = 0;
    while (n < ROUTCLASSCOUNT && gOptnTool.RoutPipeClass[n] != 0)
        ++n;
    return n;
}

const char* RoutFlowUnit()
{
    const char* unit = UnitPlaceholderText("StrLsm3");
    if (unit && *unit)
        return unit;
    const GenFileParams* gen = gNetzMngr ? gNetzMngr->GenData() : nullptr;
    return gen && gen->USELPERSEC ? "l/s" : "m3/h";
}

void RoutLogPrintf(const char* format, ...)
{
    char buf[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    CurLog2Printf(LOG_MAIN, "%s", buf);
}

int LogPipeStep(CRoutClassStats* stats, CCalcData* cd, CCoreGraficObj* link, float flow, const char* indent,
                int details)
{
    auto* pipe = dynamic_cast<CGraficObjwDB*>(link);
    if (!stats || !link)
        return 0;
    if (link->Typ() != kPipeClass || !pipe) {
        LogOtherLink(link, indent, details);
        ++stats->mOtherCount;
        return 0;
    }
    float length = 0, diameter = 0;
    PipeSize(cd, pipe, length, diameter);
    const int cls = stats->ClassOf(diameter);
    const float factor = cls < ROUTCLASSCOUNT ? gOptnTool.RoutClassCost[cls] : 1.0f;
    const float cost = length / 1000.0f * flow * factor;
    stats->mLength[cls] += length;
    stats->mCost[cls] += cost;
    ++stats->mCount[cls];
    ++stats->mPipeCount;
    if (details) {
        char name[256] = {};
        pipe->GetName(name);
        const int width = std::max(0, kNameColumn - int(std::strlen(indent)));
        RoutLogPrintf("%s%-8s %3d (%-*s);%7.1f%s,%7.1fm,%4.0fmm%s\n", indent, link->TypeName(), int(link->ArrNo()),
                      width, name, double(flow), RoutFlowUnit(), double(length), double(diameter),
                      CostText(true, cost).c_str());
    }
    return 0;
}

void LogClassStats(const CRoutClassStats* stats, const char* indent, int withCost)
{
    if (!stats || !gOptnTool.ShowPipeUsage)
        return;
    const int n = std::min(stats->mClassCount, ROUTCLASSCOUNT);
    const double total = stats->TotalLength();
    const auto share = [&](int i) { return total != 0 ? 100.0 * stats->mLength[i] / total : 0.0; };
    for (int i = 0; i < n; ++i) {
        const std::string line = TypedFormatStr(GetStr1(kTxtClassLine), indent, int(stats->mCount[i]),
                                                CRoutClassStats::Limit(i), double(stats->mLength[i]), share(i));
        RoutLogPrintf("%s%s\n", line.c_str(), CostText(withCost, stats->mCost[i]).c_str());
    }
    const std::string below = TypedFormatStr(GetStr1(kTxtBelowLine), indent, int(stats->mCount[n]),
                                             n > 0 ? CRoutClassStats::Limit(n - 1) : 0, double(stats->mLength[n]),
                                             share(n));
    RoutLogPrintf("%s%s\n", below.c_str(), CostText(withCost, stats->mCost[n]).c_str());
    RoutLogPrintf("%s================================================================\n", indent);
    RoutLogPrintf(GetStr1(kTxtTotalLine), indent, int(stats->mPipeCount), total, double(stats->TotalCost()));
    RoutLogPrintf("%s================================================================\n", indent);
}
