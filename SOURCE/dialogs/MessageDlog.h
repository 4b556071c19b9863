// The central message box and questions. Every message and question is
// logged to the trace file; in batch mode and in unattended runs nothing is
// shown: messages are only logged and questions take their first button.
// Otherwise they go to the kit's question seam. All dialogs of all threads
// are serialised on critical section 3.
#pragma once

#include "SOURCE/base/UserMessages.h"

// The dialog being shown and the button that ended the last one.
struct DlgData {
    const char* Text = nullptr;
    const char* Btn1 = nullptr;
    const char* Btn2 = nullptr;
    const char* Btn3 = nullptr;
    const char* Btn4 = nullptr;
    int Result = 0; // 1 .. 4; 2 also for the close box
};
extern DlgData gDlgData;

// While set, messages are only logged.
extern int gNoMessageDlog;

// An information message with an OK button; the text is formatted printf-style.
void MessageDlog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// MessageDlog with the text of that number, shown unchanged.
void MessageDlogTxt(int textNo);
// A question with up to four buttons (null hides a button); gives the
// index 0 .. 3 of the button pressed.
int Ask4Dlog(const char* btn1, const char* btn2, const char* btn3, const char* btn4, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
// A two-button question on a finished text: pair 0 Yes/No, 1 OK/Cancel.
// Gives 1 for the first button, -1 otherwise.
int AskDlog(const char* text, int pair);
// A Yes/No question on a printf-style text: 1 for Yes, -1 otherwise.
int AskYesNo(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The message, question and overwrite-question hooks of the base services
// filled with these dialogs.
MessageHooks DialogMessageHooks();
