// Trace file: levels and prefixes, opening with the banner and the previous
// file moved aside, the closing block and the day generations.
#include "BaseFixture.h"

#include "SOURCE/base/CritSections.h"
#include "platform/os/SystemInfo.h"

#include <atomic>
#include <cctype>
#include <cstdio>
#include <thread>
#include <utility>
#include <vector>

namespace {

using TraceFile = zlxtest::BaseFixture;
using zlxtest::ScratchDir;

// True when `text` holds a line "<date> HH:MM:SS <rest>".
bool HasDatedLine(const std::string& text, const std::string& rest)
{
    size_t end = text.find(" " + rest + "\n");
    if (end == std::string::npos || end < 9)
        return false;
    size_t start = text.rfind('\n', end);
    start = start == std::string::npos ? 0 : start + 1;
    std::string line = text.substr(start, end - start);
    size_t blank = line.find(' ');
    if (blank == std::string::npos || blank == 0 || line.size() - blank != 9)
        return false;
    std::string time = line.substr(blank + 1);
    auto digits = [&](size_t i) { return std::isdigit(static_cast<unsigned char>(time[i])) != 0; };
    return digits(0) && digits(1) && time[2] == ':' && digits(3) && digits(4) && time[5] == ':' && digits(6) &&
           digits(7);
}

TEST_F(TraceFile, LevelsAndPrefixes)
{
    OpenTraceFile();
    size_t bannerEnd = TraceText().size();
    TraceMsg(0, "x\n");
    TraceMsg(1, "hidden\n");
    TraceMsg(-1, "dated\n");
    int workerId = 0;
    std::thread worker([&] {
        workerId = os::ThreadId();
        TraceMsg(-1, "from worker\n");
    });
    worker.join();
    std::string lines = TraceText().substr(bannerEnd);
    EXPECT_TRUE(lines.starts_with("x\n")) << lines;
    EXPECT_EQ(lines.find("hidden"), std::string::npos);
    EXPECT_TRUE(HasDatedLine(lines, "dated")) << lines;
    char workerLine[64];
    std::snprintf(workerLine, sizeof workerLine, "THREAD %4d: from worker", workerId);
    EXPECT_TRUE(HasDatedLine(lines, workerLine)) << lines;

    gTraceLevel = -1;
    TraceMsg(0, "level zero\n");
    TraceMsgRaw("raw\n");
    TraceMsg(-1, "still dated\n");
    lines = TraceText().substr(bannerEnd);
    EXPECT_EQ(lines.find("level zero"), std::string::npos);
    EXPECT_EQ(lines.find("raw"), std::string::npos);
    EXPECT_NE(lines.find("still dated"), std::string::npos);
}

// Worker threads write while the interface thread detaches and reattaches
// the stream under the trace lock, as the hint windows do: every line is
// either written whole or not at all, and the stream is never used after
// it was taken away (ThreadSanitizer sees no race).
TEST_F(TraceFile, WritersAndADetachingThreadDoNotRace)
{
    OpenTraceFile();
    const size_t bannerEnd = TraceText().size();
    constexpr int kWriters = 3;
    std::atomic<int> started{0};
    std::atomic<int> finished{0};
    std::vector<std::thread> writers;
    for (int t = 0; t < kWriters; ++t) {
        writers.emplace_back([&started, &finished] {
            // One line each while the stream is surely there.
            TraceMsg(0, "line\n");
            ++started;
            for (int i = 0; i < 500; ++i) {
                TraceMsg(0, "line\n");
                TraceMsgRaw("raw\n");
            }
            ++finished;
        });
    }
    // Lines stay whole and some get through: the stream is detached only
    // for a moment each time.
    while (started < kWriters)
        std::this_thread::yield();
    while (finished < kWriters) {
        std::FILE* detached = nullptr;
        {
            CCritSectLock lock(CRIT_SECT_TRACE);
            detached = std::exchange(gTraceFile, nullptr);
        }
        {
            CCritSectLock lock(CRIT_SECT_TRACE);
            gTraceFile = detached;
        }
    }
    for (std::thread& writer : writers)
        writer.join();
    const std::string written = TraceText().substr(bannerEnd);
    size_t lines = 0;
    for (size_t at = 0; at < written.size();) {
        const size_t end = written.find('\n', at);
        ASSERT_NE(end, std::string::npos);
        const std::string line = written.substr(at, end - at);
        EXPECT_TRUE(line.ends_with(": line") || line == "raw") << "[" << line << "]";
        at = end + 1;
        ++lines;
    }
    EXPECT_GE(lines, size_t(kWriters));
}

TEST_F(TraceFile, OpeningMovesThePreviousFileAndWritesTheBanner)
{
    mScratch.write("Temp/ZOLVEX.Log", "previous run\n");
    mScratch.write("Temp/ZOLVOLD.Log", "older run\n");
    OpenTraceFile();
    EXPECT_EQ(ScratchDir::read(Temp("ZOLVOLD.Log")), "previous run\n");
    EXPECT_EQ(TraceRenameResult(), 0);
    std::string banner = TraceText();
    std::string stars(60, '*');
    char version[80];
    std::snprintf(version, sizeof version, "*** Programm Vers.: %-12s %-12s            ***\n", "8.4.41", "Feb 28 2012");
    EXPECT_TRUE(banner.starts_with(stars + "\n\n" + version)) << banner.substr(0, 200);
    for (const char* part : {"*** Gestartet     : ", "*** XVT Vers 80441\n", "*** Windows Linux Version ",
                             "*** Belegung des Hauptspeichers und der Festplatte:\n*** ", "MB RAM | PhysAvailHeap: ",
                             "*** PROCESSOR_ARCHITECTURE = ", "*** NUMBER_OF_PROCESSORS   = ", "*** User \"",
                             "*** Arbeitsverzeichnis: \"", "*** TEMPDir"}) {
        EXPECT_NE(banner.find(part), std::string::npos) << part;
    }

    CloseTraceFile();
    EXPECT_EQ(gTraceFile, nullptr);
    std::string closed = TraceText();
    EXPECT_NE(closed.find("*** Tracefile wird geschlossen                           ***\n" + stars + "\n"),
              std::string::npos);
    size_t dateLine = closed.find("*** Datum u.Zeit: ");
    ASSERT_NE(dateLine, std::string::npos);
    std::string date = closed.substr(dateLine + 18, 8);
    EXPECT_TRUE(date[2] == '/' && date[5] == '/') << date;
}

TEST_F(TraceFile, PrinterNameIsNotMovedAside)
{
    const char* argv[] = {"zolvex32", "-L=PRN"};
    gCmndLine = std::make_unique<CCmdLineInfo>();
    gCmndLine->ParseArgs(2, argv);
    mScratch.write("Temp/PRN", "printer\n");
    OpenTraceFile();
    EXPECT_FALSE(std::filesystem::exists(Temp("ZOLVOLD.Log")));
    CloseTraceFile();
    EXPECT_NE(ScratchDir::read(Temp("PRN")).find("*** Programm Vers.:"), std::string::npos);
}

TEST_F(TraceFile, ElevenRestartsKeepTenGenerations)
{
    OpenTraceFile();
    for (int i = 0; i < 11; ++i)
        RestartTraceFile();
    for (int n = 0; n <= 9; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "ZOLVEX%02d.LOG", n);
        EXPECT_TRUE(std::filesystem::exists(Temp(name))) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(Temp("ZOLVEX10.LOG")));
    std::string newest = ScratchDir::read(Temp("ZOLVEX00.LOG"));
    EXPECT_NE(newest.find("Tracefile neu angelegt wegen datumswechsel\n"), std::string::npos);
    EXPECT_NE(newest.find("Tracefile wird neu angelegt\n"), std::string::npos);
    EXPECT_NE(TraceText().find("Tracefile neu angelegt wegen datumswechsel\n"), std::string::npos);
    EXPECT_EQ(IsNewDay(), 0);
}

} // namespace
