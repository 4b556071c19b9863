// Writes the seed corpus of every fuzz target from the program's own
// writers (tables through the table engine, the graphic and scenario files
// of the sample network through the network's writers) and from small
// files built here in each format's documented layout:
//
//     fuzz_seeds <directory>      makes <directory>/<target>/<seed files>
#include "fuzz/FuzzHarness.h"
#include "fuzz/FuzzNetwork.h"
#include "fuzz/seeds/Seeds.h"
#include "calc/CCALC/BerGa.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/conflists/ZoneList.h"
#include "SOURCE/elemdlg/RecentSearchStrings.h"
#include "SOURCE/maps/dxf/DxfHelpers.h"
#include "SOURCE/maps/dxf/DxfProps.h"
#include "SOURCE/maps/dxf/DxfWriter.h"
#include "SOURCE/maps/dxf/DxfXdata.h"
#include "SOURCE/netmodel/NameHash.h"
#include "SOURCE/netmodel/NetParamColumns.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/KonfigFile.h"
#include "SOURCE/shell/OptionVarTable.h"
#include "SOURCE/tables/DefaultFldDef.h"
#include "SOURCE/tables/Dbf.h"
#include "platform/os/Process.h"
#include "qzv32/grading/Vantoril_Dialog.h"
#include "qzv32/model/Bm_Arten.h"
#include "qzv32/model/ListePlan.h"
#include "res/Bundle.h"

#include <bit>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

std::filesystem::path sOut;

struct Column {
    std::string Name;
    char Type;
    int Len;
    int Dec;
};

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        zlxfuzz::Finding("a written seed file cannot be read");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

void zlxseeds::Seed(const char* target, const std::string& name, std::string_view bytes)
{
    const std::filesystem::path dir = sOut / target;
    std::filesystem::create_directories(dir);
    zlxfuzz::WriteFile(dir / name, bytes);
}

