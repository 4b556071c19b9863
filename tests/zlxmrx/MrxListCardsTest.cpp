// The printout choices of the time loop: the node list /PVL, the pipe list
// /QVL and the regulator printout /RKV, with their blank, data and key
// cards in the places the blocks expect.
#include "MrxFixture.h"

namespace {

using zlxtest::Contains;
using zlxtest::Count;
using zlxtest::PipeCard;

const std::string kMissing = "BLANK-KARTE FEHLTE";
const std::string kPipeWarning = "NICHT VORHANDEN ODER MEHR ALS 12 ROHRE VORGEGEBEN";

// A chain of pipes N1-N2, N2-N3, ... N14-N15, a second pipe N1-N2 at the
// end (pipe 15), then the given blocks.
std::string Network(const std::string& blocks)
{
    std::string text = "/ROR\n";
    for (int k = 1; k < 15; ++k) {
        const std::string a = "N" + std::to_string(k);
        const std::string b = "N" + std::to_string(k + 1);
        text += PipeCard(a.c_str(), b.c_str(), "100", "100", "0.1") + "\n";
    }
    text += PipeCard("N1", "N2", "100", "100", "0.1") + "\n\n";
    return text + blocks + "/END\n";
}

// Sixteen names on a /PVL card, each in its five columns.
std::string NameCard(const std::vector<std::string>& names)
{
    std::string card;
    for (const std::string& name : names) {
        char field[8];
        std::snprintf(field, sizeof field, "%-4s ", name.c_str());
        card += field;
    }
    return card;
}

// A /QVL card naming two nodes.
std::string Pair(const std::string& a, const std::string& b)
{
    char card[16];
    std::snprintf(card, sizeof card, "%-4s %-4s\n", a.c_str(), b.c_str());
    return card;
}

class MrxListCards : public zlxtest::MrxNetFixture {
protected:
    std::vector<std::string> Nodes() const
    {
        std::vector<std::string> out;
        for (int32_t k = 1; k <= d->NPVL; ++k)
            out.push_back(Word(d->KNAME[d->KPVL[k]].Text()).Text());
        return out;
    }
    std::vector<int32_t> Pipes() const
    {
        return {d->KQVL.begin() + 1, d->KQVL.begin() + 1 + d->NQVL};
    }
};

struct NodeListCase {
    const char* name;
    std::string blocks;
    int32_t mode, errors;
    std::vector<std::string> nodes;
    std::vector<std::string> lines;
};

TEST_F(MrxListCards, NodeList)
{
    const std::vector<std::string> fourteen = {"N1", "XX", "N3", "N4", "N5", "N6", "N7", "N8",
                                               "N9", "YY", "N10", "N11", "N12", "N13", "N14",
                                               "N15"};
    const std::string echo = " " + NameCard({"", "N3", "N3"}) + std::string(65, ' ');
    const std::vector<NodeListCase> cases = {
        {"blank card: all nodes", "/PVL\n\n/REM x\n", 1, 0, {}, {}},
        {"first twelve nodes in card order", "/PVL\n" + NameCard(fourteen) + "\n\n", 2, 0,
         {"N1", "N3", "N4", "N5", "N6", "N7", "N8", "N9", "N10", "N11", "N12", "N13"}, {}},
        {"blank first field, a name twice", "/PVL\n" + NameCard({"", "N3", "N3"}) + "\n\n", 2, 0,
         {"N3", "N3"}, {echo}},
        {"no node named: echoed, all nodes", "/PVL\nQQQQ ZZZZ\n\n", 1, 0, {}, {" QQQQ ZZZZ"}},
        {"key card in place of the data card", "/PVL\n/RKV\n\n", 0, 1, {}, {kMissing}},
        {"a later block empties the list at a key card",
         "/PVL\nN2\n\n/PVL\n/RKV\n\n", 2, 1, {}, {kMissing}},
    };
    for (const NodeListCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Loop(Network(c.blocks)), MrxNext::ProgramEnd);
        EXPECT_EQ(errors, c.errors);
        EXPECT_EQ(d->IPVL, c.mode);
        std::vector<std::string> nodes;
        for (const std::string& name : c.nodes)
            nodes.push_back(Word(name).Text());
        EXPECT_EQ(Nodes(), nodes);
        for (const std::string& line : c.lines)
            EXPECT_TRUE(Contains(log, line)) << line << "\n" << log;
        EXPECT_EQ(Count(log, "WARNUNG"), 1);   // the parallel pipes only
        TearDown();
        SetUp();
    }
}

