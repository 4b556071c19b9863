// The newer storm-water model's binary results read into the result
// tables: those of SWMM 5.2.4's run of the fixture's network against what
// the engine's output library reads from the same file, then files of the
// published layout from a struct writer, sound and damaged, and the
// engine's date decoding against Python's calendar.
#include "tests/extcalc/Swmm5Fixture.h"

namespace {

namespace fs = std::filesystem;

// The read hook takes the report, then the binary results: one record per
// node, link and drain area and period, as the engine's output library
// reads them from the same file, in the result table of each element's
// type (the one-way valve's in its own); the earlier run's records and the
// archive mark are gone, the nodes keep the last period's values (the drain
// areas keep their own), and the simulation shows the first period.
TEST_F(Swmm5ResultsTest, TheReadHookTakesTheEngineResultsIntoTheResultTables)
{
    OpenResultsNet();
    ASSERT_FALSE(HasFatalFailure());
    RunEngine();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(0, ReadSWMMResults()) << TraceNow();
    const auto library = LibraryValues();
    ASSERT_FALSE(library.empty());
    const size_t periods = library.at("1|J1").size();
    EXPECT_EQ(24u, periods) << "two hours in steps of five minutes";
    EXPECT_EQ(0, mNetz->GenData()->ARCHRESULT);

    const auto nodes = Records(63, "WSTAND WSTANDNN VOLUME LATFLOW INFLOW OVERFLOW GEOH");
    EXPECT_EQ(periods * 7, nodes.size()) << "the earlier record is gone, X9 has none";
    for (size_t n = 0; n < 7; ++n) {
        std::string name = kSw5NodeNames[n];
        std::replace(name.begin(), name.end(), ' ', '$');
        for (const auto& [time, v] : library.at("1|" + name)) {
            const auto rec = nodes.find(std::to_string(n + 1) + "|" + time);
            ASSERT_NE(nodes.end(), rec) << name << " " << time;
            for (size_t i = 0; i < 6; ++i)
                EXPECT_NEAR(v[i], rec->second[i], 1e-4 + 1e-6 * std::fabs(v[i])) << name << " " << time << " " << i;
        }
    }
    EXPECT_EQ(104, nodes.begin()->second[6]) << "J1's ground height";
    const std::string last = library.at("1|J1").rbegin()->first;
    EXPECT_NEAR(library.at("1|J$3").at(last)[1], Value(KNOMNGR, 4, "WSTANDNN"), 1e-4);
    EXPECT_NEAR(library.at("1|J1").at(last)[4], Value(KNOMNGR, 1, "INFLOW"), 1e-4);

    const auto pipes = Records(64, "FLUSS VM DEPTH CAPACITY FROUDE");
    EXPECT_EQ(periods * 4, pipes.size()) << "C1 to C4; the valve and the pump elsewhere";
    const std::vector<std::string> pipeNames = {"C1", "C$2", "C3", "C4"};
    for (size_t n = 0; n < pipeNames.size(); ++n)
        for (const auto& [time, v] : library.at("2|" + pipeNames[n])) {
            const auto& rec = pipes.at(std::to_string(n + 1) + "|" + time);
            EXPECT_NEAR(v[0], rec[0], 1e-4) << pipeNames[n] << " " << time;
            EXPECT_NEAR(v[2], rec[1], 1e-4);
            EXPECT_NEAR(v[1], rec[2], 1e-4);
            EXPECT_NEAR(v[4], rec[3], 1e-4);
            EXPECT_EQ(0, rec[4]) << "the engine writes the volume where an older one wrote the Froude number";
        }
    const auto valves = Records(99, "FLUSS DEPTH");
    EXPECT_EQ(periods, valves.size());
    EXPECT_NEAR(library.at("2|V1").at(last)[0], valves.at("1|" + last)[0], 1e-4);

    const auto areas = Records(89, "LOSSES RUNOFF");
    EXPECT_EQ(periods, areas.size());
    for (const auto& [time, v] : library.at("0|S1")) {
        EXPECT_NEAR(v[2] + v[3], areas.at("1|" + time)[0], 1e-4) << "evaporation and infiltration, " << time;
        EXPECT_NEAR(v[4], areas.at("1|" + time)[1], 1e-4) << time;
    }
    EXPECT_EQ(0.42, Value(FLAMNGR, 1, "RUNOFF")) << "the drain area's own table is not written";
    char text[64];
    EXPECT_STREQ("01.06.2024 00:05", gQelaShowTime.FormatLocal(text, sizeof text, 4));
}

// A file of the older layout (six drain-area and fourteen system values)
// without drain areas: the names with "$" for blanks match, the valve's
// records go to its own table, the fourth link value is the Froude number,
// the closing records end the file right behind the periods they count.
TEST_F(Swmm5ResultsTest, AFileOfThePublishedLayoutIsReadPeriodByPeriod)
{
    OpenResultsNet();
    ASSERT_FALSE(HasFatalFailure());
    const std::string periods =
        R"("periods": [{"date": 45444.00347222222,
                        "values": [[0.5, 100.5, 0, 0, 1, 0], [0.25, 101, 0, 0, 2, 0],
                                   [0.75, 99, 0, 0, 3, 0], [1, 101.5, 2, 3, 4, 5],
                                   [3.5, 0, 0, 0, 1.5], [4.5, 0.1, 0.2, 0.3, 0.4]]},
                       {"date": 45444.00694444444,
                        "values": [[0.5, 100.5, 0, 0, 1, 0], [0.25, 101, 0, 0, 2, 0],
                                   [0.75, 99, 0, 0, 3, 0], [2, 102.5, 2, 3, 4, 5],
                                   [7, 0.5, 0.25, 0.125, 0.75], [9, 0.1, 0.2, 0.3, 0.4]]}])";
    {
        const std::string spec = std::string(R"({"names": [[], ["J1", "J2", "O1", "J$3"], ["C1", "V1"], []],
                                                 "vars": [6, 6, 5, 14], )") +
                                 periods + "}";
        const size_t before = TraceNow().size();
        ASSERT_EQ(0, ImportSWMM5Out(WriteOut(spec).c_str())) << TraceNow().substr(before);
        const auto nodes = Records(63, "WSTAND WSTANDNN OVERFLOW");
        EXPECT_EQ(8u, nodes.size());
        EXPECT_EQ((std::vector<double>{1, 101.5, 5}), nodes.at("4|202406010005")) << "J 3";
        EXPECT_EQ((std::vector<double>{2, 102.5, 5}), nodes.at("4|202406010010"));
        const auto pipes = Records(64, "FLUSS CAPACITY FROUDE");
        EXPECT_EQ(2u, pipes.size());
        EXPECT_EQ((std::vector<double>{7, 0.75, 0.125}), pipes.at("1|202406010010"));
        const auto valves = Records(99, "FLUSS VM");
        EXPECT_EQ(2u, valves.size());
        EXPECT_EQ((std::vector<double>{9, 0.2}), valves.at("1|202406010010"));
        EXPECT_EQ("", Rows(89, "CLIENTNO"));
        EXPECT_EQ(2, Value(KNOMNGR, 4, "WSTAND"));
        EXPECT_EQ(0.125, Value(LEIMNGR, 1, "FROUDE"));
    }
}