namespace {

using zlxseeds::Seed;

std::string Le16(uint32_t v)
{
    return {char(v & 0xFF), char((v >> 8) & 0xFF)};
}

std::string Le32(uint32_t v)
{
    return Le16(v & 0xFFFF) + Le16(v >> 16);
}

// A table written through the table engine; gives its bytes.
std::string EngineTable(const std::vector<Column>& columns, const std::vector<std::vector<std::string>>& records)
{
    const std::string path = (zlxfuzz::Scratch() / "SEED.DBF").string();
    dfile d;
    int size = 1;
    for (const Column& c : columns)
        size += c.Len;
    if (dbfalloc(&d, int(columns.size()), size) != 0)
        zlxfuzz::Finding("the seed table cannot be set up");
    for (size_t i = 0; i < columns.size(); ++i)
        if (dbfldset(&d, int(i) + 1, columns[i].Name.c_str(), columns[i].Type, columns[i].Len, columns[i].Dec) != 0)
            zlxfuzz::Finding("a seed table's field is refused");
    if (dbfopen(&d, "", path.c_str()) != &d)
        zlxfuzz::Finding("the seed table cannot be created");
    for (size_t r = 0; r < records.size(); ++r) {
        if (dbfseek(&d, uint32_t(r)) != 0)
            zlxfuzz::Finding("the seed table cannot be positioned");
        std::memset(d.record.data(), ' ', d.rec_size);
        for (size_t i = 0; i < records[r].size(); ++i)
            dbputfld(&d, 0, int(i) + 1, records[r][i].c_str());
        if (dbfwrec(&d) != 0)
            zlxfuzz::Finding("a seed record cannot be written");
    }
    if (dbfclose(&d) != 0)
        zlxfuzz::Finding("the seed table cannot be closed");
    return ReadBytes(path);
}

// A dBASE III memo file: a 512-byte header naming the next free block,
// then each text in blocks of 512 bytes ended by two 0x1A.
std::string MemoFile(const std::vector<std::string>& texts)
{
    std::string blocks;
    for (const std::string& t : texts) {
        std::string block = t + "\x1A\x1A";
        block.resize((block.size() + 511) / 512 * 512, '\0');
        blocks += block;
    }
    std::string header = Le32(uint32_t(1 + blocks.size() / 512));
    header.resize(512, '\0');
    return header + blocks;
}

std::string TableInput(const std::string& table, const std::string& memo)
{
    return Le32(uint32_t(table.size())) + table + memo;
}

void TableSeeds()
{
    const std::vector<Column> plain = {
        {"NAME", 'C', 12, 0}, {"LAENGE", 'N', 10, 3}, {"ANZAHL", 'N', 6, 0}, {"DATUM", 'D', 8, 0}, {"AKTIV", 'L', 1, 0}};
    Seed("tables", "plain", TableInput(EngineTable(plain, {{"K1", "12.5", "3", "20240131", "T"},
                                                           {"Stra\xDF" "e", "-0.125", "-12", "19991231", "F"},
                                                           {"", "", "", "", "?"}}),
                                       ""));
    Seed("tables", "empty", TableInput(EngineTable(plain, {}), ""));
    const std::vector<Column> memo = {{"NAME", 'C', 8, 0}, {"NOTIZ", 'M', 10, 0}};
    Seed("tables", "memo", TableInput(EngineTable(memo, {{"A", "1"}, {"B", "2"}, {"C", ""}}),
                                      MemoFile({"Erste Notiz\r\nzweite Zeile", std::string(700, 'x')})));
}

// The parameter table with every column the network parameters read: the
// texts as character columns, the rest as numbers.
void GenParamSeeds()
{
    static const std::set<std::string> kTexts = {
        "ZOLVEXVERS", "KTEX",     "MEDI",    "RAU",       "WDZAHL",    "DM",        "RORL",
        "BEARBEITER", "VENL",     "LASTFALL", "EULERNAME", "RUNVERBRA3", "SETIMEDATE", "BUNDESLAND",
        "NEUSTART",   "OPTIDIA",  "GENETIC", "DIALINPRO", "DIFFDIA",   "GESNAME",   "ARCHPATH"};
    std::vector<Column> columns;
    std::vector<std::string> values;
    for (const StaticFldDesc* f = kGenStaticFlds; f->Name; ++f) {
        const bool text = kTexts.count(f->Name) > 0;
        columns.push_back({f->Name, text ? 'C' : 'N', text ? 20 : 12, text ? 0 : 4});
        values.push_back(text ? (std::strcmp(f->Name, "MEDI") == 0 ? "W" : "J") : "1.5");
    }
    Seed("genparams", "all-columns", EngineTable(columns, {values}));
    Seed("genparams", "medium-only", EngineTable({{"MEDI", 'C', 1, 0}, {"KTEX", 'C', 40, 0}}, {{"G", "Netz"}}));
}

// Project tables: every column with awkward values (an ID beyond 16 bits,
// ID 0, a parent cycle, a deep chain, a sub-network count), and the short
// form without VISIBLE.
void ProjectSeeds()
{
    const std::vector<Column> all = {
        {"TITEL", 'C', 40, 0},     {"RALISATION", 'C', 20, 0}, {"KENNUNG", 'C', 20, 0},  {"AKTIV", 'L', 1, 0},
        {"COMMENT1", 'C', 30, 0},  {"COMMENT2", 'C', 30, 0},   {"ID", 'N', 6, 0},        {"PARENTID", 'N', 6, 0},
        {"VISIBLE", 'L', 1, 0},    {"LOCKED", 'L', 1, 0},      {"TRANSP", 'L', 1, 0},    {"SONDERABN", 'L', 1, 0},
        {"KEEPINMEM", 'L', 1, 0},  {"HIDESCEME", 'L', 1, 0},   {"HIDETOPO", 'L', 1, 0},  {"AUTOSHOW", 'L', 1, 0},
        {"AUTOSCALE1", 'N', 11, 0}, {"AUTOSCALE2", 'N', 11, 0}, {"FIXEDCOLOR", 'L', 1, 0}, {"COLOR", 'N', 6, 0},
        {"DRAGLOCKED", 'L', 1, 0}, {"SELLOCKED", 'L', 1, 0},   {"DFAULTMNGR", 'N', 4, 0}, {"SELCTED", 'L', 1, 0},
        {"INFLOW", 'N', 14, 4},    {"OUTFLOW", 'N', 14, 4},    {"BOUNDERRP", 'N', 6, 0}, {"BOUNDERRX", 'N', 6, 0},
        {"NODECOUNT", 'N', 10, 0}, {"SUBNTCOUNT", 'N', 6, 0},  {"CALCERR", 'N', 6, 0},   {"GROUP", 'C', 31, 0}};
    auto row = [](const char* title, const char* id, const char* parent, const char* subnets) {
        return std::vector<std::string>{title, "", "$0001", "T", "", "", id, parent, "T", "F", "F", "F", "F", "T",
                                        "F", "T", "5000", "1000", "F", "3", "F", "F", "0", "T", "1.5", "-2.25",
                                        "0", "0", "12", subnets, "0", "Gruppe"};
    };
    Seed("projects", "all-columns",
         EngineTable(all, {row("A", "1", "0", "3"), row("B", "2", "1", "0"), row("C", "3", "4", "1"),
                           row("D", "4", "3", "0"), row("E", "70000", "0", "2"), row("F", "0", "2", "0"),
                           row("G", "2", "0", "0")}));
    Seed("projects", "no-visible",
         EngineTable({{"TITEL", 'C', 20, 0}, {"AKTIV", 'L', 1, 0}, {"ID", 'N', 6, 0}, {"PARENTID", 'N', 6, 0}},
                     {{"Nord", "T", "5", "6"}, {"Sued", "F", "6", "5"}}));
}

// The graphic and scenario files of the sample network, written by the
// network's writers.
void NetworkSeeds()
{
    CNetzManager& netz = zlxfuzz::FuzzNetwork();
    const std::filesystem::path graf = netz.NetFilePath(GRAFFILEMNGR);
    if (netz.ReadWriteGrafFile(graf, 1) != 0)
        zlxfuzz::Finding("the sample network's graphic file cannot be written");
    Seed("graffile", "sample", ReadBytes(graf));
    netz.mScenesModified = 1;
    if (netz.ReadWriteScenes(1, nullptr, 0) != 0)
        zlxfuzz::Finding("the sample network's scenario file cannot be written");
    Seed("scenefile", "sample", ReadBytes(ScenesFilePath(netz)));
}

void FieldDefSeeds()
{
    Seed("fielddefs", "sections",
         "// Felder der Knoten\r\n"
         "$SECTION DEFAULT\r\n"
         "$GROUPNAME,1,Allgemein\r\n"
         "USERNAME,C,20,0,,Benutzer,Ben.,0,SCNNONE,FLDREADONLY\r\n"
         "$SECTION KNOTEN\r\n"
         "$GROUPNAME,2,Hydraulik\r\n"
         "GEOH,N,8,2,m,Geod. H\xF6he,GeoH,1,SCNKNOPRESS,FLDCALCIN FLDSHOWDB\r\n"
         "DRUCK,N,10,3,bar,Druck,p,2,SCNALLPRESS,FLDCALCOUT\r\n"
         "$SECTION STRECKE\r\n"
         "LAENGE,N,10,2,m,L\xE4nge,L,0,SCNLEIOTHER,FLDCALCIN\r\n"
         "GEOH H\xF6he \xFC" "ber dem Meer\r\n");
}

// The program's German bundle cut into bundles of about 100 texts each,
// every one with the header lines: together they hold every text and its
// format check, and each loads in a fraction of the whole bundle's time, so
// the fuzzer spends its executions on mutations instead of on reading
// thousands of unchanged texts.
void BundlePieceSeeds()
{
    constexpr int kTextsPerPiece = 100;
    std::istringstream in(ReadBytes(res::BundleRoot() / "ZLXRESDE" / "texts.txt"));
    std::string header;
    std::vector<std::string> pieces(1);
    int texts = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("@")) {
            header += line + "\n";
            continue;
        }
        // A piece ends before a numbered text, never before its continued lines.
        const bool numbered = !line.empty() && line[0] >= '0' && line[0] <= '9';
        if (numbered && texts++ == kTextsPerPiece) {
            pieces.emplace_back();
            texts = 1;
        }
        pieces.back() += line + "\n";
    }
    for (size_t i = 0; i < pieces.size(); ++i)
        Seed("langbundle", "texts-" + std::to_string(i + 1), header + pieces[i]);
}

