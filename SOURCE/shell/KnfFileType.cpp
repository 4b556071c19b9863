// The association of configuration files with the program, written as a
// freedesktop.org MIME package and desktop entry.
#include "SOURCE/shell/KnfFileType.h"

#include "platform/os/Dirs.h"
#include "platform/os/Files.h"

#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string MimePackage()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\"" + std::string(kKnfMimeType) + "\">\n"
           "    <comment>ZOLVEX-Konfigurationsdatei</comment>\n"
           "    <glob pattern=\"*.knf\" case-sensitive=\"false\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

std::string DesktopEntry(const std::string& program)
{
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=ZOLVEX\n"
           "Comment=ZOLVEX-Konfigurationsdatei\n"
           "Exec=" + DesktopExecArgument(program) + " /K=%f\n"
           "MimeType=" + std::string(kKnfMimeType) + ";\n"
           "NoDisplay=true\n";
}

int WriteBelow(const fs::path& dir, const char* name, const std::string& text)
{
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec)
        return ec.value();
    return os::WriteFileAtomic(dir / name, text);
}

} // namespace

std::string DesktopExecArgument(std::string_view path)
{
    // Reserved signs of the Exec key make the argument quoted; inside the
    // quotes " ` $ and \ take a backslash. The entry's string escapes then
    // double every backslash, and "%" is written "%%".
    const std::string_view reserved = " \t\n\"'\\><~|&;$*?#()`";
    std::string arg;
    const bool quote = path.find_first_of(reserved) != std::string_view::npos;
    for (char c : path) {
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\'))
            arg += '\\';
        arg += c;
    }
    if (quote)
        arg = "\"" + arg + "\"";
    std::string escaped;
    for (char c : arg) {
        if (c == '\\')
            escaped += "\\\\";
        else if (c == '%')
            escaped += "%%";
        else
            escaped += c;
    }
    return escaped;
}

int RegisterKnfFileType()
{
    const fs::path data = os::AppDataDir();
    if (const int rc = WriteBelow(data / "mime" / "packages", "zolvex-knf.xml", MimePackage()); rc != 0)
        return rc;
    const fs::path program = os::ExecutablePath();
    if (program.empty())
        return 0;
    return WriteBelow(data / "applications", "zolvex-knf.desktop", DesktopEntry(program.string()));
}
