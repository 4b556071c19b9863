// The consumption-area dialog's list side: the defaults of a new record,
// the line of a record among the load cases of its area, the question for
// a new load case, the check that every area has every load case before
// the dialog closes, and the runs of the area and zone dialogs.
#include "SOURCE/catalogs/GebieteListDlog.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/dialogs/InputDlogs.h"
#include "SOURCE/loadprof/ConsumptionAreas.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/tables/CDbObj.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>

namespace {

enum : int16_t {
    kFldArea = 1,
    kFldLoadCase = 2,
    kFldAmount = 3,
    kFldName = 6,
    kFldTemp = 8,
};

constexpr int kTxtAskLoadCase = 3843;
constexpr int kTxtMissingLoadCases = 3849;
constexpr int kAmountCtl = 103;
constexpr int kRecTextSize = 256;

constexpr int kZoneTypeNo = 14;
constexpr int kTxtZoneTitle = 2395;
constexpr int16_t kZoneNameFld = 2;
constexpr int16_t kZoneEditFlds[] = {1, 2, 3, 4, 5, 0};

std::string FieldText(CDbObj& db, int16_t no)
{
    char text[256] = {};
    db.GetText(no, text);
    return TrimBlanks(text);
}

} // namespace

CGebieteListDlog::CGebieteListDlog() : CDbfDlog(AREA_TABLE, AREA_DLG_ATTRIBS) {}

void CGebieteListDlog::InitNewRec(int32_t rec)
{
    if (!mDB || mDB->ReadRec(rec) < 0)
        return;
    mDB->PutDouble(kFldAmount, AREA_NO_AMOUNT);
    if (mDB->Flush() < 0)
        ReportFileError(nullptr, mPath);
}

char* CGebieteListDlog::RecText(int32_t rec, char* buf)
{
    buf[0] = '\0';
    if (!mDB || mDB->ReadRec(rec) < 0)
        return buf;
    std::string text = FieldText(*mDB, kFldLoadCase) + ":";
    char part[128];
    if (const double amount = mDB->GetDouble(kFldAmount); amount != AREA_NO_AMOUNT) {
        std::snprintf(part, sizeof part, " %f %s", amount, UnitPlaceholderText("StrLsm3"));
        text += part;
    }
    if (!IsBlankStr(FieldText(*mDB, kFldTemp).c_str())) {
        std::snprintf(part, sizeof part, " %f \xB0" "C", mDB->GetDouble(kFldTemp));
        text += part;
    }
    std::snprintf(buf, kRecTextSize, "%s", text.c_str());
    return buf;
}

int CGebieteListDlog::IsSpecialFld(int ctlNo)
{
    return ctlNo == kAmountCtl ? 1 : 0;
}

int16_t CGebieteListDlog::SubNameFld()
{
    return kFldLoadCase;
}

int CGebieteListDlog::RecTextOk(int32_t rec, char* buf)
{
    if (!mDB || mDB->ReadRec(rec) < 0)
        return 1;
    mDB->GetText(kFldLoadCase, buf);
    TrimBlanks(buf);
    OemUmlautsToAnsi(buf);
    const int width = std::min(mDB->FldLen(kFldLoadCase, 1), kRecTextSize - 1);
    (void)GetStringDlog(kTxtAskLoadCase, buf, width, 1, "%s", "");
    if (gStrDlogCancelled)
        return 1;
    AnsiUmlautsToOem(buf);
    mDB->PutText(kFldLoadCase, buf);
    if (mDB->Flush() < 0) {
        ReportFileError(nullptr, mPath);
        return 1;
    }
    return 0;
}

int CGebieteListDlog::CheckData(char* msg, int maxLen)
{
    if (!mDB || maxLen <= 0)
        return 1;
    std::map<std::string, std::set<std::string>> areas;
    std::set<std::string> loadCases;
    // Records marked deleted go when the table is packed after the check:
    // they neither have nor need a load case.
    for (int32_t r = 0; r < mDB->RecCount(); ++r) {
        if (mDB->ReadRec(r) < 0 || mDB->GetDel())
            continue;
        std::string key = FieldText(*mDB, kFldName);
        if (IsBlankStr(key.c_str()))
            key = FieldText(*mDB, kFldArea);
        const std::string loadCase = FieldText(*mDB, kFldLoadCase);
        areas[key].insert(loadCase);
        loadCases.insert(loadCase);
    }
    std::string missing;
    for (const auto& [key, own] : areas)
        for (const std::string& loadCase : loadCases)
            if (!own.count(loadCase))
                missing += (missing.empty() ? "" : "; ") + key + ":" + loadCase;
    if (missing.empty())
        return 1;
    std::snprintf(msg, size_t(maxLen), "%s%s", GetStr1(kTxtMissingLoadCases), missing.c_str());
    return 0;
}

int RunAreaDlog()
{
    int result = 0;
    {
        CGebieteListDlog dlg;
        result = dlg.Run(); // the dialog reports a table it cannot open
    }
    (void)ReadConsumptionAreas(); // an unreadable table keeps the index as it was
    return result;
}

int RunZoneDlog()
{
    CDbfDlog dlg(int16_t(kZoneTypeNo), kTxtZoneTitle, kZoneNameFld, int16_t(ZONE_DLG_RES), DBFDLG_CREATE);
    dlg.mEditFlds = kZoneEditFlds;
    return dlg.Run(); // the dialog reports a table it cannot open
}
