// Writes the older storm-water model's card file: after the data check
// (whose findings the user may override) the card network receives the
// open network's elements; its hooks frame the element cards with the
// header, the storage junctions and the closing cards.
#include "SOURCE/extcalc/Swmm4Cards.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/extcalc/EpanetWriter.h"
#include "SOURCE/extcalc/OpenNetTransfer.h"
#include "SOURCE/extcalc/SwmmCheck.h"
#include "SOURCE/extcalc/SwmmElements.h"
#include "SOURCE/extcalc/SwmmModelFiles.h"
#include "SOURCE/extcalc/SwmmRun.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwDB.h"

#include <filesystem>
#include <memory>
#include <system_error>

namespace {

constexpr const char* kSwmm4Source = "KYXSWMM4";
constexpr int kTxtSwmm4GoOn = 2752;
constexpr int kSwmm4BtnCancel = 214;
constexpr int kSwmm4BtnTakeAnyway = 760;
// The index of the junction table among the card tables.
constexpr int kSwmm4JunctionTable = 1;

// The E1 card of every node whose storage area is neither 0 nor the
// default area of junctions.
int WriteSwmm4StorageJunctions(std::FILE* File)
{
    const GenFileParams* gen = gNetzMngr ? gNetzMngr->GenData() : nullptr;
    const float defaultArea = gen ? gen->AMEN : 0.0f;
    bool failed = std::fputs("\n", File) < 0;
    ForSwmm4CardObjs(KNOMNGR, [&](CGraficObjwDB& node) {
        const float area = float(epa::Num(node, "ASTORE"));
        if (area == 0 || area == defaultArea)
            return;
        failed |= std::fprintf(File, "E1 '%ld' %f %f 0\n", long(node.ArrNo()), epa::Num(node, "ZTOP"),
                               double(area)) < 0;
    });
    return failed ? -1 : 0;
}

// The user decides whether the findings of a failed check stop the write:
// the first button shows them and stops, the third goes on.
bool Swmm4GoesOnAfterFindings()
{
    RefreshEdiWins();
    const int answer = Ask4Dlog(GetStr2(kSwmm4BtnCancel), nullptr, GetStr3(kSwmm4BtnTakeAnyway), nullptr, "%s",
                                GetStr1(kTxtSwmm4GoOn));
    if (answer == 2)
        return true;
    if (answer == 0)
        (void)ShowSWMMCheckFindings();
    return false;
}

} // namespace

CSWMMDatNetWork::CSWMMDatNetWork()
    : CTEXTNetWork(KeepTableOrder | CheckImportFieldsMustExist | ReplaceBlanksInIDs | TransferInRecordOrder)
{
    SetTextLayout(IMEXNET_FORMAT_TAGGED);
    SetRowDelimiter(" ");
    SetDecimalSeparator(".");
    SetStringDelimiter("'");
}

CSWMMDatNetWork::~CSWMMDatNetWork() = default;

int CSWMMDatNetWork::BeginWrite()
{
    if (std::FILE* f = File()) {
        if (WriteSWMM4Header(f) != 0)
            return SWMM4_HEADER_FAILED;
        mHeaderWritten = true;
    }
    return CTEXTNetWork::BeginWrite();
}

int CSWMMDatNetWork::BeginTable(int i)
{
    if (mLastTable == kSwmm4JunctionTable && File() && WriteSwmm4StorageJunctions(File()) != 0)
        return -1;
    mLastTable = i;
    return CTEXTNetWork::BeginTable(i);
}

int CSWMMDatNetWork::Close()
{
    int rc = 0;
    if (std::FILE* f = File(); f && mHeaderWritten) {
        if (WriteSWMM4Inflows(f) != 0 || std::fputs("\n\n$ENDPROGRAM\n", f) < 0)
            rc = -1;
    }
    mHeaderWritten = false;
    const int closed = CTEXTNetWork::Close();
    return rc ? rc : closed;
}

int PrepareSWMM4Input()
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path dir = SwmmWorkDir();
    if (dir.empty() || !fs::is_directory(dir, ec)) {
        AssertFailed("Invalid Directory!", kSwmm4Source, __LINE__);
        return -1;
    }
    if (CheckSWMMNetwork() == 0 && !Swmm4GoesOnAfterFindings())
        return -1;
    std::unique_ptr<CSWMMDatNetWork> net(BuildSWMM4Obj());
    if (!net)
        return -1;
    net->SetDir(dir.c_str());
    net->SetFileName(SWMM4_CARD_FILE);
    const int rc = TransferOpenNetwork(std::move(net), "EXTRAN");
    if (rc)
        TraceMsg(0, "PrepareSWMM4Input: the card file was not written completely (%d)\n", rc);
    return rc;
}
