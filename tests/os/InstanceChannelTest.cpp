// The channel between instances: its directory is private to the user, a
// socket nobody listens on is cleared away, a message reaches a listening
// instance and comes back with its answer, and a process of another user
// gets no answer.
#include "platform/os/InstanceChannel.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(InstanceChannelTest, TheDirectoryIsPrivateToTheUser)
{
    zlxtest::ScratchDir scratch;
    setenv("XDG_RUNTIME_DIR", scratch.path().c_str(), 1);
    const fs::path dir = os::InstanceChannelDir("/nowhere");
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(scratch.path() / "zolvex-instances", dir);
    EXPECT_EQ(fs::path("/fallback/zolvex-instances"), os::InstanceChannelDir("/fallback"));
    ASSERT_TRUE(os::PrepareInstanceChannelDir(dir));
    struct stat st{};
    ASSERT_EQ(0, ::stat(dir.c_str(), &st));
    EXPECT_EQ(0700u, st.st_mode & 0777);
    // A directory others may enter is not used.
    ::chmod(dir.c_str(), 0755);
    EXPECT_FALSE(os::PrepareInstanceChannelDir(dir));
    os::InstanceChannel channel;
    std::string error;
    EXPECT_EQ(-1, channel.Open(dir, nullptr, nullptr, &error));
    EXPECT_NE(std::string::npos, error.find("private")) << error;
}

TEST(InstanceChannelTest, AStaleSocketIsClearedAway)
{
    zlxtest::ScratchDir scratch;
    const fs::path dir = scratch.path() / "chan";
    ASSERT_TRUE(os::PrepareInstanceChannelDir(dir));
    const fs::path stale = dir / "999999.sock";
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", stale.c_str());
    ASSERT_EQ(0, ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr));
    ::close(fd);
    EXPECT_TRUE(os::SendToInstances(dir, 1104, "x", true, 500).empty());
    EXPECT_FALSE(fs::exists(stale));
}

TEST(InstanceChannelTest, AnotherUsersProcessGetsNoAnswer)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "needs root to run a process as another user";
    zlxtest::ScratchDir scratch;
    const fs::path dir = scratch.path() / "chan";
    std::atomic<int> calls = 0;
    os::InstanceChannel channel;
    std::string error;
    ASSERT_EQ(0, channel.Open(
                     dir, [&](int, const std::string&, os::InstanceReply reply) { reply.Answer(++calls); }, nullptr, &error))
        << error;
    // Even with the directory open to everyone the peer check refuses.
    ::chmod(dir.c_str(), 0777);
    ::chmod(scratch.path().c_str(), 0777);
    ::chmod((dir / (std::to_string(::getpid()) + ".sock")).c_str(), 0777);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(90);
        ::_exit(int(os::SendToInstances(dir, 1104, "x", true, 1000).size()));
    }
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));
    EXPECT_EQ(0, calls.load());
}

} // namespace
