// Formatted input of the solver's run time, checked against what gfortran
// reads from the same record with the same FORMAT. The cases where our run
// time deliberately differs (an exponent switches off the implied point of
// F, a short A width ends the text instead of padding it, Q and A editing of
// integers, and the comma that ends a field, which gfortran's internal
// records meet as their end) carry their own expected values only.
#include "F77Fixture.h"

#include "calc/CCALC/F77Read.h"
#include "calc/CCALC/F77Strings.h"
#include "tests/ccalc/GfortranOracle.h"
#include "tests/support/Oracle.h"

#include <cstring>
#include <functional>

namespace {

using zlxtest::ScratchDir;

// The Fortran variables a case reads into, by kind letter.
//   i: integer, r: real(8), l: logical, a: character(len=4), z: complex(8)
struct ReadCase {
    const char* format;
    std::string record;
    std::string kinds;                  // one letter per item
    std::string expected;               // our values, blank-separated, or "ERR <status>"
    bool oracle;                        // gfortran reads the same values (or also fails)
};

std::vector<ReadCase> Cases()
{
    return {
        {"(F10.2)", "      1234", "r", "12.34", true},
        {"(F10.2)", "   1.5E+01", "r", "15", true},
        {"(F9.0)", "    12-03", "r", "0.012", true},
        {"(2P,F10.0)", "       250", "r", "2.5", true},
        {"(2P,F10.0)", "     250E0", "r", "250", true},
        {"(-1P,F5.0)", "   25", "r", "250", true},
        {"(E10.2)", "      1234", "r", "12.34", true},
        {"(D10.3)", "     1.5D2", "r", "150", true},
        {"(G10.3)", "     12345", "r", "12.345", true},
        {"(F5.2)", "    5", "r", "0.05", true},
        {"(F6.1)", "      ", "r", "0", true},
        {"(F6.1)", "1.2.3 ", "r", "ERR 65", true},
        {"(F4.0)", "1.5E", "r", "ERR 65", true},
        {"(F4.0)", "1.5x", "r", "ERR 65", true},
        {"(BZ,I5)", " 1 2 ", "i", "1020", true},
        {"(I5)", " 1 2 ", "i", "12", true},
        {"(I5)", "     ", "i", "0", true},
        {"(I5)", "  12x", "i", "ERR 64", true},
        {"(I4)", " -12", "i", "-12", true},
        {"(T3,I2,2X,I1)", "xx42yy7", "ii", "42 7", true},
        {"(O6)", "   777", "i", "511", true},
        {"(O3)", " 78", "i", "ERR 67", true},
        {"(Z4)", "  ff", "i", "255", true},
        {"(Z8)", "FFFFFFFF", "i", "-1", true},
        {"(Z4)", "  fg", "i", "ERR 66", true},
        {"(L7,L3)", " .TRUE. f ", "ll", "T F", true},
        {"(L5)", "", "l", "ERR 63", true},
        {"(L5)", "  x  ", "l", "ERR 63", true},
        {"(A8)", "abcdefgh", "a", "efgh", true},
        {"(A)", "abcdefgh", "a", "abcd", true},
        {"(2F5.1)", "  1.5 -2.5", "z", "1.5 -2.5", true},
        // Deliberate differences.
        {"(F10.2)", "  1234E1  ", "r", "12340", false},
        {"(A2)", "abcdefgh", "a", "ab", false},
        {"(2I10)", "12,34", "ii", "12 34", false},
        {"(F10.0,F5.0)", "1.5,2    ", "rr", "1.5 2", false},
        {"(I2,Q)", "12abc", "ii", "12 3", false},
        {"(A4)", "abcd", "i", "1684234849", false},
        {"(A2)", "ab", "i", "538993249", false},
    };
}

// Our values of one case, read from an internal record.
std::string OurValues(const ReadCase& c)
{
    std::string record = c.record;
    record.reserve(record.size() + 1);
    int32_t ints[2] = {0, 0};
    double reals[2] = {0, 0};
    int16_t logicals[2] = {0, 0};
    char text[5] = "";
    std::complex<double> pair;
    f_intread(record.data(), static_cast<int32_t>(record.size()), c.format);
    std::string out;
    int ni = 0;
    int nr = 0;
    int nl = 0;
    for (char k : c.kinds) {
        if (k == 'i')
            readfmt(INTERNAL_UNIT, "%d", &ints[ni++]);
        else if (k == 'r')
            readfmt(INTERNAL_UNIT, "%lf", &reals[nr++]);
        else if (k == 'l')
            readfmt(INTERNAL_UNIT, "%t", &logicals[nl++]);
        else if (k == 'a')
            readfmt(INTERNAL_UNIT, "%s", text);
        else if (k == 'z')
            readfmt(INTERNAL_UNIT, "%lz", &pair);
    }
    if (const int status = FcrtUnitTable[INTERNAL_UNIT].err; status != 0)
        return "ERR " + std::to_string(status);
    ni = nr = nl = 0;
    char buf[64];
    for (char k : c.kinds) {
        if (k == 'i')
            out += std::to_string(ints[ni++]);
        else if (k == 'r')
            out += (std::snprintf(buf, sizeof buf, "%.10g", reals[nr++]), buf);
        else if (k == 'l')
            out += logicals[nl++] ? "T" : "F";
        else if (k == 'a')
            out += text;
        else if (k == 'z')
            out += (std::snprintf(buf, sizeof buf, "%.10g %.10g", pair.real(), pair.imag()), buf);
        out += ' ';
    }
    if (!out.empty())
        out.pop_back();
    return out;
}

// gfortran's values of the oracle cases, one line each ("ERR" on failure).
std::vector<std::string> TheirValues(const std::vector<ReadCase>& cases, ScratchDir& scratch, const std::string& exe)
{
    std::string program = "program reads\n"
                          "  integer :: ios, i1, i2\n"
                          "  real(8) :: r1, r2\n"
                          "  logical :: l1, l2\n"
                          "  character(len=4) :: a1\n"
                          "  complex(8) :: z1\n"
                          "  character(len=80) :: rec\n";
    for (const ReadCase& c : cases) {
        if (!c.oracle)
            continue;
        std::string vars;
        std::string prints;
        int ni = 0, nr = 0, nl = 0;
        for (char k : c.kinds) {
            std::string v;
            if (k == 'i')
                v = "i" + std::to_string(++ni);
            else if (k == 'r')
                v = "r" + std::to_string(++nr);
            else if (k == 'l')
                v = "l" + std::to_string(++nl);
            else if (k == 'a')
                v = "a1";
            else
                v = "z1";
            vars += (vars.empty() ? "" : ", ") + v;
            const std::string fmt = k == 'i' ? "i0" : k == 'r' ? "es25.17" : k == 'l' ? "l1" : k == 'a' ? "a" : "2es25.17";
            prints += "  write(*,'(" + fmt + ",1x)',advance='no') " + v + "\n";
        }
        program += "  rec = '" + c.record + "'\n";
        program += "  read(rec(1:" + std::to_string(c.record.size()) + "), '" + c.format + "', iostat=ios) " + vars + "\n";
        program += "  if (ios /= 0) then\n    write(*,'(a)') 'ERR'\n  else\n" + prints + "  write(*,*)\n  end if\n";
    }
    program += "end program reads\n";
    return zlxtest::RunGfortranProgram(scratch, "reads.f90", program, exe);
}

class F77Read : public zlxtest::F77Fixture {};

TEST_F(F77Read, EditDescriptorsMatchTheCasesAndGfortran)
{
    const std::vector<ReadCase> cases = Cases();
    testing::internal::CaptureStdout();
    std::vector<std::string> ours;
    for (const ReadCase& c : cases)
        ours.push_back(OurValues(c));
    testing::internal::GetCapturedStdout();
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(ours[i], cases[i].expected) << "case " << i << ": " << cases[i].format << " [" << cases[i].record << "]";

    ZLX_REQUIRE_ORACLE("gfortran");
    const auto theirs = TheirValues(cases, mScratch, File("reads"));
    size_t k = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        if (!cases[i].oracle)
            continue;
        ASSERT_LT(k, theirs.size());
        const std::string mine = ours[i].rfind("ERR", 0) == 0 ? "ERR" : ours[i];
        EXPECT_EQ(mine, zlxtest::NormalisedGfortranLine(theirs[k], cases[i].kinds))
            << "gfortran differs for case " << i << ": " << cases[i].format << " [" << cases[i].record << "]";
        ++k;
    }
}

