// Formatted I/O run time of the solver, file layer: the table of numbered
// units (user units 0-99, the internal unit 100, standard input 101 and
// standard output 102), OPEN and CLOSE with their character specifiers, the
// unit inquiries, the lazy opening of units nobody opened, and the reports
// of the run time ("FCRT ERROR: ", "FCRT WARNING: ", "MEM ERROR: ").
//
// Every operation leaves a status code in the unit's `err`; callers read it
// after OPEN, CLOSE and each transfer. A fatal error closes the user units,
// reports through the program's internal-error handler and then throws
// FcrtFatalError, which ends the calculation that raised it.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Unit numbers with a fixed role.
inline constexpr int FCRT_MAX_USER_UNIT = 99;
inline constexpr int INTERNAL_UNIT = 100;
inline constexpr int STDIN_UNIT = 101;
inline constexpr int STDOUT_UNIT = 102;
inline constexpr int FCRT_UNIT_COUNT = 103;
inline constexpr int IN_UNIT = 5;
inline constexpr int OUT_UNIT = 6;

// Default record length of a formatted sequential unit.
inline constexpr int32_t FCRT_DEFAULT_RECL = 256;

// Unit flag bits.
inline constexpr uint32_t FCRT_UNFORMATTED = 1;
inline constexpr uint32_t FCRT_BLANK_ZERO = 2;
inline constexpr uint32_t FCRT_INTERNAL = 4;
inline constexpr uint32_t FCRT_CARRIAGE_CONTROL = 8;
inline constexpr uint32_t FCRT_PAD = 16;
// Records of a formatted sequential file end with CR LF instead of LF, and
// an empty record stays empty (a PC text file as other programs read it).
inline constexpr uint32_t FCRT_CRLF = 32;
// Real output without the optional zero before the decimal point.
inline constexpr uint32_t FCRT_NO_LEAD_ZERO = 64;
// Real input places the implied decimal point of F and G fields also when
// the field has an exponent ("1234E1" under F10.2 reads 123.4).
inline constexpr uint32_t FCRT_IMPLIED_ALWAYS = 128;

// How a unit's file was opened (statusKind).
enum : uint8_t { FCRT_OLD = 0, FCRT_NEW = 1, FCRT_SCRATCH = 2, FCRT_UNKNOWN = 3 };
// Access (stored as sequential or direct after OPEN).
enum : uint8_t { FCRT_SEQUENTIAL = 0, FCRT_DIRECT = 1, FCRT_APPEND = 2 };
// Action.
enum : uint8_t { FCRT_READWRITE = 0, FCRT_READONLY = 1, FCRT_WRITEONLY = 2 };

// Deepest group nesting inside the outer parentheses of a format.
inline constexpr int FCRT_MAX_FMT_LEVEL = 7;
// Most runs a format may ask of a group, counting the repeats of the groups
// around it: a group without data descriptors is run all those times within
// one item, so a larger count could keep the calculation busy for minutes.
inline constexpr int64_t FCRT_MAX_GROUP_RUNS = 100000;

// Format modes.
inline constexpr uint32_t FCRT_MODE_BZ = 1;
inline constexpr uint32_t FCRT_MODE_SP = 2;

// Interpreter state of one format text on one unit.
struct FcrtFmtState {
    const char* start = nullptr;       // the format text, at its "("
    const char* cursor = nullptr;      // the next character to interpret
    const char* revertAt = nullptr;    // "(" where format reversion restarts
    int32_t revertCount = 1;
    int32_t revertLevel = 0;
    uint32_t modes = 0;                // FCRT_MODE_BZ, FCRT_MODE_SP
    int32_t scale = 0;                 // the P scale factor
    int32_t level = 0;
    std::array<int32_t, FCRT_MAX_FMT_LEVEL + 1> groupCount{};
    std::array<const char*, FCRT_MAX_FMT_LEVEL + 1> groupBegin{};
    // How often each open group runs in all, its count times those of the
    // groups around it.
    std::array<int64_t, FCRT_MAX_FMT_LEVEL + 1> groupRuns{};
    bool descSinceRevert = false;      // a data descriptor was read since the last reversion
    bool broken = false;               // the format cannot supply further descriptors
};

