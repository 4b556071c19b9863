// The blocks without data: /NET with its blank card, a data card or a key
// card in its place, and remark cards between blocks and inside them.
#include "MrxFixture.h"

namespace {

using zlxtest::Contains;
using zlxtest::Count;

struct NetCase {
    const char* name;
    std::string cards;
    int32_t errors;
    int32_t listing;
    std::vector<std::string> lines;    // in the log
    std::vector<std::string> absent;   // not in the log
};

const std::string kMissing = "BLANK-KARTE FEHLTE";

class MrxNetCards : public zlxtest::MrxNetFixture {};

TEST_F(MrxNetCards, ListingRequestAndItsClosingCard)
{
    const std::string warn = " *****WARNUNG****    BETR-ART  ERWARTET KEINE DATEN * DATENKARTE MIT "
                             "KENNUNG ";
    const std::vector<NetCase> cases = {
        {"blank card", "/NET\n    more\n/END\n", 0, 1, {}, {"WARNUNG", "more"}},
        {"data card", "/NET\nABCD\n\n/END\n", 0, 1,
         {"\r\n\r\n ABCD\r\n", warn + "ABCD IGNORIERT          BETR-ART  /NET    DA-KARTE     2\r\n"},
         {"FEHLER"}},
        {"start key", "/NET\n/ANF\n\n/END\n", 2, 0,
         {warn + "/ANF IGNORIERT", kMissing, "P R O G R A M M A B B R U C H"}, {"ITERATION"}},
        {"end key", "/NET\n/END\n", 1, 0, {warn + "/END IGNORIERT"}, {kMissing}},
    };
    for (const NetCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Loop(c.cards), MrxNext::ProgramEnd);
        EXPECT_EQ(errors, c.errors);
        EXPECT_EQ(d->INETZ, c.listing);
        for (const std::string& line : c.lines)
            EXPECT_TRUE(Contains(log, line)) << line << "\n" << log;
        for (const std::string& text : c.absent)
            EXPECT_FALSE(Contains(log, text)) << text;
        TearDown();
        SetUp();
    }
}

TEST_F(MrxNetCards, RemarkCards)
{
    // Between blocks: the remark card alone is skipped.
    Loop("/REM some text\n/NET\n\n/END\n");
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(d->INETZ, 1);
    EXPECT_EQ(d->NBAZAE[KEY_REM], 0);
    TearDown();
    SetUp();
    // In place of a blank card: one error, the card after it is the remark.
    Loop("/RED\nTEND   100.00\n/REM\n/KNO is the remark\n/END\n");
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(d->NBAZAE[KEY_REM], 1);
    EXPECT_EQ(d->NBAZAE[KEY_KNO], 0);
    EXPECT_EQ(d->NKARTE, 5);
    EXPECT_TRUE(Contains(log, kMissing + "                      BETR-ART  /RED    DA-KARTE     3"));
    EXPECT_EQ(Count(log, "/KNO"), 0);
}

} // namespace
