// The tables the optimisation reads itself: the selected rows of the
// pipe-type catalogue, the global limits of MINMAX.DBF; and the parameter
// of every optimised pipe.
#include "calc/CCALC/BerOpt.h"

#include "calc/CCALC/BerDbf.h"
#include "calc/CCALC/BerLog.h"
#include "calc/CCALC/CalcData.h"
#include "calc/CCALC/F77Units.h"
#include "calc/CCALC/SolverCommon.h"
#include "platform/os/Files.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

namespace {

constexpr int kTableUnit = 8;

// Reads the header of `name` and opens unit 8 on its data; 0, or the text
// number of the failure (its status in `error`).
int OpenTable(const char* name, int32_t& records, int32_t& error, int openText, int reopenText)
{
    int32_t headerLength = 0;
    records = 0;
    error = 0;
    ReadDbfHeader(name, static_cast<int32_t>(std::strlen(name)), records, headerLength, error);
    if (error != 0)
        return openText;
    gSolverTable.blockNumber = 0;
    if (f_open(kTableUnit, name, "OLD", "UNFORMATTED", "DIRECT", gSolverTable.blockSize) != 1) {
        error = FcrtUnitTable[kTableUnit].err;
        f_close(kTableUnit, "");
        return reopenText;
    }
    gSolverTable.tableUnit = kTableUnit;
    return 0;
}

bool Selected(char mark)
{
    return mark == 'J' || mark == 'j' || mark == 'Y' || mark == 'y' || mark == 'T';
}

// Reads the columns of the current record into `o`; false on the first
// field that fails.
bool ReadOptionRecord(OptOption& o, char& mark, int32_t& error)
{
    o.value = ReadDbfNumber(1, error);
    if (error != 0)
        return false;
    ReadDbfText(2, error);
    if (error != 0)
        return false;
    const char* pn = ReadDbfText(3, error);
    if (error != 0)
        return false;
    float nominal = 0.0f;
    o.pn = std::sscanf(pn, "%f", &nominal) == 1 ? nominal : 0.0;
    o.dr = ReadDbfNumber(6, error);
    if (error != 0)
        return false;
    o.rough = ReadDbfNumber(9, error);
    if (error != 0)
        return false;
    if (o.rough <= 0.0)
        o.rough = gBerCom.rau;
    const char* sel = ReadDbfText(10, error);
    if (error != 0)
        return false;
    mark = sel[0];
    o.price = ReadDbfNumber(11, error);
    return error == 0;
}

} // namespace

void ReadOptionTable(const char* path, std::vector<OptOption>& options, int32_t& status)
{
    options.clear();
    status = 0;
    int32_t records = 0;
    int32_t error = 0;
    const std::string name = path ? path : "";
    if (const int text = OpenTable(name.c_str(), records, error, 15310, 15309)) {
        BerBoth(text, "%ld %s \n", error, name);
        gBerCom.dataFileErrorFlag = 1;
        status = 5;
        return;
    }
    for (int32_t rec = 1; rec <= records; ++rec) {
        OptOption o;
        char mark = ' ';
        if (!ReadOptionRecord(o, mark, error)) {
            f_close(kTableUnit, "");
            BerBoth(15308, "%ld %s \n", error, name);
            gBerCom.dataFileErrorFlag = 1;
            status = 5;
            return;
        }
        o.record = rec;
        if (Selected(mark))
            options.push_back(o);
        gSolverTable.windowBase += gSolverTable.recordLength;
    }
    f_close(kTableUnit, "");
}

int32_t AssignParameters(int32_t links, const int16_t* sni, const int32_t* trasse, int32_t trasseCount,
                         bool diffdia, std::vector<int32_t>& linkParam)
{
    linkParam.assign(static_cast<size_t>(links) + 1, 0);
    if (!diffdia) {
        for (int32_t j = 1; j <= links; ++j)
            linkParam[j] = (sni[j] & 0x100) ? 1 : 0;
        return 1;
    }
    auto groupOf = [&](int32_t j) { return trasse && j <= trasseCount ? trasse[j - 1] : 0; };
    std::map<int32_t, int32_t> groups;
    for (int32_t j = 1; j <= links; ++j)
        if ((sni[j] & 0x100) && groupOf(j) != 0)
            groups[groupOf(j)] = 0;
    int32_t next = 1;
    for (auto& [value, param] : groups)
        param = next++;
    for (int32_t j = 1; j <= links; ++j) {
        if (!(sni[j] & 0x100))
            continue;
        linkParam[j] = groupOf(j) != 0 ? groups[groupOf(j)] : next++;
    }
    return next - 1;
}

void ReadMinMaxLimits(CCalcData& cd)
{
    SolverCommon& c = gBerCom;
    // The limits table of the current directory, whatever the case of its
    // name on disk.
    std::string name = "MINMAX.DBF";
    if (auto found = os::FindFileNoCase(std::filesystem::current_path(), name))
        name = found->string();
    if (c.iprint >= 30)
        f_wrtseq(c.nulog, "(1x,a)", "%s \n", name);
    int32_t records = 0;
    int32_t error = 0;
    if (const int text = OpenTable(name.c_str(), records, error, 15400, 15399)) {
        BerBoth(text, "%ld %s \n", error, name);
        c.dataFileErrorFlag = 1;
        cd.status = 5;
        return;
    }
    static constexpr int32_t kFields[8] = {1, 2, 11, 12, 15, 16, 23, 24};
    double* const cells[8] = {&c.limPMin, &c.limPMax, &c.limVMin, &c.limVMax,
                              &c.limTMin, &c.limTMax, &c.limDpMin, &c.limDpMax};
    for (int f = 0; f < 8; ++f) {
        const double v = records >= 1 ? ReadDbfNumber(kFields[f], error) : 0.0;
        if (records < 1 || error != 0) {
            f_close(kTableUnit, "");
            c.dataFileErrorFlag = 1;
            cd.status = 5;
            return;
        }
        *cells[f] = f == 4 || f == 5 ? v + 273.15 : v;
    }
    f_close(kTableUnit, "");
    cd.status = 0;
}