// A name the network does not know is warned about (text 3488) before
// anything is deleted: cancel keeps the earlier results, going on reads
// the file with its records left without an element.
TEST_F(Swmm5ResultsTest, AnUnknownNameIsAskedAboutFirst)
{
    OpenResultsNet();
    ASSERT_FALSE(HasFatalFailure());
    const std::string spec = R"({"names": [[], ["J1", "ZZ"], [], []], "vars": [8, 6, 5, 15],
                                 "periods": [{"date": 45444.0034722,
                                              "values": [[1, 2, 3, 4, 5, 6], [7, 8, 9, 10, 11, 12]]}]})";
    const std::string path = WriteOut(spec);
    const std::string warning = Formatted(3488, "ZZ");
    // Someone is there to answer.
    struct Attended {
        int batch = gBatchMode.exchange(0);
        int unattended = gUnattendedRun.exchange(0);
        ~Attended()
        {
            gBatchMode = batch;
            gUnattendedRun = unattended;
            kit::ClearScriptedAnswers();
        }
    } attended;
    kit::PushScriptedAnswer(1);
    size_t before = TraceNow().size();
    EXPECT_EQ(-1, ImportSWMM5Out(path.c_str()));
    EXPECT_NE(TraceNow().find(warning, before), std::string::npos);
    EXPECT_EQ("OLD|202001010000\n", Rows(63, "CLIENTID TIME"));
    kit::PushScriptedAnswer(0);
    before = TraceNow().size();
    EXPECT_EQ(0, ImportSWMM5Out(path.c_str()));
    EXPECT_NE(TraceNow().find(warning, before), std::string::npos);
    EXPECT_EQ("1|202406010005|1.0\nNone|202406010005|7.0\n", Rows(63, "CLIENTNO TIME WSTAND"));
}