TEST_F(F77Read, TextWithoutWidthStaysInsideTheCallersBuffer)
{
    std::string record(200, 'x');
    record.replace(0, 3, "abc");
    struct Guarded {
        char text[8];
        char guard[8];
    } g;
    std::memset(&g, 'q', sizeof g);
    f_intread(record.data(), static_cast<int32_t>(record.size()), "(A)");
    EXPECT_EQ(readfmt(INTERNAL_UNIT, "%s", g.text), 1);
    EXPECT_EQ(FcrtUnitTable[INTERNAL_UNIT].err, 0);
    EXPECT_STREQ(g.text, "abcxxxx");
    EXPECT_EQ(std::string(g.guard, 8), std::string(8, 'q'));

    // A wide field gives the rightmost characters; a buffer behind a
    // pointer is as large as the caller says.
    char wide[4];
    f_intread(record.data(), 10, "(A10)");
    readfmt(INTERNAL_UNIT, "%s", FcrtText{wide, sizeof wide});
    EXPECT_STREQ(wide, "xxx");

    // A pointer without a size has no room for a character.
    char one = 'q';
    f_intread(record.data(), 10, "(A)");
    EXPECT_THROW(readfmt(INTERNAL_UNIT, "%s", &one), FcrtFatalError);
    EXPECT_EQ(one, 'q');

    // Fixed-length text arrays: n - 1 characters, blank-padded.
    char names[3][5];
    std::memset(names, 'q', sizeof names);
    std::string row = "ab  cdefghij";
    f_intread(row.data(), static_cast<int32_t>(row.size()), "(A2,A6,A4)");
    EXPECT_EQ(readfmt(INTERNAL_UNIT, "%AS", 3, names, 5), 1);
    EXPECT_STREQ(names[0], "ab  ");
    EXPECT_STREQ(names[1], "cdef");
    EXPECT_STREQ(names[2], "ghij");
    EXPECT_THROW(readfmt(INTERNAL_UNIT, "%AS", 4, names, 5), FcrtFatalError);
}

