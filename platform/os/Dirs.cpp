// Temporary, application-data, configuration and program directories.
#include "platform/os/Dirs.h"

#include <cstdlib>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace os {
namespace fs = std::filesystem;
namespace {

// The value of an environment variable when it is an absolute path.
std::optional<fs::path> AbsoluteFromEnv(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/')
        return std::nullopt;
    return fs::path(value);
}

} // namespace

fs::path TempDir()
{
    return AbsoluteFromEnv("TMPDIR").value_or("/tmp");
}

fs::path HomeDir()
{
    if (auto home = AbsoluteFromEnv("HOME"))
        return *home;
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return "/";
}

fs::path AppDataDir()
{
    return AbsoluteFromEnv("XDG_DATA_HOME").value_or(HomeDir() / ".local" / "share");
}

fs::path ConfigDir()
{
    return AbsoluteFromEnv("XDG_CONFIG_HOME").value_or(HomeDir() / ".config");
}

fs::path ExecutablePath()
{
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec);
}

fs::path ExecutableDir()
{
    return ExecutablePath().parent_path();
}

std::optional<fs::path> MakeUniqueTempDir(const fs::path& parent, std::string_view prefix)
{
    std::string pattern = (parent / (std::string(prefix) + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
        return std::nullopt;
    return fs::path(pattern);
}

} // namespace os
