// The topology tables and the node order: end nodes as positions, element
// codes, the pipe rows of the nodes (checked against networkx on a
// generated network), the connection errors, and the numbers read from
// the node names (checked against Python) with their errors.
#include "MrxFixture.h"

#include "zlxmrx/MrxNodes.h"
#include "zlxmrx/MrxTopology.h"

#include "tests/support/Oracle.h"

#include <filesystem>
#include <random>
#include <sstream>

namespace {

using zlxtest::Contains;
using zlxtest::Count;
using zlxtest::PipeCard;

const std::string kFail = " *****FEHLER*****    ";

std::string Pipe(const std::string& a, const std::string& b)
{
    return PipeCard(a.c_str(), b.c_str(), "100", "100", "0.1") + "\n";
}

std::string Regulator(const char* inlet, const char* outlet)
{
    char card[64];
    std::snprintf(card, sizeof card, "%-4s %-4s %1s%8s%8s%8s\n", outlet, inlet, "P", "4.00",
                  "3.60", "0.50");
    return card;
}

// Reads the cards of one case, then runs the topology step and the
// numbering with the files still open.
class MrxTopology : public zlxtest::MrxRunFixture {
protected:
    void Read(const std::string& cards)
    {
        d = Started(cards + "/END\n");
        SetDefaults(*d);
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(CardLoop(*d, mCards), MrxNext::ProgramEnd);
        mConsole = ::testing::internal::GetCapturedStdout();
        ASSERT_EQ(d->NFEHL, 0) << MrxRunFixture::Read("MEROXA.LOG");
        d->IBA = 0;
    }
    // Tables filled directly, for element layouts the card readers refuse:
    // nodes by name, pipes and elements (valves) as pairs of names.
    void Fill(const std::vector<const char*>& nodes,
              const std::vector<std::pair<const char*, const char*>>& pipes,
              const std::vector<std::pair<const char*, const char*>>& valves)
    {
        d = Started();
        SetDefaults(*d);
        for (const char* name : nodes)
            d->KNAME[++d->NKNOT] = Word(name);
        for (const auto& [a, b] : pipes) {
            d->RKNA[++d->NROHR] = Word(a);
            d->RKNE[d->NROHR] = Word(b);
        }
        for (const auto& [a, b] : valves) {
            d->ELANF[++d->NELEM] = Word(a);
            d->ELEND[d->NELEM] = Word(b);
        }
        d->NELGRP[3] = d->NELEM;
    }
    void Build()
    {
        ::testing::internal::CaptureStdout();
        built = BuildTopology(*d);
        if (built)
            numbered = NumberNodes(*d);
        mConsole = ::testing::internal::GetCapturedStdout();
    }
    void End()
    {
        errors = d->NFEHL;
        status = CommonEnd(*d);
        log = MrxRunFixture::Read("MEROXA.LOG");
        listing = MrxRunFixture::Read("MEROXA.PRN");
    }
    int32_t Node(const char* name) const { return FindNode(*d, Word(name)); }
    std::vector<int32_t> Row(const char* name) const
    {
        const auto base = d->KNROHR.begin() + (NZMAX1 + 1) * (Node(name) - 1) + 1;
        return {base, base + NZMAX1 + 1};
    }

