// The text-font dialog and the vector-font file list.
#include "SOURCE/dialogs/FontDlogs.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/NameList.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/DirLists.h"
#include "SOURCE/shell/FontChooser.h"
#include "SOURCE/shell/KonfigBlocks.h"
#include "SOURCE/shell/OptionVarTable.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// The option numbers of the value-text sizes on the screen and on paper.
constexpr int kVarSigFach = 29;
constexpr int kVarPltFach = 30;
constexpr int kFontVars[] = {kVarSigFach, kVarPltFach, -1};
// Screen and printer fonts, starting from the description.
constexpr long kFontDlgFlags = 0x40003;
constexpr int kTxtLabelFontTitle = 750;
constexpr int kTxtFachFontTitle = 1576;
constexpr int kTxtProgDirNotCurrent = 2120;

LogFontRec FontRecOf(const LOGFONTA& lf)
{
    LogFontRec r;
    r.height = lf.lfHeight;
    r.width = lf.lfWidth;
    r.escapement = lf.lfEscapement;
    r.orientation = lf.lfOrientation;
    r.weight = lf.lfWeight;
    r.italic = lf.lfItalic;
    r.underline = lf.lfUnderline;
    r.strikeOut = lf.lfStrikeOut;
    r.charSet = lf.lfCharSet;
    r.outPrecision = lf.lfOutPrecision;
    r.clipPrecision = lf.lfClipPrecision;
    r.quality = lf.lfQuality;
    r.pitchAndFamily = lf.lfPitchAndFamily;
    std::memcpy(r.faceName, lf.lfFaceName, sizeof r.faceName);
    return r;
}

LOGFONTA LogFontOfRec(const LogFontRec& r)
{
    LOGFONTA lf;
    lf.lfHeight = r.height;
    lf.lfWidth = r.width;
    lf.lfEscapement = r.escapement;
    lf.lfOrientation = r.orientation;
    lf.lfWeight = r.weight;
    lf.lfItalic = r.italic;
    lf.lfUnderline = r.underline;
    lf.lfStrikeOut = r.strikeOut;
    lf.lfCharSet = r.charSet;
    lf.lfOutPrecision = r.outPrecision;
    lf.lfClipPrecision = r.clipPrecision;
    lf.lfQuality = r.quality;
    lf.lfPitchAndFamily = r.pitchAndFamily;
    std::memcpy(lf.lfFaceName, r.faceName, sizeof lf.lfFaceName);
    return lf;
}

std::string LogFontFaceName(const LOGFONTA& lf)
{
    return std::string(lf.lfFaceName, strnlen(lf.lfFaceName, sizeof lf.lfFaceName));
}

void CopyKitFontInto(XVT_FNTID to, XVT_FNTID from)
{
    char family[256] = {};
    (void)xvt_font_get_family(from, family, sizeof family); // an unnamed font gives an empty family
    xvt_font_set_family(to, family);
    xvt_font_set_size(to, xvt_font_get_size(from));
    xvt_font_set_style(to, xvt_font_get_style(from));
}

void FocusFontDlgOk(WINDOW win)
{
    if (const WINDOW ok = xvt_win_get_ctl(win, CTL_OK))
        xvt_scr_set_focus_vobj(ok);
}

void ShowFontDlgName(WINDOW win, int id, const std::string& text)
{
    if (const WINDOW ctl = xvt_win_get_ctl(win, id))
        SetCtlText(ctl, text);
}

} // namespace

void CFontDlog::FontDeleter::operator()(KitFontObj* font) const
{
    xvt_font_destroy(font);
}

CFontDlog::CFontDlog() : CVarMapDlog(RES_ID, 0, 0, 1, kFontVars) {}

CFontDlog::~CFontDlog() = default;

int CFontDlog::IsDisabled()
{
    std::error_code ec;
    std::filesystem::current_path(gApplSetup.APPLDir, ec);
    if (ec)
        InternalError(GetStr1(kTxtProgDirNotCurrent), 0, __FILE__, __LINE__);
    return 0;
}

void CFontDlog::OnCreate()
{
    mKitFont.reset(xvt_font_create());
    if (!mKitFont)
        InternalError("NewFont = xvt_font_create()", 0, __FILE__, __LINE__);
    else if (const XVT_FNTID standard = knf::ProgramKitFont())
        CopyKitFontInto(mKitFont.get(), standard);
    mFachFont = gApplSetup.FachLogFont;
    mLabelFont = gApplSetup.LblLogFont;
}

