// What the exchange takes from the stored values of a configuration: the
// decimal separator and the column separator of the description, the
// factor and offset of a field's options; and the node tool it may run.
#include "SOURCE/elements/NodeTool.h"
#include "SOURCE/imex/ImexNetDesc.h"
#include "SOURCE/imex/ImexOptionRecords.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

std::array<unsigned char, IMEXCONF_REC_SIZE> Desc(const char* RowDelim, const char* DecimalSep)
{
    std::array<unsigned char, IMEXCONF_REC_SIZE> desc{};
    imexrec::PutText(desc.data(), IMEXNET_ROWDELIM_AT, IMEXNET_SHORT_TEXT, RowDelim);
    imexrec::PutText(desc.data(), IMEXNET_DECIMALSEP_AT, IMEXNET_SHORT_TEXT, DecimalSep);
    return desc;
}

TEST(ExchangeMeanings, SeparatorsOfTheDescription)
{
    struct Case {
        const char* rowDelim;
        const char* decimalSep;
        bool fixed;
        std::string decimal;
    };
    const Case cases[] = {
        {"", "", true, "."},
        {";", "", false, "."},
        {"\t", ",", false, ","},
        {" ", ".", false, "."},
        {"||", "", false, "."},
    };
    for (const Case& c : cases) {
        const auto desc = Desc(c.rowDelim, c.decimalSep);
        EXPECT_EQ(imexdesc::IsFixedColumns(desc.data()), c.fixed) << "[" << c.rowDelim << "]";
        EXPECT_EQ(imexdesc::DecimalSeparator(desc.data()), c.decimal) << "[" << c.decimalSep << "]";
        EXPECT_EQ(imexdesc::RowDelimiter(desc.data()), c.rowDelim);
    }
}

TEST(ExchangeMeanings, FactorsAndOffsetsThatScale)
{
    struct Case {
        float factor;
        float offset;
        bool hasFactor;
        bool scales;
    };
    const Case cases[] = {
        {0.0f, 0.0f, false, false}, {1.0f, 0.0f, false, false}, {1000.0f, 0.0f, true, true},
        {-1.0f, 0.0f, true, true},  {1.0f, 10.0f, false, true}, {0.0f, -2.5f, false, true},
    };
    for (const Case& c : cases) {
        std::array<unsigned char, imexopt::FOPT_SIZE> opts{};
        imexrec::PutF32(opts.data(), imexopt::FOPT_MULTIPLY_AT, c.factor);
        imexrec::PutF32(opts.data(), imexopt::FOPT_OFFSET_AT, c.offset);
        EXPECT_EQ(imexopt::HasFactor(opts.data()), c.hasFactor) << c.factor << " " << c.offset;
        EXPECT_EQ(imexopt::ScalesValue(opts.data()), c.scales) << c.factor << " " << c.offset;
    }
}

// The node tool the import's post-processing runs is not built: it never
// answers success.
TEST(ExchangeMeanings, TheNodeToolSaysItIsNotAvailable)
{
    EXPECT_EQ(RunNodeTool(), -1);
}

} // namespace