void BundleSeeds()
{
    BundlePieceSeeds();
    Seed("langbundle", "small",
         "# kurz\n@stem ZLXRESDE\n@version " + std::string(res::kProgramVersion) +
             "\n@language de\n\n190 = \"Unbekannt\"\n2350 = \"Datei %s\"\n"
             "3247 = \"Das Verzeichnis \\\"%s\\\" \"\n       \"ist nicht vollständig.\\n\"\n");
}

// A bottom-up (or top-down) uncompressed bitmap with a grey palette.
std::string Bitmap(int width, int height, int bits, bool topDown)
{
    const int colours = bits <= 8 ? 1 << bits : 0;
    const int stride = (width * bits + 31) / 32 * 4;
    const uint32_t offset = 14 + 40 + uint32_t(colours) * 4;
    const uint32_t image = uint32_t(stride * height);
    std::string out = "BM" + Le32(offset + image) + Le32(0) + Le32(offset);
    out += Le32(40) + Le32(uint32_t(width)) + Le32(uint32_t(topDown ? -height : height)) + Le16(1) + Le16(uint32_t(bits));
    out += Le32(0) + Le32(image) + Le32(2835) + Le32(2835) + Le32(uint32_t(colours)) + Le32(0);
    for (int c = 0; c < colours; ++c) {
        const char v = char(c * 255 / (colours - 1));
        out += std::string{v, v, v, 0};
    }
    for (int y = 0; y < height; ++y)
        for (int b = 0; b < stride; ++b)
            out += char((y * 37 + b * 11) & 0xFF);
    return out;
}

