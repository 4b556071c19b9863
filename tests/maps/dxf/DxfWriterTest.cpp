// The DXF library's writer: the section state machine, the groups each
// record leaves out, sequences, blocks and tables, and whole files that
// ezdxf audits and reads back as our reader does.
#include "tests/maps/dxf/DxfTestFiles.h"
#include "tests/support/FileSizeLimit.h"

#include "SOURCE/maps/dxf/DxfHelpers.h"
#include "SOURCE/maps/dxf/DxfProps.h"
#include "SOURCE/maps/dxf/DxfReader.h"
#include "SOURCE/maps/dxf/DxfWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using dxftest::Written;

const std::string kSkeleton = "  0\nSECTION\n  2\nHEADER\n  0\nENDSEC\n"
                              "  0\nSECTION\n  2\nTABLES\n  0\nENDSEC\n"
                              "  0\nSECTION\n  2\nBLOCKS\n  0\nENDSEC\n";

dxf_entity* Line(dxf_file* f, const char* layer, double x1, double y1, double x2, double y2)
{
    dxf_entity* e = dxf_new_entity(DXF_LINE, f);
    dxf_set_layer(e, layer);
    for (const auto& [code, v] : {std::pair{10, x1}, {20, y1}, {11, x2}, {21, y2}})
        dxf_field_set(e->fields, e->tpl, code, 0, &v);
    return e;
}

// Writes the entity and frees it.
bool WriteAndFree(dxf_file* f, dxf_entity* e)
{
    const bool ok = dxf_write_entity(f, e);
    dxf_free_entity(e);
    return ok;
}

TEST(DxfWriter, OpenAndCloseGivesTheEmptySkeleton)
{
    zlxtest::ScratchDir dir;
    EXPECT_EQ(kSkeleton + "  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n", Written(dir, [](dxf_file*) {}));
}

TEST(DxfWriter, LineOnALayerByLayer)
{
    zlxtest::ScratchDir dir;
    const std::string text = Written(dir, [](dxf_file* f) { EXPECT_TRUE(WriteAndFree(f, Line(f, "A", 1, 2, 3, 4.5))); });
    EXPECT_EQ(kSkeleton + "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\nA\n 10\n1.0\n 20\n2.0\n 30\n0.0\n"
                          " 11\n3.0\n 21\n4.5\n 31\n0.0\n  0\nENDSEC\n  0\nEOF\n",
              text);
}

TEST(DxfWriter, DefaultsOfLayerStyleHandleAndColour)
{
    zlxtest::ScratchDir dir;
    const std::string text = Written(dir, [](dxf_file* f) {
        f->state |= DXF_S_HANDLES;
        EXPECT_TRUE(WriteAndFree(f, Line(f, "", 0, 0, 1, 1)));
        dxf_entity* text = dxf_new_entity(DXF_TEXT, f);
        dxf_set_layer(text, "T");
        text->color_bylayer = 0; // colour 15 is never written
        EXPECT_TRUE(WriteAndFree(f, text));
    });
    EXPECT_NE(std::string::npos, text.find("  0\nLINE\n  8\n0\n  5\n0\n 10\n"));
    EXPECT_NE(std::string::npos, text.find("  7\nSTANDARD\n"));
    EXPECT_EQ(std::string::npos, text.find(" 62\n"));
}

TEST(DxfWriter, SequenceEndsBeforeTheNextEntity)
{
    zlxtest::ScratchDir dir;
    const std::string text = Written(dir, [](dxf_file* f) {
        dxf_entity* vertex = dxf_new_entity(DXF_VERTEX, f);
        dxf_set_layer(vertex, "V");
        EXPECT_TRUE(WriteAndFree(f, vertex));
        EXPECT_TRUE(WriteAndFree(f, Line(f, "L", 0, 0, 1, 1)));
    });
    EXPECT_NE(std::string::npos, text.find("  0\nSEQEND\n  8\nV\n  0\nLINE\n  8\nL\n"));
}

TEST(DxfWriter, SectionsRefuseToGoBack)
{
    zlxtest::ScratchDir dir;
    const std::string text = Written(dir, [](dxf_file* f) {
        EXPECT_TRUE(dxf_begin_entities(f));
        const int64_t before = dxf_tell(f);
        EXPECT_FALSE(dxf_begin_tables(f));
        EXPECT_FALSE(dxf_begin_header(f));
        EXPECT_FALSE(dxf_begin_block(f, "B", "0", 0, nullptr));
        EXPECT_EQ(before, dxf_tell(f));
    });
    EXPECT_EQ(kSkeleton + "  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n", text);
}

