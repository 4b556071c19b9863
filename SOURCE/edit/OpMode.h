// Operating modes: the ways the main graphic window reacts to the mouse.
// So far each mode carries its texts and numbers, and the mode switch
// checks its argument; the mode objects, their mouse handling and the
// switch itself come with the graphic editing.
#pragma once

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
    virtual int HelpId() const { return mHelpId; }

    int mCursorId = 0;
    int mStatusTextId = 0;
    int mMngr = 0;
    int mFlags = 0;
    int mStatusText1 = 0;
    int mStatusText2 = 0;
    int mIconId = 0;
    int mHintTextId = 0;
    int mHelpId = 0;
};

// Switches the current operating mode (menu action, tool buttons, keys).
void SetOpMode(int NewOpMode);