void BmpSeeds()
{
    for (int bits : {1, 4, 8, 24, 32})
        for (bool topDown : {false, true})
            Seed("bmp", "bits" + std::to_string(bits) + (topDown ? "-topdown" : ""), Bitmap(5, 3, bits, topDown));
}

} // namespace

// Records of the solver's formatted and free-form input.
void F77ReadSeeds()
{
    Seed("f77read", "records",
         "      1234   12  T abcdefgh  0.1250E+02\n"
         "   1.5E+01   ff   777  12-03\n"
         "some text of a line\n"
         "xxxx 42  1.5D2  ab  rest\n"
         " 12.5  -3.0 name 7\n  12\n"
         "  1.5  2.5 65 T\n");
    Seed("f77read", "list", "3*7, 2 'it''s' .TRUE.\n1,,3 (1.5, -2) 'a\\tb'\n2*(1,2) 5 / 9\n1.5D+03 2.5-1 \"q\"\n");
}

// Control files: options with both separators, quotes, PIDs, a Windows
// line end, a network alone, an empty line and words cut by NUL bytes.
void CmdLineSeeds()
{
    Seed("cmdline", "jobs",
         "/N=C:\\Netze\\N01.ZLX /T=2 /PID=4711 /PID=4712 /MAX=12\r\n"
         "net.zlx\n\n/E=\"a b\" /KD=f /MAXX /ThreadExOptions=o# /AppData=/tmp/x\n"
         "-ControlFile:again.txt\t/NoClose  /Close\n");
    Seed("cmdline", "args", std::string("/T=3\0/N=net.ZLX\0/PID=1\0/D=/\0/ThreadCount=1", 42));
}

// MenuItems.ini: numbers with comments, a comment line, blanks, a Windows
// line end, a number too large for an int and the reserved ranges.
void MenuItemsSeeds()
{
    Seed("menuitems", "ini",
         "20212 // Parameter\n// 20213\n   20214\r\n\n99999999999999999999\n21016\n28500\n-5\n+20215//\n");
}

