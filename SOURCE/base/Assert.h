// Reporting of failed checks: assertions, internal errors and fatal
// errors, each with the crash marker, a block in the trace file, a message
// and a call-stack dump, then the question what to do. The fourth answer
// throws the text "Internal Error" (the program's only exception), which
// the event handler of the running command catches and reports with
// ReportCaughtException. Also the standard messages about files.
#pragma once

#include <cstdint>

// What the error reports ask of the program: the network's name file and
// recovery copy, the support report and the status window of the command.
// They live above base; the program installs them at start-up. Until then
// the name file and the recovery copy say in the trace file that they were
// not written and give -1 (the recovery copy gives 0 while no network is
// open), no report is sent and there is no status window to close.
struct InternalErrorHooks {
    // Writes the name file of the open network; 0, or -1 when not written.
    int (*WriteNetName)() = nullptr;
    // Writes a recovery copy of the open network into a directory of its
    // own; 0 when done or when none is open, -1 when not written.
    int (*SaveRecoveryCopy)() = nullptr;
    // Sends the report text to support when that is configured; gives the
    // sending result, 0 when not configured.
    int (*SendReport)(const char* text) = nullptr;
    // Closes the status window opened for the current command.
    void (*CloseTempStatusWin)() = nullptr;
};

// Installs `hooks`; a null member takes its default. Gives the hooks that
// were installed before (tests put them back).
InternalErrorHooks SetInternalErrorHooks(const InternalErrorHooks& hooks);

// While set (the automatic tests run, with nobody to answer), an internal
// error is handed to `answer` with its report text instead of being asked
// about; the program goes on. Null ends it. Gives the one set before.
using InternalErrorAnswer = void (*)(const char* report);
InternalErrorAnswer SetInternalErrorAnswer(InternalErrorAnswer answer);

// The text thrown by the abort answer of the internal-error question.
inline constexpr const char* kInternalErrorException = "Internal Error";

// Checks an expression; a false one is reported with its text, the source
// file and the line, and the program goes on after the user's answer.
#define ZLX_ASSERT(expr) ((expr) ? (void)0 : (void)AssertFailed(#expr, __FILE__, __LINE__))

int AssertFailed(const char* expression, const char* file, int line);
int InternalError(const char* message, int32_t number, const char* file, int line);
// An impossible case: the message is "Case Invalid".
int InternalErrorNo(int32_t number, const char* file, int line);
// The full report; gives 0 when the user goes on. A null message means
// "Case Invalid"; the extra text is shown behind the number.
int ReportInternalError(const char* message, int32_t number, const char* extra, const char* file, int line);
// The question after a report: go on (0), end, save a recovery copy of the
// network, or abort the current command (throws kInternalErrorException).
int AskAfterInternalError();
// Reports an unrecoverable state, writes a recovery copy of the network
// and ends the process with exit code -1.
[[noreturn]] void FatalError(const char* message, int32_t number, const char* file, int line);
// "Unable to allocate - ZOLVEX is out of memory" and a memory report.
void ReportOutOfMemory();
// Report of an exception caught by an event handler.
void ReportCaughtException(const char* description);
// "Unable to read/write file \"%s\"!"
void ReportReadWriteError(const char* path);
// Text 2216 with the message (text 1341 when null) and the path, with the
// last system error appended.
void ReportFileError(const char* message, const char* path);
// Text 2217 with message and path, shown and written to the trace file.
void ReportFileErrorLog(const char* message, const char* path);
