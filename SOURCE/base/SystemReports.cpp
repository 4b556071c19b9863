// The machine and process reports on Linux: uname for the version line,
// /proc for memory and processors, errno for the last error.
#include "SOURCE/base/SystemReports.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "platform/os/MemStatus.h"
#include "platform/os/SystemInfo.h"

#include <cerrno>
#include <cstdarg>
#include <sstream>
#include <string>

namespace {

const char* const kStars60 = "************************************************************\n";

// Writes one line into the stream, or through the trace file at level 0.
void Emit(std::FILE* stream, const std::string& text)
{
    if (stream)
        std::fputs(text.c_str(), stream);
    else
        TraceMsg(0, "%s", text.c_str());
}

std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Printf(const char* format, ...)
{
    char buf[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    return buf;
}

// "Linux 6.1.0-18-amd64 #1 SMP ..." as platform, major, minor, build and
// the rest of the line in the place of the service pack.
std::string VersionLine()
{
    std::istringstream in(os::OsVersionLine());
    std::string platform, release, rest;
    in >> platform >> release;
    std::getline(in, rest);
    if (!rest.empty() && rest[0] == ' ')
        rest.erase(0, 1);
    long major = 0, minor = 0, build = 0;
    std::sscanf(release.c_str(), "%ld.%ld.%ld", &major, &minor, &build);
    return Printf("*** Windows %s Version %ld.%ld [Build %ld] %s\n", platform.c_str(), major, minor, build,
                  rest.c_str());
}

std::string KB(uint64_t bytes)
{
    return Printf("%llu KB", static_cast<unsigned long long>(bytes / 1024));
}

} // namespace

void LogWindowsVersion(std::FILE* stream)
{
    Emit(stream, VersionLine());
    Emit(stream, kStars60);
}

void LogProcessMemory(std::FILE* stream)
{
    os::MemoryStatus status;
    if (!os::ReadMemoryStatus(status)) {
        MessageDlogLastError("GetProcessMemoryInfo");
        return;
    }
    Emit(stream, Printf("*** WorkingSetSize            : %s\n", KB(status.processRss).c_str()));
    Emit(stream, Printf("*** PagefileUsage             : %s\n", KB(status.processVirt).c_str()));
    Emit(stream, Printf("*** PeakWorkingSetSize        : %s\n", KB(status.processPeakRss).c_str()));
}

int LogProcessorInfo(std::FILE* stream, int* count)
{
    int logical = os::ProcessorCount();
    if (count)
        *count = logical;
    if (!stream)
        return 0;
    std::fprintf(stream, "*** Processor Information for \"%s\":\n", os::HostName().c_str());
    std::fprintf(stream, "*** Processor                      : %s\n", os::ProcessorDescription().c_str());
    std::fprintf(stream, "*** Number of logical processors         : %d\n", logical);
    return 0;
}

void LogDirectories()
{
    struct Entry {
        const char* label;
        const std::filesystem::path* dir;
    };
    const Entry entries[] = {
        {"*** ZOLVEXDir:      ", &gApplSetup.ZOLVEXDir},     {"*** APPLDir:        ", &gApplSetup.APPLDir},
        {"*** MASTERDir:      ", &gApplSetup.MASTERDir},     {"*** HOME_CONFIGDir: ", &gApplSetup.HOMECONFIGDir},
        {"*** CONFIGDir:      ", &gApplSetup.CONFIGDir},     {"*** USERMASTERDir:  ", &gApplSetup.USERMASTERDir},
        {"*** TEMPDir:        ", &gApplSetup.TEMPDir},
    };
    TraceMsg(0, "%s", kStars60);
    // A directory that is not set has no text and is left out.
    for (const Entry& e : entries) {
        if (!e.dir->empty())
            TraceMsg(0, "%s\"%s\"\n", e.label, e.dir->string().c_str());
    }
    TraceMsg(0, "%s", kStars60);
}

int GetLastErrorText(char* buffer, size_t size)
{
    int err = errno;
    errno = 0;
    if (size == 0)
        return err;
    buffer[0] = '\0';
    if (err == 0)
        return 0;
    std::string text = os::LastErrorText(err);
    size_t n = 0;
    for (char c : text) {
        if (n + 1 >= size)
            break;
        if (c != '\r' && c != '\n')
            buffer[n++] = c;
    }
    buffer[n] = '\0';
    return err;
}