// Configuration files: ZOLVEX.INI as the program writes it with the start
// values of the option variables, and once more with zones and recent
// search strings in their blocks.
void KonfigSeeds()
{
    InitOptionVariables();
    const std::filesystem::path file = zlxfuzz::Scratch() / "seed.knf";
    if (ReadWriteConfigFile(file, 1, nullptr, 1) != KNF_OK)
        zlxfuzz::Finding("the configuration seed was not written");
    Seed("knf", "zolvex", ReadBytes(file));
    gSEZoneList.Add("Nord", 1);
    gSEZoneList.Add("Sued", 0);
    RecentSearchStrings() = {"abc", "x y"};
    if (ReadWriteConfigFile(file, 1, nullptr, 1) != KNF_OK)
        zlxfuzz::Finding("the configuration seed was not written");
    Seed("knf", "lists", ReadBytes(file));
    gSEZoneList.Clear();
    RecentSearchStrings().clear();
}

// Rule expressions with every operator, function and lexical trap, and a
// name cache file as the rules write it.
void RuleSeeds()
{
    Seed("rulexpr", "condition", "K1.PRECH >= 3 AND NOT1 <> 2 OR !(Z\xA7" "4711.Q < -1e3) = 1 /* c */");
    Seed("rulexpr", "functions", "ABS(-1) + POW(2, 10) * SQRT(4) - MIN(1, 2) / MAX(3, 4) + LOG(1) + LOG10(10) + "
                                 "SIN(0) + ASIN(0) + COS(0) + ACOS(1) + TAN(0) + ATAN(0) + nan(x) - inf");
    Seed("rulexpr", "errors", "7 / 0 + SQRT(-1) + MIN(1) + min(1,2) + ((1)");
    CAVLSet set;
    set.emplace(int16_t(1), 4711, "K 12");
    set.emplace(int16_t(2), 1, std::string(300, 'n'));
    const std::filesystem::path file = zlxfuzz::Scratch() / "seed.lst";
    if (ReadWriteAVLFile(set, 1, file) != 0)
        zlxfuzz::Finding("the name cache seed was not written");
    Seed("namecache", "names", ReadBytes(file));
}

void MgparSeeds()
{
    std::string header(96, ' ');
    header.replace(0, 4, "NETZ");
    header.replace(39, 11, "C:\\NETZE\\N1");
    header.replace(79, 2, "12");
    header[89] = 'W';
    Seed("mgpar", "header", header + "\r\n");
    Seed("mgpar", "short", header.substr(0, 89));
}

// The optimisation's restart file as its writer writes it: four
// individuals of six bits.
void GaRestartSeeds()
{
    GaSettings s;
    s.npopsiz = s.ld = 4;
    s.nchrome = 6;
    s.bestFitness = -12345.5f;
    s.restartPath = (zlxfuzz::Scratch() / "seed.rst").string();
    std::vector<uint8_t> bits(24);
    for (size_t i = 0; i < bits.size(); ++i)
        bits[i] = static_cast<uint8_t>((i * 7 + i / 3) % 2);
    GaArrays a;
    a.iparent = bits.data();
    int32_t counter = 0, status = 1;
    GaWriteRestart(s, 11, counter, a, status);
    if (status != 0)
        zlxfuzz::Finding("the restart seed was not written");
    Seed("garestart", "population", ReadBytes(s.restartPath));
}

