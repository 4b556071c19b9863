// The text blocks of the legend column (network information, general
// parameters, project list) and the frame of a cadastre sheet.
#include "SOURCE/draw/PlotLegend.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/LocalTime.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/PlotLegendText.h"
#include "SOURCE/draw/ScaleBar.h"
#include "SOURCE/draw/TextDraw.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/OptionVarsMisc.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/OneObjFld.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/views/MapWin.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

using namespace plotlegend;

namespace {

constexpr int kTxtUser = 705;
constexpr int kTxtNodes = 706;
constexpr int kTxtPipes = 707;
constexpr int kTxtProjects = 711;
constexpr int kTxtVisible = 716;
constexpr int kTxtActive = 3586;

int ObjCount(uint16_t mngr)
{
    CKyxObjArr* a = Manager(mngr);
    return a ? int(a->Count()) : 0;
}

const char* NetName()
{
    return gNetzMngr ? gNetzMngr->NetName() : "";
}

const char* NetComment()
{
    const GenFileParams* g = gNetzMngr ? gNetzMngr->GenData() : nullptr;
    return g ? g->KTEX : "";
}

std::string NetFilePath()
{
    if (!gNetzMngr || !*gNetzMngr->NetName())
        return {};
    return (gNetzMngr->NetDir() / (std::string(gNetzMngr->NetName()) + ".zlx")).string();
}

std::string LocalTimeText()
{
    const std::tm* tm = LocalTime64Ex(static_cast<int64_t>(std::time(nullptr)), 1, 1);
    if (!tm)
        return {};
    char text[16];
    const TmDigits d(*tm);
    std::snprintf(text, sizeof text, "%02u:%02u", d.hour, d.min);
    return text;
}

// The right edge of the clipped sheet.
float ClippedRight()
{
    double right = gApplWin.SheetRect.x2;
    if (gModes.OutDev == 1 && !gExport)
        right = std::min(right, gApplWin.GrafRect.x2);
    return float(right);
}

} // namespace

void DrawNetInfoBlock(int measureOnly)
{
    if (!gOptnPrn.NetzInfo)
        return;
    const Column col = GetColumn();
    const float x = col.L + col.m;
    const auto text = [measureOnly](float tx, float ty, const std::string& s, int align = 1) {
        if (!measureOnly)
            Text(tx, ty, s, align);
    };
    SetSize(gSize.LegTextL);
    float y = float(gLegendY) - C();
    text(x, y, NetName());
    SetSize(gSize.LegTextS);
    if (gOptnPrn.Title[0]) {
        y -= C();
        text(x, y, FromOem(gOptnPrn.Title));
    }
    y -= C();
    if (*NetComment())
        y = DrwTxWrapText(x, y, DevInt(ClippedRight() - CharW()), 0, NetComment(), measureOnly || !Visible(y));
    text(x, y, Fmt(kTxtNodes, ObjCount(KNOMNGR)));
    text(x + col.W / 2, y, Fmt(kTxtPipes, ObjCount(LEIMNGR)));
    y -= C();
    char date[256];
    text(x, y, GetLocalDateStr(date));
    text(x + col.W / 2, y, LocalTimeText());
    y -= C();
    text(x, y, FmtText(kTxtUser, gApplSetup.CurrentUserName));
    y -= C();
    const std::string path = NetFilePath();
    if (!path.empty())
        y = DrwTxWrapText(x, y, DevInt(x + col.W), 0, path.c_str(), measureOnly || !Visible(y));
    gLegendY = DevInt(y);
}

void DrawGenParamsBlock()
{
    CKyxDbObj* db = OpenTable(GENMNGR);
    if (!db || db->RecCount() < 1)
        return;
    if (db->ReadRec(0) != 0)
        return;
    const Column col = GetColumn();
    SetSize(gSize.LegTextS);
    float y = float(gLegendY);
    int lines = 0;
    CFldArr& list = db->GrafFlds();
    for (int i = 0; i < list.Count(); ++i) {
        OneObjFld desc;
        const int fld = list.Get(i);
        if (fld <= 0 || db->FillFldDesc(int16_t(fld), &desc) != 0)
            continue;
        char value[256] = {};
        db->GetText(int16_t(fld), value);
        const std::string title = FromOem(std::string(desc.Text, strnlen(desc.Text, sizeof desc.Text)).c_str());
        const std::string unit = FromOem(std::string(desc.Unit, strnlen(desc.Unit, sizeof desc.Unit)).c_str());
        char line[800];
        std::snprintf(line, sizeof line, "%s: %s %s", title.c_str(), FromOem(TrimBlanks(value)).c_str(), unit.c_str());
        y -= C();
        Text(col.L + col.m, y, line);
        ++lines;
    }
    if (lines == 0)
        return;
    y -= C() / 2;
    gLegendY = DevInt(y);
    AcrossColumn(y);
}

void DrawProjectList()
{
    const Column col = GetColumn();
    SetSize(gSize.LegTextL);
    float y = float(gLegendY) - C();
    Text(col.L + col.m, y, GetStr1(kTxtProjects));
    SetSize(gSize.LegTextS);
    float w = 0;
    MeasurePlotText(GetStr1(kTxtActive), nullptr, nullptr, &w, nullptr);
    const float x2 = col.L + col.W - col.m - w;
    const float x1 = x2 - w;
    if (gNetzMngr && gNetzMngr->Data()) {
        for (const auto& [id, rec] : gNetzMngr->Data()->ProjectMap().Projects()) {
            y -= C();
            Text(col.L + col.m, y, FromOem(rec.mTitle));
            const uint32_t flags = rec.LoadFlags();
            if (flags & PRJ_VISIBLE)
                Text(x1, y, GetStr1(kTxtVisible));
            if (flags & PRJ_ACTIVE)
                Text(x2, y, GetStr1(kTxtActive));
        }
    }
    y -= C();
    gLegendY = DevInt(y);
    AcrossColumn(y);
}

void DrawCadastreFrame()
{
    const WINDOW win = gApplWin.GrafWin;
    const CWRect& s = gApplWin.SheetRect;
    const float f = gSize.PixPerMm * gKataData.OffsetMm;
    SetSize(gSize.LegTextM);
    const float top = float(s.y2) + 2.5f * C();
    if (gOptnPrn.Title[0])
        Text(float(s.x1), top, FromOem(gOptnPrn.Title));
    Text(float(s.x2), top, NetName(), 4);
    SetSize(gSize.LegTextS);
    Text(float(s.x2), float(s.y1) - C() - f / 2, NetComment(), 4);
    HcDevSetPenWidth(win, 3 * gSize.LineUnitY);
    SetDrawColors(1, -1, -1, gColors.PictFg, -1, 0);
    const int frame[4] = {DevInt(s.x1 - f), DevInt(s.y1 - f), DevInt(s.x2 + f), DevInt(s.y2 + f)};
    (void)HcDevDrawRect(win, frame);
    HcDevSetPenWidth(win, 0);
    SetDrawColors(1, -1, gColors.PictFg, -1, -1, 1);
    const float x1 = float(s.x1), y1 = float(s.y1), x2 = float(s.x2), y2 = float(s.y2);
    DrawScaleBar(x1, y1, x2, y1, 1, 1);
    DrawScaleBar(x1, y1, x1, y2, 1, 1);
    DrawScaleBar(x2, y1, x2, y2, 0, 1);
    DrawScaleBar(x1, y2, x2, y2, 0, 1);
}
