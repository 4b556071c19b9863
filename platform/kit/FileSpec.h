// The GUI kit's file record: directory path, type, name, creator,
// in the fixed sizes of the stored form (261 + 256 + 257 + 6 bytes). The
// directory is a path text ("/" inside); the type is the file type or
// filter a file dialog shows.
#pragma once

struct FileSpec {
    char dirPath[261] = {};
    char type[256] = {};
    char name[257] = {};
    char creator[6] = {};
};
