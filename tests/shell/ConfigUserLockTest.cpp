// The lock of the configuration directory: the holder's text, a file left
// by an ended instance, a live holder of another user, and two instances
// of the same user, which do not block each other. A live holder is an
// flock on its own open file description, as another process's would be.
#include "SOURCE/shell/ConfigUserLock.h"
#include "tests/base/BaseFixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class ConfigUserLockTest : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        mDir = mScratch.path() / "Config";
        fs::create_directories(mDir);
    }
    void TearDown() override
    {
        ReleaseConfigUserLock();
        if (mHolder >= 0)
            ::close(mHolder);
        BaseFixture::TearDown();
    }

    fs::path LockPath() const { return mDir / "CONFIG_USER.TXT"; }

    std::string Content() const
    {
        std::ifstream in(LockPath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    void WriteLockFile(const std::string& text)
    {
        std::ofstream(LockPath(), std::ios::binary).write(text.c_str(), std::streamsize(text.size() + 1));
    }

    // Another instance holding the file with `text`.
    void HoldAsOther(const std::string& text)
    {
        WriteLockFile(text);
        mHolder = ::open(LockPath().c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(mHolder, 0);
        ASSERT_EQ(::flock(mHolder, LOCK_EX | LOCK_NB), 0);
    }

    fs::path mDir;
    int mHolder = -1;
};

TEST_F(ConfigUserLockTest, TakeWritesHolderAndReleaseDeletes)
{
    ASSERT_EQ(TakeConfigUserLock(mDir), 1);
    EXPECT_TRUE(gConfigLockFile.IsHeld());
    EXPECT_EQ(gConfigLockPath, LockPath());
    EXPECT_EQ(Content(), ConfigLockOwnerText() + std::string(1, '\0'));
    EXPECT_NE(ConfigLockOwnerText().find(':'), std::string::npos);
    EXPECT_EQ(CheckConfigUserLock(mDir, nullptr), 1);
    // Taking another directory gives the first lock up.
    const fs::path other = mScratch.path() / "Other";
    fs::create_directories(other);
    ASSERT_EQ(TakeConfigUserLock(other), 1);
    EXPECT_FALSE(fs::exists(LockPath()));
    ReleaseConfigUserLock();
    EXPECT_FALSE(gConfigLockFile.IsHeld());
    EXPECT_FALSE(fs::exists(other / "CONFIG_USER.TXT"));
}

// A file nobody holds is left over from an ended instance, whoever wrote
// it: the check deletes it and the directory is free.
TEST_F(ConfigUserLockTest, FileOfEndedInstanceIsFree)
{
    WriteLockFile("FREMDPC:anna");
    std::string owner = "unchanged";
    EXPECT_EQ(CheckConfigUserLock(mDir, &owner), 1);
    EXPECT_EQ(owner, "unchanged");
    EXPECT_FALSE(fs::exists(LockPath()));
    WriteLockFile("FREMDPC:anna");
    ASSERT_EQ(TakeConfigUserLock(mDir), 1);
    EXPECT_EQ(Content(), ConfigLockOwnerText() + std::string(1, '\0'));
}

// A live holder of another computer or user blocks with its text and is
// left alone; one with our own text does not block, and the second
// instance then works without a lock of its own.
TEST_F(ConfigUserLockTest, LiveHolders)
{
    struct Case {
        std::string holder;
        int expected;
    };
    for (const Case& c : {Case{"FREMDPC:anna", 0}, Case{ConfigLockOwnerText(), 1}}) {
        SCOPED_TRACE(c.holder);
        HoldAsOther(c.holder);
        std::string owner;
        EXPECT_EQ(CheckConfigUserLock(mDir, &owner), c.expected);
        EXPECT_EQ(owner, c.expected ? "" : c.holder);
        EXPECT_EQ(TakeConfigUserLock(mDir), c.expected);
        EXPECT_FALSE(gConfigLockFile.IsHeld());
        EXPECT_EQ(Content(), c.holder + std::string(1, '\0'));
        ReleaseConfigUserLock();
        EXPECT_TRUE(fs::exists(LockPath()));
        ::close(mHolder);
        mHolder = -1;
    }
}

} // namespace
