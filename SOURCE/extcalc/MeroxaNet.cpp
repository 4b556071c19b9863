// Writes the card file MEROXA.NET of the transient gas simulation into the
// work directory: the card network receives the open network's elements
// through the exchange transfer.
#include "SOURCE/extcalc/MeroxaNet.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/CalcStatus.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/extcalc/MeroxaCardFile.h"
#include "SOURCE/imex/ImexRunTexts.h"
#include "SOURCE/imex/ZlImexNet.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/shell/WindowsLayer.h"

#include <filesystem>
#include <memory>
#include <system_error>

namespace {

constexpr const char* kMeroxaSource = "KYXMEROXA";
constexpr int kTxtTooManyNodes = 2995;
// The card file numbers the nodes in four hexadecimal digits.
constexpr int32_t kMeroxaMaxNodes = 0xFFFF;

// The time points and the warnings belong to one write.
void StartMeroxaWrite()
{
    MEROXATimePoints().clear();
    ResetMEROXAProfileWarning();
}

} // namespace

CMEROXADatNetWork::CMEROXADatNetWork()
    : CTEXTNetWork(KeepTableOrder | CheckImportFieldsMustExist | CloseTablesAfterWrite | ReplaceBlanksInIDs)
{
    SetTextLayout(2);
    SetRowDelimiter("");
    SetDecimalSeparator(".");
    SetStringDelimiter("");
}

int CMEROXADatNetWork::Close()
{
    int rc = 0;
    if (std::FILE* f = File()) {
        if (std::fputs("\n/SIM\n", f) < 0)
            rc = -1;
        if (WriteSimBlock(f) != 0)
            rc = -1;
        if (std::fputs("\n/END\n", f) < 0)
            rc = -1;
    }
    const int closed = CTEXTNetWork::Close();
    mCloseResult = rc ? rc : closed;
    return mCloseResult;
}

int CMEROXADatNetWork::BeginWrite()
{
    if (std::FILE* f = File())
        if (WriteGasDataBlock(f) != 0 || WriteTablesWithoutElements(-1) != 0)
            return -1;
    return CTEXTNetWork::BeginWrite();
}

int WriteMEROXANet()
{
    std::unique_ptr<CMEROXADatNetWork> net(BuildMEROXADatObj());
    if (!net)
        return -1;
    std::error_code ec;
    // The work directory of the transient calculation, where the run and the
    // result reader look for the card file.
    const std::filesystem::path dir = CalcTempDir();
    if (dir.empty() || !std::filesystem::is_directory(dir, ec)) {
        AssertFailed("Invalid Directory!", kMeroxaSource, __LINE__);
        return -1;
    }
    net->SetDir(dir.c_str());
    net->SetFileName("MEROXA.NET");
    StartMeroxaWrite();
    if (const int32_t nodes = MEROXAObjCount(KNOMNGR); nodes > kMeroxaMaxNodes) {
        MessageDlog(GetStr1(kTxtTooManyNodes), int(nodes), int(kMeroxaMaxNodes));
        return -1;
    }
    if (const std::string clash = MEROXAProfileNameClash(); !clash.empty()) {
        MessageDlog("%s", clash.c_str());
        return -1;
    }
    // A time table without the measured values would drive the
    // simulation wrongly: the file is not written.
    if (MEROXALoadMeasures() != 0) {
        TraceMsg(0, "WriteMEROXANet: the measured values of the measuring points cannot be read\n");
        MEROXADropMeasures();
        return -1;
    }
    auto own = BuildZLIMEXObj(UseCurrentNetwork);
    if (!own) {
        MEROXADropMeasures();
        return -1;
    }
    StatusWinText(0, 0, "%s", "EXTRAN");
    int rc = net->Transfer(own.get());
    if (rc == 0 && net->CloseResult() != 0)
        rc = -1;
    own.reset();
    net.reset();
    CloseStatusWinIfTemp();
    MEROXADropMeasures();
    if (rc) {
        char message[256];
        MessageDlog("%s", GetImexErrorMessage(rc, message));
        TraceMsg(0, "WriteMEROXANet: the card file was not written completely (%d)\n", rc);
    }
    return rc;
}