TEST(DxfWriter, InsertNeedsABlockOfTheSameHandle)
{
    zlxtest::ScratchDir dir;
    const std::string text = Written(dir, [](dxf_file* f) {
        const double base[3] = {1, 2, 0};
        EXPECT_TRUE(dxf_begin_block(f, "B", "0", 0, base));
        EXPECT_TRUE(WriteAndFree(f, Line(f, "0", 0, 0, 1, 1)));
        EXPECT_TRUE(dxf_end_block(f));
        EXPECT_TRUE(dxf_begin_entities(f));
        for (const char* name : {"B", "C"}) {
            dxf_entity* insert = dxf_new_entity(DXF_INSERT, f);
            dxf_field_set(insert->fields, insert->tpl, 2, 0, name);
            EXPECT_EQ(name[0] == 'B', WriteAndFree(f, insert)) << name;
        }
    });
    EXPECT_NE(std::string::npos, text.find("  0\nBLOCK\n  8\n0\n  2\nB\n 70\n     0\n 10\n1.0\n 20\n2.0\n"));
    EXPECT_NE(std::string::npos, text.find("  0\nINSERT\n  8\n0\n  2\nB\n"));
    EXPECT_EQ(std::string::npos, text.find("  2\nC\n"));
}

TEST(DxfWriter, LinetypeWithThreeDashes)
{
    zlxtest::ScratchDir dir;
    const std::string text = Written(dir, [](dxf_file* f) {
        dxf_table_entry* lt = dxf_new_table_entry(DXF_LTYPE, f);
        dxf_field_set(lt->fields, lt->tpl, 2, 0, "DASHED3");
        dxf_field_set(lt->fields, lt->tpl, 3, 0, "__ __");
        const int32_t align = 65;
        const int32_t count = 3;
        const double total = 2.0;
        dxf_field_set(lt->fields, lt->tpl, 72, 0, &align);
        dxf_field_set(lt->fields, lt->tpl, 73, 0, &count);
        dxf_field_set(lt->fields, lt->tpl, 40, 0, &total);
        auto* dashes = static_cast<double*>(dxf_malloc(3 * sizeof(double)));
        dashes[0] = 1.0;
        dashes[1] = -0.5;
        dashes[2] = 0.5;
        std::memcpy(dxf_field_get(lt->fields, lt->tpl, 49, 0), &dashes, sizeof dashes);
        EXPECT_TRUE(dxf_begin_table(f, DXF_LTYPE, 1));
        EXPECT_TRUE(dxf_write_table_entry(f, lt));
        EXPECT_TRUE(dxf_end_table(f));
        dxf_free_table_entry(lt);
    });
    EXPECT_NE(std::string::npos, text.find("  0\nTABLE\n  2\nLTYPE\n 70\n     1\n  0\nLTYPE\n  2\nDASHED3\n"));
    EXPECT_NE(std::string::npos,
              text.find(" 72\n    65\n 73\n     3\n 40\n2.0\n 49\n1.0\n 49\n-0.5\n 49\n0.5\n  0\nENDTAB\n"));
}

TEST(DxfWriter, FailedEntityLeavesTheOthersWritten)
{
    zlxtest::ScratchDir dir;
    const std::string path = (dir / "list.dxf").string();
    dml_list* list = dml_create_list();
    dml_append(list, Line(nullptr, "A", 0, 0, 1, 1));
    dxf_entity* insert = dxf_new_entity(DXF_INSERT, nullptr);
    dxf_field_set(insert->fields, insert->tpl, 2, 0, "NOBLOCK");
    dml_append(list, insert);
    dml_append(list, Line(nullptr, "B", 0, 0, 1, 1));
    EXPECT_FALSE(dxf_save_entities(path.c_str(), DXF_ASCII, list));
    dml_destroy_list(list, dxf_free_entity);
    const std::string text = zlxtest::ScratchDir::read(path);
    EXPECT_NE(std::string::npos, text.find("  8\nB\n"));
}

