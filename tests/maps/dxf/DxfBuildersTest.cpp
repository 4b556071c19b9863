// The DXF library's builders: the fields each fills, the groups their
// records write, the completers, and a file of every builder that ezdxf
// audits.
#include "tests/maps/dxf/DxfTestFiles.h"

#include "SOURCE/maps/dxf/DxfBuilders.h"
#include "SOURCE/maps/dxf/DxfHeader.h"
#include "SOURCE/maps/dxf/DxfProps.h"
#include "SOURCE/maps/dxf/DxfWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

double Get(const dxf_entity* e, int32_t code, int32_t occurrence = 0)
{
    const void* at = dxf_field_get(e->fields, e->tpl, code, occurrence);
    double v = -999;
    if (at)
        std::memcpy(&v, at, sizeof v);
    return v;
}

TEST(DxfBuilders, AMissingFourthCornerRepeatsTheThirdOnlyForSolidAndFace)
{
    const double p1[3] = {1, 2, 3}, p2[3] = {4, 5, 6}, p3[3] = {7, 8, 9};
    dxf_entity* solid = dxf_new_solid(nullptr, p1, p2, p3, nullptr);
    dxf_entity* face = dxf_new_3dface(nullptr, p1, p2, p3, nullptr, 5);
    dxf_entity* trace = dxf_new_trace(nullptr, p1, p2, p3, nullptr);
    ASSERT_TRUE(solid && face && trace);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p3[i], Get(solid, 13 + 10 * i));
        EXPECT_EQ(p3[i], Get(face, 13 + 10 * i));
        EXPECT_EQ(0.0, Get(trace, 13 + 10 * i));
        EXPECT_EQ(p1[i], Get(trace, 10 + 10 * i));
    }
    EXPECT_EQ(DXF_SOLID, solid->type);
    EXPECT_EQ(5, dxf_get_int(face->fields, face->tpl, 70));
    // Both by-layer flags stay set.
    EXPECT_EQ(1, solid->color_bylayer);
    EXPECT_EQ(1, solid->linetype_bylayer);
    for (dxf_entity* e : {solid, face, trace})
        dxf_free_entity(e);
}

TEST(DxfBuilders, TextWithoutStyleWritesStandardAndNoDefaultWidth)
{
    zlxtest::ScratchDir dir;
    const std::string text = dxftest::Written(dir, [](dxf_file* f) {
        const double at[3] = {1, 2, 0};
        EXPECT_TRUE(dxf_put_text(f, at, 2.5, "Hello", 0, 1.0, nullptr));
        EXPECT_TRUE(dxf_put_text(f, at, 2.5, "Wide", 30, 0.5, ""));
    });
    EXPECT_NE(std::string::npos, text.find("  0\nTEXT\n  8\n0\n 10\n1.0\n 20\n2.0\n 30\n0.0\n 40\n2.5\n  1\nHello\n"
                                           "  7\nSTANDARD\n 11\n"))
        << text;
    EXPECT_NE(std::string::npos, text.find("  1\nWide\n 50\n30.0\n 41\n0.5\n  7\nSTANDARD\n")) << text;
    // A 3D line is a LINE.
    dxf_entity* line = dxf_new_3dline(nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, line);
    EXPECT_EQ(DXF_LINE, line->type);
    dxf_free_entity(line);
}

TEST(DxfBuilders, VertexFlagsMarkThePolyline)
{
    dxf_entity* poly = dxf_new_polyline(nullptr, 0, 0);
    ASSERT_NE(nullptr, poly);
    EXPECT_EQ(1, dxf_get_int(poly->fields, poly->tpl, 66));
    const double p[3] = {1, 1, 0};
    dxf_entity* v = dxf_polyline_add_vertex(nullptr, poly, p, 0.5, 9);
    ASSERT_NE(nullptr, v);
    EXPECT_EQ(6, dxf_get_int(poly->fields, poly->tpl, 70));
    // A second curve-fit vertex leaves the marks as they are.
    ASSERT_NE(nullptr, dxf_polyline_add_vertex(nullptr, poly, p, 0, 1));
    EXPECT_EQ(6, dxf_get_int(poly->fields, poly->tpl, 70));
    EXPECT_EQ(2, dml_count(dxf_entity_vertices(poly)));
    EXPECT_EQ(0.5, Get(v, 42));
    EXPECT_EQ(nullptr, dxf_polyline_add_vertex(nullptr, v, p, 0, 0));
    dxf_free_entity(poly);
}

TEST(DxfBuilders, FrozenLayerOfColourFifteenHasNoColourGroup)
{
    zlxtest::ScratchDir dir;
    const std::string text = dxftest::Written(dir, [](dxf_file* f) {
        ASSERT_TRUE(dxf_begin_table(f, DXF_LAYER, 2));
        EXPECT_TRUE(dxf_put_layer(f, "FROZEN", 15, true, "CONTINUOUS"));
        EXPECT_TRUE(dxf_put_layer(f, "RED", 1, false, "CONTINUOUS"));
    });
    EXPECT_NE(std::string::npos, text.find("  0\nLAYER\n  2\nFROZEN\n 70\n     1\n  6\nCONTINUOUS\n  0\nLAYER\n"
                                           "  2\nRED\n 70\n     0\n 62\n     1\n  6\nCONTINUOUS\n"))
        << text;
}

