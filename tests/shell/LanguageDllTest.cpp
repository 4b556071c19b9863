// The main program's start: the language library named by LangDll.INI
// beside the program, the German fallback and the version check, seen from
// outside by running zolvex32 copied into a scratch directory.
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

struct StartCase {
    const char* name;
    const char* langDllIni;  // null: no LangDll.INI
    const char* bundleVersion; // null: the bundles of the source tree
    const char* expected[3];
    const char* notExpected;
};

const StartCase kCases[] = {
    {"default German", nullptr, nullptr,
     {"ZLXRESDE (de, language index 0), version 8.4.41", "text 190:          Unbekannt", nullptr}, "Resource file not Found"},
    {"English named", "ZLXRESUS.DLL\r\n", nullptr,
     {"ZLXRESUS (en, language index 1)", "text 190:          Unknown", nullptr}, "Resource file not Found"},
    {"missing library falls back", "zlxresxx.dll\n", nullptr,
     {"Resource file not Found:\\n\\\"", "Using default DLL ZLXRESDE.DLL", "language index 0"}, nullptr},
    {"wrong version ends", nullptr, "8.4.40",
     {"Invalid Resourcefile", "- Resource file version : 8.4.40", "- Program version: 8.4.41"}, "program:"},
};

std::string RunCopy(const zlxtest::ScratchDir& dir, const StartCase& c)
{
    const fs::path exe = dir / "zolvex32";
    fs::copy_file(ZOLVEX32_EXE, exe);
    // The copy's directory is its installation: the master table beside it.
    fs::create_directories(dir / "Master");
    fs::copy_file(zlxtest::SourceDir() / "res/Master/ZOLVEX.DBF", dir / "Master/ZOLVEX.DBF");
    if (c.langDllIni)
        dir.write("LangDll.INI", c.langDllIni);
    fs::path resRoot = zlxtest::SourceDir() / "res";
    if (c.bundleVersion) {
        resRoot = dir / "res";
        fs::create_directories(resRoot);
        fs::copy(zlxtest::SourceDir() / "res" / "ZLXRESDE", resRoot / "ZLXRESDE", fs::copy_options::recursive);
        std::string texts = zlxtest::ScratchDir::read(resRoot / "ZLXRESDE" / "texts.txt");
        const auto at = texts.find("@version 8.4.41");
        texts.replace(at, 15, std::string("@version ") + c.bundleVersion);
        dir.write("res/ZLXRESDE/texts.txt", texts);
    }
    setenv("ZLX_RES_DIR", resRoot.c_str(), 1);
    // The program's user data (its temporary directory) stays in the scratch directory.
    setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    std::string out;
    const int rc = zlxtest::RunCapture({"/bin/sh", "-c", "exec \"$0\" 2>&1", exe.string()}, out);
    unsetenv("ZLX_RES_DIR");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(rc, 0) << c.name << ": the program returns 0 in every case";
    return out;
}

} // namespace

TEST(LanguageDll, ChoosesFallsBackAndChecksTheVersion)
{
    for (const StartCase& c : kCases) {
        zlxtest::ScratchDir dir;
        const std::string out = RunCopy(dir, c);
        for (const char* text : c.expected) {
            if (text) {
                EXPECT_NE(out.find(text), std::string::npos) << c.name << ": missing [" << text << "] in\n" << out;
            }
        }
        if (c.notExpected) {
            EXPECT_EQ(out.find(c.notExpected), std::string::npos) << c.name << ": unexpected [" << c.notExpected << "] in\n" << out;
        }
    }
}
