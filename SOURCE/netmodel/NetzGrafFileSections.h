// The sections of the network graphic file, shared by its reader and
// writer: the object counts and the objects of the managers kept in the
// file (in the form of every file version), and the items after them.
#pragma once

#include <cstdint>

class CBinFile;
class CNetzManager;

// One pass over a graphic file.
struct GrafFileIO {
    CNetzManager& Netz;
    CBinFile& File;
    int Write = 0;
    int32_t Version = 0;
    // The network's own graphic file (type 16): unknown types there mark
    // the file as newer than the program.
    bool MainFile = false;
    // Managers in the counts section and the sum of their objects.
    int16_t MngrCount = 0;
    int32_t ObjTotal = 0;
    // Saved views counted before the objects, stored after them.
    int16_t ViewCount = 0;
};

// Item 2 and the counts section; 0 or -1.
[[nodiscard]] int ReadWriteGrafCounts(GrafFileIO& io);
// The arrays section; 0 or -1.
[[nodiscard]] int ReadWriteGrafArrays(GrafFileIO& io);
// The saved views (part 1 the count, part 2 the records) and the scenario
// list, each reset when the file is older than the item; 0 or -1.
[[nodiscard]] int ReadWriteGrafViews(GrafFileIO& io, int part);
[[nodiscard]] int ReadWriteGrafSceneList(GrafFileIO& io);
// The blocks behind the objects, each in the layout of io.Version; 0 or -1.
[[nodiscard]] int ReadWriteGrafPlotDecorations(GrafFileIO& io);
[[nodiscard]] int ReadWriteGrafSelections(GrafFileIO& io);
[[nodiscard]] int ReadWriteGrafLogos(GrafFileIO& io);
[[nodiscard]] int ReadWriteGrafObjRefs(GrafFileIO& io);
[[nodiscard]] int ReadWriteGrafDxfLayers(GrafFileIO& io);
[[nodiscard]] int ReadWriteGrafRecentViews(GrafFileIO& io);
// The saved views' records and every block after them, each from its
// version on; 0 or -1 at the first failure.
[[nodiscard]] int ReadWriteGrafLists(GrafFileIO& io);