// The exchange file of the electrical program: the IEEE 14-bus case and the
// awkward values of our generator, and a few small files with the other tables and a broken line.
void QzvExchangeSeeds()
{
    const std::filesystem::path file = zlxfuzz::Scratch() / "qzv-seed" / "QZVData.csv";
    std::filesystem::create_directories(file.parent_path());
    const os::ProcessResult run = os::RunProcess(
        {"/usr/bin/python3", ZLX_QZV_EXCHANGE_GENERATOR, file.string()}, {}, std::chrono::minutes(1));
    if (!run.started || run.exitCode != 0)
        zlxfuzz::Finding("the exchange file generator did not run");
    Seed("qzv_exchange", "ieee14", ReadBytes(file));
    const os::ProcessResult awkward =
        os::RunProcess({"/usr/bin/python3", ZLX_QZV_EXCHANGE_GENERATOR, "--awkward", file.string()}, {},
                       std::chrono::minutes(1));
    if (!awkward.started || awkward.exitCode != 0)
        zlxfuzz::Finding("the exchange file generator did not write its awkward file");
    Seed("qzv_exchange", "awkward", ReadBytes(file));
    Seed("qzv_exchange", "feeds",
         "REM FLDNAM INF;!RECNO;KNAM;KNONUM;SWITCH1;UN;SK;R1;SPE;X0;R0\r\n"
         "INF;1;a;1;1;20;500;0.1;j;3;1\r\n"
         "REM FLDNAM ASY;!RECNO;KNAM;KNONUM;SWITCH1;UR;IR;IA;RA;XME\r\n"
         "ASY;2;b;2;1;0.4;0.1;6;20;0\r\n"
         "REM FLDNAM GEN;!RECNO;KNAM;KNONUM;SWITCH1;UN;SR;XD2;RA;X0;COS;SPE;RME;XME\r\n"
         "GEN;3;c;1;1;10.5;50;0.12;3;0.1;0,9;0;0;0\r\n"
         "REM FLDNAM IND;!RECNO;ANFNAM;ANFNR;ENDNAM;ENDNR;SWITCH1;SWITCH2;ID;UR;IR;XK;R1X1\r\n"
         "IND;4;a;1;b;\"2\";1;1;1;20;1;6;0.1\r\n");
    Seed("qzv_exchange", "broken",
         "REM FLDNAM KNO;!RECNO;KNAM;ISSLACK;USOLL;DELTASOLL;GPSOLL;PNLAST;QNLAST;EXPOP;EXPOQ\r\n"
         "KNO;1;a;S;20;0;0;0;0;0;0\r\nKNO;2;b;G\r\n");
}

// The binary network file of the electrical program: a feed, busbars, a
// transformer, a line and a note, also as a text network file.
void QzvEesSeeds()
{
    TListPlan plan;
    int16_t zeile = 2;
    for (const auto& [art, ka, kb] : std::vector<std::tuple<uint8_t, const char*, const char*>>{
             {Art::NTZ, "A", ""}, {Art::KTN, "A", ""}, {Art::TRA, "A", "B"}, {Art::KTN, "B", ""},
             {Art::LTG, "B", "C"}, {Art::KTN, "C", ""}, {Art::AUS, "", ""}}) {
        BMRecord rec;
        BMRecordVorbelegen(art, rec);
        rec.SetTyp(art);
        rec.SetName(std::string(ka) + kb);
        rec.SetKA(ka);
        rec.SetKB(kb);
        rec.SetZei1(zeile);
        rec.SetZei2(zeile++);
        rec.SetSpa1(3);
        rec.SetSpa2(4);
        if (auto bm = NeuesBetriebsmittel(rec))
            plan.AddBM(std::move(bm));
    }
    std::ostringstream out;
    if (!plan.SchreibenEES(out))
        zlxfuzz::Finding("the binary network seed was not written");
    Seed("qzv_ees", "network", out.str());
    Seed("qzv_ees", "header", out.str().substr(0, 8));
    const std::filesystem::path text = zlxfuzz::Scratch() / "qzv-seed" / "netz.txt";
    std::filesystem::create_directories(text.parent_path());
    if (!plan.TextNetzSchreiben(text))
        zlxfuzz::Finding("the text network seed was not written");
    Seed("qzv_textnet", "network", ReadBytes(text));
    Seed("qzv_textnet", "awkward",
         "Typ=Info,Kennung=QZV32_TextFileFormat,TextFileVersion=1\r\n"
         "Typ=LTG,KA=A,KB=B,L/km=abc,Anzahl=300\r\nTyp=KTN,KA=\"A B\",KpTyp=slack,Zei1=-5\r\n");
}

// Strand files of the grading dialog: three lines with a free transformer
// as the writer makes them, and a damaged one with indices out of range,
// quotes left open and entries without a value.
void QzvStrandSeeds()
{
    TVantoril_Dialog d;
    for (int n = 1; n <= 3; ++n) {
        Leitung(n).Status = n == 3 ? 4 : 2;
        Leitung(n).RL = 3;
        Leitung(n).XL = 4;
        Leitung(n).AUS = "L " + std::to_string(n);
    }
    Ltg2.WEA = 0.5f;
    Ltg1.RelaisA.IWandlerIndex = 3;
    Ltg1.RelaisA.FreierWandler = " 600\\5 ";
    InfoText[0] = "Komma, \"Zitat\"";
    Seed("qzv_strand", "strand", d.StrangDateiSchreiben(38353.5));
    Seed("qzv_strand", "damaged",
         "Typ=Info0,SchutzVersion=x,Datum=1e99\r\nTyp=STMA,Musterindex=-7,\"Name=M 01\r\n"
         "Typ=LTG1,KPA=12345678901234567890,RARiT4=7,RBRiT5=-2147483648,Anz=-1,RL=1,5\r\n"
         "Typ=REL,RL1A=99,WL1A=3,W1A=,SpW2B=4\nTyp=L9Aus,AUS=x\rTyp=Info9,Text\r\n");
}

