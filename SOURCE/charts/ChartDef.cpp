// The stored chart-definition record (500 bytes) and chart-line record
// (324 bytes): field by field, at fixed offsets, little-endian.
#include "SOURCE/charts/ChartDef.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace {

// Offsets of the stored record; each field ends where the next begins.
namespace off {
constexpr size_t ObjTyp = 0, MngrTag = 2, FldName = 34, FldNo = 66, Do = 68, FixScale = 70, Color = 74, Typ = 76,
                 Width = 78, LineStyle = 80, LineType = 82, Table = 84, TableVert = 86, Centered = 88, Labels = 90,
                 LabelsVert = 92, LabelFld = 94, OwnAxis = 130, PointLines = 132, OwnName = 134, NameText = 136,
                 NameOnLine = 264, Mirror = 266, RangeBars = 268, TypeLine = 270, Group = 272, RecNo = 274,
                 Absolute = 278, NoLegend = 280, CompanionFld = 282, MirrorNo = 316, ExtraFlag = 318, Kept320 = 320, End = 324;
} // namespace off

static_assert(off::LabelFld + sizeof CHARTLINEDEF{}.LabelFld == off::OwnAxis);
static_assert(off::NameText + sizeof CHARTLINEDEF{}.NameText == off::NameOnLine);
static_assert(off::CompanionFld + sizeof CHARTLINEDEF{}.CompanionFld == off::MirrorNo);
static_assert(off::Kept320 + sizeof CHARTLINEDEF{}.Kept320 == off::End && off::End == kChartLineRecSize);
static_assert(off::FldName + 32 == off::FldNo && off::FixScale + 4 == off::Color);

int16_t Get16(const uint8_t* rec, size_t at)
{
    return int16_t(uint16_t(rec[at] | (rec[at + 1] << 8)));
}

void Put16(uint8_t* rec, size_t at, int16_t v)
{
    rec[at] = uint8_t(uint16_t(v) & 0xFF);
    rec[at + 1] = uint8_t(uint16_t(v) >> 8);
}

float GetFloat(const uint8_t* rec, size_t at)
{
    const uint32_t bits = uint32_t(rec[at]) | uint32_t(rec[at + 1]) << 8 | uint32_t(rec[at + 2]) << 16 |
                          uint32_t(rec[at + 3]) << 24;
    float v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

void PutFloat(uint8_t* rec, size_t at, float v)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 4; ++i)
        rec[at + size_t(i)] = uint8_t(bits >> (8 * i));
}

// The 16-bit words from Color to LabelsVert, in their stored order.
constexpr int16_t CHARTLINEDEF::*kWords[] = {
    &CHARTLINEDEF::Color,     &CHARTLINEDEF::Typ,   &CHARTLINEDEF::Width,     &CHARTLINEDEF::LineStyle,
    &CHARTLINEDEF::LineType,  &CHARTLINEDEF::Table, &CHARTLINEDEF::TableVert, &CHARTLINEDEF::Centered,
    &CHARTLINEDEF::Labels,    &CHARTLINEDEF::LabelsVert};
// The words from NameOnLine to Group.
constexpr int16_t CHARTLINEDEF::*kLateWords[] = {&CHARTLINEDEF::NameOnLine, &CHARTLINEDEF::Mirror,
                                                  &CHARTLINEDEF::RangeBars, &CHARTLINEDEF::TypeLine,
                                                  &CHARTLINEDEF::Group};

// Each run's words lie two bytes apart, up to the field that follows it.
constexpr size_t kWordOffsets[] = {off::Color,    off::Typ,       off::Width,    off::LineStyle,
                                   off::LineType, off::Table,     off::TableVert, off::Centered,
                                   off::Labels,   off::LabelsVert, off::LabelFld};
constexpr size_t kLateWordOffsets[] = {off::NameOnLine, off::Mirror, off::RangeBars,
                                       off::TypeLine,   off::Group,  off::RecNo};

template <size_t N>
constexpr bool TwoBytesApart(const size_t (&offsets)[N])
{
    for (size_t i = 1; i < N; ++i)
        if (offsets[i] != offsets[i - 1] + 2)
            return false;
    return true;
}

static_assert(TwoBytesApart(kWordOffsets) && std::size(kWordOffsets) == std::size(kWords) + 1);
static_assert(TwoBytesApart(kLateWordOffsets) && std::size(kLateWordOffsets) == std::size(kLateWords) + 1);

