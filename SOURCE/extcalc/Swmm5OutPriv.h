// What the parts of the SWMM5OUT.out reader share: the bounded reader of
// the file, the layout of one file as its opening records give it, and the
// register of the file's object names.
//
// Layout (integers 32-bit, reals 32-bit floats, little-endian): magic
// number, version, flow units, the counts of subcatchments S, nodes N,
// links L and pollutants P; the S + N + L + P names (a length, then the
// characters); P unit codes; the property blocks of subcatchments, nodes
// and links (a count c, c codes, c values per object); the variable blocks
// of subcatchments, nodes, links and the system (a count v, v codes); the
// start date (64-bit real, days since 30 December 1899) and the report
// step; the periods (a 64-bit date, then v values per object and the
// system values); six closing integers, the last the magic number again.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

inline constexpr int32_t kSwmm5Magic = 516114522;
// Values per object a period may hold.
inline constexpr int32_t MAXRESARR = 15;
// The longest name the register holds.
inline constexpr int32_t kSwmm5MaxName = 254;
// The object kinds of the register, in the order of the file's names.
inline constexpr int kSwmm5Kinds[4] = {55, 1, 2, 0};

// Reads within the file's size only: every read first checks that the
// bytes are there, so that no read passes the end of the file.
class CSwmm5OutFile {
public:
    CSwmm5OutFile(std::FILE* File, int64_t Size) : mFile(File), mSize(Size) {}

    bool Int(int32_t& Value);
    bool Real(float& Value);
    bool Double(double& Value);
    bool Text(std::string& Value, int32_t Length);
    bool Skip(int64_t Bytes);
    bool Seek(int64_t Pos);
    int64_t Pos() const { return mPos; }
    int64_t Size() const { return mSize; }
    int64_t Left() const { return mSize - mPos; }

private:
    bool Bytes(void* To, int64_t Count);

    std::FILE* mFile;
    int64_t mSize;
    int64_t mPos = 0;
};

// The variable counts of a file as its blocks give them, and whether its
// subcatchments report evaporation and infiltration apart (eight values
// before the pollutants; the older layout has six).
struct Swmm5OutLayout {
    int32_t Version = 0;
    int32_t FlowUnits = 0;
    int32_t Counts[4] = {}; // S, N, L, P
    std::array<std::vector<std::string>, 4> Names;
    int32_t VS = 0, VN = 0, VL = 0, VSys = 0;
    bool SplitLosses = false; // links then report their volume, not the Froude number
    double StartDate = 0;
    int32_t ReportStep = 0;
    int64_t FirstPeriod = 0;
    int64_t PeriodSize = 0;
    int64_t Periods = 0;

    int32_t S() const { return Counts[0]; }
    int32_t N() const { return Counts[1]; }
    int32_t L() const { return Counts[2]; }
    int32_t P() const { return Counts[3]; }
};

// Why a file was refused: the magic number read when it is the wrong one
// (BadMagic), else the reason as text.
struct Swmm5OutRefusal {
    bool BadMagic = false;
    int32_t Magic = 0;
    std::string Reason;
};

// Reads and checks the opening records, the names and the date of every
// period (the file stays positioned at the first period): 0, or -1 with
// the reason. Every count and name length is checked against the file's
// size and the limits before anything is allocated or read.
int ReadSWMM5OutLayout(CSwmm5OutFile& File, Swmm5OutLayout& Layout, Swmm5OutRefusal& Why);

// The text of a period's time, "dd.mm.yyyy hh:mm" normalised.
std::string SWMM5PeriodTimeText(double Date);

// A name of the file and the element it names: manager 0 when none.
struct Swmm5RegEntry {
    uint16_t Mngr = 0;
    int32_t ObjNo = 0;
    std::string Name;
};
using Swmm5Register = std::map<std::pair<int, int32_t>, Swmm5RegEntry>;

// Looks up every name of the file in the network; an unknown name is
// warned about (text 3488) unless the user chose not to be asked again.
// 0, or -1 when the user cancels.
int RegisterSWMM5Names(const Swmm5OutLayout& Layout, Swmm5Register& Register);

// The result tables the periods of the file write into, with the number of
// objects each takes per period: drain-area, node and pipe results and
// those of the other link types the register names.
std::map<uint16_t, int64_t> SWMM5ResultTables(const Swmm5OutLayout& Layout, const Swmm5Register& Register);

// Reads the periods into the result tables and the elements' fields from
// the file's current position. 0, 1 when the user cancelled, -1 when a
// record could not be written.
int ReadSWMM5OutPeriods(CSwmm5OutFile& File, const Swmm5OutLayout& Layout, const Swmm5Register& Register,
                        std::string& FirstTime);
