// Small modal questions that take more than a button: a string with an
// optional check box (dialog 516), a string asked by text number and a date
// (dialog 245). Like every modal dialog of the program they process the
// events queued for them; when one is still open after them, no user can
// answer it (headless, batch and unattended runs) and it closes as
// cancelled.
#pragma once

#include "SOURCE/base/KyxTTime.h"

#include <cstdint>

inline constexpr int STRDLG_RES = 516;
inline constexpr int STRDLG_EDIT = 3;
inline constexpr int STRDLG_CHECK = 4;
inline constexpr int STRDLG_PROMPT = 5;

inline constexpr int DATEDLG_RES = 245;
inline constexpr int DATEDLG_PROMPT = 5;
inline constexpr int DATEDLG_PICKER = 104;

// What the string and date dialogs work on while they are open.
struct InputDlgData {
    char* StrBuf = nullptr;
    int StrMax = 0;
    int16_t* OptFlag = nullptr;
    const char* OptText = nullptr;
    CTTime DateVal{};
};
extern InputDlgData gInputDlgData;

// 1 when the last GetStringDlog ended with Cancel.
extern int gStrDlogCancelled;

// Asks for a string of at most Max characters into Buf (which holds Max + 1
// bytes and starts the field), with a check box labelled OptText when
// OptFlag is given. 0 = OK (Buf and *OptFlag set), 1 = Cancel, also when
// the dialog cannot be made.
int GetStrAndOpt(char* Buf, int Max, int16_t* OptFlag, const char* OptText, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
// The string dialog without check box on the text TextNo (-1: the
// formatted text); without Keep the field starts empty. Gives Buf;
// gStrDlogCancelled tells whether Cancel was pressed.
char* GetStringDlog(int TextNo, char* Buf, int Max, int Keep, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
// Asks for a date; OK stores it in *Date and gives 0, Cancel leaves it and
// gives 1 (also when the dialog cannot be made).
int AskDate(CTTime* Date, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The open string or date dialog, NULL_WIN when none is open.
WINDOW StrDlogWin();
WINDOW DateDlogWin();
