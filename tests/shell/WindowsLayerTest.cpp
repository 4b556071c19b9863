// The machine facts of the shell (processor count, processor and memory
// lines, version texts, bits) and the help file: which file by language,
// its local copy once per run when the program lies on a network share,
// and the message that names it, as there is no viewer here.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/shell/HtmlHelp.h"
#include "SOURCE/shell/KnfFileType.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "platform/os/Dirs.h"
#include "res/Bundle.h"
#include "tests/base/BaseFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Sets NUMBER_OF_PROCESSORS for one scope and puts back what was there.
class ScopedProcessorsEnv {
public:
    explicit ScopedProcessorsEnv(const char* value)
    {
        if (const char* old = std::getenv(kName))
            mOld = old;
        if (value)
            ::setenv(kName, value, 1);
        else
            ::unsetenv(kName);
    }
    ~ScopedProcessorsEnv()
    {
        if (mOld)
            ::setenv(kName, mOld->c_str(), 1);
        else
            ::unsetenv(kName);
    }

private:
    static constexpr const char* kName = "NUMBER_OF_PROCESSORS";
    std::optional<std::string> mOld;
};

TEST(ProcessorCount, TakesOnlyAWholePositiveNumberFromTheEnvironment)
{
    int machine = 0;
    {
        ScopedProcessorsEnv unset(nullptr);
        machine = GetProcessorCount();
    }
    EXPECT_GE(machine, 1);
    const struct {
        const char* value;
        int count;
    } cases[] = {{"6", 6}, {"1", 1}, {"0", machine}, {"-3", machine}, {"abc", machine},
                 {"6x", machine}, {"", machine}, {"99999999999", machine}};
    for (const auto& c : cases) {
        ScopedProcessorsEnv env(c.value);
        EXPECT_EQ(GetProcessorCount(), c.count) << "[" << c.value << "]";
    }
}

// The report lines, read back from a stream.
std::vector<std::string> Lines(void (*write)(std::FILE*))
{
    std::FILE* f = std::tmpfile();
    write(f);
    std::rewind(f);
    std::vector<std::string> lines;
    char line[512];
    while (std::fgets(line, sizeof line, f))
        lines.emplace_back(line);
    std::fclose(f);
    return lines;
}

TEST(MachineReport, ProcessorAndMemoryLinesKeepTheirLabels)
{
    const auto memory = Lines([](std::FILE* f) { LogProcessMemory(f); });
    const char* const labels[] = {"WorkingSetSize            ", "PagefileUsage             ",
                                  "PeakPagefileUsage         ", "PeakWorkingSetSize        ",
                                  "PageFaultCount            ", "QuotaPeakPagedPoolUsage   ",
                                  "QuotaPagedPoolUsage       ", "QuotaPeakNonPagedPoolUsage",
                                  "QuotaNonPagedPoolUsage    "};
    ASSERT_EQ(memory.size(), std::size(labels));
    for (size_t i = 0; i < memory.size(); ++i) {
        EXPECT_EQ(memory[i].rfind(std::string("*** ") + labels[i] + ": ", 0), 0u) << memory[i];
        EXPECT_EQ(memory[i].back(), '\n');
    }
    // Counters without a meaning here say so; the others are sizes.
    for (size_t i : {1, 2, 5, 6, 7, 8})
        EXPECT_EQ(memory[i].substr(memory[i].size() - 6), ": n/a\n") << memory[i];
    for (size_t i : {0, 3})
        EXPECT_EQ(memory[i].find("n/a"), std::string::npos) << memory[i];

    int logical = 0;
    std::FILE* f = std::tmpfile();
    ASSERT_EQ(LogProcessorInfo(f, &logical), 0);
    std::rewind(f);
    std::vector<std::string> cpu;
    char line[512];
    while (std::fgets(line, sizeof line, f))
        cpu.emplace_back(line);
    std::fclose(f);
    EXPECT_GE(logical, 1);
    const char* const cpuLabels[] = {"*** Processor Information for \"",
                                     "*** Number of NUMA nodes                 : ",
                                     "*** Number of physical processor packages: ",
                                     "*** Number of processor cores            : ",
                                     "*** Number of logical processors         : ",
                                     "*** Size of processor L1 / L2 / L3 caches: ",
                                     "*** Line size of                   caches: "};
    ASSERT_EQ(cpu.size(), std::size(cpuLabels));
    for (size_t i = 0; i < cpu.size(); ++i)
        EXPECT_EQ(cpu[i].rfind(cpuLabels[i], 0), 0u) << cpu[i];
    EXPECT_EQ(cpu[4], std::string(cpuLabels[4]) + std::to_string(logical) + "\n");
    // Without a stream only the count.
    logical = 0;
    EXPECT_EQ(LogProcessorInfo(nullptr, &logical), 0);
    EXPECT_GE(logical, 1);

    char size[32];
    EXPECT_GT(GetWorkingSetSize(), 0);
    EXPECT_STRNE(FormatWorkingSetSize(size), "");
}

