// ScratchDir: a fresh temporary directory for one test, removed with its
// contents when the test ends.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zlxtest {

class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return mPath; }
    std::filesystem::path operator/(std::string_view name) const { return mPath / name; }

    // Writes a file below the directory and returns its path; a file that
    // cannot be written throws, so the test fails at the write.
    std::filesystem::path write(std::string_view name, std::string_view bytes) const;
    // Reads a whole file as bytes; empty when it does not exist.
    static std::string read(const std::filesystem::path& file);

private:
    std::filesystem::path mPath;
};

// The source tree, for fixtures kept in the repository.
std::filesystem::path SourceDir();

} // namespace zlxtest
