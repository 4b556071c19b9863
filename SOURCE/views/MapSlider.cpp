// The overview map's scale slider: positions and scale denominators in
// steps of 1.1 from 1:250, the zoom of a slider movement with the chosen
// scale shown beside the thumb, and the end of a drag, after which the
// background pictures held back meanwhile are loaded.
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/netmodel/ImageLoadThread.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/TypedArrays.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/HintWindow.h"
#include "SOURCE/views/MapWin.h"
#include "SOURCE/views/Zoom.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Slider.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

constexpr float kFirstScale = 250.0f;
constexpr double kStep = 1.1;

// The window that had the focus before the slider took it.
WINDOW sFocusBefore = NULL_WIN;

WINDOW MapSlider()
{
    auto* map = dynamic_cast<CMapWin*>(gSubWinMgr.GetSub(MAPWIN));
    return map ? map->Slider() : NULL_WIN;
}

int CurrentSliderPos()
{
    return SliderPosOfScale(double(ScaleDenominatorOf(gWorldView.Scalx)));
}

// The slider position a code leads to from k.
int NewSliderPos(int k, int code, int pos)
{
    switch (code) {
    case kit::SLIDER_LINE_UP: return k - 1;
    case kit::SLIDER_LINE_DOWN: return k + 1;
    case kit::SLIDER_PAGE_UP: return k - MAP_SLIDER_PAGE;
    case kit::SLIDER_PAGE_DOWN: return k + MAP_SLIDER_PAGE;
    case kit::SLIDER_THUMB_POSITION:
    case kit::SLIDER_THUMB_TRACK: return pos;
    default: return k;
    }
}

// Sets a flag for the time of a scope and puts the old value back.
class FlagScope {
public:
    FlagScope(int& flag, int value) : mFlag(flag), mOld(flag) { mFlag = value; }
    ~FlagScope() { mFlag = mOld; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    int& mFlag;
    int mOld;
};

// The slider gave up the mouse: the tip goes, the focus returns, the
// background pictures held back during the drag are loaded and the
// graphic window is drawn anew.
void OnSliderNotify(WINDOW slider, int code)
{
    if (code != kit::SLIDER_RELEASED_CAPTURE)
        return;
    kit::SliderCloseTip(slider);
    if (sFocusBefore != NULL_WIN && xvt_vobj_is_valid(sFocusBefore))
        xvt_scr_set_focus_vobj(sFocusBefore);
    sFocusBefore = NULL_WIN;
    if (IsNetworkOpen() && PICMNGR <= gNetzMngr->mMaxObj)
        if (auto* pictures = dynamic_cast<CPicArr*>(gNetzMngr->Obj(PICMNGR)))
            (void)pictures->LoadPictures(); // a picture that fails is reported by the loading
    InvalidateGrafWin();
}

} // namespace

float ScaleOfSliderPos(int k)
{
    float scale = kFirstScale;
    for (int i = 0; i < k; ++i)
        scale = float(scale * kStep);
    return scale;
}

int SliderPosOfScale(double denominator)
{
    float scale = kFirstScale;
    int k = 0;
    while (scale < denominator) {
        scale = float(scale * kStep);
        ++k;
    }
    return k;
}

void UpdateMapSlider()
{
    const WINDOW slider = MapSlider();
    if (slider != NULL_WIN && IsNetworkOpen())
        kit::SliderSetPos(slider, CurrentSliderPos());
}

void FollowViewInMapWin()
{
    if (gModes.OutDev == HcDev)
        return;
    InvalidateMapWin();
    UpdateMapSlider();
}

int MapSliderScroll(int code, int pos)
{
    if (!IsNetworkOpen())
        return 0;
    const int k = std::max(0, NewSliderPos(CurrentSliderPos(), code, pos));
    const FlagScope noReload(gNoPictureReload, 1);
    const WINDOW slider = MapSlider();
    if (slider != NULL_WIN && !kit::SliderTipShown(slider) && sFocusBefore == NULL_WIN)
        sFocusBefore = xvt_scr_get_focus_vobj();
    const float scale = ScaleOfSliderPos(k);
    (void)ZoomToScale(scale); // a refused zoom keeps the view; the tip shows the scale asked for
    CloseHintWindow();
    char text[32];
    std::snprintf(text, sizeof text, "1:%d", scale < float(INT_MAX) ? int(scale) : INT_MAX);
    if (slider != NULL_WIN)
        kit::SliderShowTip(slider, text);
    TraceMsg(1, "MapSliderScroll(%d): slider position %d, %s\n", code, k, text);
    InvalidateGrafWin();
    return 1;
}

void SetMapSliderNotify(WINDOW slider)
{
    kit::SliderSetNotify(slider, &OnSliderNotify);
}
