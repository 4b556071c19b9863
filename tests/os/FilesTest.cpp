// Case-insensitive look-up, stored-path conversion and atomic writes.
#include "platform/os/Files.h"

#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScratchDir.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {
namespace fs = std::filesystem;
using zlxtest::ScratchDir;

TEST(FindFileNoCase, FindsUpperCaseNameInLowerCaseDirectory)
{
    ScratchDir dir;
    dir.write("strecke.dbf", "x");
    dir.write("Abnehmer.DBF", "x");

    EXPECT_EQ(os::FindFileNoCase(dir.path(), "STRECKE.DBF"), dir / "strecke.dbf");
    EXPECT_EQ(os::FindFileNoCase(dir.path(), "abnehmer.dbf"), dir / "Abnehmer.DBF");
    EXPECT_EQ(os::FindFileNoCase(dir.path(), "strecke.dbf"), dir / "strecke.dbf");
    EXPECT_FALSE(os::FindFileNoCase(dir.path(), "PUMPE.DBF"));
    EXPECT_FALSE(os::FindFileNoCase(dir.path(), "STRECKE.DB"));
    EXPECT_FALSE(os::FindFileNoCase(dir / "missing", "STRECKE.DBF"));
}

TEST(FindFileNoCase, PrefersTheExactNameAndOtherwiseASortedChoice)
{
    ScratchDir dir;
    dir.write("netzpara.dbf", "lower");
    dir.write("Netzpara.dbf", "mixed");
    dir.write("NETZPARA.DBF", "upper");

    EXPECT_EQ(os::FindFileNoCase(dir.path(), "netzpara.dbf"), dir / "netzpara.dbf");
    EXPECT_EQ(os::FindFileNoCase(dir.path(), "NETZPARA.DBF"), dir / "NETZPARA.DBF");
    // No exact match: the same entry every time, the first in byte order.
    EXPECT_EQ(os::FindFileNoCase(dir.path(), "NetzPara.Dbf"), dir / "NETZPARA.DBF");
}

TEST(ResolvePathNoCase, ResolvesEveryMissingComponent)
{
    ScratchDir dir;
    dir.write("Netze/master/strecke.dbf", "x");

    EXPECT_EQ(os::ResolvePathNoCase(dir / "NETZE/MASTER/STRECKE.DBF"),
              dir / "Netze/master/strecke.dbf");
    EXPECT_EQ(os::ResolvePathNoCase(dir / "Netze/master/strecke.dbf"),
              dir / "Netze/master/strecke.dbf");
    // Nothing matches: the path comes back as given.
    EXPECT_EQ(os::ResolvePathNoCase(dir / "NETZE/OTHER/STRECKE.DBF"),
              dir / "NETZE/OTHER/STRECKE.DBF");
    EXPECT_EQ(os::ResolvePathNoCase(dir / "NETZE/MASTER/PUMPE.DBF"),
              dir / "NETZE/MASTER/PUMPE.DBF");
}

TEST(ToInternalPath, ConvertsBackslashesAndKeepsDriveLetters)
{
    const struct {
        const char* stored;
        const char* internal;
        bool drive;
    } cases[] = {
        {"C:\\Netze\\Stadt\\STRECKE.DBF", "C:/Netze/Stadt/STRECKE.DBF", true},
        {"Master\\ROHRTYP.DBF", "Master/ROHRTYP.DBF", false},
        {"\\\\server\\share\\netz", "//server/share/netz", false},
        {"d:netz", "d:netz", true},
        {"/home/user/netz", "/home/user/netz", false},
        {"", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(os::ToInternalPath(c.stored), c.internal) << c.stored;
        EXPECT_EQ(os::HasDriveLetter(os::ToInternalPath(c.stored)), c.drive) << c.stored;
    }
}

size_t EntryCount(const fs::path& dir)
{
    const auto n = std::distance(fs::directory_iterator(dir), fs::directory_iterator());
    return static_cast<size_t>(n);
}

TEST(WriteFileAtomic, WritesAndReplacesKeepingThePermissions)
{
    ScratchDir dir;
    const fs::path file = dir / "NETZ.INI";
    ASSERT_EQ(os::WriteFileAtomic(file, "first"), 0);
    EXPECT_EQ(ScratchDir::read(file), "first");

    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    ASSERT_EQ(os::WriteFileAtomic(file, std::string("second\0bytes", 12)), 0);
    EXPECT_EQ(ScratchDir::read(file), std::string("second\0bytes", 12));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(EntryCount(dir.path()), 1u) << "no temporary file may remain";
}

TEST(WriteFileAtomic, FailureKeepsTheOldFileAndReportsTheError)
{
    ScratchDir dir;
    const fs::path file = dir / "NETZ.INI";
    ASSERT_EQ(os::WriteFileAtomic(file, "old contents"), 0);

    // A file-size limit makes the write fail even for the super-user.
    rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const int err = os::WriteFileAtomic(file, std::string(1000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(err, EFBIG);
    EXPECT_EQ(ScratchDir::read(file), "old contents");
    EXPECT_EQ(EntryCount(dir.path()), 1u) << "the temporary file must be removed";

    EXPECT_EQ(os::WriteFileAtomic(dir / "missing/NETZ.INI", "x"), ENOENT);
}

// A stream that replaces its target only once committed: a failed write
// and a discarded stream keep the old file; a new file gets the user's
// normal mode, a replaced one keeps its own.
TEST(ReplacingFile, ReplacesOnlyWhenCommittedAndComplete)
{
    ScratchDir dir;
    const fs::path file = dir / "NET.SDF";
    {
        os::ReplacingFile out;
        ASSERT_NE(out.Open(file), nullptr);
        std::fputs("new", out.Stream());
        ASSERT_EQ(out.Commit(), 0);
    }
    EXPECT_EQ(ScratchDir::read(file), "new");
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u & ~mask);

    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    {
        os::ReplacingFile out;
        ASSERT_NE(out.Open(file), nullptr);
        std::fputs("dropped", out.Stream());
    }
    EXPECT_EQ(ScratchDir::read(file), "new");
    {
        os::ReplacingFile out;
        ASSERT_NE(out.Open(file), nullptr);
        int err = 0;
        {
            const zlxtest::FileSizeLimit limit(4096);
            for (int i = 0; i < 1000; ++i)
                std::fputs("0123456789", out.Stream());
            err = out.Commit();
        }
        EXPECT_EQ(err, EFBIG);
    }
    EXPECT_EQ(ScratchDir::read(file), "new");
    {
        os::ReplacingFile out;
        ASSERT_NE(out.Open(file), nullptr);
        std::fputs("second", out.Stream());
        ASSERT_EQ(out.Commit(), 0);
    }
    EXPECT_EQ(ScratchDir::read(file), "second");
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(EntryCount(dir.path()), 1u) << "no temporary file may remain";
    os::ReplacingFile nowhere;
    EXPECT_EQ(nowhere.Open(dir / "missing/NET.SDF"), nullptr);
}

} // namespace
