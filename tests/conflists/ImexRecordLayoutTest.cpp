// The stored layout of the import/export configurations: configurations of
// every kind, with a table and a field each, written by the list and
// decoded by python3's struct module at the places the stored format
// gives; and the same block read and written again comes back byte for
// byte, awkward values and the bytes between the fields included.
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/dialogs/StructArrRaw.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexConfigBlocks.h"
#include "SOURCE/imex/ImexOptionRecords.h"
#include "SOURCE/imex/ImexRecBytes.h"
#include "SOURCE/imex/ImexRunOptions.h"
#include "SOURCE/imex/ImexTableDefs.h"
#include "SOURCE/imex/ImexTextRecords.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"
#include "tests/conflists/ImexListFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kCurrent = 1801; // B.1
using namespace imexopt;
using RecBytes = std::vector<unsigned char>;

// Walks the stored block (record sizes, check record, count, records, then
// each record's nested list; a list of fields gives its record size only) and prints "kind.record.field=value" per field at the
// places of the stored format: texts in hex up to their NUL, numbers in
// decimal, floats with repr.
constexpr const char* kDecoder = R"(
import struct, sys
b = open(sys.argv[1], 'rb').read()
pos = 0
def take(n):
    global pos
    pos += n
    return b[pos - n:pos]
def lst(size):
    assert take(1) == b'+' and struct.unpack('<i', take(4))[0] == 4 and take(4) == b'DDR\0'
    n = struct.unpack('<h', take(2))[0]
    return [take(size) for _ in range(n)]
def txt(r, at, w): return r[at:at + w].split(b'\0')[0].hex()
def i16(r, at): return struct.unpack_from('<h', r, at)[0]
def i32(r, at): return struct.unpack_from('<i', r, at)[0]
def f32(r, at): return repr(struct.unpack_from('<f', r, at)[0])
def out(k, v): print('%s=%s' % (k, v))
def opts(k, o):
    out(k + '.FixPrefix', txt(o, 0, 16)); out(k + '.FixPostfix', txt(o, 16, 16))
    out(k + '.Multiply', f32(o, 36)); out(k + '.Number', i16(o, 58))
    out(k + '.Pattern1', txt(o, 60 + 64, 64)); out(k + '.Replacement1', txt(o, 572 + 64, 64))
    out(k + '.Date', i16(o, 1086)); out(k + '.DateFmt', txt(o, 1088, 32)); out(k + '.Offset', f32(o, 1124))
def tableopts(k, t):
    out(k + '.DontCreate', i16(t, 0)); out(k + '.Condition0', txt(t, 40, 314))
    out(k + '.Append', i16(t, 1780)); out(k + '.Search', i16(t, 1782))
    out(k + '.RepeatCount', i16(t, 1786)); out(k + '.RepeatStep', i16(t, 1790))
