// Copying network objects over a real network: what the marking brings
// along, the block as python3's struct module walks it and as our reader
// reads it back, the copy box, the copy options' loads and pressure
// nodes, and the kit's clipboard holding the block (or, after a failed
// copy, what it held before).
#include "tests/elements/ElementsFixture.h"

#include "SOURCE/edit/ClipCopy.h"
#include "SOURCE/edit/ClipLoads.h"
#include "SOURCE/edit/ClipRead.h"
#include "SOURCE/netfiles/DbfStructCompare.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "platform/kit/Clipboard.h"
#include "platform/kit/Core.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kLoadNodeFields = "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); ZUFLUSS N(10,3); FSTATUS C(2); "
                                        "DSTATUS C(2); KNICK L; SYMBOL N(4,0); LINKERR L; PMESS N(10,3); "
                                        "PRECH N(10,3)";
constexpr const char* kFlowPipeFields = "ANFNAM C(20); ENDNAM C(20); TYP C(10); FLUSS N(10,3)";
constexpr const char* kBendFields = "SNUM N(8,0); KNICKNO N(4,0); ACTIVE C(1); XRECHTS N(12,3); YHOCH N(12,3)";

std::string LoadNode(const std::string& name, double x, double y, double inflow, double prech = 0)
{
    return "('" + name + "', " + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(inflow) +
           ", '', '', False, 0, False, 0.0, " + std::to_string(prech) + ")";
}

std::string FlowPipe(const std::string& from, const std::string& to, double flow)
{
    return "('" + from + "', '" + to + "', '', " + std::to_string(flow) + ")";
}

class ClipCopyTest : public ElementsFixture {
protected:
    void TearDown() override
    {
        CurCopyHeader.reset();
        gClipOptn = ClipOptn{};
        kit::detail::ResetClipboard();
        ElementsFixture::TearDown();
    }

    // Every pipe shown, the view around all objects.
    void ShowAll()
    {
        SetView();
        gApplWin.WinRect.Set(-1e6, -1e6, 1e6, 1e6, GSS);
        CKyxObjArr* pipes = mNetz->Obj(LEIMNGR);
        for (int n = 1; n <= pipes->Count(); ++n)
            pipes->GetObj(n)->SetShown(1);
        for (int n = 1; n <= Knos()->Count(); ++n)
            Kno(n)->SetShown(1);
    }

    void Select(uint16_t mngr, int n) { dynamic_cast<CDrawGraficObj*>(mNetz->Obj(mngr)->GetObj(n))->Select(); }
    int Marked(uint16_t mngr, int n) { return (mNetz->Obj(mngr)->GetObj(n)->mState & OBJSTATE_COPYMARK) ? 1 : 0; }

    // The block of the selection, as the copy writes it.
    std::string Block(int loads = 0, int pnodes = 0)
    {
        CurCopyHeader = std::make_unique<CBDataHeader>();
        const int32_t size = BuildCopyHeader();
        EXPECT_GT(size, 0);
        std::string block;
        EXPECT_EQ(0, WriteCopyBlock(size, loads, pnodes, block));
        EXPECT_EQ(size_t(size), block.size());
        return block;
    }

    ClipBlock Read(const std::string& bytes)
    {
        ClipBlock blk;
        ClipReadError err;
        EXPECT_EQ(0, ReadClipBlock(bytes, mNetz->mMaxObj, NetClipMngrInfo, blk, err)) << err.Assertion;
        return blk;
    }

    // The text of a field of the node of that number in the block.
    static std::string NodeField(const ClipBlock& blk, int32_t knoNo, const char* name)
    {
        const dfile* s = blk.Header.DBSetup[KNOMNGR].get();
        const int no = s ? FindDbfField(s, name) : -1;
        for (const ClipMngrPart& part : blk.Parts)
            for (const ClipObjImage& obj : part.Objs)
                if (part.Mngr == KNOMNGR && obj.ArrNo == knoNo && no > 0)
                    return std::string(obj.Data.substr(size_t(s->fields[size_t(no)].rec_pos),
                                                       size_t(s->fields[size_t(no)].width)));
        return "<missing>";
    }
    static double NodeNumber(const ClipBlock& blk, int32_t knoNo, const char* name)
    {
        return std::strtod(NodeField(blk, knoNo, name).c_str(), nullptr);
    }
};

} // namespace

