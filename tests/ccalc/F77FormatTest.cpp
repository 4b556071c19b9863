// Format texts and formatted output of the solver's run time, checked
// against what gfortran writes for the same FORMAT and items. The cases
// where our run time deliberately differs (lower-case hexadecimal, G of
// zero written as E, G deciding on the unrounded value, a literal without
// separating comma, out-of-range values as asterisks, exponents wider than
// their field as asterisks, exact halves rounded away from zero) carry their
// own expected records only.
#include "F77Fixture.h"

#include "tests/support/Oracle.h"

#include <functional>

namespace {

using zlxtest::ScratchDir;

constexpr int kUnit = 20;

struct EditCase {
    const char* format;
    std::function<void()> write;       // our WRITE on kUnit
    const char* fortranItems;          // the same items in Fortran, or null
    std::vector<std::string> expected;
    bool oracle;                       // gfortran writes the same records
};

std::string Repeated(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

std::vector<EditCase> Cases()
{
    return {
        {"(' L,Q,DQ:',i4,2(1x,e11.4))", [] { f_wrtseq(kUnit, "(' L,Q,DQ:',i4,2(1x,e11.4))", "%ld %g %g \n", 12, 1.5, -0.000123); },
         "12, 1.5d0, -0.000123d0", {" L,Q,DQ:  12  0.1500E+01 -0.1230E-03"}, true},
        {"(f6.1)", [] { f_wrtseq(kUnit, "(f6.1)", "%g\n", 99.96); }, "99.96d0", {" 100.0"}, true},
        {"(f4.1)", [] { f_wrtseq(kUnit, "(f4.1)", "%g\n", 99.96); }, "99.96d0", {"****"}, true},
        {"(e12.5)", [] { f_wrtseq(kUnit, "(e12.5)", "%g\n", 0.0); }, "0d0", {" 0.00000E+00"}, true},
        {"(1p,e12.5)", [] { f_wrtseq(kUnit, "(1p,e12.5)", "%g\n", 123.456); }, "123.456d0", {" 1.23456E+02"}, true},
        {"(g12.5)", [] { f_wrtseq(kUnit, "(g12.5)", "%g\n", 12.5); }, "12.5d0", {"  12.500    "}, true},
        {"(g12.5)", [] { f_wrtseq(kUnit, "(g12.5)", "%g\n", 0.05); }, "0.05d0", {" 0.50000E-01"}, true},
        {"(i5)", [] { f_wrtseq(kUnit, "(i5)", "%ld\n", -1234); }, "-1234", {"-1234"}, true},
        {"(i4)", [] { f_wrtseq(kUnit, "(i4)", "%ld\n", -1234); }, "-1234", {"****"}, true},
        {"(i6.4)", [] { f_wrtseq(kUnit, "(i6.4)", "%ld\n", 7); }, "7", {"  0007"}, true},
        {"(i3.0)", [] { f_wrtseq(kUnit, "(i3.0)", "%ld\n", 0); }, "0", {"   "}, true},
        {"(o6,i4)", [] { f_wrtseq(kUnit, "(o6,i4)", "%ld %hd\n", 64, int16_t{-5}); }, "64, -5", {"   100  -5"}, true},
        {"(f10.2)", [] { f_wrtseq(kUnit, "(f10.2)", "%g\n", 1e21); }, "1d21", {"**********"}, true},
        {"(f10.3)", [] { f_wrtseq(kUnit, "(f10.3)", "%g\n", -123.4567); }, "-123.4567d0", {"  -123.457"}, true},
        {"(f7.2)", [] { f_wrtseq(kUnit, "(f7.2)", "%g\n", -0.004); }, "-0.004d0", {"  -0.00"}, true},
        {"(f5.2,f6.3)", [] { f_wrtseq(kUnit, "(f5.2,f6.3)", "%g %g\n", 0.126, 2.0005); }, "0.126d0, 2.0005d0", {" 0.13 2.001"}, true},
        {"(f3.2,f4.0)", [] { f_wrtseq(kUnit, "(f3.2,f4.0)", "%g %g\n", 0.5, 12.7); }, "0.5d0, 12.7d0", {".50 13."}, true},
        {"(sp,f7.2,ss,f6.2)", [] { f_wrtseq(kUnit, "(sp,f7.2,ss,f6.2)", "%g %g\n", 3.14159, 2.5); }, "3.14159d0, 2.5d0", {"  +3.14  2.50"}, true},
        {"(d12.4)", [] { f_wrtseq(kUnit, "(d12.4)", "%g\n", 1234.56); }, "1234.56d0", {"  0.1235D+04"}, true},
        {"(e12.4e3)", [] { f_wrtseq(kUnit, "(e12.4e3)", "%g\n", 1e-120); }, "1d-120", {" 0.1000E-119"}, true},
        {"(2p,e12.4)", [] { f_wrtseq(kUnit, "(2p,e12.4)", "%g\n", 1234.5); }, "1234.5d0", {"  12.345E+02"}, true},
        {"(-1p,e12.4)", [] { f_wrtseq(kUnit, "(-1p,e12.4)", "%g\n", 1234.5); }, "1234.5d0", {"  0.0123E+05"}, true},
        {"(e12.5)", [] { f_wrtseq(kUnit, "(e12.5)", "%g\n", 0.999999999); }, "0.999999999d0", {" 0.10000E+01"}, true},
        {"(3(e10.3))", [] { const double v[] = {1.0, -2.5, 1e-5}; f_wrtseq(kUnit, "(3(e10.3))", "%Alf\n", 3, v); },
         "1d0, -2.5d0, 1d-5", {" 0.100E+01-0.250E+01 0.100E-04"}, true},
        {"(l3,1x,l1)", [] { f_wrtseq(kUnit, "(l3,1x,l1)", "%t %t\n", 1, 0); }, ".true., .false.", {"  T F"}, true},
        {"(a,a5,a2)", [] { f_wrtseq(kUnit, "(a,a5,a2)", "%s %s %s\n", "abc", "abc", "abc"); }, "'abc', 'abc', 'abc'", {"abc  abcab"}, true},
        {"(a3,i3)", [] { f_wrtseq(kUnit, "(a3,i3)", "%c %c\n", 'x', 'A'); }, "'  x', 65", {"  x 65"}, true},
        {"(i3,t1,'x')", [] { f_wrtseq(kUnit, "(i3,t1,'x')", "%d\n", 123); }, "123", {"x23"}, true},
        {"(3x,i2,tl4,'ab')", [] { f_wrtseq(kUnit, "(3x,i2,tl4,'ab')", "%d\n", 42); }, "42", {" ab42"}, true},
        {"(t5,i1,tr2,i1)", [] { f_wrtseq(kUnit, "(t5,i1,tr2,i1)", "%d %d\n", 1, 2); }, "1, 2", {"    1  2"}, true},
        {"(i2/i3)", [] { f_wrtseq(kUnit, "(i2/i3)", "%d %d\n", 1, 2); }, "1, 2", {" 1", "  2"}, true},
        {"(i5,:,' tail')", [] { f_wrtseq(kUnit, "(i5,:,' tail')", "%d\n", 1); }, "1", {"    1"}, true},
        {"(2i4,' end')", [] { f_wrtseq(kUnit, "(2i4,' end')", "%d\n", 1); }, "1", {"   1"}, true},
        {"(5hhello,i2,'it''s')", [] { f_wrtseq(kUnit, "(5hhello,i2,'it''s')", "%d\n", 7); }, "7", {"hello 7it's"}, true},
        {"(e10    .3)", [] { f_wrtseq(kUnit, "(e10    .3)", "%g\n", 5.0); }, "5d0", {" 0.500E+01"}, true},
        {"(1x,2(i3),'!')", [] { f_wrtseq(kUnit, "(1x,2(i3),'!')", "%d %d %d %d %d\n", 1, 2, 3, 4, 5); },
         "1, 2, 3, 4, 5", {"   1  2!", "  3  4!", "  5"}, true},
        {"(i5)", [] { f_wrtseq(kUnit, "(i5)", "%d %d %d\n", 1, 2, 3); }, "1, 2, 3", {"    1", "    2", "    3"}, true},
        {"('x=',2(1x,i2,'|'),/,(i3))", [] { f_wrtseq(kUnit, "('x=',2(1x,i2,'|'),/,(i3))", "%d %d %d %d\n", 1, 2, 3, 4); },
         "1, 2, 3, 4", {"x=  1|  2|", "  3", "  4"}, true},
        {"(i1,2(10(5('ab'),:)),i1)", [] { f_wrtseq(kUnit, "(i1,2(10(5('ab'),:)),i1)", "%d %d\n", 1, 2); },
         "1, 2", {"1" + Repeated("ab", 100) + "2"}, true},
        // Deliberate differences from gfortran.
        {"(z4)", [] { f_wrtseq(kUnit, "(z4)", "%d\n", 255); }, nullptr, {"  ff"}, false},
        {"(g12.5)", [] { f_wrtseq(kUnit, "(g12.5)", "%g\n", 0.0); }, nullptr, {" 0.00000E+00"}, false},
        {"(g12.5)", [] { f_wrtseq(kUnit, "(g12.5)", "%g\n", 99999.5); }, nullptr, {" 100000.    "}, false},
        {"(e12.5)", [] { f_wrtseq(kUnit, "(e12.5)", "%g\n", 1e21); }, nullptr, {"************"}, false},
        {"(e10.3)", [] { f_wrtseq(kUnit, "(e10.3)", "%g\n", 1e-101); }, nullptr, {"**********"}, false},
        // An exact half is rounded away from zero (gfortran rounds it to even).
        {"(f5.2,f4.0,d12.4)", [] { f_wrtseq(kUnit, "(f5.2,f4.0,d12.4)", "%g %g %g\n", 0.125, 12.5, 1234.5); }, nullptr,
         {" 0.13 13.  0.1235D+04"}, false},
        {"(' NEUES BATCH KREIERT, QLEN =',i4'  L =',i5)",
         [] { f_wrtseq(kUnit, "(' NEUES BATCH KREIERT, QLEN =',i4'  L =',i5)", "%ld %ld\n", 12, 345); }, nullptr,
         {" NEUES BATCH KREIERT, QLEN =  12  L =  345"}, false},
    };
}

// Our records for every case, each case's records preceded by "#CASE".
std::vector<std::string> OurRecords(const std::vector<EditCase>& cases, const std::string& path)
{
    EXPECT_EQ(f_open(kUnit, path.c_str(), "NEW", "FORMATTED", "SEQUENTIAL", 0), 1);
    for (const EditCase& c : cases) {
        f_wrtseq(kUnit, "('#CASE')", "\n");
        c.write();
        EXPECT_EQ(FcrtUnitTable[kUnit].err, 0) << c.format;
    }
    f_close(kUnit, "KEEP");
    return zlxtest::Records(path);
}

std::vector<std::vector<std::string>> SplitCases(const std::vector<std::string>& records)
{
    std::vector<std::vector<std::string>> out;
    for (const std::string& r : records) {
        if (r == "#CASE")
            out.emplace_back();
        else if (!out.empty())
            out.back().push_back(r);
    }
    return out;
}

// A Fortran character constant in double quotes.
std::string Quoted(const char* text)
{
    std::string out = "\"";
    for (const char* p = text; *p; ++p)
        out += *p == '"' ? std::string("\"\"") : std::string(1, *p);
    return out + "\"";
}

class F77Format : public zlxtest::F77Fixture {};

TEST_F(F77Format, EditDescriptorsMatchTheCasesAndGfortran)
{
    const std::vector<EditCase> cases = Cases();
    testing::internal::CaptureStdout();
    const auto ours = SplitCases(OurRecords(cases, File("ours.txt")));
    const std::string messages = testing::internal::GetCapturedStdout();
    EXPECT_NE(messages.find("FCRT WARNING: number out of range\n"), std::string::npos) << messages;
    ASSERT_EQ(ours.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(ours[i], cases[i].expected) << "case " << i << ": " << cases[i].format;

    ZLX_REQUIRE_ORACLE("gfortran");
    std::string program = "program edits\n";
    for (const EditCase& c : cases) {
        if (!c.oracle)
            continue;
        program += "  write(*,'(a)') '#CASE'\n";
        program += "  write(*," + Quoted(c.format) + ") " + c.fortranItems + "\n";
    }
    program += "end program edits\n";
    const auto source = mScratch.write("edits.f90", program);
    const std::string exe = File("edits");
    std::string out;
    ASSERT_EQ(zlxtest::RunCapture({"gfortran", "-std=legacy", "-o", exe, source.string()}, out), 0) << out;
    ASSERT_EQ(zlxtest::RunCapture({exe}, out), 0);
    mScratch.write("theirs.txt", out);
    const auto theirs = SplitCases(zlxtest::Records(File("theirs.txt")));
    size_t k = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        if (!cases[i].oracle)
            continue;
        ASSERT_LT(k, theirs.size());
        EXPECT_EQ(ours[i], theirs[k]) << "gfortran differs for case " << i << ": " << cases[i].format;
        ++k;
    }
}

TEST_F(F77Format, StatementSpreadOverSeveralTransfers)
{
    const std::string path = File("row.txt");
    ASSERT_EQ(f_open(9, path.c_str(), "UNKNOWN", "FORMATTED", "SEQUENTIAL", 0), 1);
    f_seqwrtinit(9, "(80a1)");
    for (char ch : std::string("row"))
        EXPECT_EQ(wrtfmt(9, "%c ", ch), 1);
    wrtfmt(9, "\n");
    f_close(9, "KEEP");
    EXPECT_EQ(ScratchDir::read(path), "row\n");
}

TEST_F(F77Format, LongRecordAndReadOnlyUnitWriteNothing)
{
    const std::string path = File("long.txt");
    ASSERT_EQ(f_open(9, path.c_str(), "NEW", "FORMATTED", "SEQUENTIAL", 0), 1);
    const std::string text(257, 'x');
    f_wrtseq(9, "(a)", "%s\n", text.c_str());
    EXPECT_EQ(FcrtUnitTable[9].err, 53);
    f_wrtseq(9, "(a)", "%s\n", text.substr(0, 256).c_str());
    EXPECT_EQ(FcrtUnitTable[9].err, 0);
    f_close(9, "KEEP");
    EXPECT_EQ(ScratchDir::read(path), text.substr(0, 256) + "\n");

    ASSERT_EQ(f_open(9, path.c_str(), "RO", "", "", 0), 1);
    EXPECT_EQ(f_wrtseq(9, "(i3)", "%d\n", 1), 0);
    EXPECT_EQ(FcrtUnitTable[9].err, 54);
    f_close(9, "");
    EXPECT_EQ(ScratchDir::read(path), text.substr(0, 256) + "\n");
}

TEST_F(F77Format, DirectUnitWritesFixedRecords)
{
    const std::string path = File("dir.dat");
    ASSERT_EQ(f_open(8, path.c_str(), "NEW", "FORMATTED", "DIRECT", 6), 1);
    f_wrtdir(8, 2, "(i3)", "%d\n", 42);
    f_wrtdir(8, 1, "('ab')", "\n");
    EXPECT_EQ(FcrtUnitTable[8].err, 0);
    f_dirwrtinit(8, 0, "(i3)");
    EXPECT_EQ(FcrtUnitTable[8].err, 43);
    f_close(8, "KEEP");
    EXPECT_EQ(ScratchDir::read(path), "ab     42   ");
}

// Faults in a format that would loop or run out of bounds end the
// calculation through the fatal path instead.
TEST_F(F77Format, FormatsThatCannotFinishAreFatal)
{
    ASSERT_EQ(f_open(9, File("f.txt").c_str(), "NEW", "", "", 0), 1);
    // A group may run FCRT_MAX_GROUP_RUNS times in all, its count times those
    // of the groups around it; repeat counts near 10^9 would keep the
    // calculation busy for minutes.
    const char* formats[] = {"('no descriptor')", "(1x,(2x))", "(((((((((i2)))))))))", "(i200)",
                             "(999999999(1x),i2)", "(4(25001(tl1)),i2)",
                             "(100(100(100('ab'))),i2)", "(2(2(2(2(2(2(1563(1x))))))),i2)"};
    for (const char* format : formats) {
        ASSERT_EQ(f_open(9, File("f.txt").c_str(), "UNKNOWN", "", "", 0), 1);
        testing::internal::CaptureStdout();
        EXPECT_THROW(f_wrtseq(9, format, "%d %d\n", 1, 2), FcrtFatalError) << format;
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("<<?>>"), std::string::npos) << out;
    }
    ASSERT_EQ(f_open(9, File("f.txt").c_str(), "UNKNOWN", "", "", 0), 1);
    testing::internal::CaptureStdout();
    EXPECT_THROW(f_wrtseq(9, "(i3)", "%d %d\n", 1), FcrtFatalError);   // item missing
    EXPECT_THROW(f_wrtseq(9, "(i3)", "%d\n", 1.5), FcrtFatalError);    // item mistyped
    EXPECT_THROW(f_wrtseq(9, "i3", "%d\n", 1), FcrtFatalError);
    testing::internal::GetCapturedStdout();
}

// A group that runs exactly the most runs allowed still writes its record.
TEST_F(F77Format, GroupsUpToTheMostRunsWrite)
{
    const std::string path = File("runs.txt");
    ASSERT_EQ(f_open(9, path.c_str(), "NEW", "", "", 0), 1);
    f_wrtseq(9, "(4(25000(tl1)),i2)", "%d\n", 7);
    EXPECT_EQ(FcrtUnitTable[9].err, 0);
    f_close(9, "KEEP");
    EXPECT_EQ(zlxtest::Records(path), std::vector<std::string>{" 7"});
}

// T and TT moves to columns far beyond the record (TT's column is 8n) stop
// at its last column instead of overflowing the column.
TEST_F(F77Format, TabsFarBeyondTheRecordStopAtItsLastColumn)
{
    const std::string path = File("tabs.txt");
    ASSERT_EQ(f_open(9, path.c_str(), "NEW", "", "", 0), 1);
    const char* formats[] = {"(tt300000000,'x')", "(tt999999999,'x')", "(t999999999,'x')",
                             "(tt 2 6 8 4 3 5 4 5 6,'x')"};
    for (const char* format : formats) {
        f_wrtseq(9, format, "\n");
        EXPECT_EQ(FcrtUnitTable[9].err, 0) << format;
    }
    f_wrtseq(9, "(tt3,'x')", "\n");
    f_close(9, "KEEP");
    const std::string last = std::string(255, ' ') + "x";
    EXPECT_EQ(zlxtest::Records(path),
              (std::vector<std::string>{last, last, last, last, std::string(23, ' ') + "x"}));
}

} // namespace