// One unit control block.
struct FcrtUnit {
    std::FILE* file = nullptr;
    std::string name;                  // the file name as given (trimmed)
    uint8_t statusKind = FCRT_OLD;
    int16_t err = 0;
    int32_t recl = 0;
    bool eofSeen = false;
    uint8_t access = FCRT_SEQUENTIAL;
    uint8_t action = FCRT_READWRITE;
    uint32_t flags = 0;
    std::unique_ptr<FcrtFmtState> fmt;
    char* buf = nullptr;               // record buffer: recl bytes and a zero byte
    char* cur = nullptr;
    char* end = nullptr;
    bool needReset = false;

    // Run-time bookkeeping beyond the classic block.
    std::vector<char> bufStore;        // owns buf for file and standard units
    char* high = nullptr;              // furthest position a character was stored at
    bool noLineEnd = false;            // "$" seen in the current record
    bool borrowedStream = false;       // file is the process's stdin/stdout
    bool hasBuffers = false;           // name, buffer and format state are allocated
    char* intBase = nullptr;           // internal unit: the caller's text
    char* intLimit = nullptr;          // internal unit: end of the caller's capacity
    bool intAdvance = false;           // internal unit: the next record starts at the next reset
};

// The process-wide unit table, indexed by unit number.
extern std::array<FcrtUnit, FCRT_UNIT_COUNT> FcrtUnitTable;

// Thrown after a fatal run-time error has been reported: the operation and
// the calculation that called it end here.
class FcrtFatalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// OPEN: returns 1, or -1 with the unit's status code set.
int f_open(int unit, const char* file, const char* status, const char* form,
           const char* access, int32_t recl);
// The second OPEN form: sequential, with actions and a position specifier.
int f_openpos(int unit, const char* file, const char* status, const char* form,
              const char* position);
// CLOSE with "KEEP", "DELETE" or an empty status: returns 1, or -1.
int f_close(int unit, const char* status);
// Closes every open user unit with an empty status.
void f_closeall();
// 1 when the unit has a stream, else 0.
int f_isopen(int unit);
// The stream of a unit for callers printing directly: a writable user unit's
// stream; none for unit -1; any other number is a bad unit.
std::FILE* f_unitfile(int unit);

// Specifier setters.
void f_setpad(int unit, const char* value);
void f_setaction(int unit, const char* value);
void f_setcc(int unit, bool on);
// Line ends of a formatted sequential unit's records: CR LF when on.
void f_setcrlf(int unit, bool on);
// Real output of a unit (a user unit or standard output) without the
// optional zero before the decimal point when on.
void f_setnoleadzero(int unit, bool on);
int f_setblank(int unit, const char* value);

// Inquiries.
int f_inqnamed(int unit);
std::string f_inqname(int unit);
std::string f_inqform(int unit);
std::string f_inqformatted(int unit);
std::string f_inqunformatted(int unit);
int f_inqopened(int unit);
std::string f_inqdirect(int unit);
std::string f_inqsequential(int unit);
std::string f_inqblank(int unit);
std::string f_inqaccess(int unit);
int f_inqfile(const char* file);

// Explicit initialisation of the standard and pre-opened units.
void f77ini();

// Lazy opening of a unit that nobody opened, before a formatted (or
// unformatted) sequential transfer.
void f_lazyopen(int unit, bool formatted);

// Reports. f_fatal and f_memerr do not return: they throw FcrtFatalError.
[[noreturn]] void f_fatal(const std::string& text);
[[noreturn]] void f_memerr(const std::string& text);
void f_error(const std::string& text, const char* position);
void f_warning(const std::string& text, const char* position);
void f_warn(const std::string& text);
// The fatal report of a bad unit number.
[[noreturn]] void f_badunit(int unit);

// Specifier comparison: case-insensitive, the shorter text blank-padded.
// A null text counts as empty.
bool f_speceq(const char* value, const char* keyword);

// The current format label (0 when the format was passed directly) and
// the current format start, used by the error context.
extern int32_t FcrtCurLabel;
extern const char* FcrtCurFormat;

// Shared by the run-time files, not by callers:
// blank-fills a unit's record buffer and resets its positions;
void FcrtResetRecord(FcrtUnit& u);
// moves an internal unit to its next record when the last one was ended;
// false when the caller's text has no room for it;
bool FcrtNextInternalRecord(FcrtUnit& u);
// sets a unit up for a name, form, access and record length (after OPEN has
// chosen the file); returns the unit's status code;
int FcrtSetupUnit(int unit, const std::string& name, const char* form, const char* access,
                  int32_t recl);
// opens the standard units 101 and 102 and sets up the internal unit.
void FcrtOpenStdUnits();