// Files whose runs of vertices or attributes are out of the ordinary: a
// free-standing ATTRIB or VERTEX (the writer closes its sequence with a
// SEQEND that ends no run), a polyline without vertices and a stray SEQEND.
// What was read is written again and reads back with the same entities, in
// ASCII and binary.
TEST(DxfWriter, OddRunsReadBackWithTheirEntities)
{
    struct Case {
        const char* body;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"  0\nATTRIB\n  8\n0\n  0\nLINE\n  8\n0\n", {"ATTRIB", "LINE"}},
        {"  0\nVERTEX\n  8\n0\n  0\nCIRCLE\n  8\n0\n  0\nLINE\n  8\n0\n", {"VERTEX", "CIRCLE", "LINE"}},
        {"  0\nPOLYLINE\n  8\n0\n 66\n1\n  0\nSEQEND\n  8\n0\n  0\nLINE\n  8\n0\n", {"POLYLINE", "LINE"}},
        {"  0\nLINE\n  8\n0\n  0\nSEQEND\n  8\n0\n  0\nCIRCLE\n  8\n0\n", {"LINE", "CIRCLE"}},
    };
    const auto names = [](const dml_list* list) {
        std::vector<std::string> out;
        for (dml_node* n = dml_first(list); n; n = n->next)
            out.emplace_back(dxf_entity_name(static_cast<const dxf_entity*>(n->item)->type));
        return out;
    };
    for (const Case& c : cases) {
        zlxtest::ScratchDir dir;
        const auto in = dir.write("in.dxf", std::string("  0\nSECTION\n  2\nENTITIES\n") + c.body +
                                                "  0\nENDSEC\n  0\nEOF\n");
        dml_list* read = dxf_load_entities(in.c_str(), nullptr, nullptr, nullptr);
        EXPECT_EQ(c.names, names(read)) << c.body;
        for (const int32_t mode : {DXF_ASCII, DXF_BINARY}) {
            const std::string out = (dir / "out.dxf").string();
            ASSERT_TRUE(dxf_save_entities(out.c_str(), mode, read)) << c.body;
            dml_list* again = dxf_load_entities(out.c_str(), nullptr, nullptr, nullptr);
            EXPECT_EQ(c.names, names(again)) << c.body << " mode " << mode;
            dml_destroy_list(again, dxf_free_entity);
        }
        dml_destroy_list(read, dxf_free_entity);
    }
}

TEST(DxfWriter, FailedWriteKeepsTheOldFile)
{
    zlxtest::ScratchDir dir;
    const auto path = dir.write("old.dxf", "  0\nEOF\n");
    dxf_file* f = dxf_open(path.c_str(), DXF_ASCII | DXF_WRITE);
    ASSERT_NE(nullptr, f);
    bool closed = true;
    {
        zlxtest::FileSizeLimit limit(64);
        for (int i = 0; i < 200; ++i)
            (void)WriteAndFree(f, Line(f, "LAYER", i, i, i + 1, i + 1));
        closed = dxf_close(f);
    }
    EXPECT_FALSE(closed);
    EXPECT_EQ("  0\nEOF\n", zlxtest::ScratchDir::read(path));
}

// A drawing with every kind of record the export writes, and awkward
// values: code page 1252 text with quotes and separators, large and
// fractional numbers, an insert with an attribute.
void WriteDrawing(dxf_file* f)
{
    ASSERT_TRUE(dxf_begin_block(f, "SYMBOL", "0", 0, nullptr));
    dxf_entity* circle = dxf_new_entity(DXF_CIRCLE, f);
    const double r = 0.25;
    dxf_field_set(circle->fields, circle->tpl, 40, 0, &r);
    ASSERT_TRUE(WriteAndFree(f, circle));
    ASSERT_TRUE(dxf_end_blocks(f));
    ASSERT_TRUE(dxf_begin_entities(f));
    ASSERT_TRUE(WriteAndFree(f, Line(f, "NETZ", -0.125, 123456.789, 1e17, -0.5)));
    dxf_entity* polyline = dxf_new_entity(DXF_POLYLINE, f);
    dxf_set_layer(polyline, "P");
    dml_list** vertices = dxf_field_sublist(polyline->fields, polyline->tpl);
    *vertices = dml_create_list();
    for (int i = 0; i < 4; ++i) {
        dxf_entity* v = dxf_new_entity(DXF_VERTEX, f);
        dxf_set_layer(v, "P");
        const double x = i, y = i * i;
        dxf_field_set(v->fields, v->tpl, 10, 0, &x);
        dxf_field_set(v->fields, v->tpl, 20, 0, &y);
        dml_append(*vertices, v);
    }
    dxf_set_color(polyline, 3);
    ASSERT_TRUE(WriteAndFree(f, polyline));
    dxf_entity* text = dxf_new_entity(DXF_TEXT, f);
    dxf_set_layer(text, "T");
    const double h = 2.5;
    dxf_field_set(text->fields, text->tpl, 40, 0, &h);
    dxf_field_set(text->fields, text->tpl, 1, 0, "Stra\xdf" "e \"1\" ; x");
    ASSERT_TRUE(WriteAndFree(f, text));
    dxf_entity* insert = dxf_new_entity(DXF_INSERT, f);
    dxf_set_layer(insert, "I");
    dxf_field_set(insert->fields, insert->tpl, 2, 0, "SYMBOL");
    // The attribute flag is left clear: the writer says that attributes follow.
    dml_list** attribs = dxf_field_sublist(insert->fields, insert->tpl);
    *attribs = dml_create_list();
    dxf_entity* attrib = dxf_new_entity(DXF_ATTRIB, f);
    dxf_set_layer(attrib, "I");
    dxf_field_set(attrib->fields, attrib->tpl, 2, 0, "TAG");
    dxf_field_set(attrib->fields, attrib->tpl, 1, 0, "value");
    dxf_field_set(attrib->fields, attrib->tpl, 40, 0, &h);
    dml_append(*attribs, attrib);
    ASSERT_TRUE(WriteAndFree(f, insert));
}

