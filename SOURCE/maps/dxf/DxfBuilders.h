// DXF library: complete entities and table entries built from plain
// arguments, so that callers never address template fields, and their
// writing twins that build, write and free a record in one call. Points
// are three reals; a null point stands for (0, 0, 0). Every builder gives
// null when the record cannot be made.
#pragma once

#include "SOURCE/maps/dxf/DxfFile.h"

// Entities.
dxf_entity* dxf_new_point(dxf_file* file, const double* point);
dxf_entity* dxf_new_line(dxf_file* file, const double* start, const double* end);
dxf_entity* dxf_new_3dline(dxf_file* file, const double* start, const double* end);
dxf_entity* dxf_new_circle(dxf_file* file, const double* centre, double radius);
dxf_entity* dxf_new_arc(dxf_file* file, const double* centre, double radius, double startAngle, double endAngle);
dxf_entity* dxf_new_trace(dxf_file* file, const double* p1, const double* p2, const double* p3, const double* p4);
dxf_entity* dxf_new_solid(dxf_file* file, const double* p1, const double* p2, const double* p3, const double* p4);
dxf_entity* dxf_new_3dface(dxf_file* file, const double* p1, const double* p2, const double* p3, const double* p4,
                           int32_t edgeFlags);
dxf_entity* dxf_new_text(dxf_file* file, const double* point, double height, const char* text, double rotation,
                         double widthFactor, const char* style);
dxf_entity* dxf_new_shape(dxf_file* file, const double* point, double size, const char* name, double rotation,
                          double widthFactor);
dxf_entity* dxf_new_insert(dxf_file* file, const char* block, const double* point, double scale, double rotation,
                           int32_t columns, int32_t rows, double columnSpacing, double rowSpacing);
dxf_entity* dxf_new_attdef(dxf_file* file, const double* point, double height, const char* defaultValue,
                           const char* prompt, const char* tag, int32_t flags, int32_t fieldLength, double rotation,
                           double widthFactor, const char* style);
dxf_entity* dxf_new_attrib(dxf_file* file, const double* point, double height, const char* value, const char* tag,
                           int32_t flags, int32_t fieldLength, double rotation, double widthFactor, const char* style);
dxf_entity* dxf_new_polyline(dxf_file* file, int32_t flags, int32_t curveType);
dxf_entity* dxf_new_vertex(dxf_file* file, const double* point, double bulge, int32_t flags);
dxf_entity* dxf_new_dimension(dxf_file* file, const char* block, const double* definition, const double* textMid,
                              const double* third, int32_t dimType, const char* text, const double* p13,
                              const double* p14, const double* p15, const double* p16, double leaderLength,
                              double angle);
dxf_entity* dxf_new_viewport(dxf_file* file, const double* centre, double width, double height, int32_t id,
                             int32_t status, const double* target, const double* direction);

// Completing entities.
dxf_entity* dxf_polyline_add_vertex(dxf_file* file, dxf_entity* polyline, const double* point, double bulge,
                                    int32_t flags);
dxf_entity* dxf_insert_add_attrib(dxf_file* file, dxf_entity* insert, const double* point, double height,
                                  const char* value, const char* tag, int32_t flags, int32_t fieldLength,
                                  double rotation, double widthFactor, const char* style);
dxf_entity* dxf_viewport_freeze_layer(dxf_entity* viewport, const char* layer);

// Table entries.
dxf_table_entry* dxf_new_ltype(dxf_file* file, const char* name, const char* description, int32_t alignment,
                               double patternLength, int32_t dashCount, const double* dashes);
dxf_table_entry* dxf_new_layer(dxf_file* file, const char* name, int32_t color, bool frozen, const char* linetype);
dxf_table_entry* dxf_new_style(dxf_file* file, const char* name, int32_t flags, double fixedHeight,
                               double widthFactor, double oblique, int32_t generation, double lastHeight,
                               const char* font, const char* bigFont);
dxf_table_entry* dxf_new_view(dxf_file* file, const char* name, double height, double width, const double* centre,
                              const double* direction, const double* target);
dxf_table_entry* dxf_new_ucs(dxf_file* file, const char* name, const double* origin, const double* xAxis,
                             const double* yAxis);
// The centre is two reals (X, Y).
dxf_table_entry* dxf_new_vport(dxf_file* file, const char* name, double lowerLeftX, double lowerLeftY,
                               double upperRightX, double upperRightY, const double* centre,
                               const double* direction, const double* target, double height, double aspect);