    std::unique_ptr<MrxData> d;
    bool built = false, numbered = false;
    int32_t errors = 0;
    int status = 0;
    std::string log, listing;
};

TEST_F(MrxTopology, PipeRowAndEndNodes)
{
    // Pipe 2 arrives at A, pipes 5 and 7 leave it.
    Read("/ROR\n" + Pipe("0001", "0002") + Pipe("0002", "000A") + Pipe("0003", "0004") +
         Pipe("0004", "0005") + Pipe("000A", "0006") + Pipe("0006", "0007") + Pipe("000A", "0008") +
         "\n");
    Build();
    End();
    EXPECT_TRUE(built);
    EXPECT_TRUE(numbered);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(Row("000A"), (std::vector<int32_t>{2, -5, -7, 0, 0, 0, 0, 0, 0, 0, 3}));
    EXPECT_EQ(Row("0001"), (std::vector<int32_t>{-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(d->ROKN[3], Node("0002"));
    EXPECT_EQ(d->ROKN[4], Node("000A"));
    // 0001..0008 number 1..8, 000A 10.
    std::vector<std::string> order;
    for (int32_t k = 1; k <= d->NKNOT; ++k)
        order.push_back(d->KNAME[d->KNFOLG[k]].Text());
    EXPECT_EQ(order, (std::vector<std::string>{"0001", "0002", "0003", "0004", "0005", "0006",
                                                "0007", "0008", "000A"}));
    EXPECT_EQ(d->KNFOLG[d->NKNOT + 1], 0);
}

TEST_F(MrxTopology, ElementCodes)
{
    // Valve 1 from F to G; valves 2 and 3 in series through M, valve 4 from
    // G to F: G and F join two valves each, M is the first such node.
    Fill({"A", "M", "B", "C", "D", "E", "F", "G"},
         {{"A", "B"}, {"C", "D"}, {"M", "E"}, {"E", "F"}, {"F", "G"}},
         {{"F", "G"}, {"B", "M"}, {"M", "C"}, {"G", "F"}});
    Build();
    End();
    EXPECT_TRUE(built);
    EXPECT_EQ(d->KNELEM[Node("A")], 0);
    EXPECT_EQ(d->KNELEM[Node("B")], -2);
    EXPECT_EQ(d->KNELEM[Node("M")], -2001);
    EXPECT_EQ(d->KNELEM[Node("C")], 3);
    EXPECT_EQ(d->KNELEM[Node("F")], -2002);
    EXPECT_EQ(d->KNELEM[Node("G")], -2003);
    EXPECT_EQ(d->ELKN[3], Node("B"));
    EXPECT_EQ(d->ELKN[4], Node("M"));
}

struct ConnectionCase {
    const char* name;
    std::string cards;
    int32_t errors;
    std::vector<std::string> lines;
};

TEST_F(MrxTopology, ConnectionErrors)
{
    std::string eleven = "/ROR\n";
    for (int k = 1; k <= 11; ++k)
        eleven += Pipe("A", "B" + std::to_string(k));
    const std::vector<ConnectionCase> cases = {
        {"no pipes", "/REG\n" + Regulator("A", "B") + "\n", 0,
         {kFail + "KEINE ROHRE EINGELESEN" + std::string(58, ' ') + "BETR-ART  /ICO\r\n"}},
        {"eleven pipes at a node", eleven + "\n", 1, {"FELDGRENZE NZMAX1"}},
        {"regulator outlet without pipe",
         "/ROR\n" + Pipe("A", "B") + "\n/REG\n" + Regulator("B", "C") + "\n", 1,
         {kFail + "REGLER   VON B    NACH C    NICHT IM NETZ * AM KNOTEN C    KEIN ROHR "
                  "ANGESCHL.  BETR-ART  /ICO\r\n"}},
    };
    for (const ConnectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        Read(c.cards);
        Build();
        EXPECT_FALSE(built);
        EXPECT_EQ(d->IBA, KEY_END);
        End();
        EXPECT_EQ(errors, c.errors);
        for (const std::string& line : c.lines)
            EXPECT_TRUE(Contains(log, line)) << line << "\n" << log;
        TearDown();
        SetUp();
    }
}

TEST_F(MrxTopology, StarWithoutPipe)
{
    Fill({"M", "A", "B", "C", "D"}, {{"A", "B"}, {"C", "D"}}, {{"B", "M"}, {"M", "C"}});
    Build();
    End();
    EXPECT_FALSE(built);
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(Contains(log, kFail + "KNOTEN  M    IST VENTILSTERN OHNE ROHRANSCHLUSS" +
                                  std::string(33, ' ') + "BETR-ART  /ICO\r\n"))
        << log;
}

TEST_F(MrxTopology, IsolatedNodesStopTheScanAtTheNextPipe)
{
    // The node cards put X and Y ahead of the pipe nodes: both are
    // reported, and the first pipe entry after them ends the scan.
    Read("/KNO\nX\nY\n\n/ROR\n" + Pipe("A", "B") + "\n");
    Build();
    End();
    EXPECT_FALSE(built);
    EXPECT_EQ(Count(log, "IST ISOLIERTER KNOTEN"), 2) << log;
    EXPECT_TRUE(Contains(log, kFail + "KNOTEN  X    IST ISOLIERTER KNOTEN"));
    EXPECT_EQ(errors, 2);
}

TEST_F(MrxTopology, NodeNumbers)
{
    const std::vector<std::pair<const char*, int32_t>> cases = {
        {"12  ", 4608}, {"0012", 18}, {"00FF", 255}, {"K1  ", 256}, {"N001", 1},
        {"A1  ", 41216}, {"FFFF", 65535}, {"XYZ ", 0}, {"abcd", 0}, {"    ", 0}, {"9G-F", 36879}};
    for (const auto& [name, number] : cases)
        EXPECT_EQ(NodeNumber(Word(name)), number) << name;
}

// Python reads every name of a set of the 4-character names as base 16
// with the same digit rule; the numbers must agree.
TEST_F(MrxTopology, NodeNumbersAgreeWithPython)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const std::string chars = "0123456789ABCDEFGZaf -.";
    std::vector<std::string> names;
    std::mt19937 random(7);
    for (int i = 0; i < 400; ++i) {
        std::string name;
        for (int k = 0; k < 4; ++k)
            name += chars[random() % chars.size()];
        names.push_back(name);
    }
    std::string list;
    for (const std::string& name : names)
        list += name + "|\n";
    const auto file = mScratch.write("names.txt", list);
    const std::string script =
        "import sys\n"
        "keep = '123456789ABCDEF'\n"
        "table = {c: (c if chr(c) in keep else ord('0')) for c in range(256)}\n"
        "for line in open(sys.argv[1]):\n"
        "    print(int(line[:4].translate(table), 16))\n";
    std::string out;
    ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython, "-c", script, file.string()}, out), 0);
    std::istringstream in(out);
    for (const std::string& name : names) {
        int32_t expected = -1;
        in >> expected;
        EXPECT_EQ(NodeNumber(Word(name)), expected) << name;
    }
}