// K1 (0, 0), K2 (1000, 0), K3 (0, 500), K4 (500, 500); pipe 1 K1-K2 with
// one bend, pipe 2 K1-K3.
TEST_F(ClipCopyTest, PipeBringsItsEndsAndBendsANodeNoLinks)
{
    OpenNet('W', {NodeRow("K1", 0, 0), NodeRow("K2", 1000, 0), NodeRow("K3", 0, 500), NodeRow("K4", 500, 500)},
            {PipeRow("K1", "K2"), PipeRow("K1", "K3")}, {{"YTEST.DBF", kBendFields, {"(1, 1, 'J', 500.0, 100.0)"}}});
    ShowAll();
    Select(LEIMNGR, 1);
    MarkObjectsForCopy(1);
    EXPECT_EQ(1, Marked(LEIMNGR, 1));
    EXPECT_EQ(0, Marked(LEIMNGR, 2));
    EXPECT_EQ(1, Marked(KNOMNGR, 1));
    EXPECT_EQ(1, Marked(KNOMNGR, 2));
    EXPECT_EQ(0, Marked(KNOMNGR, 3));
    EXPECT_EQ(1, Marked(KNIMNGR, 1));

    dynamic_cast<CDrawGraficObj*>(mNetz->Obj(LEIMNGR)->GetObj(1))->Deselect();
    Select(KNOMNGR, 3);
    MarkObjectsForCopy(1);
    EXPECT_EQ(1, Marked(KNOMNGR, 3));
    EXPECT_EQ(0, Marked(KNOMNGR, 1));
    EXPECT_EQ(0, Marked(LEIMNGR, 1) + Marked(LEIMNGR, 2) + Marked(KNIMNGR, 1));
}

// The block of a pipe with its ends and bend, walked by python3's struct
// module: header fields, one structure per manager holding only rec_size
// and num_flds, object records of the right manager, and the length the
// header announces. Our reader takes it back with the same objects.
TEST_F(ClipCopyTest, BlockWalkedByPythonAndReadBack)
{
    OpenNet('W', {NodeRow("K1", 0, 0), NodeRow("K2", 1000, 0), NodeRow("K3", 0, 500)},
            {PipeRow("K1", "K2"), PipeRow("K1", "K3")}, {{"YTEST.DBF", kBendFields, {"(1, 1, 'J', 500.0, 100.0)"}}});
    ShowAll();
    Select(LEIMNGR, 1);
    const std::string block = Block();
    zlxtest::ScratchDir dir;
    const auto path = dir.path() / "block.bin";
    std::ofstream(path, std::ios::binary).write(block.data(), std::streamsize(block.size()));
    static const char* const kScript = R"(
import struct, sys
b = open(sys.argv[1], 'rb').read()
u = lambda fmt, off: struct.unpack_from('<' + fmt, b, off)
assert b[0:128].rstrip(b'\0') == b'ZOLVEX(R)ClipBoard Format Version 1.2'
assert u('i', 128)[0] == 4
mcount = u('H', 132)[0]
objsize = u('128i', 134)
types = u('128H', 646)
counts = u('128i', 902)
assert sum(b[1414:1926]) == 0
copied = list(types[:types.index(0)])
pos, expect = 2464, 2464
for x in copied:
    tag = u('h', pos)[0]
    img = b[pos + 2:pos + 350]
    rec_size, num_flds = struct.unpack_from('<ii', img, 32)
    assert tag == 1 and rec_size == objsize[x], (x, tag, rec_size)
    assert sum(img[:32]) + sum(img[40:]) == 0
    pos += 406 + 56 * num_flds
    expect += 406 + 56 * num_flds + counts[x] * (10 + objsize[x])
    for n in range(counts[x]):
        assert u('H', pos)[0] == x
        pos += 10 + objsize[x]
assert pos == len(b) == expect, (pos, len(b), expect)
print(mcount, copied, [counts[x] for x in copied], chr(b[2462]))
)";
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", kScript, path.string()}, out)) << out;
    EXPECT_EQ(std::to_string(mNetz->mMaxObj) + " [1, 2, 10] [2, 1, 1] W\n", out);

    const ClipBlock blk = Read(block);
    ASSERT_EQ(3u, blk.Parts.size());
    EXPECT_EQ(1, blk.Parts[1].Objs.at(0).ArrNo);
    EXPECT_EQ("K2", Trimmed(NodeField(blk, 2, "KNAM")));
}

