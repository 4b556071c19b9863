// Marking objects: one walk over every manager with a table that selects
// the matching objects, narrows a selection to them, or marks all that do
// not match; the mark dialog's action and the cadastral update marking.
#include "SOURCE/elements/KyxMark.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/Dbf.h"
#include "SOURCE/views/GrafWinActivate.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/KataSheet.h"
#include "SOURCE/views/Zoom.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <string>

namespace {

constexpr const char* kSrc = "KYXMARK";
// The line the unknown criterion is reported with.
constexpr int kBadKindLine = 329;
// Searching all records; marking the objects of a type; no sheet grid;
// the sheet marked.
constexpr int kTxtSearching = 2237;
constexpr int kTxtMarking = 2238;
constexpr int kTxtNoSheetGrid = 2234;
constexpr int kTxtSheetMarked = 2235;
constexpr int kProgressEvery = 500;
constexpr int kCadastreDlg = 129;

std::string Trimmed(const char* s)
{
    std::string t = s ? s : "";
    const size_t a = t.find_first_not_of(" \t\r\n");
    if (a == std::string::npos)
        return "";
    const size_t b = t.find_last_not_of(" \t\r\n");
    return t.substr(a, b - a + 1);
}

// The field-map entry of a text criterion, or -1.
int TextEntry(int kind)
{
    switch (kind) {
    case MARK_BY_NETZNR:
        return CFldMap::kNetzNr;
    case MARK_BY_GEBIET:
        return CFldMap::kGebiet;
    case MARK_BY_ZONE:
        return CFldMap::kZone;
    default:
        return -1;
    }
}

struct Criterion {
    int kind;
    int markMode;
    int dayFrom;
    int dayTo;
    int band[4]; // yMax, yMin, xMin, xMax
    std::string text;
};

// 1 when obj (its record current) matches; -1 when it is to be skipped.
int Matches(const Criterion& c, CKyxObjArr* arr, CKyxDrawObj* obj)
{
    if (c.kind == MARK_BY_CHANGE) {
        const int32_t day = arr->mDB->RecModDay();
        return obj->CrossesBand(c.band[0], c.band[1], c.band[2], c.band[3]) && c.dayFrom < day && day < c.dayTo
                   ? 1
                   : 0;
    }
    const int entry = TextEntry(c.kind);
    if (entry < 0) {
        InternalError("kind", c.kind, kSrc, kBadKindLine);
        return 0;
    }
    // Consumers and tanks follow the node they hang on for the sub-network
    // and the area; the nodes were handled before them.
    const uint16_t m = arr->mMngrIndex;
    if ((m == ABNMNGR || m == BEHMNGR) && c.kind != MARK_BY_ZONE) {
        auto* dep = dynamic_cast<CKnoDependentObj*>(obj);
        auto* node = dep ? dynamic_cast<CDrawGraficObj*>(dep->mKnoLink.TargetObj()) : nullptr;
        if (!node)
            return 0;
        return c.markMode ? !node->IsMarked() : node->Selected() != 0;
    }
    CFldMap* map = arr->mFldMap.get();
    const int16_t no = map ? arr->mDB->CheckFldRef((*map)[entry]) : 0;
    if (no < 1)
        return -1;
    char buf[256] = {};
    arr->mDB->GetText(no, buf);
    return strcasecmp(Trimmed(buf).c_str(), c.text.c_str()) == 0 ? 1 : 0;
}

void Apply(const Criterion& c, int narrow, CKyxDrawObj* obj, int match)
{
    if (c.markMode)
        obj->SetMark(match ? 0 : 1);
    else if (narrow && !match && obj->Selected())
        obj->UnmarkSelected(1);
    else if (!narrow && match)
        obj->MarkSelected();
}

// One manager; gives 1 when the user cancelled.
void MarkInManager(const Criterion& c, int narrow, CKyxObjArr* arr, long* pos, long total)
{
    const int32_t count = arr->Count();
    for (int32_t j = 1; j <= count; ++j) {
        if (j % kProgressEvery == 0 &&
            StatusProgress(0, 0, *pos + j, total, GetStr1(kTxtMarking), arr->Name()) != 0)
            break;
        auto* obj = dynamic_cast<CKyxDrawObj*>(arr->GetObj(j));
        if (!obj || !obj->IsActive() || obj->GoToRec() < 0)
            continue;
        const int match = Matches(c, arr, obj);
        if (match >= 0)
            Apply(c, narrow, obj, match);
    }
    *pos += count;
    StatusAddPos(count);
}

} // namespace

