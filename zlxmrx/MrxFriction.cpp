// Transient gas simulation: the flow-dependent pipe friction factor. All
// arithmetic is single precision, as the solver stores its pipe data.
#include "zlxmrx/MrxFriction.h"

#include <cmath>

namespace {

constexpr float kLaminarEnd = 2320.0f;
constexpr float kTurbulentStart = 4000.0f;
constexpr float kLeastReynolds = 0.001f;
constexpr float kLaminarAtEnd = 0.0275862f;   // 64 / 2320
constexpr float kStartAt4000 = 0.00311398f;   // the start term at Re 4000

// Two Colebrook-White steps from the smooth-pipe start term.
float Colebrook(float relative, float reynolds, float start)
{
    const float y1 = -0.8686f * std::log(relative + start);
    const float y2 = -0.8686f * std::log(relative + 2.51f * y1 / reynolds);
    return 1.0f / (y2 * y2);
}

} // namespace

float ALAM(const MrxData& d, float flow, float diameter, float roughness)
{
    const float relative = roughness / (3.71f * diameter);
    float reynolds = 1.27324f * flow / (d.ETA * diameter);
    if (!(reynolds >= kLeastReynolds))
        reynolds = kLeastReynolds;
    if (reynolds < kLaminarEnd)
        return 64.0f / reynolds;
    if (reynolds >= kTurbulentStart)
        return Colebrook(relative, reynolds,
                         1.962122f * std::log(reynolds / 7.0f) / reynolds);
    const float at4000 = Colebrook(relative, kTurbulentStart, kStartAt4000);
    return kLaminarAtEnd + (at4000 - kLaminarAtEnd) * (reynolds - kLaminarEnd) / 1680.0f;
}
