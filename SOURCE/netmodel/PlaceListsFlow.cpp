// The flow-threshold list: values asked for one by one and kept in
// ascending order.
#include "SOURCE/netmodel/PlaceLists.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/InputDlogs.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/MediaUnits.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

CFloatValsList* gTrassenFlussGrenzen = nullptr;

namespace {

constexpr int kTxtEntry = 3691;

} // namespace

CFloatValsList::CFloatValsList(const char* Title) : CStructArrDlg(Title, 32, int(sizeof(double)), 0, 0, 0, 0, 1, 0) {}

char* CFloatValsList::LineText(char* Buffer, int No)
{
    std::snprintf(Buffer, 256, GetStr1(kTxtEntry), Value(No), UnitPlaceholderText("StrLsm3"), No + 1);
    return Buffer;
}

int CFloatValsList::InputValue(int No)
{
    double* v = static_cast<double*>(Data(No));
    char Text[64];
    std::snprintf(Text, sizeof Text, "%f", *v);
    if (GetStrAndOpt(Text, int(sizeof Text) - 1, nullptr, nullptr, "%s", mName) != 0)
        return -1;
    *v = std::atof(Text);
    return 0;
}

int CFloatValsList::EditEntry(int No)
{
    const int Result = InputValue(No);
    if (gDlgData.Result != 2)
        SortEntries();
    return Result == 0 ? 1 : -1;
}

int CFloatValsList::InitEntry(int No, const char*)
{
    // The new entry is the last one until it is sorted in, so a rejected
    // value is removed from where it stands.
    if (InputValue(No) != 0 || Value(No) == 0)
        return 1;
    SortEntries();
    return 0;
}

std::vector<double>& CFloatValsList::SortedValues(std::vector<double>& Out)
{
    Out.clear();
    for (int i = 0; i < Count(); ++i)
        Out.push_back(Value(i));
    std::sort(Out.begin(), Out.end());
    return Out;
}

void CFloatValsList::SortEntries()
{
    std::vector<double> Values;
    SortedValues(Values);
    for (int i = 0; i < Count(); ++i)
        std::memcpy(Data(i), &Values[size_t(i)], sizeof(double));
}