// The copy box starts at x1 = 1200: objects right of it leave it there.
TEST_F(ClipCopyTest, BoxKeepsItsStartLeftOfTheObjects)
{
    OpenNet('W', {NodeRow("K1", 0, 0), NodeRow("K2", 10, 0)}, {});
    ShowAll();
    Place(1, 5000, 300);
    Place(2, 6000, 400);
    Select(KNOMNGR, 1);
    Select(KNOMNGR, 2);
    const CopyBox box = MarkObjectsForCopy(1);
    EXPECT_EQ(1200, box.x1);
    EXPECT_GE(box.x2, 6000);
    Block();
    EXPECT_EQ(1200, CurCopyHeader->BoxX1);
    EXPECT_EQ(int16_t(box.x2), CurCopyHeader->BoxX2);
}

// A (inflow 5) feeds pipe A-B (flow 3) and gets pipe C-A (flow 1); F
// (inflow 3) feeds F-G (flow 3); L (inflow 7) stands alone; pipe D-E is
// copied so that the pipe manager is in the block.
class ClipLoadTest : public ClipCopyTest {
protected:
    void OpenLoads()
    {
        OpenNet('W',
                {LoadNode("A", 0, 0, 5, 4.5), LoadNode("B", 1000, 0, 0), LoadNode("C", 0, 1000, 0),
                 LoadNode("D", 2000, 2000, 0), LoadNode("E", 3000, 2000, 0), LoadNode("F", 0, 3000, 3, 2.5),
                 LoadNode("G", 1000, 3000, 0), LoadNode("L", 5000, 5000, 7)},
                {},
                {{"STEST.DBF", kFlowPipeFields,
                  {FlowPipe("A", "B", 3), FlowPipe("C", "A", 1), FlowPipe("D", "E", 9), FlowPipe("F", "G", 3)}}},
                kLoadNodeFields);
        ShowAll();
    }
    int No(const char* name) { return KnoNoByName(name); }
};

TEST_F(ClipLoadTest, CutLinksBecomeLoadsOfBoundaryNodes)
{
    OpenLoads();
    Select(KNOMNGR, No("A"));
    Select(KNOMNGR, No("F"));
    Select(LEIMNGR, 3);
    const ClipBlock blk = Read(Block(1, 0));
    EXPECT_DOUBLE_EQ(3.0, NodeNumber(blk, No("A"), "ZUFLUSS"));
    EXPECT_DOUBLE_EQ(0.0, NodeNumber(blk, No("F"), "ZUFLUSS"));
    // D and E hang only on the copied pipe: nothing is cut.
    EXPECT_DOUBLE_EQ(0.0, NodeNumber(blk, No("D"), "ZUFLUSS"));
    EXPECT_EQ("     3.000", NodeField(blk, No("A"), "ZUFLUSS"));
    EXPECT_EQ("  ", NodeField(blk, No("A"), "DSTATUS"));

    // Without options the loads stay as stored.
    const ClipBlock plain = Read(Block(0, 0));
    EXPECT_DOUBLE_EQ(5.0, NodeNumber(plain, No("A"), "ZUFLUSS"));
}

TEST_F(ClipLoadTest, LoneNodeKeepsItsLoad)
{
    OpenLoads();
    Select(KNOMNGR, No("L"));
    Select(KNOMNGR, No("A"));
    const ClipBlock blk = Read(Block(1, 1));
    ASSERT_EQ(1u, blk.Parts.size());
    EXPECT_DOUBLE_EQ(7.0, NodeNumber(blk, No("L"), "ZUFLUSS"));
    EXPECT_DOUBLE_EQ(5.0, NodeNumber(blk, No("A"), "ZUFLUSS"));
}

TEST_F(ClipLoadTest, PositiveBoundaryLoadsMakePressureNodes)
{
    OpenLoads();
    Select(KNOMNGR, No("A"));
    Select(KNOMNGR, No("F"));
    Select(LEIMNGR, 3);
    const ClipBlock blk = Read(Block(1, 1));
    EXPECT_EQ("! ", NodeField(blk, No("A"), "DSTATUS"));
    EXPECT_EQ("? ", NodeField(blk, No("A"), "FSTATUS"));
    EXPECT_DOUBLE_EQ(4.5, NodeNumber(blk, No("A"), "PMESS"));
    // A load of exactly 0 keeps the node's status.
    EXPECT_EQ("  ", NodeField(blk, No("F"), "DSTATUS"));
    EXPECT_DOUBLE_EQ(0.0, NodeNumber(blk, No("F"), "PMESS"));
}