// DXF files written by the DXF library, ASCII and binary: a block with its
// insert and attribute, a polyline, a text, a viewport with frozen layers
// and extended data of a registered application; and a damaged file.
void DxfSeedFile(const std::string& name, int32_t mode)
{
    const std::filesystem::path path = zlxfuzz::Scratch() / "dxf-seed" / name;
    std::filesystem::create_directories(path.parent_path());
    dxf_file* f = dxf_open(path.c_str(), mode | DXF_WRITE);
    if (!f)
        zlxfuzz::Finding("the DXF seed does not open");
    const double base[3] = {1, 2, 0};
    bool ok = dxf_begin_table(f, DXF_LAYER, 1);
    dxf_table_entry* layer = dxf_new_table_entry(DXF_LAYER, f);
    dxf_field_set(layer->fields, layer->tpl, 2, 0, "NETZ");
    ok = ok && dxf_write_table_entry(f, layer) && dxf_end_tables(f);
    dxf_free_table_entry(layer);
    ok = ok && dxf_begin_block(f, "SYM", "0", 2, base);
    dxf_entity* attdef = dxf_new_entity(DXF_ATTDEF, f);
    dxf_field_set(attdef->fields, attdef->tpl, 2, 0, "TAG");
    ok = ok && dxf_write_entity(f, attdef) && dxf_begin_entities(f);
    dxf_free_entity(attdef);
    dxf_entity* insert = dxf_new_entity(DXF_INSERT, f);
    dxf_field_set(insert->fields, insert->tpl, 2, 0, "SYM");
    dml_list** attribs = dxf_field_sublist(insert->fields, insert->tpl);
    *attribs = dml_create_list();
    dxf_entity* attrib = dxf_new_entity(DXF_ATTRIB, f);
    dxf_field_set(attrib->fields, attrib->tpl, 1, 0, "Wert");
    dml_append(*attribs, attrib);
    dxf_entity* polyline = dxf_new_entity(DXF_POLYLINE, f);
    dml_list** vertices = dxf_field_sublist(polyline->fields, polyline->tpl);
    *vertices = dml_create_list();
    for (int i = 0; i < 3; ++i)
        dml_append(*vertices, dxf_new_entity(DXF_VERTEX, f));
    dxf_entity* text = dxf_new_entity(DXF_TEXT, f);
    dxf_field_set(text->fields, text->tpl, 1, 0, "Stra\xdf" "e");
    dxf_entity* viewport = dxf_new_entity(DXF_VIEWPORT, f);
    dml_list* frozen = nullptr;
    std::memcpy(&frozen, dxf_field_get(viewport->fields, viewport->tpl, 1003, 0), sizeof frozen);
    static char kFrozen[] = "HIDDEN";
    dml_append(frozen, dxf_strcpy(static_cast<char*>(dxf_malloc(sizeof kFrozen)), kFrozen, sizeof kFrozen));
    dxf_set_color(viewport, 3);
    (void)dxf_register_app(f, "APP");
    for (const int32_t code : {1001, 1000, 1040, 1040})
        (void)dxf_register_app_group(f, "APP", code);
    dxf_entity* line = dxf_new_entity(DXF_LINE, f);
    line->xdata = dml_create_list();
    dml_append(line->xdata, dxf_new_app_xdata(f, "APP"));
    for (dxf_entity* e : {insert, polyline, text, viewport, line}) {
        ok = dxf_write_entity(f, e) && ok;
        dxf_free_entity(e);
    }
    if (!dxf_close(f) || !ok)
        zlxfuzz::Finding("the DXF seed was not written");
    Seed("dxf", name, ReadBytes(path));
}

