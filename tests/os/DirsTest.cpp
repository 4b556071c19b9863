// The directories come from the environment the way a Linux desktop sets it.
#include "platform/os/Dirs.h"

#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace {
namespace fs = std::filesystem;

// Sets or unsets an environment variable for one scope.
class EnvScope {
public:
    EnvScope(const char* name, const char* value) : mName(name)
    {
        if (const char* old = std::getenv(name))
            mOld = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~EnvScope() { mOld ? ::setenv(mName, mOld->c_str(), 1) : ::unsetenv(mName); }
    EnvScope(const EnvScope&) = delete;
    EnvScope& operator=(const EnvScope&) = delete;

private:
    const char* mName;
    std::optional<std::string> mOld;
};

TEST(Dirs, FollowTheEnvironmentWithItsFallbacks)
{
    EnvScope home("HOME", "/home/tester");
    {
        EnvScope tmp("TMPDIR", "/var/tmp/zlx");
        EnvScope data("XDG_DATA_HOME", "/data/user");
        EnvScope config("XDG_CONFIG_HOME", "/conf/user");
        EXPECT_EQ(os::TempDir(), "/var/tmp/zlx");
        EXPECT_EQ(os::AppDataDir(), "/data/user");
        EXPECT_EQ(os::ConfigDir(), "/conf/user");
    }
    {
        // Unset, empty or relative values are ignored, as the XDG rules say.
        EnvScope tmp("TMPDIR", nullptr);
        EnvScope data("XDG_DATA_HOME", "");
        EnvScope config("XDG_CONFIG_HOME", "relative/dir");
        EXPECT_EQ(os::TempDir(), "/tmp");
        EXPECT_EQ(os::AppDataDir(), "/home/tester/.local/share");
        EXPECT_EQ(os::ConfigDir(), "/home/tester/.config");
        EXPECT_EQ(os::HomeDir(), "/home/tester");
    }
}

TEST(Dirs, KnowsTheRunningProgram)
{
    EXPECT_EQ(os::ExecutablePath().filename(), "zlx_os_tests");
    EXPECT_TRUE(fs::is_directory(os::ExecutableDir()));
}

TEST(Dirs, MakesPrivateUniqueDirectories)
{
    zlxtest::ScratchDir parent;
    const auto a = os::MakeUniqueTempDir(parent.path(), "zlx-calc-");
    const auto b = os::MakeUniqueTempDir(parent.path(), "zlx-calc-");
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);
    EXPECT_EQ(a->parent_path(), parent.path());
    EXPECT_EQ(a->filename().string().rfind("zlx-calc-", 0), 0u);
    struct stat st {};
    ASSERT_EQ(::stat(a->c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_FALSE(os::MakeUniqueTempDir(parent / "missing", "x"));
}

} // namespace

// The documents folder as xdg-user-dir prints it for the same configuration.
TEST(Dirs, DocumentsFolderAsXdgUserDirNamesIt)
{
    if (!zlxtest::HaveProgram("xdg-user-dir")) {
        if (zlxtest::InCI())
            FAIL() << "xdg-user-dir is missing (package xdg-user-dirs)";
        GTEST_SKIP() << "xdg-user-dir is missing (package xdg-user-dirs)";
    }
    zlxtest::ScratchDir scratch;
    fs::create_directories(scratch / "home/Dokumente");
    fs::create_directories(scratch / "elsewhere/docs");
    EnvScope home("HOME", (scratch / "home").c_str());
    EnvScope config("XDG_CONFIG_HOME", (scratch / "conf").c_str());
    const std::string absolute = (scratch / "elsewhere/docs").string();
    const struct {
        const char* name;
        std::string file; // empty: no user-dirs.dirs
    } cases[] = {
        {"below home", "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                       "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"},
        {"absolute", "XDG_DOCUMENTS_DIR=\"" + absolute + "\"\n"},
        {"no entry", "XDG_MUSIC_DIR=\"$HOME/Musik\"\n"},
        {"no file", ""},
    };
    for (const auto& c : cases) {
        fs::remove_all(scratch / "conf");
        if (!c.file.empty())
            scratch.write("conf/user-dirs.dirs", c.file);
        std::string out;
        ASSERT_EQ(zlxtest::RunCapture({"xdg-user-dir", "DOCUMENTS"}, out), 0) << out;
        while (!out.empty() && out.back() == '\n')
            out.pop_back();
        const auto docs = os::DocumentsDir();
        ASSERT_TRUE(docs.has_value()) << c.name;
        EXPECT_EQ(docs->string(), out) << c.name;
    }
    // A named folder that does not exist is not taken; the home directory is.
    scratch.write("conf/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Fehlt\"\n");
    EXPECT_EQ(os::DocumentsDir(), scratch / "home");
}
