// The shapefile export of the open network: per exported element type a
// main file (.SHP), an index file (.SHX) and the type's table as attribute
// file (.DBF), named "<base>_<tag>.<ext>". Point-like elements are Point
// shapes, links PolyLine shapes from the start node over a pipe's bends to
// the end node; shape n belongs to row n of the attribute file.
#pragma once

#include "SOURCE/base/BinaryIO.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

class CCoreGraficObj;
class CStrObj;
class CWorldPoint;
struct ShapeBox;

// The menu command: asks for the output path and exports every type that
// is written as geometry. 0, -1 when an export failed, or the answer of a
// cancelled file dialog.
int ExportShapefiles();
// The three files of manager Typ's type beside Base (a path without
// extension); the attribute file is the type's table file after the
// records held in memory were written to it. 0, or -1.
int ExportShapeType(uint16_t Typ, const std::string& Base);
// The main and index files of manager Typ's type alone. 0, or -1.
int ExportShapeGeometry(uint16_t Typ, const std::string& Base);
// The files of one type's export, each written under a temporary name
// beside its target. Commit renames them all over their targets; what is
// not committed is removed, so a failed export leaves the old files.
class CShapeFileSet {
public:
    CShapeFileSet() = default;
    ~CShapeFileSet();
    CShapeFileSet(const CShapeFileSet&) = delete;
    CShapeFileSet& operator=(const CShapeFileSet&) = delete;
    // A new temporary file for Target, or empty when none can be made.
    std::string Add(const std::string& Target);
    // 0, or -1 after the message naming the file that could not be put in
    // place.
    int Commit();

private:
    struct Entry {
        std::filesystem::path temp;
        std::filesystem::path target;
    };
    std::vector<Entry> mFiles;
    std::error_code mIgnored;
};
// "<base>_<tag>.<Ext>" of Typ.
std::string ShapeOutputName(const std::string& Base, uint16_t Typ, const char* Ext);
// Opens a temporary file of Files for "<base>_<tag>.<Ext>" of Typ after
// the overwrite question (its "all" answer is shared by the whole export);
// Path gets the target's name. Null when declined or when it cannot be
// opened (reported).
std::unique_ptr<CBinFile> OpenShapeOutput(const std::string& Base, uint16_t Typ, const char* Ext, std::string& Path,
                                          CShapeFileSet& Files);
// Makes the field names of the dBASE file Path valid (see the file). 0, or
// -1 for a file that is not a dBASE file or cannot be changed.
int FixDbfFieldNames(const char* Path);
// 1 when manager Typ's type is exported as geometry: it has an open table
// with records and is a link, free-moveable, node-dependent or in-line
// pipe-dependent type that is no drawing object, point client, point
// server or GIS object.
int IsExportableGeoType(uint16_t Typ);
// Resets the overwrite question's "all" answer (the start of an export).
void ResetShapeOverwriteAll();

// What the geometry exports (shapefiles and MapInfo) share: the world
// rectangle of the network's border; the position of a point-like object
// (a node-dependent object's node's); the shift of a node-dependent object
// to the right of its node (10 metres, 0.01 in kilometre networks); and
// the points of a link from its start over a pipe's bends to its end (0,
// or -1 when one of them has no position).
// Asks for the file of a geometry export of the open network (text 3092
// with Format as title), proposing the run's data file with extension Ext:
// 0 with Base set to the chosen path without its extension, else the
// dialog's answer, or -1 without an open network.
int AskGeoExportBase(const char* Ext, const char* Format, std::string& Base);
ShapeBox GeoExportNetBox();
const CWorldPoint* GeoExportPointPos(CCoreGraficObj* Obj);
double GeoKnoDepShift();
int GeoLinkPoints(CStrObj* Link, std::vector<const CWorldPoint*>& Points);
