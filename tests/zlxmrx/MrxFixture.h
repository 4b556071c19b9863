// Shared fixture of the zlxmrx tests: a work directory net/ with TEMP/
// beside it, a clock the test sets, and runs of the program's kernel in it.
#pragma once

#include "zlxmrx/MrxDefaults.h"
#include "zlxmrx/MrxKernel.h"

#include "calc/CCALC/F77Units.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace zlxtest {

// 03.04.2026 09:05:07.25; the monotonic clock stands still unless a test
// moves it.
inline MrxClock TestClock(MrxStamp stamp = {3, 4, 2026, 9, 5, 7, 25}, double elapsed = 100.0)
{
    return {[stamp] { return stamp; }, [elapsed] { return elapsed; }};
}

// Lines of a file without their CR LF ends.
inline std::vector<std::string> Lines(const std::string& bytes)
{
    std::vector<std::string> out;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        out.push_back(line);
    }
    return out;
}

inline bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

inline int Count(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class MrxRunFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(mScratch / "net");
        std::filesystem::create_directories(mScratch / "TEMP");
        mOldDir = std::filesystem::current_path();
        std::filesystem::current_path(mScratch / "net");
    }
    void TearDown() override
    {
        f_closeall();
        std::filesystem::current_path(mOldDir);
    }

    std::filesystem::path Net(std::string_view name) const { return mScratch / "net" / name; }
    std::filesystem::path ErrorFile() const { return mScratch / "TEMP" / "CALC.ERR"; }
    std::string Read(std::string_view name) const { return ScratchDir::read(Net(name)); }
    void WriteCards(const std::string& cards) const { mScratch.write("net/MEROXA.NET", cards); }

    // Runs the program on the cards; keeps the console output.
    int Run(const std::string& cards, const MrxClock& clock = TestClock())
    {
        WriteCards(cards);
        ::testing::internal::CaptureStdout();
        const int status = MRXKER71(clock);
        std::fflush(stdout);
        mConsole = ::testing::internal::GetCapturedStdout();
        return status;
    }

    // Start-up on the cards, for tests of a single phase; the caller ends it
    // with CommonEnd.
    std::unique_ptr<MrxData> Started(const std::string& cards = "/END\r\n")
    {
        WriteCards(cards);
        auto d = std::make_unique<MrxData>();
        ::testing::internal::CaptureStdout();
        EXPECT_TRUE(StartUp(*d, mCards, TestClock()));
        std::fflush(stdout);
        mConsole = ::testing::internal::GetCapturedStdout();
        return d;
    }

    ScratchDir mScratch;
    std::filesystem::path mOldDir;
    MrxCardFile mCards;
    std::string mConsole;
};

// Runs the card loop of one calculation case on a card file and keeps the
// run data, the error count and the log for the test to look at.
class MrxNetFixture : public MrxRunFixture {
protected:
    MrxNext Loop(const std::string& cards)
    {
        d = Started(cards);
        SetDefaults(*d);
        ::testing::internal::CaptureStdout();
        const MrxNext next = CardLoop(*d, mCards);
        mConsole = ::testing::internal::GetCapturedStdout();
        errors = d->NFEHL;
        (void)CommonEnd(*d);
        log = Read("MEROXA.LOG");
        return next;
    }

    // The node names in table order, each as its four characters.
    std::vector<std::string> Nodes() const
    {
        std::vector<std::string> names;
        for (int32_t i = 1; i <= d->NKNOT; ++i)
            names.push_back(d->KNAME[i].Text());
        return names;
    }

    std::unique_ptr<MrxData> d;
    int32_t errors = 0;
    std::string log;
};

// A pipe card: names in columns 1-4 and 6-9, diameter 11-15, length 16-25,
// roughness 26-30, each field as given.
inline std::string PipeCard(const char* first, const char* second, const char* diameter,
                            const char* length, const char* roughness)
{
    char card[64];
    std::snprintf(card, sizeof card, "%-4s %-4s %5s%10s%5s", first, second, diameter, length,
                  roughness);
    return card;
}

} // namespace zlxtest
