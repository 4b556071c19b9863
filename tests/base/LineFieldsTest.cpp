// Text-line fields: separated and fixed-column reading and writing, tab
// columns, quoting (cross-checked with python's csv module), key lines in
// files and texts, and the text-drawing helpers on a headless window.
#include "SOURCE/base/LineFields.h"

#include "platform/kit/App.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using zlxtest::ScratchDir;

std::string Field(const char* line, int n, const char* sep)
{
    char out[256];
    return GetLineField(line, out, sizeof out, n, 0, 0, sep);
}

std::string Columns(const char* line, int from, int to)
{
    char out[256];
    return GetLineField(line, out, sizeof out, 0, from, to, "");
}

struct ReadCase {
    const char* line;
    int n;
    const char* sep;
    const char* want;
};

TEST(LineFields, SeparatedReading)
{
    const ReadCase cases[] = {
        {"a;\"b;c\";d", 1, ";", "b;c"},     // quotes hide the separator
        {"a; \" b \" ;d", 1, ";", " b "},  // blanks inside quotes stay
        {"\"ab\"c\"", 0, ";", "\"ab\"c\""},   // an undoubled inner quote: as it stands
        {"\"a\"x;d", 0, ";", "\"a\"x"},     // not enclosed: as it stands
        {"a;\"b;c\";d", 2, ";", "d"},
        {"abc\ndef", 0, ";", "abc"},        // no separator: the whole line
        {"abc", 1, ";", ""},                // beyond the separators
        {"a   b", 1, " ", "b"},             // a run of blanks is one separator
        {" a b", 0, " ", ""},               // a leading blank: empty field 0
        {"x;; y ;z\r\nq;r", 2, ";", "y"},   // trimmed, line ends at CR
        {"x;y;", 2, ";", ""},               // after the last separator
        {"k=>v=>w", 1, "=>", "v"},          // multi-character separator
    };
    for (const auto& c : cases)
        EXPECT_EQ(Field(c.line, c.n, c.sep), c.want) << c.line << " field " << c.n;
    int s = -1;
    int e = -1;
    EXPECT_EQ(FieldBoundsQ(1, 0, &s, &e, ";", 0, "abc"), 0);
    EXPECT_EQ(FieldBoundsQ(0, 0, &s, &e, ";", 0, "abc"), 1);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(e, 3);
}

TEST(LineFields, FixedColumnsAndTabStops)
{
    EXPECT_EQ(Columns("0123456", 5, 10), "56");
    EXPECT_EQ(Columns("0123456", 9, 12), "");
    EXPECT_EQ(Columns("  ab  cd", 0, 5), "ab");
    int cursor = 2;
    char out[16];
    EXPECT_STREQ(GetLineFieldSeq("ABCDEFG", out, sizeof out, 0, &cursor, 3, ""), "CDE");
    EXPECT_EQ(cursor, 5);

    // With a tab separator and tab width 8, "ab<TAB>c<TAB>d": field 1 starts
    // at display column 8, field 2 at column 16.
    int s = 0;
    int e = 0;
    ASSERT_EQ(FieldBoundsQ(1, 0, &s, &e, "\t", 8, "ab\tc\td"), 1);
    EXPECT_EQ(s, 8);
    EXPECT_EQ(e, 9);
    ASSERT_EQ(FieldBoundsQ(2, 0, &s, &e, "\t", 8, "ab\tc\td"), 1);
    EXPECT_EQ(s, 16);
    // A tab inside a field also moves to the next stop when the separator is ";".
    ASSERT_EQ(FieldBoundsQ(1, 0, &s, &e, ";", 8, "a\tb;c"), 1);
    EXPECT_EQ(s, 10);
    // Without tab width the same positions are byte offsets.
    ASSERT_EQ(FieldBoundsQ(2, 0, &s, &e, "\t", 0, "ab\tc\td"), 1);
    EXPECT_EQ(s, 5);
}

TEST(LineFields, NumbersKeysAndCounts)
{
    EXPECT_DOUBLE_EQ(GetLineFieldDouble("x;12,5;y", 1, ";"), 12.5);
    EXPECT_DOUBLE_EQ(GetLineFieldDouble("+3.25e1", 0, ";"), 32.5);
    EXPECT_DOUBLE_EQ(GetLineFieldDouble("abc", 0, ";"), 0.0);
    EXPECT_EQ(CountOccurrences("aaa", "aa"), 2);
    EXPECT_EQ(CountOccurrences("abc", ""), 3);
    EXPECT_EQ(CountOccurrences("abc", "x"), 0);

    const char* text = "a \"Key\" b KEY c";
    EXPECT_EQ(FindOutsideQuotes(text, "key", "\""), text + 10);
    EXPECT_EQ(FindOutsideQuotes("\"key\"", "KEY", "\""), nullptr);

    char buf[300];
    EXPECT_EQ(std::string(RepeatText8(buf, sizeof buf, "ab")), "abababababababab");
    EXPECT_EQ(std::string(RepeatText8(buf, sizeof buf, "")), std::string(254, ' '));
    char small[5];
    EXPECT_STREQ(RepeatText8(small, sizeof small, "xyz"), "xyzx");

    EXPECT_EQ(MatchLineKey("  NAME  ", "NAME", nullptr, 1), 1);
    EXPECT_EQ(MatchLineKey("NAME x", "NAME", nullptr, 1), 0);
    EXPECT_EQ(MatchLineKey("NAME   value1", "NAME", "value", 0), 1);
    EXPECT_EQ(MatchLineKey("NAME other", "NAME", "value", 0), 0);
    EXPECT_EQ(MatchLineKey("name", "NAME", nullptr, 0), 0);
}

