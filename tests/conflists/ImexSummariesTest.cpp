// The summaries of import/export options: a field's conversion options and
// a table's record options in their short (dialog) and long (printed)
// forms, the head line of a configuration, and the fixed-value field's
// name test.
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexSummaries.h"
#include "tests/base/BaseFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

void PutI16(Bytes& b, int at, int16_t v) { std::memcpy(b.data() + at, &v, 2); }
void PutF32(Bytes& b, int at, float v) { std::memcpy(b.data() + at, &v, 4); }
void PutText(Bytes& b, int at, const char* t) { std::memcpy(b.data() + at, t, std::strlen(t)); }

class ImexSummariesTest : public zlxtest::BaseFixture {};

std::string Str(int no) { return GetStr1(no); }

// A field options block with the factor 1 (no scaling).
Bytes FldOptions()
{
    Bytes o(1128, 0);
    PutF32(o, 36, 1.0f);
    return o;
}

TEST_F(ImexSummariesTest, FieldOptions)
{
    struct Case {
        const char* what;
        void (*set)(Bytes&);
        std::string shortForm;
        std::string longForm;
    };
    const std::string value = Str(3234);
    const Case cases[] = {
        {"nothing set", [](Bytes&) {}, "", ""},
        {"factor 0 does not scale", [](Bytes& o) { PutF32(o, 36, 0.0f); }, "", ""},
        {"a factor", [](Bytes& o) { PutF32(o, 36, 2.5f); }, "(" + value + "/2.500000) ", "(" + value + "/2.500000) "},
        {"an offset with factor 1", [](Bytes& o) { PutF32(o, 1124, 3.0f); }, "(" + value + "-3.000000) ",
         "(" + value + "-3.000000) "},
        {"an offset beside a factor is not shown",
         [](Bytes& o) {
             PutF32(o, 36, -1.0f);
             PutF32(o, 1124, 3.0f);
         },
         "(" + value + "/-1.000000) ", "(" + value + "/-1.000000) "},
        {"prefix and postfix around the value",
         [](Bytes& o) {
             PutText(o, 0, "A");
             PutText(o, 16, "B");
         },
         "\"A\"+" + value + " +\"B\" ", "\"A\"+" + value + " +\"B\" "},
        {"number and date, UTC and format only in the long form",
         [](Bytes& o) {
             PutI16(o, 58, 1);
             PutI16(o, 1086, 1);
             PutI16(o, 1084, 1);
             PutText(o, 1088, "YYYY");
         },
         "NUM(DATE())", "NUM(DATE())DATE IS UTC; DATE FMT: \"YYYY\""},
        {"patterns, listed only in the long form",
         [](Bytes& o) {
             PutText(o, 60 + 64, "a+");
             PutText(o, 572 + 64, "b");
         },
         Str(3343), Str(3343) + " \"a+\"->\"b\";"},
        {"the switches",
         [](Bytes& o) {
             PutI16(o, 32, 1);
             PutI16(o, 34, 1);
             PutText(o, 40, "X");
             PutI16(o, 56, 1);
         },
         Str(2927) + " " + Str(3233) + " \"X\" " + Str(3903) + " ", Str(2927) + " " + Str(3233) + " \"X\" " + Str(3903) + " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes o = FldOptions();
        c.set(o);
        EXPECT_EQ(c.shortForm, DescribeFldOptions(o.data(), false));
        EXPECT_EQ(c.longForm, DescribeFldOptions(o.data(), true));
    }
    EXPECT_EQ("", DescribeFldOptions(nullptr, true));
}

// Append, search, do not create, a filter and the repeat: the filter's
// conditions are described only while the type's table is open, the
// repeat count 0 counts once.
TEST_F(ImexSummariesTest, TableOptions)
{
    Bytes o(1792, 0);
    EXPECT_EQ("", DescribeSelection(o.data(), 1, true));
    PutI16(o, 1780, 1);
    EXPECT_EQ("A", DescribeSelection(o.data(), 1, false));
    EXPECT_EQ("APPEND; ", DescribeSelection(o.data(), 1, true));
    PutI16(o, 1782, 1);
    PutI16(o, 0, 1);
    PutI16(o, 36, 1);
    PutI16(o, 1784, 1);
    EXPECT_EQ("ASXF1", DescribeSelection(o.data(), 1, false));
    EXPECT_EQ("APPEND; SEARCH EXISTING; DONT CREATE NEW RECORDS; REPEAT 1 TIMES;", DescribeSelection(o.data(), 1, true));
    PutI16(o, 1786, 4);
    EXPECT_EQ("ASXF4", DescribeSelection(o.data(), 1, false));
    EXPECT_NE(std::string::npos, DescribeSelection(o.data(), 1, true).find("REPEAT 4 TIMES;"));
}

// Created (when stamped), changed, the kind's text and the description as
// far as it fits.
TEST_F(ImexSummariesTest, ConfigurationHead)
{
    Bytes rec(IMEXCONF_REC_SIZE, 0);
    PutText(rec, IMEXNET_CHANGEDAT_AT, "2.3.2024");
    PutText(rec, IMEXNET_CHANGEDBY_AT, "Eva");
    PutText(rec, IMEXNET_DESCRIPTION_AT, "Leitungen aus GIS");
    char changed[128], created[128];
    std::snprintf(changed, sizeof changed, GetStr1(3273), "2.3.2024", "Eva");
    const std::string kind = "(Typ " + std::string(GetStr2(5304)) + ") ";
    EXPECT_EQ(std::string(changed) + kind + "Leitungen aus GIS", DescribeConfHeader(rec.data(), IMEXKIND_DBF, 256));

    PutText(rec, IMEXNET_CREATEDAT_AT, "1.1.2020");
    PutText(rec, IMEXNET_CREATEDBY_AT, "Udo");
    std::snprintf(created, sizeof created, GetStr1(3272), "1.1.2020", "Udo");
    const std::string head = std::string(created) + changed + kind;
    EXPECT_EQ(head + "Leitungen aus GIS", DescribeConfHeader(rec.data(), IMEXKIND_DBF, 256));
    EXPECT_EQ(head + "Leit", DescribeConfHeader(rec.data(), IMEXKIND_DBF, head.size() + 5));
}

TEST_F(ImexSummariesTest, FixedValueFieldName)
{
    const std::string name = GetStr1(105);
    ASSERT_FALSE(name.empty());
    EXPECT_TRUE(IsConstFldName(name.c_str()));
    std::string upper = name;
    for (char& c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_TRUE(IsConstFldName(upper.c_str()));
    EXPECT_FALSE(IsConstFldName((name + " ").c_str()));
    EXPECT_FALSE(IsConstFldName(""));
    EXPECT_FALSE(IsConstFldName("DN"));
}

} // namespace
