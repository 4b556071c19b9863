// The exchange network of the electrical program's exchange file.
#include "SOURCE/extcalc/QzvExchange.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/imex/ExchangeNet.h"
#include "platform/os/Files.h"

std::unique_ptr<CTEXTNetWork> NewQZVExchangeNet()
{
    const auto dir = os::ResolvePathNoCase(gApplSetup.ZOLVEXDir / "QZVWIN");
    const auto found = os::FindFileNoCase(dir, "ExpFields.csv");
    auto net = std::make_unique<CTEXTNetWork>();
    if (!found || net->ReadFieldList(*found) != 0) {
        TraceMsg(0, "NewQZVExchangeNet: the field list \"%s\" can not be read\n", (dir / "ExpFields.csv").c_str());
        return nullptr;
    }
    return net;
}
