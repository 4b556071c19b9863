// Trace file: level filter, thread prefix, the banner, the closing block
// and the day generations. The file is unbuffered and every line flushed,
// so it is complete after a crash. While another live instance holds the
// temporary directory (its lock file), its trace file is neither moved
// nor truncated.
#include "SOURCE/base/Trace.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/CritSections.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/InstanceMarkers.h"
#include "SOURCE/base/LocalTime.h"
#include "SOURCE/base/MemoryStatus.h"
#include "SOURCE/base/SystemReports.h"
#include "platform/os/Dirs.h"
#include "platform/os/SystemInfo.h"

#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

std::FILE* gTraceFile = nullptr;
int gTraceLevel = 0;

namespace {

const char* const kStars60 = "************************************************************\n";

char gTraceFileName[256] = "ZOLVEX.Log";
int64_t gOpenTime = 0;
int gRenameResult = 0;

std::filesystem::path TracePath()
{
    return gApplSetup.TEMPDir / gTraceFileName;
}

std::filesystem::path GenerationPath(int n)
{
    char name[32];
    std::snprintf(name, sizeof name, "ZOLVEX%02d.LOG", n);
    return gApplSetup.TEMPDir / name;
}

// A printer device as trace file is never moved aside.
bool IsPrinterName(const char* name)
{
    auto up = [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
    std::string head;
    for (int i = 0; i < 3 && name[i]; ++i)
        head += up(name[i]);
    return head == "LPT" || head == "PRN";
}

int RenameFile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    return ec ? ec.value() : 0;
}

void RemoveFile(const std::filesystem::path& file)
{
    std::error_code ec;
    std::filesystem::remove(file, ec);
}

// Short local date and the time HH:MM:SS of now.
void NowTexts(char* date, char* time, bool usDate)
{
    const std::tm* now = LocalTime64Ex(static_cast<int64_t>(std::time(nullptr)), 1, 1);
    if (usDate)
        std::strftime(date, 32, "%m/%d/%y", now);
    else
        GetLocalDateStr(date);
    std::strftime(time, 32, "%H:%M:%S", now);
}

// The GUI layer is built with the program, so its version number is the
// program's, coded as the kit numbers its versions (5.8.0 = 50800).
long KitVersionNumber()
{
    long major = 0, minor = 0, patch = 0;
    std::sscanf(gVersionText, "%ld.%ld.%ld", &major, &minor, &patch);
    return major * 10000 + minor * 100 + patch;
}

void WriteBanner()
{
    char date[256], time[32];
    NowTexts(date, time, false);
    TraceMsg(0, "%s", kStars60);
    TraceMsg(0, "\n");
    TraceMsg(0, "*** Programm Vers.: %-12s %-12s            ***\n", gVersionText, gBuildDateText);
    TraceMsg(0, "*** Gestartet     : %-12s %-12s            ***\n", date, time);
    TraceMsg(0, "%s", kStars60);
    TraceMsg(0, "%s", kStars60);
    TraceMsg(0, "*** Build: GCC %d.%d.%d, C++ %ld\n", __GNUC__, __GNUC_MINOR__, __GNUC_PATCHLEVEL__,
             static_cast<long>(__cplusplus));
    TraceMsg(0, "%s", kStars60);
    TraceMsg(0, "*** XVT Vers %ld\n", KitVersionNumber());
    TraceMsg(0, "%s", kStars60);
    TraceMsg(0, "%s", kStars60);
    LogWindowsVersion();
    char status[256];
    TraceMsg(0, "*** Belegung des Hauptspeichers und der Festplatte:\n");
    TraceMsg(0, "*** %s\n", GetMemoryStatusStr(status));
    TraceMsg(0, "%s", kStars60);
    LogProcessMemory();
    TraceMsg(0, "%s", kStars60);

    // The processor lines keep their Windows names; Linux has no such
    // variables, so the values come from uname and /proc/cpuinfo.
    std::string version = os::OsVersionLine();
    std::string machine = version.substr(version.find_last_of(' ') + 1);
    TraceMsg(0, "*** PROCESSOR_ARCHITECTURE = %s\n", machine.empty() ? "undefined" : machine.c_str());
    TraceMsg(0, "*** PROCESSOR_IDENTIFIER   = %s\n", os::ProcessorDescription().c_str());
    TraceMsg(0, "*** NUMBER_OF_PROCESSORS   = %d\n", os::ProcessorCount());
    TraceMsg(0, "%s", kStars60);
    if (gTraceFile && gTraceLevel >= 0)
        LogProcessorInfo(gTraceFile);
    TraceMsg(0, "%s", kStars60);

    char user[256], computer[256];
    GetUserAndComputerName(user, computer);
    TraceMsg(0, "*** User \"%s\" on Machine \"%s\"; %s\n", user, computer,
             os::IsAdministrator() ? "USER HAS ADMIN RIGHTS" : "USER DOES *NOT* HAVE HAS ADMIN RIGHTS");
    TraceMsg(0, "%s", kStars60);

    std::error_code ec;
    std::filesystem::path cwd = std::filesystem::current_path(ec);
    if (ec)
        TraceMsg(0, "xvt_fsys_get_dir failed\n");
    else
        TraceMsg(0, "*** Arbeitsverzeichnis: \"%s\"\n", cwd.string().c_str());
    LogDirectories();
    if (gStackDumpOff)
        TraceMsg(0, "Stack Dump Disabled\n");
}

} // namespace

