// The time series Fort10. of the older storm-water model: one line per
// time step with a pair of values for each junction and conduit of the
// print lists, appended to the junction and conduit result tables with
// the element's reference and the time.
#include "SOURCE/extcalc/Swmm4Results.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/extcalc/EpanetWriter.h"
#include "SOURCE/extcalc/SwmmModelFiles.h"
#include "SOURCE/extcalc/SwmmRun.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/os/Files.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint16_t kSwmm4NodeResults = 63;
constexpr uint16_t kSwmm4PipeResults = 64;
constexpr int kTxtSwmm4Reading = 3107;
constexpr int kTxtSwmm4ReadProgress = 3108;
constexpr size_t kSwmm4SeriesLine = 32768;

struct Swmm4SeriesCloser {
    void operator()(std::FILE* File) const { (void)std::fclose(File); }
};
using Swmm4SeriesPtr = std::unique_ptr<std::FILE, Swmm4SeriesCloser>;

// The earlier results go: both result tables are made anew and the
// network no longer counts as holding archived results. 0 or -1.
int ResetSwmm4ResultTables()
{
    for (const uint16_t t : {kSwmm4NodeResults, kSwmm4PipeResults}) {
        if (t > gNetzMngr->mMaxObj || DeleteMngrFiles(t) != 0 || PrepareMngr(t, 1, 0, 0, nullptr) != 0) {
            TraceMsg(0, "ReadSWMM4TimeSeries: the result table of type %d cannot be made\n", int(t));
            return -1;
        }
    }
    gNetzMngr->GenData()->ARCHRESULT = 0;
    if (gNetzMngr->WriteGenData() != 0) {
        TraceMsg(0, "ReadSWMM4TimeSeries: the network parameters cannot be written\n");
        return -1;
    }
    return 0;
}

// The objects of the columns: the listed junctions when the file has
// junction columns, then the listed conduits when it has conduit columns.
std::vector<CGraficObjwDB*> Swmm4SeriesColumns(int Junctions, int Conduits)
{
    std::vector<CGraficObjwDB*> columns;
    for (const auto& [mngr, count] : {std::pair{KNOMNGR, Junctions}, std::pair{LEIMNGR, Conduits}}) {
        CKyxObjArr* arr = count > 0 ? epa::Mngr(mngr) : nullptr;
        for (int32_t n = 1; arr && n <= arr->Count(); ++n) {
            auto* obj = dynamic_cast<CGraficObjwDB*>(arr->GetObj(n));
            if (obj && !obj->IsInactive() && Swmm4IsListed(*obj, "SWMMPRINT", 'L'))
                columns.push_back(obj);
        }
    }
    return columns;
}

bool Swmm4ReadLine(std::FILE* File, std::string& Line)
{
    auto buffer = std::make_unique<std::array<char, kSwmm4SeriesLine>>();
    if (!std::fgets(buffer->data(), int(buffer->size()), File))
        return false;
    Line = buffer->data();
    return true;
}

// The next pair of numbers of the line from At on; false when the line
// holds no further pair.
bool Swmm4NextPair(const char*& At, float& A, float& B)
{
    int used = 0;
    if (std::sscanf(At, "%f %f%n", &A, &B, &used) != 2)
        return false;
    At += used;
    return true;
}

class CSwmm4SeriesReader {
public:
    CSwmm4SeriesReader(std::string Path, int Junctions, std::vector<CGraficObjwDB*> Columns)
        : mPath(std::move(Path)), mJunctions(Junctions), mColumns(std::move(Columns))
    {
    }

