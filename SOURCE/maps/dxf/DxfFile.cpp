// DXF library: opening and closing a file handle, its settings and the
// queries of position, length and progress.
#include "SOURCE/maps/dxf/DxfFile.h"

#include "SOURCE/maps/dxf/DxfHelpers.h"
#include "SOURCE/maps/dxf/DxfInternal.h"
#include "calc/CCALC/BufFile.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <random>
#include <system_error>

namespace {

// A name beside the target for the file being written.
std::string TempPathFor(const std::string& path)
{
    std::random_device random;
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(random()));
    return path + suffix;
}

bool OpenForReading(dxf_file& f, const char* path, int32_t mode)
{
    f.stream = bf_open(path, "rb");
    if (!f.stream)
        return false;
    char head[DXF_BINARY_SENTINEL_SIZE];
    const bool binary = bf_read(head, 1, sizeof head, f.stream) == sizeof head &&
                        std::memcmp(head, DXF_BINARY_SENTINEL, sizeof head) == 0;
    if (!binary)
        bf_rewind(f.stream);
    f.mode = mode | (binary ? DXF_BINARY : DXF_ASCII);
    return true;
}

bool OpenForWriting(dxf_file& f, const char* path, int32_t mode)
{
    const bool ascii = mode & DXF_ASCII;
    if (!ascii && !(mode & DXF_BINARY))
        return false;
    f.path = path;
    f.temp_path = TempPathFor(f.path);
    f.stream = bf_open(f.temp_path.c_str(), ascii ? "w" : "wb");
    if (!f.stream)
        return false;
    f.mode = (mode & ~(DXF_ASCII | DXF_BINARY)) | (ascii ? DXF_ASCII : DXF_BINARY);
    if (ascii)
        return true;
    return bf_write(DXF_BINARY_SENTINEL, 1, DXF_BINARY_SENTINEL_SIZE, f.stream) == DXF_BINARY_SENTINEL_SIZE;
}

void RemoveTemp(const dxf_file& f)
{
    std::error_code ec;
    if (!f.temp_path.empty())
        std::filesystem::remove(f.temp_path, ec);
}

void FreeItem(void* item)
{
    dxf_free(item);
}

void FreeHandle(dxf_file* f)
{
    dml_destroy_list(f->blocks, dxf_free_block_entry);
    dml_destroy_list(f->apps, dxf_free_app);
    dml_destroy_list(f->skipped, FreeItem);
    delete f;
}

} // namespace

dxf_file* dxf_open(const char* path, int32_t mode)
{
    if (!path || !(mode & (DXF_READ | DXF_WRITE)))
        return nullptr;
    auto* f = new (std::nothrow) dxf_file;
    if (!f)
        return nullptr;
    const bool opened = mode & DXF_READ ? OpenForReading(*f, path, mode) : OpenForWriting(*f, path, mode);
    if (!opened) {
        (void)bf_close(f->stream);
        RemoveTemp(*f);
        FreeHandle(f);
        return nullptr;
    }
    return f;
}

bool dxf_close(dxf_file* file)
{
    if (!file)
        return true;
    const bool writing = file->mode & DXF_WRITE;
    bool ok = !writing || dxf_finish_file(file);
    ok = bf_close(file->stream) == 0 && ok;
    if (writing) {
        std::error_code ec;
        if (ok)
            std::filesystem::rename(file->temp_path, file->path, ec);
        // A refused rename tells its reason as a failed write does.
        if (ec)
            errno = ec.value();
        ok = ok && !ec;
        if (!ok)
            RemoveTemp(*file);
    }
    FreeHandle(file);
    return ok;
}

void dxf_set_version(dxf_file* file, int32_t version)
{
    if (file && (version == 10 || version == 11))
        file->version = version;
}

int32_t dxf_get_version(const dxf_file* file)
{
    return file ? file->version : 11;
}

void dxf_set_precision(dxf_file* file, int32_t precision)
{
    if (file && precision > 0)
        file->precision = precision;
}

int32_t dxf_get_precision(const dxf_file* file)
{
    return file ? file->precision : 6;
}

int32_t dxf_get_errors(const dxf_file* file)
{
    return file ? file->errors : 0;
}

int32_t dxf_set_error(dxf_file* file, int32_t bits)
{
    if (!file)
        return 0;
    file->errors |= bits;
    return file->errors;
}

void dxf_set_spare(dxf_file* file, int32_t value)
{
    if (file)
        file->spare = value;
}

int32_t dxf_get_spare(const dxf_file* file)
{
    return file ? file->spare : 0;
}

dml_list* dxf_get_skipped(const dxf_file* file)
{
    return file ? file->skipped : nullptr;
}

int64_t dxf_tell(dxf_file* file)
{
    return file ? bf_tell(file->stream) : -1;
}

int64_t dxf_tell_into(dxf_file* file, int64_t* out)
{
    const int64_t at = dxf_tell(file);
    if (out)
        *out = at;
    return at;
}

int64_t dxf_file_length(dxf_file* file)
{
    if (!file || !file->stream)
        return 0;
    if (file->length == 0)
        file->length = file->stream->data ? file->stream->size : 0;
    if (file->length == 0) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(file->temp_path.empty() ? file->path : file->temp_path, ec);
        file->length = ec ? 0 : static_cast<int64_t>(size);
    }
    return file->length;
}

int64_t dxf_file_length_into(dxf_file* file, int64_t* out)
{
    const int64_t length = dxf_file_length(file);
    if (out)
        *out = length;
    return length;
}

uint32_t dxf_get_position(dxf_file* file)
{
    int64_t at = 0;
    return dxf_getpos(file, &at) ? static_cast<uint32_t>(at & 0xFFFFFFFF) : 0;
}

double dxf_progress(dxf_file* file)
{
    const int64_t length = dxf_file_length(file);
    const int64_t at = dxf_tell(file);
    if (length <= 0 || at <= 0)
        return 0.0;
    return at >= length ? 1.0 : static_cast<double>(at) / static_cast<double>(length);
}

void dxf_free_block_entry(void* entry)
{
    delete static_cast<dxf_block_entry*>(entry);
}

dxf_block_entry* dxf_new_block_entry()
{
    return new (std::nothrow) dxf_block_entry;
}

bool dxf_getpos(dxf_file* file, int64_t* position)
{
    return file && bf_getpos(file->stream, position) == 0;
}

bool dxf_setpos(dxf_file* file, int64_t position)
{
    return file && bf_setpos(file->stream, &position) == 0;
}