TEST(MachineReport, VersionTextsAndBits)
{
    char text[32];
    EXPECT_EQ(GetModuleVersionText(nullptr, text, sizeof text), 0);
    EXPECT_STREQ(text, "8.4.41");

    zlxtest::ScratchDir dir;
    const struct {
        const char* version;
        int result;
        const char* text;
    } cases[] = {{"8.4.9", 0, "8.4.09"}, {"8.4.41", 0, "8.4.41"}, {"10.0.3.7", 0, "10.0.03"}, {"8.4", -1, ""}};
    for (const auto& c : cases) {
        dir.write("ZLXRESXX/texts.txt",
                  std::string("@stem ZLXRESXX\n@version ") + c.version + "\n@language de\n100 = \"x\"\n");
        dir.write("ZLXRESXX/dialogs.txt", "@stem ZLXRESXX\n@version 8.4.41\n@language de\n");
        res::Bundle bundle;
        std::string error;
        (void)bundle.Load(dir / "ZLXRESXX", error);
        ASSERT_EQ(bundle.VersionRead(), c.version) << error;
        EXPECT_EQ(GetModuleVersionText(&bundle, text, sizeof text), c.result) << c.version;
        EXPECT_STREQ(text, c.text);
    }

    EXPECT_EQ(IsWin7OrLater(), 1);
    EXPECT_EQ(IsWinXPOrLater(), 1);
    for (auto [mask, bits] : {std::pair{0u, 0}, {1u, 1}, {0xF0F0u, 8}, {0xFFFFFFFFu, 32}, {0x80000001u, 2}})
        EXPECT_EQ(CountSetBits(mask), bits) << mask;
    const std::string ip = GetLocalIpAddressText();
    if (!ip.empty()) {
        unsigned a, b, c, d;
        EXPECT_EQ(ip.size(), 15u) << ip;
        EXPECT_EQ(std::sscanf(ip.c_str(), "%3u.%3u.%3u.%3u", &a, &b, &c, &d), 4) << ip;
    }
}

class HtmlHelpTest : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        mSaved = {gApplSetup.ZOLVEXDir, gHelpFileCopied, gLanguage, gNoUserConf};
        gApplSetup.ZOLVEXDir = mScratch / "Program";
        gHelpFileCopied = 0;
        gNoUserConf = 0;
        mScratch.write("Program/Doc/ZOLVEX_84.chm", "deutsch 1");
        mScratch.write("Program/Doc/ZOLVEX_84_EN.chm", "english 1");
    }
    void TearDown() override
    {
        gApplSetup.ZOLVEXDir = mSaved.dir;
        gHelpFileCopied = mSaved.copied;
        gLanguage = mSaved.language;
        gNoUserConf = mSaved.noUserConf;
        BaseFixture::TearDown();
    }
    struct {
        fs::path dir;
        int copied;
        int language;
        int noUserConf;
    } mSaved;
};

