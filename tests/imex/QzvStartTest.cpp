// The start of the electrical program: a shell stand-in for the program
// records the arguments and the directory it was started with; the result
// files of an earlier run are gone before it starts; a missing program
// directory or program, or one that cannot be started, starts nothing.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/extcalc/QzvRun.h"
#include "tests/base/ScopedHooks.h"
#include "tests/tables/TablesFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

std::string gQzvShown;

void RecordQzvMessage(const char* Text)
{
    gQzvShown += std::string(Text) + "\n";
}

class QzvStartTest : public zlxtest::TablesFixture {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        mKept = gApplSetup;
        gApplSetup.ZOLVEXDir = mScratch.path() / "base";
        // A blank and a quote in the exchange directory must not split or
        // change the arguments.
        gApplSetup.TEMPDir = mScratch.path() / "tmp dir \"q\"";
        fs::create_directories(gApplSetup.TEMPDir);
        QzvSetExchangeDir();
    }
    void TearDown() override
    {
        gApplSetup = mKept;
        TablesFixture::TearDown();
    }
    // The stand-in program: it writes its directory and arguments, one a
    // line, into started.txt of the directory it runs in.
    fs::path MakeProgram(bool Executable = true)
    {
        const fs::path dir = gApplSetup.ZOLVEXDir / "QZVWIN";
        fs::create_directories(dir);
        const fs::path program = dir / "qzv32";
        std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$PWD\" \"$0\" \"$@\" > started.tmp && mv started.tmp "
                                  "started.txt\n";
        fs::permissions(program, Executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
        return program;
    }
    static std::string WaitForFile(const fs::path& Path)
    {
        for (int i = 0; i < 200 && !fs::exists(Path); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        return zlxtest::ScratchDir::read(Path);
    }
    static std::string Formatted(int TextNo, const fs::path& Path)
    {
        char text[1200];
        std::snprintf(text, sizeof text, GetStr1(TextNo), Path.c_str());
        return text;
    }

    ApplSetup mKept;
};

// The program gets its own path, "ZLXCSV_01" and the exchange file's path
// as three whole arguments and runs in the exchange directory; every
// result file of an earlier run, ShortData.txt too, is gone before.
TEST_F(QzvStartTest, TheProgramStartsOnTheExchangeFileInTheExchangeDirectory)
{
    const fs::path program = MakeProgram();
    const fs::path dir = QzvExchangeDir();
    for (const char* name : {"Short.txt", "Power.txt", "Errors.txt", "Messages.txt", "ShortData.txt"})
        std::ofstream(dir / name) << "old\n";
    ASSERT_EQ(0, QzvStartCalc()) << Trace();
    const std::string started = WaitForFile(dir / "started.txt");
    EXPECT_EQ(dir.string() + "\n" + program.string() + "\nZLXCSV_01\n" + (dir / "QZVData.csv").string() + "\n",
              started);
    for (const char* name : {"Short.txt", "Power.txt", "Errors.txt", "Messages.txt", "ShortData.txt"})
        EXPECT_FALSE(fs::exists(dir / name)) << name;
}

// Without the program directory (2755) or the program (2756) nothing
// starts and the hook gives -1; a program that cannot be run gives 1.
TEST_F(QzvStartTest, AMissingOrBrokenProgramStartsNothing)
{
    MessageHooks hooks;
    hooks.Message = RecordQzvMessage;
    const zlxtest::ScopedMessageHooks scoped(hooks);
    gQzvShown.clear();
    const fs::path dir = QzvExchangeDir();
    EXPECT_EQ(-1, QzvStartCalc());
    EXPECT_EQ(Formatted(2755, gApplSetup.ZOLVEXDir / "QZVWIN") + "\n", gQzvShown);
    gQzvShown.clear();
    fs::create_directories(gApplSetup.ZOLVEXDir / "QZVWIN");
    EXPECT_EQ(-1, QzvStartCalc());
    EXPECT_EQ(Formatted(2756, gApplSetup.ZOLVEXDir / "QZVWIN" / "qzv32") + "\n", gQzvShown);
    MakeProgram(false);
    EXPECT_EQ(1, QzvStartCalc());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(dir / "started.txt"));
}

} // namespace
