// Units and files of the solver's formatted I/O run time: OPEN and CLOSE
// with their specifiers, the lazy opening of unnamed units, bad unit
// numbers and the fatal path into the internal-error handler.
#include "F77Fixture.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using zlxtest::ScratchDir;

class F77Units : public zlxtest::F77Fixture {};

TEST_F(F77Units, OpenKeepsCaseAndReopeningTheSameNameChangesNothing)
{
    const std::string name = File("BER.TXT");
    ASSERT_EQ(f_open(9, name.c_str(), "UNKNOWN", "FORMATTED", "SEQUENTIAL", 0), 1);
    EXPECT_TRUE(fs::exists(name));
    EXPECT_FALSE(fs::exists(File("ber.txt")));
    std::FILE* stream = FcrtUnitTable[9].file;
    // Same name in other case and other specifiers: nothing changes.
    EXPECT_EQ(f_open(9, File("ber.TXT").c_str(), "OLD", "UNFORMATTED", "DIRECT", 64), 1);
    EXPECT_EQ(FcrtUnitTable[9].file, stream);
    EXPECT_EQ(FcrtUnitTable[9].recl, FCRT_DEFAULT_RECL);
    EXPECT_EQ(f_isopen(9), 1);
    EXPECT_EQ(f_inqfile(name.c_str()), 9);
    EXPECT_EQ(f_close(9, ""), 1);
    EXPECT_TRUE(fs::exists(name));   // not a scratch file
    EXPECT_EQ(f_isopen(9), 0);
}

TEST_F(F77Units, OpenStatusAndSpecifierErrors)
{
    EXPECT_EQ(f_open(3, File("DIR.DAT").c_str(), "UNKNOWN", "", "DIRECT", 0), -1);
    EXPECT_EQ(FcrtUnitTable[3].err, 7);
    EXPECT_EQ(f_open(3, File("missing.dat").c_str(), "OLD", "", "", 0), -1);
    EXPECT_EQ(FcrtUnitTable[3].err, 1);
    EXPECT_EQ(f_open(3, File("x.dat").c_str(), "MAYBE", "", "", 0), -1);
    EXPECT_EQ(FcrtUnitTable[3].err, 5);
    EXPECT_EQ(f_open(3, File("x.dat").c_str(), "NEW", "BINARY", "", 0), -1);
    EXPECT_EQ(FcrtUnitTable[3].err, 6);
    EXPECT_EQ(f_open(3, File("x.dat").c_str(), "NEW", "", "RANDOM", 0), -1);
    EXPECT_EQ(FcrtUnitTable[3].err, 8);
    // Direct access without a form is unformatted, with the given record length.
    ASSERT_EQ(f_open(3, File("d.dat").c_str(), "new  ", "", "direct", 32), 1);
    EXPECT_EQ(f_inqform(3), "UNFORMATTED");
    EXPECT_EQ(f_inqdirect(3), "YES");
    EXPECT_EQ(FcrtUnitTable[3].recl, 32);
}

// A unit for PC text files: CR LF line ends, an empty record left empty, and
// reals without the optional zero before the point where other digits stand.
TEST_F(F77Units, PcTextLinesAndRealsWithoutLeadingZero)
{
    const std::string name = File("PC.TXT");
    ASSERT_EQ(f_open(7, name.c_str(), "NEW", "FORMATTED", "SEQUENTIAL", 0), 1);
    f_setcrlf(7, true);
    f_setnoleadzero(7, true);
    f_wrtseq(7, "(/,F10.3,E12.6,F5.0,F7.2,F6.2)", "%g %g %g %g %g\n", 0.84, 1.23456, 0.3, -0.5, 0.0);
    f_wrtseq(7, "(F4.1,E10.3)", "%g %g\n", 0.0, 0.0);
    ASSERT_EQ(f_close(7, "KEEP"), 1);
    EXPECT_EQ(ScratchDir::read(name),
              "\r\n      .840 .123456E+01   0.   -.50   .00\r\n  .0  .000E+00\r\n");
    // Without the settings the same unit writes LF, a blank empty record and the zero.
    ASSERT_EQ(f_open(7, name.c_str(), "NEW", "FORMATTED", "SEQUENTIAL", 0), 1);
    f_wrtseq(7, "(/,F10.3)", "%g\n", 0.84);
    ASSERT_EQ(f_close(7, "KEEP"), 1);
    EXPECT_EQ(ScratchDir::read(name), " \n     0.840\n");
}

TEST_F(F77Units, UnknownKeepsContentsAndAppendWritesAtTheEnd)
{
    const auto path = mScratch.write("log.txt", "old line\n");
    ASSERT_EQ(f_open(4, path.c_str(), "UNKNOWN", "FORMATTED", "APPEND", 0), 1);
    EXPECT_EQ(f_inqaccess(4), "SEQUENTIAL");
    f_wrtseq(4, "('new')", "\n");
    f_close(4, "KEEP");
    EXPECT_EQ(ScratchDir::read(path), "old line\nnew\n");
    // A name found whatever its case on disk.
    ASSERT_EQ(f_open(4, File("LOG.TXT").c_str(), "OLD", "", "", 0), 1);
    EXPECT_EQ(f_close(4, ""), 1);
}