// The stream is tested only under critical section 1: the hint windows
// detach it for a while from the interface thread while workers write.
void TraceMsg(int level, const char* format, ...)
{
    if (level > gTraceLevel)
        return;
    CCritSectLock lock(CRIT_SECT_TRACE);
    if (!gTraceFile)
        return;
    if (level < 0) {
        char date[256], time[32];
        NowTexts(date, time, false);
        std::fprintf(gTraceFile, "%s %s ", date, time);
    }
    if (!IsApplThread())
        std::fprintf(gTraceFile, "THREAD %4d: ", os::ThreadId());
    va_list args;
    va_start(args, format);
    std::vfprintf(gTraceFile, format, args);
    va_end(args);
    std::fflush(gTraceFile);
}

void TraceMsgRaw(const char* format, ...)
{
    if (gTraceLevel < 0)
        return;
    CCritSectLock lock(CRIT_SECT_TRACE);
    if (!gTraceFile)
        return;
    va_list args;
    va_start(args, format);
    std::vfprintf(gTraceFile, format, args);
    va_end(args);
    std::fflush(gTraceFile);
}

void OpenTraceFile()
{
    const char* name = gCmndLine && gCmndLine->IsGiven(CMDOPT_L) ? gCmndLine->Text(CMDOPT_L) : "ZOLVEX.Log";
    std::snprintf(gTraceFileName, sizeof gTraceFileName, "%s", name);

    std::filesystem::path path = TracePath();
    if (!LockInstanceTempDir()) {
        // Another running instance owns this directory: its trace file
        // stays as it is.
        gRenameResult = EBUSY;
        ReportFileErrorLog("Tracefile", path.string().c_str());
        return;
    }
    RemoveFile(gApplSetup.TEMPDir / "ZOLVOLD.Log");
    // No previous trace file is nothing to move, not a failure.
    gRenameResult = 0;
    std::error_code ec;
    if (!IsPrinterName(gTraceFileName) && std::filesystem::exists(path, ec))
        gRenameResult = RenameFile(path, gApplSetup.TEMPDir / "ZOLVOLD.Log");

    gTraceFile = std::fopen(path.c_str(), "w");
    if (!gTraceFile)
        ReportFileErrorLog("Tracefile", path.string().c_str());
    gOpenTime = static_cast<int64_t>(std::time(nullptr));
    if (gTraceFile && std::setvbuf(gTraceFile, nullptr, _IONBF, 0) != 0)
        InternalError("Nullpufferung", 0, __FILE__, 229);
    WriteBanner();
}

void CloseTraceFile()
{
    char date[32], time[32];
    NowTexts(date, time, true);
    TraceMsg(0, "%s", kStars60);
    TraceMsg(0, "*** Zolvex Vers.: %-12s %-12s              ***\n", gVersionText, gBuildDateText);
    TraceMsg(0, "*** Datum u.Zeit: %-12s %-12s              ***\n", date, time);
    TraceMsg(0, "*** Tracefile wird geschlossen                           ***\n");
    TraceMsg(0, "%s", kStars60);
    CCritSectLock lock(CRIT_SECT_TRACE);
    if (gTraceFile)
        std::fclose(gTraceFile);
    gTraceFile = nullptr;
}

void RestartTraceFile()
{
    CCritSectLock lock(CRIT_SECT_TRACE);
    TraceMsg(0, "Tracefile wird neu angelegt\n");
    CloseTraceFile();
    for (int n = 10; n >= 1; --n) {
        if (n == 10)
            RemoveFile(GenerationPath(9));
        else
            RenameFile(GenerationPath(n - 1), GenerationPath(n));
    }
    RenameFile(TracePath(), GenerationPath(0));
    OpenTraceFile();
    TraceMsg(0, "Tracefile neu angelegt wegen datumswechsel\n");
}

int IsNewDay()
{
    int openDay = LocalTime64Ex(gOpenTime, 1, 1)->tm_mday;
    int today = LocalTime64Ex(static_cast<int64_t>(std::time(nullptr)), 1, 1)->tm_mday;
    return openDay != today ? 1 : 0;
}

int TraceRenameResult()
{
    return gRenameResult;
}

std::FILE* OpenReadLog()
{
    char user[256], computer[256];
    GetUserAndComputerName(user, computer);
    std::filesystem::path path = gApplSetup.TEMPDir / (std::string("READLOG_") + computer + ".txt");
    std::error_code ec;
    bool isNew = !std::filesystem::exists(path, ec);
    std::FILE* stream = std::fopen(path.c_str(), "a+");
    if (!stream || !isNew)
        return stream;
    char status[256];
    std::fputs(kStars60, stream);
    LogWindowsVersion(stream);
    std::fprintf(stream, "*** Belegung des Hauptspeichers und der Festplatte:\n*** %s\n", GetMemoryStatusStr(status));
    std::fputs(kStars60, stream);
    LogProcessorInfo(stream);
    std::fputs(kStars60, stream);
    return stream;
}

void WriteStampedLine(std::FILE* stream, const char* format, ...)
{
    char date[256], time[32], user[256], computer[256];
    NowTexts(date, time, false);
    GetUserAndComputerName(user, computer);
    std::string program = os::ExecutablePath().filename().string();
    std::fprintf(stream, "%s; %s; %s; %s %s; ", date, time, computer, program.c_str(), gVersionText);
    va_list args;
    va_start(args, format);
    std::vfprintf(stream, format, args);
    va_end(args);
}

void GetUserAndComputerName(char* user, char* computer)
{
    std::snprintf(user, 256, "%s", os::UserName().c_str());
    std::snprintf(computer, 256, "%s", os::HostName().c_str());
}