CONF, TABLE = struct.unpack('<hh', take(4))
assert (CONF, TABLE) == (3674, 2934)
confs = lst(CONF)
for c in confs:
    kind = i16(c, 396)
    k = 'k%d' % kind
    out(k + '.Name', txt(c, 0, 32)); out(k + '.Slot', i32(c, 32))
    out(k + '.PostProcessing', i16(c, 602)); out(k + '.Description', txt(c, 2692, 128))
    out(k + '.CreatedBy', txt(c, 2820, 32)); out(k + '.ChangedAt', txt(c, 2916, 32))
    out(k + '.Bend', i32(c, 3598))
    if kind == 0:
        out(k + '.HeaderLines', i16(c, 36)); out(k + '.RowDelimiter', txt(c, 40, 32))
        out(k + '.DecimalSeparator', txt(c, 72, 32)); out(k + '.TextLayout', i16(c, 104))
        out(k + '.StringDelimiter', txt(c, 236, 32)); out(k + '.SeparatorLine', txt(c, 268, 128))
        out(k + '.CommentPrefix', txt(c, 2958, 32)); out(k + '.BlockStartsWithData', i16(c, 2990))
        out(k + '.DataPath', txt(c, 2992, 128))
    elif kind == 5:
        out(k + '.WriteHeader', i16(c, 2958 + 2)); out(k + '.TableTypes', i16(c, 2958 + 20))
        out(k + '.Tag', txt(c, 3042, 32)); out(k + '.OtherTag', txt(c, 3074, 32))
    else:
        out(k + '.DataPath', txt(c, 2958, 128))
    sub = struct.unpack('<hh', take(4))
    tables = lst(sub[0])
    for t in tables:
        tk = k + '.table'
        out(tk + '.Name', txt(t, 0, 32)); out(tk + '.Slot', i32(t, 32))
        part = {0: 466, 1: 1142}.get(kind, 310)
        tableopts(tk, t[part:part + 1792])
        if kind == 0:
            out(tk + '.LinesPerRecord', i16(t, 38)); out(tk + '.RecordCount', i32(t, 44))
            out(tk + '.StartTag', txt(t, 48, 32))
        assert struct.unpack('<h', take(2))[0] == sub[1]
        for f in lst(sub[1]):
            fk = k + '.field'
            ref, opt = {0: (18, 92), 1: (656, 952)}.get(kind, (0, 72))
            out(fk + '.FldRef', txt(f, ref, 32)); opts(fk, f[opt:opt + 1128])
            if kind == 0:
                out(fk + '.Typ', i16(f, 2)); out(fk + '.StartPos', i16(f, 6)); out(fk + '.Title', txt(f, 52, 40))
            elif kind != 1:
                out(fk + '.FldName', txt(f, 34, 38))
assert pos == len(b), (pos, len(b))
)";

std::string Hex(const std::string& text)
{
    std::string hex;
    char two[3];
    for (unsigned char c : text) {
        std::snprintf(two, sizeof two, "%02x", c);
        hex += two;
    }
    return hex;
}

std::string F32(float v)
{
    // python's repr of the float32 widened to a double
    std::ostringstream s;
    s.precision(17);
    s << double(v);
    std::string text = s.str();
    return text.find('.') == std::string::npos ? text + ".0" : text;
}

void Text(RecBytes& rec, int at, size_t width, const std::string& text)
{
    imexrec::PutText(rec.data(), at, width, text.c_str());
}

class ImexRecordLayoutTest : public zlxtest::ImexListFixture {
protected:
    // The configuration record of a kind with the values every kind keeps;
    // a 31-character name (the field's width with its NUL), CP1252
    // umlauts in the texts, filler bytes between the fields and an address
    // in the pointer slot.
    RecBytes Conf(int kind)
    {
        RecBytes c(IMEXCONF_REC_SIZE, 0);
        Text(c, 0, 32, std::string(30, 'N') + char('0' + kind));
        c[32] = 0x5A;
        c[38] = 0xAB; // between the count header lines and RowDelimiter
        c[3300] = 0xCD; // between the last texts and the bend options
        imexrec::PutI16(c.data(), IMEXCONF_KIND_AT, kind);
        imexrec::PutI16(c.data(), 602, 1);
        Text(c, IMEXNET_DESCRIPTION_AT, 128, "Stra\xdf" "en und Pl\xe4tze");
        Text(c, IMEXNET_CREATEDBY_AT, 32, "M\xfcller");
        Text(c, IMEXNET_CHANGEDAT_AT, 32, "31.12.2026");
        c[3598] = 7;
        return c;
    }
    // A table of the kind: name, the options at the kind's place.
    static RecBytes Table(int optionsAt)
    {
        RecBytes t(IMEXTABLE_REC_SIZE, 0);
        Text(t, 0, 32, "Rohre");
        t[32] = 0x77;
        unsigned char* o = t.data() + optionsAt;
        imexrec::PutI16(o, TABOPT_DONTCREATE_AT, 1);
        imexrec::PutText(o, TABOPT_CONDS_AT, TABOPT_COND_SIZE, "DN > 100");
        imexrec::PutI16(o, TABOPT_APPEND_AT, 1);
        imexrec::PutI16(o, TABOPT_SEARCH_AT, 1);
        imexrec::PutI16(o, TABOPT_REPEATCOUNT_AT, 3);
        imexrec::PutI16(o, TABOPT_REPEATSTEP_AT, -2);
        return t;
    }
    // Field options with awkward values: a ";" prefix, a negative factor
    // and offset, a tab as a replacement.
    static void Options(unsigned char* o)
    {
        imexrec::PutText(o, FOPT_PREFIX_AT, FOPT_FIX_SIZE, ";");
        imexrec::PutText(o, FOPT_POSTFIX_AT, FOPT_FIX_SIZE, "\xb0" "C");
        imexrec::PutF32(o, FOPT_MULTIPLY_AT, -2.5f);
        imexrec::PutI16(o, FOPT_NUMBER_AT, 1);
        const int second = int(FOPT_PATTERN_SIZE);
        imexrec::PutText(o, FOPT_PATTERNS_AT + second, FOPT_PATTERN_SIZE, "[\xe4\xf6]+");
        imexrec::PutText(o, FOPT_REPLACEMENTS_AT + second, FOPT_PATTERN_SIZE, "\t");
        imexrec::PutI16(o, FOPT_DATE_AT, 1);
        imexrec::PutText(o, FOPT_DATEFMT_AT, FOPT_DATEFMT_SIZE, "DD.MM.YYYY HH:UU:SS");
        imexrec::PutF32(o, FOPT_OFFSET_AT, -0.125f);
    }

