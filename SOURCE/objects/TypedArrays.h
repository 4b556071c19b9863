// The object arrays of the few element types whose array behaves unlike
// the plain one: nodes and house nodes (paired with their link manager),
// houses, consumption meters, pipe valves and pictures. The network
// manager creates them for their managers; every other type gets a plain
// CKyxObjArr. Each replaces only some operations of the plain array:
// nodes, houses and meters construct their own object classes; pipe
// valves may keep their records in the pipe table; pictures draw, close
// and keep their manager data in their own way. The visibility and drawing
// passes of nodes and houses are defined with the node classes and the
// calculation front end; the picture loading with the picture code.
#pragma once

#include "SOURCE/objects/KyxObjArr.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

class CImageLoadThread;
class CPicCoreObj;

// Nodes (manager 1) and house nodes (manager 37).
class CKnoArr : public CKyxObjArr {
public:
    // StrMngr: the manager index of the links that end at these nodes
    // (2 for nodes, 38 for house nodes).
    CKnoArr(CElementDesc* Desc, uint16_t MngrIndex, int32_t StrMngr);

    // Visibility pass and drawing of the nodes (node sizes and node states).
    void SetVisibles(int first, int last) override;
    void DrawAll(int markMode) override;
    // The node layer pass: which nodes may be shown at all, from the three
    // node view options and the links that end at the nodes.
    void SetKnoEbenen();
    // The node size pass: the display class of every shown node, from the
    // size options and the room the links leave at their end nodes.
    void SetKnotenSizes();
    // 1 when the name holds only ASCII letters, digits, "-", "_" and
    // blanks; else text 1899 names the other characters and the result is 0.
    static int CheckNameChars(const char* name);
    // Prompts (text 2224) for the name of a new node into name, upper
    // case and trimmed, until it is acceptable and unused (text 1718). 0,
    // or -1 when the user gave none.
    int AskNewName(char* name);
    // Node objects in slots From .. ArrCount() - 1; power-bus objects while
    // the node class is that of an electric network.
    void ConstructInPlace(int32_t From) override;

    int32_t StrMngr() const { return mStrMngr; }

    int32_t mStrMngr = 0;
};

// Houses (manager 8).
class CHauArr : public CKyxObjArr {
public:
    CHauArr(CElementDesc* Desc, uint16_t MngrIndex);

    // Visibility pass and drawing of the many small house symbols.
    void SetVisibles(int first, int last) override;
    void DrawAll(int markMode) override;
    // House objects in slots From .. ArrCount() - 1.
    void ConstructInPlace(int32_t From) override;
};

// Consumption meters (manager 36).
class CMeterArr : public CKyxObjArr {
public:
    CMeterArr(CElementDesc* Desc, uint16_t MngrIndex);

    // Meter objects in slots From .. ArrCount() - 1.
    void ConstructInPlace(int32_t From) override;
};

// Pipe valves (manager 11), whose records may live in the pipe table.
class CHysArr : public CKyxObjArr {
public:
    CHysArr(CElementDesc* Desc, uint16_t MngrIndex);

    // With valves in their own table (the network manager's mHysOwnTable)
    // that table ("mDB" internal error and null when missing); else the
    // table of the pipe manager, whose records the valves then are.
    CKyxDbObj* DB() override;
    // The network manager's flag that valves keep their own table.
    int HasDB() const override;
};

// Background pictures (manager 22).
class CPicArr : public CKyxObjArr {
public:
    CPicArr(CElementDesc* Desc, uint16_t MngrIndex);

    // Nothing while a DXF export draws the plan, else the plain drawing.
    void DrawAll(int markMode) override;
    // Frees the loaded pictures, then closes the table.
    void CloseDB() override;
    // The plain manager data block; any failure gives -1.
    [[nodiscard]] int ReadWriteMngrData(int write, CBinFile& file, int32_t version) override;

    // Loads picture objNo (job: the loading job, null outside one): 0 on
    // success, -2 when memory ran out, another value for other errors. A
    // job's worker loads only while the job is not aborted, and the picture
    // is marked as being read meanwhile, so that no free touches it.
    int ReadPict(int32_t objNo, CImageLoadThread* job);
    // Loads the shown pictures that are not loaded yet, after freeing the
    // longest-hidden pictures that keep the memory above the limit: raster
    // pictures on the worker threads when every waiting picture's memory
    // need was measured, else every waiting picture in turn on this thread,
    // measured as it loads. A second call while one runs returns at once
    // (an assertion).
    void LoadPictures();
    // Frees the image of every loaded picture of type code Type (0: all).
    // A running load job is aborted first and its workers are waited for.
    void FreePictures(int Type);
    // Frees one picture's image in the same way.
    void FreePicture(CPicCoreObj* pic);
    // KB of the memory figures of the loaded pictures, and of all pictures.
    uint64_t GetPictureMemory();
    uint64_t GetAllPicturesMemory();
    // 1 when every picture's file was found, else 0 after message 2696.
    int CheckPictureFiles();
    // Frees the hidden loaded pictures, least recently shown first, until
    // excessKB are freed; the KB freed.
    uint64_t FreeHiddenPictures(uint64_t excessKB);
    // The generation of the last load run, stamped on the shown pictures.
    int32_t LoadGeneration() const { return mLoadGeneration; }

private:
    // ReadPict's work once the caller counts as a reader.
    int ReadPictAsReader(int32_t objNo, CPicCoreObj& pic);
    // Runs the divided load job over the raster pictures (jobKB to load).
    void RunLoadJob(int64_t jobKB);
    // Loads the waiting pictures one after the other (all when any is
    // unmeasured), measuring those without a memory figure.
    void LoadSequentially(int anyUnmeasured, int64_t totalKB);
    // The manager's lock, taken once a running load job has been aborted
    // and none of its workers reads a picture any more.
    std::unique_lock<std::mutex> LockWithoutReaders();
    // Frees pic under that lock.
    void FreeLocked(CPicCoreObj* pic);

    std::mutex mPicLock;
    std::condition_variable mNoReaders;
    int mReaders = 0;
    std::atomic<int> mJobRunning{0};
    int32_t mLoadGeneration = 0;
};

// The picture memory limit in KB: three quarters of the physical memory
// (physMB whole MB + 1, times 768).
int64_t PictureMemoryLimitKB(uint64_t physMB);
// The limit a load run keeps: the smaller of the option cacheMB (in MB)
// and PictureMemoryLimitKB.
int64_t PictureLoadLimitKB(int64_t cacheMB, uint64_t physMB);
// FreePictures(type) on the picture manager of the open network: 0.
int FreePicturesOfType(int type);
