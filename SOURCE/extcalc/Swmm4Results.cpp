// The printed output ZOLVSWMM.OUT of the older storm-water model, in
// English or German: the final depths, flows and velocities, the inflow
// and outflow table, the flood volumes and the summary statistics of
// junctions and conduits go into their element fields. The lists must
// follow the network's order; a printed output that does not fails the
// run and leaves the tables as they were.
#include "SOURCE/extcalc/Swmm4Results.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LineFields.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/CalcControl.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/extcalc/EpanetWriter.h"
#include "SOURCE/extcalc/SwmmElements.h"
#include "SOURCE/extcalc/SwmmModelFiles.h"
#include "SOURCE/extcalc/SwmmRun.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/HandleLock.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/os/Files.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace {

constexpr size_t kSwmm4OutLine = 32768;
constexpr const char* kSwmm4FloodPhrase = "Gesamte Ueberflutmenge von Schacht";

struct Swmm4OutCloser {
    void operator()(std::FILE* File) const { (void)std::fclose(File); }
};
using Swmm4OutPtr = std::unique_ptr<std::FILE, Swmm4OutCloser>;

bool Swmm4Has(std::string_view Line, const char* Text)
{
    return Line.find(Text) != std::string_view::npos;
}

bool Swmm4IsBlankLine(std::string_view Line)
{
    return Line.find_first_not_of(" \t\r") == std::string_view::npos;
}

// The number in the fixed columns From..To of the line, 0 when none.
long Swmm4ColumnNo(const std::string& Line, int From, int To)
{
    char text[64];
    GetLineField(Line.c_str(), text, sizeof text, 0, From, To, nullptr);
    return std::strtol(text, nullptr, 10);
}

std::string Swmm4ColumnText(const std::string& Line, int From, int To)
{
    char text[64];
    GetLineField(Line.c_str(), text, sizeof text, 0, From, To, nullptr);
    return text;
}

// The name of a field-map entry of the conduits, empty without a map.
std::string Swmm4ConduitField(int Entry)
{
    CKyxObjArr* arr = epa::Mngr(LEIMNGR);
    return arr && arr->mFldMap ? std::string(arr->mFldMap->Get(Entry).Name()) : std::string();
}

// The walk through the printed output: the state of the section read,
// the junctions or conduits it expects next, the reversed conduits and
// the flood volumes.
class CSwmm4OutputReader {
public:
    CSwmm4OutputReader(const std::string& Path, CSwmm4Writes& Writes)
        : mPath(Path), mIter(Writes), mFlow(Swmm4ConduitField(CFldMap::kFlow)),
          mVelocity(Swmm4ConduitField(CFldMap::kVm)), mMaxFlow(Swmm4ConduitField(CFldMap::kMaxFlow))
    {
        mIter.Start(KNOMNGR);
    }

    // 0 when every list was read, else -1 (the reason reported).
    int Run(std::FILE* File)
    {
        auto buffer = std::make_unique<std::array<char, kSwmm4OutLine>>();
        while (!mFinished && std::fgets(buffer->data(), int(buffer->size()), File)) {
            ++mLineNo;
            std::string line = buffer->data();
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
                line.pop_back();
            if (Line(line) != 0)
                return -1;
        }
        if (mFinished)
            return 0;
        TraceMsg(0, "Nodesection in %s not found\n", mPath.c_str());
        return -1;
    }

    const std::map<long, double>& Floods() const { return mFloods; }

private:
    int Line(std::string& Line)
    {
        if (mState == 0 && Swmm4Has(Line, "Haltung") && Swmm4Has(Line, "wurde gedreht"))
            NoteReversed(Line);
        if (Header(Line))
            return SettleState();
        if ((mState == 7 || mState == 8 || mState == 11 || mState == 14) && Swmm4Has(Line, "------")) {
            ++mState;
            return SettleState();
        }
        if (SubHeader(Line))
            return SettleState();
        if (Swmm4Has(Line, kSwmm4FloodPhrase)) {
            NoteFlood(Line);
            return 0;
        }
        switch (mState) {
        case 2:
            return FinalDepths(Line);
        case 4:
        case 6:
            return FinalConduitValues(Line);
        case 8:
        case 9:
            InflowOutflow(Line);
            return 0;
        case 12:
            return JunctionStatistics(Line);
        case 15:
            return ConduitStatistics(Line);
        default:
            return 0;
        }
    }

