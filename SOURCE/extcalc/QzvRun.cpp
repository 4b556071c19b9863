// The run hook of the electrical program: the results of an earlier run
// are removed so that none of them can be read as new, and the program is
// started by argument vector in the exchange directory.
#include "SOURCE/extcalc/QzvRun.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/shell/SysCommand.h"

#include <cstdio>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr int kTxtNoWorkDir = 2120;
constexpr int kTxtNoProgramDir = 2755;
constexpr int kTxtNoProgram = 2756;

// The results a run writes; ShortData.txt too, so that a run that writes
// none leaves nothing of an earlier one to be read.
constexpr const char* kResultFiles[] = {"Short.txt", "Power.txt", "Errors.txt", "Messages.txt", "ShortData.txt"};

bool IsDir(const std::filesystem::path& Dir)
{
    std::error_code ec;
    return !Dir.empty() && std::filesystem::is_directory(Dir, ec);
}

void DeleteOldResults(const std::filesystem::path& Dir)
{
    for (const char* name : kResultFiles) {
        std::error_code ec;
        std::filesystem::remove(Dir / name, ec);
        if (ec)
            TraceMsg(0, "QzvStartCalc: \"%s\" cannot be deleted: %s\n", (Dir / name).c_str(), ec.message().c_str());
    }
}

// Text TextNo, whose one conversion is a path, with Path.
void ShowPathMessage(int TextNo, const std::filesystem::path& Path)
{
    char text[1200];
    std::snprintf(text, sizeof text, GetStr1(TextNo), Path.c_str());
    BaseMessage("%s", text);
}

} // namespace

std::filesystem::path QzvProgramDir()
{
    return gApplSetup.ZOLVEXDir / QZV_PROGRAM_DIR;
}

int QzvStartCalc()
{
    const std::filesystem::path dir = QzvExchangeDir();
    if (!IsDir(dir)) {
        AssertFailed(GetStr1(kTxtNoWorkDir), "KYXQZV16", __LINE__);
        (void)WarnIfDirInvalid(dir);
        return -1;
    }
    DeleteOldResults(dir);
    const std::filesystem::path programDir = QzvProgramDir();
    if (!IsDir(programDir)) {
        ShowPathMessage(kTxtNoProgramDir, programDir);
        return -1;
    }
    const std::filesystem::path program = programDir / QZV_PROGRAM;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(program, ec)) {
        ShowPathMessage(kTxtNoProgram, program);
        return -1;
    }
    const std::vector<std::string> argv{program.string(), "ZLXCSV_01", (dir / QZV_EXCHANGE_FILE).string()};
    return RunSysArgvIn(argv, dir.c_str()) == 0 ? 0 : 1;
}
