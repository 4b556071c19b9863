// Headings and labels, quoting, edit-field checks and text conversions.
#include "qzv32/model/Text_Lib.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/model/Header.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

namespace Btn = forms::Btn;
namespace Res = forms::Res;

class TextLib : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlobalDaten = {};
        forms::ResetBoxes();
    }
    void TearDown() override
    {
        GlobalDaten = {};
        forms::ResetBoxes();
    }
};

TEST_F(TextLib, HeadingsAndLabelsInBothLanguages)
{
    std::string buffer = "unchanged";
    KopfText(60, buffer);
    EXPECT_EQ(buffer, "unchanged");
    KopfText(49, buffer);
    EXPECT_EQ(buffer, "");
    KopfText(9, buffer);
    EXPECT_EQ(buffer, "Gr\xF6\xDF" "te Kurzschlussstr\xF6me");
    KopfText(51, buffer);
    EXPECT_EQ(buffer, "Teilkurzschlussstr\xF6me");
    DialogText(24, buffer);
    EXPECT_EQ(buffer, "Teilkurzschlussstr\xF6me");
    GlobalDaten.QZVinDeutsch = 0;
    KopfText(1, buffer);
    EXPECT_EQ(buffer, "Library   : ");
    DialogText(3, buffer);
    EXPECT_EQ(buffer, "Node A:");
    DialogText(23, buffer);
    EXPECT_EQ(buffer, "SPE");
}

TEST_F(TextLib, QuotingFollowsTheListingFormat)
{
    std::string buffer;
    DialogText(3, buffer);
    EXPECT_EQ(buffer, "Knoten A");
    GlobalDaten.CSVkonform = 1;
    DialogText(3, buffer);
    EXPECT_EQ(buffer, "\"Knoten A\"");
    DialogText(0, buffer);
    EXPECT_EQ(buffer, "Ok");
    struct Case {
        int32_t format;
        const char* source;
        const char* target;
    };
    const Case cases[] = {{1, "NA2XS 1x240", "\"NA2XS 1x240\""},
                          {1, "say \"hi\" now", "\"say \"\"hi\"\" now\""},
                          {1, "noblank\"", "noblank\""},
                          {0, "a b", "a b"},
                          {2, "a b", "a b"},
                          {1, "", ""}};
    for (const auto& c : cases) {
        GlobalDaten.CSVkonform = c.format;
        std::string target = "old";
        AnfuehrungSetzen(c.source, target);
        EXPECT_EQ(target, c.target) << c.source;
    }
}

TEST_F(TextLib, TextsConvertWithAPointWhateverTheLocale)
{
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    const Case cases[] = {
        {"2.5e3", true, 2500.0f}, {"1,5", true, 1.5f},   {"abc", false, -7.0f},
        {" 4", true, 4.0f},       {"1.5 ", false, -7.0f}, {"", false, -7.0f},
        {"-0.25", true, -0.25f},  {"1e", false, -7.0f},  {"3,5,1", false, -7.0f},
        {"1;5", true, 1.5f},
    };
    for (const auto& c : cases) {
        float value = 99.0f;
        EXPECT_EQ(TextZuSingle(c.text, value, -7.0f), c.ok) << c.text;
        EXPECT_FLOAT_EQ(value, c.value) << c.text;
        EXPECT_FLOAT_EQ(TextZuSingleDef(c.text, -7.0f), c.value) << c.text;
    }
    float value = 0;
    EXPECT_THROW(TextZuSingle("1e39", value, 0.0f), std::range_error);

    EXPECT_EQ(TextZuIntDef("42", -1), 42);
    EXPECT_EQ(TextZuIntDef(" -3", -1), -3);
    EXPECT_EQ(TextZuIntDef("4.0", -1), -1);
    EXPECT_EQ(TextZuIntDef("", -1), -1);
    EXPECT_EQ(TextZuIntDef("3000000000", -1), -1);

    long double extended = 0;
    int32_t pos = -1;
    TextZuExtended("3,5", extended, pos);
    EXPECT_EQ(pos, 0);
    EXPECT_DOUBLE_EQ(double(extended), 3.5);
    TextZuExtended("3,5,1", extended, pos);
    EXPECT_EQ(pos, 4);
}

TEST_F(TextLib, YesIsOneCharacter)
{
    for (const char* yes : {"J", "j", "Y", "y", "T", "t", "1"})
        EXPECT_TRUE(IstJa(yes)) << yes;
    for (const char* no : {"ja", "N", "0", "", " j", "yes"})
        EXPECT_FALSE(IstJa(no)) << no;
}