int32_t Get32(const uint8_t* rec, size_t at)
{
    return int32_t(uint32_t(rec[at]) | uint32_t(rec[at + 1]) << 8 | uint32_t(rec[at + 2]) << 16 |
                   uint32_t(rec[at + 3]) << 24);
}

void Put32(uint8_t* rec, size_t at, int32_t v)
{
    for (int i = 0; i < 4; ++i)
        rec[at + size_t(i)] = uint8_t(uint32_t(v) >> (8 * i));
}

// The fields of the definition record by kind, at the offsets the record
// gives them (the struct mirrors the stored order).
#define CD_OFF(f) offsetof(CHARTDEF, f)
constexpr std::pair<size_t, int16_t CHARTDEF::*> kDefWords[] = {
    {CD_OFF(XHelpLines), &CHARTDEF::XHelpLines},         {CD_OFF(YHelpLines), &CHARTDEF::YHelpLines},
    {CD_OFF(Mirror), &CHARTDEF::Mirror},                 {CD_OFF(AxisInLineStyle), &CHARTDEF::AxisInLineStyle},
    {CD_OFF(NamesOnLines), &CHARTDEF::NamesOnLines}};
constexpr std::pair<size_t, int32_t CHARTDEF::*> kDefLongs[] = {{CD_OFF(Legend), &CHARTDEF::Legend},
                                                               {CD_OFF(ShowNetName), &CHARTDEF::ShowNetName},
                                                               {CD_OFF(ShowNetText), &CHARTDEF::ShowNetText},
                                                               {CD_OFF(YNoZero), &CHARTDEF::YNoZero}};
constexpr std::pair<size_t, float CHARTDEF::*> kDefFloats[] = {
    {CD_OFF(YMin), &CHARTDEF::YMin},           {CD_OFF(YMax), &CHARTDEF::YMax},
    {CD_OFF(XMin), &CHARTDEF::XMin},           {CD_OFF(XMax), &CHARTDEF::XMax},
    {CD_OFF(XFixScale), &CHARTDEF::XFixScale}, {CD_OFF(YFixScale), &CHARTDEF::YFixScale},
    {CD_OFF(XHelpFirst), &CHARTDEF::XHelpFirst}, {CD_OFF(YHelpFirst), &CHARTDEF::YHelpFirst},
    {CD_OFF(XHelpStep), &CHARTDEF::XHelpStep}, {CD_OFF(YHelpStep), &CHARTDEF::YHelpStep},
    {CD_OFF(BreakGap), &CHARTDEF::BreakGap},   {CD_OFF(ElemWidth), &CHARTDEF::ElemWidth}};
constexpr std::pair<size_t, size_t> kDefBytes[] = {
    {CD_OFF(Name), sizeof CHARTDEF{}.Name},           {CD_OFF(LineList), 4},
    {CD_OFF(Comment), sizeof CHARTDEF{}.Comment},     {CD_OFF(Reserved1), sizeof CHARTDEF{}.Reserved1},
    {CD_OFF(Title), sizeof CHARTDEF{}.Title},         {CD_OFF(Reserved2), sizeof CHARTDEF{}.Reserved2}};
#undef CD_OFF

} // namespace

void ReadChartDef(const uint8_t* rec, CHARTDEF& def)
{
    def = CHARTDEF{};
    auto* bytes = reinterpret_cast<uint8_t*>(&def);
    // Names, texts and the kept words are bytes; only their place counts.
    for (const auto& [at, size] : kDefBytes)
        std::memcpy(bytes + at, rec + at, size);
    def.LineList = 0;
    for (const auto& [at, field] : kDefWords)
        def.*field = Get16(rec, at);
    for (const auto& [at, field] : kDefLongs)
        def.*field = Get32(rec, at);
    for (const auto& [at, field] : kDefFloats)
        def.*field = GetFloat(rec, at);
}

void WriteChartDef(const CHARTDEF& def, uint8_t* rec)
{
    const uint32_t lineList = uint32_t(Get32(rec, offsetof(CHARTDEF, LineList)));
    const auto* bytes = reinterpret_cast<const uint8_t*>(&def);
    for (const auto& [at, size] : kDefBytes)
        std::memcpy(rec + at, bytes + at, size);
    // The line list's slot belongs to the list that holds the record.
    Put32(rec, offsetof(CHARTDEF, LineList), int32_t(lineList));
    for (const auto& [at, field] : kDefWords)
        Put16(rec, at, def.*field);
    for (const auto& [at, field] : kDefLongs)
        Put32(rec, at, def.*field);
    for (const auto& [at, field] : kDefFloats)
        PutFloat(rec, at, def.*field);
}

