// The central message box and questions. Every message and question is
// logged to the trace file and the current protocol; in batch mode and in
// unattended runs nothing is shown: messages are only logged and questions
// take their first button. Otherwise dialog 504 of the language library
// shows them, always on the GUI thread: a question of a worker thread is
// handed to it while the worker waits. Critical section 3 guards the shared
// dialog state and the trace lines of one dialog, never the wait for the
// user, so that the pool's progress counting (which takes it too) goes on.
#pragma once

#include "SOURCE/base/UserMessages.h"
#include "platform/kit/KitTypes.h"

#include <array>
#include <cstdint>
#include <memory>

class CVarMapDlog;

// Slots of the variable numbers of the open variable dialog (-1 ends them).
inline constexpr int MAXDLGVARS = 40;
// Places of the registry of variable dialogs.
inline constexpr int MAXDLOGS = 128;

// The one dialog record: the message or question being shown, the button
// that ended the last dialog, and the state of the variable dialogs (their
// registry, the variables bound to the open one, the saved variables of a
// parent under a nested dialog and what happens when a dialog ends).
struct DlgData {
    const char* Text = nullptr;
    const char* Btn1 = nullptr;
    const char* Btn2 = nullptr;
    const char* Btn3 = nullptr;
    const char* Btn4 = nullptr;
    int Result = 0; // 1 .. 4; 2 also for the close box

    std::array<int16_t, MAXDLGVARS> Vars{-1};
    // The parent's Vars while a nested dialog runs; null otherwise.
    std::unique_ptr<std::array<int16_t, MAXDLGVARS>> DlgBuff;
    int16_t CurObjNo = 0; // element type whose fields the field lists show
    std::array<CVarMapDlog*, MAXDLOGS> VarDlogs{};
    int VarDlogCount = 0;
    int Changed = 0;
    WINDOW ParentWin = NULL_WIN;
    int NextDlgNo = 0;
    int Destroyed = 0;
    int KeepOpen = 0;
    // The text a dialog that chooses a name reads and fills (the vector-font
    // file list, 108); its caller sets it, null when none.
    char* StrBuff = nullptr;
    // The record chosen by a selection dialog; -1 for a line that is no
    // record.
    int32_t SelRec = -1;
};
extern DlgData gDlgData;

// While set, messages are only logged.
extern int gNoMessageDlog;
// While set (the default), a message or question whose text names a
// network object offers a third button that shows the object.
extern int gShowObjButton;

// An information message with an OK button; the text is formatted printf-style.
void MessageDlog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// MessageDlog with the text of that number, shown unchanged.
void MessageDlogTxt(int textNo);
// Note 1373: the command or dialog `what` (number `no`) is not available in
// this version yet; every entry whose work is not built says it this way.
void NotAvailableNote(const char* what, int no);
// A question with up to four buttons (null hides a button); gives the
// index 0 .. 3 of the button pressed.
int Ask4Dlog(const char* btn1, const char* btn2, const char* btn3, const char* btn4, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
// A two-button question on a finished text: pair 0 Yes/No, 1 OK/Cancel.
// Gives 1 for the first button, -1 otherwise.
int AskDlog(const char* text, int pair);
// A Yes/No question on a printf-style text: 1 for Yes, -1 otherwise.
int AskYesNo(const char* format, ...) __attribute__((format(printf, 1, 2)));
// An OK/Cancel question on a printf-style text: 1 for OK, -1 otherwise.
int AskOkCancel(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The two questions on the text of that number, shown unchanged.
int AskYesNoTxt(int textNo);
int AskOkCancelTxt(int textNo);
// Appends the text with a dated header to the protocol of the running
// import or export; nothing while none runs.
void WriteRunProtocol(const char* text);

// The message, question and overwrite-question hooks of the base services
// filled with these dialogs.
MessageHooks DialogMessageHooks();
