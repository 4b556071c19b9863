// Transient gas simulation: the pipe volume balance VOLUBER. Every pipe
// holds p_m·V·T0/(K·p0·T): its mean pressure p_m = 2/3·(p1 + p2 − p1·p2/(p1 + p2))
// over the base pressure, its geometric volume, the normal temperature over
// the gas temperature and the compressibility number K at twice p_m. The
// pressure term and the base pressure are those of the solution step's gas
// content, so that the two agree on one state.
#include "zlxmrx/MrxVolume.h"

#include "zlxmrx/MrxCompress.h"

float VOLUBER(MrxData& d, std::span<const float> PK, std::span<const int32_t> KNR, std::span<const float> RDAT)
{
    float VOL = 0.0f;
    for (int32_t i = 1; i <= d.NROHR; ++i) {
        const double p1 = PK[KNR[2 * i - 1]], p2 = PK[KNR[2 * i]];
        const double S = p1 + p2;
        if (S == 0.0)
            continue;
        const double PM = double(4.0f / 3.0f) * (S - p1 * p2 / S);
        const double denominator = AKOMP(d, PM) * 1.01325 * 100000.0 * d.TEMP;
        if (denominator == 0.0)
            continue;
        VOL += static_cast<float>(PM / 2.0 * 273.15 * RDAT[5 * i - 1] * RDAT[5 * i - 3] / denominator);
    }
    return VOL;
}
