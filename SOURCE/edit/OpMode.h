// Operating modes: the ways the main graphic window reacts to the mouse.
// Every mode is a CMouseEv that also carries its texts, icons, cursors and
// element types; the input modes of the element types (CInputMode and its
// subclasses) are made with the element types and place new objects.
#pragma once

#include "SOURCE/edit/MouseEv.h"
#include "SOURCE/objects/WorldPoint.h"

#include <cstddef>
#include <cstdint>

class CKyxDrawObj;
class CKyxObjArr;

// Highest mode number; the mode table holds 0 .. MaxOpModes.
inline constexpr int MaxOpModes = 164;
inline constexpr int d_None = 0; // the standard mode
inline constexpr int d_Del = 130; // reserved, no mode object

// mFlags bits.
inline constexpr int OPMODE_PALETTE = 0x1;  // works with the input palette
inline constexpr int OPMODE_ONESHOT = 0x2;  // performs one action and returns
inline constexpr int OPMODE_NODRAG = 0x4;   // places new objects without dragging

// A menu routine that takes one number (the menu tables' integer routine).
using OpModeMenuRoutine = void (*)(int);

class COpMode : public CMouseEv {
public:
    COpMode(int mngr, int statusText, int statusText2, int iconId, int cursorId, int hintTextId, int helpId,
            int flags);

    // Prepares the mode's element tables, sets the cursor, forgets the
    // object and shows the status text; -1 when a table cannot be prepared.
    virtual int StartMode();
    // Forgets the object the mode works on.
    virtual int ForgetObj();
    // Erases the rubber shapes.
    virtual void EndMode();
    // The status-bar text shown while the mode is current.
    virtual char* StatusText(char* buffer, size_t length);
    // The cursor, icon and texts; electric and gas networks may have their
    // own cursor and icon.
    virtual int Cursor() const;
    virtual int HintTextId() const { return mHintTextId; }
    virtual int HelpId() const { return mHelpId; }
    virtual int IconId() const;
    virtual int IconIdDown() const { return IconId() + 100; }
    // Whether a menu item with this routine and argument stands for the mode.
    virtual int IsMenuAction(OpModeMenuRoutine, int) const { return 0; }
    // Switch between the mode's two status texts and show the current one.
    virtual void StatusText1();
    virtual void StatusText2();

    // The element managers of mMngr and mMngr2 (null for 0), the node
    // manager the descriptor of mMngr names as parent, the link manager and
    // its bend manager.
    CKyxObjArr* Mngr() const;
    CKyxObjArr* Mngr2() const;
    CKyxObjArr* NodeMngr() const;
    CKyxObjArr* LinkMngr() const;
    CKyxObjArr* BendMngr() const;
    // Whether the mode works with the input palette: the type of mMngr (or
    // else mMngr2) keeps a LAYER column; without a type, flag bit 0.
    bool UsesPalette() const;

    // The first constructor value: the mode's number (its place in the
    // mode table), which for input modes is also their manager index
    // unless SetMngr changes the latter.
    int ModeNo() const { return mModeNo; }
    // Icon and cursor used instead of mIconId and mCursorId in networks of
    // electric or gas media (0: none).
    void SetElectricCursors(int IconId, int CursorId)
    {
        mIconIdElectric = IconId;
        mCursorElectric = CursorId;
    }
    void SetGasCursors(int IconId, int CursorId)
    {
        mIconIdGas = IconId;
        mCursorGas = CursorId;
    }

    CKyxDrawObj* mFoundObj = nullptr;
    CKyxDrawObj* mDragStartFoundObj = nullptr;
    int16_t mFoundTyp = 0;
    int mFoundNo = 0;
    int mCursorId = 0;
    int mStatusTextId = 0;
    int mMngr = 0;
    int mFlags = 0;
    int mStatusText1 = 0;
    int mStatusText2 = 0;
    int mIconId = 0;
    int mIconIdElectric = 0;
    int mIconIdGas = 0;
    int mCursorElectric = 0;
    int mCursorGas = 0;
    int mHintTextId = 0;
    int mHelpId = 0;
    int mMngr2 = 0;
    int mShortestPath = 0;
    int mModeNo = 0;
    // The modifier flag of the mode's last mouse-down event.
    int mDownModifier = 0;
    // Shift and Ctrl of the mouse event that started the current drag.
    int mDragShift = 0;
    int mDragCtrl = 0;
};

