// The balancing statistics record and the output helpers of the balancing.
#include "SOURCE/calcctl/AbverStat.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcrun/CalcEndHooks.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/MsgDetailLevel.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/shell/StatusProgress.h"

#include <cstring>

CAbverStat gAbverStat;

namespace {

constexpr int kTxtKind[CAbverStat::kKinds] = {0, 3155, 3154, 3153, 3158};
constexpr int kKindOrder[] = {3, 2, 1, 4};

} // namespace

void CAbverStat::ZeroSums()
{
    mCountA = mCountB = mCountC = 0;
    mTankCount = 0;
    mTankTotal = 0;
    mMessFlowCount = 0;
    mMessFlowTotal = mLineLoadTotal = mBalanceTotal = 0;
    for (int k = 0; k < kKinds; ++k) {
        mCount[k] = mKwCount[k] = 0;
        mBase[k] = mBase2[k] = mEval[k] = mEval2[k] = mKwBase[k] = mKwEval[k] = 0;
    }
    mWarn3160 = mWarn3372 = mWarn3162 = mWarn3161 = AbverWarn{};
    mWarn3687 = mWarn1878 = mWarn1880 = mWarn1895 = mWarn3218 = 0;
    mProfiles.clear();
    mAreas.clear();
}

void CAbverStat::Clear()
{
    const int dontAsk = mDontAsk;
    ZeroSums();
    mMedium = 0;
    mHour = 0;
    mCurKind = 0;
    mCurAmount = mCurAmount2 = 0;
    mMsgLine[0] = '\0';
    mMsgMngr = 0;
    mDontAsk = dontAsk;
}

void CAbverStat::ResetAfterPreflight()
{
    ZeroSums();
}

void CAbverStat::AddConsumption(int Kind, const AbConsValue& Value)
{
    if (Kind < 1 || Kind >= kKinds)
        return;
    mCurKind = Kind;
    mCurAmount = Value.Effective();
    mCurAmount2 = Value.Second;
    mBase[Kind] += mCurAmount;
    mBase2[Kind] += mCurAmount2;
    mCount[Kind] += 1;
}

void CAbverStat::AddProfiled(const AbConsValue& Value, int ToKwGroup)
{
    const int k = mCurKind;
    if (k < 1 || k >= kKinds)
        return;
    if (ToKwGroup) {
        mBase[k] -= mCurAmount;
        mCount[k] -= 1;
        mKwBase[k] += mCurAmount;
        mKwCount[k] += 1;
        mKwEval[k] += Value.Effective();
    } else {
        mEval[k] += Value.Effective();
        mEval2[k] += Value.Second;
    }
}

void CAbverStat::UndoLast()
{
    const int k = mCurKind;
    if (k < 1 || k >= kKinds)
        return;
    mBase[k] -= mCurAmount;
    mBase2[k] -= mCurAmount2;
    mCount[k] -= 1;
}

char CAbverStat::Medium() const
{
    if (mMedium)
        return mMedium;
    return NetMedium();
}

char* CAbverStat::FormatAmount(char* Buffer, size_t Size, double A, double B, const char* Unit,
                               const char* Unit2) const
{
    if (IsElectricMedium(Medium()))
        std::snprintf(Buffer, Size, "%10.3lf %-3s, %10.3lf %-3s", -A, Unit ? Unit : "", -B, Unit2 ? Unit2 : "");
    else
        std::snprintf(Buffer, Size, "%10.3lf %-3s", A, Unit ? Unit : "");
    return Buffer;
}

char* CAbverStat::FormatKindAmount(char* Buffer, size_t Size, int K, const double* Values, const double* Values2,
                                   const char* Unit, const char* Unit2) const
{
    return FormatAmount(Buffer, Size, -Values[K], Values2 ? -Values2[K] : 0.0, Unit, Unit2);
}

void CAbverStat::WriteKindLines(std::FILE* File, const double* Values, const double* Values2, const char* Unit,
                                const char* Unit2, const int32_t* Counts) const
{
    for (int k : kKindOrder) {
        if (Counts[k] == 0)
            continue;
        char amount[128];
        FormatKindAmount(amount, sizeof amount, k, Values, Values2, Unit, Unit2);
        std::fprintf(File, GetStr1(kTxtKind[k]), amount, long(Counts[k]));
    }
}

void CAbverStat::TakeProfiles(const CLoadProfileEval& Ctx)
{
    mProfiles = Ctx.ProfileReportList();
    mAreas = Ctx.mAreas;
}

void CAbverStat::ReportWarnings() const
{
    const char* unit2 = UnitPlaceholderText("StrLskw");
    if (mWarn1880 != 0)
        StatusLog2Msg(STATUS_WARNING, 3, GetStr1(1880), long(mWarn1880));
    const std::pair<int, const AbverWarn*> amounts[] = {{3160, &mWarn3160}, {3372, &mWarn3372}, {3162, &mWarn3162}};
    for (const auto& [text, warn] : amounts)
        if (warn->Count != 0)
            StatusLog2Msg(STATUS_ERROR, 3, GetStr1(text), long(warn->Count), warn->Amount, unit2);
    if (mWarn3687 != 0)
        StatusLog2Msg(STATUS_ERROR, 3, GetStr1(3687), long(mWarn3687));
}

void AbverStatusText(const char* Format, ...)
{
    char text[sizeof gCalcRunState.StatusText];
    va_list args;
    va_start(args, Format);
    std::vsnprintf(text, sizeof text, Format, args);
    va_end(args);
    std::memcpy(gCalcRunState.StatusText, text, sizeof text);
    (void)StatusProgress(0, 0, 0, 0, "%s", text);
}

void AbverMessage(const char* Format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, Format);
    std::vsnprintf(text, sizeof text, Format, args);
    va_end(args);
    MessageDlog("%s", text);
}

int AbverMessageRet(int Value, const char* Format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, Format);
    std::vsnprintf(text, sizeof text, Format, args);
    va_end(args);
    MessageDlog("%s", text);
    return Value;
}

void AbverLogLine(int Level, const char* Format, ...)
{
    const GenFileParams* gen = NetGenData();
    if (gen && gen->QelaRunning && gMsgDetailLevel < 1)
        return;
    if (gAbverStat.mMsgMngr != 5 && gMsgDetailLevel <= 1)
        return;
    char part[256];
    va_list args;
    va_start(args, Format);
    std::vsnprintf(part, sizeof part, Format, args);
    va_end(args);
    char* line = gAbverStat.mMsgLine;
    const size_t used = std::strlen(line);
    std::snprintf(line + used, sizeof gAbverStat.mMsgLine - used, "%s%s", used ? "; " : "", part);
    if (gMsgDetailLevel > 1)
        TraceMsg(Level, "%s\n", part);
}

void RefreshStatusDialog()
{
    // Consumptions are negative: the run's total consumption is the
    // balance of the assigned values turned round.
    gCalcRunState.RunConsumption = -gAbverStat.mBalanceTotal;
    if (gCalcRunState.StatusDlg)
        (void)CalcStatusDlgHandler(gCalcRunState.StatusDlg, CALCSTATUS_TOTALS);
}