TEST(LineFields, KeysInMultiLineText)
{
    const char* text = "first line\nUNIT = m3/h ; 12\n  SPEED 4,5,6\n";
    char out[64];
    const char* start = nullptr;
    EXPECT_STREQ(FindKeyInText(text, out, sizeof out, "UNIT", 0, ";", &start, 0), "= m3/h ; 12");
    EXPECT_EQ(start, text + 11);
    EXPECT_STREQ(FindKeyInText(text, out, sizeof out, "SPEED", 2, ",", nullptr, 0), "5");
    EXPECT_EQ(FindKeyInText(text, out, sizeof out, "line", 0, ";", nullptr, 0), nullptr);
    EXPECT_STREQ(FindKeyInText(text, out, sizeof out, "line", 0, ";", nullptr, 1), "");
    EXPECT_STREQ(FindKeyInText(text, out, sizeof out, "", 0, ";", nullptr, 0), "first line");
}

TEST(LineFields, KeyLinesInFiles)
{
    ScratchDir dir;
    auto path = dir.write("keys.txt", "alpha 1\n  Beta 2\r\ngamma 3\n");
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char line[64];
    ASSERT_EQ(FindKeyLine(f, "BETA", line, sizeof line, 0), 1);
    EXPECT_STREQ(line, "  Beta 2");
    EXPECT_EQ(FindKeyLine(f, "alpha", line, sizeof line, 0), 0);
    std::fseek(f, 0, SEEK_SET);
    ASSERT_EQ(FindKeyLine(f, "gamma", line, sizeof line, 0), 1);
    // The key lies before the position: found only with wrap.
    ASSERT_EQ(FindKeyLineWrap(f, "alpha", line, sizeof line), 1);
    EXPECT_STREQ(line, "alpha 1");
    char tiny[4];
    ASSERT_EQ(FindKeyLine(f, "gamma", tiny, sizeof tiny, 1), 1);
    EXPECT_STREQ(tiny, "gam");
    std::fclose(f);
}

TEST(LineFields, Writing)
{
    struct PutCase {
        const char* line;
        const char* value;
        int n, from, to;
        const char* sep;
        const char* want;
    };
    const PutCase cases[] = {
        {"a;b", "value", 3, 0, 0, ";", "a;b;;value"},
        {"a;b;c", "X", 1, 0, 0, ";", "a;X;c"},
        {"a;b;c\nnext", "X", 2, 0, 0, ";", "a;b;X\nnext"}, // the line end stays
        {"\"x;y\";b", "Z", 1, 0, 0, ";", "\"x;y\";Z"},
        {"", "v", 0, 0, 0, ";", "v"},
        {"a", "v", 2, 0, 0, " ", "a \"\" v"},         // a blank run is one separator:
        {"a b c", "", 1, 0, 0, " ", "a \"\" c"},      // empty fields keep their place quoted
        {"abc", "XY", 0, 2, 6, "", "abXY  "},          // padded to column 6
        {"abcdefgh", "XY", 0, 2, 6, "", "abXYefgh"},   // old characters stay
        {"abcdefgh", "LONGVALUE", 0, 2, 4, "", "abLOefgh"},
        {"ab\nrest", "Z", 0, 4, 5, "", "ab  Z\nrest"},
    };
    for (const auto& c : cases) {
        std::string line = c.line;
        EXPECT_EQ(PutLineField(line, c.value, c.n, c.from, c.to, c.sep), 0);
        EXPECT_EQ(line, c.want) << c.line;
    }
    std::string line = "abc";
    int cursor = 1;
    PutLineFieldSeq(line, "QQ", 0, &cursor, 2, "");
    EXPECT_EQ(line, "aQQ");
    EXPECT_EQ(cursor, 3);
}

