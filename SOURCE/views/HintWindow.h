// The tooltips of the plan and of windows: a hint is requested for the
// object under the mouse, by text number or by literal text, and shown
// 400 ms later by the task window's timer as a tooltip that tracks a point
// (the object's anchor, or the mouse). The same text, number or object
// does not give a second tooltip; a new request restarts the delay.
#pragma once

#include "SOURCE/netmodel/ObjRef.h"
#include "platform/kit/KitTypes.h"

#include <optional>
#include <string>

class CKyxDrawObj;
class CWorldPoint;

inline constexpr long HINT_DELAY_MS = 400;
inline constexpr int HINT_TEXT_SIZE = 1024;
inline constexpr int HINT_MAX_TIP_WIDTH = 500;
inline constexpr int HINT_LAST_TEXT_SIZE = 255;

struct HintInfo {
    long TimerID = -1;          // pending hint timer; -1 none
    PNT Pos{};                  // position of the request, screen coordinates
    PNT LastHintLoc{};          // the point the tooltip tracks, screen coordinates
    int LastHintLocSet = 0;
    int HideCursor = 0;
    CObjRef PendingObj;         // object whose hint is pending; type 0 none
    CObjRef ShownObj;           // object whose hint is shown; type 0 none
    int PendingTextId = 0;      // text number of the pending request; 0 none
    // The literal text of the pending request, kept as a copy so that the
    // caller's buffer need not outlive the delay.
    std::optional<std::string> PendingText;
    int LastTextId = 0;                  // text number last shown
    std::optional<std::string> LastText; // literal text last shown (255 characters)
    long ToolTip = 0;                    // the tooltip shown; 0 none
};
extern HintInfo gHintInfo;


// A hint by text number or literal text at `pos` of `win` (kit coordinates
// of the window), tracking `anchor` (same coordinates) when given.
void StartHint(WINDOW win, PNT pos, int textId, const PNT* anchor, const char* text, int hideCursor);
void StartHintId(WINDOW win, PNT pos, int textId);
void StartHintIdAt(WINDOW win, PNT pos, int textId, PNT anchor);
// A hint with a literal text at a screen position.
void StartHintText(PNT pos, const char* text, int hideCursor);
// The hint of the object at `pos` (view coordinates) of the graphic window
// `win`, the mouse being at `kitPos` of it.
void StartObjectHint(WINDOW win, const CWorldPoint& pos, PNT kitPos);
// The task window's timer tick: 1 when it was the hint timer.
int ProcessHintTimer(long TimerId);
// Builds and shows the hint of an object; `pos` is the mouse on the screen.
void ShowObjectHint(WINDOW win, PNT pos, CKyxDrawObj* obj);
// Shows the tooltip with `text` at the screen point `pos`, tracking
// `anchor` (screen) when given; `force` skips the focus and window tests.
void DrawHint(PNT pos, const char* text, const PNT* anchor, int force);
// Closes the tooltip, stops the timer and forgets every request.
void CloseHintWindow();
// Check predicate and handler of the tooltip command.
int ShowToolTipsOption();
int ToggleShowToolTips();
