// Transient gas simulation: start-up. Fixes the limits and units, replaces
// the three result files by new empty ones, opens the card file, writes the
// headers with date and time and presets the word tables.
#include "zlxmrx/MrxKernel.h"
#include "zlxmrx/MrxOutput.h"
#include "zlxmrx/MrxRoutines.h"

#include "calc/CCALC/F77Units.h"

namespace {

constexpr const char* kDateLine =
    "(/,1X,'Datum: ',I2.2,'.',I2.2,'.',I4,10X,'Zeit: ',I2,':',I2.2,':',I2.2)";
constexpr const char* kOutHeader =
    "(/,' MEROXA Zeitreihen-Ausgabe   ',5X,'Datum: ',I2.2,'.',I2.2,'.',I4,10X,'Zeit: ',I2,':',"
    "I2.2,':',I2.2)";

void ReadClock(MrxData& d, const MrxClock& clock)
{
    const MrxStamp s = clock.now();
    d.IHOUR = s.hour;
    d.IMIN = s.minute;
    d.ISEC = s.second;
    d.IHUND = s.hundredths;
    d.IYEAR = s.year;
    d.IMON = s.month;
    d.IDAY = s.day;
    d.TSTART = ((static_cast<float>(d.IHOUR) * 60 + static_cast<float>(d.IMIN)) * 60 +
                static_cast<float>(d.ISEC)) * 100 + static_cast<float>(d.IHUND);
    d.TMONO = clock.elapsed();
}

void SetLimits(MrxData& d)
{
    for (int k = 1; k <= MRX_LIMIT_COUNT; ++k)
        d.NGRENZ[k] = MRX_LIMITS[k].value;
}

// A result file of the program: CR LF line ends, no zero before the point.
void SetResultStyle(int unit)
{
    f_setcrlf(unit, true);
    f_setnoleadzero(unit, true);
}

int OpenStatus(int unit)
{
    return FcrtUnitTable[unit].err;
}

// Opens an old copy of a result file (any case) and deletes it.
bool RemoveOld(MrxData& d, int unit, const char* name)
{
    if (f_open(unit, name, "UNKNOWN", "FORMATTED", "SEQUENTIAL", 0) != 1) {
        d.ISTAT = OpenStatus(unit);
        return false;
    }
    if (f_close(unit, "DELETE") != 1) {
        d.ISTAT = OpenStatus(unit);
        return false;
    }
    return true;
}

// Replaces a result file by a new empty one.
bool OpenNew(MrxData& d, int unit, const char* name)
{
    if (!RemoveOld(d, unit, name))
        return false;
    if (f_open(unit, name, "NEW", "FORMATTED", "SEQUENTIAL", 0) != 1) {
        d.ISTAT = OpenStatus(unit);
        return false;
    }
    SetResultStyle(unit);
    return true;
}

// An open failure: its message, and one counted error so that the run is
// reported as failed.
bool OpenFailed(MrxData& d, const char* format, bool toLog)
{
    if (toLog)
        MrxWrite(d, d.KANLOG, format, d.ISTAT);
    MrxWrite(d, d.KANBIL, format, d.ISTAT);
    ++d.NFEHL;
    return false;
}

bool OpenFiles(MrxData& d, MrxCardFile& cards)
{
    if (!OpenNew(d, d.KANLOG, "MEROXA.LOG"))
        return OpenFailed(d, "(1X,'Fehler Oeffnen der Ergebnisdatei MEROXA.LOG, Status:',I6)", false);
    if (!OpenNew(d, d.KANPRN, "MEROXA.PRN"))
        return OpenFailed(d, "(1X,'Fehler Oeffnen der Ergebnisdatei MEROXA.PRN, Status:',I6)", true);
    if (!RemoveOld(d, MrxData::KANOUT, "MEROXA.OUT"))
        return OpenFailed(d, "(1X,'Fehler Oeffnen der Ergebnisdatei MEROXA.OUT, Status:',I6)", true);
    d.ISTAT = cards.Open("MEROXA.NET");
    if (d.ISTAT != 0)
        return OpenFailed(d, "(' Fehler beim Oeffnen der Eingabedatei MEROXA.NET, Status:',I6)", true);
    if (f_open(MrxData::KANOUT, "MEROXA.OUT", "NEW", "FORMATTED", "SEQUENTIAL", 0) != 1) {
        d.ISTAT = OpenStatus(MrxData::KANOUT);
        return OpenFailed(d, "(' Fehler beim Oeffnen der Ausgabedatei MEROXA.OUT, Status:',I6)", true);
    }
    SetResultStyle(MrxData::KANOUT);
    return true;
}

void WriteHeaders(MrxData& d)
{
    MrxWrite(d, d.KANLOG, "(/,1X,'Logdatei der dynamischen Gasnetz-Simulation')");
    MrxWrite(d, d.KANPRN, "(/,1X,'Ergebnisdatei der dynamischen Gasnetz-Simulation')");
    MrxWrite(d, d.KANBIL, "(/,1X,'Beginn dynamische Gasnetz-Simulation')");
    for (int32_t unit : {d.KANLOG, d.KANPRN, d.KANBIL})
        MrxWrite(d, unit, kDateLine, d.IDAY, d.IMON, d.IYEAR, d.IHOUR, d.IMIN, d.ISEC);
    MrxWrite(d, MrxData::KANOUT, kOutHeader, d.IDAY, d.IMON, d.IYEAR, d.IHOUR, d.IMIN, d.ISEC);
}

} // namespace

bool StartUp(MrxData& d, MrxCardFile& cards, const MrxClock& clock)
{
    d.VERSIO = 8.1f;
    ReadClock(d, clock);
    d.NZSCHR = 0;
    d.NZEPSF = 0;
    d.NSTATF = 0;
    SetLimits(d);
    d.KANNET = 4;
    d.KANPRN = 10;
    d.KANLOG = 20;
    d.KANBIL = 0;
    d.ISTAT = 0;
    FcrtOpenStdUnits();
    f_setnoleadzero(STDOUT_UNIT, true);
    if (!OpenFiles(d, cards))
        return false;
    WriteHeaders(d);
    d.VEND = 0;
    d.VANF = 0;
    SVORBE(d, d.BLANK, d.PLUS, d.MINUS);
    d.PROFNA[1] = d.BLANK;
    d.NKARTE = 0;
    return true;
}
