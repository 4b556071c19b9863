// The prepare hook of the electrical program and the writing of its
// exchange file through the SDF exchange network.
#include "SOURCE/extcalc/QzvPrepare.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/AbverRun.h"
#include "SOURCE/calcctl/CalcEnd.h"
#include "SOURCE/dialogs/CalcParamDlg.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/extcalc/QzvRun.h"
#include "SOURCE/extcalc/QzvTrafoCheck.h"
#include "SOURCE/imex/ImexRunOptions.h"
#include "SOURCE/imex/ImexRunTexts.h"
#include "SOURCE/imex/SdfExchange.h"
#include "SOURCE/imex/ZlImexNet.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "SOURCE/views/SubWinMgr.h"

namespace {

constexpr const char* kQzvFieldList = "ExpFields.csv";
// The result windows of an earlier run's messages.
constexpr int kQzvMessagesWin = 13;
constexpr int kTxtOutsideCalcRunning = 1230;

} // namespace

std::unique_ptr<CZLIMSDFNetWork> QzvBuildSdfNet()
{
    auto net = std::make_unique<CZLIMSDFNetWork>(SkipShutOffPipes, 0);
    net->mFldListFile = (QzvProgramDir() / kQzvFieldList).string();
    return net;
}

int QzvWriteExchangeFile()
{
    // The options are reset before the exchange network is made, because
    // it takes its delimiter, decimal separator and element types from
    // them: what an earlier exchange left must not reach this file.
    gIMEXRunOptions.Reset();
    std::unique_ptr<CZLIMSDFNetWork> sdf = QzvBuildSdfNet();
    if (!sdf) {
        AssertFailed("headerList", "KYXQZV16", __LINE__);
        return -1;
    }
    // The internal side is opened before the exchange network reads its
    // field list, so it holds a table of every type from the start; the
    // field list decides which of them are written.
    std::unique_ptr<CZLIMEXNetWork> own = BuildZLIMEXObj(UseCurrentNetwork);
    if (gNetzMngr) {
        own->SetDir(gNetzMngr->NetDir().c_str());
        own->SetFileName(gNetzMngr->NetName());
    }
    sdf->SetDir(QzvExchangeDir().c_str());
    sdf->SetFileName(QZV_EXCHANGE_FILE);
    const int rc = sdf->Transfer(own.get());
    sdf.reset();
    if (rc != 0) {
        TraceMsg(0, "QzvWriteExchangeFile: the transfer ended with %d\n", rc);
        (void)ShowImexError(rc, nullptr);
        return -1;
    }
    CloseStatusWinIfTemp();
    return 0;
}

int QzvPrepareCalc()
{
    // While an outside run is waited for, the network's tables are closed
    // for it and its program reads the exchange file: a new file would be
    // written from closed tables over the one in use.
    if (gCalcTimerId != -1) {
        MessageDlog("%s", GetStr1(kTxtOutsideCalcRunning));
        return -1;
    }
    const int shortCircuit = QzvIsShortCircuit();
    if (shortCircuit && QzvCheckTransformers() == 0)
        return -1;
    (void)gSubWinMgr.CloseSubs(kQzvMessagesWin);
    if (!gBatchMode && RunCalcParamDlog() != 0)
        return -1;
    QzvSetExchangeDir();
    if (!shortCircuit && gNetzMngr && AbverPreRun(gNetzMngr->GenData()->StartTime) != 0)
        return -1;
    return QzvWriteExchangeFile();
}
