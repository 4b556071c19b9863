// Crash handling: faults leave INSTERR.BIN and the crash report with a call
// stack whose fault address addr2line maps to the faulting function; the
// process ends with the fault's signal and is never continued. Also the
// exception names, the dump of internal errors and option I.
#include "SOURCE/base/CrashHandling.h"
#include "tests/base/BaseFixture.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

using zlxtest::BaseFixture;

__attribute__((noinline, no_sanitize("address", "undefined"))) int ReadAt(uintptr_t address)
{
    return *reinterpret_cast<volatile int*>(address);
}

__attribute__((noinline, no_sanitize("undefined"))) int Divide(int a, int b)
{
    volatile int x = a;
    volatile int y = b;
    return x / y;
}

// The hex number that follows `label` in the text, or empty.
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
    const unsigned long long offset = std::stoull(fault, nullptr, 16) - std::stoull(base, nullptr, 16);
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

TEST_F(CrashHandling, TwentyFourthKitErrorIsFatal)
{
    XvtErrorRec err;
    err.severity = 2;
    err.msgId = 0x1830001;
    err.text = "Test";
    gStackDumpOff = 1; // keeps the 23 reports short
    gXvtErrorCount = 0;
    for (int i = 0; i < 23; ++i)
        EXPECT_EQ(XvtErrorHandler(err), 1);
    EXPECT_NE(TraceText().find("*** XVT-Error\n"), std::string::npos);
    EXPECT_EXIT(XvtErrorHandler(err), testing::ExitedWithCode(255), "");
}

} // namespace