TEST_F(F77Units, CloseStatuses)
{
    ASSERT_EQ(f_open(11, File("s.tmp").c_str(), "SCRATCH", "", "", 0), 1);
    EXPECT_EQ(f_close(11, ""), 1);
    EXPECT_FALSE(fs::exists(File("s.tmp")));

    ASSERT_EQ(f_open(11, File("d.txt").c_str(), "NEW", "", "", 0), 1);
    EXPECT_EQ(f_close(11, "delete"), 1);
    EXPECT_FALSE(fs::exists(File("d.txt")));

    ASSERT_EQ(f_open(11, File("p.txt").c_str(), "NEW", "", "", 0), 1);
    EXPECT_EQ(f_close(11, "PURGE"), -1);
    EXPECT_EQ(FcrtUnitTable[11].err, 23);
    EXPECT_EQ(FcrtUnitTable[11].file, nullptr);
    EXPECT_NE(FcrtUnitTable[11].buf, nullptr);   // buffers stay until the next OPEN
    EXPECT_TRUE(fs::exists(File("p.txt")));

    EXPECT_EQ(f_close(-1, ""), -1);
    EXPECT_EQ(f_close(12, ""), -1);              // not open
    EXPECT_EQ(f_close(STDOUT_UNIT, ""), -1);
    EXPECT_EQ(f_isopen(-1), 0);
}

TEST_F(F77Units, WriteToUnopenedUnitUsesScratchFileInTempDir)
{
    testing::internal::CaptureStdout();
    f_wrtseq(7, "(i3)", "%d \n", 42);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "FCRT WARNING: opening temp seq., formatted file on UNopened unit 7\n");
    EXPECT_EQ(f_isopen(7), 1);
    EXPECT_EQ(f_close(7, "KEEP"), 1);
    EXPECT_EQ(ScratchDir::read(mTmp / "scr7.dat"), " 42\n");
    EXPECT_FALSE(fs::exists("scr7.dat"));
}

TEST_F(F77Units, BadUnitIsFatalAndReachesTheInternalErrorHandler)
{
    OpenTraceFile();
    ASSERT_EQ(f_open(9, File("BER.TXT").c_str(), "UNKNOWN", "FORMATTED", "SEQUENTIAL", 0), 1);
    for (int call = 0; call < 3; ++call) {
        testing::internal::CaptureStdout();
        if (call == 0)
            EXPECT_THROW(f_open(100, "X", "", "", "", 0), FcrtFatalError);
        else if (call == 1)
            EXPECT_THROW(f_close(100, ""), FcrtFatalError);
        else
            EXPECT_THROW(f_isopen(100), FcrtFatalError);
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "FCRT ERROR: bad unit number used (100), valid units: 1 to 99\n");
        // The fatal path closed every user unit.
        EXPECT_EQ(f_isopen(9), 0);
    }
    const std::string trace = TraceText();
    EXPECT_NE(trace.find("*** Internal Error: \"ZOLVEX-Calculation Failed (exit Called)!\" (1)\n"
                         "*** File \"F77INI\" Line 100\n"),
              std::string::npos)
        << trace;
}

TEST_F(F77Units, FormatErrorShowsLabelAndMarker)
{
    static const FcrtFmtLabel kFormats[] = {{1210, "(i3,q5)"}, {0, nullptr}};
    ASSERT_EQ(f_open(9, File("BER.TXT").c_str(), "UNKNOWN", "FORMATTED", "SEQUENTIAL", 0), 1);
    testing::internal::CaptureStdout();
    f_seqwrtinit(9, f_fmtref(1210, kFormats));
    wrtfmt(9, "%d %d \n", 1, 2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "FCRT ERROR: Q edit can't be specified w/width or precision\n"
              "1210 FORMAT(i3,q5<<?>>)\n");
    testing::internal::CaptureStdout();
    EXPECT_THROW(f_fmtref(99, kFormats), FcrtFatalError);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "FCRT ERROR: format reference wasn't found for '99'\n");
}

TEST_F(F77Units, InquiriesAndSetters)
{
    ASSERT_EQ(f_open(2, File("i.txt").c_str(), "NEW", "", "", 0), 1);
    EXPECT_EQ(f_inqnamed(2), 1);
    EXPECT_EQ(f_inqname(2), File("i.txt"));
    EXPECT_EQ(f_inqformatted(2), "YES");
    EXPECT_EQ(f_inqsequential(2), "YES");
    EXPECT_EQ(f_inqblank(2), "NULL");
    EXPECT_EQ(f_setblank(2, "zero"), 1);
    EXPECT_EQ(f_inqblank(2), "ZERO");
    EXPECT_EQ(f_setblank(2, "ZEROS"), -1);
    EXPECT_EQ(FcrtUnitTable[2].err, 9);
    f_setaction(2, "READ");
    EXPECT_EQ(f_unitfile(2), nullptr);
    EXPECT_EQ(f_unitfile(-1), nullptr);
    f_setaction(2, "READWRITE");
    EXPECT_NE(f_unitfile(2), nullptr);
    EXPECT_EQ(f_inqopened(3), 0);
    EXPECT_EQ(f_inqfile("nothing.txt"), -1);
}

} // namespace