// A value holding the separator or a quote, or with blanks at its ends, is
// written quoted with doubled quotes, so that the line keeps its number of
// fields and every value reads back as written.
TEST(LineFields, WrittenValuesReadBackUnchanged)
{
    std::string line;
    PutLineField(line, "plain", 0, 0, 0, ";");
    PutLineField(line, "b;c", 1, 0, 0, ";");
    PutLineField(line, "say \"hi\"", 2, 0, 0, ";");
    PutLineField(line, "last", 3, 0, 0, ";");
    EXPECT_EQ(line, "plain;\"b;c\";\"say \"\"hi\"\"\";last");

    struct {
        const char* sep;
        const char* quote; // null: the double quote
    } const modes[] = {{";", nullptr}, {" ", nullptr}, {"\t", nullptr}, {"=>", nullptr}, {",", "'"}, {";", "<q>"}};
    const char* values[] = {"",        "x",         "b;c",   "say \"hi\"", "\"",    "\"\"",      "\"quoted\"",
                            " lead",   "trail\t",   "  ",    " a b ",      "a b",   "x=>y",      "it's",
                            "<q>",     "a<q>b<q>",  ";;;",   "\xE4\xF6\xFC\xDF", "'",     "a'',''b"};
    for (const auto& m : modes) {
        const char* quote = m.quote ? m.quote : "\"";
        for (const char* v : values) {
            // The value between others, and as the last field of a line
            // whose later fields are written first.
            std::string line = "first";
            PutLineFieldEx(line, "end", 3, 0, m.sep, m.quote);
            PutLineFieldEx(line, v, 1, 0, m.sep, m.quote);
            char out[256];
            EXPECT_EQ(GetLineFieldEx(line.c_str(), out, sizeof out, 1, 0, 0, m.sep, quote), std::string(v))
                << "[" << v << "] sep [" << m.sep << "] in [" << line << "]";
            EXPECT_STREQ(GetLineFieldEx(line.c_str(), out, sizeof out, 3, 0, 0, m.sep, quote), "end") << line;
            EXPECT_STREQ(GetLineFieldEx(line.c_str(), out, sizeof out, 0, 0, 0, m.sep, quote), "first") << line;
            PutLineFieldEx(line, v, 4, 0, m.sep, m.quote);
            EXPECT_EQ(GetLineFieldEx(line.c_str(), out, sizeof out, 4, 0, 0, m.sep, quote), std::string(v)) << line;
        }
    }
}

// python's csv module splits the same lines into the same fields and
// reads the quoted ones the same way.
TEST(LineFields, AgreesWithPythonCsv)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    std::vector<std::string> lines = {"a;\"b;c\";d", "1;;3;", "x", "\"q\"\"uote\";\"semi;colon\";z"};
    std::string written;
    int n = 0;
    for (const char* v : {"p;q", "r\"s", " u ", "t"})
        PutLineField(written, v, n++, 0, 0, ";");
    lines.push_back(written);
    std::string script =
        "import csv,sys\n"
        "for row in csv.reader(sys.stdin.read().split('\\n'), delimiter=';'):\n"
        "    print('|'.join(row))\n";
    std::string input;
    for (auto& l : lines)
        input += l + "\n";
    ScratchDir dir;
    auto in = dir.write("lines.txt", input);
    auto py = dir.write("split.py", "import sys\nsys.stdin=open(sys.argv[1])\n" + script);
    std::string out;
    ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython, py.string(), in.string()}, out), 0);
    std::istringstream rows(out);
    for (auto& l : lines) {
        std::string row;
        std::getline(rows, row);
        std::string ours;
        for (int n = 0;; ++n) {
            int s = 0;
            int e = 0;
            if (!FieldBoundsQ(n, 0, &s, &e, ";", 0, l.c_str()))
                break;
            ours.append(n ? "|" : "").append(Field(l.c_str(), n, ";"));
        }
        EXPECT_EQ(ours, row) << l;
    }
}

class LineFieldsDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        const RCT rct{0, 0, 60, 200};
        mWin = xvt_win_create(W_DOC, &rct, "T", 0, NULL_WIN, 0, EM_ALL,
                              [](WINDOW, EVENT*) -> long { return 0; }, 0);
        xvt_dwin_clear(mWin, COLOR_WHITE);
    }
    void TearDown() override { xvt_app_destroy(); }

    // Leftmost and rightmost columns holding a dark pixel.
    std::pair<int, int> InkColumns()
    {
        int lo = 1000;
        int hi = -1;
        for (int x = 0; x < 200; ++x)
            for (int y = 0; y < 60; ++y)
                if ((kit::GetPixel(mWin, x, y) & 0xFF) < 128) {
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
        return {lo, hi};
    }

    WINDOW mWin = NULL_WIN;
};

TEST_F(LineFieldsDrawing, AlignmentAndExtent)
{
    int w = 0;
    int h = 0;
    EXPECT_EQ(GetTextExtent(mWin, "WWWW", &w, &h), h);
    EXPECT_GT(w, 10);
    EXPECT_GT(h, 5);
    DrawTextRightAligned(mWin, 150, 40, "WWWW");
    auto [lo, hi] = InkColumns();
    EXPECT_LE(hi, 150);
    EXPECT_GE(hi, 150 - 4);
    EXPECT_NEAR(lo, 150 - w, 4);
    xvt_dwin_clear(mWin, COLOR_WHITE);
    DrawTextCentered(mWin, 100, 40, "WWWW");
    auto [lo2, hi2] = InkColumns();
    EXPECT_NEAR((lo2 + hi2) / 2.0, 100.0, 3.0);
}

} // namespace