// The value texts' font at the size typed for the screen, or for paper
// while the print layout is shown; the chosen size goes back into that
// field, to be stored by OK.
void CFontDlog::ChooseFachFont(WINDOW win)
{
    const int varNo = gModes.OptnPreview ? kVarPltFach : kVarSigFach;
    const WINDOW sizeCtl = xvt_win_get_ctl(win, varNo == kVarPltFach ? CTL_PLT_SIZE : CTL_SIG_SIZE);
    int tenths = sizeCtl ? std::atoi(CtlText(sizeCtl).c_str()) * 10 : 0;
    LogFontRec font = FontRecOf(mFachFont);
    // The chooser fetches texts of its own: the title is held apart.
    const std::string title = GetStr1(kTxtFachFontTitle);
    if (ChooseFontDlog(&font, &tenths, kFontDlgFlags, title.c_str(), win)) {
        mFachFont = LogFontOfRec(font);
        if (sizeCtl) {
            const char* format = VarSaveMap[varNo].Format ? VarSaveMap[varNo].Format : "%g";
            char text[64] = {};
            std::snprintf(text, sizeof text, format, double(tenths) / 10.0);
            const char* shown = text;
            while (*shown == ' ')
                ++shown;
            SetCtlText(sizeCtl, shown);
        }
    }
    FocusFontDlgOk(win);
}

void CFontDlog::ChooseLabelFont(WINDOW win)
{
    LogFontRec font = FontRecOf(mLabelFont);
    const std::string title = GetStr1(kTxtLabelFontTitle);
    if (ChooseFontDlog(&font, nullptr, kFontDlgFlags, title.c_str(), win))
        mLabelFont = LogFontOfRec(font);
    FocusFontDlgOk(win);
}

// The working fonts become the program's; the windows take them over and
// the plan is drawn with them.
void CFontDlog::TakeFonts()
{
    if (mKitFont)
        if (const XVT_FNTID standard = knf::ProgramKitFont())
            CopyKitFontInto(standard, mKitFont.get());
    gSubWinMgr.RefontAll();
    gApplSetup.LblLogFont = mLabelFont;
    gApplSetup.FachLogFont = mFachFont;
    if (gNetzMngr)
        gNetzMngr->SetVisibles();
    InvalidateGrafWin();
}

void CFontDlog::ShowNames(WINDOW win)
{
    ShowFontDlgName(win, CTL_FACH_NAME, LogFontFaceName(mFachFont));
    ShowFontDlgName(win, CTL_LABEL_NAME, LogFontFaceName(mLabelFont));
    char family[256] = {};
    if (mKitFont)
        (void)xvt_font_get_family(mKitFont.get(), family, sizeof family);
    ShowFontDlgName(win, CTL_KIT_NAME, family);
}

long CFontDlog::EventHandler(WINDOW win, EVENT* ev)
{
    const long result = CVarMapDlog::EventHandler(win, ev);
    switch (ev->type) {
    case E_CREATE:
        OnCreate();
        ShowNames(win);
        break;
    case E_DESTROY:
        mKitFont.reset();
        break;
    case E_CONTROL:
        switch (ev->v.ctl.id) {
        case CTL_FACH_FONT:
            ChooseFachFont(win);
            break;
        case CTL_LABEL_FONT:
            ChooseLabelFont(win);
            break;
        case CTL_KIT_FONT:
            if (mKitFont)
                (void)ChooseStndFont(win, mKitFont.get());
            FocusFontDlgOk(win);
            break;
        case CTL_OK:
        case CTL_APPLY:
            TakeFonts();
            break;
        default:
            break;
        }
        if (xvt_vobj_is_valid(win))
            ShowNames(win);
        break;
    default:
        break;
    }
    return result;
}

CVectFontDlog::CVectFontDlog() : CVarMapDlog(RES_ID, 0, 0, 0, nullptr) {}

long CVectFontDlog::EventHandler(WINDOW win, EVENT* ev)
{
    const long result = CVarMapDlog::EventHandler(win, ev);
    const WINDOW list = xvt_win_get_ctl(win, CTL_FILES);
    if (ev->type == E_CREATE && list) {
        char** files = nullptr;
        NameList names;
        if (GetDirList(&files, "*.VEC", nullptr, nullptr, 0) > 0)
            for (char** f = files; *f; ++f)
                names.emplace_back(*f);
        FreeDirList();
        FillListSelStr(list, names, gDlgData.StrBuff ? gDlgData.StrBuff : "");
    } else if (ev->type == E_CONTROL && ev->v.ctl.id == CTL_OK && list) {
        char name[256] = {};
        if (const int sel = xvt_list_get_sel_index(list); sel >= 0 && xvt_list_get_elt(list, sel, name, sizeof name)) {
            if (gDlgData.StrBuff)
                StrCopyN(gDlgData.StrBuff, name, MAX_NAME + 1);
            else
                TraceMsg(0, "Dialog 108: no name buffer, the choice \"%s\" is not kept\n", name);
        }
    }
    return result;
}