TEST(DxfBuilders, PutPolylineWritesAndFreesTheGivenVertices)
{
    zlxtest::ScratchDir dir;
    const std::string text = dxftest::Written(dir, [](dxf_file* f) {
        dml_list* vertices = dml_create_list();
        for (double x : {0.0, 1.0, 2.0}) {
            const double p[3] = {x, x * x, 0};
            dml_append(vertices, dxf_new_vertex(f, p, 0, 0));
        }
        EXPECT_TRUE(dxf_put_polyline(f, 1, 0, vertices));
    });
    EXPECT_NE(std::string::npos, text.find("  0\nPOLYLINE\n  8\n0\n 66\n     1\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
                                           " 70\n     1\n  0\nVERTEX\n"))
        << text;
    EXPECT_NE(std::string::npos, text.find(" 10\n2.0\n 20\n4.0\n 30\n0.0\n  0\nSEQEND\n")) << text;
}

TEST(DxfBuilders, InsertAttributesAndViewportFields)
{
    const double at[3] = {5, 6, 0};
    dxf_entity* insert = dxf_new_insert(nullptr, "SYM", at, 2, 45, 3, 4, 10, 20);
    ASSERT_NE(nullptr, insert);
    EXPECT_EQ(0, dxf_get_int(insert->fields, insert->tpl, 66));
    for (int32_t code : {41, 42, 43})
        EXPECT_EQ(2.0, Get(insert, code));
    EXPECT_EQ(3, dxf_get_int(insert->fields, insert->tpl, 70));
    EXPECT_EQ(4, dxf_get_int(insert->fields, insert->tpl, 71));
    EXPECT_EQ(20.0, Get(insert, 45));
    EXPECT_EQ(insert, dxf_insert_add_attrib(nullptr, insert, at, 1, "v", "TAG", 0, 8, 0, 1, nullptr));
    EXPECT_EQ(1, dxf_get_int(insert->fields, insert->tpl, 66));
    ASSERT_EQ(1, dml_count(dxf_entity_subentities(insert)));
    auto* attrib = static_cast<dxf_entity*>(dml_first_item(dxf_entity_subentities(insert)));
    EXPECT_STREQ("STANDARD", dxf_get_string(attrib->fields, attrib->tpl, 7));
    EXPECT_EQ(8, dxf_get_int(attrib->fields, attrib->tpl, 73));
    dxf_free_entity(insert);

    const double target[3] = {1, 2, 3}, direction[3] = {0, 0, 1};
    dxf_entity* vp = dxf_new_viewport(nullptr, at, 100, 50, 2, 1, target, direction);
    ASSERT_NE(nullptr, vp);
    EXPECT_STREQ("ACAD", dxf_get_string(vp->fields, vp->tpl, 1001));
    EXPECT_STREQ("MVIEW", dxf_get_string(vp->fields, vp->tpl, 1000));
    const char* braces[] = {"{", "{", "}", "}"};
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_STREQ(braces[i], static_cast<const char*>(dxf_field_get(vp->fields, vp->tpl, 1002, i))) << i;
    EXPECT_EQ(16, dxf_get_int(vp->fields, vp->tpl, 1070));
    EXPECT_EQ(3.0, Get(vp, 1030, 0));
    EXPECT_EQ(1.0, Get(vp, 1030, 1));
    EXPECT_EQ(2, dxf_get_int(vp->fields, vp->tpl, 69));
    EXPECT_EQ(vp, dxf_viewport_freeze_layer(vp, "HIDDEN"));
    dml_list* frozen = nullptr;
    std::memcpy(&frozen, dxf_field_get(vp->fields, vp->tpl, 1003, 0), sizeof frozen);
    ASSERT_EQ(1, dml_count(frozen));
    EXPECT_STREQ("HIDDEN", static_cast<const char*>(dml_first_item(frozen)));
    dxf_free_entity(vp);
    dxf_entity* line = dxf_new_line(nullptr, nullptr, nullptr);
    EXPECT_EQ(nullptr, dxf_viewport_freeze_layer(line, "X"));
    dxf_free_entity(line);
}

TEST(DxfBuilders, LinetypeKeepsItsOwnCopyOfTheDashes)
{
    double dashes[2] = {0.5, -0.25};
    dxf_table_entry* t = dxf_new_ltype(nullptr, "DASHED", "__ __", 65, 0.75, 2, dashes);
    ASSERT_NE(nullptr, t);
    dashes[0] = 99;
    double* copy = nullptr;
    std::memcpy(&copy, dxf_field_get(t->fields, t->tpl, 49, 0), sizeof copy);
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(0.5, copy[0]);
    EXPECT_EQ(-0.25, copy[1]);
    EXPECT_EQ(2, dxf_get_int(t->fields, t->tpl, 73));
    EXPECT_EQ(65, dxf_get_int(t->fields, t->tpl, 72));
    dxf_free_table_entry(t);
    dxf_table_entry* none = dxf_new_ltype(nullptr, "CONTINUOUS", "Solid", 65, 0, 0, nullptr);
    ASSERT_NE(nullptr, none);
    EXPECT_EQ(nullptr, *static_cast<double**>(dxf_field_get(none->fields, none->tpl, 49, 0)));
    dxf_free_table_entry(none);
}

