// The libzip writer.
#include "platform/zip/ZipWriter.h"

#include <zip.h>

#include <string>

namespace zipw {
namespace {

// The writer's code of a failed call, never 0.
int ErrorCode(zip_error_t* error)
{
    const int code = zip_error_code_zip(error);
    return code != ZIP_ER_OK ? code : ZIP_ER_INTERNAL;
}

int AddFile(zip_t* za, const std::filesystem::path& file, int level)
{
    zip_source_t* source = zip_source_file(za, file.c_str(), 0, 0);
    if (source == nullptr)
        return ErrorCode(zip_get_error(za));
    const std::string name = file.filename().string();
    const zip_int64_t index = zip_file_add(za, name.c_str(), source, ZIP_FL_ENC_GUESS);
    if (index < 0) {
        zip_source_free(source);
        return ErrorCode(zip_get_error(za));
    }
    if (zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, zip_uint32_t(level)) != 0)
        return ErrorCode(zip_get_error(za));
    return 0;
}

class LibZipWriter final : public ZipWriter {
public:
    int Load() override { return 0; }

    int Archive(const std::filesystem::path& archive, const std::vector<std::filesystem::path>& files,
                int level) override
    {
        int err = 0;
        zip_t* za = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        if (za == nullptr)
            return err != 0 ? err : ZIP_ER_INTERNAL;
        for (const auto& file : files) {
            if (const int r = AddFile(za, file, level); r != 0) {
                zip_discard(za);
                return r;
            }
        }
        if (zip_close(za) != 0) {
            const int r = ErrorCode(zip_get_error(za));
            zip_discard(za);
            return r;
        }
        return 0;
    }
};

} // namespace

std::unique_ptr<ZipWriter> MakeLibZipWriter()
{
    return std::make_unique<LibZipWriter>();
}

} // namespace zipw