// A load wider than its field loses decimals, then becomes stars; it never
// runs into the next field.
TEST(ClipLoadFormat, BoundedToTheFieldWidth)
{
    struct Case {
        double value;
        int width, dec;
        const char* text;
    } const cases[] = {
        {3, 10, 3, "     3.000"},   {-2.5, 6, 2, " -2.50"},    {12345.678, 8, 3, "12345.68"},
        {1234567.5, 8, 3, " 1234568"}, {123456789, 8, 3, "********"}, {0.5, 1, 0, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, FormatFieldNumber(c.value, c.width, c.dec)) << c.value;
}

// The copy puts the block on the kit's clipboard; a copy refused for a
// missing node field leaves the clipboard as it was.
TEST_F(ClipCopyTest, ClipboardTakesTheBlockOrKeepsWhatItHeld)
{
    OpenNet('W', {NodeRow("K1", 0, 0), NodeRow("K2", 1000, 0)}, {PipeRow("K1", "K2")});
    ShowAll();
    Select(LEIMNGR, 1);
    ASSERT_TRUE(xvt_cb_open(true));
    ASSERT_TRUE(xvt_cb_put_data(CB_TEXT, "before"));
    xvt_cb_close();

    // The fixture's node table has no PMESS: the copy options refuse.
    gClipOptn.CopyAddLoad = 1;
    EXPECT_EQ(-1, CopyToClipboard(0, 1));
    EXPECT_FALSE(xvt_cb_has_format(kClipFormatName));
    EXPECT_TRUE(xvt_cb_has_format(CB_TEXT));
    EXPECT_FALSE(CurCopyHeader);

    EXPECT_EQ(0, CopyToClipboard(0, 0));
    ASSERT_TRUE(xvt_cb_open(false));
    const std::optional<std::string> data = xvt_cb_get_data(kClipFormatName);
    xvt_cb_close();
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(Block(), *data);
    EXPECT_EQ(1, mNetz->Obj(LEIMNGR)->Count());
}

// A network with more managers than the block's tables hold is refused
// before anything is written.
TEST_F(ClipCopyTest, TooManyManagersAreRefused)
{
    OpenNet('W', {NodeRow("K1", 0, 0)}, {});
    ShowAll();
    Select(KNOMNGR, 1);
    const uint16_t saved = mNetz->mMaxObj;
    mNetz->mMaxObj = kClipMaxMngrs;
    const int rc = CopyToClipboard(0, 0);
    mNetz->mMaxObj = saved;
    EXPECT_EQ(-1, rc);
    EXPECT_FALSE(xvt_cb_has_format(kClipFormatName));
}

// Manager 13 carries exactly the projects of the copied objects, and is
// left out when they belong to none.
TEST_F(ClipCopyTest, ProjectsOfTheCopiedObjectsTravelAlong)
{
    const char* nodeFields = "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); LAYER N(6,0)";
    OpenNet('W', {"('K1', 0.0, 0.0, 2)", "('K2', 100.0, 0.0, 5)", "('K3', 200.0, 0.0, 0)"}, {},
            {{"OTEST.DBF", "TITEL C(40); KENNUNG C(20); AKTIV L; ID N(6,0); VISIBLE L; DFAULTMNGR N(4,0)",
              {"('Nord', 'N', True, 1, True, 0)", "('Sued', 'S', True, 2, True, 0)",
               "('West', 'W', True, 5, True, 0)"}}},
            nodeFields);
    ShowAll();
    ASSERT_EQ(3, mNetz->Data()->ProjectMap().Count());
    Select(KNOMNGR, 1);
    Select(KNOMNGR, 2);
    ClipBlock blk = Read(Block());
    ASSERT_EQ(2u, blk.Parts.size());
    EXPECT_EQ(PROJECTMNGR, blk.Parts[1].Mngr);
    ASSERT_EQ(2u, blk.Parts[1].Records.size());
    std::string titles;
    for (std::string_view rec : blk.Parts[1].Records)
        titles += Trimmed(std::string(rec.substr(1, 40))) + ";";
    EXPECT_TRUE(titles == "Sued;West;" || titles == "West;Sued;") << titles;

    dynamic_cast<CDrawGraficObj*>(Knos()->GetObj(1))->Deselect();
    dynamic_cast<CDrawGraficObj*>(Knos()->GetObj(2))->Deselect();
    Select(KNOMNGR, 3);
    blk = Read(Block());
    ASSERT_EQ(1u, blk.Parts.size());
    EXPECT_EQ(0, blk.Header.SelectCount[PROJECTMNGR]);
}
