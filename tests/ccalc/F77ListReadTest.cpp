// List-directed input of the solver's run time, checked against what
// gfortran's list-directed READ takes from the same lines.
#include "F77Fixture.h"

#include "calc/CCALC/F77Read.h"
#include "tests/ccalc/GfortranOracle.h"
#include "tests/support/Oracle.h"

#include <cstring>

namespace {

using zlxtest::ScratchDir;

// Kinds of the items of a case: i integer, r real(8), a character(len=8),
// l logical, z complex(8). Items start as 99, 99, "none", F and (9,9), so
// an item left unchanged shows.
struct ListCase {
    std::string line;
    std::string kinds;
    std::string expected;              // our values, or "ERR <status>"
    bool oracle;
};

std::vector<ListCase> Cases()
{
    return {
        {"3*7, 2", "iiii", "7 7 7 2", true},
        {"1,,3", "iii", "1 99 3", true},
        {"1 2 / 9", "iii", "1 2 99", true},
        {"2*,4", "iii", "99 99 4", true},
        {"  -17 , +4", "ii", "-17 4", true},
        {"'it''s'", "a", "it's", true},
        {"\"dq\" 'x'", "aa", "dq x", true},
        {"'abcdefghij'", "a", "abcdefgh", true},
        {"1.5D+03", "r", "1500", true},
        {"2.5-1", "r", "0.25", true},
        {"1.5E3 -2.5e-1 3. .5", "rrrr", "1500 -0.25 3 0.5", true},
        {"(1.5, -2)", "z", "1.5 -2", true},
        {"2*(1,2) 5", "zzi", "1 2 1 2 5", true},
        {".TRUE. f", "ll", "T F", true},
        {"12x", "i", "ERR 64", true},
        {"1.5x", "r", "ERR 65", true},
        {"1 2", "z", "ERR 68", true},
        {".x", "l", "ERR 63", true},
        // gfortran reads escapes only with -fbackslash.
        {"'a\\tb\\'c' 'd\\qe'", "aa", "a\tb'c dqe", false},
    };
}

struct Items {
    int32_t ints[8];
    double reals[8];
    int16_t logicals[8];
    char texts[8][9];
    std::complex<double> pairs[8];