// A drain-area name that names an element of another type is an internal
// error, told once for the object and not once per period; its values are
// left out.
TEST_F(Swmm5ResultsTest, ANameOfAnotherTypeIsToldOnce)
{
    OpenResultsNet();
    ASSERT_FALSE(HasFatalFailure());
    const std::string spec = R"({"names": [["C1"], [], [], []], "vars": [8, 6, 5, 15],
                                 "periods": [{"date": 45444.0034722, "values": [[1, 2, 3, 4, 5, 6, 7, 8]]},
                                             {"date": 45444.0069444, "values": [[1, 2, 3, 4, 5, 6, 7, 8]]}]})";
    const size_t before = TraceNow().size();
    EXPECT_EQ(0, ImportSWMM5Out(WriteOut(spec).c_str()));
    const std::string trace = TraceNow().substr(before);
    const char* report = "*** Internal Error: \"resObj->Typ == parentTyp || resObj->Typ == 0\"";
    const size_t first = trace.find(report);
    EXPECT_NE(std::string::npos, first);
    EXPECT_EQ(std::string::npos, trace.find(report, first + 1)) << trace;
    EXPECT_EQ("", Rows(89, "CLIENTNO"));
}

// The file dialog starts at the work directory's results and imports the
// file chosen; a cancelled dialog imports nothing.
TEST_F(Swmm5ResultsTest, TheFileDialogImportsTheChosenFile)
{
    OpenResultsNet();
    ASSERT_FALSE(HasFatalFailure());
    const std::string chosen = (mScratch.path() / "picked.out").string();
    fs::rename(WriteOut(R"({"names": [[], ["J1"], [], []], "vars": [8, 6, 5, 15],
                            "periods": [{"date": 45444.0034722, "values": [[1, 2, 3, 4, 5, 6]]}]})"),
               chosen);
    (void)kit::TakeFileDialogRequests();
    kit::PushFileDialogAnswer(FL_CANCELLED);
    EXPECT_NE(0, ImportSWMM5OutDlog());
    EXPECT_EQ("OLD|202001010000\n", Rows(63, "CLIENTID TIME"));
    kit::PushFileDialogAnswer(FL_CHOSEN, {chosen});
    EXPECT_EQ(0, ImportSWMM5OutDlog());
    EXPECT_EQ("1|202406010005|1.0\n", Rows(63, "CLIENTNO TIME WSTAND"));
    const std::vector<kit::FileDialogRequest> asked = kit::TakeFileDialogRequests();
    ASSERT_EQ(2u, asked.size());
    EXPECT_EQ("Locate SWMM5 OUT-file", asked[1].title);
    EXPECT_EQ(SwmmWorkDir(), fs::path(asked[0].dir));
    kit::ClearFileDialogAnswers();
}

