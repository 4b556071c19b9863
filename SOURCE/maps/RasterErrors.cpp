// The imaging status codes with their names and descriptions, and the
// error message built from them: text 1460 with the code, the name and
// description when the code has them, then the path.
#include "SOURCE/maps/RasterImage.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"

#include <cstdio>

namespace {

constexpr int kTxtImageError = 1460;
constexpr size_t kMaxMessage = 512;

struct KitError {
    int Code;
    const char* Name;
    const char* Description;
};

constexpr KitError kKitErrors[] = {
    {-1, "ERROR_NO_MEMORY", "Not enough memory available"},
    {-2, "ERROR_NO_BITMAP", "Invalid bitmap handle"},
    {-3, "ERROR_MEMORY_TOO_LOW", "Not enough memory available"},
    {-4, "ERROR_FILE_LSEEK", "Error seeking to position"},
    {-5, "ERROR_FILE_WRITE", "Error writing file"},
    {-6, "ERROR_FILE_GONE", "File not present - abort"},
    {-7, "ERROR_FILE_READ", "Error reading file"},
    {-8, "ERROR_INV_FILENAME", "Invalid filename specified"},
    {-9, "ERROR_FILE_FORMAT", "Invalid file format"},
    {-10, "ERROR_FILENOTFOUND", "File not found"},
    {-11, "ERROR_INV_RANGE", "Invalid width/height"},
    {-12, "ERROR_IMAGE_TYPE", "Image format recognized, but sub-type not supported"},
    {-13, "ERROR_INV_PARAMETER", "Invalid parameter passed"},
    {-14, "ERROR_FILE_OPEN", "Not able to open file"},
    {-15, "ERROR_UNKNOWN_COMP", "Unknown compression format"},
    {-16, "ERROR_FEATURE_NOT_SUPPORTED", "Feature not supported"},
    {-17, "ERROR_NOT_256_COLOR", "VGA card only supports 256 colors (8 bit)"},
    {-18, "ERROR_PRINTER", "Printer error"},
    {-19, "ERROR_CRC_CHECK", "Data CRC check error"},
    {-21, "ERROR_QFACTOR", "Invalid QFactor specified"},
    {-22, "ERROR_TARGAINSTALL", "TARGA not installed"},
    {-23, "ERROR_OUTPUTTYPE", "Invalid compression format"},
    {-24, "ERROR_XORIGIN", "X origin specified invalid"},
    {-25, "ERROR_YORIGIN", "Y origin specified invalid"},
    {-26, "ERROR_VIDEOTYPE", "Invalid video mode"},
    {-27, "ERROR_BITPERPIXEL", "Invalid bits/pixel"},
    {-28, "ERROR_WINDOWSIZE", "Invalid window size"},
    {-29, "ERROR_NORMAL_ABORT", "Escape key pressed - or user aborted operation"},
};

const KitError* Find(int code)
{
    for (const KitError& e : kKitErrors)
        if (e.Code == code)
            return &e;
    return nullptr;
}

// Appends text, the whole message staying within kMaxMessage bytes.
void Append(std::string& out, const std::string& text)
{
    if (out.size() < kMaxMessage - 1)
        out += text.substr(0, kMaxMessage - 1 - out.size());
}

} // namespace

const char* KitErrorName(int code)
{
    const KitError* e = Find(code);
    return e ? e->Name : nullptr;
}

const char* KitErrorDescription(int code)
{
    const KitError* e = Find(code);
    return e ? e->Description : nullptr;
}

std::string KitErrorText(const char* path, int code)
{
    char buf[kMaxMessage];
    std::snprintf(buf, sizeof buf, GetStr1(kTxtImageError), code);
    std::string out;
    Append(out, buf);
    if (const KitError* e = Find(code)) {
        std::snprintf(buf, sizeof buf, "\n (%s - %s)", e->Name, e->Description);
        Append(out, buf);
    }
    Append(out, "\n");
    Append(out, path ? path : "");
    return out;
}

int CRasterImage::ShowKitError(const char* path, int code)
{
    MessageDlog("%s", KitErrorText(path, code).c_str());
    return 0;
}
