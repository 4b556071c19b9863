// The opening records of SWMM5OUT.out: the bounded reader, the checks of
// every count, name and period date against the file's size and limits,
// and the engine's decoding of period dates.
#include "SOURCE/extcalc/Swmm5OutPriv.h"
#include "SOURCE/extcalc/Swmm5Results.h"

#include "SOURCE/base/DateTexts.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace {

// Days from 1 January of year 1 to 30 December 1899, and the largest date
// the calendar decodes (31 December 9999).
constexpr int64_t kSwmm5DateDelta = 693594;
constexpr double kSwmm5LastDate = 2958465.0;
constexpr int32_t kSwmm5PropertyLimit = 15;

uint32_t Swmm5LittleEndian32(const unsigned char* B)
{
    return uint32_t(B[0]) | uint32_t(B[1]) << 8 | uint32_t(B[2]) << 16 | uint32_t(B[3]) << 24;
}

bool RefuseSwmm5(Swmm5OutRefusal& Why, std::string Reason)
{
    Why.Reason = std::move(Reason);
    return false;
}

// A count of the file in 0 .. Limit.
bool Swmm5CountFits(int32_t Count, int32_t Limit)
{
    return Count >= 0 && Count <= Limit;
}

bool ReadSwmm5Names(CSwmm5OutFile& F, Swmm5OutLayout& L, Swmm5OutRefusal& Why)
{
    int64_t total = 0;
    for (const int32_t c : L.Counts) {
        if (c < 0)
            return RefuseSwmm5(Why, "a negative object count");
        total += c;
    }
    // Each name takes at least its length and one character.
    if (total * 5 > F.Left())
        return RefuseSwmm5(Why, "more names than the file holds");
    for (int k = 0; k < 4; ++k) {
        for (int32_t i = 0; i < L.Counts[k]; ++i) {
            int32_t length = 0;
            if (!F.Int(length))
                return RefuseSwmm5(Why, "the file ends inside its names");
            if (length < 1 || length > kSwmm5MaxName)
                return RefuseSwmm5(Why, "a name length of " + std::to_string(length));
            std::string name;
            if (!F.Text(name, length))
                return RefuseSwmm5(Why, "the file ends inside its names");
            L.Names[size_t(k)].push_back(std::move(name));
        }
    }
    return true;
}

// A property block: its count, the codes and the values of Objects objects.
bool SkipSwmm5Properties(CSwmm5OutFile& F, int32_t Objects)
{
    int32_t count = 0;
    if (!F.Int(count) || !Swmm5CountFits(count, kSwmm5PropertyLimit))
        return false;
    return F.Skip(4 * (int64_t(count) + int64_t(count) * Objects));
}

// A variable block: its count (at most MAXRESARR) and its codes.
bool ReadSwmm5Variables(CSwmm5OutFile& F, int32_t& Count, Swmm5OutRefusal& Why)
{
    if (!F.Int(Count))
        return RefuseSwmm5(Why, "the file ends inside its variable codes");
    if (!Swmm5CountFits(Count, MAXRESARR))
        return RefuseSwmm5(Why, std::to_string(Count) + " values per object");
    if (!F.Skip(4 * int64_t(Count)))
        return RefuseSwmm5(Why, "the file ends inside its variable codes");
    return true;
}

// The closing records (six integers: three positions, the number of
// periods, the run's error code, the magic number) must end the file right
// behind the periods they count: a file cut off or grown is refused before
// anything of it is taken.
bool ReadSwmm5Closing(CSwmm5OutFile& F, Swmm5OutLayout& L, Swmm5OutRefusal& Why)
{
    constexpr int64_t kClosingSize = 6 * 4;
    const int64_t periodsAt = F.Size() - 3 * 4;
    int32_t periods = 0, error = 0, magic = 0;
    if (F.Size() - L.FirstPeriod < kClosingSize || !F.Seek(periodsAt) || !F.Int(periods) || !F.Int(error) ||
        !F.Int(magic) || magic != kSwmm5Magic)
        return RefuseSwmm5(Why, "the file has no closing records: it is cut off");
    if (periods < 0 || L.FirstPeriod + int64_t(periods) * L.PeriodSize + kClosingSize != F.Size())
        return RefuseSwmm5(Why, "the closing records count " + std::to_string(periods) +
                                    " periods, which do not fill the file: it is cut off or damaged");
    if (error != 0)
        return RefuseSwmm5(Why, "the run ended with error " + std::to_string(error));
    L.Periods = periods;
    return F.Seek(L.FirstPeriod) || RefuseSwmm5(Why, "the periods cannot be reached");
}

bool ReadSwmm5Blocks(CSwmm5OutFile& F, Swmm5OutLayout& L, Swmm5OutRefusal& Why)
{
    if (!F.Skip(4 * int64_t(L.P())))
        return RefuseSwmm5(Why, "the file ends inside its pollutant units");
    for (const int32_t objects : {L.S(), L.N(), L.L()})
        if (!SkipSwmm5Properties(F, objects))
            return RefuseSwmm5(Why, "a property block beyond the file or its limits");
    if (!ReadSwmm5Variables(F, L.VS, Why) || !ReadSwmm5Variables(F, L.VN, Why) || !ReadSwmm5Variables(F, L.VL, Why) ||
        !ReadSwmm5Variables(F, L.VSys, Why))
        return false;
    L.SplitLosses = L.VS - L.P() >= 8;
    if (!F.Double(L.StartDate) || !F.Int(L.ReportStep))
        return RefuseSwmm5(Why, "the file ends before its report step");
    L.FirstPeriod = F.Pos();
    L.PeriodSize = 8 + 4 * (int64_t(L.S()) * L.VS + int64_t(L.N()) * L.VN + int64_t(L.L()) * L.VL + L.VSys);
    return ReadSwmm5Closing(F, L, Why);
}

