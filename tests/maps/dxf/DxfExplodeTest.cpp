// The DXF library's INSERT expansion: a file of blocks and INSERTs written
// with the builders, expanded by our library and by ezdxf's
// virtual_entities, and the cases where the copies follow rules of their
// own (the oblique angle, the column and row order, unknown blocks).
#include "tests/maps/dxf/DxfTestFiles.h"

#include "SOURCE/maps/dxf/DxfBuilders.h"
#include "SOURCE/maps/dxf/DxfExplode.h"
#include "SOURCE/maps/dxf/DxfReader.h"
#include "SOURCE/maps/dxf/DxfWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

void SetReal(dxf_entity* e, int32_t code, double v)
{
    dxf_field_set(e->fields, e->tpl, code, 0, &v);
}

// An INSERT with its own x and y scale (z stays 1).
bool PutInsert(dxf_file* f, const char* block, std::vector<double> at, double scale, double rotation,
               int32_t columns = 1, int32_t rows = 1, double columnSpacing = 0, double rowSpacing = 0)
{
    dxf_entity* e = dxf_new_insert(f, block, at.data(), scale, rotation, columns, rows, columnSpacing, rowSpacing);
    SetReal(e, 43, 1.0);
    const bool ok = dxf_write_entity(f, e);
    dxf_free_entity(e);
    return ok;
}

void WriteBlocks(dxf_file* f)
{
    const double origin[3] = {};
    const double p1[3] = {1, 2, 0}, p2[3] = {3, 5, 0}, centre[3] = {1, 1, 0}, x1[3] = {1, 0, 0},
                 circle[3] = {2, 1, 0}, circleBase[3] = {1, 1, 0}, textAt[3] = {1, 1, 0};
    ASSERT_TRUE(dxf_begin_block(f, "L", "0", 0, origin));
    ASSERT_TRUE(dxf_put_line(f, p1, p2));
    ASSERT_TRUE(dxf_begin_block(f, "A", "0", 0, origin));
    ASSERT_TRUE(dxf_put_arc(f, centre, 2, 30, 100));
    ASSERT_TRUE(dxf_begin_block(f, "P", "0", 0, origin));
    ASSERT_TRUE(dxf_put_point(f, x1));
    ASSERT_TRUE(dxf_begin_block(f, "C", "0", 0, circleBase));
    ASSERT_TRUE(dxf_put_circle(f, circle, 2));
    ASSERT_TRUE(dxf_begin_block(f, "T", "0", 0, origin));
    dxf_entity* text = dxf_new_text(f, textAt, 1, "x", 10, 1, nullptr);
    SetReal(text, 51, 15);
    ASSERT_TRUE(dxf_write_entity(f, text));
    dxf_free_entity(text);
    ASSERT_TRUE(dxf_end_blocks(f));
}

void WriteInserts(dxf_file* f)
{
    ASSERT_TRUE(dxf_begin_entities(f));
    ASSERT_TRUE(PutInsert(f, "L", {10, 20, 0}, 1, 0, 2, 3, 7, 11));
    ASSERT_TRUE(PutInsert(f, "A", {5, 5, 0}, -1, 0));
    ASSERT_TRUE(PutInsert(f, "P", {100, 50, 0}, 1, 90));
    ASSERT_TRUE(PutInsert(f, "C", {3, 4, 0}, -3, 30));
    ASSERT_TRUE(PutInsert(f, "T", {0, 0, 0}, 2, 45));
    ASSERT_TRUE(PutInsert(f, "A", {0, 0, 0}, 1, 300));
    ASSERT_TRUE(PutInsert(f, "L", {1, 1, 0}, 1.5, 210));
}

std::string Numbers(const char* kind, std::initializer_list<double> values)
{
    std::string out = kind;
    char buf[40];
    for (double v : values) {
        std::snprintf(buf, sizeof buf, " %.17g", v);
        out += buf;
    }
    return out;
}

double R(const dxf_entity* e, int32_t code)
{
    return dxf_get_real(e->fields, e->tpl, code);
}

std::string Describe(const dxf_entity* e)
{
    switch (e->type) {
    case DXF_LINE: return Numbers("LINE", {R(e, 10), R(e, 20), R(e, 30), R(e, 11), R(e, 21), R(e, 31)});
    case DXF_POINT: return Numbers("POINT", {R(e, 10), R(e, 20), R(e, 30)});
    case DXF_CIRCLE: return Numbers("CIRCLE", {R(e, 10), R(e, 20), R(e, 30), R(e, 40)});
    case DXF_ARC: return Numbers("ARC", {R(e, 10), R(e, 20), R(e, 30), R(e, 40), R(e, 50), R(e, 51)});
    case DXF_TEXT: return Numbers("TEXT", {R(e, 10), R(e, 20), R(e, 30), R(e, 40), R(e, 50)});
    default: return dxf_entity_name(e->type);
    }
}

// Both descriptions name the same kind and their numbers agree to 1e-9.
bool Agree(const std::string& ours, const std::string& theirs)
{
    std::istringstream a(ours), b(theirs);
    std::string kindA, kindB;
    a >> kindA;
    b >> kindB;
    if (kindA != kindB)
        return false;
    double x = 0, y = 0;
    while (a >> x) {
        if (!(b >> y) || std::fabs(x - y) > 1e-9)
            return false;
    }
    return !(b >> y);
}

