// The show hook of the electrical program: the error and warning lines of
// its protocol, and the result file of the calculation kind with the
// balance report behind it, each in its result window.
#include "SOURCE/extcalc/QzvResults.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/AbverStat.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/extcalc/QzvMessages.h"
#include "SOURCE/extcalc/QzvRun.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/views/ResultTextWin.h"

#include <cstdio>
#include <system_error>

namespace {

constexpr int kTxtCalcFailed = 1309;
constexpr int kTxtQzvMessagesTitle = 3023;
constexpr int kTxtQzvShortTitle = 3024;
constexpr int kTxtQzvPowerTitle = 3025;
constexpr int kQzvMessagesWin = 13;
constexpr int kQzvResultWin = 8;

int QzvReportKept()
{
    const GenFileParams* gen = gNetzMngr ? gNetzMngr->GenData() : nullptr;
    return gen ? gen->QZVREPORT : 0;
}

bool QzvResultExists(const std::filesystem::path& Path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(Path, ec);
}

// The result file with the balance report behind it, in the result
// window of its kind.
void QzvShowResultFile(const char* Name, int TitleNo, int ToEnd)
{
    const std::filesystem::path& dir = QzvExchangeDir();
    (void)QzvAppendBalance(dir / Name);
    (void)OpenResultTextWin(dir, Name, GetStr1(TitleNo), kQzvResultWin, 1, ToEnd);
}

} // namespace

int QzvAppendBalance(const std::filesystem::path& Path)
{
    std::FILE* f = std::fopen(Path.c_str(), "a");
    if (!f)
        return -1;
    const int written = gAbverStat.WriteReport(f);
    const int closed = std::fclose(f);
    if (written != 0 || closed != 0) {
        TraceMsg(0, "QzvAppendBalance: the balance report could not be written to \"%s\"\n", Path.c_str());
        return -1;
    }
    return 0;
}

int32_t QzvShowResults()
{
    QzvSetExchangeDir();
    const std::filesystem::path& dir = QzvExchangeDir();
    const int found = QzvBuildErrorsFile(dir);
    const int shortCircuit = QzvIsShortCircuit();
    if (found != 0 && (!shortCircuit || QzvReportKept() == 0)) {
        if (found == 2) {
            MessageDlog("%s", GetStr1(kTxtCalcFailed));
            (void)QzvAppendBalance(dir / "Errors.txt");
        }
        (void)OpenResultTextWin(dir, "Errors.txt", GetStr1(kTxtQzvMessagesTitle), kQzvMessagesWin, 1, 1);
    }
    if (found == 2)
        return 0;
    if (shortCircuit && QzvReportKept() == 0 && QzvResultExists(dir / "Short.txt"))
        QzvShowResultFile("Short.txt", kTxtQzvShortTitle, 1);
    if (!shortCircuit && QzvResultExists(dir / "Power.txt"))
        QzvShowResultFile("Power.txt", kTxtQzvPowerTitle, 0);
    return 0;
}
