// The commands that bring pictures into a network: one picture file, a
// series of picture files into consecutive map sheets, and a picture of
// the network view; the file filter they offer is PictFileFilter.h's.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

class CPicArr;
class CPicCoreObj;
struct FileSpec;

// Set while a picture series of more than one file is imported: CAD
// drawings are then placed without asking, and each new picture leaves
// the selection.
extern int gPicSeriesRunning;

// 1 when objects of the picture manager may be created now (the refusal is
// not reported) and the manager is prepared with its table open; the file
// is not looked at.
int CanInsertPictures(const FileSpec* file);
// Menu command: one picture file chosen in the file dialog becomes a new
// picture. 0, the dialog's cancel or error code, or the import's error.
int InsertPicture();
// Menu command: the picture series through dialog 128 (files chosen, or
// all files of a directory), one sheet number after the other.
void ImportPictureSeries();
// Menu command: a new picture of the network view, saved beside the
// network as <network>.000 to <network>.999 (the first free name) and
// opened in the picture dialog.
void CreateViewPicture();
// The first name <netName>.000 .. <netName>.999 that names no file in dir;
// empty when all are taken.
std::string FreeViewPictureName(const std::filesystem::path& dir, const char* netName);
// The sheet number after `sheet` (holding at most 15 characters, buffer
// of size bytes): all nines (or nothing) get a leading "0" so that the
// count carries, then the number at its end counts up keeping its width.
// 0, or -1 (the number unchanged) when it would not fit.
int NextSeriesSheet(char* sheet, size_t size);

// A new picture object appended to the picture manager, null when none
// can be made; and such an object removed again with its corner points.
CPicCoreObj* AppendPicture(CPicArr& pics);
void RemoveAppendedPicture(CPicArr& pics, CPicCoreObj* pic);
// The picture manager of the open network, null without one.
CPicArr* PictureManager();