void DxfSeeds()
{
    DxfSeedFile("ascii.dxf", DXF_ASCII);
    DxfSeedFile("binary.dxf", DXF_BINARY);
    Seed("dxf", "damaged.dxf",
         "  0\nSECTION\n  2\nENTITIES\n  0\nPOLYLINE\n 66\n1\n  0\nVERTEX\n 10\nx\n  0\nINSERT\n  2\nB\n"
         "  0\nATTRIB\n  0\nLINE\n1001\nACAD\n1040\n  0\nLTYPE\n 73\n99999\n 49\n1\n");
}

// Binary results of the storm-water engine in the published layout: a file
// of the engine's own variable counts, one of the older counts, and one
// whose name runs past the end.
class CSwmm5Bytes {
public:
    CSwmm5Bytes& Int(int32_t v)
    {
        for (int i = 0; i < 4; ++i)
            mBytes.push_back(char(uint32_t(v) >> (8 * i)));
        return *this;
    }
    CSwmm5Bytes& Real(float v) { return Int(std::bit_cast<int32_t>(v)); }
    CSwmm5Bytes& Double(double v)
    {
        const uint64_t bits = std::bit_cast<uint64_t>(v);
        return Int(int32_t(uint32_t(bits))).Int(int32_t(uint32_t(bits >> 32)));
    }
    CSwmm5Bytes& Name(const std::string& n)
    {
        Int(int32_t(n.size()));
        mBytes += n;
        return *this;
    }
    CSwmm5Bytes& Codes(int32_t Count)
    {
        Int(Count);
        for (int32_t i = 0; i < Count; ++i)
            Int(i);
        return *this;
    }
    std::string mBytes;
};

std::string Swmm5OutSeed(int32_t VS, int32_t VSys, const char* NodeName)
{
    CSwmm5Bytes b;
    b.Int(516114522).Int(52004).Int(4).Int(1).Int(2).Int(1).Int(0);
    b.Name("S1").Name("J$1").Name(NodeName).Name("C1");
    const auto properties = int32_t(b.mBytes.size());
    b.Codes(1).Real(2.0f);
    b.Codes(3).Int(0).Real(100).Real(2).Int(0).Real(99).Real(2);
    b.Codes(5).Int(0).Real(0).Real(0).Real(0).Real(50);
    b.Codes(VS).Codes(6).Codes(5).Codes(VSys);
    b.Double(45444.0).Int(300);
    const auto results = int32_t(b.mBytes.size());
    for (int k = 1; k <= 2; ++k) {
        b.Double(45444.0 + k * 300 / 86400.0);
        for (int32_t v = 0; v < VS + 12 + 5 + VSys; ++v)
            b.Real(float(v) / 4);
    }
    b.Int(28).Int(properties).Int(results).Int(2).Int(0).Int(516114522);
    return b.mBytes;
}

void Swmm5OutSeeds()
{
    Seed("swmm5_out", "results.out", Swmm5OutSeed(8, 15, "J2"));
    Seed("swmm5_out", "older.out", Swmm5OutSeed(6, 14, "J2"));
    std::string cut = Swmm5OutSeed(8, 15, "J2");
    cut[44] = char(0x7f);
    Seed("swmm5_out", "damaged.out", cut);
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <directory>\n");
        return 2;
    }
    sOut = argv[1];
    zlxfuzz::Init();
    TableSeeds();
    GenParamSeeds();
    ProjectSeeds();
    FieldDefSeeds();
    BundleSeeds();
    BmpSeeds();
    F77ReadSeeds();
    CmdLineSeeds();
    MenuItemsSeeds();
    KonfigSeeds();
    RuleSeeds();
    GaRestartSeeds();
    NetworkSeeds();
    MgparSeeds();
    QzvExchangeSeeds();
    QzvEesSeeds();
    QzvStrandSeeds();
    DxfSeeds();
    Swmm5OutSeeds();
    zlxseeds::ReaderSeeds();
    std::printf("seeds written to %s\n", sOut.c_str());
    return 0;
}
