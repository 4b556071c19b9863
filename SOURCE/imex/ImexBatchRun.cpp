// The run of a batch job: the open network is written and remembered, the
// steps' directories checked, then each step runs the exchange (or copies
// the network) in the status window until one fails.
#include "SOURCE/imex/ImexBatchRun.h"

#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/AskContinue.h"
#include "SOURCE/dialogs/AskOverwrite.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/imex/ImexBatchList.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexFramework.h"
#include "SOURCE/imex/ImexNetWork.h"
#include "SOURCE/imex/ImexRecBytes.h"
#include "SOURCE/imex/ImexRunTexts.h"
#include "SOURCE/netfiles/NetCopy.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/ApplGlobals.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

int gImExBatchFileWaitMs = 30000;

namespace {

constexpr int kTxtDirMissing = 2609;
constexpr int kTxtConfMissing = 2558;
constexpr int kTxtUnreadable = 2217;
constexpr int kTxtRunning = 3255;
constexpr int kTxtJobFailed = 3256;
constexpr int kTxtJobDone = 3257;

std::string StepText(const unsigned char* Step, int At, int Size)
{
    return imexrec::GetText(Step, At, size_t(Size));
}

std::string StepPath(const unsigned char* Step)
{
    return StepText(Step, IMEXBATCH_FILE_AT, IMEXBATCH_FILE_SIZE);
}

int Direction(const unsigned char* Step)
{
    return imexrec::GetI16(Step, IMEXBATCH_DIRECTION_AT);
}

bool DirExists(const std::filesystem::path& Dir)
{
    std::error_code ec;
    return std::filesystem::is_directory(Dir.empty() ? "." : Dir, ec);
}

// The open network the steps run against.
struct BatchNet {
    char Medium = 0;
    std::filesystem::path Dir;
    std::string Name;
};

BatchNet RememberOpenNet()
{
    BatchNet net;
    if (gNetzMngr) {
        net.Medium = gNetzMngr->Medium();
        net.Dir = gNetzMngr->NetDir();
        net.Name = gNetzMngr->NetName();
        if (FlushNetwork() != 0)
            TraceMsg(0, "RunImExBatchJob: the open network's tables were not all written\n");
    }
    return net;
}

constexpr int kWaitPollMs = 300;

// Gives a program that takes the exported file away the time to do it.
void WaitFileGone(const std::string& Path)
{
    std::error_code ec;
    for (int waited = 0; std::filesystem::exists(Path, ec) && waited < gImExBatchFileWaitMs; waited += kWaitPollMs)
        std::this_thread::sleep_for(std::chrono::milliseconds(kWaitPollMs));
}

// The export's file: an existing one is waited for, then overwritten only
// when the user lets it ("all" holds for the rest of the job).
bool MayWriteExport(const std::string& Path, int& OverwriteAll)
{
    WaitFileGone(Path);
    return AskOverwriteFile(Path.c_str(), &OverwriteAll, 0) == 1;
}

// Deletes the element types of the configuration's tables; 0 or the first
// error.
int DeleteConfTypes(int Conf)
{
    auto* tables = dynamic_cast<CIMEXConfig*>(gIMEXConfList->StructArr(Conf));
    for (int i = 0; tables && i < tables->Count(); ++i) {
        const int typ = ImexRecI16(tables->Table(i), tables->Size(), IMEXTABLE_TYP_AT);
        if (typ > 0)
            if (const int rc = DeleteMngrFiles(uint16_t(typ)); rc != 0)
                return rc;
    }
    return 0;
}

// What became of a step.
enum class StepEnd { Counted, NotCounted, Failed };

// One exchange step; 0 done, kSkipped when the user let an unreadable
// import be passed over, -1 after a message, else the exchange's error.
constexpr int kSkipped = -2;

int RunExchangeStep(const unsigned char* Step, const BatchNet& Net, int& OverwriteAll)
{
    const std::string conf = StepText(Step, IMEXBATCH_CONF_AT, IMEXBATCH_CONF_SIZE);
    const int index = gIMEXConfList ? gIMEXConfList->FindName(conf.c_str(), -1) : -1;
    if (index < 0) {
        MessageDlog(GetStr1(kTxtConfMissing), conf.c_str());
        return -1;
    }
    gNewNetMedium = Net.Medium;
    IMEXTransferOnce::OverwriteAll = 0;
    const std::string path = StepPath(Step);
    const bool import = Direction(Step) == IMEXBATCH_IMPORT;
    if (import && !CanReadFile(path.c_str(), 1)) {
        const std::string reason = std::strerror(errno);
        return AskContinue(nullptr, GetStr1(kTxtUnreadable), reason.c_str(), path.c_str()) == 1 ? kSkipped : -1;
    }
    if (!import && !MayWriteExport(path, OverwriteAll))
        return -1;
    const std::filesystem::path file(path);
    const int unattended = gImExStartUnattended;
    gImExStartUnattended = 1;
    int rc = RunImex(index, import ? 1 : 0, 1, gIMEXConfList->Kind(index), Net.Dir, Net.Name.c_str(),
                     file.parent_path(), file.filename().c_str());
    gImExStartUnattended = unattended;
    // The element types go only after the export they were written by.
    if (rc == 0 && !import && imexrec::GetI16(Step, IMEXBATCH_DELETE_AT))
        rc = DeleteConfTypes(index);
    return rc;
}

// One step, its failure reported.
StepEnd RunStep(const unsigned char* Step, const BatchNet& Net, int& OverwriteAll)
{
    const std::filesystem::path file(StepPath(Step));
    if (!DirExists(file.parent_path())) {
        MessageDlog(GetStr1(kTxtDirMissing), file.parent_path().c_str());
        return StepEnd::Failed;
    }
    if (Direction(Step) == IMEXBATCH_COPYNET)
        return CopyNetwork(Net.Name.c_str(), Net.Dir, file.filename().c_str(), file.parent_path()) == 0
                   ? StepEnd::NotCounted
                   : StepEnd::Failed;
    const int rc = RunExchangeStep(Step, Net, OverwriteAll);
    if (rc == kSkipped)
        return StepEnd::NotCounted;
    if (rc > 0) {
        int goOn = 0;
        (void)ShowImexError(rc, &goOn);
    }
    return rc == 0 ? StepEnd::Counted : StepEnd::Failed;
}

} // namespace

