// A card file laid out as the main program's card writer writes it (node
// numbers as names, its value columns, a pressure-node line, the ZETA and
// VERS lines, its norm profiles of hourly factors and a height for every
// node) is read with no message but the warning for ZETA and the one for
// the reference height, which the writer never marks.
#include "MrxFixture.h"

namespace {

using zlxtest::Contains;
using zlxtest::Count;

class MrxWriterSample : public zlxtest::MrxRunFixture {};

TEST_F(MrxWriterSample, ReadsWithOnlyTheZetaAndReferenceHeightWarnings)
{
    const std::string cards =
        zlxtest::ScratchDir::read(std::filesystem::path(ZLX_MRX_TEST_DATA) / "writer-sample.net");
    ASSERT_FALSE(cards.empty());
    EXPECT_EQ(Run(cards), 0);
    const std::string log = Read("MEROXA.LOG");
    EXPECT_EQ(Count(log, "*****FEHLER"), 0) << log;
    EXPECT_EQ(Count(log, "*****WARNUNG"), 2) << log;
    EXPECT_TRUE(Contains(log, "KENNUNG ZETA UNBEKANNT * DATENKARTE IGNORIERT"));
    EXPECT_TRUE(Contains(log, "KEINE REFERENZHOEHE GEGEBEN.-MINIMALE HOEHE WIRD VERWENDET (=  95.)."));
    EXPECT_TRUE(Contains(log, "\r\n HAUS1    1.500"));
    EXPECT_FALSE(std::filesystem::exists(ErrorFile()));
}

} // namespace
