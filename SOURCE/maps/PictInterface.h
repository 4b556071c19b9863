// The picture interface: everything about a background picture that depends
// on whether it is a raster image or a CAD drawing, behind one abstract
// class that the picture object owns. The defaults here serve both kinds;
// the raster picture (PicObj.h) and the vector picture (DxfPicObj.h)
// override them. A picture refers to its owner by manager index and object
// number, never by pointer, because object arrays are reallocated.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

class CDbObj;
class CPicCoreObj;
class CWorldPoint;
struct FileSpec;

// The layer visibility table of CAD pictures: layer name (ordered by byte
// value) to 1 shown or 0 hidden.
using DxfLayerTable = std::map<std::string, uint16_t>;

// The element dialog of pictures.
inline constexpr int PICT_DIALOG = 512;

class CPictureInterface {
public:
    explicit CPictureInterface(CPicCoreObj* owner);
    virtual ~CPictureInterface() = default;
    CPictureInterface(const CPictureInterface&) = delete;
    CPictureInterface& operator=(const CPictureInterface&) = delete;

    // Loads the picture again through the owner; its result.
    virtual int Reload();
    // Makes the picture file from the current view: 0.
    virtual int CreateFromView(const char* path);
    // The rectangle a picture gets when inserted without placement, in GSS
    // coordinates: left, bottom, right, top.
    virtual void FitRect(double* out) = 0;
    // The picture's point nearest to point, for snapping: 1 with it in out,
    // 0 when the picture offers none.
    virtual int NearestPoint(const CWorldPoint& point, CWorldPoint& out);
    // Loads the picture: 0, -1 not loaded, -2 out of memory, -3 unreadable.
    virtual int Load() = 0;
    // Saves the picture at path: 0, or -1 (with a message unless quiet).
    virtual int Save(const char* path, int quiet);
    // Rotates the loaded picture by angle degrees: 0.
    virtual int Rotate(double angle);
    virtual int IsLoaded() = 0;
    virtual void Free() = 0;
    // After a file of a picture series was imported: 0.
    virtual int AfterImport();
    // Anything to report about the picture: 0 for nothing.
    virtual int ExtraCheck(int flag);
    // The picture's layers with their visibility into the table, and the
    // table's visibility onto the layers it names: 0.
    virtual int CollectLayers(DxfLayerTable& table);
    virtual int ApplyLayers(const DxfLayerTable& table);
    // The picture's extent from the owner's rectangle (x1, y1, x2, y2).
    virtual float* ExtentRect(float* rect);
    // Moving the owner: by default the owner's own move and corner move.
    virtual int MoveByHook(const CWorldPoint& off);
    virtual int MoveCornerHook(int32_t i, const CWorldPoint& off);
    // The picture's own fields of the owner's record: 0 or -1.
    virtual int ReadWriteRecord(int write, CDbObj* db);
    // Draws the picture (just its outline with outlineOnly).
    virtual void Draw(int outlineOnly);
    // The interface's members into and out of the owner's state area of
    // StateSize bytes (copies of objects). 0.
    virtual int SaveState(char* ownerArea);
    virtual int RestoreState(const char* ownerArea);
    // The information text of the picture dialog.
    virtual char* InfoText(char* out, size_t size) = 0;
    virtual int DialogNo() { return PICT_DIALOG; }
    virtual int EditDlgEvent(WINDOW win, EVENT* ev);
    virtual int StateSize() { return kStateSize; }

    // The owning picture object (null when it is gone), its file, and its
    // bounding rectangle as device integers (left, top, right, bottom).
    CPicCoreObj* Owner() const;
    const FileSpec* OwnerFileSpec() const;
    void OwnerDevRect(int* out) const;

    int32_t mWidth = 0;
    int32_t mHeight = 0;
    int16_t mOwnerMngr = 0;
    int32_t mOwnerNo = 0;

protected:
    // Width, height, owner manager and owner number.
    static constexpr int kStateSize = 14;
};

// 1 when the picture manager can be prepared (its table opened).
int PicMngrReady();