    bool Header(const std::string& Line)
    {
        struct Section {
            const char* English;
            const char* German;
            int State;
        };
        static constexpr Section kSections[] = {
            {"FINAL MODEL CONDITION", "End-Zustand", 1},
            {"* JUNCTION INFLOW, OUTFLOW OR STREET FLOODING *", "Schachtzufluss, Abfluss oder Ueberflutung", 7},
            {"*   J U N C T I O N   S U M M A R Y   S T A T I S T I C S  *", "Statistik: Schachtdaten", 11},
            {"*   C O N D U I T   S U M M A R Y   S T A T I S T I C S   *", "Statistik: Haltungsdaten", 14},
        };
        for (const Section& s : kSections) {
            if (Swmm4Has(Line, s.English) || Swmm4Has(Line, s.German)) {
                mState = s.State;
                return true;
            }
        }
        return false;
    }

    bool SubHeader(const std::string& Line)
    {
        struct Heading {
            int From;
            const char* English;
            const char* German;
        };
        static constexpr Heading kHeadings[] = {
            {1, "JUNCTION / DEPTH  / ELEVATION", "Schacht / Stauhoehe / Gesamthoehe"},
            {3, "CONDUIT/       FLOW", "Haltung/      Fluss"},
            {5, "CONDUIT/   VELOCITY", "Haltung/ Geschwind"},
        };
        for (const Heading& h : kHeadings) {
            if (mState == h.From && (Swmm4Has(Line, h.English) || Swmm4Has(Line, h.German))) {
                ++mState;
                return true;
            }
        }
        return false;
    }

    // A list whose objects are all read hands on to the next section;
    // an empty network type passes its list at once.
    int SettleState()
    {
        while (mIter.Done()) {
            switch (mState) {
            case 2:
            case 12:
                mIter.Start(LEIMNGR);
                ++mState;
                break;
            case 4:
                mIter.Start(LEIMNGR);
                mState = 5;
                break;
            case 6:
                mIter.Start(KNOMNGR);
                mState = 0;
                break;
            case 15:
                mFinished = true;
                return 0;
            default:
                return 0;
            }
        }
        return 0;
    }

    void NoteReversed(const std::string& Line)
    {
        const size_t hash = Line.find('#');
        if (hash == std::string::npos)
            return;
        std::string rest = Line.substr(hash + 1);
        std::erase(rest, '.');
        char* end = nullptr;
        const long no = std::strtol(rest.c_str(), &end, 10);
        if (end != rest.c_str())
            mReversed.insert(no);
    }

    void NoteFlood(const std::string& Line)
    {
        const char* at = Line.c_str() + Line.find(kSwmm4FloodPhrase) + std::strlen(kSwmm4FloodPhrase);
        char* end = nullptr;
        const long no = std::strtol(at, &end, 10);
        if (end == at)
            return;
        std::string volume(end);
        volume = volume.substr(0, volume.find("m3"));
        const double value = std::atof(volume.c_str());
        auto [entry, added] = mFloods.emplace(no, value);
        if (!added)
            entry->second = std::max(entry->second, value);
    }

    int Mismatch(const char* What, const char* Rest)
    {
        MessageDlog("%s mismatch in file %s Line %ld found:\n%s\nExpected No %d", What, mPath.c_str(), mLineNo, Rest,
                    int(mIter.CurNo()));
        return -1;
    }

    double Sign() const { return mReversed.count(mIter.CurNo()) ? -1.0 : 1.0; }

    int FinalDepths(std::string& Line)
    {
        std::replace(Line.begin(), Line.end(), '*', ' ');
        const char* at = Line.c_str();
        int no = 0;
        double depth = 0;
        double level = 0;
        for (int used = 0; !mIter.Done() && std::sscanf(at, "%d / %lf / %lf%n", &no, &depth, &level, &used) == 3;
             at += used) {
            if (no != mIter.CurNo())
                return Mismatch("NodeNo", at);
            mIter.Writes().Number(mIter.Cur(), "WSTAND", depth);
            mIter.Writes().Number(mIter.Cur(), "WSTANDNN", level);
            mIter.Next();
        }
        return SettleState();
    }

