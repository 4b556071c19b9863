// One value from a sending to a receiving field with the options of both:
// factors and offsets, prefixes, dates, placeholders and search patterns,
// keeping existing values.
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/imex/ImexDates.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "tests/base/BaseFixture.h"
#include "tests/imex/MemTables.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using zlxtest::FldOpts;
using zlxtest::MemNet;
using zlxtest::MemTable;

class ExchangeValues : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        OpenTraceFile();
        mSend = mSendNet.Add(5, "send");
        mRecv = mRecvNet.Add(5, "recv");
        mSend->mRecs.resize(1);
        mRecv->mRecs.resize(1);
    }
    // Value from the sending column S into the receiving column R.
    std::string Move(const std::string& Value, unsigned char* SendOpts, unsigned char* RecvOpts,
                     int RecvTyp = IMEXTYPESTRING)
    {
        zlxtest::MemFld* s = mSend->Add("VAL", "S", IMEXTYPESTRING, SendOpts);
        zlxtest::MemFld* r = mRecv->Add("VAL", "R", RecvTyp, RecvOpts);
        mSend->mRecs[0]["S"] = Value;
        int pos[2] = {0, 0};
        int recvPos[2] = {0, 0};
        EXPECT_EQ(mRecv->TransferField(recvPos, pos, r, s, mSend), 0);
        mLast = r->mLastPut;
        return mRecv->mRecs[0]["R"];
    }

    MemNet mSendNet;
    MemNet mRecvNet;
    MemTable* mSend = nullptr;
    MemTable* mRecv = nullptr;
    IMEXValueBlock mLast;
};

TEST_F(ExchangeValues, FactorsDivideOnTheSendingSideAndMultiplyOnTheReceivingSide)
{
    struct Case {
        const char* value;
        float sendFactor, sendOffset, recvFactor, recvOffset;
        double number;
    };
    const Case cases[] = {
        {"2500", 1000, 0, 0, 0, 2.5},  {"2.5", 0, 0, 1000, 0, 2500}, {"25", 1, 10, 0, 0, 15},
        {"25", 0, 10, 0, 5, 15},       {"25", 0, 0, 1, 5, 30},       {"7", 1, 0, 1, 0, 7},
        {"-3", -1, 0, 0, 0, 3},
    };
    for (const Case& c : cases) {
        FldOpts s, r;
        s.Factor(c.sendFactor).Offset(c.sendOffset);
        r.Factor(c.recvFactor).Offset(c.recvOffset);
        const std::string out = Move(c.value, s.data(), r.data());
        EXPECT_DOUBLE_EQ(std::atof(out.c_str()), c.number) << c.value << " " << c.sendFactor << " " << c.sendOffset;
        mSend->ClearFlds();
        mRecv->ClearFlds();
    }
}

TEST_F(ExchangeValues, PrefixesMakeTextUnlessTheyAreNumbers)
{
    FldOpts a;
    a.Prefix("A");
    EXPECT_EQ(Move("12", a.data(), nullptr), "A12");
    EXPECT_EQ(mLast.Flags, IMEXVAL_TEXT);
    mSend->ClearFlds();
    mRecv->ClearFlds();
    FldOpts zero;
    zero.Prefix("0");
    IMEXValueBlock block;
    block.Flags = IMEXVAL_TEXT | IMEXVAL_NUMBER;
    block.SetText("12");
    block.Number = 12;
    zlxtest::MemFld* s = mSend->Add("VAL", "S", IMEXTYPESTRING, zero.data());
    mRecv->ApplyFldOptions(block, nullptr, s, nullptr);
    EXPECT_EQ(block.Text, "012");
    EXPECT_TRUE(block.HasNumber());
    EXPECT_DOUBLE_EQ(block.Number, 12);
}

// A receiving value of only blanks and a point counts as empty for the
// option that keeps existing values.
TEST_F(ExchangeValues, KeepExistingTakesBlanksAndPointsAsEmpty)
{
    struct Case {
        const char* existing;
        const char* result;
    };
    for (const Case c : {Case{" . ", "new"}, Case{"", "new"}, Case{"old", "old"}}) {
        FldOpts keep;
        keep.I16(imexopt::FOPT_KEEP_AT, 1);
        mRecv->mRecs[0]["R"] = c.existing;
        EXPECT_EQ(Move("new", keep.data(), nullptr), c.result) << "[" << c.existing << "]";
        mSend->ClearFlds();
        mRecv->ClearFlds();
    }
}