    Items()
    {
        std::fill(std::begin(ints), std::end(ints), 99);
        std::fill(std::begin(reals), std::end(reals), 99.0);
        std::fill(std::begin(logicals), std::end(logicals), int16_t{0});
        for (auto& t : texts)
            std::strcpy(t, "none");
        std::fill(std::begin(pairs), std::end(pairs), std::complex<double>(9, 9));
    }
};

std::string Render(const Items& it, const std::string& kinds)
{
    std::string out;
    char buf[80];
    int n[5] = {};
    for (char k : kinds) {
        if (k == 'i')
            out += std::to_string(it.ints[n[0]++]);
        else if (k == 'r')
            out += (std::snprintf(buf, sizeof buf, "%.10g", it.reals[n[1]++]), buf);
        else if (k == 'l')
            out += it.logicals[n[2]++] ? "T" : "F";
        else if (k == 'a')
            out += it.texts[n[3]++];
        else
            out += (std::snprintf(buf, sizeof buf, "%.10g %.10g", it.pairs[n[4]].real(), it.pairs[n[4]].imag()),
                    n[4]++, buf);
        out += ' ';
    }
    if (!out.empty())
        out.pop_back();
    return out;
}

// Our values of every case, one line each, read from one file.
std::vector<std::string> OurValues(const std::vector<ListCase>& cases, const std::string& path)
{
    std::vector<std::string> out;
    std::FILE* in = std::fopen(path.c_str(), "r");
    EXPECT_NE(in, nullptr);
    for (const ListCase& c : cases) {
        Items it;
        std::string items;
        std::vector<FcrtReadItem> list;
        int n[5] = {};
        for (char k : c.kinds) {
            if (k == 'i') {
                items += "%d ";
                list.emplace_back(&it.ints[n[0]++]);
            } else if (k == 'r') {
                items += "%lf ";
                list.emplace_back(&it.reals[n[1]++]);
            } else if (k == 'l') {
                items += "%t ";
                list.emplace_back(&it.logicals[n[2]++]);
            } else if (k == 'a') {
                items += "%s ";
                list.emplace_back(FcrtText{it.texts[n[3]++], 9});
            } else {
                items += "%lz ";
                list.emplace_back(&it.pairs[n[4]++]);
            }
        }
        const int done = f_ldreaditems(in, items.c_str(), list);
        if (f_ldstatus() != 0)
            out.push_back("ERR " + std::to_string(f_ldstatus()));
        else {
            EXPECT_EQ(done, static_cast<int>(c.kinds.size())) << c.line;
            out.push_back(Render(it, c.kinds));
        }
    }
    std::fclose(in);
    return out;
}

std::vector<std::string> TheirValues(const std::vector<ListCase>& cases, ScratchDir& scratch,
                                     const std::string& data, const std::string& exe)
{
    std::string program = "program lists\n"
                          "  integer :: ios, i(8)\n"
                          "  real(8) :: r(8)\n"
                          "  logical :: l(8)\n"
                          "  character(len=8) :: a(8)\n"
                          "  complex(8) :: z(8)\n"
                          "  open(10, file='" + data + "', status='old')\n";
    for (const ListCase& c : cases) {
        std::string vars;
        std::string prints;
        int n[5] = {};
        for (char k : c.kinds) {
            std::string v;
            std::string fmt;
            if (k == 'i')
                v = "i(" + std::to_string(++n[0]) + ")", fmt = "i0";
            else if (k == 'r')
                v = "r(" + std::to_string(++n[1]) + ")", fmt = "es25.17";
            else if (k == 'l')
                v = "l(" + std::to_string(++n[2]) + ")", fmt = "l1";
            else if (k == 'a')
                v = "a(" + std::to_string(++n[3]) + ")", fmt = "a";
            else
                v = "z(" + std::to_string(++n[4]) + ")", fmt = "2es25.17";
            vars += (vars.empty() ? "" : ", ") + v;
            prints += "    write(*,'(" + fmt + ",1x)',advance='no') " + (k == 'a' ? "trim(" + v + ")" : v) + "\n";
        }
        program += "  i = 99; r = 99; l = .false.; a = 'none'; z = (9d0, 9d0)\n";
        program += "  read(10, *, iostat=ios) " + vars + "\n";
        program += "  if (ios /= 0) then\n    write(*,'(a)') 'ERR'\n  else\n" + prints + "    write(*,*)\n  end if\n";
    }
    program += "end program lists\n";
    return zlxtest::RunGfortranProgram(scratch, "lists.f90", program, exe);
}

class F77ListRead : public zlxtest::F77Fixture {};

TEST_F(F77ListRead, ValuesMatchTheCasesAndGfortran)
{
    const std::vector<ListCase> cases = Cases();
    std::string data;
    for (const ListCase& c : cases)
        data += c.line + "\n";
    const std::string path = mScratch.write("lines.txt", data).string();
    const std::vector<std::string> ours = OurValues(cases, path);
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(ours[i], cases[i].expected) << "case " << i << ": [" << cases[i].line << "]";

    ZLX_REQUIRE_ORACLE("gfortran");
    const auto theirs = TheirValues(cases, mScratch, path, File("lists"));
    ASSERT_EQ(theirs.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        if (!cases[i].oracle)
            continue;
        const std::string mine = ours[i].rfind("ERR", 0) == 0 ? "ERR" : ours[i];
        EXPECT_EQ(mine, zlxtest::NormalisedGfortranLine(theirs[i], cases[i].kinds)) << "gfortran differs for case " << i << ": ["
                                                                << cases[i].line << "]";
    }
}

TEST_F(F77ListRead, StatementsContinueOnTheirStreamAndLines)
{
    const std::string path = mScratch.write("cont.txt", "5 65 7\n1,\n\n  2 'two\nlines'\n").string();
    std::FILE* in = std::fopen(path.c_str(), "r");
    std::FILE* other = std::fopen(path.c_str(), "r");
    ASSERT_TRUE(in && other);
    int32_t a = 0;
    int32_t b = 0;
    uint8_t byte = 0;
    EXPECT_EQ(f_ldread(in, "%d ", &a), 1);
    EXPECT_EQ(f_ldread(in, "%+ %b ", &byte), 1);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(byte, 65);
    // A continuation on another stream reads nothing.
    EXPECT_EQ(f_ldread(other, "%+ %d ", &b), 0);
    EXPECT_EQ(f_ldstatus(), 61);
    EXPECT_EQ(b, 0);
    // A new statement starts on the next line; values and quoted texts
    // run over line ends.
    char text[16];
    EXPECT_EQ(f_ldread(in, "%d %d %s", &a, &b, text), 3);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_STREQ(text, "twolines");
    // The end of the stream.
    EXPECT_EQ(f_ldread(in, "%d", &a), 0);
    EXPECT_EQ(f_ldstatus(), -1);
    EXPECT_EQ(f_ldread(nullptr, "%d", &a), 0);
    EXPECT_EQ(f_ldstatus(), 31);
    std::fclose(in);
    std::fclose(other);
}

TEST_F(F77ListRead, TextSourceLiteralsAndBounds)
{
    int32_t a = 0;
    int32_t b = 0;
    // The characters consumed, up to the slash that ends the input.
    EXPECT_EQ(f_ldreadstr("12, 34 / 56", "%d %d", &a, &b), 7);
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, 34);
    // A character of the item text must begin the next value.
    EXPECT_EQ(f_ldreadstr("7 x", "%d x", &a), 3);
    EXPECT_EQ(f_ldstatus(), 0);
    f_ldreadstr("7 y", "%d x", &a);
    EXPECT_EQ(f_ldstatus(), 69);
    f_ldreadstr("7", "%d %", &a);
    EXPECT_EQ(f_ldstatus(), 69);
    // An unknown conversion letter expects itself in the input.
    f_ldreadstr("7 :8", "%d %: %d", &a, &b);
    EXPECT_EQ(f_ldstatus(), 0);
    EXPECT_EQ(b, 8);
    // Running out of text is the end of the input.
    EXPECT_EQ(f_ldreadstr("3", "%d %d", &a, &b), 1);
    EXPECT_EQ(f_ldstatus(), -1);
    EXPECT_EQ(f_ldreadstr(nullptr, "%d", &a), 0);
    EXPECT_EQ(f_ldstatus(), 61);

    // Texts stay inside their buffers; a repeated value is handed out again.
    struct {
        char text[4];
        char guard[4];
    } g;
    std::memset(&g, 'q', sizeof g);
    f_ldreadstr("'abcdefgh'", "%s", g.text);
    EXPECT_STREQ(g.text, "abc");
    EXPECT_EQ(std::string(g.guard, 4), "qqqq");
    char names[3][4];
    f_ldreadstr("2*ab xyzw", "%AS", 3, names, 4);
    EXPECT_STREQ(names[0], "ab ");
    EXPECT_STREQ(names[1], "ab ");
    EXPECT_STREQ(names[2], "xyz");
    EXPECT_THROW(f_ldreadstr("1", "%s", &g.text[0]), FcrtFatalError);
    char c = 0;
    f_ldreadstr("'q'", "%c", &c);
    EXPECT_EQ(c, 'q');
}

} // namespace