TEST_F(F77Read, SequentialFileRecordsReversionAndEnd)
{
    const std::string path = File("in.txt");
    mScratch.write("in.txt", "  1  2  3\n  4\n  5\n" + std::string(300, '7') + "\nlast");
    ASSERT_EQ(f_open(12, path.c_str(), "OLD", "FORMATTED", "SEQUENTIAL", 0), 1);

    int32_t v[5] = {};
    EXPECT_EQ(f_readseq(12, "(3I3)", "%d %d %d", &v[0], &v[1], &v[2]), 3);
    EXPECT_EQ(v[2], 3);
    // Reversion and "/" read the next records.
    EXPECT_EQ(f_readseq(12, "(I3)", "%Ad", 2, v), 1);
    EXPECT_EQ(v[0], 4);
    EXPECT_EQ(v[1], 5);
    // A line longer than the record continues as the next record; a text
    // without width is filled to its buffer with the record's padding.
    char head[256];
    f_readseq(12, "(A)", "%s", head);
    EXPECT_EQ(std::string(head), std::string(255, '7'));
    f_readseq(12, "(A)", "%s", head);
    EXPECT_EQ(std::string(head), std::string(45, '7') + std::string(210, ' '));
    // The last line without a newline is a record; then the end of the file.
    f_readseq(12, "(A4)", "%s", head);
    EXPECT_STREQ(head, "last");
    EXPECT_EQ(FcrtUnitTable[12].err, 0);
    EXPECT_EQ(f_readseq(12, "(A)", "%s", head), 0);
    EXPECT_EQ(FcrtUnitTable[12].err, -1);
    EXPECT_EQ(f_readseq(12, "(A)", "%s", head), 0);
    EXPECT_EQ(FcrtUnitTable[12].err, -1);
    f_close(12, "KEEP");

    // A READ statement spread over several transfers stays on its record.
    mScratch.write("two.txt", " 10 20\n 30\n");
    ASSERT_EQ(f_open(12, File("two.txt").c_str(), "OLD", "", "", 0), 1);
    f_seqreadinit(12, "(I3/I3)");
    EXPECT_EQ(readfmt(12, "%d", &v[0]), 1);
    EXPECT_EQ(readfmt(12, "%d", &v[1]), 1);
    EXPECT_EQ(v[0], 10);
    EXPECT_EQ(v[1], 30);
}

TEST_F(F77Read, InternalRecordsFollowAtLengthPlusOne)
{
    // Two records of length 3, each followed by one byte.
    char text[] = " 12\0 34\0";
    int32_t v[3] = {0, 0, 9};
    f_intread(text, 3, "(I3)", sizeof text - 1);
    EXPECT_EQ(readfmt(INTERNAL_UNIT, "%Ad", 2, v), 1);
    EXPECT_EQ(FcrtUnitTable[INTERNAL_UNIT].err, 0);
    EXPECT_EQ(v[0], 12);
    EXPECT_EQ(v[1], 34);
    // A third record lies beyond the text: the end of the file.
    f_intread(text, 3, "(I3)", sizeof text - 1);
    EXPECT_EQ(readfmt(INTERNAL_UNIT, "%Ad", 3, v), 1);
    EXPECT_EQ(FcrtUnitTable[INTERNAL_UNIT].err, -1);
    EXPECT_EQ(v[2], 9);
}