// Every builder once, in a file ezdxf must audit without errors.
void WriteEveryBuilder(dxf_file* f)
{
    const int32_t handling = 0;
    ASSERT_TRUE(dxf_write_header_variable(f, "$ACADVER", "AC1009"));
    ASSERT_TRUE(dxf_write_header_variable(f, "$HANDLING", &handling));
    const double dashes[2] = {0.5, -0.25};
    ASSERT_TRUE(dxf_begin_table(f, DXF_LTYPE, 2));
    EXPECT_TRUE(dxf_put_ltype(f, "CONTINUOUS", "Solid line", 65, 0, 0, nullptr));
    EXPECT_TRUE(dxf_put_ltype(f, "DASHED", "__ __ __", 65, 0.75, 2, dashes));
    ASSERT_TRUE(dxf_begin_table(f, DXF_LAYER, 2));
    EXPECT_TRUE(dxf_put_layer(f, "0", 7, false, "CONTINUOUS"));
    EXPECT_TRUE(dxf_put_layer(f, "PIPES", 3, false, "DASHED"));
    ASSERT_TRUE(dxf_begin_table(f, DXF_STYLE, 1));
    EXPECT_TRUE(dxf_put_style(f, "STANDARD", 0, 0, 1, 0, 0, 2.5, "txt", ""));
    ASSERT_TRUE(dxf_begin_table(f, DXF_APPID, 1));
    EXPECT_TRUE(dxf_put_appid(f, "ACAD"));
    const double origin[3] = {}, base[3] = {0, 0, 0};
    ASSERT_TRUE(dxf_begin_block(f, "SYM", "0", 2, base));
    const double c[3] = {0, 0, 0};
    EXPECT_TRUE(dxf_put_circle(f, c, 1));
    EXPECT_TRUE(dxf_put_attdef(f, c, 0.5, "?", "Name", "TAG", 0, 0, 0, 1, nullptr));
    ASSERT_TRUE(dxf_end_block(f));
    ASSERT_TRUE(dxf_begin_entities(f));
    const double a[3] = {1, 2, 0}, b[3] = {4, 6, 0}, d[3] = {5, 1, 0};
    EXPECT_TRUE(dxf_put_point(f, a));
    EXPECT_TRUE(dxf_put_line(f, a, b));
    EXPECT_TRUE(dxf_put_3dline(f, b, d));
    EXPECT_TRUE(dxf_put_arc(f, d, 2, 30, 120));
    EXPECT_TRUE(dxf_put_trace(f, a, b, d, origin));
    EXPECT_TRUE(dxf_put_solid(f, a, b, d, nullptr));
    EXPECT_TRUE(dxf_put_3dface(f, a, b, d, nullptr, 0));
    EXPECT_TRUE(dxf_put_text(f, a, 1, "Pipe 1", 0, 1, nullptr));
    dml_list* attribs = dml_create_list();
    dml_append(attribs, dxf_new_attrib(f, b, 0.5, "P1", "TAG", 0, 0, 0, 1, nullptr));
    EXPECT_TRUE(dxf_put_insert(f, "SYM", b, 2, 0, 1, 1, 0, 0, attribs));
    dml_list* vertices = dml_create_list();
    for (const double* p : {a, b, d})
        dml_append(vertices, dxf_new_vertex(f, p, 0, 0));
    EXPECT_TRUE(dxf_put_polyline(f, 0, 0, vertices));
}

TEST(DxfBuilders, EzdxfAuditsAFileOfEveryBuilder)
{
    DXF_REQUIRE_EZDXF();
    zlxtest::ScratchDir dir;
    const std::string path = (dir / "builders.dxf").string();
    dxf_file* f = dxf_open(path.c_str(), DXF_ASCII | DXF_WRITE);
    ASSERT_NE(nullptr, f);
    WriteEveryBuilder(f);
    ASSERT_TRUE(dxf_close(f));
    std::string out;
    ASSERT_TRUE(dxftest::RunOracle({"audit", path}, out)) << out;
    EXPECT_EQ("errors 0\n"
              "POINT 0 256\n"
              "LINE 0 256 1,2,0 4,6,0\n"
              "LINE 0 256 4,6,0 5,1,0\n"
              "ARC 0 256\n"
              "TRACE 0 256\n"
              "SOLID 0 256\n"
              "3DFACE 0 256\n"
              "TEXT 0 STANDARD Pipe 1\n"
              "INSERT 0 SYM 1\n"
              "POLYLINE 0 256 3 1,2;4,6;5,1\n",
              out);
}

} // namespace