    RawStructArr Block()
    {
        RawStructArr list = EmptyRawStructArr(IMEXCONF_REC_SIZE, IMEXTABLE_REC_SIZE);
        auto add = [&list](const RecBytes& conf, const RecBytes& table, int fieldSize, const RecBytes& field) {
            list.Records.insert(list.Records.end(), conf.begin(), conf.end());
            RawStructArr tables = EmptyRawStructArr(IMEXTABLE_REC_SIZE, fieldSize);
            tables.Records = table;
            RawStructArr fields = EmptyRawStructArr(fieldSize, 0);
            fields.Records = field;
            tables.Nested.push_back(fields);
            list.Nested.push_back(tables);
        };
        using namespace imextext;
        RecBytes text = Conf(IMEXKIND_TEXT);
        PutI16(text.data(), IMEXNET_HEADERLINES_AT, 3);
        Text(text, IMEXNET_ROWDELIM_AT, 32, "\t");
        Text(text, IMEXNET_DECIMALSEP_AT, 32, ",");
        PutI16(text.data(), IMEXNET_TEXTFORMAT_AT, IMEXNET_FORMAT_HEADED);
        Text(text, IMEXNET_STRINGDELIM_AT, 32, "\"");
        Text(text, IMEXNET_TABLESEP_AT, 128, "--- ; ---");
        Text(text, IMEXNET_COMMENT_AT, 32, "#");
        PutI16(text.data(), IMEXNET_FORMAT2_OPTION_AT, 1);
        Text(text, IMEXNET_FILENAME_AT, 128, "C:\\Daten\\Gr\xfc" "n.txt");
        RecBytes textTable = Table(IMEXTABLE_TEXT_PART_AT);
        PutI16(textTable.data(), TAB_LINES_AT, 2);
        PutI32(textTable.data(), TAB_RECCOUNT_AT, -1);
        Text(textTable, TAB_TAG_AT, 32, "[ROHR];");
        RecBytes textField(IMEXTEXTFLD_REC_SIZE, 0);
        PutI16(textField.data(), FLD_TYP_AT, 2);
        PutI16(textField.data(), FLD_START_AT, 3);
        Text(textField, FLD_FLDREF_AT, 32, "DN");
        Text(textField, FLD_TITLE_AT, 40, "Durchm\xe4sser");
        Options(textField.data() + FLD_OPTIONS_AT);
        add(text, textTable, IMEXTEXTFLD_REC_SIZE, textField);

        RecBytes odbcField(IMEXODBCFLD_REC_SIZE, 0);
        Text(odbcField, 656, 32, "LAENGE");
        Options(odbcField.data() + 952);
        add(Conf(IMEXKIND_ODBC), Table(IMEXTABLE_ODBC_PART_AT), IMEXODBCFLD_REC_SIZE, odbcField);

        RecBytes dbf = Conf(IMEXKIND_DBF);
        Text(dbf, 2958, 128, "/daten/rohre.dbf");
        RecBytes dbfField(IMEXDBFFLD_REC_SIZE, 0);
        Text(dbfField, 0, 32, "MATERIAL");
        Text(dbfField, 34, 38, "MAT_\xc4");
        Options(dbfField.data() + 72);
        add(dbf, Table(IMEXTABLE_DBF_PART_AT), IMEXDBFFLD_REC_SIZE, dbfField);

        RecBytes sdf = Conf(IMEXKIND_SDF);
        IMEXRunOptions run;
        run.Reset();
        run.Set(SDF_TABLE_TYPES_AT, 1);
        std::memcpy(sdf.data() + 2958, run.Bytes.data(), IMEXRUNOPTIONS_SIZE);
        Text(sdf, 3042, 32, "ROHR");
        Text(sdf, 3074, 32, "KNOTEN");
        add(sdf, Table(IMEXTABLE_DBF_PART_AT), IMEXDBFFLD_REC_SIZE, dbfField);
        return list;
    }

