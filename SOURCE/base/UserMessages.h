// What the base services (and the table engine) may say to the user and
// ask: messages, questions with up to four buttons and the question before
// a file is overwritten. The message and question dialogs live above base;
// the program installs them at start-up. Until then the defaults write the
// text to the trace file and hand it to the kit's question seam, which
// logs it and, without a user, answers with a scripted answer or the first
// button; in batch mode and unattended runs messages are only logged and
// questions take their first button at once.
#pragma once

#include <cstddef>
#include <string>

struct MessageHooks {
    // Shows a finished message text with an OK button.
    void (*Message)(const char* text) = nullptr;
    // Asks on a finished text with up to four buttons (null hides one);
    // gives the index 0 .. 3 of the button that answered.
    int (*Ask)(const char* btn1, const char* btn2, const char* btn3, const char* btn4, const char* text) = nullptr;
    // The question before the file of a path is overwritten, with the
    // arguments and answers of BaseAskOverwriteFile.
    int (*AskOverwrite)(const char* path, int* overwriteAll, int withSkip) = nullptr;
};

// Installs `hooks`; a null member takes its default. Gives the hooks that
// were installed before (tests put them back). Install before the first
// worker thread starts.
MessageHooks SetMessageHooks(const MessageHooks& hooks);
const MessageHooks& CurMessageHooks();

// An information message; the text is formatted printf-style.
void BaseMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The message with the text of that number, shown unchanged.
void BaseMessageTxt(int textNo);
// A question with up to four buttons (null hides a button) on a
// printf-style text; gives the index 0 .. 3 of the button pressed.
int BaseAsk(const char* btn1, const char* btn2, const char* btn3, const char* btn4, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
// 1 when `path` does not exist or *overwriteAll is set; otherwise asks
// through the overwrite hook (text 2256) with the buttons OK, Cancel, skip
// (text 2254, offered with withSkip) and all (text 2255, offered with a
// flag pointer): OK gives 1, Cancel -1, skip 0, all sets the flag and
// gives 1.
int BaseAskOverwriteFile(const char* path, int* overwriteAll, int withSkip);
// The result of the overwrite question's button (0 OK, 1 Cancel, 2 skip,
// 3 all) as BaseAskOverwriteFile gives it; any other button is a Cancel.
int OverwriteAnswer(int button, int* overwriteAll);

// The message of the formatted text with the text of the last system error
// appended as " (%s)" when there is one; gives the error code.
int MessageDlogLastError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The pieces the message dialogs share with the defaults, so that both
// write the same trace lines and button labels.
// A kit label: the mnemonic sign "~" becomes "&".
std::string MessageKitLabel(const char* label);
// The trace lines that open a message or question of `kind`.
void TraceMessageHeader(const char* kind, const char* text);
// The separator line that closes it.
void TraceMessageEnd();
