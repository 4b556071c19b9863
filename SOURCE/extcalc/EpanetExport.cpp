// The EPANET export: the command, and the file written from the open
// network without changing it.
#include "SOURCE/extcalc/EpanetExport.h"
#include "SOURCE/extcalc/EpanetTables.h"
#include "SOURCE/extcalc/EpanetWriter.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/imex/ImexRunTexts.h"
#include "SOURCE/imex/ZlImexNet.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/shell/WindowsLayer.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace {

constexpr int kTxtExporting = 3093;
constexpr int kTxtSaveTitle = 3091;

struct FileCloser {
    void operator()(std::FILE* F) const
    {
        if (F)
            std::fclose(F);
    }
};

// The path of the last export, kept while the program runs.
std::filesystem::path sLastExportPath;

// The network's name in the directory of the last export, or in the
// network's own directory when that directory is gone or there was none.
std::filesystem::path ProposedExportPath()
{
    std::error_code ec;
    const std::filesystem::path last = sLastExportPath.parent_path();
    const bool valid = !last.empty() && std::filesystem::is_directory(last, ec);
    return (valid ? last : std::filesystem::path(gNetzMngr->NetDir())) / gNetzMngr->NetName();
}

} // namespace

int ExportEPANET(const char* directory, const char* fileName)
{
    std::error_code ec;
    if (!gNetzMngr || !directory || !fileName || !*fileName || !std::filesystem::is_directory(directory, ec)) {
        AssertFailed("Invalid Directory!", __FILE__, __LINE__);
        return -1;
    }
    const epa::Marks marks = epa::ComputeMarks();
    std::unique_ptr<CTEXTNetWork> net = BuildEPANETObj(marks);
    std::unique_ptr<CZLIMEXNetWork> own = net ? BuildZLIMEXObj(UseCurrentNetwork) : nullptr;
    if (!net || !own)
        return -1;
    net->SetDir(directory);
    net->SetFileName(fileName);
    const std::string path = (std::filesystem::path(directory) / fileName).string();
    (void)StatusWinText(0, 0, "%s", epa::TextOrEmpty(kTxtExporting));
    const int transferred = net->Transfer(own.get());
    net.reset();
    own.reset();
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "a"));
    if (!file) {
        ReportFileError(nullptr, path.c_str());
        CloseStatusWinIfTemp();
        return -1;
    }
    WriteEpaTrailer(file.get(), marks);
    const bool failed = std::ferror(file.get()) != 0 || std::fclose(file.release()) != 0;
    CloseStatusWinIfTemp();
    if (transferred != 0) {
        char message[256];
        MessageDlog("%s", GetImexErrorMessage(transferred, message));
        return transferred;
    }
    if (failed) {
        ReportFileError(nullptr, path.c_str());
        return -1;
    }
    return 0;
}

int ExportEPANETCmd()
{
    if (!gNetzMngr)
        return -1;
    char path[1024] = {};
    std::snprintf(path, sizeof path, "%s", ProposedExportPath().string().c_str());
    char title[256] = "EPANET";
    if (ResStrExists(kTxtSaveTitle))
        std::snprintf(title, sizeof title, GetStr1(kTxtSaveTitle), "EPANET");
    if (const int answer = AskFileSaveForPath(path, "INP", title); answer != 0)
        return answer;
    const std::filesystem::path chosen(path);
    sLastExportPath = chosen;
    return ExportEPANET(chosen.parent_path().string().c_str(), chosen.filename().string().c_str());
}