    int FinalConduitValues(const std::string& Line)
    {
        const std::string& field = mState == 4 ? mFlow : mVelocity;
        const char* at = Line.c_str();
        int no = 0;
        double value = 0;
        for (int used = 0; !mIter.Done() && std::sscanf(at, "%d / %lf%n", &no, &value, &used) == 2; at += used) {
            if (no != mIter.CurNo())
                return Mismatch("PipeNo", at);
            mIter.Writes().Number(mIter.Cur(), field.c_str(), Sign() * value);
            mIter.Next();
        }
        return SettleState();
    }

    void InflowOutflow(const std::string& Line)
    {
        if (Swmm4Has(Line, "********")) {
            mState = 10;
            return;
        }
        CGraficObjwDB* node = epa::LiveObj(KNOMNGR, int32_t(Swmm4ColumnNo(Line, 1, 9)));
        if (node)
            mIter.Writes().Text(node, mState == 8 ? "BERZUFLUSS" : "BERABFLUSS", Swmm4ColumnText(Line, 14, 29));
    }

    int JunctionStatistics(const std::string& Line)
    {
        if (Swmm4IsBlankLine(Line))
            return 0;
        if (Swmm4ColumnNo(Line, 1, 9) != mIter.CurNo())
            return Mismatch("Nodename", Line.c_str());
        const std::pair<const char*, int> fields[] = {{"MAXFILL", 6}, {"SURCHARGE", 9}, {"TSURCHARGE", 11}, {"TFLOOD", 12}};
        for (const auto& [name, column] : fields) {
            CFldRef ref(name);
            (void)SetFldFromLineColumn(mIter, ref, Line.c_str(), column, 1);
        }
        mIter.Next();
        return SettleState();
    }

    int ConduitStatistics(const std::string& Line)
    {
        if (Swmm4IsBlankLine(Line))
            return 0;
        if (Swmm4ColumnNo(Line, 1, 8) != mIter.CurNo())
            return Mismatch("PipeNo", Line.c_str());
        const std::pair<std::string, int> fields[] = {{"DESFLOW", 2}, {"DESVELOC", 3}, {mMaxFlow, 5}, {"MAXVELOC", 8}};
        for (const auto& [name, column] : fields) {
            CFldRef ref(name.c_str());
            (void)SetFldFromLineColumn(mIter, ref, Line.c_str(), column, Sign());
        }
        mIter.Next();
        return SettleState();
    }

    std::string mPath;
    CSwmm4ObjIter mIter;
    std::string mFlow;
    std::string mVelocity;
    std::string mMaxFlow;
    int mState = 0;
    long mLineNo = 0;
    bool mFinished = false;
    std::set<long> mReversed;
    std::map<long, double> mFloods;
};

// The fields the read fills anew start empty: the inflows and outflows
// and the flood volume of every junction.
void ClearSwmm4JunctionResults(CSwmm4Writes& Writes)
{
    ForSwmmObjs(KNOMNGR, [&](CGraficObjwDB& node) {
        Writes.Text(&node, "BERABFLUSS", "");
        Writes.Text(&node, "BERZUFLUSS", "");
        Writes.Number(&node, "MAXYSUR", 0);
    });
}

} // namespace

int ReadSWMM4Output()
{
    const std::filesystem::path dir = SwmmWorkDir();
    const std::filesystem::path path =
        os::FindFileNoCase(dir, SWMM4_PRINTED_OUTPUT).value_or(dir / SWMM4_PRINTED_OUTPUT);
    // The printed output is only read.
    Swmm4OutPtr file(std::fopen(path.c_str(), "r"));
    if (!file) {
        ReportFileErrorLog(nullptr, path.c_str());
        return -1;
    }
    CSwmm4Writes writes;
    ClearSwmm4JunctionResults(writes);
    int result = 0;
    std::map<long, double> floods;
    {
        const CHandleLock lock;
        CSwmm4OutputReader reader(path.string(), writes);
        result = reader.Run(file.get());
        floods = reader.Floods();
    }
    file.reset();
    if (result != 0) {
        // Values of a printed output that does not fit the network are no
        // results of this run.
        SetCalcFailed(1);
        return -1;
    }
    for (const auto& [no, volume] : floods)
        writes.Number(epa::LiveObj(KNOMNGR, int32_t(no)), "MAXYSUR", volume);
    if (writes.Apply() != 0)
        return -1;
    if (CKyxObjArr* conduits = epa::Mngr(LEIMNGR))
        (void)conduits->ReadFromDB(nullptr, nullptr, 0, 0);
    RefreshEdiWins();
    return 0;
}
