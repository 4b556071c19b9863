// Transient gas simulation: the program end (banner, volume balance of the
// last time step, counts, run time and the count of steps that missed the
// set accuracy) and the common end (abort note, error file, closing of the
// result files, exit status).
#include "zlxmrx/MrxKernel.h"
#include "zlxmrx/MrxOutput.h"

#include "calc/CCALC/F77Units.h"
#include "platform/os/Files.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kBoxHead =
    "(/,/,' *******************************************************',/,"
    "' *        Mengenbilanz im letzten Zeitschritt          *')";
constexpr const char* kBoxStart =
    "(' *******************************************************',/,"
    "' * Anfangsvolumen                = ',F14.0,' Nm3  *',/,"
    "' * Gesamt-Zuflussmenge           = ',F14.0,' Nm3  *',/,"
    "' * Anfangsvolumen + Zuflussmenge = ',F14.0,' Nm3  *')";
constexpr const char* kBoxEndVolume =
    "(' *******************************************************',/,"
    "' * Endvolumen                    = ',F14.0,' Nm3  *')";
constexpr const char* kBoxOutflow =
    "(' * Gesamtabnahmemenge            = ',F14.0,' Nm3  *',/,"
    "' * Endvolumen + Abnahmemenge     = ',F14.0,' Nm3  *',/,"
    "' *******************************************************')";
constexpr const char* kBoxAbsolute = "(' * Absoluter Fehler Mengenbilanz = ',F14.0,' Nm3  *',/)";
constexpr const char* kBoxRelative = "(' * Relativer Fehler              = ',F14.2,' %    *')";
constexpr const char* kBoxToChange = "(' * Bezogen auf Volumenaenderung  = ',F14.2,' %    *')";
constexpr const char* kBoxClose = "(' *******************************************************')";
constexpr const char* kCounts = "(/,1X,'Anzahl Knoten:',I5,';  Zeitschritte:',I5)";
constexpr const char* kRunTime =
    "(' Laufzeit:',F7.2,' Sek.; je Knoten und Zeitschritt:',F11.5,' Sek.')";
constexpr const char* kMissedAccuracy =
    "(/,1X,'ACHTUNG: In',I6,' Rechenschritten wurde die vorgegebene Genauigkeit ZEPS',"
    "' nicht erreicht')";
constexpr const char* kNotSteady =
    "(/,1X,'ACHTUNG: In',I6,' Anfangszustaenden ist die stationaere Berechnung nicht konvergiert')";
constexpr const char* kAbortNote =
    "(/,' ACHTUNG: Fehler mit Programmabbruch,',' siehe Logdatei MEROXA.LOG')";
constexpr const char* kErrorFileLine =
    "(' Fehler beim Oeffnen der Fehlerdatei CALC.ERR, Status:',I6)";

struct Balance {
    double sum1 = 0, sum2 = 0, absolute = 0, change = 0;
    float relative = 0;
};

Balance VolumeBalance(const MrxData& d)
{
    Balance b;
    b.sum1 = d.VANF + d.QZUSUM;
    b.sum2 = d.QABSUM + d.VEND;
    b.absolute = b.sum1 - b.sum2;
    b.change = d.VEND - d.VANF;
    if (b.sum1 != 0)
        b.relative = static_cast<float>(b.absolute / b.sum1 * 100);
    return b;
}

void WriteBalanceBox(MrxData& d, int32_t unit, const Balance& b)
{
    MrxWrite(d, unit, kBoxHead);
    MrxWrite(d, unit, kBoxStart, d.VANF, d.QZUSUM, b.sum1);
    MrxWrite(d, unit, kBoxEndVolume, d.VEND);
    MrxWrite(d, unit, kBoxOutflow, d.QABSUM, b.sum2);
    MrxWrite(d, unit, kBoxAbsolute, b.absolute);
    if (b.sum1 == 0)
        return;
    MrxWrite(d, unit, kBoxRelative, b.relative);
    // The line pack is large beside what it gains or loses: the error is
    // also told against that change, where a booking fault shows. Without
    // a time step there is no end volume to compare.
    if (d.NZSCHR > 0 && b.change != 0)
        MrxWrite(d, unit, kBoxToChange, static_cast<float>(b.absolute / std::fabs(b.change) * 100));
    MrxWrite(d, unit, kBoxClose);
}

