// The report of incomplete and doubtful results of the last calculation.
#include "SOURCE/calcctl/CalcReport.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/shell/StatusMessages.h"

namespace {

constexpr int kTextNoFixedPressure = 3707;
constexpr int kTextNoPipe = 3708;
constexpr int kTextBelowVacuum = 3709;
constexpr int kTextUnfit = 3712;
constexpr int kWarning = 0x40000;
constexpr int kCategoryCalc = 4;

CalcRunReport sReport;

void ReportNodes(int Text, const CalcNodeList& List)
{
    if (List.Count == 0)
        return;
    const std::string names = List.Names();
    StatusLog2Msg(kWarning, kCategoryCalc, GetStr1(Text), long(List.Count), names.c_str());
}

} // namespace

void CalcNodeList::Add(const std::string& Name)
{
    ++Count;
    if (First.size() < kNamesKept)
        First.push_back(Name);
}

std::string CalcNodeList::Names() const
{
    std::string text;
    for (const std::string& name : First)
        text += (text.empty() ? "" : ", ") + name;
    if (size_t(Count) > First.size())
        text += " ...";
    return text;
}

const CalcRunReport& LastCalcReport()
{
    return sReport;
}

CalcRunReport& CalcReportToFill()
{
    return sReport;
}

void ResetCalcReport()
{
    sReport = CalcRunReport{};
}

void ReportCalcRun()
{
    ReportNodes(kTextNoFixedPressure, sReport.NoFixedPressure);
    ReportNodes(kTextNoPipe, sReport.NoPipe);
    ReportNodes(kTextBelowVacuum, sReport.BelowVacuum);
    for (const std::string& value : sReport.Unfit) {
        StatusLog2Msg(kWarning, kCategoryCalc, GetStr1(kTextUnfit), value.c_str());
        TraceMsg(0, "calculation: value does not fit its column: %s\n", value.c_str());
    }
}