struct NumberingCase {
    const char* name;
    std::string cards;
    int32_t errors;
    std::vector<std::string> lines;   // in log, listing and console
};

TEST_F(MrxTopology, NumberingErrorsEndTheRunAsFailed)
{
    const std::string limit = "FELDGRENZE NKMAX1";
    const auto line = [](int number) {
        char text[64];
        std::snprintf(text, sizeof text, " Fehler: Errechnete Knotennummer = %6d Maximum: 32767",
                      number);
        return std::string(text);
    };
    const std::vector<NumberingCase> cases = {
        {"above the limit", "/ROR\n" + Pipe("1", "FFFF") + "\n", 1, {line(65535)}},
        {"number 0", "/ROR\n" + Pipe("1", "XYZ") + "\n", 1, {line(0)}},
        {"small letters", "/ROR\n" + Pipe("abcd", "1") + "\n", 1, {line(0)}},
        {"two names, one number", "/ROR\n" + Pipe("K1", "2") + Pipe("2", "X1") + "\n", 1,
         {" Fehler: Knoten K1   und X1   haben dieselbe Knotennummer    256"}},
    };
    for (const NumberingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Read(c.cards);
        Build();
        EXPECT_TRUE(built);
        EXPECT_FALSE(numbered);
        const std::string console = mConsole;
        End();
        EXPECT_EQ(errors, c.errors);
        EXPECT_NE(status, 0);
        EXPECT_TRUE(std::filesystem::exists(ErrorFile()));
        EXPECT_TRUE(Contains(listing, "ACHTUNG: Fehler mit Programmabbruch"));
        for (const std::string& text : c.lines) {
            EXPECT_TRUE(Contains(log, text)) << text << "\n" << log;
            EXPECT_TRUE(Contains(listing, text)) << text;
            EXPECT_TRUE(Contains(console, text)) << text;
        }
        EXPECT_EQ(Contains(log, limit), c.errors == 1 && Contains(c.cards, "FFFF"));
        TearDown();
        SetUp();
    }
}

