// The network summary in front of a report: program version, date and
// time, network, title, report and user, the number of elements of every
// element type, and for thermal networks the heat balance and the
// consumption profiles in use (EdiHeatBalance.cpp). It prints through the
// label-and-value lines of the editor's print outputs: drawn on the
// printer page with rules and a frame, or as text lines into the print
// file.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/editor/EdiLabelValue.h"
#include "SOURCE/editor/FixedDbView.h"
#include "SOURCE/draw/PrinterRes.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/styles/ColorTable.h"
#include "platform/kit/Draw.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <ctime>
#include <string>

namespace {

constexpr int kTxtVersion = 1613;
constexpr int kTxtNetwork = 230;
constexpr int kTxtTitle = 231;
constexpr int kTxtReport = 232;
constexpr int kTxtUser = 233;
// The value column starts this many characters right of the labels.
constexpr int kValueChars = 22;

// Coordinates for the drawing layer, which works with 16-bit values.
int Clamp16(int32_t v)
{
    return int(std::clamp(v, int32_t(SHRT_MIN), int32_t(SHRT_MAX)));
}

std::string Ansi(const char* oem)
{
    std::string text = oem;
    OemUmlautsToAnsi(text.data());
    return text;
}

std::string DateAndTime()
{
    char date[256] = {};
    GetLocalDateStr(date);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char time[16] = {};
    std::strftime(time, sizeof time, "%H:%M:%S", &local);
    return std::string(date) + "   " + time;
}

// The managers the summary counts: graphic types that are not hung under
// DXF pictures and not point servers, with objects or an open table.
bool Counted(CNetzManager& netz, uint16_t typ)
{
    CKyxObjArr* mngr = netz.mObjects[typ];
    const CElementDesc* desc = mngr ? mngr->Desc() : nullptr;
    if (!desc || !desc->HasObjects() || desc->IsDxfChild() || desc->IsPointSrvr())
        return false;
    return mngr->Count() > 0 || netz.IsTableOpen(typ);
}

// The objects in memory, else the records of the table, else the count.
long ElementCount(CNetzManager& netz, uint16_t typ)
{
    CKyxObjArr* mngr = netz.mObjects[typ];
    if (mngr->DataInMem() || !mngr->HasDB())
        return long(mngr->Count());
    return long(mngr->RecCount());
}

} // namespace

void CFixedDbView::PrintRule(int x1, int x2, int* y, int* lines)
{
    (void)EdiPrintLabelValue(*this, x1, x2, y, lines, "", "%s", "");
    if (!IsGraphicMode() || mWin == NULL_WIN)
        return;
    CPEN pen;
    pen.width = short(std::max(gPrinterDpi / 72, int32_t(1)));
    pen.color = COLOR(ColorOfIndex(0));
    xvt_dwin_set_cpen(mWin, &pen);
    // Half a line above the position: through the middle of the empty line.
    const int ruleY = Clamp16(*y - mLineHeight - mLineHeight / 2);
    const PNT pts[2] = {{ruleY, Clamp16(mAreaLeft)}, {ruleY, Clamp16(mAreaRight)}};
    xvt_dwin_draw_polyline(mWin, pts, 2);
}

int CFixedDbView::PrintNetSummary(const char* reportTitle)
{
    const int x1 = Clamp16(mAreaLeft + mSizeCharW / 2);
    const int x2 = Clamp16(x1 + kValueChars * mSizeCharW);
    int y = Clamp16(mDevHeight - (mAreaTop - mLineHeight));
    int lines = 0;
    char version[256] = {};
    std::snprintf(version, sizeof version, GetStr1(kTxtVersion), gVersionText);
    (void)EdiPrintLabelValue(*this, x1, x2, &y, &lines, version, "%s", "");
    (void)EdiPrintLabelValue(*this, x1, x2, &y, &lines, DateAndTime().c_str(), "%s", "");
    PrintRule(x1, x2, &y, &lines);
    CNetzManager* netz = gNetzMngr;
    const std::string path = netz ? netz->NetFilePath(0).string() : std::string();
    const char* title = netz ? netz->GenData()->KTEX : "";
    (void)EdiPrintLabelValue(*this, x1, x2, &y, &lines, GetStr1(kTxtNetwork), "%s", path.c_str());
    (void)EdiPrintLabelValue(*this, x1, x2, &y, &lines, GetStr1(kTxtTitle), "%s", title);
    (void)EdiPrintLabelValue(*this, x1, x2, &y, &lines, GetStr1(kTxtReport), "%s", reportTitle ? reportTitle : "");
    (void)EdiPrintLabelValue(*this, x1, x2, &y, &lines, GetStr1(kTxtUser), "%s",
                             Ansi(gApplSetup.CurrentUserName).c_str());
    PrintRule(x1, x2, &y, &lines);
    for (uint16_t typ = 1; netz && typ <= netz->mMaxObj; ++typ) {
        if (!Counted(*netz, typ))
            continue;
        const std::string label = Ansi(GetElementListName(typ)) + ":";
        const long count = ElementCount(*netz, typ);
        if (IsGraphicMode() && mWin != NULL_WIN) {
            const std::string text = std::to_string(count);
            xvt_dwin_draw_text(mWin, x2 - xvt_dwin_get_text_width(mWin, text.c_str(), -1), y, text.c_str(), -1);
            (void)EdiPrintLabelValue(*this, x1, x2, &y, &lines, label.c_str(), "%s", "");
        } else {
            (void)EdiPrintLabelValue(*this, x1, x2, &y, &lines, label.c_str(), "%ld", count);
        }
    }
    if (netz && IsThermalMedium(netz->Medium())) {
        PrintHeatBalance(x1, x2, &y, &lines);
        PrintProfileSummary(x1, x2, &y, &lines);
    }
    if (IsGraphicMode() && mWin != NULL_WIN) {
        CPEN pen;
        pen.width = 1;
        pen.color = COLOR(ColorOfIndex(0));
        xvt_dwin_set_cpen(mWin, &pen);
        CBRUSH brush;
        brush.pat = PAT_HOLLOW;
        xvt_dwin_set_cbrush(mWin, &brush);
        const int bottom = Clamp16(y - mLineHeight + mSizeCharH / 2);
        const RCT frame{Clamp16(mDevHeight - mAreaTop), Clamp16(mAreaLeft), bottom, Clamp16(mAreaRight)};
        xvt_dwin_draw_rect(mWin, &frame);
        pen.width = 0;
        xvt_dwin_set_cpen(mWin, &pen);
    }
    return lines + 2;
}
