// Buffered file handles in the style of the standard stream functions, for
// the drawing-exchange reader and writer. A file opened for reading is
// loaded whole into memory first, in 64 KB chunks with progress in the
// status window ("Lese %s", cancellable), and then served from memory; a
// file opened for writing is a plain stream. Every call accepts a missing
// handle without failing.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

// A handle, owned by the caller from bf_open to bf_close. With data the
// handle is buffered: reads and positioning work on data and the stream is
// not read again; without data every call goes to the stream.
struct BufFile {
    std::FILE* file = nullptr;         // kept open also while buffered
    std::unique_ptr<char[]> data;      // the whole file (read modes only)
    char* cursor = nullptr;            // the next byte in data
    int32_t reserved = 0;
    int64_t position = 0;              // byte position in data
    int64_t size = 0;                  // file size
};

// Opens `path` (found whatever the case of its name on disk) with a
// standard open mode. A mode beginning with "r" loads the file; no memory
// leaves the handle unbuffered, a cancel in the progress gives none.
// Gives none when the stream does not open.
BufFile* bf_open(const char* path, const char* mode);
// Frees the handle and closes its stream: the close's result, 1 without a
// handle.
int bf_close(BufFile* handle);
// One line of at most n - 1 characters with its newline, ended by a zero
// byte; none at the end of the data when no character was read.
char* bf_gets(char* buffer, int n, BufFile* handle);
// Up to count items of itemSize bytes; the last item may be short (its
// bytes are copied). Gives the number of complete items, 0 without a handle.
size_t bf_read(void* buffer, size_t itemSize, size_t count, BufFile* handle);
// The position; -1 without a handle.
int64_t bf_tell(BufFile* handle);
// Positions from the start (SEEK_SET), the current position (SEEK_CUR) or
// the end (SEEK_END): 0, or -1 for a position before the start. A position
// beyond the end reads nothing.
int bf_seek(BufFile* handle, int64_t offset, int origin);
// Gets and sets the position: 0, or 1 without a handle (-1 for a position
// before the start).
int bf_getpos(BufFile* handle, int64_t* position);
int bf_setpos(BufFile* handle, const int64_t* position);
void bf_rewind(BufFile* handle);
// Output to the stream, also of a buffered handle: the count of characters
// or items written, 0 without a handle.
int bf_printf(BufFile* handle, const char* format, ...) __attribute__((format(printf, 2, 3)));
size_t bf_write(const void* data, size_t itemSize, size_t count, BufFile* handle);
// The stream's file descriptor; 0 without a handle.
int bf_fileno(BufFile* handle);
