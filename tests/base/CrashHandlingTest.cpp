// Crash handling: faults leave INSTERR.BIN and the crash report with a call
// stack whose fault address addr2line maps to the faulting function; the
// process ends with the fault's signal and is never continued. Also the
// exception names, the dump of internal errors and option I.
#include "SOURCE/base/CrashHandling.h"
#include "platform/kit/App.h"
#include "tests/base/BaseFixture.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using zlxtest::BaseFixture;

// Kept out of interprocedural optimisation, so that the compiler neither
// folds the bad address into a copy of the function nor judges the read by it
// (GCC's noipa; clang, which lacks it, leaves the function unoptimised).
#if defined(__clang__)
#define ZLX_NO_IPA optnone, noinline
#else
#define ZLX_NO_IPA noipa
#endif
__attribute__((ZLX_NO_IPA, no_sanitize("address", "undefined"))) int ReadAt(uintptr_t address)
{
    return *reinterpret_cast<volatile int*>(address);
}

// The quotient is stored into a volatile, so that no optimiser drops the
// division whose result nobody reads.
volatile int gQuotient = 0;

__attribute__((noinline, no_sanitize("undefined"))) void Divide(int a, int b)
{
    volatile int x = a;
    volatile int y = b;
    gQuotient = x / y;
}

// The hex number that follows `label` in the text, or empty.
// The ELF file type of a program (at byte 16, little-endian): 2 for one
// linked at a fixed address, 3 for a position-independent one; 0 unread.
constexpr int kElfExecutable = 2;
int ElfType(const std::string& path)
{
    unsigned char head[18] = {};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return 0;
    const size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    return got == sizeof head ? head[16] | (head[17] << 8) : 0;
}

std::string HexAfter(const std::string& text, const std::string& label)
{
    const size_t at = text.find(label);
    if (at == std::string::npos)
        return {};
    size_t end = at + label.size();
    while (end < text.size() && std::isxdigit(static_cast<unsigned char>(text[end])))
        ++end;
    return text.substr(at + label.size(), end - at - label.size());
}

// The 21 characters after `label` with every digit shown as N.
std::string DateShape(const std::string& text, const std::string& label)
{
    const size_t at = text.find(label);
    if (at == std::string::npos)
        return {};
    std::string shape = text.substr(at + label.size(), 21);
    for (char& c : shape)
        if (std::isdigit(static_cast<unsigned char>(c)))
            c = 'N';
    return shape;
}

class CrashHandling : public BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        GTEST_FLAG_SET(death_test_style, "fast");
        OpenTraceFile();
        ASSERT_TRUE(TopLevelExceptionFilter());
    }
};

TEST_F(CrashHandling, ReadFaultWritesMarkerReportAndStack)
{
    EXPECT_EXIT(ReadAt(0x10), testing::KilledBySignal(SIGSEGV),
                "Systemfehler.*C0000005 ACCESS VIOLATION");
    EXPECT_TRUE(std::filesystem::exists(Temp("INSTERR.BIN")));
    const std::string trace = TraceText();
    EXPECT_NE(trace.find("*** Ein Systemfehler ist Aufgetreten:\n"), std::string::npos);
    EXPECT_NE(trace.find("*** Fehler C0000005: ACCESS VIOLATION\n"), std::string::npos);
    EXPECT_NE(trace.find("*** Attempted to read to 00000010 (Next Line is a Dummy)\n"), std::string::npos);
    EXPECT_NE(trace.find("*** CallStack:\n"), std::string::npos);
    EXPECT_GE(HexAfter(trace, "***  0 called from ").size(), 8u);

    ZLX_REQUIRE_ORACLE("addr2line");
    const size_t programAt = trace.find("*** Program ");
    ASSERT_NE(programAt, std::string::npos);
    const size_t loadedAt = trace.find(" loaded at ", programAt);
    const std::string program = trace.substr(programAt + 12, loadedAt - programAt - 12);
    const std::string base = HexAfter(trace.substr(programAt), " loaded at ");
    const std::string fault = HexAfter(trace, "Fault Occured At ");
    ASSERT_FALSE(base.empty());
    ASSERT_FALSE(fault.empty());
    // addr2line takes addresses of the file: a program linked at a fixed
    // address (the sanitized tests) is looked up by the fault address
    // itself, a position-independent one by its offset from the load base.
    const bool fixedAddress = ElfType(program) == kElfExecutable;
    const unsigned long long offset =
        std::stoull(fault, nullptr, 16) - (fixedAddress ? 0 : std::stoull(base, nullptr, 16));
    std::string out;
    char hex[32];
    std::snprintf(hex, sizeof hex, "0x%llx", offset);
    ASSERT_EQ(zlxtest::RunCapture({"addr2line", "-C", "-f", "-e", program, hex}, out), 0);
    EXPECT_NE(out.find("ReadAt"), std::string::npos) << out;
}

