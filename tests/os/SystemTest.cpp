// Memory, disk and system facts: plausible values from the running machine.
#include "platform/os/MemStatus.h"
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
