// The program's own operating modes beside the element types' input modes:
// the standard mode, the coupling, bus, insertion and defect input modes,
// zoom, pan, measure, scale and lasso, and the one-shot action modes. Each
// class keeps the base behaviour of its base class until its own mouse
// handling is built; the action modes perform their action in StartMode
// where the routine exists and otherwise refuse with a trace line.
#pragma once

#include "SOURCE/edit/NodeInsert.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/edit/ScaleMode.h"
#include "SOURCE/edit/StandardMode.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "platform/kit/DrawBitmap.h"

#include <vector>

class CPolObj;

// Chain input: every click in free space places a new node and joins it
// to the previous one by a new link; the second button joins existing
// nodes, the fifth starts a new chain and the fourth zooms to the
// rectangle of two clicks.
class CKuSInputMode : public CStrKniInputMode {
public:
    using CStrKniInputMode::CStrKniInputMode;
    int MouseDown(const CWorldPoint& pnt, EVENT* ev) override;
    int MouseMove(const CWorldPoint& pnt, EVENT* ev) override;
    int MouseUp(const CWorldPoint& pnt, EVENT* ev) override;
    int ForgetObj() override;
    void StatusText1() override;
    void StatusText2() override;

    int mZoomCornerSet = 0;
    int mChainOpen = 0;
    CWorldPoint mZoomCorner;

private:
    // Leaves the open chain: its rubber line and pending bends go, and the
    // next link starts afresh.
    void AbandonChain();
    int ChainNodeUp(const CWorldPoint& pnt, EVENT* ev);
    int NewChainUp(const CWorldPoint& pnt, EVENT* ev);
    int ZoomCornerUp(const CWorldPoint& pnt);
};

// Enters a power bus by two clicks: the first release sets its first end,
// the second press and release make the bus from there to the second end,
// which Shift keeps horizontal, vertical or diagonal.
class CBusInputMode : public CInputMode {
public:
    using CInputMode::CInputMode;
    int MouseDown(const CWorldPoint& pnt, EVENT* ev) override;
    int MouseMove(const CWorldPoint& pnt, EVENT* ev) override;
    int MouseUp(const CWorldPoint& pnt, EVENT* ev) override;
    int ForgetObj() override;

    CWorldPoint mFirstPnt;
    int mFirstSet = 0;
};

// Moves the defect on the table editor's current record onto the clicked
// place of a pipe, where it takes over the pipe's identifying fields.
class CAssignExistingDefectMode : public CInputMode {
public:
    using CInputMode::CInputMode;
    int MouseDown(const CWorldPoint& pnt, EVENT* ev) override;
    int MouseUp(const CWorldPoint& pnt, EVENT* ev) override;
};

// Shifts the view by dragging; the view follows the mouse unless a
// progress window is open, and large networks repaint at the release.
class CPanMode : public COpMode {
public:
    using COpMode::COpMode;
    int StartMode() override;
    int MouseDown(const CWorldPoint& pnt, EVENT* ev) override;
    int MouseMove(const CWorldPoint& pnt, EVENT* ev) override;
    int MouseUp(const CWorldPoint& pnt, EVENT* ev) override;

    CWorldPoint mPanPnt;
};

// Zooms the graphic window to a rectangle drawn with the mouse; mode 140
// zooms inside the print preview, where the previous view is kept.
class CZoomMode : public COpMode {
public:
    using COpMode::COpMode;
    int StartMode() override;
    int MouseDown(const CWorldPoint& pnt, EVENT* ev) override;
    int MouseMove(const CWorldPoint& pnt, EVENT* ev) override;
    int MouseUp(const CWorldPoint& pnt, EVENT* ev) override;
};

// Measures distances: each click starts a measurement, and moving the
// mouse shows the distance from there as "%.02fm" beside the line, with a
// circle of that radius around the start. The pixels under the text are
// kept, so that the next step puts them back before drawing anew.
class CMeasureMode : public COpMode {
public:
    using COpMode::COpMode;
    int StartMode() override;
    int MouseUp(const CWorldPoint& pnt, EVENT* ev) override;
    int MouseMove(const CWorldPoint& pnt, EVENT* ev) override;
    void EndMode() override;
    // Removes the line, the circle and the text, putting back the pixels
    // under the text.
    void RestoreBackground();

    int mMeasuring = 0;
    int mSaved = 0;
    StrPartGeom mGeom{};
    char mMeasureText[64] = {};

private:
    void DrawMeasure(const CWorldPoint& pnt);

    // The start point, the start the text was drawn for, and the pixels
    // under the text with their kit position.
    int mStartX = 0, mStartY = 0;
    int mTextStartX = 0, mTextStartY = 0;
    kit::BitmapPtr mBitmap;
    int mBitmapX = 0, mBitmapY = 0;
};