TEST_F(MrxListCards, NodeListAfterItsCardIsAKeyCard)
{
    // The card after the data card is read by the card loop as a key card.
    Loop(Network("/PVL\nN2\nN3\n\n"));
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(d->IPVL, 2);
    EXPECT_EQ(Nodes(), std::vector<std::string>{"N2  "});
    EXPECT_TRUE(Contains(log, "BETR-ART-NAME N3   UNBEKANNT"));
}

struct PipeListCase {
    const char* name;
    std::string blocks;
    int32_t mode, errors, warnings;
    std::vector<int32_t> pipes;
};

TEST_F(MrxListCards, PipeList)
{
    std::string thirteen = "/QVL\n";
    for (int k = 1; k < 13; ++k)
        thirteen += Pair("N" + std::to_string(k + 1), "N" + std::to_string(k + 2));
    const std::vector<PipeListCase> cases = {
        {"blank card: all pipes", "/QVL\n\n", 1, 0, 0, {}},
        {"parallel pipes, both directions", "/QVL\nN1   N2\nN2   N1\n\n", 2, 0, 0, {1, 15, 1, 15}},
        {"one pipe", "/QVL\nN4   N3\n\n", 2, 0, 0, {3}},
        {"unknown node", "/QVL\nN4   QQ\n\n", 1, 0, 1, {}},
        {"second name blank", "/QVL\nN4\n\n", 1, 0, 1, {}},
        {"same node twice", "/QVL\nN4   N4\n\n", 1, 0, 1, {}},
        {"nodes not joined", "/QVL\nN1   N3\n\n", 1, 0, 1, {}},
        {"blank first field ends the block", "/QVL\n     N3\n", 1, 0, 0, {}},
        {"thirteenth pipe", thirteen + "N1   N2\nN9   N1\n\n", 2, 0, 2,
         {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {"key card keeps the pipes found", "/QVL\nN2   N3\n/RKV\n\n", 2, 1, 0, {2}},
    };
    for (const PipeListCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Loop(Network(c.blocks)), MrxNext::ProgramEnd);
        EXPECT_EQ(errors, c.errors);
        EXPECT_EQ(d->IQVL, c.mode);
        EXPECT_EQ(Pipes(), c.pipes);
        EXPECT_EQ(Count(log, kPipeWarning), c.warnings) << log;
        TearDown();
        SetUp();
    }
}

TEST_F(MrxListCards, PipeWarningNamesTheCard)
{
    Loop(Network("/QVL\nN4   QQ\n\n"));
    EXPECT_TRUE(Contains(log, "\r\n N4   QQ   \r\n")) << log;
    EXPECT_TRUE(Contains(log, " *****WARNUNG****    ROHR N4   QQ   " + kPipeWarning +
                                  "                BETR-ART  /QVL    DA-KARTE    19\r\n"))
        << log;
}

TEST_F(MrxListCards, PipeListWithoutNodes)
{
    Loop("/QVL\nN1   N2\nN2   N3\n\n/END\n");
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(d->IQVL, 1);
    EXPECT_EQ(Count(log, kPipeWarning), 2);
}

struct RegulatorCase {
    const char* name;
    std::string cards;
    int32_t mode, errors;
    std::vector<std::string> lines;
};

TEST_F(MrxListCards, RegulatorPrintout)
{
    const std::string warn = " *****WARNUNG****    BETR-ART  ERWARTET KEINE DATEN * DATENKARTE MIT "
                             "KENNUNG ";
    const std::vector<RegulatorCase> cases = {
        {"blank card", "/RKV\n\n/END\n", 1, 0, {}},
        {"data card ignored", "/RKV\nABCD\n/END\n", 1, 0,
         {"\r\n\r\n ABCD\r\n", warn + "ABCD IGNORIERT          BETR-ART  /RKV    DA-KARTE     2\r\n"}},
        {"key card", "/RKV\n/NET\n\n/END\n", 0, 1, {warn + "/NET IGNORIERT", kMissing}},
    };
    for (const RegulatorCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Loop(c.cards), MrxNext::ProgramEnd);
        EXPECT_EQ(errors, c.errors);
        EXPECT_EQ(d->IRKV, c.mode);
        for (const std::string& line : c.lines)
            EXPECT_TRUE(Contains(log, line)) << line << "\n" << log;
        TearDown();
        SetUp();
    }
}

} // namespace