// Creates the empty error file ../TEMP/CALC.ERR, making the directory when
// it is missing; false when the file cannot be made.
bool CreateErrorFile(MrxData& d)
{
    const std::filesystem::path dir = os::ResolvePathNoCase("../TEMP");
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string name = (dir / "CALC.ERR").string();
    if (f_open(MrxData::KANERR, name.c_str(), "NEW", "FORMATTED", "SEQUENTIAL", 0) == 1)
        return true;
    d.ISTAT = FcrtUnitTable[MrxData::KANERR].err;
    MrxWrite(d, d.KANLOG, kErrorFileLine, d.ISTAT);
    MrxWrite(d, d.KANBIL, kErrorFileLine, d.ISTAT);
    return false;
}

void CloseKeeping(MrxData& d, int32_t unit)
{
    if (f_isopen(unit) && f_close(unit, "KEEP") != 1)
        d.IOFEHL = true;
}

// Writes out what the result files hold so far; a failure marks the run.
void FlushResults(MrxData& d)
{
    for (int32_t unit : {d.KANPRN, d.KANLOG, MrxData::KANOUT}) {
        if (f_isopen(unit) && std::fflush(f_unitfile(unit)) != 0)
            d.IOFEHL = true;
    }
}

} // namespace

void ProgramEnd(MrxData& d, const MrxClock& clock)
{
    d.IBA = 0;
    d.KBLOCK = KEY_END;
    const char* banner = "(/,1X,28('*'),' PROGRAMM-ENDE          ',28('*'))";
    MrxWrite(d, d.KANBIL, banner);
    MrxWrite(d, d.KANLOG, banner);
    const Balance b = VolumeBalance(d);
    WriteBalanceBox(d, d.KANPRN, b);
    WriteBalanceBox(d, d.KANLOG, b);
    MrxWrite(d, d.KANPRN, kCounts, d.NKNOT, d.NZSCHR);
    MrxWrite(d, d.KANLOG, kCounts, d.NKNOT, d.NZSCHR);
    const float runTime = static_cast<float>(clock.elapsed() - d.TMONO);
    const float perNodeStep = MrxTimePerNodeStep(runTime, d.NKNOT, d.NZSCHR);
    MrxWrite(d, d.KANPRN, kRunTime, runTime, perNodeStep);
    MrxWrite(d, d.KANLOG, kRunTime, runTime, perNodeStep);
    // Steps that went on without reaching the accuracy are told once more
    // here, so that a result that is less exact than asked is not missed.
    if (d.NZEPSF != 0) {
        MrxWrite(d, d.KANPRN, kMissedAccuracy, d.NZEPSF);
        MrxWrite(d, d.KANLOG, kMissedAccuracy, d.NZEPSF);
    }
    if (d.NSTATF != 0) {
        MrxWrite(d, d.KANPRN, kNotSteady, d.NSTATF);
        MrxWrite(d, d.KANLOG, kNotSteady, d.NSTATF);
    }
}

float MrxTimePerNodeStep(float runTime, int32_t nodes, int32_t steps)
{
    // Formed in 64 bits: nodes times steps of a long run of a large
    // network does not fit in 32.
    const int64_t count = int64_t(nodes) * int64_t(steps);
    return count != 0 ? static_cast<float>(double(runTime) / double(count)) : 0.0f;
}

int CommonEnd(MrxData& d)
{
    const bool counted = d.NFEHL + d.NFEHLG > 0;
    if (counted)
        MrxWrite(d, d.KANPRN, kAbortNote);
    FlushResults(d);
    bool errorFileMade = counted || d.IOFEHL ? CreateErrorFile(d) : false;
    CloseKeeping(d, d.KANPRN);
    CloseKeeping(d, d.KANLOG);
    CloseKeeping(d, MrxData::KANOUT);
    // A result file that could not be written to its end fails the run too.
    if (d.IOFEHL && !errorFileMade)
        errorFileMade = CreateErrorFile(d);
    if (errorFileMade)
        CloseKeeping(d, MrxData::KANERR);
    return counted || d.IOFEHL ? 1 : 0;
}