    std::string Stored(RawStructArr list) { return ImexListFixture::Stored(std::move(list), kCurrent); }
    // Reads the block into the list and writes it again; the written
    // file's path.
    std::string ReadAndWrite(const std::string& bytes, const char* name)
    {
        const auto in = mScratch.write(std::string(name) + ".in", bytes);
        {
            CBinFile file;
            EXPECT_TRUE(file.Open(in, "rb"));
            EXPECT_EQ(0, ReadWriteImexConfList(0, file, kCurrent, 0)) << Trace();
        }
        const auto out = mScratch.path() / name;
        CBinFile file;
        EXPECT_TRUE(file.Open(out, "wb"));
        EXPECT_EQ(0, ReadWriteImexConfList(1, file, kCurrent, 0)) << Trace();
        EXPECT_EQ(0, file.Close());
        return out.string();
    }
};

// Every field the stored format lists, decoded by python from the file
// the list wrote.
TEST_F(ImexRecordLayoutTest, PythonDecodesEveryFieldAtItsPlace)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const std::string path = ReadAndWrite(Stored(Block()), "written.bin");
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", kDecoder, path}, out)) << out;
    std::set<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        lines.insert(line);

    std::vector<std::string> expected;
    auto want = [&expected](const std::string& key, const std::string& value) { expected.push_back(key + "=" + value); };
    auto options = [&](const std::string& k) {
        want(k + ".FixPrefix", Hex(";"));
        want(k + ".FixPostfix", Hex("\xb0" "C"));
        want(k + ".Multiply", F32(-2.5f));
        want(k + ".Number", "1");
        want(k + ".Pattern1", Hex("[\xe4\xf6]+"));
        want(k + ".Replacement1", Hex("\t"));
        want(k + ".Date", "1");
        want(k + ".DateFmt", Hex("DD.MM.YYYY HH:UU:SS"));
        want(k + ".Offset", F32(-0.125f));
    };
    for (int kind : {IMEXKIND_TEXT, IMEXKIND_ODBC, IMEXKIND_DBF, IMEXKIND_SDF}) {
        const std::string k = "k" + std::to_string(kind);
        want(k + ".Name", Hex(std::string(30, 'N') + char('0' + kind)));
        want(k + ".Slot", "0");
        want(k + ".PostProcessing", "1");
        want(k + ".Description", Hex("Stra\xdf" "en und Pl\xe4tze"));
        want(k + ".CreatedBy", Hex("M\xfcller"));
        want(k + ".ChangedAt", Hex("31.12.2026"));
        want(k + ".Bend", "7");
        want(k + ".table.Name", Hex("Rohre"));
        want(k + ".table.Slot", "0");
        want(k + ".table.DontCreate", "1");
        want(k + ".table.Condition0", Hex("DN > 100"));
        want(k + ".table.Append", "1");
        want(k + ".table.Search", "1");
        want(k + ".table.RepeatCount", "3");
        want(k + ".table.RepeatStep", "-2");
        options(k + ".field");
    }
    want("k0.HeaderLines", "3");
    want("k0.RowDelimiter", Hex("\t"));
    want("k0.DecimalSeparator", Hex(","));
    want("k0.TextLayout", "2");
    want("k0.StringDelimiter", Hex("\""));
    want("k0.SeparatorLine", Hex("--- ; ---"));
    want("k0.CommentPrefix", Hex("#"));
    want("k0.BlockStartsWithData", "1");
    want("k0.DataPath", Hex("C:\\Daten\\Gr\xfc" "n.txt"));
    want("k0.table.LinesPerRecord", "2");
    want("k0.table.RecordCount", "-1");
    want("k0.table.StartTag", Hex("[ROHR];"));
    want("k0.field.FldRef", Hex("DN"));
    want("k0.field.Typ", "2");
    want("k0.field.StartPos", "3");
    want("k0.field.Title", Hex("Durchm\xe4sser"));
    want("k1.field.FldRef", Hex("LAENGE"));
    want("k4.DataPath", Hex("/daten/rohre.dbf"));
    want("k4.field.FldRef", Hex("MATERIAL"));
    want("k4.field.FldName", Hex("MAT_\xc4"));
    want("k5.WriteHeader", "1");
    want("k5.TableTypes", "1");
    want("k5.Tag", Hex("ROHR"));
    want("k5.OtherTag", Hex("KNOTEN"));
    want("k5.field.FldRef", Hex("MATERIAL"));
    want("k5.field.FldName", Hex("MAT_\xc4"));
    for (const std::string& line : expected)
        EXPECT_TRUE(lines.count(line)) << line << "\npython printed:\n" << out;
}