char* BatchStepLineText(const unsigned char* Step, char* Buffer)
{
    const std::string path = StepPath(Step);
    if (Direction(Step) == IMEXBATCH_COPYNET)
        std::snprintf(Buffer, 256, "<N %s", path.c_str());
    else
        std::snprintf(Buffer, 256, "%s %s %s", Direction(Step) == IMEXBATCH_IMPORT ? "->" : "<-",
                      StepText(Step, IMEXBATCH_CONF_AT, IMEXBATCH_CONF_SIZE).c_str(), path.c_str());
    return Buffer;
}

int CheckBatchJobDirs(CStructArrDlg& Steps)
{
    int result = 0;
    for (int i = 0; i < Steps.Count(); ++i) {
        const auto* step = static_cast<const unsigned char*>(Steps.Data(i));
        const std::filesystem::path dir = std::filesystem::path(StepPath(step)).parent_path();
        if (!DirExists(dir)) {
            MessageDlog(GetStr1(kTxtDirMissing), dir.c_str());
            result = -1;
        }
    }
    return result;
}

int RunImExBatchJob(CImExBatchList& Jobs, int Job, int Quiet)
{
    CStructArrDlg* steps = Job >= 0 && Job < Jobs.Count() ? Jobs.StructArr(Job) : nullptr;
    if (!steps)
        return -1;
    const BatchNet net = RememberOpenNet();
    CStatusWindow status;
    (void)status.Open(1, steps->Count(), 0, "%s", GetStr1(kTxtRunning));
    bool failed = CheckBatchJobDirs(*steps) != 0;
    int done = 0;
    int overwriteAll = 0;
    for (int i = 0; !failed && i < steps->Count(); ++i) {
        const auto* step = static_cast<const unsigned char*>(steps->Data(i));
        char line[256];
        if (status.ShowProgress(0, 1, i + 1, steps->Count(), BatchStepLineText(step, line)) != 0)
            break;
        const StepEnd end = RunStep(step, net, overwriteAll);
        failed = end == StepEnd::Failed;
        done += end == StepEnd::Counted ? 1 : 0;
    }
    (void)status.Close();
    if (failed) {
        MessageDlogTxt(kTxtJobFailed);
        return -1;
    }
    if (!Quiet)
        MessageDlog(GetStr1(kTxtJobDone), done);
    return 0;
}
