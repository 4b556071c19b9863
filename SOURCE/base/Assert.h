// Reporting of failed checks: assertions, internal errors and fatal
// errors, each with the crash marker, a block in the trace file, a message
// and a call-stack dump, then the question what to do. The fourth answer
// throws the text "Internal Error" (the program's only exception), which
// the event handler of the running command catches and reports with
// ReportCaughtException. Also the standard messages about files.
#pragma once

#include <cstdint>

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
