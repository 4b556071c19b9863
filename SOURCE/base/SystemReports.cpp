// The machine and process reports on Linux: uname for the version line,
// /proc for memory and processors, errno for the last error.
#include "SOURCE/base/SystemReports.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "platform/os/MemStatus.h"
#include "platform/os/ProcessorTopology.h"
#include "platform/os/SystemInfo.h"

#include <algorithm>
#include <cerrno>
#include <climits>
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

std::string ByteSize(uint64_t bytes)
{
    char text[32];
    return FormatByteSize64(int64_t(std::min<uint64_t>(bytes, INT64_MAX)), text);
}

// A counter of the Windows process record that has no meaning here.
const char* const kNotApplicable = "n/a";

} // namespace

void LogWindowsVersion(std::FILE* stream)
{
    if (os::OsVersionLine() == "?")
        Emit(stream, "*** GetVersionEx() Failed\n");
    else
        Emit(stream, VersionLine());
    Emit(stream, kStars60);
}

void LogProcessMemory(std::FILE* stream)
{
    os::ProcessMemory memory;
    if (!os::ReadProcessMemory(memory)) {
        MessageDlogLastError("GetProcessMemoryInfo");
        return;
    }
    char faults[32];
    FormatIntGrouped(int32_t(std::min<uint64_t>(memory.pageFaults, INT32_MAX)), faults, sizeof faults);
    const std::string workingSet = ByteSize(memory.workingSet), peak = ByteSize(memory.peakWorkingSet);
    const struct {
        const char* format;
        const char* value;
    } lines[] = {
        {"*** WorkingSetSize            : %s\n", workingSet.c_str()},
        {"*** PagefileUsage             : %s\n", kNotApplicable},
        {"*** PeakPagefileUsage         : %s\n", kNotApplicable},
        {"*** PeakWorkingSetSize        : %s\n", peak.c_str()},
        {"*** PageFaultCount            : %s\n", faults},
        {"*** QuotaPeakPagedPoolUsage   : %s\n", kNotApplicable},
        {"*** QuotaPagedPoolUsage       : %s\n", kNotApplicable},
        {"*** QuotaPeakNonPagedPoolUsage: %s\n", kNotApplicable},
        {"*** QuotaNonPagedPoolUsage    : %s\n", kNotApplicable},
    };
    for (const auto& line : lines)
        Emit(stream, Printf(line.format, line.value));
}

int LogProcessorInfo(std::FILE* stream, int* count)
{
    os::ProcessorTopology t;
    if (!os::ReadProcessorTopology(t)) {
        if (stream)
            std::fputs("\n*** GetLogicalProcessorInformation is not supported on this system.\n", stream);
        return -1;
    }
    if (count)
        *count = t.logical;
    if (!stream)
        return 0;
    std::string size[4], line[4];
    for (int level = 1; level <= 3; ++level) {
        size[level] = ByteSize(t.cacheSize[level]);
        line[level] = ByteSize(t.cacheLine[level]);
    }
    std::fprintf(stream, "*** Processor Information for \"%.255s\":\n", os::HostName().c_str());
    std::fprintf(stream, "*** Number of NUMA nodes                 : %d\n", t.numaNodes);
    std::fprintf(stream, "*** Number of physical processor packages: %d\n", t.packages);
    std::fprintf(stream, "*** Number of processor cores            : %d\n", t.cores);
    std::fprintf(stream, "*** Number of logical processors         : %d\n", t.logical);
    std::fprintf(stream, "*** Size of processor L1 / L2 / L3 caches: %10s /%10s /%10s\n", size[1].c_str(),
                 size[2].c_str(), size[3].c_str());
    std::fprintf(stream, "*** Line size of                   caches: %10s /%10s /%10s\n", line[1].c_str(),
                 line[2].c_str(), line[3].c_str());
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
    // The system text ends at its first line end.
    std::string text = os::LastErrorText(err);
    text.erase(std::min(text.find_first_of("\r\n"), text.size()));
    const size_t n = std::min(text.size(), size - 1);
    text.copy(buffer, n);
    buffer[n] = '\0';
    return err;
}
