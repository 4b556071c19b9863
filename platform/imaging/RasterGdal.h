// GDAL inside the imaging layer: registered once, datasets closed by their
// owner.
#pragma once

#include <gdal.h>

#include <memory>
#include <string>
#include <type_traits>

namespace img {

struct GdalCloser {
    void operator()(GDALDatasetH ds) const { GDALClose(ds); }
};
using GdalDataset = std::unique_ptr<std::remove_pointer_t<GDALDatasetH>, GdalCloser>;

// Registers GDAL's drivers once (any thread).
void EnsureGdal();
// The dataset of a raster file opened for reading, quietly; null when GDAL
// cannot read it.
GdalDataset OpenGdal(const std::string& path);

} // namespace img