int MarkObjects(int kind, int markMode, int dayFrom, int dayTo, int yMax, int yMin, int xMin, int xMax,
                const char* text, int narrow)
{
    if (!gNetzMngr)
        return 0;
    const Criterion c{kind, markMode, dayFrom, dayTo, {yMax, yMin, xMin, xMax}, Trimmed(text)};
    if (!narrow)
        gNetzMngr->SelectAll(1, 0, 1, 0);
    const long total = gNetzMngr->TotalRecCount(0);
    StatusProgress(0, 0, 0, total, GetStr1(kTxtSearching), total);
    long pos = 0;
    for (uint16_t i = 1; i <= gNetzMngr->mMaxObj; ++i) {
        CKyxObjArr* arr = gNetzMngr->mObjects[i];
        if (!arr || !arr->mDB || !arr->mDB->HasFile())
            continue;
        if (!arr->DataInMem()) {
            arr->LoadObjects(0);
            StatusProgress(0, 0, pos, total, GetStr1(kTxtSearching), total);
        }
        MarkInManager(c, narrow, arr, &pos, total);
    }
    if (!markMode)
        gNetzMngr->UpdateSelection();
    CloseStatusWinIfTemp();
    return 0;
}

void MarkByDialog()
{
    if (gNetzMngr)
        gNetzMngr->SelectAll(1, 0, 1, 0);
    int narrow = 0;
    const struct {
        int32_t want;
        int kind;
        const char* text;
    } steps[] = {{gOptnTool.WantMarkByTeilnetz, MARK_BY_NETZNR, gOptnTool.MarkTeilnetzCompStr},
                 {gOptnTool.WantMarkByZone, MARK_BY_ZONE, gOptnTool.MarkZoneCompStr},
                 {gOptnTool.WantMarkByGebiet, MARK_BY_GEBIET, gOptnTool.MarkGebietCompStr}};
    for (const auto& s : steps) {
        if (!s.want)
            continue;
        MarkObjects(s.kind, 0, 0, 0, 0, 0, 0, 0, s.text, narrow);
        narrow = 1;
    }
    ActivateGrafWin();
}

void MarkCadastreUpdate()
{
    RunDlog(kCadastreDlg);
    if (gDlgData.Result != 1 || !gNetzMngr)
        return;
    const GenFileParams* gen = gNetzMngr->GenData();
    if (!gen || gen->KATA_DELTX == 0 || gen->KATA_DELTY == 0 || gen->BLAETTER_R == 0) {
        MessageDlogTxt(kTxtNoSheetGrid);
        return;
    }
    char oldDate[32];
    char newDate[32];
    std::snprintf(oldDate, sizeof oldDate, "%s", gKataData.FortOldDate);
    std::snprintf(newDate, sizeof newDate, "%s", gKataData.FortNewDate);
    if (DateTextToDbf(oldDate, sizeof oldDate) != 0 || DateTextToDbf(newDate, sizeof newDate) != 0)
        return;
    double ax = 0, ay = 0, ox = 0, oy = 0, bx = 0, by = 0;
    if (KataSheetCorners(gKataData.LastBlattName, &ax, &ay, &ox, &oy, &bx, &by, 0) != 0)
        return;
    // The sheet's lower left corner and its upper right one.
    const double corners[4] = {ox, oy, bx, ay};
    float v[4] = {};
    WorldToDevF(float(corners[0]), float(corners[1]), &v[0], &v[1], 0);
    WorldToDevF(float(corners[2]), float(corners[3]), &v[2], &v[3], 0);
    const int xMin = int(std::min(v[0], v[2]));
    const int xMax = int(std::max(v[0], v[2]));
    const int yMin = int(std::min(v[1], v[3]));
    const int yMax = int(std::max(v[1], v[3]));
    MarkObjects(MARK_BY_CHANGE, 1, dbfdayno(oldDate), dbfdayno(newDate), yMax, yMin, xMin, xMax, nullptr, 0);
    InvalidateGrafWin();
    ZoomToWorldCoords(v[0], v[1], v[2], v[3], 0);
    MessageDlogTxt(kTxtSheetMarked);
}
