// The Helmert point list: pairs of world positions (where a point lies now,
// where it must go) from which a similarity transformation is fitted.
#pragma once

#include "SOURCE/objects/PointTransform.h"

#include <array>
#include <cstdint>

// Entries 1 .. MAX_HELM_POINTS - 1 of the point arrays hold pairs.
inline constexpr int MAX_HELM_POINTS = 128;

// Shown when fewer than two pairs are given, and when the fit degenerates.
inline constexpr int TXT_HELM_TOO_FEW_PAIRS = 3448;
inline constexpr int TXT_HELM_NO_SCALE = 3449;

struct CHelmPoint {
    double x = 0;
    double y = 0;
};

struct CHelmPointList {
    // The fitted transformation (mode 1 until a fit sets it).
    CPointTransform mTrans{1};
    // Entry 0 of the source and target arrays receives the centroids; the
    // reduced arrays hold the pairs less their centroid.
    std::array<CHelmPoint, MAX_HELM_POINTS> mSrc{};
    std::array<CHelmPoint, MAX_HELM_POINTS> mDst{};
    std::array<CHelmPoint, MAX_HELM_POINTS> mSrcRed{};
    std::array<CHelmPoint, MAX_HELM_POINTS> mDstRed{};
    int32_t mPntCount = 0;

    // Stores the world positions of src and dst as the next pair: 0; with
    // the list full an internal error, the pair refused and -1.
    int AddHelmPair(const CWorldPoint& src, const CWorldPoint& dst);
    int32_t HelmPairCount() const { return mPntCount; }
    // Fits mTrans to the pairs: 0; with fewer than two pairs text 3448 and
    // -1 (the fit is not started); the first error of a fitting step; text
    // 3449 and -1 when the fitted scale sqrt(a² + b²) is below 1e-6.
    int ComputeHelmert();
};