// Selects the objects inside a free-hand outline, or at its start inside
// the one selected polygon; Ctrl keeps the selection and toggles what lies
// inside. The mode always returns to the standard mode.
class CLassoMode : public COpMode {
public:
    using COpMode::COpMode;
    int StartMode() override;
    int MouseDown(const CWorldPoint& pnt, EVENT* ev) override;
    int MouseMove(const CWorldPoint& pnt, EVENT* ev) override;
    int MouseUp(const CWorldPoint& pnt, EVENT* ev) override;

    // The outline in integer view coordinates; the free-hand lasso takes
    // at most kLassoPoints of them.
    static constexpr int kLassoPoints = 9996;
    std::vector<int> mLassoX;
    std::vector<int> mLassoY;
    int mLassoCount = 0;
    int mLassoActive = 0;

private:
    // Allocates the outline for n points; message 1311 when that fails.
    bool AllocOutline(size_t n);
    void FreeOutline();
    void AddOutlinePoint(int x, int y);
    // The outline of polygon pol, up to 10 points an edge.
    int OutlineOfPolygon(CPolObj& pol);
    // Selects what lies inside the outline; 0, or -1 without memory.
    int SelectInside();
    void DrawOutline() const;

    int mFromPolygon = 0;
};

// The outline (count points, closed) rasterised into one crossing per
// unit step of its scan coordinate, sorted by it: scan and other are the
// outline's coordinates along and across the scan axis (x, y to scan
// along x; y, x to scan along y). keys and others are filled from index 1,
// each with room for `capacity` entries; the number of crossings, or -1
// when the room does not suffice. The scan length bounds the crossings.
int GetLassoLine(const int* scan, const int* other, int count, int* keys, int* others, int capacity);
// The summed absolute steps of one coordinate of the closed outline.
long LassoStepSum(const int* v, int count);
// 1 when the outline is scanned along x (its x steps sum to less than its
// y steps), 0 when along y.
int LassoScansAlongX(const int* x, const int* y, int count);
// The smaller of the two step sums: the crossings of the scan.
long LassoScanLength(const int* x, const int* y, int count);
// The title of the lasso command 20221 in the window's menu: its text,
// and while a network is open and one polygon alone is selected, the
// polygon's description behind it ("%s (%s)").
void SetLassoMenuTitle(WINDOW win);

// A one-shot mode: its StartMode performs one action. Action 0 stands for
// an action that is not available yet: traced, -1. The menu routine and
// its argument name the menu item that performs the same action directly,
// so that menu and tool window show one state for both ways of starting
// it; a dialog mode's item is the opening of its dialog by number.
class CActionMode : public COpMode {
public:
    using Action = int (*)();
    CActionMode(int no, int icon, int hint, Action action, OpModeMenuRoutine menuRoutine = nullptr,
                int menuArg = 0);
    int StartMode() override;
    int IsMenuAction(OpModeMenuRoutine routine, int arg) const override;

private:
    Action mAction;
    OpModeMenuRoutine mMenuRoutine;
    int mMenuArg;
};

// The representation dialog, which mode 150 opens.
inline constexpr int kDarstellDlog = 190;
// The number of the mode that stands for a menu item with this routine and
// argument (IsMenuAction), or -1 when none does.
int OpModeOfMenuAction(OpModeMenuRoutine routine, int arg);

// The action modes by name.
class CUnZoomMode : public CActionMode {
public:
    using CActionMode::CActionMode;
};
class CGesNet : public CActionMode {
public:
    using CActionMode::CActionMode;
};
// The calculation mode: its start runs the Calculate command and gives
// its result.
class CCalcMode : public CActionMode {
public:
    using CActionMode::CActionMode;
    int StartMode() override;
};
class CPrnUnZoomMode : public CActionMode {
public:
    using CActionMode::CActionMode;
};
class CPrnGesNet : public CActionMode {
public:
    using CActionMode::CActionMode;
};
class CPrintMode : public CActionMode {
public:
    using CActionMode::CActionMode;
};
class CPrintEndMode : public CActionMode {
public:
    using CActionMode::CActionMode;
};
class CPrintLayout : public CActionMode {
public:
    using CActionMode::CActionMode;
};
class CInfoDlgMode : public CActionMode {
public:
    using CActionMode::CActionMode;
};
class CDarstellMode : public CActionMode {
public:
    using CActionMode::CActionMode;
};
class CRestoreViewMode : public CActionMode {
public:
    using CActionMode::CActionMode;
};
class CPreviewMode : public CActionMode {
public:
    using CActionMode::CActionMode;
};
class COpenFileMode : public CActionMode {
public:
    using CActionMode::CActionMode;
};
class CEdiSearchMode : public CActionMode {
public:
    using CActionMode::CActionMode;
};
class CReorMode : public CActionMode {
public:
    using CActionMode::CActionMode;
};

// Makes the modes 0 and 131 to 163 in the mode table.
void CreateFixedOpModes();
