// The trace file: the program's running diary in the instance's temporary
// directory, written by every subsystem through TraceMsg and filtered by
// the trace level. It gets a banner when opened, moves into numbered
// generations on a new day and is closed at orderly shutdown.
#pragma once

#include <cstdint>
#include <cstdio>

// The open trace file; null while closed.
extern std::FILE* gTraceFile;
// A line of level L is written only when L <= gTraceLevel.
extern int gTraceLevel;

// Writes one formatted text (the caller supplies the line feed). A
// negative level adds the local date and time; a line of any thread but the
// interface thread begins "THREAD %4d: ". Callable from any thread.
void TraceMsg(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Writes the formatted text when gTraceLevel >= 0 and the file is open;
// no prefixes. Like TraceMsg it tests the stream under the trace lock.
void TraceMsgRaw(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Opens the trace file in TEMPDir (the previous one moved to ZOLVOLD.Log)
// and writes the banner.
void OpenTraceFile();
// Writes the closing block and closes the file.
void CloseTraceFile();
// Closes the file, shifts the generations ZOLVEX00.LOG .. ZOLVEX09.LOG and
// opens a new trace file.
void RestartTraceFile();
// 1 when the local day of the month differs from that of the opening time.
int IsNewDay();

// Opens READLOG_<computer>.txt in TEMPDir for appending, with a header when
// the file is new; the caller writes and closes. Null on failure.
std::FILE* OpenReadLog();
// Writes "date; time; computer; program version; " and the formatted text.
void WriteStampedLine(std::FILE* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));
// User name and computer name into two buffers of at least 256 bytes.
void GetUserAndComputerName(char* user, char* computer);

// The result of moving the previous trace file aside at the last opening
// (0 on success).
int TraceRenameResult();
