// The profile dialog: its start, the defaults of a new record, the line of
// a record in the family's list, and the charts of the list dialog.
#include "SOURCE/catalogs/ProfileListDlog.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/catalogs/ProfileChart.h"
#include "SOURCE/catalogs/ProfileRecord.h"
#include "SOURCE/charts/ChartLine.h"
#include "SOURCE/charts/CoreChart.h"
#include "SOURCE/elements/ChartObjData.h"
#include "SOURCE/loadprof/TumProfiles.h"
#include "SOURCE/loadprof/VdeProfiles.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/tables/CDbObj.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <strings.h>

namespace {

constexpr int kTxtAllDays = 3848;
constexpr int kTxtFirstKindName = 7780;
constexpr int kValidityButton = 80;
constexpr int kColorFamilyBase = 9;
constexpr int kAreaLine = 4;
constexpr const char* kKindFlds[PROFILE_DAY_KINDS] = {"FAKTOR_MO", "FAKTOR_DI", "FAKTOR_MI", "FAKTOR_DO",
                                                      "FAKTOR_FR", "FAKTOR_SA", "FAKTOR_SO", "FAKTOR_FF"};
constexpr const char* kDateFlds[4] = {"DATEA1", "DATEA2", "DATEB1", "DATEB2"};

const GenFileParams* Gen()
{
    return gNetzMngr ? gNetzMngr->GenData() : nullptr;
}

void Append(std::string& text, const char* part)
{
    text += part;
}

// The validity ranges of the current record: " start-end;" each.
void AppendRanges(CDbObj& db, std::string& text)
{
    for (int r = 0; r < 2; ++r) {
        char start[256] = {};
        ProfileText(db, kDateFlds[2 * r], start);
        DbfDateToText(TrimBlanks(start), 0);
        if (!start[0] || !std::strchr(start, '.'))
            continue;
        char end[256] = {};
        ProfileText(db, kDateFlds[2 * r + 1], end);
        DbfDateToText(TrimBlanks(end), 0);
        text += std::string(" ") + start + "-" + end + ";";
    }
}

} // namespace

std::string ProfileDayKindName(int Kind)
{
    return GetStr1(kTxtFirstKindName + Kind - 1);
}

const char* ProfileDayKindFld(int Kind)
{
    return Kind >= 1 && Kind <= PROFILE_DAY_KINDS ? kKindFlds[Kind - 1] : "";
}

CProfileListDlog::CProfileListDlog() : CDbfDlog(PROFILE_TABLE, PROFILE_DLG_ATTRIBS) {}

int CProfileListDlog::Run()
{
    CTTime time;
    if (const GenFileParams* gen = Gen())
        time = gen->CalcTime;
    time.NormalizeClock();
    (void)LoadVDEProfiles(time); // a day that cannot be loaded leaves the electricity profiles unknown
    LoadTUMProfiles(time);
    return CDbfDlog::Run();
}

void CProfileListDlog::InitNewRec(int32_t rec)
{
    if (!mDB || mDB->ReadRec(rec) < 0)
        return;
    const int16_t s0 = ProfileFld(*mDB, "S0");
    const int16_t t0 = ProfileFld(*mDB, "T0");
    for (int k = 0; k < 24; ++k) {
        if (s0 > 0)
            mDB->PutDouble(int16_t(s0 + k), 1.0);
        if (t0 > 0)
            mDB->PutDouble(int16_t(t0 + k), k);
    }
    for (const char* name : {"PMAX", "PMIN", "FAKTOR"})
        PutProfileNum(*mDB, name, 1.0);
    if (const int16_t base = ProfileFld(*mDB, "GRUNDLAST"); base > 0)
        mDB->SetBoolFld(base, 1);
    (void)mDB->Flush();
}

