// The file filter of the picture dialogs.
#include "SOURCE/maps/PictFileFilter.h"

#include "SOURCE/base/ResStrings.h"

namespace {

constexpr int kTxtPictFilterCommon = 3051;
constexpr int kTxtPictFilterAll = 3052;
constexpr int kTxtPictFilterAllFiles = 3053;

constexpr const char* kCommonRasterPatterns = "*.png;*.tif;*.tiff;*.jpg";
constexpr const char* kAllRasterPatterns =
    "*.png;*.tif;*.tiff;*.bmp;*.jpg;*.gif;*.kfx;*.att;*.xbm;*.cut;*.clp;*.lv;*.xwd;*.ica;*.mac;*.pcx;*.brk;"
    "*.ico;*.tga;*.rle;*.img;*.gx2;*.psd;*.dib;*.g3;*.iff;*.xpm;*.msp;*.dcx;*.g4;*.sun;*.pcd;*.pic;*.wmf;*.wpg;"
    "*.eps";
// The drawings a background picture may be besides a raster picture.
constexpr const char* kVectorPictExtensions[] = {"DXF", "DWG", "GL2", "HP2", "PLT", "CGM", "SVG"};

std::string VectorPictPatterns()
{
    std::string patterns;
    for (const char* ext : kVectorPictExtensions) {
        patterns += ";*.";
        patterns += ext;
    }
    return patterns;
}

void AppendFilterPair(std::string& filter, const char* name, const std::string& patterns)
{
    filter += name;
    filter += '\0';
    filter += patterns;
    filter += '\0';
}

} // namespace

std::string GetPictureFileFilter()
{
    const std::string vectors = VectorPictPatterns();
    std::string filter;
    AppendFilterPair(filter, GetStr1(kTxtPictFilterCommon), kCommonRasterPatterns + vectors);
    AppendFilterPair(filter, GetStr1(kTxtPictFilterAll), kAllRasterPatterns + vectors);
    AppendFilterPair(filter, GetStr1(kTxtPictFilterAllFiles), "*.*");
    return filter;
}