class DxfWrittenFiles : public ::testing::TestWithParam<int32_t> {};

TEST_P(DxfWrittenFiles, EzdxfAuditsAndReadsWhatWeWrite)
{
    DXF_REQUIRE_EZDXF();
    zlxtest::ScratchDir dir;
    const std::string path = (dir / "drawing.dxf").string();
    dxf_file* f = dxf_open(path.c_str(), GetParam() | DXF_WRITE);
    ASSERT_NE(nullptr, f);
    WriteDrawing(f);
    ASSERT_TRUE(dxf_close(f));
    std::string out;
    ASSERT_TRUE(dxftest::RunOracle({"audit", path}, out)) << out;
    EXPECT_EQ("errors 0\n"
              "LINE NETZ 256 -0.125,123457,0 1e+17,-0.5,0\n"
              "POLYLINE P 3 4 0,0;1,1;2,4;3,9\n"
              "TEXT T STANDARD Stra\xc3\x9f" "e \"1\" ; x\n"
              "INSERT I SYMBOL 1\n",
              out);
    // Our reader reads the same.
    dml_list* list = dxf_load_entities(path.c_str(), nullptr, nullptr, nullptr);
    ASSERT_EQ(4, dml_count(list));
    auto* line = static_cast<dxf_entity*>(dml_first_item(list));
    EXPECT_EQ(-0.125, dxf_get_real(line->fields, line->tpl, 10));
    EXPECT_EQ(123456.789, dxf_get_real(line->fields, line->tpl, 20));
    auto* polyline = static_cast<dxf_entity*>(dml_item(dml_second(list)));
    EXPECT_EQ(4, dml_count(dxf_entity_vertices(polyline)));
    EXPECT_EQ(3, dxf_entity_color(polyline));
    auto* text = static_cast<dxf_entity*>(dml_item(dml_node_at(list, 2, 0, nullptr)));
    EXPECT_STREQ("Stra\xdf" "e \"1\" ; x", dxf_get_string(text->fields, text->tpl, 1));
    auto* insert = static_cast<dxf_entity*>(dml_last_item(list));
    ASSERT_EQ(1, dml_count(dxf_entity_subentities(insert)));
    auto* attrib = static_cast<dxf_entity*>(dml_first_item(dxf_entity_subentities(insert)));
    EXPECT_STREQ("value", dxf_get_string(attrib->fields, attrib->tpl, 1));
    dml_destroy_list(list, dxf_free_entity);
}

TEST(DxfWriter, GdalReadsTheLayersOfWhatWeWrite)
{
    ZLX_REQUIRE_ORACLE("ogrinfo");
    zlxtest::ScratchDir dir;
    const std::string path = (dir / "drawing.dxf").string();
    dxf_file* f = dxf_open(path.c_str(), DXF_ASCII | DXF_WRITE);
    ASSERT_NE(nullptr, f);
    WriteDrawing(f);
    ASSERT_TRUE(dxf_close(f));
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({"ogrinfo", "-ro", "-q", "-al", "-geom=NO", path}, out)) << out;
    std::string layers;
    for (size_t at = out.find("Layer (String) = "); at != std::string::npos; at = out.find("Layer (String) = ", at + 1))
        layers += out.substr(at + 17, out.find('\n', at) - at - 17) + ";";
    // The insert comes as its block's circle and its attribute's text.
    EXPECT_EQ("NETZ;P;T;I;I;", layers) << out;
}

INSTANTIATE_TEST_SUITE_P(AsciiAndBinary, DxfWrittenFiles, ::testing::Values(DXF_ASCII, DXF_BINARY));

} // namespace
