// QZVBatch.ini: the calculation, the fault node and the names of the
// network, library and result files the electrical program works with.
#include "SOURCE/extcalc/QzvBatchIni.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/extcalc/QzvExchangeDir.h"
#include "SOURCE/netmodel/NetParamColumns.h"
#include "SOURCE/netmodel/NodeLinkColumns.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/HandleLock.h"
#include "platform/os/Files.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr std::array<const char*, 6> kFaultKindTexts = {"", " ", "Einpol", "ZweipolE", "ZweipolO", " Dreipol"};
constexpr std::array<const char*, 3> kShortTargetTexts = {"", "Kleinste", "Groesste"};
constexpr std::array<const char*, 4> kBatchTargetTexts = {"", "Short_AlleKp", "Short_Knoten", "Short_Zweige"};
constexpr std::array<const char*, 4> kPowerMethodTexts = {"", "Direkt", "NewRa", "GauSei"};

// The value text of a parameter; a value outside the list gives "".
template <size_t N>
const char* QzvValueText(const std::array<const char*, N>& texts, int32_t value)
{
    return value >= 0 && size_t(value) < N ? texts[size_t(value)] : "";
}

std::string QzvBatchText(const GenFileParams& gen, const char* faultNode, int shortCircuit)
{
    const char* target = shortCircuit ? QzvValueText(kBatchTargetTexts, gen.ZIELSHORT2) : "Power_Bilanz";
    char head[2048];
    std::snprintf(head, sizeof head,
                  "[QZVWIN Steuerung]\nBatchmodus=1\nVersion=1.0.2\nFehler_zeigen=%d\nFehlerknoten=%s\n"
                  "VerfahrenPower=%s\nFehlerShort=%s\nZielShort=%s\nZielQZVBatch=%s\nAusgabeQZVBatch=%s\n"
                  "QZV_in_Deutsch=%d\n",
                  gen.QZVREPORT != 0 ? 1 : 0, faultNode, QzvValueText(kPowerMethodTexts, gen.POWERVERF),
                  QzvValueText(kFaultKindTexts, gen.CALCSHORT), QzvValueText(kShortTargetTexts, gen.ZIELSHORT),
                  target, gen.QZVREPORT != 0 ? "AlsQReport" : "AlsFile", gLanguage == 0 ? 1 : 0);
    char limits[128];
    std::snprintf(limits, sizeof limits, "ip_mit_Sicherheit=%d\nSpannungstoleranz_gross=%d\n", int(gen.IPSICHER15),
                  int(gen.SPANNTOL6));
    return std::string(head) + limits +
           "[Netzuebergabe]\nTextfile=ZolvQZV.TXT\nBibliothek=ZolvQZV.BIB\n[Erguebergabe]\n"
           "ExportShort=ShortData.txt\nErgPower=Power.txt\nErgShort=Short.txt\nProtokoll=Messages.txt\n";
}

} // namespace

int QzvFindFaultNode(char* Name, int NameSize, int32_t* ObjNo, int Mode)
{
    if (Name && NameSize > 0)
        Name[0] = 0;
    CKyxObjArr* nodes = gNetzMngr ? gNetzMngr->mObjects[KNOMNGR] : nullptr;
    if (!nodes)
        return 0;
    CHandleLock lock;
    int found = 0;
    for (int32_t i = 1; i <= nodes->Count(); ++i) {
        auto* node = dynamic_cast<CGraficObjwDB*>(nodes->GetObj(i));
        if (!node || node->IsDeleted() || node->IsStateHidden())
            continue;
        if (!found && node->Selected()) {
            found = 1;
            char name[256] = {};
            node->GetName(name);
            if (Name && NameSize > 0)
                std::snprintf(Name, size_t(NameSize), "%s", name);
            if (ObjNo)
                *ObjNo = i;
            if (Mode == 0)
                break;
            if (Mode == 1)
                node->SetLogical(KNOFLDISSHORT, 1);
            continue;
        }
        if (Mode != 0 && node->GetLogical(KNOFLDISSHORT))
            node->SetLogical(KNOFLDISSHORT, 0);
    }
    return found;
}

int QzvWriteBatchIni()
{
    const GenFileParams* gen = gNetzMngr ? gNetzMngr->GenData() : nullptr;
    const std::filesystem::path file = QzvExchangeDir() / "QZVBatch.ini";
    const int shortCircuit = QzvIsShortCircuit();
    char faultNode[256] = {};
    // The node is looked up without changes first, so that a file that
    // cannot be written leaves every ISSHORT mark as it was.
    QzvFindFaultNode(faultNode, int(sizeof faultNode), nullptr, 0);
    if (!gen || QzvExchangeDir().empty() ||
        os::WriteFileAtomic(file, QzvBatchText(*gen, faultNode, shortCircuit)) != 0) {
        ReportFileError(nullptr, file.string().c_str());
        return -1;
    }
    QzvFindFaultNode(faultNode, int(sizeof faultNode), nullptr, shortCircuit ? 1 : -1);
    return 0;
}