char* CProfileListDlog::RecText(int32_t rec, char* buf)
{
    buf[0] = '\0';
    if (!mDB || mDB->ReadRec(rec) < 0)
        return buf;
    std::string text;
    bool all100 = true;
    for (int k = 1; k <= PROFILE_DAY_KINDS; ++k) {
        const double f = ProfileNum(*mDB, kKindFlds[k - 1]);
        if (f == 0 || f == -1) {
            all100 = false;
        } else if (f == 100) {
            text += ProfileDayKindName(k) + ";";
        } else {
            char part[128];
            std::snprintf(part, sizeof part, "%s %.2f%%;", ProfileDayKindName(k).c_str(), f);
            Append(text, part);
            all100 = false;
        }
    }
    if (all100)
        text.clear();
    AppendRanges(*mDB, text);
    if (text.empty())
        text = GetStr1(kTxtAllDays);
    std::snprintf(buf, 256, "%s", text.c_str());
    return buf;
}

int CProfileListDlog::IsSpecialFld(int ctlNo)
{
    return ctlNo == kValidityButton ? 1 : 0;
}

void CProfileListDlog::DrawRecChart(CCoreChart* chart)
{
    if (!chart || !mDB)
        return;
    SetProfileChartAxes(chart);
    chart->mChartDef.Title[0] = '\0';
    while (chart->mChartCount > 1)
        chart->RemoveChart(chart->mChartCount - 1);
    if (chart->mChartCount < 1 || mDB->ReadRec(mCurRec) < 0)
        return;
    char first[256] = {};
    TrimBlanks(ProfileText(*mDB, "PROFILBZ", first));
    const auto inFamily = [&](int32_t r) {
        char name[256] = {};
        return mDB->ReadRec(r) >= 0 && !mDB->GetDel() &&
               strcasecmp(TrimBlanks(ProfileText(*mDB, "PROFILBZ", name)), first) == 0;
    };
    int n = 0;
    for (int32_t r = mCurRec; r < mDB->RecCount(); ++r)
        n += r == mCurRec || inFamily(r) ? 1 : 0;
    bool firstDrawn = false;
    for (int32_t r = mCurRec; r < mDB->RecCount(); ++r) {
        if (r != mCurRec && !inFamily(r))
            continue;
        mDB->ReadRec(r);
        CChartLine* line = chart->Line(0);
        if (firstDrawn) {
            auto copy = std::make_unique<CChartLine>(*chart->Line(chart->mChartCount - 1));
            if (chart->AddChart(copy.get()) != 0)
                break;
            line = copy.release();
        }
        firstDrawn = true;
        const double factor = ProfileNum(*mDB, "FAKTOR");
        FillRecordChartLine(line, *mDB, (factor == 0 ? 1.0 : factor) * 100, n == 1 ? -1 : -2);
        if (n >= 2)
            line->mDef.Color = int16_t(chart->mChartCount + kColorFamilyBase);
    }
    mDB->ReadRec(mCurRec);
    chart->Paint(0);
}

int CProfileListDlog::DrawTextChart(CCoreChart* chart, const char* lineText)
{
    if (!chart || chart->mChartCount < 1)
        return -1;
    while (chart->mChartCount > 1)
        chart->RemoveChart(chart->mChartCount - 1);
    CChartLine* line = chart->Line(0);
    char text[256] = {};
    if (FillStdProfileChartLine(line, lineText, 0, 100, text) != 0)
        return -1;
    std::string title = text;
    if (IsTUMProfileName(lineText)) {
        char temp[64];
        std::snprintf(temp, sizeof temp, " %.1f\xB0" "C", Gen() ? double(Gen()->AIRTEMP) : 0.0);
        title += temp;
    }
    std::snprintf(chart->mChartDef.Title, sizeof chart->mChartDef.Title, "%s", title.c_str());
    line->mDef.Typ = kAreaLine;
    SetProfileChartAxes(chart);
    chart->Paint(0);
    return 0;
}

int RunProfileDlog()
{
    int result = 0;
    {
        CProfileListDlog dlg;
        result = dlg.Run(); // the dialog reports a table it cannot open
    }
    (void)FreeAllChartObjs(); // the count freed is of no interest here
    return result;
}
