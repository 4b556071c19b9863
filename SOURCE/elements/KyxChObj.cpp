// Chart objects: a rectangle bound to one network object, its record (the
// bound object, kinds, quantities and colours of two lines), its creation
// by a click on the object and its dialog. The chart it shows is a cache
// that it owns and drops whenever the data behind it may have changed.
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/charts/ChartWin.h"
#include "SOURCE/charts/CoreChart.h"
#include "SOURCE/elements/ChartObjData.h"
#include "SOURCE/elements/ChartObjFlds.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CFldMap.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kTxtExtra = 330;
constexpr int kTxtKinds = 4800;
constexpr int kTxtData = 4900;
constexpr int kTxtNoChoice = 100;

// Dialog 531: quantity, kind and colour of line 1 and of line 2.
constexpr int kData1 = 101, kKind1 = 102, kColor1 = 103;
constexpr int kData2 = 111, kKind2 = 112, kColor2 = 113;

constexpr const char* kKindLetters = "LSPFOUD";
constexpr const char* kDataLetters = "PQHVR";
constexpr int kColorCount = 16;

using namespace chartobj;

// The default quantity of a new chart by the bound object's manager.
const char* DefaultData(int mngr)
{
    switch (mngr) {
    case ABNMNGR:
    case METERMNGR:
        return "V";
    case BEHMNGR:
        return "H";
    case REGMNGR:
        return "Q";
    default:
        return "P";
    }
}

// Fills list id with the texts of letters from text first on, selecting
// the letter's entry (none when it is not among them).
void FillLetterList(WINDOW win, int id, int first, const char* letters, char sel)
{
    const WINDOW ctl = xvt_win_get_ctl(win, id);
    if (!ctl)
        return;
    xvt_list_clear(ctl);
    for (size_t i = 0; letters[i]; ++i)
        xvt_list_add(ctl, -1, GetStr1(first + int(i)));
    if (const char* at = sel ? std::strchr(letters, sel) : nullptr)
        xvt_list_set_sel(ctl, int(at - letters), true);
}

// The letter of list id's selection, offset entries before the letters;
// 0 without one.
char LetterOfList(WINDOW win, int id, const char* letters, int offset)
{
    const WINDOW ctl = xvt_win_get_ctl(win, id);
    const int i = ctl ? xvt_list_get_sel_index(ctl) - offset : -1;
    return i >= 0 && size_t(i) < std::strlen(letters) ? letters[i] : 0;
}

// The colour lists: the 16 colour numbers of the colour table.
void FillColorList(WINDOW win, int id, int sel)
{
    const WINDOW ctl = xvt_win_get_ctl(win, id);
    if (!ctl)
        return;
    xvt_list_clear(ctl);
    for (int i = 0; i < kColorCount; ++i)
        xvt_list_add(ctl, -1, std::to_string(i).c_str());
    if (sel >= 0 && sel < kColorCount)
        xvt_list_set_sel(ctl, sel, true);
}

int ColorOfList(WINDOW win, int id)
{
    const WINDOW ctl = xvt_win_get_ctl(win, id);
    const int i = ctl ? xvt_list_get_sel_index(ctl) : -1;
    return i >= 0 && i < kColorCount ? i : 0;
}

void EmptyList(WINDOW win, int id)
{
    if (const WINDOW ctl = xvt_win_get_ctl(win, id))
        xvt_list_clear(ctl);
}

// Line 2's kind and colour only while line 2 has a quantity.
void ApplyLine2Enabling(WINDOW win)
{
    const WINDOW data2 = xvt_win_get_ctl(win, kData2);
    const bool on = data2 && xvt_list_get_sel_index(data2) > 0;
    for (int id : {kKind2, kColor2})
        if (const WINDOW ctl = xvt_win_get_ctl(win, id))
            xvt_vobj_set_enabled(ctl, on);
}

char FirstLetter(CChartObj* chart, CFldRef& ref)
{
    char text[256] = {};
    chart->GetStr(ref, text);
    TrimBlanks(text);
    return text[0];
}

} // namespace

CChartObj::CChartObj(CKyxObjArr* manager) : CRectObj(manager) {}

CChartObj::~CChartObj()
{
    CChartObj::CleanUp();
}

void CChartObj::DropChart()
{
    mChart.reset();
}

int CChartObj::CleanUp()
{
    DropChart();
    mChartID.FreeName();
    return CRectObj::CleanUp();
}

int FreeAllChartObjs()
{
    CKyxObjArr* charts = gNetzMngr && gNetzMngr->mMaxObj >= CHARTMNGR ? gNetzMngr->Obj(CHARTMNGR) : nullptr;
    int dropped = 0;
    for (int32_t n = 1; charts && n <= charts->mCount; ++n)
        if (auto* chart = dynamic_cast<CChartObj*>(charts->GetObj(n)); chart && chart->mChart) {
            chart->DropChart();
            ++dropped;
        }
    return dropped;
}

