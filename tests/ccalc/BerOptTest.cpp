// The network optimisation through the calculation manager, over a
// pipe-type catalogue and a limits table that ogr2ogr writes from CSV: the
// selected catalogue rows, the parameters of grouped pipes, the limits of
// MINMAX.DBF, the enumeration's order and its limit, the cheapest types
// that a brute-force count in Python finds, the same search for the same
// data, the markers of limits that every candidate broke, and the
// failures that end the run.
#include "calc/CCALC/BerDbf.h"
#include "calc/CCALC/BerOpt.h"
#include "calc/CCALC/BerSeams.h"
#include "calc/CCALC/CalcData.h"
#include "calc/CCALC/SolverCommon.h"
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "tests/ccalc/SolverFixture.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string gCatalog;
std::string gRestart;
const char* CatalogPath()
{
    return gCatalog.c_str();
}
std::string RestartPath()
{
    return gRestart;
}

// A chain of nodes 1 .. n + 1 joined by n pipes: node 1 holds 4 bar and
// feeds, every other node draws 5 m3/h. Every pipe is marked for the
// optimisation.
struct ChainNet {
    explicit ChainNet(int32_t pipes, int32_t nodes = 0)
    {
        if (nodes == 0)
            nodes = pipes + 1;
        const size_t n = static_cast<size_t>(nodes);
        const size_t l = static_cast<size_t>(pipes);
        p.assign(n, 0.0f);
        p[0] = 4.0f;
        qe.assign(n, -5.0f);
        qe[0] = 0.0f;
        for (auto* v : {&t, &gh, &b, &feuchte, &tmin, &tmax, &tmed, &tmess})
            v->assign(n, 0.0f);
        kni.assign(n, 0);
        kni[0] = 3;
        iknum.assign(n, 0);
        abgaenge.assign(n, 0);
        for (auto* v : {&q, &ze, &wdz, &qw, &lkond, &ploss, &optval, &conprice, &diaprice})
            v->assign(l, 0.0f);
        rol.assign(l, 100.0f);
        dr.assign(l, 100.0f);
        rh.assign(l, 0.1f);
        fl.assign(l, 0.00785f);
        sni.assign(l, 0x100);
        sni2.assign(l, 0);
        isnum.assign(l, 0);
        opttyp.assign(l, 0);
        trasse.assign(l, 0);
        for (int32_t j = 0; j < pipes; ++j) {
            knoa.push_back(std::min(j + 1, nodes));
            knob.push_back(std::min(j + 2, nodes));
        }
        cd = std::make_unique<CCalcData>();
        CCalcData& c = *cd;
        c.structsize = kCalcDataStructSize;
        c.nkmax = nodes;
        c.lmax = pipes;
        c.llei = pipes;
        c.q = q.data();
        c.rol = rol.data();
        c.dr = dr.data();
        c.rh = rh.data();
        c.ze = ze.data();
        c.fl = fl.data();
        c.sni = sni.data();
        c.sni2 = sni2.data();
        c.knoa = knoa.data();
        c.knob = knob.data();
        c.wdz = wdz.data();
        c.qw = qw.data();
        c.lkond = lkond.data();
        c.isnum = isnum.data();
        c.p = p.data();
        c.qe = qe.data();
        c.t = t.data();
        c.gh = gh.data();
        c.b = b.data();
        c.kni = kni.data();
        c.iknum = iknum.data();
        c.feuchte = feuchte.data();
        c.tmin = tmin.data();
        c.tmax = tmax.data();
        c.tmed = tmed.data();
        c.tmess = tmess.data();
        c.abgaenge = abgaenge.data();
        c.ploss = ploss.data();
        c.optval = optval.data();
        c.opttyp = opttyp.data();
        c.conprice = conprice.data();
        c.diaprice = diaprice.data();
        c.acfld[0] = {"TRASSE", trasse.data(), pipes, 10};
        gen.Medi = 'W';
        gen.RHON = 1000;
        gen.ETA = 1000;
        gen.PATM = 1.01325f;
        gen.TEMP = 10;
        gen.NEUSTART = 'J';
        gen.NLEI = 3;
        gen.LAM = 1;
        gen.IPR = 1;
        gen.IMAX = 50;
        gen.TOLP = 1e-6f;
        gen.TOLQ = 1e-5f;
        gen.QFAK = 1.0f;
        gen.RAU = 0.05f;
        gen.OPTIDIA = 'J';
        gen.DIFFDIA = 'J';
        gen.GENETIC = 'N';
        std::strcpy(gen.NetName, "OPTNETZ");
        // Gauge pressures between 0.5 and 10 bar, no velocity limits.
        limits[1][0] = 10.0f;
        limits[1][1] = 0.5f;
        gen.MinMax = limits;
        gen.MinMaxCount = 16;
    }

