// The record of a saved view (830 bytes in memory): four float corners, the
// flag of a stored configuration, the name and the configuration's file
// specification (directory, type, name and creator, 780 bytes).
#pragma once

#include "platform/kit/FileSpec.h"

#include <cstddef>
#include <filesystem>

inline constexpr int KYXVIEW_REC_SIZE = 830;

namespace kyxview {
inline constexpr size_t X1 = 0;
inline constexpr size_t Y1 = 4;
inline constexpr size_t X2 = 8;
inline constexpr size_t Y2 = 12;
inline constexpr size_t HasKonfig = 16;
inline constexpr size_t Name = 18;
inline constexpr size_t NameSize = 32;
inline constexpr size_t Spec = 50;
inline constexpr size_t SpecDir = Spec;
inline constexpr size_t SpecType = SpecDir + sizeof FileSpec::dirPath;
inline constexpr size_t SpecName = SpecType + sizeof FileSpec::type;
inline constexpr size_t SpecCreator = SpecName + sizeof FileSpec::name;
static_assert(SpecCreator + sizeof FileSpec::creator == KYXVIEW_REC_SIZE);
} // namespace kyxview

// The configuration file specification of a view record and back.
FileSpec KyxViewKonfig(const void* rec);
void SetKyxViewKonfig(void* rec, const FileSpec& spec);
// The path of the stored configuration, a stored Windows directory with
// its backslashes turned into slashes.
std::filesystem::path KyxViewKonfigPath(const void* rec);
