// Memory, disk and system facts: plausible values from the running machine.
#include "platform/os/Files.h"
#include "platform/os/MemStatus.h"
#include "platform/os/ProcessorTopology.h"
#include "platform/os/SystemInfo.h"

#include "tests/support/ScratchDir.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

TEST(MemStatus, ReadsTheMachineAndThisProcess)
{
    os::MemoryStatus before;
    ASSERT_TRUE(os::ReadMemoryStatus(before));
    EXPECT_GT(before.totalPhys, 0u);
    EXPECT_LE(before.availPhys, before.totalPhys);
    EXPECT_LE(before.availSwap, before.totalSwap);
    EXPECT_GT(before.processRss, 0u);
    EXPECT_GE(before.processVirt, before.processRss);

    // 64 MiB touched page by page show up in the resident size.
    std::vector<char> block(64u << 20);
    for (size_t i = 0; i < block.size(); i += 4096)
        block[i] = 1;
    os::MemoryStatus after;
    ASSERT_TRUE(os::ReadMemoryStatus(after));
    EXPECT_GE(after.processRss, before.processRss + (48u << 20));
    EXPECT_GE(after.processPeakRss, after.processRss);
}

TEST(MemStatus, ReadsDiskSpace)
{
    zlxtest::ScratchDir dir;
    os::DiskStatus disk;
    ASSERT_TRUE(os::ReadDiskStatus(dir.path(), disk));
    EXPECT_GT(disk.total, 0u);
    EXPECT_LE(disk.free, disk.total);
    EXPECT_FALSE(os::ReadDiskStatus(dir / "missing", disk));
    EXPECT_EQ(errno, ENOENT);
}

TEST(SystemInfo, DescribesUserMachineAndProcess)
{
    EXPECT_FALSE(os::UserName().empty());
    EXPECT_FALSE(os::HostName().empty());
    EXPECT_EQ(os::OsVersionLine().rfind("Linux ", 0), 0u) << os::OsVersionLine();
    EXPECT_EQ(os::IsAdministrator(), ::geteuid() == 0);
    EXPECT_FALSE(os::ProcessorDescription().empty());
    EXPECT_GE(os::ProcessorCount(), 1);
    EXPECT_EQ(os::ProcessId(), static_cast<int>(::getpid()));
    EXPECT_EQ(os::ThreadId(), os::ProcessId()) << "the main thread's id is the process id";
    int other = 0;
    std::thread([&] { other = os::ThreadId(); }).join();
    EXPECT_NE(other, os::ThreadId());
    EXPECT_EQ(os::LastErrorText(ENOENT), "No such file or directory");
}

} // namespace

namespace {

// A small sysfs tree: two packages of two cores with two threads each, one
// processor offline (no topology), two NUMA nodes and the caches of cpu0.
TEST(ProcessorTopology, CountsFromTheKernelsDescription)
{
    zlxtest::ScratchDir dir;
    const std::filesystem::path cpu = dir / "system/cpu";
    int n = 0;
    for (int package = 0; package < 2; ++package)
        for (int core = 0; core < 2; ++core)
            for (int thread = 0; thread < 2; ++thread, ++n) {
                const std::string base = "system/cpu/cpu" + std::to_string(n) + "/topology/";
                dir.write(base + "physical_package_id", std::to_string(package) + "\n");
                dir.write(base + "core_id", std::to_string(core * 4) + "\n");
            }
    std::filesystem::create_directories(cpu / "cpu8");
    dir.write("system/cpu/cpufreq/policy0", "");
    dir.write("system/node/node0/cpulist", "0-3\n");
    dir.write("system/node/node1/cpulist", "4-7\n");
    const struct {
        const char* index;
        const char* level;
        const char* size;
        const char* line;
    } caches[] = {{"index0", "1", "32K", "64"},
                  {"index1", "1", "48K", "64"},
                  {"index2", "2", "1280K", "64"},
                  {"index3", "3", "12M", "128"}};
    for (const auto& c : caches) {
        const std::string base = std::string("system/cpu/cpu0/cache/") + c.index + "/";
        dir.write(base + "level", std::string(c.level) + "\n");
        dir.write(base + "size", std::string(c.size) + "\n");
        dir.write(base + "coherency_line_size", std::string(c.line) + "\n");
    }
    os::ProcessorTopology t;
    ASSERT_TRUE(os::ReadProcessorTopology(t, cpu));
    EXPECT_EQ(t.numaNodes, 2);
    EXPECT_EQ(t.packages, 2);
    EXPECT_EQ(t.cores, 4);
    EXPECT_EQ(t.logical, 8);
    // A later description of a level replaces an earlier one.
    EXPECT_EQ(t.cacheSize[1], 48u * 1024);
    EXPECT_EQ(t.cacheSize[2], 1280u * 1024);
    EXPECT_EQ(t.cacheSize[3], 12u * 1024 * 1024);
    EXPECT_EQ(t.cacheLine[1], 64u);
    EXPECT_EQ(t.cacheLine[3], 128u);

    // Without any processor description there is nothing to report.
    EXPECT_FALSE(os::ReadProcessorTopology(t, dir / "missing"));
    // This machine describes its own.
    ASSERT_TRUE(os::ReadProcessorTopology(t));
    EXPECT_GE(t.logical, 1);
    EXPECT_GE(t.cores, 1);
}

TEST(ProcessMemory, ResidentSizeAndFaultsOfThisProcess)
{
    os::ProcessMemory m;
    ASSERT_TRUE(os::ReadProcessMemory(m));
    EXPECT_GT(m.workingSet, 0u);
    EXPECT_GE(m.peakWorkingSet, m.workingSet);
    EXPECT_GT(m.pageFaults, 0u);
}

TEST(IsRemotePath, SharesAreRemoteLocalDirectoriesAreNot)
{
    EXPECT_TRUE(os::IsRemotePath("//server/share/Doc"));
    EXPECT_FALSE(os::IsRemotePath("/"));
    EXPECT_FALSE(os::IsRemotePath(std::filesystem::temp_directory_path() / "no such dir" / "x"));
}

} // namespace
