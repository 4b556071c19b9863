// Buffered file handles: the whole-file load with its progress and the
// stream calls served from memory.
//
// Positions may be set beyond the end of the data (as with a stream); reads
// there give nothing. The cursor always stays inside the data.
#include "calc/CCALC/BufFile.h"

#include "SOURCE/base/StatusHooks.h"
#include "platform/os/Files.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <new>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace {

constexpr int64_t kChunk = 65536;

bool Buffered(const BufFile* h)
{
    return h->data != nullptr;
}

// Bytes of data from the position to the end (none beyond it).
int64_t BytesLeft(const BufFile* h)
{
    return std::max<int64_t>(h->size - h->position, 0);
}

void SetPosition(BufFile* h, int64_t position)
{
    h->position = position;
    h->cursor = h->data.get() + std::min(position, h->size);
}

long KiloBytes(int64_t bytes)
{
    return static_cast<long>(bytes / 1024);
}

// Loads the stream into data. False when the user cancelled; a read
// failure leaves the handle unbuffered.
bool Load(BufFile* h, const char* path)
{
    std::rewind(h->file);
    BaseStatusSetMax(3 * KiloBytes(h->size));
    h->position = 0;
    h->cursor = h->data.get();
    while (h->position < h->size) {
        const auto chunk = static_cast<size_t>(std::min(kChunk, h->size - h->position));
        if (std::fread(h->cursor, 1, chunk, h->file) != chunk) {
            h->data.reset();
            break;
        }
        h->position += static_cast<int64_t>(chunk);
        h->cursor += chunk;
        if (BaseStatusProgress(0, 1, KiloBytes(h->position), KiloBytes(h->size), "Lese %s", path) != 0)
            return false;
    }
    BaseStatusAddPos(static_cast<long>(h->position));
    std::rewind(h->file);
    h->position = 0;
    h->cursor = h->data.get();
    return true;
}

// The size of a regular file's stream, positioned at its end; -1 for
// anything else (a directory, a pipe, a device), which is read unbuffered.
int64_t StreamSize(std::FILE* file)
{
    struct stat st {};
    if (fstat(fileno(file), &st) != 0 || !S_ISREG(st.st_mode) || fseeko(file, 0, SEEK_END) != 0)
        return -1;
    return static_cast<int64_t>(ftello(file));
}

} // namespace

BufFile* bf_open(const char* path, const char* mode)
{
    if (!path || !mode)
        return nullptr;
    const std::string resolved = os::ResolvePathNoCase(path).string();
    auto h = std::make_unique<BufFile>();
    h->file = std::fopen(resolved.c_str(), mode);
    if (!h->file)
        return nullptr;
    if (mode[0] != 'r')
        return h.release();
    h->size = StreamSize(h->file);
    if (h->size < 0) {
        h->size = 0;
        std::rewind(h->file);
        return h.release();
    }
    h->data.reset(new (std::nothrow) char[static_cast<size_t>(h->size)]);
    if (!h->data) {
        std::rewind(h->file);
        return h.release();
    }
    if (!Load(h.get(), path)) {
        bf_close(h.release());
        return nullptr;
    }
    return h.release();
}

int bf_close(BufFile* handle)
{
    if (!handle)
        return 1;
    std::unique_ptr<BufFile> h(handle);
    return std::fclose(h->file);
}

char* bf_gets(char* buffer, int n, BufFile* handle)
{
    if (!handle || !buffer || n < 1)
        return nullptr;
    if (!Buffered(handle))
        return std::fgets(buffer, n, handle->file);
    const int64_t left = BytesLeft(handle);
    if (left == 0)
        return nullptr;
    const auto room = static_cast<size_t>(std::min<int64_t>(n - 1, left));
    const void* newline = std::memchr(handle->cursor, '\n', room);
    const size_t take = newline ? static_cast<size_t>(static_cast<const char*>(newline) - handle->cursor) + 1 : room;
    std::memcpy(buffer, handle->cursor, take);
    buffer[take] = '\0';
    SetPosition(handle, handle->position + static_cast<int64_t>(take));
    return buffer;
}

size_t bf_read(void* buffer, size_t itemSize, size_t count, BufFile* handle)
{
    if (!handle || !buffer || itemSize == 0)
        return 0;
    if (!Buffered(handle))
        return std::fread(buffer, itemSize, count, handle->file);
    auto* out = static_cast<char*>(buffer);
    size_t items = 0;
    for (; items < count; ++items) {
        const auto take = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(itemSize), BytesLeft(handle)));
        std::memcpy(out, handle->cursor, take);
        out += take;
        SetPosition(handle, handle->position + static_cast<int64_t>(take));
        if (take < itemSize)
            break;
    }
    return items;
}

int64_t bf_tell(BufFile* handle)
{
    if (!handle)
        return -1;
    return Buffered(handle) ? handle->position : static_cast<int64_t>(ftello(handle->file));
}

int bf_seek(BufFile* handle, int64_t offset, int origin)
{
    if (!handle)
        return -1;
    if (!Buffered(handle))
        return fseeko(handle->file, static_cast<off_t>(offset), origin);
    int64_t base = 0;
    if (origin == SEEK_CUR)
        base = handle->position;
    else if (origin == SEEK_END)
        base = handle->size;
    else if (origin != SEEK_SET)
        return -1;
    if (base + offset < 0)
        return -1;
    SetPosition(handle, base + offset);
    return 0;
}

int bf_getpos(BufFile* handle, int64_t* position)
{
    if (!handle || !position)
        return 1;
    if (Buffered(handle)) {
        *position = handle->position;
        return 0;
    }
    const off_t at = ftello(handle->file);
    if (at < 0)
        return -1;
    *position = static_cast<int64_t>(at);
    return 0;
}

int bf_setpos(BufFile* handle, const int64_t* position)
{
    if (!handle || !position)
        return 1;
    if (*position < 0)
        return -1;
    if (!Buffered(handle))
        return fseeko(handle->file, static_cast<off_t>(*position), SEEK_SET);
    SetPosition(handle, *position);
    return 0;
}

void bf_rewind(BufFile* handle)
{
    if (!handle)
        return;
    if (Buffered(handle))
        SetPosition(handle, 0);
    else
        std::rewind(handle->file);
}

int bf_printf(BufFile* handle, const char* format, ...)
{
    if (!handle || !format)
        return 0;
    va_list args;
    va_start(args, format);
    const int n = std::vfprintf(handle->file, format, args);
    va_end(args);
    return n;
}

size_t bf_write(const void* data, size_t itemSize, size_t count, BufFile* handle)
{
    if (!handle || !data)
        return 0;
    return std::fwrite(data, itemSize, count, handle->file);
}

int bf_fileno(BufFile* handle)
{
    return handle ? fileno(handle->file) : 0;
}