class DxfExplode : public ::testing::Test {
protected:
    void SetUp() override
    {
        mPath = (mDir / "inserts.dxf").string();
        dxf_file* f = dxf_open(mPath.c_str(), DXF_ASCII | DXF_WRITE);
        ASSERT_NE(nullptr, f);
        WriteBlocks(f);
        WriteInserts(f);
        ASSERT_TRUE(dxf_close(f));
        mFile = dxf_open(mPath.c_str(), DXF_READ);
        ASSERT_NE(nullptr, mFile);
        ASSERT_TRUE(dxf_goto_entities(mFile));
        while (dxf_entity* e = dxf_next_entity(mFile, nullptr)) {
            int64_t before = 0, after = 0;
            dxf_getpos(mFile, &before);
            dml_list* copies = dxf_explode_insert(mFile, e, nullptr, nullptr);
            dxf_getpos(mFile, &after);
            EXPECT_EQ(before, after);
            mCopies.push_back(copies);
            dxf_free_entity(e);
        }
    }

    void TearDown() override
    {
        for (dml_list* l : mCopies)
            dml_destroy_list(l, dxf_free_entity);
        if (mFile) {
            EXPECT_TRUE(dxf_close(mFile));
        }
    }

    const dxf_entity* Copy(size_t insert, int32_t index) const
    {
        return static_cast<const dxf_entity*>(dml_item(dml_node_at(mCopies.at(insert), index, 0, nullptr)));
    }

    zlxtest::ScratchDir mDir;
    std::string mPath;
    dxf_file* mFile = nullptr;
    std::vector<dml_list*> mCopies;
};

TEST_F(DxfExplode, CopiesAgreeWithEzdxfVirtualEntities)
{
    DXF_REQUIRE_EZDXF();
    std::string out;
    ASSERT_TRUE(dxftest::RunOracle({"explode", mPath}, out)) << out;
    std::istringstream theirs(out);
    std::string line;
    for (dml_list* copies : mCopies) {
        ASSERT_NE(nullptr, copies);
        for (dml_node* n = dml_first(copies); n; n = n->next) {
            ASSERT_TRUE(std::getline(theirs, line)) << "ezdxf gave fewer entities";
            const std::string ours = Describe(static_cast<const dxf_entity*>(n->item));
            EXPECT_TRUE(Agree(ours, line)) << "ours:   " << ours << "\nezdxf:  " << line;
        }
    }
    EXPECT_FALSE(std::getline(theirs, line)) << "ezdxf gave more: " << line;
}

TEST_F(DxfExplode, TheRulesOfTheCopies)
{
    ASSERT_EQ(7u, mCopies.size());
    // Two columns and three rows: the three rows of column 0 first.
    ASSERT_EQ(6, dml_count(mCopies[0]));
    const double xs[] = {11, 11, 11, 18, 18, 18}, ys[] = {22, 33, 44, 22, 33, 44};
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(DXF_LINE, Copy(0, i)->type);
        EXPECT_DOUBLE_EQ(xs[i], R(Copy(0, i), 10)) << i;
        EXPECT_DOUBLE_EQ(ys[i], R(Copy(0, i), 20)) << i;
    }
    // Scale -1 turns the arc's start 30 into 210.
    EXPECT_DOUBLE_EQ(210, R(Copy(1, 0), 50));
    EXPECT_DOUBLE_EQ(280, R(Copy(1, 0), 51));
    // (1, 0) at (100, 50) turned by 90 degrees.
    EXPECT_NEAR(100, R(Copy(2, 0), 10), 1e-12);
    EXPECT_NEAR(51, R(Copy(2, 0), 20), 1e-12);
    // Radius 2 under x scale -3.
    EXPECT_DOUBLE_EQ(6, R(Copy(3, 0), 40));
    // The text's oblique angle is not carried over; its height is scaled.
    EXPECT_EQ(0.0, R(Copy(4, 0), 51));
    EXPECT_DOUBLE_EQ(2, R(Copy(4, 0), 40));
    EXPECT_DOUBLE_EQ(55, R(Copy(4, 0), 50));
    // Angles wrap below 360.
    EXPECT_DOUBLE_EQ(330, R(Copy(5, 0), 50));
    EXPECT_DOUBLE_EQ(40, R(Copy(5, 0), 51));
}

TEST_F(DxfExplode, UnknownBlocksAndOtherEntitiesGiveNothing)
{
    const double at[3] = {};
    dxf_entity* insert = dxf_new_insert(mFile, "NONE", at, 1, 0, 1, 1, 0, 0);
    dxf_entity* line = dxf_new_line(mFile, at, at);
    int64_t before = 0, after = 0;
    ASSERT_TRUE(dxf_goto_entities(mFile));
    dxf_getpos(mFile, &before);
    EXPECT_EQ(nullptr, dxf_explode_insert(mFile, insert, nullptr, nullptr));
    EXPECT_EQ(nullptr, dxf_explode_insert(mFile, line, nullptr, nullptr));
    dxf_getpos(mFile, &after);
    EXPECT_EQ(before, after);
    // Copies go onto a given list.
    dml_list* list = dml_create_list();
    dxf_field_set(insert->fields, insert->tpl, 2, 0, "L");
    EXPECT_EQ(list, dxf_explode_insert(mFile, insert, nullptr, list));
    EXPECT_EQ(1, dml_count(list));
    dml_destroy_list(list, dxf_free_entity);
    dxf_free_entity(insert);
    dxf_free_entity(line);
}

} // namespace
