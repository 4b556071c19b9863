// Formatted I/O run time, start-up and reports: the explicit initialisation
// f77ini, the opening of the standard and pre-opened units, the lazy opening
// of units nobody opened, and the error, warning and fatal reports.
//
// Every report goes to the standard output stream. A fatal error closes the
// user units, calls the program's internal-error handler and then throws
// FcrtFatalError: whatever the user answers there, the calculation ends
// instead of going on in an undefined state.
#include "calc/CCALC/F77Units.h"

#include "SOURCE/base/Assert.h"
#include "calc/CCALC/F77Format.h"

#include <string_view>

int32_t FcrtCurLabel = 0;
const char* FcrtCurFormat = nullptr;

namespace {

// Set by f77ini: carriage control on the standard output units and output
// after an end of file.
bool gStdCarriageControl = false;

constexpr const char* kFatalMessage = "ZOLVEX-Calculation Failed (exit Called)!";
constexpr int kFatalLine = 100;
constexpr int kMemErrLine = 196;
constexpr size_t kMessageLine = 256;

// The one way out of the run time into the program's error handling.
[[noreturn]] void EndCalculation(int line, const std::string& text)
{
    InternalError(kFatalMessage, 1, "F77INI", line);
    throw FcrtFatalError(text);
}

void Put(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
}

// The current format text with "<<?>>" before the faulty character,
// preceded by the label of a numbered format.
void PutFormatContext(const char* position)
{
    if (!FcrtCurFormat)
        return;
    if (FcrtCurLabel != 0)
        Put(std::to_string(FcrtCurLabel) + " FORMAT");
    const std::string_view format(FcrtCurFormat);
    const char* fmtEnd = FcrtCurFormat + format.size();
    if (position && position >= FcrtCurFormat && position <= fmtEnd) {
        const auto at = static_cast<size_t>(position - FcrtCurFormat);
        Put(format.substr(0, at));
        Put("<<?>>");
        Put(format.substr(at));
    } else {
        Put(format);
    }
    Put("\n");
}

void Report(std::string_view kind, const std::string& text, const char* position)
{
    Put(kind);
    Put(text);
    Put("\n");
    PutFormatContext(position);
    std::fflush(stdout);
}

// Binds a unit to a standard stream through the ordinary unit set-up.
void BindStdUnit(int unit, std::FILE* stream, uint8_t statusKind, bool carriageControl)
{
    FcrtUnit& u = FcrtUnitTable[unit];
    u.err = 0;
    if (FcrtSetupUnit(unit, "", "", "", 0) != 0)
        return;
    u.file = stream;
    u.borrowedStream = true;
    u.statusKind = statusKind;
    if (carriageControl)
        u.flags |= FCRT_CARRIAGE_CONTROL;
}

} // namespace

[[noreturn]] void f_fatal(const std::string& text)
{
    std::string line = "FCRT ERROR: " + text;
    if (line.size() > kMessageLine - 2)
        line.resize(kMessageLine - 2);
    Put(line + "\n");
    std::fflush(stdout);
    f_closeall();
    EndCalculation(kFatalLine, text);
}

[[noreturn]] void f_memerr(const std::string& text)
{
    Put("MEM ERROR: " + text + "\n");
    std::fflush(stdout);
    EndCalculation(kMemErrLine, text);
}

void f_error(const std::string& text, const char* position)
{
    Report("FCRT ERROR: ", text, position);
}

void f_warning(const std::string& text, const char* position)
{
    Report("FCRT WARNING: ", text, position);
}

void f_warn(const std::string& text)
{
    Put("FCRT WARNING: " + text + "\n");
    std::fflush(stdout);
}

[[noreturn]] void f_badunit(int unit)
{
    f_fatal("bad unit number used (" + std::to_string(unit) + "), valid units: 1 to " +
            std::to_string(FCRT_MAX_USER_UNIT));
}

void FcrtOpenStdUnits()
{
    BindStdUnit(STDIN_UNIT, stdin, FCRT_OLD, false);
    BindStdUnit(STDOUT_UNIT, stdout, FCRT_NEW, gStdCarriageControl);
    if (FcrtUnitTable[STDIN_UNIT].err != 0 || FcrtUnitTable[STDOUT_UNIT].err != 0)
        f_fatal("initializing std input/output/internal units");
    FcrtUnit& internal = FcrtUnitTable[INTERNAL_UNIT];
    internal.statusKind = FCRT_UNKNOWN;
    internal.err = 0;
    internal.flags = FCRT_INTERNAL | FCRT_PAD;
}

void f77ini()
{
    gStdCarriageControl = true;
    FcrtAllowOutputAfterEof();
    FcrtOpenStdUnits();
    BindStdUnit(IN_UNIT, stdin, FCRT_OLD, false);
    BindStdUnit(OUT_UNIT, stdout, FCRT_NEW, true);
    if (FcrtUnitTable[IN_UNIT].err != 0 || FcrtUnitTable[OUT_UNIT].err != 0)
        f_fatal("initializing pre-opened input/output units");
}

void f_lazyopen(int unit, bool formatted)
{
    if (unit == STDIN_UNIT || unit == STDOUT_UNIT) {
        f_warn("pre-opening STDIN/OUT_UNIT - since missing f77ini() call");
        FcrtOpenStdUnits();
        return;
    }
    f_warn(std::string("opening temp seq., ") + (formatted ? "formatted" : "UNformatted") +
           " file on UNopened unit " + std::to_string(unit));
    if (f_open(unit, nullptr, "", formatted ? "FORMATTED" : "UNFORMATTED", "", 0) != 1)
        f_fatal("can't open temp. file for unit " + std::to_string(unit));
}
