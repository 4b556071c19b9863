// Version texts, version tests, the process's working set, bit counting
// and the host's address: the machine facts of the shell beyond the
// reports of the base services.
#include "SOURCE/shell/WindowsLayer.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/StringHelpers.h"
#include "platform/os/MemStatus.h"
#include "platform/os/SystemInfo.h"
#include "res/Bundle.h"

#include <arpa/inet.h>
#include <bit>
#include <cstdio>
#include <netdb.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>

namespace {

// Answers of the version tests, -1 until first asked.
int sIsWin7OrLater = -1;
int sIsWinXPOrLater = -1;

// The address text of GetLocalIpAddressText.
char sIpAddressText[16];

} // namespace

int GetModuleVersionText(const res::Bundle* module, char* buffer, size_t size)
{
    const std::string version = module ? module->VersionRead() : std::string(gVersionText);
    int major = 0, minor = 0, build = 0;
    if (size > 0)
        buffer[0] = '\0';
    if (std::sscanf(version.c_str(), "%d.%d.%d", &major, &minor, &build) != 3 || major < 0 ||
        minor < 0 || build < 0)
        return -1;
    std::snprintf(buffer, size, "%d.%d.%02d", major, minor, build);
    return 0;
}

int IsWin7OrLater()
{
    if (sIsWin7OrLater < 0)
        sIsWin7OrLater = 1;
    return sIsWin7OrLater;
}

int IsWinXPOrLater()
{
    if (sIsWinXPOrLater < 0)
        sIsWinXPOrLater = 1;
    return sIsWinXPOrLater;
}

int IsNewerWindows()
{
    return 0;
}

int64_t GetWorkingSetSize()
{
    os::ProcessMemory memory;
    if (!os::ReadProcessMemory(memory)) {
        MessageDlogLastError("GetProcessMemoryInfo");
        return 0;
    }
    return int64_t(memory.workingSet);
}

char* FormatWorkingSetSize(char* buffer)
{
    const int64_t bytes = GetWorkingSetSize();
    if (bytes <= 0) {
        buffer[0] = '\0';
        return buffer;
    }
    return FormatByteSize64(bytes, buffer);
}

int CountSetBits(uint32_t mask)
{
    return std::popcount(mask);
}

const char* GetLocalIpAddressText()
{
    sIpAddressText[0] = '\0';
    const std::string host = os::HostName();
    if (host.empty() || host == "?")
        return sIpAddressText;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found)
        return sIpAddressText;
    const auto* in = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    const uint32_t addr = ntohl(in->sin_addr.s_addr);
    std::snprintf(sIpAddressText, sizeof sIpAddressText, "%03u.%03u.%03u.%03u", (addr >> 24) & 0xFF,
                  (addr >> 16) & 0xFF, (addr >> 8) & 0xFF, addr & 0xFF);
    ::freeaddrinfo(found);
    return sIpAddressText;
}
