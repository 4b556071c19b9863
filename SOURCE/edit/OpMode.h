// Operating modes: the ways the main graphic window reacts to the mouse.
// So far each mode carries its texts and numbers, and the mode switch
// checks its argument; the mode objects, their mouse handling and the
// switch itself come with the graphic editing. The input modes of the
// element types are classes of their own (CInputMode and its subclasses),
// made with the element types; so far they hold their values only.
#pragma once

#include "SOURCE/objects/WorldPoint.h"

#include <cstddef>

// Highest mode number; the mode table holds 0 .. MaxOpModes.
inline constexpr int MaxOpModes = 164;
inline constexpr int d_None = 0; // the standard mode

class COpMode {
public:
    COpMode(int mngr, int statusText, int statusText2, int iconId, int cursorId, int hintTextId, int helpId,
            int flags);
    virtual ~COpMode() = default;

    // The status-bar text shown while the mode is current.
    virtual char* StatusText(char* buffer, size_t length);
    // The text number of the mode's name or hint.
    virtual int HintTextId() const { return mHintTextId; }
    // The help context, which for the element types' input modes is the
    // menu command given at construction.
    virtual int HelpId() const { return mHelpId; }
    // Mode reset: forgets the object the mode works on (none is kept yet).
    virtual int ForgetObj();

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

    int mCursorId = 0;
    int mStatusTextId = 0;
    int mMngr = 0;
    int mFlags = 0;
    int mStatusText1 = 0;
    int mStatusText2 = 0;
    int mIconId = 0;
    int mHintTextId = 0;
    int mHelpId = 0;
    int mIconIdElectric = 0;
    int mIconIdGas = 0;
    int mCursorElectric = 0;
    int mCursorGas = 0;
    int mMngr2 = 0;
    int mModeNo = 0;
    // The modifier flag of the mode's last mouse-down event.
    int mDownModifier = 0;
    // Shift and Ctrl of the mouse event that started the current drag.
    int mDragShift = 0;
    int mDragCtrl = 0;
};

// Input mode of an element type: enters new objects of mMngr.
class CInputMode : public COpMode {
public:
    using COpMode::COpMode;
    // The element type the mode enters when it differs from the mode number.
    void SetMngr(int Mngr) { mMngr = Mngr; }
    int SetMngr2(int Mngr)
    {
        mMngr2 = Mngr;
        return 0;
    }
    // What a new house adds to the number of the house before it.
    int mHouseNoStep = 1;
};

class CSearchObjMode : public CInputMode {
public:
    using CInputMode::CInputMode;
};

// Input modes that search a node under the cursor first.
class CKnoSearchInputMode : public CSearchObjMode {
public:
    using CSearchObjMode::CSearchObjMode;
    // Forgets the node found so far, then the base reset.
    int ForgetObj() override;

    CWorldPoint mWorkPnt;
    unsigned short mLastKnoMngr = 0;
    int mLastKnoNo = 0;
};

class CKDepInputMode : public CKnoSearchInputMode {
public:
    using CKnoSearchInputMode::CKnoSearchInputMode;
};

class CStrInputMode : public CKnoSearchInputMode {
public:
    using CKnoSearchInputMode::CKnoSearchInputMode;
    // Links without bends: nothing to switch off here.
    virtual void SetNoBends() {}
};

class CStrKniInputMode : public CStrInputMode {
public:
    using CStrInputMode::CStrInputMode;
};

class CSDepInputMode : public CInputMode {
public:
    using CInputMode::CInputMode;
};

class CRectInputMode : public CInputMode {
public:
    using CInputMode::CInputMode;
};

class CPolyInputMode : public CInputMode {
public:
    using CInputMode::CInputMode;
};

// Enters a GIS object; remembers the point type that carries its geometry.
class CGisMode : public CInputMode {
public:
    CGisMode(int mngr, int statusText, int statusText2, int iconId, int cursorId, int hintTextId, int helpId,
             int flags, int GisTyp)
        : CInputMode(mngr, statusText, statusText2, iconId, cursorId, hintTextId, helpId, flags), mGisTyp(GisTyp)
    {
    }
    int mGisTyp = 0;
};

// Switches the current operating mode (menu action, tool buttons, keys).
void SetOpMode(int NewOpMode);