TEST_F(ExchangeValues, DatesBetweenTheInternalTextAndUserFormats)
{
    EXPECT_EQ(DateToUserFmt("20240305120000", "DD.MM.YYYY"), " 5. 3.2024");
    EXPECT_EQ(DateToUserFmt("20240305120000", "D.M.YY hh:uu"), "5.3.2024 12: 0");
    EXPECT_EQ(DateFromUserFmt("05.03.2024", "DD.MM.YYYY", 0), "20240305000000");
    EXPECT_EQ(DateFromUserFmt("05.03.2024", "DD.MM.YYYY", 1), "20240305******");
    EXPECT_EQ(DateFromUserFmt("2024-03-05 7:08:09", "YYYY-MM-DD H:U:S", 0), "20240305070809");
    // A '%' in the user's format is a character like any other.
    EXPECT_EQ(DateToUserFmt("20240305120000", "%%DD%"), "%% 5%");
    EXPECT_EQ(DateFromUserFmt("%%05%", "%%DD%", 0), "00000005000000");

    FldOpts date;
    date.Date("DD.MM.YYYY").I16(imexopt::FOPT_APPEND_AT, 1);
    mRecv->mRecs[0]["R"] = "20230101123456";
    EXPECT_EQ(Move("05.03.2024", date.data(), nullptr), "20240305123456");
}

// Patterns apply in order, ignoring case; plain texts are replaced
// ignoring case; a failing one leaves the text.
TEST_F(ExchangeValues, SearchPatternsReplaceInOrder)
{
    struct Case {
        int regex;
        const char* pattern1;
        const char* replace1;
        const char* pattern2;
        const char* replace2;
        const char* input;
        const char* output;
    };
    const Case cases[] = {
        {1, "^dn\\s*(\\d+)$", "$1", "", "", "DN 150", "150"},
        {1, "a+", "b", "B", "c", "xAaAy", "xcy"},
        {1, "(\\w+)@(\\w+)", "$2.$1", "", "", "max@host", "host.max"},
        {0, "str.", "Strasse", "", "", "Haupt STR. 1", "Haupt Strasse 1"},
        {0, "a+", "b", "", "", "aaa+", "aab"},
    };
    for (const Case& c : cases) {
        FldOpts o;
        o.I16(imexopt::FOPT_REGEX_AT, c.regex).Pattern(0, c.pattern1, c.replace1).Pattern(1, c.pattern2, c.replace2);
        EXPECT_EQ(Move(c.input, o.data(), nullptr), c.output) << c.pattern1;
        mSend->ClearFlds();
        mRecv->ClearFlds();
    }
}

// The same patterns through Python's re, ignoring case, applied in order.
TEST_F(ExchangeValues, SearchPatternsAgreeWithPythonRe)
{
    struct Case {
        const char* pattern1;
        const char* replace1;
        const char* pattern2;
        const char* replace2;
        const char* input;
    };
    const Case cases[] = {
        {"^dn\\s*(\\d+)$", "$1", "0", "o", "DN 150"},
        {"(\\w+)\\s+(\\w+)", "$2 $1", "STR\\.", "Strasse", "Haupt str. 7"},
        {"[\xE4\xF6]", "ae", "\\d{2,}", "#", "M\xE4rz 2024 \xF6l 5"},
        {"x*", "-", "", "", "abc"},
    };
    for (const Case& c : cases) {
        FldOpts o;
        o.I16(imexopt::FOPT_REGEX_AT, 1).Pattern(0, c.pattern1, c.replace1).Pattern(1, c.pattern2, c.replace2);
        const std::string ours = Move(c.input, o.data(), nullptr);
        mSend->ClearFlds();
        mRecv->ClearFlds();
        static const char* const kScript = R"(
import re, sys
a = [x.encode('utf-8', 'surrogateescape').decode('cp1252') for x in sys.argv[1:]]
text = a[0]
for p, r in ((a[1], a[2]), (a[3], a[4])):
    if p:
        text = re.sub(p, re.sub(r'\$(\d)', r'\\\1', r), text, flags=re.I)
sys.stdout.buffer.write(text.encode('cp1252'))
)";
        std::string theirs;
        ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython, "-c", kScript, c.input, c.pattern1, c.replace1, c.pattern2,
                                       c.replace2},
                                      theirs),
                  0)
            << theirs;
        EXPECT_EQ(ours, theirs) << c.pattern1;
    }
}

