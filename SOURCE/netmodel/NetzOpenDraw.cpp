// Drawing the whole network: every manager in draw order, bends only while
// some of them are selected, with the draw time in the trace.
#include "SOURCE/netmodel/NetzManager.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/objects/ElementDesc.h"

#include <chrono>

namespace {

constexpr uint16_t kBendCode = 1010;

} // namespace

void CNetzManager::DrawAll(int filtered)
{
    const auto start = std::chrono::steady_clock::now();
    for (int n = 0; n < MAXMNGROBJCTS && mDrawOrder[size_t(n)] != 0; ++n) {
        CKyxObjArr* mngr = mObjects[mDrawOrder[size_t(n)]];
        if (!mngr || !mngr->Desc())
            continue;
        // Bends are drawn only while some of them are selected.
        if (mngr->Desc()->TypeCode() == kBendCode && mngr->SelectCount() == 0)
            continue;
        mngr->DrawAll(filtered);
    }
    mDrawAllMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    TraceMsg(1, "DrawAll: %lf Millisekunden;\n", mDrawAllMs);
}
