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
#include "platform/os/Files.h"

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

namespace {

// The network's sections and the trailer into the file Temp (the text
// network replaces it whole, the trailer is appended); 0, the transfer's
// code, or -1 when the trailer could not be written.
int WriteEpanetFile(const std::filesystem::path& Temp, const epa::Marks& Marks)
{
    std::unique_ptr<CTEXTNetWork> net = BuildEPANETObj(Marks);
    std::unique_ptr<CZLIMEXNetWork> own = net ? BuildZLIMEXObj(UseCurrentNetwork) : nullptr;
    if (!net || !own)
        return -1;
    net->SetDir(Temp.parent_path().c_str());
    net->SetFileName(Temp.filename().c_str());
    if (const int transferred = net->Transfer(own.get()))
        return transferred;
    net.reset();
    own.reset();
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(Temp.c_str(), "a"));
    if (!file)
        return -1;
    WriteEpaTrailer(file.get(), Marks);
    const bool failed = std::ferror(file.get()) != 0 || std::fclose(file.release()) != 0;
    return failed ? -1 : 0;
}

} // namespace

int ExportEPANET(const char* directory, const char* fileName)
{
    std::error_code ec;
    if (!gNetzMngr || !directory || !fileName || !*fileName || !std::filesystem::is_directory(directory, ec)) {
        AssertFailed("Invalid Directory!", __FILE__, __LINE__);
        return -1;
    }
    const std::filesystem::path path = std::filesystem::path(directory) / fileName;
    // The file is written under a temporary name beside the target and
    // replaces it only when complete: a failed export keeps the old file.
    const auto temp = os::MakeTempFileBeside(path);
    if (!temp) {
        ReportExportWriteError(path.c_str());
        return -1;
    }
    const epa::Marks marks = epa::ComputeMarks();
    (void)StatusWinText(0, 0, "%s", epa::TextOrEmpty(kTxtExporting));
    int result = WriteEpanetFile(*temp, marks);
    CloseStatusWinIfTemp();
    if (result == 0 && os::ReplaceWithFile(*temp, path) != 0)
        result = -1;
    std::filesystem::remove(*temp, ec);
    if (result > 0) {
        char message[256];
        MessageDlog("%s", GetImexErrorMessage(result, message));
    } else if (result < 0) {
        ReportExportWriteError(path.c_str());
    }
    return result;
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