// The block comes back byte for byte: the address slots of configurations
// and tables as zeros, everything else (the bytes between the listed
// fields too) as stored; and what was written reads and writes the same.
TEST_F(ImexRecordLayoutTest, AwkwardValuesComeBackByteEqual)
{
    RawStructArr block = Block();
    const std::string first = zlxtest::ScratchDir::read(ReadAndWrite(Stored(block), "first.bin"));
    for (size_t i = 0; i < block.Nested.size(); ++i) {
        std::memset(block.Records.data() + i * IMEXCONF_REC_SIZE + 32, 0, 4);
        std::memset(block.Nested[i].Records.data() + 32, 0, 4);
    }
    EXPECT_EQ(Stored(block), first);
    EXPECT_EQ(first, zlxtest::ScratchDir::read(ReadAndWrite(first, "second.bin")));
}

// The builders of the exchange walk a configuration through its tables,
// their field lists and their field definitions.
TEST_F(ImexRecordLayoutTest, TablesFieldListsAndFieldsAreReached)
{
    ReadAndWrite(Stored(Block()), "walked.bin");
    ASSERT_EQ(4, mList.Count());
    for (int i = 0; i < mList.Count(); ++i) {
        SCOPED_TRACE(mList.Name(i));
        auto* tables = dynamic_cast<CIMEXConfig*>(mList.StructArr(i));
        ASSERT_NE(nullptr, tables);
        ASSERT_NE(nullptr, tables->Table(0));
        EXPECT_EQ("Rohre", imexrec::GetText(tables->Table(0), 0, 32));
        EXPECT_EQ(nullptr, tables->Table(1));
        CIMEXTableDef* fields = tables->StructArrOf(0);
        ASSERT_NE(nullptr, fields);
        EXPECT_EQ(nullptr, tables->StructArrOf(1));
        ASSERT_NE(nullptr, fields->FldDef(0));
        EXPECT_EQ(fields->FldRef(0), fields->FldDef(0) + (mList.Kind(i) == IMEXKIND_TEXT   ? 18
                                                          : mList.Kind(i) == IMEXKIND_ODBC ? 656
                                                                                           : 0));
        EXPECT_EQ(nullptr, fields->FldDef(1));
    }
}

} // namespace
