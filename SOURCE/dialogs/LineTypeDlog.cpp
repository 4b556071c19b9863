// The line-type dialog: the typed patterns shown for a moment in the
// samples and the preview, the preview window, and the chart windows
// brought up to date after OK or Apply.
#include "SOURCE/dialogs/LineTypeDlog.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/charts/LineTypeDrawer.h"
#include "SOURCE/charts/PortableGDI.h"
#include "SOURCE/conflists/ChartDefList.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/VarText.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Draw.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace {

// Line widths on the screen, on paper, of the plan and of the printer, the
// eight patterns and the symbol size of chart lines.
constexpr int kLineTypeVars[] = {16, 9, 157, 261, 339, 340, 341, 342, 343, 344, 345, 346, 519, -1};
constexpr int kVarFirstPattern = 339;
constexpr int kTxtPreviewFailed = 1575;
constexpr int kTxtLabelWidth = 1368;
constexpr int kTxtRowLabel = 1369;
constexpr int kPreviewRightGap = 10;

using LineTypePatternTable = std::array<std::array<char, LINETYPESIZE>, LINETYPECOUNT>;

LineTypePatternTable SaveLineTypePatterns()
{
    LineTypePatternTable saved{};
    for (int i = 0; i < LINETYPECOUNT; ++i)
        std::memcpy(saved[size_t(i)].data(), gOptnGraf.LineTypes[i], LINETYPESIZE);
    return saved;
}

void RestoreLineTypePatterns(const LineTypePatternTable& saved)
{
    for (int i = 0; i < LINETYPECOUNT; ++i)
        std::memcpy(gOptnGraf.LineTypes[i], saved[size_t(i)].data(), LINETYPESIZE);
}

bool IsLineTypePatternCtl(int id)
{
    return id >= CLineTypeDlog::CTL_FIRST_PATTERN && id < CLineTypeDlog::CTL_FIRST_PATTERN + CLineTypeDlog::PATTERN_COUNT;
}

long LineTypePreviewEvents(WINDOW win, EVENT* ev)
{
    if (ev->type == E_UPDATE)
        DrawLineTypePreview(win);
    return 0;
}

} // namespace

void DrawLineTypePreview(WINDOW win)
{
    xvt_dwin_clear(win, COLOR_WHITE);
    int leading = 0, ascent = 0, descent = 0;
    xvt_dwin_get_font_metrics(win, &leading, &ascent, &descent);
    const int spacing = ascent * 3 / 2;
    const int lineLeft = xvt_dwin_get_text_width(win, GetStr1(kTxtLabelWidth), -1);
    RCT client{};
    xvt_vobj_get_client_rect(win, &client);
    xvt_dwin_set_fore_color(win, COLOR_BLACK);
    CPortableGDI gdi(win);
    for (int r = 0; r < LINETYPECOUNT; ++r) {
        const int y = spacing * (r + 1);
        char label[128] = {};
        std::snprintf(label, sizeof label, GetStr1(kTxtRowLabel), r + 1);
        xvt_dwin_draw_text(win, 0, y, label, -1);
        const int lineY = y - ascent / 2;
        gdi.DrawLine(lineLeft, lineY, client.right - kPreviewRightGap, lineY, COLOR_BLACK, 1, r + 1);
    }
}

CLineTypeDlog::CLineTypeDlog() : CVarMapDlog(RES_ID, 10309, 1, 1, kLineTypeVars) {}

void CLineTypeDlog::OpenPreview(WINDOW win)
{
    if (mPreview != NULL_WIN && xvt_vobj_is_valid(mPreview))
        return;
    RCT outer{};
    xvt_vobj_get_outer_rect(win, &outer);
    const RCT rct{outer.bottom - PREVIEW_OVERLAP, outer.left, outer.bottom - PREVIEW_OVERLAP + PREVIEW_HEIGHT, outer.right};
    const auto task = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    mPreview = xvt_win_create(W_PLAIN, &rct, "", 0, task, 0, EM_ALL, &LineTypePreviewEvents, 0);
    if (mPreview == NULL_WIN)
        MessageDlogTxt(kTxtPreviewFailed);
}

// The typed patterns stand in the options only while the preview and the
// samples are drawn.
void CLineTypeDlog::ShowTypedPatterns(WINDOW win)
{
    const LineTypePatternTable saved = SaveLineTypePatterns();
    for (int i = 0; i < PATTERN_COUNT; ++i)
        if (const WINDOW ctl = xvt_win_get_ctl(win, CTL_FIRST_PATTERN + i))
            (void)WriteVarFromText(kVarFirstPattern + i, CtlText(ctl).c_str()); // a pattern always takes its text
    if (mPreview != NULL_WIN && xvt_vobj_is_valid(mPreview)) {
        xvt_dwin_invalidate_rect(mPreview, nullptr);
        xvt_dwin_update(mPreview);
    }
    DrawLineTypeSamples(win, CTL_SAMPLES);
    RestoreLineTypePatterns(saved);
}

void CLineTypeDlog::ClosePreview()
{
    if (mPreview != NULL_WIN && xvt_vobj_is_valid(mPreview))
        xvt_vobj_destroy(mPreview);
    mPreview = NULL_WIN;
}

long CLineTypeDlog::EventHandler(WINDOW win, EVENT* ev)
{
    const long result = CVarMapDlog::EventHandler(win, ev);
    switch (ev->type) {
    case E_CREATE:
    case E_SIZE:
        DrawLineTypeSamples(win, CTL_SAMPLES);
        break;
    case E_DESTROY:
        ClosePreview();
        break;
    case E_CONTROL: {
        const int id = ev->v.ctl.id;
        if (id == CTL_PREVIEW)
            OpenPreview(win);
        if (id == CTL_PREVIEW || IsLineTypePatternCtl(id)) {
            if (xvt_vobj_is_valid(win))
                ShowTypedPatterns(win);
        } else if (id == CTL_OK || id == CTL_APPLY) {
            gSubWinMgr.UpdateSubs(SPATIALCHARTWIN);
            gSubWinMgr.UpdateSubs(TIMECHARTWIN);
        }
        break;
    }
    default:
        break;
    }
    return result;
}