TEST_F(MrxTopology, SecondNumberingKeepsNothingStale)
{
    Read("/ROR\n" + Pipe("1", "2") + Pipe("2", "3") + "\n");
    Build();
    ASSERT_TRUE(numbered);
    EXPECT_EQ(d->KNFOLG[3], Node("3"));
    d->NKNOT = 2;
    EXPECT_TRUE(NumberNodes(*d));
    EXPECT_EQ(d->KNFOLG[2], Node("2"));
    EXPECT_EQ(d->KNFOLG[3], 0);
    End();
}

// networkx, given the same pipes as a directed multigraph, gives every
// node its pipes (-j out, +j in, by pipe number) and its degree; the rows
// must hold the same.
TEST_F(MrxTopology, PipeRowsAgreeWithNetworkx)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    std::mt19937 random(11);
    const int nodes = 150;
    std::vector<int> degree(nodes, 0);
    std::string cards = "/ROR\n", edges;
    const auto name = [](int k) {
        char text[8];
        std::snprintf(text, sizeof text, "N%03X", k + 1);
        return std::string(text);
    };
    int pipes = 0;
    for (int k = 0; k + 1 < nodes; ++k, ++pipes) {   // a chain: no node alone
        cards += Pipe(name(k), name(k + 1));
        edges += name(k) + " " + name(k + 1) + "\n";
        ++degree[k];
        ++degree[k + 1];
    }
    while (pipes < 320) {
        const int a = static_cast<int>(random() % nodes);
        const int b = static_cast<int>(random() % nodes);
        if (a == b || degree[a] == NZMAX1 || degree[b] == NZMAX1)
            continue;
        cards += Pipe(name(a), name(b));
        edges += name(a) + " " + name(b) + "\n";
        ++degree[a];
        ++degree[b];
        ++pipes;
    }
    Read(cards + "\n");
    Build();
    End();
    ASSERT_TRUE(built) << log;
    const auto file = mScratch.write("edges.txt", edges);
    const std::string script =
        "import sys, networkx as nx\n"
        "g = nx.MultiDiGraph()\n"
        "for j, line in enumerate(open(sys.argv[1]), 1):\n"
        "    a, b = line.split()\n"
        "    g.add_edge(a, b, key=j)\n"
        "for n in sorted(g.nodes):\n"
        "    row = [-k for _, _, k in g.out_edges(n, keys=True)]\n"
        "    row += [k for _, _, k in g.in_edges(n, keys=True)]\n"
        "    row.sort(key=abs)\n"
        "    print(n, g.degree(n), *row)\n";
    std::string out;
    ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython, "-c", script, file.string()}, out), 0);
    std::istringstream in(out);
    int compared = 0;
    for (std::string line; std::getline(in, line); ++compared) {
        std::istringstream fields(line);
        std::string node;
        int32_t count = 0;
        fields >> node >> count;
        const std::vector<int32_t> row = Row(node.c_str());
        EXPECT_EQ(row[NZMAX1], count) << node;
        for (int32_t r = 0; r < count; ++r) {
            int32_t entry = 0;
            fields >> entry;
            EXPECT_EQ(row[r], entry) << node;
        }
    }
    EXPECT_EQ(compared, nodes);
}

} // namespace