// Damaged files are refused before anything is deleted: the earlier run's
// record and the archive mark stay, and nothing is read past the end. A
// file cut off, or with bytes behind the closing records, is refused by
// its closing records' period count.
TEST_F(Swmm5ResultsTest, DamagedFilesAreRefusedBeforeTheEarlierResultsGo)
{
    OpenResultsNet();
    ASSERT_FALSE(HasFatalFailure());
    const std::string names = R"("names": [[], ["J1", "J2"], ["C1"], []], )";
    const std::string vars = R"("vars": [6, 6, 5, 14], )";
    const std::string values = R"("values": [[1, 2, 3, 4, 5, 6], [1, 2, 3, 4, 5, 6], [1, 2, 3, 4, 5]])";
    const std::string period = R"("periods": [{"date": 45444.0034722, )" + values + "}]";
    const std::string good = names + vars + period;
    const std::string longName(255, 'J');
    const std::string two = names + vars + R"("periods": [{"date": 45444.0034722, )" + values +
                            R"(}, {"date": 45444.0069444, )" + values + "}]";
    const auto sizeOfTwo = fs::file_size(WriteOut("{" + two + "}"));
    struct Case {
        std::string spec;
        const char* why;
        const char* message;
    } cases[] = {
        {good + R"(, "magic": 1234)", "a wrong magic number", "Not a valid SWMM5-File (magicNo = 1234)"},
        {good + R"(, "truncate": 40)", "cut inside the names", "names"},
        {good + R"(, "truncate": 20)", "cut inside the opening records", "opening records"},
        {good + R"(, "count_override": {"1": 100000000})", "a node count beyond the file", "more names"},
        {good + R"(, "count_override": {"2": -1})", "a negative link count", "negative"},
        {good + R"(, "name_length_override": {"1:0": 1000000})", "a name length beyond the file", "name length"},
        {R"("names": [[], ["J1", ")" + longName + R"("], ["C1"], []], )" + vars + period, "a 255-character name",
         "name length of 255"},
        {names + R"("vars": [6, 16, 5, 14], )" + period, "16 values per node", "16 values per object"},
        {names + vars + R"("periods": [{"date": -693594.5, )" + values + "}]",
         "a period of year 0", "period 1 has no valid date"},
        {names + vars + R"("periods": [{"date": NaN, )" + values + "}]",
         "a period without a date", "period 1 has no valid date"},
        {good + R"(, "props": [1, 3, 100])", "a property count beyond its limit", "property block"},
        {good + R"(, "end_magic": 1234)", "a wrong closing magic number", "no closing records"},
        {good + R"(, "trailing": 8)", "bytes behind the closing records", "no closing records"},
        {two + R"(, "truncate": )" + std::to_string(sizeOfTwo / 2), "a file of two periods cut in half", "ends"},
        {two + R"(, "truncate": )" + std::to_string(sizeOfTwo - 30), "a file cut in its last period", "cut off"},
    };
    for (const Case& c : cases) {
        const size_t before = TraceNow().size();
        EXPECT_EQ(-1, ImportSWMM5Out(WriteOut("{" + c.spec + "}").c_str())) << c.why;
        EXPECT_NE(TraceNow().find(c.message, before), std::string::npos) << c.why << TraceNow().substr(before);
        EXPECT_EQ("OLD|202001010000\n", Rows(63, "CLIENTID TIME")) << c.why;
        EXPECT_EQ(1, mNetz->GenData()->ARCHRESULT) << c.why;
    }
    EXPECT_EQ(-1, ImportSWMM5Out(Work("missing.out").c_str()));
    EXPECT_EQ("OLD|202001010000\n", Rows(63, "CLIENTID TIME"));
    // The sound file of the same names is read.
    EXPECT_EQ(0, ImportSWMM5Out(WriteOut("{" + good + "}").c_str())) << TraceNow();
    EXPECT_EQ("1|202406010005\n2|202406010005\n", Rows(63, "CLIENTNO TIME"));
}

// The engine's decoding of period dates against Python's calendar (days
// since 30 December 1899), and the time text of a period rounded up to
// midnight.
TEST(Swmm5DatesTest, PeriodDatesDecodeAsTheCalendarHasThem)
{
    const std::string script = "import datetime\n"
                               "for d in (-693593, -1, 0, 1, 59, 60, 61, 36526, 45351, 45352, 2958465):\n"
                               "    t = datetime.datetime(1899, 12, 30) + datetime.timedelta(days=d)\n"
                               "    print(d, t.year, t.month, t.day)\n";
    std::string out;
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script}, out)) << out;
    std::istringstream lines(out);
    int count = 0;
    for (double d = 0; lines >> d;) {
        int year = 0, month = 0, day = 0, y = 0, m = 0, dd = 0;
        lines >> year >> month >> day;
        DecodeSWMM5Date(d + 0.75, y, m, dd);
        EXPECT_EQ(year * 10000 + month * 100 + day, y * 10000 + m * 100 + dd) << d;
        ++count;
    }
    EXPECT_EQ(11, count);
    for (double beforeYearOne : {-693594.5, -1.00252e+120, -9.3e18}) {
        int y = 9, m = 0, d = 0;
        DecodeSWMM5Date(beforeYearOne, y, m, d);
        EXPECT_EQ(0, y) << beforeYearOne;
    }
    int h = 0, min = 0, s = 0;
    DecodeSWMM5Time(45444.0034722, h, min, s);
    EXPECT_EQ(5, min);
    EXPECT_EQ(0, s);
}

} // namespace