TEST_F(TextLib, NumericFieldsAreCheckedOnLeaving)
{
    forms::TEdit field{"3,5", 2, false};
    EXPECT_TRUE(ZahlPruefen(field));
    EXPECT_EQ(field.Text, "3.5");
    EXPECT_EQ(field.SelStart, 2);
    EXPECT_TRUE(forms::ShownBoxes().empty());

    field = {"3,5,1", 1, false};
    EXPECT_FALSE(ZahlPruefen(field));
    EXPECT_EQ(field.Text, "3.5,1");
    EXPECT_EQ(field.SelStart, 3); // before the second comma
    EXPECT_TRUE(field.Focused);
    ASSERT_EQ(forms::ShownBoxes().size(), 1u);
    EXPECT_EQ(forms::ShownBoxes()[0].text, "Eingegebener Wert ist keine Zahl: -->3.5,1<--");
    EXPECT_EQ(forms::ShownBoxes()[0].buttons, Btn::OK);

    field = {"", 0, false};
    EXPECT_FALSE(ZahlPruefen(field));
    EXPECT_EQ(forms::ShownBoxes().size(), 2u);
}

TEST_F(TextLib, AnIntegerFieldWithoutAWholeNumberBecomesZero)
{
    const int before = forms::BeepCount();
    forms::TEdit field{"12", 0, false};
    IntPruefen(field);
    EXPECT_EQ(field.Text, "12");
    EXPECT_EQ(forms::BeepCount(), before);
    field.Text = "1.5";
    IntPruefen(field);
    EXPECT_EQ(field.Text, "0");
    EXPECT_EQ(forms::BeepCount(), before + 2);
}

TEST_F(TextLib, NamesAreCheckedBeforeStoring)
{
    EXPECT_TRUE(NamePruefen("ABCDEFGHIJKLMNOP"));
    EXPECT_TRUE(forms::ShownBoxes().empty());
    EXPECT_FALSE(NamePruefen("ABCDEFGHIJKLMNOPQ"));
    ASSERT_EQ(forms::ShownBoxes().size(), 1u);
    EXPECT_EQ(forms::ShownBoxes()[0].text, "L\xE4nge>  16 -->ABCDEFGHIJKLMNOPQ<--");

    forms::QueueAnswer(Res::OK);
    EXPECT_TRUE(NamePruefen("NA2XS 1x240"));
    EXPECT_EQ(forms::ShownBoxes()[1].text,
              "Punkt, Komma, Sem. oder Leerz. im Namen  -->NA2XS 1x240<-- Wirklich Speichern ? ");
    EXPECT_EQ(forms::ShownBoxes()[1].buttons, Btn::No | Btn::OK);
    forms::QueueAnswer(Res::No);
    EXPECT_FALSE(NamePruefen("a;b"));
}

TEST_F(TextLib, RangesAndFieldValues)
{
    EXPECT_EQ(BereichPruefen("uk", 0.9L, 0.9L, 1.1L, 1.0L), 0.9L);
    EXPECT_EQ(BereichPruefen("uk", 1.1L, 0.9L, 1.1L, 1.0L), 1.1L);
    EXPECT_TRUE(forms::ShownBoxes().empty());
    EXPECT_EQ(BereichPruefen("uk", 2.0L, 0.9L, 1.1L, 1.0L), 1.0L);
    ASSERT_EQ(forms::ShownBoxes().size(), 1u);
    EXPECT_EQ(forms::ShownBoxes()[0].text, "uk sollte zwischen 0.9 und 1.1 liegen !");
    EXPECT_EQ(forms::ShownBoxes()[0].kind, forms::BoxKind::Warning);

    forms::TEdit field;
    ZahlInEdit(field, 1.0 / 3.0);
    EXPECT_EQ(field.Text, "0.3333333");
    ZahlInEdit(field, 1e20);
    EXPECT_EQ(field.Text, "1E20");
    ZahlInEdit(field, 0.000015);
    EXPECT_EQ(field.Text, "1.5E-5");
    field.Text = "2,25";
    EXPECT_DOUBLE_EQ(EditZahl(field), 2.25);

    EXPECT_EQ(CheckStateAusByte(0), forms::CheckState::Unchecked);
    EXPECT_EQ(CheckStateAusByte(1), forms::CheckState::Checked);
    EXPECT_EQ(CheckStateAusByte(7), forms::CheckState::Grayed);
    EXPECT_EQ(ByteAusCheckState(forms::CheckState::Grayed), 255);
    EXPECT_EQ(ByteAusCheckState(forms::CheckState::Checked), 1);
}

} // namespace
