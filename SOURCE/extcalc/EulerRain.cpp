// The design rains of the catalogue: loading the chosen one into the
// general parameters and writing them as rain gauges and time series of
// the storm-water input file. Numbers are written in the C locale.
#include "SOURCE/extcalc/EulerRain.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/catalogs/EulerListDlog.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/tables/CDbObj.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace {

constexpr int kTxtNoSuchRain = 2973;

// One series of the catalogue, its name without outer blanks.
struct EulerRecord {
    std::string Name;
    float Interval = 0;
    std::array<float, EULER_DEPTHS> Depths{};
};

// The series of the catalogue in record order, deleted records left out;
// -1 when the catalogue cannot be opened.
int ReadEulerCatalogue(std::vector<EulerRecord>& Records)
{
    char path[512] = {};
    GetTypeTableFileName(EULERRAIN_TABLE, path);
    CDbObj table;
    if (!path[0] || table.Open(path, 1) != 0)
        return -1;
    char text[256];
    for (int32_t r = 0; r < table.RecCount(); ++r) {
        if (table.ReadRec(r) < 0 || table.GetDel())
            continue;
        EulerRecord rec;
        rec.Name = TrimBlanks(table.GetText(EULERFLD_NAME, text));
        rec.Interval = float(table.GetDouble(EULERFLD_INTERVAL));
        for (int k = 0; k < EULER_DEPTHS; ++k)
            rec.Depths[size_t(k)] = float(table.GetDouble(int16_t(EULERFLD_DEPTH + k)));
        Records.push_back(std::move(rec));
    }
    table.Close();
    return 0;
}

std::string EulerTrimmed(const char* Text)
{
    std::string s = Text ? Text : "";
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

bool SameEulerName(const std::string& A, const std::string& B)
{
    return !A.empty() && strcasecmp(A.c_str(), B.c_str()) == 0;
}

std::string EulerDollarName(std::string Name)
{
    std::replace(Name.begin(), Name.end(), ' ', '$');
    std::replace(Name.begin(), Name.end(), ',', '$');
    return Name;
}

void WriteRainGauges(std::FILE* File, const std::vector<EulerRecord>& Records, const std::string& Chosen, int All)
{
    std::fputs("\n[RAINGAGES]\n"
               ";;                 Rain      Recd.  Snow   Data       Source           Station    Rain  Start     \n"
               ";;Name             Type      Freq.  Catch  Source     Name             ID         Units Date      \n"
               ";;------------------------------------------------------------------------------------------------\n",
               File);
    for (const EulerRecord& r : Records) {
        if (r.Name.empty() || !(All || SameEulerName(r.Name, Chosen)))
            continue;
        char hours[64];
        std::snprintf(hours, sizeof hours, "%.4f", double(r.Interval) / 60);
        std::fprintf(File, "%s\tVOLUME\t%s\t1.0\tTIMESERIES\tTS_%s\n", EulerDollarName(r.Name).c_str(), hours,
                     EulerDollarName(r.Name).c_str());
    }
}

void WriteTimeSeries(std::FILE* File, const std::vector<EulerRecord>& Records)
{
    std::fputs("\n[TIMESERIES]\n"
               ";;Name             Date       Time       Value     \n"
               ";;-------------------------------------------------\n"
               ";RAINFALL                                          \n",
               File);
    for (const EulerRecord& r : Records) {
        if (r.Name.empty())
            continue;
        const std::string series = "TS_" + EulerDollarName(r.Name);
        double t = 0;
        for (float depth : r.Depths) {
            std::fprintf(File, "%s\t\t%.4f\t%.3f\n", series.c_str(), t / 60, double(depth));
            t += double(r.Interval);
        }
    }
}

} // namespace

int LoadEulerRain(GenFileParams& Params)
{
    Params.EulerInterval = 0;
    std::fill(std::begin(Params.EulerDepths), std::end(Params.EulerDepths), 0.0f);
    std::vector<EulerRecord> records;
    if (ReadEulerCatalogue(records) != 0)
        return -1;
    const std::string chosen = EulerTrimmed(Params.EULERNAME);
    for (const EulerRecord& r : records) {
        if (!SameEulerName(r.Name, chosen))
            continue;
        Params.EulerInterval = r.Interval;
        std::copy(r.Depths.begin(), r.Depths.end(), std::begin(Params.EulerDepths));
        return 0;
    }
    MessageDlog(GetStr1(kTxtNoSuchRain), Params.EULERNAME);
    return -1;
}

char* EulerSeriesName(char* Name, size_t Size)
{
    const std::string name = Name ? EulerTrimmed(Name) : std::string();
    if (name.empty() || Size == 0)
        return nullptr;
    std::snprintf(Name, Size, "TS_%s", EulerDollarName(name).c_str());
    return Name;
}

int WriteEulerRainSections(std::FILE* File, int All)
{
    std::vector<EulerRecord> records;
    if (!File || ReadEulerCatalogue(records) != 0)
        return -1;
    const GenFileParams* gen = gNetzMngr ? gNetzMngr->GenData() : nullptr;
    const std::string chosen = gen ? EulerTrimmed(gen->EULERNAME) : std::string();
    WriteRainGauges(File, records, chosen, All);
    WriteTimeSeries(File, records);
    std::fputs("\n", File);
    return std::ferror(File) ? -1 : 0;
}