// Input mode of an element type: places new objects of mMngr.
class CInputMode : public COpMode {
public:
    using COpMode::COpMode;
    int MouseDown(const CWorldPoint& pnt, EVENT* ev) override;
    int MouseMove(const CWorldPoint& pnt, EVENT* ev) override;
    int MouseUp(const CWorldPoint& pnt, EVENT* ev) override;
    int StartMode() override;
    void EndMode() override;
    char* StatusText(char* buffer, size_t length) override;

    // Prepares mMngr with its table opened and its objects loaded; -1 on
    // failure.
    int PrepareInputMngr();
    // Places an object at the point as a press and release there would;
    // -1 when a step failed.
    int InsertAt(const CWorldPoint& pnt, EVENT* ev);
    // The element type the mode enters when it differs from the mode number.
    void SetMngr(int Mngr) { mMngr = Mngr; }
    int SetMngr2(int Mngr)
    {
        mMngr2 = Mngr;
        return 0;
    }
    // Whether new objects of mMngr follow the mouse until the release.
    bool DragOnInsert() const;
    // What a new house adds to the number of the house before it.
    int mHouseNoStep = 1;

protected:
    // After a rectangle or polygon was placed: when the newest object of
    // mMngr (else mMngr2) belongs to a GIS object, that object refits to
    // its members and its own input mode becomes current. 1 when it
    // switched, else 0.
    int FollowUpStep();
};

// Input modes that first search an existing object under the cursor.
class CSearchObjMode : public CInputMode {
public:
    using CInputMode::CInputMode;
    int MouseDown(const CWorldPoint& pnt, EVENT* ev) override;
    int MouseMove(const CWorldPoint& pnt, EVENT* ev) override;
};

// Input modes that search the nearest node under the cursor first.
class CKnoSearchInputMode : public CSearchObjMode {
public:
    using CSearchObjMode::CSearchObjMode;
    int MouseDown(const CWorldPoint& pnt, EVENT* ev) override;
    // Forgets the node found so far, then the base reset.
    int ForgetObj() override;
    char* StatusText(char* buffer, size_t length) override;

    CWorldPoint mWorkPnt;
    unsigned short mLastKnoMngr = 0;
    int mLastKnoNo = 0;
};

// Enters an object that belongs to a node (consumers, tanks): the press
// searches the nearest node, the release attaches a new object to it.
class CKDepInputMode : public CKnoSearchInputMode {
public:
    using CKnoSearchInputMode::CKnoSearchInputMode;
    int MouseUp(const CWorldPoint& pnt, EVENT* ev) override;
};

// Enters a link between two existing nodes: a click on the start node,
// a click on the end node. A release on a link may first insert a node
// there (and for house pipes on a supply pipe a house connection).
class CStrInputMode : public CKnoSearchInputMode {
public:
    using CKnoSearchInputMode::CKnoSearchInputMode;
    int MouseDown(const CWorldPoint& pnt, EVENT* ev) override;
    int MouseMove(const CWorldPoint& pnt, EVENT* ev) override;
    int MouseUp(const CWorldPoint& pnt, EVENT* ev) override;
    char* StatusText(char* buffer, size_t length) override;
    // Appends a link of mMngr from start to end (the points are the
    // link's own end positions at bar nodes, or null), copying the
    // template's fields when one is given. 0, or -1 when it was refused.
    virtual int CreateStr(CKyxDrawObj* start, CKyxDrawObj* end, const CWorldPoint* startPnt,
                          const CWorldPoint* endPnt, CKyxDrawObj* templ);
    // Links without bends: nothing to switch off here.
    virtual void SetNoBends(int) {}
    // The start node chosen, or null.
    CKyxDrawObj* StartKnoObj() const;

protected:
    // A release on no found object: on a supply pipe the house-pipe mode
    // may place a house connection, and on a link a node may be inserted;
    // either is then searched again as the found object.
    int MakeTargetAt(const CWorldPoint& pnt, EVENT* ev);
};

