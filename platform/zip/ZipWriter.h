// Writing a zip archive of a list of files. The program talks to the zip
// writer through this small interface, so that a test can put a writer in
// its place that fails as an unusable zip library would.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

namespace zipw {

// Results of Load: the writer cannot be used at all, is not of the
// required version, or lacks an entry point.
inline constexpr int ZIPW_NOT_LOADED = -40;
inline constexpr int ZIPW_WRONG_VERSION = -41;
inline constexpr int ZIPW_NO_ENTRY = -42;

class ZipWriter {
public:
    virtual ~ZipWriter() = default;
    // 0 when the writer is ready, else one of the codes above.
    virtual int Load() = 0;
    // Writes a new archive (replacing a file of that name) holding every
    // file under its own file name without directories, deflated at the
    // given level (1 .. 9). Every path is absolute; the process' current
    // directory plays no part. 0, or a positive error code of the writer;
    // the archive is written aside and renamed into place only when
    // complete, so a failure leaves no partial archive.
    virtual int Archive(const std::filesystem::path& archive, const std::vector<std::filesystem::path>& files,
                        int level) = 0;
};

// The libzip writer.
std::unique_ptr<ZipWriter> MakeLibZipWriter();

} // namespace zipw
