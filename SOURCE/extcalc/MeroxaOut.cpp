// Reading MEROXA.OUT: the header and the lists first, then, only when they
// are usable, the earlier results go and the time steps are read into the
// result tables; the elements keep the values of the last step.
#include "SOURCE/extcalc/MeroxaOutPriv.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcrun/ResultArchive.h"
#include "SOURCE/charts/TimeChart.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "SOURCE/views/GrafWinRefresh.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {

constexpr int kTxtReadingResults = 3107;
constexpr int kTxtReadProgress = 3108;
constexpr uint16_t kMeroxaResultTables[] = {MEROXA_NODE_RESULTS, MEROXA_PIPE_RESULTS};

struct MeroxaFileCloser {
    void operator()(std::FILE* File) const { (void)std::fclose(File); }
};
using MeroxaFilePtr = std::unique_ptr<std::FILE, MeroxaFileCloser>;

// The network's handles stay locked while the lists point into it.
class CMeroxaHandleLock {
public:
    CMeroxaHandleLock() { (void)LockHandles(0); }
    ~CMeroxaHandleLock() { (void)UnLockHandles(0); }
    CMeroxaHandleLock(const CMeroxaHandleLock&) = delete;
    CMeroxaHandleLock& operator=(const CMeroxaHandleLock&) = delete;
};

// Every result table of the network goes (ARCHRESULT 0 written); the node
// and pipe result tables are opened again empty. 0 or -1.
int ResetMeroxaResultTables()
{
    if (ResetResultTables(0) != 0) {
        TraceMsg(0, "ReadMEROXAOut: the result tables cannot be reset\n");
        return -1;
    }
    for (const uint16_t t : kMeroxaResultTables) {
        if (t > gNetzMngr->mMaxObj || DeleteMngrFiles(t) != 0 || PrepareMngr(t, 1, 0, 0, nullptr) != 0) {
            TraceMsg(0, "ReadMEROXAOut: the result table of type %d cannot be opened\n", int(t));
            return -1;
        }
    }
    return 0;
}

// The time steps of one file after its header.
class CMeroxaStepReader {
public:
    CMeroxaStepReader(std::FILE* File, MeroxaOutHead& Head, MEROXAResultList& Nodes, MEROXAResultList& Pipes)
        : mFile(File), mHead(Head), mNodes(Nodes), mPipes(Pipes)
    {
    }

    // 0, or -1 when a step could not be stored.
    int Run()
    {
        int t = 1;
        for (;;) {
            if (StatusProgress(0, 1, mHead.Lines, mRecords, "%s", GetStr1(kTxtReadProgress)) != 0)
                return 0;
            if (t == 5 || (t == 3 && mHead.PipeCount == 0) || mEnd) {
                if (Store() != 0)
                    return -1;
                if (mEnd || !SkipLineBetweenSteps())
                    return 0;
                t = 1;
            }
            if (t == 1 && mHead.NodeCount == 0)
                t = 3;
            if (ReadPairs(t) == 0)
                return 0;
            ++t;
        }
    }

private:
    int Store()
    {
        if (StoreMEROXAStep(mNodes, MEROXA_NODE_RESULTS) != 0 || StoreMEROXAStep(mPipes, MEROXA_PIPE_RESULTS) != 0)
            return -1;
        mRecords += long(mNodes.size() + mPipes.size());
        return 0;
    }

    bool SkipLineBetweenSteps()
    {
        std::string line;
        if (!ReadMeroxaLine(mFile, line))
            return false;
        ++mHead.Lines;
        return true;
    }

    // Pairs of lines of types t and t + 1 until the count of their kind;
    // at its end t is the second type. Gives the values of each line type
    // read (0 when the first pair met the end of the file).
    int ReadPairs(int& t)
    {
        const int limit = t <= 2 ? mHead.NodeCount : mHead.PipeCount;
        int totalA = 0;
        int totalB = 0;
        for (;;) {
            const int a = ReadMEROXAOutLine(mFile, t, mNodes, mPipes, totalA);
            const int b = ReadMEROXAOutLine(mFile, t + 1, mNodes, mPipes, totalB);
            mHead.Lines += 2;
            if (a == 0 || b == 0) {
                mEnd = true;
                return totalA;
            }
            totalA += a;
            totalB += b;
            if (totalA != totalB)
                AssertFailed("CountA == CountB", __FILE__, __LINE__);
            if (totalA >= limit) {
                ++t;
                return totalA;
            }
        }
    }

    std::FILE* mFile;
    MeroxaOutHead& mHead;
    MEROXAResultList& mNodes;
    MEROXAResultList& mPipes;
    long mRecords = 0;
    bool mEnd = false;
};

// What shows results: the time charts, the plan and the table editors.
void RefreshMeroxaViews()
{
    CloseStatusWinIfTemp();
    OpenAllTimeChartWins(0, gOptn.OpenAllTimeChartWins ? 0 : 1);
    InvalidateGrafWin();
    RefreshEdiWins();
}

} // namespace

int ReadMEROXAOut(const char* Path)
{
    if (!gNetzMngr || !gNetzMngr->mIsOpen)
        return -1;
    MeroxaFilePtr file(std::fopen(Path, "rb"));
    if (!file) {
        TraceMsg(0, "*** ReadMEROXAOut: the result file \"%s\" cannot be opened\n", Path);
        return -1;
    }
    std::error_code ec;
    const auto length = std::filesystem::file_size(Path, ec);
    MeroxaOutHead head;
    MEROXAResultList nodes;
    MEROXAResultList pipes;
    if (ReadMeroxaOutHead(file.get(), head, nodes, pipes) != 0)
        return -1;
    int result = ResetMeroxaResultTables();
    {
        const CMeroxaHandleLock lock;
        if (result == 0) {
            const int maximum = ec ? 0 : int(std::min<std::uintmax_t>(length / 100, INT_MAX));
            (void)StatusWinText(0, maximum, "%s", GetStr1(kTxtReadingResults));
            result = CMeroxaStepReader(file.get(), head, nodes, pipes).Run();
        }
        file.reset();
        if (result != 0) {
            // Part of a run must not stand in the tables as its results.
            for (const uint16_t t : kMeroxaResultTables)
                (void)DeleteMngrFiles(t);
        } else if (ApplyMEROXAFinal(nodes) != 0 || ApplyMEROXAFinal(pipes) != 0) {
            result = -1;
        }
    }
    RefreshMeroxaViews();
    return result;
}