// Every period's date must decode to a year of the calendar.
bool CheckSwmm5PeriodDates(CSwmm5OutFile& F, const Swmm5OutLayout& L, Swmm5OutRefusal& Why)
{
    for (int64_t k = 0; k < L.Periods; ++k) {
        double date = 0;
        if (!F.Seek(L.FirstPeriod + k * L.PeriodSize) || !F.Double(date))
            return RefuseSwmm5(Why, "a period beyond the file");
        int year = 0, month = 0, day = 0;
        DecodeSWMM5Date(date, year, month, day);
        if (year == 0 || date > kSwmm5LastDate)
            return RefuseSwmm5(Why, "period " + std::to_string(k + 1) + " has no valid date");
    }
    return F.Seek(L.FirstPeriod) || RefuseSwmm5(Why, "the periods cannot be reached");
}

bool IsSwmm5LeapYear(int Year)
{
    return (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
}

} // namespace

bool CSwmm5OutFile::Bytes(void* To, int64_t Count)
{
    if (Count < 0 || Count > Left() || std::fread(To, 1, size_t(Count), mFile) != size_t(Count))
        return false;
    mPos += Count;
    return true;
}

bool CSwmm5OutFile::Int(int32_t& Value)
{
    unsigned char b[4];
    if (!Bytes(b, 4))
        return false;
    Value = int32_t(Swmm5LittleEndian32(b));
    return true;
}

bool CSwmm5OutFile::Real(float& Value)
{
    unsigned char b[4];
    if (!Bytes(b, 4))
        return false;
    Value = std::bit_cast<float>(Swmm5LittleEndian32(b));
    return true;
}

bool CSwmm5OutFile::Double(double& Value)
{
    unsigned char b[8];
    if (!Bytes(b, 8))
        return false;
    const uint64_t bits = uint64_t(Swmm5LittleEndian32(b)) | uint64_t(Swmm5LittleEndian32(b + 4)) << 32;
    Value = std::bit_cast<double>(bits);
    return true;
}

bool CSwmm5OutFile::Text(std::string& Value, int32_t Length)
{
    if (Length < 0 || Length > Left())
        return false;
    Value.assign(size_t(Length), '\0');
    return Bytes(Value.data(), Length);
}

bool CSwmm5OutFile::Skip(int64_t Bytes)
{
    return Bytes >= 0 && Bytes <= Left() && Seek(mPos + Bytes);
}

bool CSwmm5OutFile::Seek(int64_t Pos)
{
    if (Pos < 0 || Pos > mSize || fseeko(mFile, off_t(Pos), SEEK_SET) != 0)
        return false;
    mPos = Pos;
    return true;
}

int ReadSWMM5OutLayout(CSwmm5OutFile& F, Swmm5OutLayout& L, Swmm5OutRefusal& Why)
{
    int32_t magic = 0;
    if (!F.Int(magic) || magic != kSwmm5Magic) {
        Why.BadMagic = true;
        Why.Magic = magic;
        return -1;
    }
    if (!F.Int(L.Version) || !F.Int(L.FlowUnits)) {
        Why.Reason = "the file ends inside its opening records";
        return -1;
    }
    for (int32_t& c : L.Counts)
        if (!F.Int(c)) {
            Why.Reason = "the file ends inside its opening records";
            return -1;
        }
    if (!ReadSwmm5Names(F, L, Why) || !ReadSwmm5Blocks(F, L, Why) || !CheckSwmm5PeriodDates(F, L, Why))
        return -1;
    return 0;
}

void DecodeSWMM5Date(double Date, int& Year, int& Month, int& Day)
{
    Year = 0;
    Month = 1;
    Day = 1;
    if (!std::isfinite(Date) || Date > kSwmm5LastDate + 1 || Date < -double(kSwmm5DateDelta))
        return;
    const int64_t n = int64_t(std::floor(Date)) + kSwmm5DateDelta;
    if (n < 1)
        return;
    int64_t t = n - 1;
    int64_t year = 1 + 400 * (t / 146097);
    t %= 146097;
    int64_t i = t / 36524;
    t %= 36524;
    if (i == 4) {
        i = 3;
        t += 36524;
    }
    year += 100 * i;
    year += 4 * (t / 1461);
    t %= 1461;
    i = t / 365;
    t %= 365;
    if (i == 4) {
        i = 3;
        t += 365;
    }
    year += i;
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int month = 1;
    for (; month < 12; ++month) {
        const int days = kDays[month - 1] + (month == 2 && IsSwmm5LeapYear(int(year)) ? 1 : 0);
        if (t < days)
            break;
        t -= days;
    }
    Year = int(year);
    Month = month;
    Day = int(t) + 1;
}

void DecodeSWMM5Time(double Date, int& Hour, int& Minute, int& Second)
{
    Hour = Minute = Second = 0;
    if (!std::isfinite(Date))
        return;
    const int64_t s = int64_t(std::floor((Date - std::floor(Date)) * 86400 + 0.5));
    Hour = int(s / 3600);
    Minute = int(s % 3600 / 60);
    Second = int(s % 60);
}

std::string SWMM5PeriodTimeText(double Date)
{
    int hour = 0, minute = 0, second = 0;
    DecodeSWMM5Time(Date, hour, minute, second);
    // A time rounded up to midnight belongs to the next day.
    if (hour >= 24) {
        Date = std::floor(Date) + 1;
        hour = 0;
    }
    int year = 0, month = 0, day = 0;
    DecodeSWMM5Date(Date, year, month, day);
    char text[64];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d", day, month, year, hour, minute);
    NormalizeTimeText(text, sizeof text, 0, 1, nullptr);
    return text;
}