void ReadChartLineDef(const uint8_t* rec, CHARTLINEDEF& def)
{
    def.ObjTyp = Get16(rec, off::ObjTyp);
    std::memcpy(def.MngrTag, rec + off::MngrTag, sizeof def.MngrTag);
    std::memcpy(def.FldRefStored, rec + off::FldName, sizeof def.FldRefStored);
    char name[33] = {};
    std::memcpy(name, rec + off::FldName, 32);
    // A name that fills its 32 bytes is no field name of a table.
    if (std::strlen(name) < 31)
        (void)def.FldRef.Set(name, Get16(rec, off::FldNo));
    def.Do = Get16(rec, off::Do);
    def.FixScale = GetFloat(rec, off::FixScale);
    for (size_t i = 0; i < std::size(kWords); ++i)
        def.*kWords[i] = Get16(rec, off::Color + 2 * i);
    std::memcpy(def.LabelFld, rec + off::LabelFld, sizeof def.LabelFld);
    def.OwnAxis = Get16(rec, off::OwnAxis);
    def.PointLines = Get16(rec, off::PointLines);
    def.OwnName = Get16(rec, off::OwnName);
    std::memcpy(def.NameText, rec + off::NameText, sizeof def.NameText);
    for (size_t i = 0; i < std::size(kLateWords); ++i)
        def.*kLateWords[i] = Get16(rec, off::NameOnLine + 2 * i);
    def.RecNo = Get32(rec, off::RecNo);
    def.Absolute = Get16(rec, off::Absolute);
    def.NoLegend = Get16(rec, off::NoLegend);
    std::memcpy(def.CompanionFld, rec + off::CompanionFld, sizeof def.CompanionFld);
    def.MirrorNo = Get16(rec, off::MirrorNo);
    def.ExtraFlag = Get16(rec, off::ExtraFlag);
    for (size_t i = 0; i < 2; ++i)
        def.Kept320[i] = Get16(rec, off::Kept320 + 2 * i);
}

void WriteChartLineDef(const CHARTLINEDEF& def, uint8_t* rec)
{
    std::memset(rec, 0, kChartLineRecSize);
    Put16(rec, off::ObjTyp, def.ObjTyp);
    std::memcpy(rec + off::MngrTag, def.MngrTag, sizeof def.MngrTag);
    const char* stored = reinterpret_cast<const char*>(def.FldRefStored);
    const bool overlong = !def.FldRef.Name()[0] && strnlen(stored, 32) >= 31;
    if (overlong || std::strncmp(def.FldRef.Name(), stored, 32) == 0) {
        std::memcpy(rec + off::FldName, def.FldRefStored, sizeof def.FldRefStored);
    } else {
        std::memcpy(rec + off::FldName, def.FldRef.Name(), std::strlen(def.FldRef.Name()));
        Put16(rec, off::FldNo, def.FldRef.FldNo());
    }
    Put16(rec, off::Do, def.Do);
    PutFloat(rec, off::FixScale, def.FixScale);
    for (size_t i = 0; i < std::size(kWords); ++i)
        Put16(rec, off::Color + 2 * i, def.*kWords[i]);
    std::memcpy(rec + off::LabelFld, def.LabelFld, sizeof def.LabelFld);
    Put16(rec, off::OwnAxis, def.OwnAxis);
    Put16(rec, off::PointLines, def.PointLines);
    Put16(rec, off::OwnName, def.OwnName);
    std::memcpy(rec + off::NameText, def.NameText, sizeof def.NameText);
    for (size_t i = 0; i < std::size(kLateWords); ++i)
        Put16(rec, off::NameOnLine + 2 * i, def.*kLateWords[i]);
    Put32(rec, off::RecNo, def.RecNo);
    Put16(rec, off::Absolute, def.Absolute);
    Put16(rec, off::NoLegend, def.NoLegend);
    std::memcpy(rec + off::CompanionFld, def.CompanionFld, sizeof def.CompanionFld);
    Put16(rec, off::MirrorNo, def.MirrorNo);
    Put16(rec, off::ExtraFlag, def.ExtraFlag);
    for (size_t i = 0; i < 2; ++i)
        Put16(rec, off::Kept320 + 2 * i, def.Kept320[i]);
}