TEST_F(CrashHandling, DivideByZeroIsNamed)
{
    EXPECT_EXIT(Divide(1, 0), testing::KilledBySignal(SIGFPE), "C0000094 INT DIVIDE BY ZERO");
    EXPECT_NE(TraceText().find("*** Fehler C0000094: INT DIVIDE BY ZERO\n"), std::string::npos);
}

TEST_F(CrashHandling, ExceptionNames)
{
    EXPECT_STREQ(ExceptionName(0xC0000094), "INT DIVIDE BY ZERO");
    EXPECT_STREQ(ExceptionName(0xC00000FD), "STACK OVERFLOW");
    EXPECT_STREQ(ExceptionName(0xC0000007), "(unknown)");
}

TEST_F(CrashHandling, InternalErrorDumpsAndOptionIDisablesIt)
{
    DumpCallStackNow();
    std::string trace = TraceText();
    EXPECT_NE(trace.find("*** CallStack:\n"), std::string::npos);
    EXPECT_NE(trace.find("         Error Occured Here:\n"), std::string::npos);
    EXPECT_NE(trace.find("*** Bitte senden Sie diese Datei (kein FAX!) an:         ***\n"), std::string::npos);
    gStackDumpOff = 1;
    DumpCallStackNow();
    EXPECT_NE(TraceText().find("\n***\n*** Stack Dump Disabled\n***\n"), std::string::npos);
}

// Kit errors reach XvtErrorHandler through the kit's callback attribute:
// each writes the marker and a dated block (MM/DD/YY like the other error
// blocks); ids 0x1240003 and 0x1230004 are only logged (the first without
// the marker); the 24th error of severity 2 raises the fatal kit error,
// which ends the process, the 23rd does not.
TEST_F(CrashHandling, KitErrorsAreLoggedAndTheTwentyFourthIsFatal)
{
    xvt_errmsg_set_handler(&XvtErrorHandler);
    gStackDumpOff = 1; // keeps the 23 reports short
    gXvtErrorCount = 0;
    xvt_errmsg_sig(SEV_WARNING, 0x1240003, "xvt_test", "kitfile.c", 12);
    EXPECT_FALSE(std::filesystem::exists(Temp("INSTERR.BIN")));
    xvt_errmsg_sig(SEV_ERROR, 0x1230004, "xvt_test", "kitfile.c", 13);
    EXPECT_TRUE(std::filesystem::exists(Temp("INSTERR.BIN")));
    EXPECT_EQ(gXvtErrorCount, 0);
    std::string trace = TraceText();
    EXPECT_NE(trace.find("*** XVT-Error\nFehler: (unknown)\n[Kategorie: Allgemein]\n\nFunktion: xvt_test\n"
                         "Datei: kitfile.c Zeile: 13\n"),
              std::string::npos)
        << trace;
    EXPECT_EQ(trace.find("==>> "), std::string::npos) << "logged-only ids show nothing";
    EXPECT_EQ(DateShape(trace, "*** Datum u.Zeit: "), "NN/NN/NN     NN:NN:NN") << trace;

    for (int i = 0; i < 23; ++i)
        xvt_errmsg_sig(SEV_ERROR, ERRMSG_BAD_PARENT, "xvt_win_create", "Window.cpp", 60);
    EXPECT_EQ(gXvtErrorCount, 23);
    EXPECT_NE(TraceText().find("Fehler: Das Elternfenster existiert nicht\n"), std::string::npos);
    EXPECT_EXIT(xvt_errmsg_sig(SEV_ERROR, ERRMSG_BAD_PARENT, "xvt_win_create", "Window.cpp", 60),
                testing::ExitedWithCode(1), "");
    EXPECT_NE(TraceText().find("Schwerer Fehler: Zu viele Fehler des GUI-Kits\n"), std::string::npos);
    xvt_errmsg_set_handler(nullptr);
}

long CloseTraceOnDestroy(WINDOW, EVENT* ev)
{
    if (ev->type == E_DESTROY)
        CloseTraceFile();
    return 0;
}

// A fatal kit error in a running application: the call stack is in the
// trace before the application's orderly end closes it, and the process
// ends.
TEST_F(CrashHandling, FatalKitErrorDumpsBeforeTheApplicationEnds)
{
    EXPECT_EXIT(
        {
            XVT_CONFIG config;
            xvt_app_create(0, nullptr, 0, &CloseTraceOnDestroy, &config);
            xvt_errmsg_set_handler(&XvtErrorHandler);
            xvt_errmsg_sig(SEV_FATAL, ERRMSG_TOO_MANY_ERRORS, "xvt_test", "kitfile.c", 14);
        },
        testing::ExitedWithCode(1), "");
    const std::string trace = TraceText();
    const size_t error = trace.find("Schwerer Fehler: Zu viele Fehler des GUI-Kits\n");
    ASSERT_NE(error, std::string::npos) << trace;
    const size_t stack = trace.find("*** CallStack:\n", error);
    EXPECT_NE(stack, std::string::npos) << trace;
    EXPECT_LT(stack, trace.find("*** Tracefile wird geschlossen", error)) << trace;
}

} // namespace
