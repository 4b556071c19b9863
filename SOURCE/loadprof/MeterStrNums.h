// The cache of the consumption-to-pipes averaging: for every meter text
// number the pipes it feeds, kept between calculations so that the next
// averaging reuses it, and a companion ordered map. It lives for the whole
// process; only ResetMeterStrNums empties it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

// Buckets of the emptied cache.
inline constexpr size_t kMeterStrNumsBuckets = 8;

struct CMeterStrNums {
    // Meter text number -> the numbers of the pipes its consumption goes to.
    std::unordered_map<int32_t, std::vector<int32_t>> mMeters{kMeterStrNumsBuckets};
    // The same meters in the order of their numbers, with their total length.
    std::map<int32_t, double> mOrdered;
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