dxf_table_entry* dxf_new_appid(dxf_file* file, const char* name);
dxf_table_entry* dxf_new_dimstyle(dxf_file* file, const char* name, const char* s3, const char* s4,
                                  const char* s5, const char* s6, const char* s7, double scale);

// Writing twins: build, write and free; false also when the record cannot
// be built.
[[nodiscard]] bool dxf_put_point(dxf_file* file, const double* point);
[[nodiscard]] bool dxf_put_line(dxf_file* file, const double* start, const double* end);
[[nodiscard]] bool dxf_put_3dline(dxf_file* file, const double* start, const double* end);
[[nodiscard]] bool dxf_put_circle(dxf_file* file, const double* centre, double radius);
[[nodiscard]] bool dxf_put_arc(dxf_file* file, const double* centre, double radius, double startAngle,
                               double endAngle);
[[nodiscard]] bool dxf_put_trace(dxf_file* file, const double* p1, const double* p2, const double* p3,
                                 const double* p4);
[[nodiscard]] bool dxf_put_solid(dxf_file* file, const double* p1, const double* p2, const double* p3,
                                 const double* p4);
[[nodiscard]] bool dxf_put_3dface(dxf_file* file, const double* p1, const double* p2, const double* p3,
                                  const double* p4, int32_t edgeFlags);
[[nodiscard]] bool dxf_put_text(dxf_file* file, const double* point, double height, const char* text,
                                double rotation, double widthFactor, const char* style);
[[nodiscard]] bool dxf_put_shape(dxf_file* file, const double* point, double size, const char* name,
                                 double rotation, double widthFactor);
[[nodiscard]] bool dxf_put_attdef(dxf_file* file, const double* point, double height, const char* defaultValue,
                                  const char* prompt, const char* tag, int32_t flags, int32_t fieldLength,
                                  double rotation, double widthFactor, const char* style);
[[nodiscard]] bool dxf_put_dimension(dxf_file* file, const char* block, const double* definition,
                                     const double* textMid, const double* third, int32_t dimType, const char* text,
                                     const double* p13, const double* p14, const double* p15, const double* p16,
                                     double leaderLength, double angle);
[[nodiscard]] bool dxf_put_viewport(dxf_file* file, const double* centre, double width, double height, int32_t id,
                                    int32_t status, const double* target, const double* direction);
// The list is attached to the record and freed with it, also on failure:
// the caller must not use it afterwards.
[[nodiscard]] bool dxf_put_polyline(dxf_file* file, int32_t flags, int32_t curveType, dml_list* vertices);
[[nodiscard]] bool dxf_put_insert(dxf_file* file, const char* block, const double* point, double scale,
                                  double rotation, int32_t columns, int32_t rows, double columnSpacing,
                                  double rowSpacing, dml_list* attribs);

// Inside a table the caller has begun.
[[nodiscard]] bool dxf_put_ltype(dxf_file* file, const char* name, const char* description, int32_t alignment,
                                 double patternLength, int32_t dashCount, const double* dashes);
[[nodiscard]] bool dxf_put_layer(dxf_file* file, const char* name, int32_t color, bool frozen,
                                 const char* linetype);
[[nodiscard]] bool dxf_put_style(dxf_file* file, const char* name, int32_t flags, double fixedHeight,
                                 double widthFactor, double oblique, int32_t generation, double lastHeight,
                                 const char* font, const char* bigFont);
[[nodiscard]] bool dxf_put_view(dxf_file* file, const char* name, double height, double width,
                                const double* centre, const double* direction, const double* target);
[[nodiscard]] bool dxf_put_ucs(dxf_file* file, const char* name, const double* origin, const double* xAxis,
                               const double* yAxis);
[[nodiscard]] bool dxf_put_vport(dxf_file* file, const char* name, double lowerLeftX, double lowerLeftY,
                                 double upperRightX, double upperRightY, const double* centre,
                                 const double* direction, const double* target, double height, double aspect);
[[nodiscard]] bool dxf_put_appid(dxf_file* file, const char* name);
[[nodiscard]] bool dxf_put_dimstyle(dxf_file* file, const char* name, const char* s3, const char* s4,
                                    const char* s5, const char* s6, const char* s7, double scale);
