// Memory status from /proc and statvfs through the operating-system layer;
// the accounting table from the element managers' own report lines.
#include "SOURCE/base/MemoryStatus.h"

#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/GuardedMemory.h"
#include "SOURCE/base/LocalTime.h"
#include "SOURCE/base/NetworkHooks.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "platform/os/MemStatus.h"
#include "platform/os/SystemInfo.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

namespace {

constexpr const char* kLine80 =
    "================================================================================\n";
// The user part of a 64-bit address space (47 bits).
constexpr uint64_t kUserAddressSpace = 1ULL << 47;

std::string Grouped(int64_t value)
{
    char buf[32];
    return FormatIntGrouped(static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)), buf, sizeof buf);
}

} // namespace

char* GetMemoryStatusStr(char* buffer)
{
    constexpr size_t kSize = 255;
    os::MemoryStatus mem;
    os::ReadMemoryStatus(mem);
    const long totalMB = static_cast<long>(mem.totalPhys / (1024 * 1024)) + 1;
    const long availKB = static_cast<long>(mem.availPhys / 1024) + 1;
    const long freePercent = mem.totalPhys ? static_cast<long>(mem.availPhys * 100 / mem.totalPhys) : 0;
    char disk[32];
    GetDiskFree(0, disk);
    char workSet[32];
    FormatByteSize64(static_cast<int64_t>(mem.processRss), workSet);
    const long usesKB = static_cast<long>((gFarAllocBytes + gMallocBytes) / 1024);
    std::snprintf(buffer, kSize,
                  "%ldMB RAM | PhysAvailHeap: %ldKB (%ld%% Free) | %s Disk Free | ZOLVEX uses %ldKB (workSet %s)",
                  totalMB, availKB, freePercent, disk, usesKB, workSet);
    buffer[254] = '\0';
    return buffer;
}

int LogMemoryAccounting()
{
    TraceMsg(1, "%s", kLine80);
    TraceMsg(1, "  AlloCount |Size Obj Bytes  |Flds Virt.DB    |  Local IDs |ID Count|\n");
    TraceMsg(1, "%s", kLine80);
    int64_t objects = 0;
    int64_t objBytes = 0;
    int64_t fldBytes = 0;
    int64_t idBytes = 0;
    if (BaseIsNetworkOpen()) {
        const NetworkHooks& network = CurNetworkHooks();
        for (int type = 1; type <= BaseMaxMngr(); ++type) {
            char line[256];
            int64_t o = 0;
            int64_t f = 0;
            int64_t i = 0;
            const char* text = network.MngrStatistics(type, line, sizeof line, &o, &f, &i);
            if (!text)
                continue;
            TraceMsg(1, "%s", text);
            objects += BaseMngrCount(type);
            objBytes += o;
            fldBytes += f;
            idBytes += i;
        }
    }
    TraceMsg(1, "%s", kLine80);
    TraceMsg(1, "%12s|   |%12s|   |%12s|%12s|        |\n", Grouped(objects).c_str(), Grouped(objBytes).c_str(),
             Grouped(fldBytes).c_str(), Grouped(idBytes).c_str());
    TraceMsg(1, "%s", kLine80);
    // The global identifier index does not exist yet: it holds no bytes.
    TraceMsg(1, "Total accounted: %8s Bytes\n", Grouped(objBytes + fldBytes + idBytes).c_str());
    TraceMsg(1, "%s", kLine80);
    return 0;
}

int GetAvailVirtualKB()
{
    os::MemoryStatus mem;
    os::ReadMemoryStatus(mem);
    const uint64_t freeKB = (kUserAddressSpace - std::min(mem.processVirt, kUserAddressSpace)) / 1024 + 1;
    return static_cast<int>(std::min<uint64_t>(freeKB, INT_MAX));
}

int GetTotalPhysMB()
{
    os::MemoryStatus mem;
    os::ReadMemoryStatus(mem);
    return static_cast<int>(mem.totalPhys / (1024 * 1024)) + 1;
}

char* GetComputerDateHeader(char* buffer, int size)
{
    char date[256];
    GetLocalDateStr(date);
    char clock[16] = "";
    if (const std::tm* tm = LocalTime64Ex(static_cast<int64_t>(std::time(nullptr)), 1, 1))
        std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", tm->tm_hour, tm->tm_min, tm->tm_sec);
    std::snprintf(buffer, static_cast<size_t>(size), "\n%s: %s %s:\n", os::HostName().c_str(), date, clock);
    return buffer;
}