TEST_F(F77Read, StatusCodesOfTheStatementStart)
{
    testing::internal::CaptureStdout();
    int32_t v = 0;
    f_seqreadinit(13, "(I3)");
    EXPECT_EQ(FcrtUnitTable[13].err, 31);
    EXPECT_EQ(readfmt(13, "%d", &v), 0);

    const std::string path = File("direct.dat");
    mScratch.write("direct.dat", "  1  2  3");
    ASSERT_EQ(f_open(14, path.c_str(), "OLD", "FORMATTED", "DIRECT", 3), 1);
    f_seqreadinit(14, "(I3)");
    EXPECT_EQ(FcrtUnitTable[14].err, 34);
    f_dirreadinit(14, 1, " *");
    EXPECT_EQ(FcrtUnitTable[14].err, 42);
    f_dirreadinit(14, 0, "(I3)");
    EXPECT_EQ(FcrtUnitTable[14].err, 43);
    EXPECT_EQ(f_readdir(14, 2, "(I3)", "%d", &v), 1);
    EXPECT_EQ(v, 2);
    // A record shorter than recl: status 61.
    EXPECT_EQ(f_readdir(14, 4, "(I3)", "%d", &v), 0);
    EXPECT_EQ(FcrtUnitTable[14].err, 61);

    ASSERT_EQ(f_open(15, File("seq.txt").c_str(), "NEW", "FORMATTED", "SEQUENTIAL", 0), 1);
    f_dirreadinit(15, 1, "(I3)");
    EXPECT_EQ(FcrtUnitTable[15].err, 35);
    ASSERT_EQ(f_open(16, File("unf.dat").c_str(), "NEW", "UNFORMATTED", "SEQUENTIAL", 0), 1);
    f_seqreadinit(16, "(I3)");
    EXPECT_EQ(FcrtUnitTable[16].err, 36);
    ASSERT_EQ(f_open(17, File("wo.txt").c_str(), "WO", "", "", 0), 1);
    EXPECT_EQ(f_readseq(17, "(I3)", "%d", &v), 0);
    EXPECT_EQ(FcrtUnitTable[17].err, 70);
    const std::string messages = testing::internal::GetCapturedStdout();
    for (const char* text : {"Unit 13 is NOT opened", "Unit 14 is not opened for SEQUENTIAL I/O",
                             "Unit 14; List Directed DIRECT READ attempted", "Unit 15 is not opened for DIRECT I/O",
                             "Unit 16 is not opened for FORMATTED I/O"})
        EXPECT_NE(messages.find(std::string("FCRT WARNING: ") + text + "\n"), std::string::npos) << text;

    EXPECT_THROW(f_seqreadinit(100, "(I3)"), FcrtFatalError);
    EXPECT_THROW(readfmt(102, "%d", &v), FcrtFatalError);
    // Items of the wrong width are refused before anything is stored.
    std::string five = "  5";
    f_intread(five.data(), 3, "(I3)");
    int16_t shortItem = 0;
    EXPECT_THROW(readfmt(INTERNAL_UNIT, "%d", &shortItem), FcrtFatalError);
}

TEST_F(F77Read, EditingErrorsAreReportedWithTheFormat)
{
    testing::internal::CaptureStdout();
    std::string record = "abcdefgh";
    int32_t v = 7;
    f_intread(record.data(), 8, "('x',A6)");
    EXPECT_EQ(readfmt(INTERNAL_UNIT, "%d", &v), 1);
    EXPECT_EQ(v, 7);
    double r = 3;
    f_intread(record.data(), 8, "(I3)");
    EXPECT_EQ(readfmt(INTERNAL_UNIT, "%lf", &r), 1);
    EXPECT_EQ(r, 3);
    const std::string messages = testing::internal::GetCapturedStdout();
    EXPECT_NE(messages.find("FCRT WARNING: apostrophe edit skipped on input\n"), std::string::npos) << messages;
    EXPECT_NE(messages.find("FCRT ERROR: unsupported 'A' format width with integer input\n"), std::string::npos);
    EXPECT_NE(messages.find("FCRT ERROR: expecting 'D', 'E', 'F', or 'G' edit field\n"), std::string::npos);
}

} // namespace