TEST_F(HtmlHelpTest, FileByLanguageCopiedOncePerRunFromAShare)
{
    const fs::path doc = gApplSetup.ZOLVEXDir / "Doc";
    fs::path file;
    ASSERT_EQ(FindHtmlHelpFile(gApplSetup.ZOLVEXDir, false, file), 0);
    EXPECT_EQ(file, doc / "ZOLVEX_84.chm");
    gLanguage = 1;
    ASSERT_EQ(FindHtmlHelpFile(gApplSetup.ZOLVEXDir, false, file), 0);
    EXPECT_EQ(file, doc / "ZOLVEX_84_EN.chm");
    EXPECT_FALSE(fs::exists(GetUserDataDir() / "Doc"));

    // From a share the local copy is used, fetched in the first request only.
    ASSERT_EQ(FindHtmlHelpFile(gApplSetup.ZOLVEXDir, true, file), 0);
    EXPECT_EQ(file, GetUserDataDir() / "Doc" / "ZOLVEX_84_EN.chm");
    EXPECT_EQ(zlxtest::ScratchDir::read(file), "english 1");
    mScratch.write("Program/Doc/ZOLVEX_84_EN.chm", "english 2");
    ASSERT_EQ(FindHtmlHelpFile(gApplSetup.ZOLVEXDir, true, file), 0);
    EXPECT_EQ(zlxtest::ScratchDir::read(file), "english 1");

    // Without the Doc directory nothing is found.
    fs::remove_all(doc);
    EXPECT_NE(FindHtmlHelpFile(gApplSetup.ZOLVEXDir, false, file), 0);
}

TEST_F(HtmlHelpTest, ShowingItSaysItCannotBeOpenedNamingTheFile)
{
    OpenTraceFile();
    EXPECT_EQ(ShowHtmlHelp(), -1);
    const std::string trace = TraceText();
    EXPECT_NE(trace.find(GetStr1(1561) + std::string("\n") + (gApplSetup.ZOLVEXDir / "Doc/ZOLVEX_84.chm").string()),
              std::string::npos)
        << trace;
}

} // namespace

namespace {

// Sets XDG_DATA_HOME for one scope and puts back what was there.
class ScopedDataHome {
public:
    explicit ScopedDataHome(const fs::path& dir)
    {
        if (const char* old = std::getenv("XDG_DATA_HOME"))
            mOld = old;
        ::setenv("XDG_DATA_HOME", dir.c_str(), 1);
    }
    ~ScopedDataHome()
    {
        if (mOld)
            ::setenv("XDG_DATA_HOME", mOld->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }

private:
    std::optional<std::string> mOld;
};

TEST(KnfFileType, DesktopLearnsTheTypeAndItsProgram)
{
    zlxtest::ScratchDir dir;
    {
        ScopedDataHome home(dir.path());
        ASSERT_EQ(RegisterKnfFileType(), 0);
    }
    const std::string mime = zlxtest::ScratchDir::read(dir / "mime/packages/zolvex-knf.xml");
    EXPECT_NE(mime.find("<mime-type type=\"application/x-zolvex-konfig\">"), std::string::npos) << mime;
    EXPECT_NE(mime.find("<glob pattern=\"*.knf\" case-sensitive=\"false\"/>"), std::string::npos) << mime;
    const std::string entry = zlxtest::ScratchDir::read(dir / "applications/zolvex-knf.desktop");
    EXPECT_NE(entry.find("\nExec=" + DesktopExecArgument(os::ExecutablePath().string()) + " /K=%f\n"),
              std::string::npos)
        << entry;
    EXPECT_NE(entry.find("\nMimeType=application/x-zolvex-konfig;\n"), std::string::npos) << entry;

    // A file where a directory must go fails with the system's error code.
    zlxtest::ScratchDir blocked;
    blocked.write("mime", "not a directory");
    ScopedDataHome home(blocked.path());
    EXPECT_NE(RegisterKnfFileType(), 0);
    EXPECT_FALSE(fs::exists(blocked / "applications"));
}

TEST(KnfFileType, ProgramPathIsOneExecArgument)
{
    const struct {
        const char* path;
        const char* arg;
    } cases[] = {
        {"/opt/zlx/Bin/zolvex32", "/opt/zlx/Bin/zolvex32"},
        {"/opt/ZOLVEX 8.4/zolvex32", "\"/opt/ZOLVEX 8.4/zolvex32\""},
        {"/opt/a$b/x", "\"/opt/a\\\\$b/x\""},
        {"/opt/\"q\"/x", "\"/opt/\\\\\"q\\\\\"/x\""},
        {"/opt/50%/x", "/opt/50%%/x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DesktopExecArgument(c.path), c.arg) << c.path;
}

} // namespace
