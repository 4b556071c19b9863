// Lock files: a second process is refused while the first holds the lock,
// and the lock ends with the process that held it.
#include "platform/os/LockFile.h"

#include "platform/os/Process.h"

#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
using zlxtest::ScratchDir;

// Runs `body` in a forked child and returns its exit status (-1 on failure).
template <typename Body>
int InChild(Body body)
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body());
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

TEST(LockFile, ASecondProcessIsRefusedWhileTheLockIsHeld)
{
    ScratchDir dir;
    const auto file = dir / "ZOLVEX.LCK";
    os::LockFile lock;
    ASSERT_TRUE(lock.Acquire(file));
    EXPECT_TRUE(lock.IsHeld());
    EXPECT_EQ(lock.Path(), file);
    EXPECT_FALSE(os::IsLockedByOther(file)) << "our own lock is not another's";

    // 1 = refused, 0 = taken; 2 = not seen as locked.
    EXPECT_EQ(InChild([&] {
                  if (!os::IsLockedByOther(file))
                      return 2;
                  os::LockFile second;
                  return second.Acquire(file) ? 0 : 1;
              }),
              1);

    // flock(1) from util-linux, a program we did not write, is refused too.
    const std::vector<std::string> probe = {"flock", "--nonblock", "--conflict-exit-code", "9",
                                            file.string(), "true"};
    EXPECT_EQ(os::RunProcess(probe, {}, std::chrono::seconds(10)).exitCode, 9);

    os::LockFile sameProcess;
    EXPECT_FALSE(sameProcess.Acquire(file));

    lock.Release();
    EXPECT_FALSE(lock.IsHeld());
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(InChild([&] {
                  os::LockFile second;
                  return second.Acquire(file) ? 0 : 1;
              }),
              0);
    EXPECT_EQ(os::RunProcess(probe, {}, std::chrono::seconds(10)).exitCode, 0);
    EXPECT_TRUE(sameProcess.Acquire(file));
}

TEST(LockFile, TheLockEndsWithTheProcessThatHeldIt)
{
    ScratchDir dir;
    const auto file = dir / "live.lck";
    int ready[2];
    int finish[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(finish), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        os::LockFile lock;
        const char ok = lock.Acquire(file) ? 'y' : 'n';
        (void)!::write(ready[1], &ok, 1);
        char c;
        (void)!::read(finish[0], &c, 1);
        ::_exit(0); // ends without releasing: the system drops the lock
    }
    ASSERT_GT(pid, 0);
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');

    EXPECT_TRUE(os::IsLockedByOther(file));
    os::LockFile lock;
    EXPECT_FALSE(lock.Acquire(file));

    (void)!::write(finish[1], "x", 1);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    for (int fd : {ready[0], ready[1], finish[0], finish[1]})
        ::close(fd);

    EXPECT_FALSE(os::IsLockedByOther(file));
    EXPECT_TRUE(lock.Acquire(file));
    EXPECT_FALSE(os::IsLockedByOther(dir / "no-such.lck"));
}

TEST(LockFile, MovesWithItsOwner)
{
    ScratchDir dir;
    os::LockFile first;
    ASSERT_TRUE(first.Acquire(dir / "a.lck"));
    os::LockFile second(std::move(first));
    EXPECT_FALSE(first.IsHeld());
    EXPECT_TRUE(second.IsHeld());
    first = std::move(second);
    EXPECT_TRUE(first.IsHeld());
    EXPECT_FALSE(os::LockFile().Acquire(dir / "a.lck"));
    EXPECT_FALSE(first.Acquire(dir / "missing/a.lck"));
    EXPECT_FALSE(first.IsHeld());
}

} // namespace
