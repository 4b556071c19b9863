// The layer visibility table of the CAD pictures and its block in the
// network graphic file: the tag "DXF_LAYERS", the count, and per layer its
// name (a 255-byte record) and the low byte of its flag, each a tagged
// field.
#include "SOURCE/maps/DxCad.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/Trace.h"

#include <cstring>

DxfLayerTable gDxfLayers;

namespace {

constexpr const char* kCtx = "ReadWriteDXFLayers";
constexpr const char* kTag = "DXF_LAYERS";
constexpr int32_t kNameSize = 255;

int NameField(int write, CBinFile& file, char (&name)[kNameSize])
{
    return ReadWriteStr(write, file, kCtx, name, kNameSize, 1, 0, 0) != 0 ? -1 : 0;
}

int WriteLayers(CBinFile& file)
{
    char tag[kNameSize] = {};
    std::strcpy(tag, kTag);
    int32_t count = int32_t(gDxfLayers.size());
    if (NameField(1, file, tag) != 0 || ReadWriteStr(1, file, kCtx, &count, sizeof count, 0, 1, 0) != 0)
        return -1;
    for (const auto& [layer, flag] : gDxfLayers) {
        char name[kNameSize] = {};
        std::strncpy(name, layer.c_str(), kNameSize - 1); // a longer name is cut, as its field allows
        uint8_t low = uint8_t(flag & 0xFF);
        if (NameField(1, file, name) != 0 || ReadWriteStr(1, file, kCtx, &low, 1, 0, 0, 0) != 0)
            return -1;
    }
    return 0;
}

int ReadLayers(CBinFile& file)
{
    char tag[kNameSize] = {};
    if (NameField(0, file, tag) != 0)
        return -1;
    if (std::strncmp(tag, kTag, std::strlen(kTag) + 1) != 0) {
        TraceMsg(0, "Grafikdatei: DXF-Layer erwartet, \"%.40s\" gefunden\n", tag);
        return -1;
    }
    int32_t count = 0;
    if (ReadWriteStr(0, file, kCtx, &count, sizeof count, 0, 1, 0) != 0 || count < 0)
        return -1;
    // Read whole before it replaces the table: a damaged block changes nothing.
    DxfLayerTable read;
    for (int32_t i = 0; i < count; ++i) {
        char name[kNameSize] = {};
        uint8_t flag = 0;
        if (NameField(0, file, name) != 0 || ReadWriteStr(0, file, kCtx, &flag, 1, 0, 0, 0) != 0)
            return -1;
        read[name] = flag;
    }
    gDxfLayers.swap(read);
    TraceMsg(1, "Grafikdatei: %ld DXF-Layer gelesen\n", long(count));
    return 0;
}

} // namespace

int ReadWriteDXFLayers(int write, CBinFile& file)
{
    return write ? WriteLayers(file) : ReadLayers(file);
}
