// Fuzz target: the opening records of the storm-water engine's binary
// results. Whatever the file holds, a file that is taken has names of 1 to
// 254 characters, at most 15 values per object, whole periods within the
// file and a calendar date in every period; no read passes the end.
#include "fuzz/FuzzHarness.h"

#include "SOURCE/extcalc/Swmm5OutPriv.h"
#include "SOURCE/extcalc/Swmm5Results.h"

#include <cstdio>

namespace {

void CheckSwmm5Layout(CSwmm5OutFile& File, const Swmm5OutLayout& L, size_t Size)
{
    for (const auto& names : L.Names)
        for (const std::string& name : names)
            if (name.empty() || name.size() > size_t(kSwmm5MaxName))
                zlxfuzz::Finding("a name outside 1 to 254 characters was taken");
    for (const int32_t v : {L.VS, L.VN, L.VL, L.VSys})
        if (v < 0 || v > MAXRESARR)
            zlxfuzz::Finding("a value count outside 0 to 15 was taken");
    if (L.PeriodSize <= 0 || L.FirstPeriod + L.Periods * L.PeriodSize > int64_t(Size))
        zlxfuzz::Finding("periods beyond the end of the file were taken");
    if (File.Pos() != L.FirstPeriod)
        zlxfuzz::Finding("the file is not left at its first period");
    for (int64_t k = 0; k < L.Periods; ++k) {
        double date = 0;
        if (!File.Double(date) || !File.Skip(L.PeriodSize - 8))
            zlxfuzz::Finding("a period that was taken cannot be read");
        int year = 0, month = 0, day = 0;
        DecodeSWMM5Date(date, year, month, day);
        if (year == 0 || month < 1 || month > 12 || day < 1 || day > 31)
            zlxfuzz::Finding("a period without a calendar date was taken");
        (void)SWMM5PeriodTimeText(date);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zlxfuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    zlxfuzz::Init();
    if (Size == 0)
        return 0;
    std::FILE* file = fmemopen(const_cast<uint8_t*>(Data), Size, "rb");
    if (!file)
        return 0;
    CSwmm5OutFile out(file, int64_t(Size));
    Swmm5OutLayout layout;
    Swmm5OutRefusal why;
    if (ReadSWMM5OutLayout(out, layout, why) == 0)
        CheckSwmm5Layout(out, layout, Size);
    std::fclose(file);
    return 0;
}