    std::vector<float> q, rol, dr, rh, ze, fl, wdz, qw, lkond, ploss, optval, conprice, diaprice;
    std::vector<int16_t> sni, sni2, isnum, opttyp;
    std::vector<int32_t> knoa, knob, trasse;
    std::vector<float> p, qe, t, gh, b, feuchte, tmin, tmax, tmed, tmess;
    std::vector<int16_t> kni, iknum, abgaenge;
    float limits[16][2] = {};
    std::unique_ptr<CCalcData> cd;
    GenFileParams gen;
};

// Catalogue rows: number, diameter, roughness, selection, price.
struct Row {
    int nr;
    double di, rau;
    const char* sel;
    double price;
};

const std::vector<Row> kRows = {
    {101, 80.0, 0.1, "J", 50.0},  {102, 100.0, 0.1, "t", 20.0}, {103, 150.0, 0.0, "T", 35.0},
    {104, 200.0, 0.2, "y", 60.0}, {105, 250.0, 0.1, "N", 10.0},
};

class Optimisation : public zlxtest::SolverFixture {
protected:
    void SetUp() override
    {
        SolverFixture::SetUp();
        gCatalog = File("ROHRTYP.DBF");
        gRestart = File("OPTNETZ.RST");
        SetOptFileHooks(&CatalogPath, &RestartPath);
        mOldCwd = fs::current_path();
    }
    void TearDown() override
    {
        fs::current_path(mOldCwd);
        SetOptFileHooks(nullptr, nullptr);
        SolverFixture::TearDown();
    }

