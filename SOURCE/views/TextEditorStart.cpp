// Handing a file to the outside text editor that the user chose in the
// options. The editor's template is split into arguments first and the
// file's path is put inside them, so that no path can add, split or
// quote an argument; no shell sees the command. Without an editor, or
// when it cannot be started, the desktop's viewer shows the file.
#include "SOURCE/views/ResultTextWin.h"

#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/ShowTextFile.h"
#include "SOURCE/shell/SysCommand.h"
#include "platform/os/Process.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

bool IsBlank(const char* text)
{
    return !text || std::strspn(text, " \t") == std::strlen(text);
}

std::string Unquoted(std::string_view path)
{
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"')
        path = path.substr(1, path.size() - 2);
    return std::string(path);
}

// An argument after the program name, written so that the command-line
// split gives it back unchanged.
std::string QuotedArg(const std::string& arg)
{
    if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos)
        return arg;
    std::string out = "\"";
    size_t slashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            ++slashes;
            continue;
        }
        out.append(c == '"' ? 2 * slashes + 1 : slashes, '\\');
        slashes = 0;
        out += c;
    }
    out.append(2 * slashes, '\\');
    return out + "\"";
}

// The command line of an argument vector; none when the program name
// cannot be written (it holds a double quote).
std::optional<std::string> CommandLineOf(const std::vector<std::string>& args)
{
    if (args.empty() || args[0].find('"') != std::string::npos)
        return std::nullopt;
    std::string line = args[0].find_first_of(" \t") == std::string::npos && !args[0].empty()
                           ? args[0]
                           : "\"" + args[0] + "\"";
    for (size_t i = 1; i < args.size(); ++i) {
        line += ' ';
        line += QuotedArg(args[i]);
    }
    return line;
}

std::string Replaced(std::string text, const std::string& path)
{
    for (size_t at = text.find("%1"); at != std::string::npos; at = text.find("%1", at + path.size()))
        text.replace(at, 2, path);
    return text;
}

} // namespace

std::vector<std::string> EditorArguments(const char* editorTemplate, const std::string& path)
{
    std::vector<std::string> args = os::SplitCommandLine(editorTemplate ? editorTemplate : "");
    bool placed = false;
    for (std::string& arg : args) {
        if (arg.find("%1") == std::string::npos)
            continue;
        arg = Replaced(arg, path);
        placed = true;
    }
    if (!placed)
        args.push_back(path);
    return args;
}

std::string EditorCommandLine(const char* editorTemplate, const std::string& path)
{
    return CommandLineOf(EditorArguments(editorTemplate, path)).value_or(std::string());
}

int OpenInTextEditor(const char* quotedPath)
{
    const std::string path = Unquoted(quotedPath ? quotedPath : "");
    if (!IsBlank(gOptn.TxEditorPath)) {
        const std::string line = EditorCommandLine(gOptn.TxEditorPath, path);
        if (!line.empty() && RunSysCommand(line, 0) == 0)
            return 1;
    }
    (void)ShowTextFile(path.c_str()); // says itself when it cannot show the file
    return 0;
}
