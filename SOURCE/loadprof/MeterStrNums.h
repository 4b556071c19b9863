// The cache of the consumption-to-pipes averaging: for every meter (its
// 1-based record number) the key of its street, kept between calculations
// so that the next averaging reuses it, and a companion ordered map with
// the number of meters of each street key. It lives for the whole
// process; only ResetMeterStrNums empties it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <string>

// Buckets of the emptied cache.
inline constexpr size_t kMeterStrNumsBuckets = 8;

struct CMeterStrNums {
    // Meter record number -> the key of its street.
    std::unordered_map<int32_t, std::string> mMeters{kMeterStrNumsBuckets};
    // Street key -> the number of meters under it.
    std::map<std::string, int32_t> mOrdered;
};

// The cache. Used on the calculation thread only; it has no lock, so it
// must not be reset while an averaging runs.
extern CMeterStrNums sgMeterStrNums;

// Empties the cache: every element destroyed, the hash map back to its
// initial buckets, the companion map cleared.
void ResetMeterStrNums();

// The averaging's access to the cache: a cache that holds elements is
// reused ("Reusing"), an empty one is filled by Build ("Constructed new");
// either is written to the trace with the element count. A Build that
// fails (non-zero) leaves the cache reset and gives its result.
int UseMeterStrNums(const std::function<int(CMeterStrNums&)>& Build);