    std::string Tmp(const char* name) const { return (gApplSetup.TEMPDir / name).string(); }
    std::string Read(const char* name) const
    {
        std::ifstream in(Tmp(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static std::string TextOf(int text)
    {
        std::string f = GetStr1(text);
        const size_t a = f.find('\'');
        const size_t b = f.find('\'', a + 1);
        return f.substr(a + 1, b - a - 1);
    }

    // Writes a dBASE table from CSV with ogr2ogr (types from the .csvt).
    void Table(const std::string& name, const std::string& csv, const std::string& csvt)
    {
        const fs::path dir = fs::path(File("ogr")) / name;
        fs::create_directories(dir);
        std::ofstream(dir / "t.csv") << csv;
        std::ofstream(dir / "t.csvt") << csvt;
        std::string out;
        ASSERT_EQ(zlxtest::RunCapture({"ogr2ogr", "-f", "ESRI Shapefile", (dir / "out").string(),
                                       (dir / "t.csv").string()},
                                      out),
                  0)
            << out;
        fs::rename(dir / "out" / "t.dbf", File(name));
    }

    void Catalogue(const std::vector<Row>& rows)
    {
        std::ostringstream csv;
        csv << "NR,NAME,PN,X4,X5,DI,X7,X8,RAU,SEL,PREIS\n";
        for (const Row& r : rows)
            csv << r.nr << ",DN" << r.di << ",16,0,0," << r.di << ",0,0," << r.rau << "," << r.sel << ","
                << r.price << "\n";
        Table("ROHRTYP.DBF", csv.str(),
              "\"Integer(6)\",\"String(5)\",\"String(8)\",\"Integer(2)\",\"Integer(2)\",\"Real(8.2)\","
              "\"Integer(2)\",\"Integer(2)\",\"Real(8.3)\",\"String(1)\",\"Real(10.2)\"\n");
    }

    fs::path mOldCwd;
};

TEST_F(Optimisation, CatalogueRowsSelectedByTheirMark)
{
    ZLX_REQUIRE_ORACLE("ogr2ogr");
    ASSERT_NO_FATAL_FAILURE(Catalogue({{1, 80, 0.1, "J", 1}, {2, 90, 0.1, "t", 2}, {3, 100, -1, "T", 3},
                                       {4, 110, 0.1, "j", 4}, {5, 120, 0.1, "Y", 5}, {6, 130, 0, "y", 6},
                                       {7, 140, 0.1, "N", 7}, {8, 150, 0.1, "n", 8}}));
    gBerCom.rau = 0.07;
    std::vector<OptOption> options;
    int32_t status = -1;
    ReadOptionTable(gCatalog.c_str(), options, status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(options.size(), 5u);
    const int records[] = {1, 3, 4, 5, 6};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(options[i].record, records[i]);
        EXPECT_EQ(options[i].value, records[i]);
        EXPECT_EQ(options[i].price, records[i]);
        EXPECT_EQ(options[i].pn, 16.0);
        EXPECT_EQ(options[i].dr, 70.0 + 10.0 * records[i]);
    }
    EXPECT_EQ(options[1].rough, 0.07); // -1 becomes the default
    EXPECT_EQ(options[4].rough, 0.07); // so does 0
    EXPECT_EQ(options[0].rough, 0.1);
    EXPECT_EQ(f_isopen(8), 0);
}

TEST_F(Optimisation, GroupsOfEqualRouteShareAParameter)
{
    const std::vector<int16_t> sni = {0, 0x100, 0x100, 0x100, 0x100, 0};
    const std::vector<int32_t> trasse = {7, 3, 7, 0, 5};
    std::vector<int32_t> param;
    EXPECT_EQ(AssignParameters(5, sni.data(), trasse.data(), 5, true, param), 3);
    EXPECT_EQ(param, (std::vector<int32_t>{0, 2, 1, 2, 3, 0}));
    EXPECT_EQ(AssignParameters(5, sni.data(), trasse.data(), 5, false, param), 1);
    EXPECT_EQ(param, (std::vector<int32_t>{0, 1, 1, 1, 1, 0}));
    // Without the route field every optimised pipe is its own parameter.
    EXPECT_EQ(AssignParameters(5, sni.data(), nullptr, 0, true, param), 4);
    EXPECT_EQ(param, (std::vector<int32_t>{0, 1, 2, 3, 4, 0}));
}

TEST_F(Optimisation, LimitsFromTheFirstRecordOfMinMax)
{
    ZLX_REQUIRE_ORACLE("ogr2ogr");
    std::string head, types, row1, row2;
    for (int f = 1; f <= 26; ++f) {
        head += (f > 1 ? "," : "") + std::string("F") + std::to_string(f);
        types += (f > 1 ? "," : "") + std::string("\"Real(10.3)\"");
        row1 += (f > 1 ? "," : "") + std::to_string(f * 1.5);
        row2 += (f > 1 ? "," : "") + std::string("99");
    }
    ASSERT_NO_FATAL_FAILURE(Table("MINMAX.DBF", head + "\n" + row1 + "\n" + row2 + "\n", types + "\n"));
    fs::current_path(mScratch.path());
    ASSERT_NO_FATAL_FAILURE(OpenLogUnits());
    CCalcData cd;
    ReadMinMaxLimits(cd);
    ASSERT_EQ(cd.status, 0);
    const SolverCommon& c = gBerCom;
    EXPECT_DOUBLE_EQ(c.limPMin, 1.5);
    EXPECT_DOUBLE_EQ(c.limPMax, 3.0);
    EXPECT_DOUBLE_EQ(c.limVMin, 16.5);
    EXPECT_DOUBLE_EQ(c.limVMax, 18.0);
    EXPECT_DOUBLE_EQ(c.limTMin, 22.5 + 273.15);
    EXPECT_DOUBLE_EQ(c.limTMax, 24.0 + 273.15);
    EXPECT_DOUBLE_EQ(c.limDpMin, 34.5);
    EXPECT_DOUBLE_EQ(c.limDpMax, 36.0);
    EXPECT_EQ(c.dataFileErrorFlag, 0);
    EXPECT_EQ(f_isopen(8), 0);

    // A table with only 20 fields fails at field 23.
    std::string shortHead, shortTypes, shortRow;
    for (int f = 1; f <= 20; ++f) {
        shortHead += (f > 1 ? "," : "") + std::string("F") + std::to_string(f);
        shortTypes += (f > 1 ? "," : "") + std::string("\"Real(10.3)\"");
        shortRow += (f > 1 ? "," : "") + std::string("1");
    }
    fs::remove(File("MINMAX.DBF"));
    ASSERT_NO_FATAL_FAILURE(Table("MINMAX.DBF", shortHead + "\n" + shortRow + "\n", shortTypes + "\n"));
    ReadMinMaxLimits(cd);
    EXPECT_EQ(cd.status, 5);
    EXPECT_EQ(c.dataFileErrorFlag, 1);
    EXPECT_EQ(f_isopen(8), 0);

    // No table: its text and status 5.
    fs::remove(File("MINMAX.DBF"));
    ReadMinMaxLimits(cd);
    EXPECT_EQ(cd.status, 5);
    f_close(10, "");
    EXPECT_NE(zlxtest::ScratchDir::read(File("BER.LOG")).find(TextOf(15400)), std::string::npos);
}

TEST_F(Optimisation, MissingLimitsEndTheManagersRun)
{
    fs::current_path(mScratch.path());
    ChainNet net(1);
    net.gen.MinMax = nullptr;
    ASSERT_EQ(bermanc(net.cd.get(), &net.gen, 0), 0);
    EXPECT_EQ(net.cd->status, 5);
    const std::string log = Read("BER.LOG");
    EXPECT_NE(log.find(TextOf(15400)), std::string::npos) << log;
    EXPECT_NE(log.find(TextOf(15219)), std::string::npos) << log;
    EXPECT_TRUE(BerLastRunFailed());
}

// The costs of every combination, counted in Python: the cheapest one
// and its cost, "option option ... cost".
std::string BruteForce(const std::vector<Row>& rows, const ChainNet& net)
{
    std::ostringstream prog;
    prog << "import itertools\n"
         << "opts = [";
    for (const Row& r : rows)
        if (std::strchr("JjTYy", r.sel[0]))
            prog << "(" << r.price << "," << r.di << "),";
    prog << "]\nrol = [";
    for (float v : net.rol)
        prog << v << ",";
    prog << "]\ncon = [";
    for (float v : net.conprice)
        prog << v << ",";
    prog << "]\ndia = [";
    for (float v : net.diaprice)
        prog << v << ",";
    prog << "]\n"
         << "best = None\n"
         << "for combo in itertools.product(range(len(opts)), repeat=len(rol)):\n"
         << "    cost = sum(opts[i][0]*rol[k] + con[k]*rol[k] + dia[k]*rol[k]*opts[i][1] for k, i in enumerate(combo))\n"
         << "    if best is None or cost < best[1]: best = (combo, cost)\n"
         << "print(' '.join(str(i + 1) for i in best[0]), '%.6g' % best[1])\n";
    std::string out;
    EXPECT_EQ(zlxtest::RunCapture({zlxtest::kPython, "-c", prog.str()}, out), 0) << out;
    return out.substr(0, out.find('\n'));
}

// Generations after which the search without elitism has lost its best
// individual.
constexpr int32_t kLostBestGenerations = 6;

// The best fitness that ga.out reports.
double BestFitness(const std::string& ga)
{
    const std::string label = "Beste Fitness:";
    const size_t at = ga.rfind(label);
    return at == std::string::npos ? 0.0 : std::strtod(ga.c_str() + at + label.size(), nullptr);
}

TEST_F(Optimisation, EnumerationFindsTheCheapestTypesInItsOrder)
{
    ZLX_REQUIRE_ORACLE("ogr2ogr");
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    ASSERT_NO_FATAL_FAILURE(Catalogue(kRows));
    ChainNet net(2);
    net.gen.IPR = 4;
    net.conprice = {2.0f, 5.0f};
    net.diaprice = {0.0f, 0.1f};
    const std::string oracle = BruteForce(kRows, net);
    ASSERT_EQ(bermanc(net.cd.get(), &net.gen, 0), 0);
    EXPECT_EQ(net.cd->status, 0) << Read("BER.LOG");
    // The candidates in odometer order, one per generation.
    const std::string log = Read("BER.LOG");
    std::vector<int> opts;
    for (size_t at = log.find(" Option"); at != std::string::npos; at = log.find(" Option", at + 1))
        opts.push_back(std::atoi(log.c_str() + at + 7));
    const std::vector<int> order = {1, 1, 2, 1, 3, 1, 1, 2, 2, 2, 3, 2, 1, 3, 2, 3, 3, 3};
    EXPECT_EQ(opts, order);
    // The result is the cheapest combination the brute force found.
    std::istringstream in(oracle);
    int o1 = 0, o2 = 0;
    double cost = 0.0;
    in >> o1 >> o2 >> cost;
    const int recordOf[] = {0, 1, 3, 4};
    EXPECT_EQ(net.opttyp[0], recordOf[o1]);
    EXPECT_EQ(net.opttyp[1], recordOf[o2]);
    EXPECT_EQ(net.optval[0], 100 + recordOf[o1]);
    const std::string ga = Read("ga.out");
    EXPECT_NEAR(BestFitness(ga), -cost, 1e-4 * cost) << ga;
    // Roughness 0 in the catalogue became the network's default.
    if (recordOf[o1] == 3) {
        EXPECT_FLOAT_EQ(net.rh[0], 0.05f);
    }
    EXPECT_EQ(ga.rfind("\n ZOLVEX Netz-Optimierung\n Datum/Zeit: ", 0), 0u);
    EXPECT_FALSE(BerLastRunFailed());
    // The manager calculated the chosen types afterwards.
    EXPECT_GT(net.q[1], 4.9f);
}

TEST_F(Optimisation, GeneticSearchFindsTheOptimumAndRepeatsItself)
{
    ZLX_REQUIRE_ORACLE("ogr2ogr");
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    ASSERT_NO_FATAL_FAILURE(Catalogue(kRows));
    auto run = [&](ChainNet& net) {
        net.gen.GENETIC = 'J';
        net.gen.MAXGEN = 20;
        net.gen.IELITE = 1;
        net.gen.PCROSS = 0.7f;
        net.conprice = {2.0f, 5.0f, 1.0f};
        net.diaprice = {0.0f, 0.1f, 0.3f};
        net.trasse = {0, 4, 4};
        EXPECT_EQ(bermanc(net.cd.get(), &net.gen, 0), 0);
        EXPECT_EQ(net.cd->status, 0) << Read("BER.LOG");
        // Without the date and the run time, the logs are the same.
        std::istringstream in(Read("ga.out"));
        std::string kept;
        for (std::string line; std::getline(in, line);)
            if (line.find("Datum/Zeit") == std::string::npos && line.find(TextOf(15234)) == std::string::npos)
                kept += line + "\n";
        return kept;
    };
    ChainNet first(3);
    const std::string ga1 = run(first);
    ChainNet second(3);
    const std::string ga2 = run(second);
    EXPECT_EQ(ga1, ga2);
    EXPECT_TRUE(fs::exists(gRestart));

    // Pipes 2 and 3 share route 4: one parameter, one type.
    EXPECT_EQ(first.opttyp[1], first.opttyp[2]);
    // Two parameters: the brute force over (pipe 1, pipes 2 and 3).
    std::string out;
    const std::string oracle = [&] {
        std::ostringstream p;
        p << "opts = [(50,80,1),(35,150,3),(60,200,4)]\n"
          << "best = min(((a[0]*100 + 2*100) + (b[0]*100 + 5*100 + 0.1*100*b[1]) + (b[0]*100 + 1*100 + 0.3*100*b[1]), a[2], b[2])"
          << " for a in opts for b in opts)\n"
          << "print(best[0], best[1], best[2])\n";
        EXPECT_EQ(zlxtest::RunCapture({zlxtest::kPython, "-c", p.str()}, out), 0) << out;
        return out;
    }();
    std::istringstream in(oracle);
    double cost = 0.0;
    int r1 = 0, r2 = 0;
    in >> cost >> r1 >> r2;
    EXPECT_EQ(first.opttyp[0], r1);
    EXPECT_EQ(first.opttyp[1], r2);
    EXPECT_NEAR(BestFitness(Read("ga.out")), -cost, 1e-4 * cost);
}

// Three pipes of 300 m in series from the 4 bar feed, 40 m3/h drawn at
// each further node, Colebrook's law; the cheapest types break the lower
// pressure limit of 0.5 bar.
const std::vector<Row> kSeriesRows = {
    {1, 80.0, 0.1, "J", 10.0}, {2, 100.0, 0.1, "J", 20.0}, {3, 150.0, 0.1, "J", 35.0}, {4, 200.0, 0.1, "J", 60.0}};

void SeriesNet(ChainNet& net)
{
    net.rol.assign(3, 300.0f);
    for (size_t k = 1; k < net.qe.size(); ++k)
        net.qe[k] = -40.0f;
    net.gen.LAM = 5;
}

// The cheapest series types whose node pressures all stay at 0.5 bar or
// above, every candidate's pressures from Darcy-Weisbach and the exact
// Colebrook factor of python3-fluids: "option option option cost".
std::string SeriesBruteForce()
{
    const std::string prog =
        "import itertools, math\n"
        "from fluids.friction import Colebrook\n"
        "opts = [(10, 80), (20, 100), (35, 150), (60, 200)]\n"
        "flows = [120, 80, 40]\n"
        "best = None\n"
        "for combo in itertools.product(range(4), repeat=3):\n"
        "    p, ok = 4.0, True\n"
        "    for k, i in enumerate(combo):\n"
        "        d = opts[i][1] / 1000.0\n"
        "        v = flows[k] / 3600.0 / (math.pi * d * d / 4)\n"
        "        f = Colebrook(v * d / 1e-6, 0.1e-3 / d)\n"
        "        p -= f * 300 / d * 1000 * v * v / 2 / 1e5\n"
        "        ok = ok and p >= 0.5\n"
        "    cost = sum(opts[i][0] * 300 for i in combo)\n"
        "    if ok and (best is None or cost < best[1]): best = (combo, cost)\n"
        "print(' '.join(str(i + 1) for i in best[0]), best[1])\n";
    std::string out;
    const int rc = zlxtest::RunCapture({zlxtest::kPython, "-c", prog}, out);
    if (rc != 0 && !zlxtest::InCI())
        return "";
    EXPECT_EQ(rc, 0) << out;
    return out.substr(0, out.find('\n'));
}

// The catalogue rows the run applied and what they cost.
double AppliedCost(const ChainNet& net)
{
    double cost = 0.0;
    for (size_t k = 0; k < net.opttyp.size(); ++k)
        cost += kSeriesRows[static_cast<size_t>(net.opttyp[k] - 1)].price * net.rol[k];
    return cost;
}

TEST_F(Optimisation, TheCheapestTypesThatKeepThePressureLimit)
{
    ZLX_REQUIRE_ORACLE("ogr2ogr");
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const std::string oracle = SeriesBruteForce();
    if (oracle.empty())
        GTEST_SKIP() << "python3-fluids is not installed";
    std::istringstream in(oracle);
    int o[3] = {};
    double cost = 0.0;
    in >> o[0] >> o[1] >> o[2] >> cost;
    // The cheapest types leave the last node below 0.5 bar; 150, 150 and
    // 80 mm do not.
    EXPECT_EQ(oracle, "3 3 1 24000");
    ASSERT_NO_FATAL_FAILURE(Catalogue(kSeriesRows));
    for (bool genetic : {false, true}) {
        ChainNet net(3);
        SeriesNet(net);
        if (genetic) {
            net.gen.GENETIC = 'J';
            net.gen.MAXGEN = 20;
            net.gen.IELITE = 1;
            net.gen.PCROSS = 0.7f;
        }
        ASSERT_EQ(bermanc(net.cd.get(), &net.gen, 0), 0);
        EXPECT_EQ(net.cd->status, 0) << Read("BER.LOG");
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(net.opttyp[static_cast<size_t>(k)], o[k]) << "pipe " << k + 1 << (genetic ? " genetic" : "");
        EXPECT_NEAR(BestFitness(Read("ga.out")), -cost, 1e-4 * cost) << (genetic ? "genetic" : "");
        // The final run with the chosen types keeps every node above the limit.
        for (size_t k = 1; k < 4; ++k)
            EXPECT_GE(net.p[k], 0.5f) << "node " << k + 1;
    }
}

// The best fitness of each generation that text 15300 reports.
std::vector<double> GenerationBests(const std::string& ga)
{
    const std::string label = "beste Fitness der Generation";
    std::vector<double> out;
    for (size_t at = ga.find(label); at != std::string::npos; at = ga.find(label, at + 1))
        out.push_back(std::strtod(ga.c_str() + at + label.size(), nullptr));
    return out;
}

TEST_F(Optimisation, WithoutElitismTheOverallBestIsApplied)
{
    ZLX_REQUIRE_ORACLE("ogr2ogr");
    ASSERT_NO_FATAL_FAILURE(Catalogue(kSeriesRows));
    ChainNet net(3);
    SeriesNet(net);
    net.gen.GENETIC = 'J';
    net.gen.MAXGEN = kLostBestGenerations;
    net.gen.IELITE = 0;
    net.gen.PCROSS = 0.7f;
    net.gen.IUNIFORM = 1;
    ASSERT_EQ(bermanc(net.cd.get(), &net.gen, 0), 0);
    EXPECT_EQ(net.cd->status, 0) << Read("BER.LOG");
    const std::string ga = Read("ga.out");
    const double best = BestFitness(ga);
    const std::vector<double> bests = GenerationBests(ga);
    ASSERT_EQ(bests.size(), static_cast<size_t>(kLostBestGenerations)) << ga;
    // The run lost its best individual: the last generation's best is worse.
    ASSERT_LT(bests.back(), best) << ga;
    EXPECT_NEAR(AppliedCost(net), -best, 1e-4 * -best) << ga;
}

TEST_F(Optimisation, LimitsBrokenByEveryCandidateAreReported)
{
    ZLX_REQUIRE_ORACLE("ogr2ogr");
    ASSERT_NO_FATAL_FAILURE(Catalogue(kRows));
    ChainNet net(2);
    net.limits[1][0] = 1.0f; // every consumer node is above 1 bar gauge
    ASSERT_EQ(bermanc(net.cd.get(), &net.gen, 0), 0);
    EXPECT_EQ(net.cd->status, 0);
    const std::string txt = Read("BER.TXT");
    EXPECT_NE(txt.find(TextOf(15419)), std::string::npos) << txt;
    EXPECT_EQ(txt.find(TextOf(15418)), std::string::npos);
    for (int t : {15421, 15422, 15423, 15415, 15416})
        EXPECT_EQ(txt.find(TextOf(t)), std::string::npos) << t;
    // The penalties: each candidate's fitness lies far below its cost.
    EXPECT_LT(BestFitness(Read("ga.out")), -1e6);
}

TEST_F(Optimisation, RunsThatCannotStartEndWithTheirText)
{
    ZLX_REQUIRE_ORACLE("ogr2ogr");
    // No selected row.
    ASSERT_NO_FATAL_FAILURE(Catalogue({{1, 80, 0.1, "t", 1}, {2, 90, 0.1, "N", 2}}));
    ChainNet none(1);
    ASSERT_EQ(bermanc(none.cd.get(), &none.gen, 0), 0);
    EXPECT_EQ(none.cd->status, 5);
    EXPECT_NE(Read("BER.TXT").find(TextOf(15287)), std::string::npos);
    EXPECT_TRUE(BerLastRunFailed());

    // More than 1e7 combinations: 4 options (with no pipe) on 12 pipes.
    fs::remove(gCatalog);
    ASSERT_NO_FATAL_FAILURE(Catalogue(kRows));
    ChainNet big(12);
    big.gen.DIAROUTING = 1;
    ASSERT_EQ(bermanc(big.cd.get(), &big.gen, 0), 0);
    EXPECT_EQ(big.cd->status, 5);
    EXPECT_NE(Read("BER.TXT").find(TextOf(15288)), std::string::npos);
    EXPECT_NE(Read("ga.out").find(TextOf(15288)), std::string::npos);
    EXPECT_EQ(Read("BER.LOG").find(TextOf(15292)), std::string::npos);

    // A catalogue without the price column: the read error of its first
    // record.
    fs::remove(gCatalog);
    ASSERT_NO_FATAL_FAILURE(Table("ROHRTYP.DBF", "NR,NAME,PN,X4,X5,DI,X7,X8,RAU,SEL\n1,DN80,16,0,0,80,0,0,0.1,J\n",
                                  "\"Integer(6)\",\"String(5)\",\"String(8)\",\"Integer(2)\",\"Integer(2)\","
                                  "\"Real(8.2)\",\"Integer(2)\",\"Integer(2)\",\"Real(8.3)\",\"String(1)\"\n"));
    ChainNet narrow(1);
    ASSERT_EQ(bermanc(narrow.cd.get(), &narrow.gen, 0), 0);
    EXPECT_EQ(narrow.cd->status, 5);
    EXPECT_NE(Read("BER.TXT").find(TextOf(15308)), std::string::npos);
    EXPECT_EQ(f_isopen(8), 0);

    // No catalogue at all.
    gCatalog = File("NONE.DBF");
    ChainNet lost(1);
    ASSERT_EQ(bermanc(lost.cd.get(), &lost.gen, 0), 0);
    EXPECT_EQ(lost.cd->status, 5);
    EXPECT_NE(Read("BER.TXT").find(TextOf(15310)), std::string::npos);
}

} // namespace

// The detail lines of the candidates in BER.LOG: (link, option).
std::vector<std::pair<int, int>> CandidateLines(const std::string& log, const std::string& label)
{
    std::vector<std::pair<int, int>> out;
    std::istringstream in(log);
    const std::string format = " " + label + " %d Status %*d Option %d";
    for (std::string line; std::getline(in, line);) {
        int link = 0, option = 0;
        if (line.find(" Option") != std::string::npos && std::sscanf(line.c_str(), format.c_str(), &link, &option) == 2)
            out.emplace_back(link, option);
    }
    return out;
}

TEST_F(Optimisation, NoPipeOptionReopensThePipeForTheNextCandidate)
{
    ZLX_REQUIRE_ORACLE("ogr2ogr");
    ASSERT_NO_FATAL_FAILURE(Catalogue(kRows));
    // Pipes 1 and 2 (optimised) and 3 (kept) join nodes 1 and 2; pipe 4
    // feeds node 3. Closing both optimised pipes leaves the network whole.
    ChainNet net(4, 3);
    net.knoa = {1, 1, 1, 2};
    net.knob = {2, 2, 2, 3};
    net.sni = {0x100, 0x100, 0, 0};
    net.gen.IPR = 4;
    net.gen.DIAROUTING = 1;
    ASSERT_EQ(bermanc(net.cd.get(), &net.gen, 0), 0);
    EXPECT_EQ(net.cd->status, 0) << Read("BER.TXT");
    // Sixteen candidates; each optimised pipe is in service in twelve of
    // them, whatever the candidate before it chose.
    const auto lines = CandidateLines(Read("BER.LOG"), TextOf(15295).substr(1, 7));
    std::vector<int> first, second;
    for (const auto& [link, option] : lines) {
        if (link == 1)
            first.push_back(option);
        if (link == 2)
            second.push_back(option);
    }
    EXPECT_EQ(first, (std::vector<int>{1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3}));
    EXPECT_EQ(second, (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}));
    // No pipe costs nothing and breaks no limit: both are left out.
    EXPECT_EQ(net.sni[0] & 0x1, 0x1);
    EXPECT_EQ(net.sni[1] & 0x1, 0x1);
    EXPECT_EQ(net.dr[0], 0.0f);
    EXPECT_EQ(net.optval[0], 0.0f);
    EXPECT_NEAR(BestFitness(Read("ga.out")), 0.0, 1e-6);
    EXPECT_NEAR(net.q[2], 10.0f, 1e-3f);
}

TEST_F(Optimisation, CandidatesTheKernelCannotSolveScoreMinusOneE12)
{
    ZLX_REQUIRE_ORACLE("ogr2ogr");
    ASSERT_NO_FATAL_FAILURE(Catalogue(kRows));
    ChainNet net(2);
    net.gen.TOLP = 0.0f; // never met: every run ends at its iteration limit
    net.gen.TOLQ = 0.0f;
    ASSERT_EQ(bermanc(net.cd.get(), &net.gen, 0), 0);
    // The search went through all nine candidates; the final run fails.
    const std::string ga = Read("ga.out");
    EXPECT_NE(ga.find(TextOf(15292) + "        9"), std::string::npos) << ga;
    EXPECT_LT(BestFitness(ga), -0.99e12);
    EXPECT_GT(BestFitness(ga), -1.01e12);
    EXPECT_EQ(net.cd->status, 20);
}

TEST_F(Optimisation, NichingEndsTheGeneticRun)
{
    ZLX_REQUIRE_ORACLE("ogr2ogr");
    ASSERT_NO_FATAL_FAILURE(Catalogue(kRows));
    ChainNet net(2);
    net.gen.GENETIC = 'J';
    net.gen.INICHE = 1;
    ASSERT_EQ(bermanc(net.cd.get(), &net.gen, 0), 0);
    EXPECT_EQ(net.cd->status, 5);
    EXPECT_NE(Read("BER.TXT").find(TextOf(15097)), std::string::npos);
    EXPECT_TRUE(BerLastRunFailed());
}

// The average fitness that text 15299 reports for a generation.
double GenerationFitness(const std::string& ga, int g)
{
    char label[64];
    std::snprintf(label, sizeof label, " Generation%9d mittlere Fitness", g);
    const size_t at = ga.find(label);
    return at == std::string::npos ? 1.0 : std::strtod(ga.c_str() + at + std::strlen(label), nullptr);
}

TEST_F(Optimisation, AConsumerLeftWithoutPressureCostsTenBasePenalties)
{
    ZLX_REQUIRE_ORACLE("ogr2ogr");
    ASSERT_NO_FATAL_FAILURE(Catalogue(kRows));
    // Only pipe 2 is optimised; its no-pipe option cuts node 3 off, which
    // the kernel marks isolated: gauge 0, below the lower limit 0.5.
    ChainNet net(2);
    net.sni = {0, 0x100};
    net.gen.DIAROUTING = 1;
    ASSERT_EQ(bermanc(net.cd.get(), &net.gen, 0), 0);
    const std::string ga = Read("ga.out");
    EXPECT_DOUBLE_EQ(GenerationFitness(ga, 4), -10e6 + (0.0 - 0.5) * 1e6 - 1e6) << ga;
    // The cheapest type that keeps node 3 supplied is chosen.
    EXPECT_EQ(net.sni[1] & 0x1, 0);
    EXPECT_EQ(net.opttyp[1], 3);
}

TEST_F(Optimisation, ASecondRunContinuesFromTheRestartFile)
{
    ZLX_REQUIRE_ORACLE("ogr2ogr");
    ASSERT_NO_FATAL_FAILURE(Catalogue(kRows));
    ChainNet first(2);
    first.gen.GENETIC = 'J';
    first.gen.MAXGEN = 3;
    ASSERT_EQ(bermanc(first.cd.get(), &first.gen, 0), 0);
    ASSERT_EQ(first.cd->status, 0);
    const std::string file = zlxtest::ScratchDir::read(gRestart);
    EXPECT_EQ(file.rfind("5 6 ", 0), 0u) << file; // generation 3 + 1 after the last, population 2 x 3

    ChainNet next(2);
    next.gen.GENETIC = 'J';
    next.gen.MAXGEN = 2;
    next.gen.IRESTART = 1;
    ASSERT_EQ(bermanc(next.cd.get(), &next.gen, 0), 0);
    const std::string ga = Read("ga.out");
    EXPECT_EQ(ga.find(TextOf(15292) + "        1\n"), std::string::npos) << ga;
    EXPECT_NE(ga.find(TextOf(15292) + "        5\n"), std::string::npos) << ga;
    EXPECT_NE(ga.find(TextOf(15292) + "        6\n"), std::string::npos) << ga;
    EXPECT_EQ(ga.find("Restartdatei"), std::string::npos);
}

TEST_F(Optimisation, WorkArraysThatCannotBeAllocatedFailTheRun)
{
    ZLX_REQUIRE_ORACLE("ogr2ogr");
    ASSERT_NO_FATAL_FAILURE(Catalogue(kRows));
    ChainNet net(2);
    net.gen.GENETIC = 'J';
    net.gen.POPSIZE = 2000000000;
    ASSERT_EQ(bermanc(net.cd.get(), &net.gen, 0), 0);
    EXPECT_EQ(net.cd->status, 5);
    EXPECT_TRUE(BerLastRunFailed());
    EXPECT_NE(Shown().find("Zu wenig Speicherplatz Zeile 400"), std::string::npos) << Shown();
    // The network was not calculated as if it had been optimised.
    EXPECT_EQ(net.dr[0], 100.0f);
    EXPECT_EQ(net.opttyp[0], 0);
}

TEST_F(Optimisation, VelocityAboveItsLimitInEveryCandidate)
{
    ZLX_REQUIRE_ORACLE("ogr2ogr");
    ASSERT_NO_FATAL_FAILURE(Catalogue(kRows));
    ChainNet net(2);
    net.limits[6][0] = 0.01f; // highest velocity, m/s
    ASSERT_EQ(bermanc(net.cd.get(), &net.gen, 0), 0);
    EXPECT_EQ(net.cd->status, 0);
    const std::string txt = Read("BER.TXT");
    EXPECT_NE(txt.find(TextOf(15422)), std::string::npos) << txt;
    EXPECT_EQ(txt.find(TextOf(15421)), std::string::npos);
    EXPECT_EQ(txt.find(TextOf(15423)), std::string::npos);
    // The first candidate (80 mm on both pipes, 10 and 5 m3/h): v = Q /
    // (3600 A) on each pipe, each above the limit by (v - 0.01).
    const double area = 80.0 * 80.0 * 7.85398163e-7;
    double expected = -2 * 50.0 * 100.0;
    for (double flow : {10.0, 5.0})
        expected += (0.01 - flow / (area * 3600.0)) * 1e6 - 1e6;
    EXPECT_NEAR(GenerationFitness(Read("ga.out"), 1), expected, 1e-4 * -expected);
}
