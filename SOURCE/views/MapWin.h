// The overview map (window type 2): the whole network in a simplified
// drawing with the part the graphic window shows marked, a vertical
// slider that sets the scale, a dragged rectangle that zooms there, the
// saved views and panel commands on the right button and the views
// dialog on a double click. The same map goes into the legend column of
// printed sheets.
#pragma once

#include "SOURCE/views/SubWinMgr.h"

#include <cstdint>

// The slider's control number and its page size.
inline constexpr int MAP_SLIDER_ID = 100;
inline constexpr int MAP_SLIDER_PAGE = 10;

class CMapWin : public CKyxChildWin {
public:
    CMapWin();
    // Forgets the slider; the map picture goes with FreeMapWinPict.
    ~CMapWin() override;

    int MouseDown(const CWorldPoint& pnt, EVENT* ev) override;
    int MouseMove(const CWorldPoint& pnt, EVENT* ev) override;
    int MouseUp(const CWorldPoint& pnt, EVENT* ev) override;
    int MouseDouble(const CWorldPoint& pnt, EVENT* ev) override;
    // Creation and size place the slider; the menu commands of the saved
    // views go to them; the rest is the child windows' handling.
    long EventHandler(EVENT* ev, WINDOW win) override;
    void Paint(EVENT* ev) override;
    int WinType() const override { return MAPWIN; }
    // The slider follows the current scale.
    int UpdateWin() override;

    WINDOW Slider() const { return mSlider; }

private:
    void PlaceSlider(WINDOW win, bool create);

    WINDOW mSlider = NULL_WIN;
    int mMoved = 0;
};

// Map geometry, recomputed by every DrawMap: the map area (GSS of the
// drawing window), the map units per GSS unit of the main view and the
// network border's lower left corner the map starts from.
struct MapGeometry {
    float MapX1 = 0;
    float MapY1 = 0;
    float MapX2 = 0;
    float MapY2 = 0;
    float MapFx = 0;
    float MapFy = 0;
    double Bx1 = 0;
    double By1 = 0;
};
extern MapGeometry gMapGeom;

// The GSS y below which the legend column of the sheet is still free: the
// sheet decorations move it down as they fill the column, and the map
// takes its place there. -32768 while no sheet is laid out.
extern int32_t gLegendY;

// Draws the map into the map window (onSheet 0) or into the legend
// column of the sheet (onSheet 1).
void DrawMap(WINDOW win, int onSheet);
// With gOptnGraf.MapPrn: the map in the legend column of the sheet, then a
// line across the column below it.
void DrawMapOnSheet();
// Invalidates the map window, if one exists; while printing that is an
// internal error and does nothing.
void InvalidateMapWin();
// The map window's slider set to the position of the current scale.
void UpdateMapSlider();
// The map follows a changed view: the window is invalidated (its picture
// stays while the scale changes less than 5 %) and the slider shows the
// current scale. Nothing while a print job draws.
void FollowViewInMapWin();
// A movement of the map's slider (code as the slider reports it, pos its
// new position): zooms the main view to the scale of the new position.
// 1 when the movement was handled (a network is open), else 0.
int MapSliderScroll(int code, int pos);
// The scale denominator of slider position k: 250 multiplied k times by
// 1.1, kept in single precision; and the position of a denominator: the
// steps of 1.1 from 250 until the value reaches or passes it (0 for
// denominators up to 250).
float ScaleOfSliderPos(int k);
int SliderPosOfScale(double denominator);
// The slider's range: the native slider's default, 0 .. 100.
inline constexpr int MAP_SLIDER_MAX = 100;

// The map window's slider reports the end of a drag to the map.
void SetMapSliderNotify(WINDOW slider);

// The map window's class for the sub-window manager.
void RegisterMapWin();