    // One time step; 0 to go on, 1 to end the read (after its message),
    // -1 on a failure.
    int Step(const std::string& Line, int LineNo)
    {
        const char* at = Line.c_str();
        float seconds = 0;
        float unused = 0;
        if (!Swmm4NextPair(at, seconds, unused))
            return 0;
        float a = 0;
        float b = 0;
        for (int v = 0; Swmm4NextPair(at, a, b); ++v) {
            // A column whose object is missing or of the other kind would
            // put values against the wrong element.
            if (v >= int(mColumns.size()) || (mColumns[size_t(v)]->MngrIndex() == KNOMNGR) != (v < mJunctions)) {
                MessageDlog("Invalid column %d in %s Line %d (%d Clmns)", v, mPath.c_str(), LineNo,
                            int(mColumns.size()));
                return 1;
            }
            // A record that cannot be appended ends the line; one appended
            // but not written fails the read.
            const int rc = Append(*mColumns[size_t(v)], seconds / 3600, a, b);
            if (rc == -1)
                return -1;
            if (rc != 0)
                return 0;
        }
        return 0;
    }

private:
    int Append(CGraficObjwDB& Obj, float Hours, float A, float B)
    {
        const bool junction = Obj.MngrIndex() == KNOMNGR;
        CKyxObjArr* mngr = epa::Mngr(junction ? kSwmm4NodeResults : kSwmm4PipeResults);
        CKyxDbObj* db = mngr && mngr->HasDB() ? mngr->DB() : nullptr;
        if (!db || !mngr->mFldMap || db->Append(0, 1) != 0)
            return 1;
        CFldMap& map = *mngr->mFldMap;
        CClientID ref(&Obj);
        if (ref.ReadWriteRec(db, &map, 1, 0) != 0)
            TraceMsg(0, "ReadSWMM4TimeSeries: the reference to element %ld is incomplete\n", long(Obj.ArrNo()));
        (void)SetTimeFieldHHMM(db, map[CFldMap::kDateTime], Hours, 0);
        if (junction) {
            Put(*db, "WSTAND", A);
            Put(*db, "WSTANDNN", B);
            Put(*db, "GEOH", epa::Num(Obj, "GEOH"));
            Put(*db, "INVERT", epa::Num(Obj, "INVERT"));
        } else {
            Put(*db, map[CFldMap::kFlow].Name(), A);
            Put(*db, map[CFldMap::kVm].Name(), B);
        }
        if (db->WriteNewRec() != 0) {
            ReportFileErrorLog(nullptr, db->Path());
            return -1;
        }
        return 0;
    }

    static void Put(CKyxDbObj& Db, const char* Field, double Value)
    {
        if (const int16_t no = Db.FldNo(Field))
            Db.PutDouble(no, Value);
    }

    std::string mPath;
    int mJunctions;
    std::vector<CGraficObjwDB*> mColumns;
};

int ReadSwmm4Steps(std::FILE* File, const std::string& Path, int Junctions, int Conduits)
{
    const int steps = gNetzMngr->GenData()->StepCount();
    (void)StatusWinText(0, steps, "%s", GetStr1(kTxtSwmm4Reading));
    std::string line;
    int lineNo = 1;
    for (int skip = 2 - (Junctions == 0) - (Conduits == 0); skip > 0 && Swmm4ReadLine(File, line); --skip)
        ++lineNo;
    CSwmm4SeriesReader reader(Path, Junctions, Swmm4SeriesColumns(Junctions, Conduits));
    for (int step = 0; step < steps && Swmm4ReadLine(File, line); ++step) {
        ++lineNo;
        if (StatusProgress(100, 0, step, steps, "%s", GetStr1(kTxtSwmm4ReadProgress)) != 0)
            break;
        const int rc = reader.Step(line, lineNo);
        if (rc == -1)
            return -1;
        if (rc != 0)
            break;
    }
    return 0;
}

} // namespace

int ReadSWMM4TimeSeries()
{
    if (!gNetzMngr || !gNetzMngr->mIsOpen)
        return -1;
    const std::filesystem::path dir = SwmmWorkDir();
    const std::filesystem::path path = os::FindFileNoCase(dir, SWMM4_TIME_SERIES).value_or(dir / SWMM4_TIME_SERIES);
    // The time series is only read.
    Swmm4SeriesPtr file(std::fopen(path.c_str(), "r"));
    if (!file) {
        ReportFileError(nullptr, path.c_str());
        return -1;
    }
    std::string head;
    int first = 0;
    int junctions = 0;
    int conduits = 0;
    int fourth = 0;
    if (!Swmm4ReadLine(file.get(), head) ||
        std::sscanf(head.c_str(), "%d %d %d %d", &first, &junctions, &conduits, &fourth) != 4 || junctions < 0 ||
        conduits < 0) {
        TraceMsg(0, "ReadSWMM4TimeSeries: the first line of %s holds no four counts\n", path.c_str());
        return -1;
    }
    if (ResetSwmm4ResultTables() != 0)
        return -1;
    const int rc = ReadSwmm4Steps(file.get(), path.string(), junctions, conduits);
    file.reset();
    RefreshEdiWins();
    CloseStatusWinIfTemp();
    return rc;
}
