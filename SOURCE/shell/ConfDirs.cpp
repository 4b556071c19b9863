// CONFDIRS.TXT: the configuration directories known to the root
// configuration directory, one a line, the one chosen last first.
#include "SOURCE/shell/ConfDirs.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"
#include "platform/os/Files.h"

#include <cstring>
#include <fstream>

namespace fs = std::filesystem;

namespace {

constexpr int kTxtNotWritten = 1341;

std::string WithoutLineEnds(std::string text)
{
    std::erase(text, '\r');
    std::erase(text, '\n');
    return text;
}

bool IsBlank(const std::string& text)
{
    return text.find_first_not_of(" \t") == std::string::npos;
}

} // namespace

fs::path ConfDirsPath()
{
    const fs::path& root = gApplSetup.HOMECONFIGDir;
    const auto found = os::FindFileNoCase(root, "CONFDIRS.TXT");
    return found ? *found : root / "CONFDIRS.TXT";
}

std::vector<std::string> ReadConfDirs()
{
    std::vector<std::string> lines;
    std::ifstream in(ConfDirsPath(), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        line = WithoutLineEnds(line);
        if (!IsBlank(line))
            lines.push_back(line);
    }
    return lines;
}

int ConfDirsListOthers()
{
    const fs::path& root = gApplSetup.HOMECONFIGDir;
    for (const std::string& line : ReadConfDirs()) {
        const fs::path dir = os::ResolvePathNoCase(os::ToInternalPath(line));
        if (line != root.string() && CompareDirs(dir, root) != 0 && os::PathExists(dir))
            return 1;
    }
    return 0;
}

int WriteConfDirs(const std::string& First, const std::vector<std::string>& Others)
{
    const std::string first = WithoutLineEnds(First);
    std::string text = first + "\n";
    for (const std::string& entry : Others)
        if (entry != first && !IsBlank(entry))
            text += WithoutLineEnds(entry) + "\n";
    const fs::path path = ConfDirsPath();
    const int err = os::WriteFileAtomic(path, text);
    TraceMsg(1, "Opening File \"%s\"; File = %d\n", path.c_str(), err == 0 ? 1 : 0);
    if (err != 0) {
        TraceMsg(0, "CONFDIRS.TXT not written: %s\n", std::strerror(err));
        ReportFileErrorLog(GetStr1(kTxtNotWritten), path.c_str());
        return -1;
    }
    return 0;
}

int WriteConfDirs(WINDOW Dialog, const std::string& First)
{
    std::vector<std::string> entries;
    const WINDOW list = xvt_win_get_ctl(Dialog, CONFDIR_CTL_LIST);
    char text[1024];
    for (int i = 0; i < xvt_list_count_all(list); ++i)
        if (xvt_list_get_elt(list, i, text, sizeof text))
            entries.emplace_back(text);
    return WriteConfDirs(First, entries);
}