// Enters a link with bends: after the start node, presses with Shift or
// with the second button place bends, which the link takes when it is
// made at the end node.
class CStrKniInputMode : public CStrInputMode {
public:
    using CStrInputMode::CStrInputMode;
    int MouseDown(const CWorldPoint& pnt, EVENT* ev) override;
    int MouseUp(const CWorldPoint& pnt, EVENT* ev) override;
    int StartMode() override;
    int ForgetObj() override;
    void EndMode() override;
    int CreateStr(CKyxDrawObj* start, CKyxDrawObj* end, const CWorldPoint* startPnt, const CWorldPoint* endPnt,
                  CKyxDrawObj* templ) override;
    void SetNoBends(int flag) override { mNoBends = flag; }
    // Deletes the bends placed for the link being entered, with their
    // rubber segments.
    void RemovePendingBends();
    // Gives the pending bends records and attaches them, numbered from 1,
    // to the newest link.
    void AttachBends();
    // Places one pending bend at the point; 0 or -1.
    int PlaceBend(const CWorldPoint& pnt);

    // The bend manager of the link type the mode enters, or null.
    CKyxObjArr* LinkBendMngr() const;

    int mBendPending = 0;
    int mNoBends = 0;

private:
    // Where the first pending bend's segment starts (the anchor then).
    int mBendsFromX = 0;
    int mBendsFromY = 0;
};

// Enters an object on a link with one click (bends, hydrants, pipe
// valves); a click beside every supply pipe tries the house-network type
// once more, which then stays the mode's type until the next miss.
class CSDepInputMode : public CInputMode {
public:
    using CInputMode::CInputMode;
    int MouseDown(const CWorldPoint& pnt, EVENT* ev) override;
    char* StatusText(char* buffer, size_t length) override;
};

// Enters a rectangle-like object (rectangles, ovals) by dragging its
// frame from the press; Shift makes it a square or circle.
class CRectInputMode : public CInputMode {
public:
    using CInputMode::CInputMode;
    int MouseDown(const CWorldPoint& pnt, EVENT* ev) override;
    int MouseMove(const CWorldPoint& pnt, EVENT* ev) override;
    int MouseUp(const CWorldPoint& pnt, EVENT* ev) override;
};

// Enters a polygon point by point: the first press makes the polygon in
// mMngr2, every press and release places a point of mMngr, a double click
// or the secondary button finishes it. Undo recording stays off until the
// polygon is finished.
class CPolyInputMode : public CInputMode {
public:
    using CInputMode::CInputMode;
    int MouseDown(const CWorldPoint& pnt, EVENT* ev) override;
    int MouseMove(const CWorldPoint& pnt, EVENT* ev) override;
    int MouseUp(const CWorldPoint& pnt, EVENT* ev) override;
    int MouseDouble(const CWorldPoint& pnt, EVENT* ev) override;
    int ForgetObj() override;
    void EndMode() override;
    // Closes the polygon being entered (it validates itself and opens its
    // dialog) and gives the closing result; -1 when none was started.
    int FinishPolygon();

    int mPolyStarted = 0;
    int mFirstPoint = 0;

private:
    // Switches undo recording on again and closes the polygon; -1 when
    // none was started.
    int ClosePolygon();
};

// Enters a GIS object: a symbol type is placed and dragged like a point
// object; any other type is placed at the press and the same press goes
// on in the input mode of the type that carries its geometry (mGisTyp),
// with the new GIS object as the group its drawing objects join.
class CGisMode : public CInputMode {
public:
    CGisMode(int mngr, int statusText, int statusText2, int iconId, int cursorId, int hintTextId, int helpId,
             int flags, int GisTyp)
        : CInputMode(mngr, statusText, statusText2, iconId, cursorId, hintTextId, helpId, flags), mGisTyp(GisTyp)
    {
    }
    int MouseDown(const CWorldPoint& pnt, EVENT* ev) override;
    int mGisTyp = 0;

private:
    // Switches to the geometry's input mode and hands it the press; 0 or -1.
    int HandOver(CKyxDrawObj* gis, EVENT* ev);
};

// The second corner of a new GIS object: 10 length units up and right in
// world coordinates, or 2 pixels each way when that does not move the
// point by a whole pixel in both axes.
CWorldPoint GisDefaultSecondPoint(const CWorldPoint& pnt);

// Switches the current operating mode (menu action, tool buttons, keys).
void SetOpMode(int NewOpMode);