namespace {

// gfortran writes the numbering error line from the same format text.
TEST_F(MrxTopology, NumberingLineAsGfortranWritesIt)
{
    ZLX_REQUIRE_ORACLE("gfortran");
    const auto source = mScratch.write(
        "line.f90", "program line\n"
                    "  write(*, \"(/,' Fehler: Errechnete Knotennummer = ',I6,' Maximum:',I6)\") "
                    "65535, 32767\nend program line\n");
    const std::string exe = (mScratch / "line").string();
    std::string out;
    ASSERT_EQ(zlxtest::RunCapture({"gfortran", "-o", exe, source.string()}, out), 0) << out;
    ASSERT_EQ(zlxtest::RunCapture({exe}, out), 0);
    Read("/ROR\n" + Pipe("0001", "FFFF") + "\n");
    Build();
    End();
    const auto theirs = zlxtest::Lines(out);
    ASSERT_EQ(theirs.size(), 2u);
    EXPECT_TRUE(Contains(log, "\r\n" + theirs[1] + "\r\n")) << theirs[1] << "\n" << log;
}

} // namespace

#include "MrxGasCards.h"

namespace {

std::string SmallNetwork()
{
    return zlxtest::ScratchDir::read(std::filesystem::path(ZLX_MRX_TEST_DATA) / "gas-small.net");
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// A part of the network without a node of given pressure (a pipe island,
// or a branch behind a closed valve) is a counted error that names its
// first node and fails the run at the initial state; an open valve joins
// the branch to the feed, and a pressure feed of its own makes the island
// sound.
TEST_F(MrxTopology, EveryPartNeedsAGivenPressure)
{
    const std::string island = "K6   K5     150    3000.00.100\r\n";
    const std::string withIsland = Replaced(SmallNetwork(), island,
                                            island + "K7   K8     100    1000.00.100\r\n");
    zlxtest::GasCards closed = zlxtest::ElementNetwork();
    closed.network[closed.network.size() - 2] = "K5   K4   Z";
    zlxtest::GasCards open = zlxtest::ElementNetwork();
    struct Case {
        const char* what;
        std::string cards;
        const char* node;   // named in the error line, none when sound
    };
    const std::vector<Case> cases = {
        {"pipe island", withIsland, "K7"},
        {"island with a pressure feed",
         Replaced(withIsland, "K1        P  40.000\r\n",
                  "K1        P  40.000\r\nK7        P  10.000\r\n"),
         nullptr},
        {"branch behind a closed valve", closed.Head() + zlxtest::kElementStart + "/END\r\n", "K6"},
        {"branch behind an open valve", open.Head() + zlxtest::kElementStart + "/END\r\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(ErrorFile());
        const int status = Run(c.cards);
        const std::string log = MrxRunFixture::Read("MEROXA.LOG");
        const bool fails = c.node != nullptr;
        EXPECT_EQ(status, fails ? 1 : 0) << log << mConsole;
        EXPECT_EQ(std::filesystem::exists(ErrorFile()), fails);
        EXPECT_EQ(Contains(log, "OHNE KNOTEN MIT DRUCKVORGABE"), fails) << log;
        if (!fails)
            continue;
        const std::string line = std::string("NETZTEIL MIT KNOTEN ") + c.node +
                                 "   OHNE KNOTEN MIT DRUCKVORGABE";
        EXPECT_EQ(Count(log, line), 1) << log;
        EXPECT_TRUE(Contains(mConsole, line));
        EXPECT_TRUE(Contains(log, "P R O G R A M M A B B R U C H"));
        EXPECT_FALSE(Contains(log, "1. ITERATION"));
        EXPECT_TRUE(Contains(MrxRunFixture::Read("MEROXA.PRN"), "ACHTUNG: Fehler mit Programmabbruch"));
    }
}

} // namespace