const char* CChartObj::ExtraText(char* out)
{
    if (!out)
        return nullptr;
    // Text 330 is the chart type's name as well, so it may carry no
    // conversion: a "%s" in it takes the ID name, else the name follows.
    const std::string text = GetStr1(kTxtExtra);
    const std::string name = mChartID.Name();
    const size_t at = text.find("%s");
    std::string s = at == std::string::npos ? text + " " + name : text.substr(0, at) + name + text.substr(at + 2);
    std::snprintf(out, 256, "%s", s.c_str());
    return out;
}

int CChartObj::UnDraw(int erase, int arg)
{
    Draw(erase, 0);
    return erase ? CRectObj::UnDraw(erase, arg) : 0;
}

int CChartObj::ReadWriteRec(int write, CDbObj* db)
{
    CFldMap* map = Manager() ? Manager()->mFldMap.get() : nullptr;
    if (db && map && mChartID.ReadWriteRec(db, map, write, 0) != 0)
        return -1;
    if (!write)
        DropChart();
    return CRectObj::ReadWriteRec(write, db);
}

int CChartObj::NewMouseDown(const CWorldPoint* pos)
{
    CCoreGraficObj* found = gNetzMngr && pos ? gNetzMngr->FindNextObj(*pos, 0, 0) : nullptr;
    auto* obj = dynamic_cast<CKyxDrawObj*>(found);
    if (!obj || !obj->HasDB() || !CheckObjIDName(obj))
        return -1;
    const int mngr = obj->MngrIndex();
    if (GetMngrNoOfTyp(mngr) == 0)
        return -1;
    mChartID.SetObj(obj);
    if (CRectObj::NewMouseDown(pos) != 0)
        return -1;
    SetStr(CHAFLDTYP1, "U");
    SetStr(CHAFLDDATA1, DefaultData(mngr));
    if (mngr == REGMNGR)
        SetStr(CHAFLDTYP1, "B");
    SetInt(CHAFLDCOLOR1, 3);
    SetInt(CHAFLDCOLOR2, 2);
    // The rectangle is made off the grid; the grid option comes back also
    // when the creation throws.
    struct GridOff {
        int32_t saved = gOptnGraf.Grid;
        GridOff() { gOptnGraf.Grid = 0; }
        ~GridOff() { gOptnGraf.Grid = saved; }
    } gridOff;
    const CWorldPoint corner(pos->x + 200, pos->y + 100);
    CreateFromCorners(*pos, corner);
    return 0;
}

int CChartObj::NewMouseMove(const CWorldPoint* pos)
{
    return CRectObj::NewMouseMove(pos) != 0 ? -1 : 0;
}

int CChartObj::EditDlgEvent(WINDOW win, EVENT* ev)
{
    if (ev->type == E_CREATE) {
        char title[512] = {};
        xvt_vobj_set_title(win, Describe(title));
        FillLetterList(win, kData1, kTxtData, kDataLetters, FirstLetter(this, CHAFLDDATA1));
        const char data2 = FirstLetter(this, CHAFLDDATA2);
        FillLetterList(win, kData2, kTxtData, kDataLetters, data2);
        if (const WINDOW ctl = xvt_win_get_ctl(win, kData2)) {
            xvt_list_add(ctl, 0, GetStr1(kTxtNoChoice));
            if (!data2)
                xvt_list_set_sel(ctl, 0, true);
        }
        FillLetterList(win, kKind1, kTxtKinds, kKindLetters, FirstLetter(this, CHAFLDTYP1));
        FillLetterList(win, kKind2, kTxtKinds, kKindLetters, FirstLetter(this, CHAFLDTYP2));
        FillColorList(win, kColor1, GetInt(CHAFLDCOLOR1));
        FillColorList(win, kColor2, GetInt(CHAFLDCOLOR2));
        ApplyLine2Enabling(win);
        return 1;
    }
    if (ev->type == E_DESTROY) {
        EmptyList(win, kColor1);
        EmptyList(win, kColor2);
        return 1;
    }
    if (ev->type != E_CONTROL)
        return 1;
    const int id = ev->v.ctl.id;
    if (id == kData2) {
        ApplyLine2Enabling(win);
        return 1;
    }
    if (id != DLG_OK && id != 50)
        return 1;
    const char data1[2] = {LetterOfList(win, kData1, kDataLetters, 0), 0};
    const char data2[2] = {LetterOfList(win, kData2, kDataLetters, 1), 0};
    const char kind1[2] = {LetterOfList(win, kKind1, kKindLetters, 0), 0};
    const char kind2[2] = {LetterOfList(win, kKind2, kKindLetters, 0), 0};
    SetStr(CHAFLDDATA1, data1);
    SetStr(CHAFLDDATA2, data2);
    SetStr(CHAFLDTYP1, kind1);
    SetStr(CHAFLDTYP2, kind2);
    SetInt(CHAFLDCOLOR1, ColorOfList(win, kColor1));
    SetInt(CHAFLDCOLOR2, ColorOfList(win, kColor2));
    DropChart();
    return FlushRec() < 0 ? -1 : 0;
}