TEST_F(ExchangeValues, InvalidPatternsAreReportedWhenTheFieldIsBuilt)
{
    FldOpts o;
    o.I16(imexopt::FOPT_REGEX_AT, 1).Pattern(0, "x", "y").Pattern(1, "(unclosed", "z").Pattern(2, "q", "r");
    const size_t before = TraceText().size();
    zlxtest::MemFld fld("VAL", "S", IMEXTYPESTRING, o.data());
    EXPECT_NE(TraceText().find("Invalid Regular Expression \"(unclosed\" in Fld \"VAL\"", before), std::string::npos);
    EXPECT_NE(fld.Pattern(0), nullptr);
    EXPECT_EQ(fld.Pattern(1), nullptr);
    EXPECT_EQ(fld.Pattern(2), nullptr);
    EXPECT_EQ(CheckRegEx("(unclosed"), 0);
    EXPECT_EQ(CheckRegEx("a(b|c)*"), 1);
}

// A replacement whose matching gives up is logged and leaves the text.
TEST_F(ExchangeValues, AFailingReplacementIsLoggedAndLeavesTheText)
{
    InitLogTypes();
    {
        CLogFile log(9, 10, 0);
        FldOpts o;
        o.I16(imexopt::FOPT_REGEX_AT, 1).Pattern(0, "^(a+)+$", "x");
        const std::string value = std::string(40, 'a') + "b";
        EXPECT_EQ(Move(value, o.data(), nullptr), value);
        const std::string path = log.MainPath();
        log.Close();
        const std::string text = zlxtest::ScratchDir::read(path);
        EXPECT_NE(text.find("Regular Expression replace \"^(a+)+$\"->\"x\" failed on \"aaaa"), std::string::npos) << text;
    }
    FreeLogTypes();
}

// A memo of a megabyte under a pattern that backtracks: the value is cut
// to the block's length and the transfer neither crashes nor hangs.
TEST_F(ExchangeValues, LongValuesUnderPatternsNeitherCrashNorHang)
{
    FldOpts o;
    o.I16(imexopt::FOPT_REGEX_AT, 1).Pattern(0, "(a|aa)*b", "x").Pattern(1, "a", "c");
    const std::string memo(1 << 20, 'a');
    const std::string out = Move(memo, o.data(), nullptr);
    EXPECT_EQ(out.size(), IMEXVAL_MAXTEXT);
    EXPECT_EQ(out.find('a'), std::string::npos);
}

// "$[tag+n]": the record count of the partner's table of that type plus n;
// an unknown type is reported once in the program's run and stays.
class ExchangePlaceholders : public ExchangeValues {
protected:
    void SetUp() override
    {
        ExchangeValues::SetUp();
        mSavedMngr = gElementMngr;
        mTypes.Add(-1, std::make_unique<CElementDesc>("", 0, 0, nullptr));
        for (int i = 1; i <= 5; ++i)
            mTypes.Add(-1, std::make_unique<CElementDesc>(("T" + std::to_string(i)).c_str(), 0,
                                                          uint16_t(1000 + i), nullptr));
        gElementMngr = &mTypes;
        MemTable* pipes = mSendNet.Add(2, "pipes");
        mRecvNet.Transfer(&mSendNet);
        pipes->mRecCount = 41;
        pipes->SetOpen(1);
    }
    void TearDown() override
    {
        gElementMngr = mSavedMngr;
        ExchangeValues::TearDown();
    }
    std::string Expanded(const char* Prefix)
    {
        FldOpts o;
        o.Prefix(Prefix);
        zlxtest::MemFld* r = mRecv->Add("VAL", "R", IMEXTYPESTRING, o.data());
        return r->Prefix();
    }

    CElementMngr mTypes;
    CElementMngr* mSavedMngr = nullptr;
};

TEST_F(ExchangePlaceholders, RecordCountOfATypeOfThePartner)
{
    EXPECT_EQ(Expanded("N$[T2+1]"), "N42");
    EXPECT_EQ(Expanded("$[T2-1]"), "40");
    EXPECT_EQ(Expanded("$[T2]"), "41");
    EXPECT_EQ(Expanded("#$Repetiton"), "#0");
    EXPECT_EQ(Expanded("$LineNo:"), "0:");
    CIMEXFld::sRecCountWarned = 0;
    const size_t before = TraceText().size();
    EXPECT_EQ(Expanded("$[T4+1]"), "$[T4+1]");
    EXPECT_EQ(Expanded("$[T4+2]"), "$[T4+2]");
    const std::string trace = TraceText().substr(before);
    size_t reports = 0;
    for (size_t p = trace.find("$[T4+"); p != std::string::npos; p = trace.find("$[T4+", p + 1))
        ++reports;
    EXPECT_EQ(reports, 1u) << trace;
    EXPECT_EQ(CIMEXFld::sRecCountWarned, 1);
}

} // namespace
