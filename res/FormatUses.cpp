// The texts of the language bundles that the code uses as printf formats,
// with the conversions the code passes to them. A bundle whose text differs
// is refused at load, so a translation can never make printf read an
// argument of the wrong type.
//
// To add a text: insert {number, "conversions"} at its place in the sorted
// list (the tests check the order). The conversions are written as
// FormatConversions gives them: "%" plus length modifier plus letter for each
// conversion, in order, e.g. "%s", "%s%d", "%ld%g", "%*d".
#include "res/Bundle.h"

#include <span>

namespace res {
namespace {

constexpr FormatUse kFormatUses[] = {
    FormatUse{207, "%s"}, // writing the network name file: path
    FormatUse{209, "%s"}, // element table being opened: path
    FormatUse{223, "%s%s%d"}, // transfer failed: context, end-of-file text, error value
    FormatUse{226, "%s"}, // network or picture file being loaded: name
    FormatUse{705, "%s"}, // comment dialog: user name
    FormatUse{706, "%d"}, // plot legend: node count
    FormatUse{707, "%d"}, // plot legend: pipe count
    FormatUse{720, "%s"}, // link input: start node
    FormatUse{773, "%s"}, // report: document title with the report name
    FormatUse{793, "%s"}, // pipe-dependent object: the pipe it lies on
    FormatUse{1192, "%d%s"}, // unconnected nodes: count, node type
    FormatUse{1193, "%d%s"}, // network compaction: unused columns, saved size
    FormatUse{1201, "%s"}, // consumer placed: node name
    FormatUse{1214, "%s%lf%s"}, // balancing
    FormatUse{1218, "%d"}, // balancing
    FormatUse{1221, "%s"}, // tank placed: node name
    FormatUse{1229, "%s"}, // watch folder: network read again: path
    FormatUse{1249, "%d"}, // record search, measured values, file dialogs
    FormatUse{1250, "%s"}, // record search, measured values, file dialogs
    FormatUse{1251, "%s%s%s"}, // record search, measured values, file dialogs
    FormatUse{1270, "%s"}, // digitizer point dialog: the point
    FormatUse{1283, "%s"}, // empty optional table dropped: path
    FormatUse{1284, "%s"}, // opening a type's table: name stem
    FormatUse{1287, "%ld%ld%s"}, // reading records: position, count, type
    FormatUse{1288, "%d%s"}, // object array grows: slots, type
    FormatUse{1291, "%s%d"}, // table too short for the layer field: file, field number
    FormatUse{1292, "%s"}, // editor: append a record to the table: path
    FormatUse{1297, "%ld"}, // editor: restore the deleted record: number
    FormatUse{1298, "%s"}, // report: print file path
    FormatUse{1299, "%s"}, // report line: table without records
    FormatUse{1310, "%s%ld"}, // table too long for a list: file, record count
    FormatUse{1317, "%s"}, // table not open: path
    FormatUse{1319, "%s%d"}, // digitizer port not opened: port, error
    FormatUse{1320, "%s%d"}, // digitizer port settings refused: port, error
    FormatUse{1321, "%s%d"}, // digitizer port not set up: port, error
    FormatUse{1324, "%d"}, // digitizer port error
    FormatUse{1325, "%s"}, // digitizer string with too few numbers
    FormatUse{1326, "%s"}, // digitizer string too long: its start
    FormatUse{1329, "%s"}, // index file not deleted: path
    FormatUse{1332, "%s"}, // object already at the position: object
    FormatUse{1333, "%d"}, // record search, measured values, file dialogs
    FormatUse{1337, "%s"}, // file not completely read: path
    FormatUse{1339, "%s%ld%ld"}, // not enough disk space: directory, KB needed, KB free
    FormatUse{1340, "%s%s"}, // copy started: source, target
    FormatUse{1342, "%s%s%ld%ld"}, // copy progress: source, target, KB copied, KB total
    FormatUse{1347, "%s%s%s"}, // fitting dialog title: type, start and end node
    FormatUse{1348, "%s"}, // cadastre sheet: take its corners? name
    FormatUse{1350, "%s"}, // object placed at a fixed node: node name
    FormatUse{1355, "%s"}, // searching an object by name: name
    FormatUse{1356, "%s"}, // name cannot be counted up: name
    FormatUse{1364, "%s"}, // label font chooser title: the label's text
    FormatUse{1369, "%d"}, // line-type preview: row number
    FormatUse{1370, "%s%s"}, // start picture version line: version, build date
    FormatUse{1373, "%s%d"}, // menu command not available yet: title, command number
    FormatUse{1375, "%s"}, // electrical short-circuit results: the refused tag
    FormatUse{1377, "%s"}, // menu: element dialog of the current object: name
    FormatUse{1382, "%s"}, // balancing
    FormatUse{1388, "%s"}, // type's table does not open: name stem
    FormatUse{1398, "%s"}, // node insertion question: the pipe
    FormatUse{1399, "%s%s%s"}, // node merge by drop: dropped, target, dropped
    FormatUse{1404, "%s%s"}, // value outside its limits: value format twice
    FormatUse{1407, "%s"}, // empty catalogue table: path
    FormatUse{1408, "%s%s%s"}, // value does not fit its field: value, field, file
    FormatUse{1410, "%s"}, // inflow of a node with unknown flow: node name
    FormatUse{1414, "%s"}, // node without position to place: name
    FormatUse{1418, "%d%d"}, // nodes moved onto the grid: node, node count
    FormatUse{1426, "%d%s"}, // structure update question: table count, plural ending
    FormatUse{1436, "%s"}, // rename to an existing network: new name
    FormatUse{1440, "%ld"}, // copying a network: kilobytes
    FormatUse{1443, "%s%s"}, // moving a network to Z-OLD-: directory, name
    FormatUse{1446, "%s"}, // network file missing: path
    FormatUse{1447, "%s%s"}, // moving a network file: source, target
    FormatUse{1448, "%s%s"}, // network file not renamed: source, target
    FormatUse{1449, "%s%s"}, // overwrite a network: directory, name
    FormatUse{1450, "%s"}, // not a network: name
    FormatUse{1452, "%s"}, // file exists but cannot be opened: path
    FormatUse{1458, "%s"}, // picture loaded: path
    FormatUse{1459, "%s%s"}, // relocated picture of another size: name, directory
    FormatUse{1460, "%d"}, // imaging error: code
    FormatUse{1487, "%s"}, // picture dialog, empty rectangle: file name
    FormatUse{1490, "%d%d"}, // polyline input dropped: its points, the points removed
    FormatUse{1494, "%d"}, // plan printing: the band being printed
    FormatUse{1495, "%d"}, // plan printing: bands printed
    FormatUse{1500, "%d"}, // unknown layer: number
    FormatUse{1501, "%s"}, // reading the graphic file: path
    FormatUse{1505, "%s"}, // writing the graphic file: path
    FormatUse{1506, "%s"}, // graphic file of a newer version: path
    FormatUse{1510, "%s%s"}, // regulator refused: start and end node names
    FormatUse{1511, "%s"}, // regulator name used: the name
    FormatUse{1513, "%s"}, // regulator not in its own mode: mode text
    FormatUse{1538, "%d"}, // status bar default text in the print preview: paper class
    FormatUse{1539, "%s"}, // status bar default text: manager name of the current object
    FormatUse{1543, "%s"}, // menu hint for the table editor of a type: type name
    FormatUse{1546, "%s%s"}, // table not replaced by its rewritten file: table, new file
    FormatUse{1547, "%s"}, // records of a rebuilt table: type name
    FormatUse{1548, "%s%s"}, // copying records of a rebuilt table: description, file
    FormatUse{1563, "%s"}, // pack failed: file
    FormatUse{1564, "%d%s%d"}, // field number out of range: number, file, count
    FormatUse{1565, "%s%s%c%c"}, // field of another type: field, file, type, expected type
    FormatUse{1566, "%d"}, // text size of the text-size picker: points
    FormatUse{1583, "%s"}, // style dialog: element type without open table
    FormatUse{1584, "%s"}, // style dialog: OK without open table
    FormatUse{1588, "%s%s"}, // copying a network from the open dialog: source and target paths
    FormatUse{1600, "%s"}, // list dialog, New of an existing name: its line text
    FormatUse{1605, "%ld%ld%d%d"}, // table editor
    FormatUse{1606, "%s%ld"}, // table editor
    FormatUse{1607, "%ld%s"}, // table editor
    FormatUse{1609, "%ld%ld"}, // results of an outside run: record, record count
    FormatUse{1611, "%s"}, // table editor: table not open
    FormatUse{1613, "%s"}, // print information line: program version
    FormatUse{1615, "%s"}, // node editor link: element type
    FormatUse{1618, "%s"}, // table editor
    FormatUse{1620, "%ld"}, // table editor
    FormatUse{1623, "%ld"}, // table editor
    FormatUse{1625, "%ld%s"}, // table editor
    FormatUse{1626, "%s"}, // table editor
    FormatUse{1628, "%s"}, // table opened directly: an element table with records
    FormatUse{1629, "%s"}, // table opened directly: empty, append a record?
    FormatUse{1630, "%s"}, // table opened directly: not a table
    FormatUse{1634, "%ld"}, // table editor
    FormatUse{1635, "%ld"}, // table editor
    FormatUse{1637, "%d"}, // table editor
    FormatUse{1640, "%s"}, // editor print file: path
    FormatUse{1641, "%d"}, // print information line: page number
    FormatUse{1643, "%s"}, // editor print header: element type
    FormatUse{1644, "%ld%ld"}, // editor print header: lines, records
    FormatUse{1645, "%d"}, // catalogue list: shown entries
    FormatUse{1646, "%ld%s"}, // editor print header: groups, group field
    FormatUse{1647, "%s%s%s"}, // editor print header: date, time, version
    FormatUse{1648, "%d"}, // table editor search: field number out of range
    FormatUse{1649, "%s%s%s"}, // record search, measured values, file dialogs
    FormatUse{1650, "%ld"}, // replace over all lines: line count
    FormatUse{1651, "%ld"}, // replace progress: replacements
    FormatUse{1652, "%s%s%s"}, // replace progress: field, replacement, count
    FormatUse{1654, "%d"}, // replace question: record number
    FormatUse{1656, "%ld"}, // replace end: replacements
    FormatUse{1657, "%s"}, // table editor context menu: replace in a field
    FormatUse{1659, "%s"}, // replace operand that is no number
    FormatUse{1661, "%s%s%s"}, // replace operator refused: operator, valid set, field kind
    FormatUse{1663, "%s%s%s"}, // replace description: search field, operator, text
    FormatUse{1665, "%s"}, // saved view name dialog: configuration name
    FormatUse{1668, "%lf%lf%lf%lf"}, // saved views: the section corners
    FormatUse{1681, "%d"}, // object search without a hit: first number searched
    FormatUse{1715, "%s"}, // replace in a write-protected field: field
    FormatUse{1718, "%s"}, // node name already used: name
    FormatUse{1719, "%s%s"}, // no further parallel element: start node, end node
    FormatUse{1721, "%s%s"}, // file not written: path, system error
    FormatUse{1840, "%s"}, // link input, no start node yet: element type
    FormatUse{1841, "%s"}, // link input, start node chosen: element type
    FormatUse{1845, "%s"}, // record search, measured values, file dialogs
    FormatUse{1849, "%s"}, // input of an object on a pipe: element type
    FormatUse{1851, "%s%s"}, // old graphic file: path, header
    FormatUse{1854, "%s"}, // node search input mode: element type
    FormatUse{1864, "%s%d"}, // reorganisation: node name too long: name, longest length
    FormatUse{1868, "%ld%s%ld"}, // project ID out of range: value, title, largest ID
    FormatUse{1872, "%s"}, // curve record dialog title: catalogue title
    FormatUse{1874, "%s"}, // balancing
    FormatUse{1875, "%s"}, // consumption profiles and values
    FormatUse{1878, "%ld"}, // balancing
    FormatUse{1879, "%s"}, // balancing
    FormatUse{1880, "%ld"}, // balancing
    FormatUse{1882, "%s"}, // pump type without unit in a network per second: type
    FormatUse{1884, "%s"}, // balancing
    FormatUse{1885, "%d"}, // regulators not in their mode: count
    FormatUse{1887, "%d"}, // fire-flow run: failed calculations of the hydrant run before the house check
    FormatUse{1888, "%d"}, // fire-flow progress: failed calculations
    FormatUse{1889, "%d"}, // fire-flow report: failed calculations
    FormatUse{1890, "%s%f"}, // joint run: hydrant dropped, id and deficit
    FormatUse{1891, "%d%f"}, // house check: object-protection node and flow
    FormatUse{1893, "%d%s"}, // house and meter results: meters assigned, meter manager
    FormatUse{1895, "%ld"}, // balancing
    FormatUse{1898, "%d%s%s%s"}, // field type differs from the standard: line, name, title, type
    FormatUse{1899, "%s%s"}, // bad characters in a node name: name, characters
    FormatUse{1947, "%s"}, // rule expression: unresolved variable name
    FormatUse{1952, "%d%d"}, // house check: step and steps
    FormatUse{1953, "%d"}, // house check: houses remaining
    FormatUse{1954, "%f"}, // uniform diameter: failed calculation: diameter
    FormatUse{1957, "%d"}, // exchangers and generators at supply nodes: count
    FormatUse{1958, "%s%ld%s%ld"}, // exchanger at a supply node: node type, number, exchanger type, number
    FormatUse{1959, "%s%ld%s%ld"}, // generator at a supply node: node type, number, generator type, number
    FormatUse{1960, "%s%ld"}, // generator keeps pressure: type, number
    FormatUse{1965, "%s%d"}, // catalogue list status: table path, record count
    FormatUse{1967, "%d"}, // MapInfo import: points with a zero coordinate
    FormatUse{1968, "%d"}, // nodes of unknown inflow without object: count
    FormatUse{1969, "%g%s%ld%g%s%ld%ld"}, // length ratio: longest, type, number, shortest, type, number, ratio
    FormatUse{1979, "%s"}, // field-list editor: the selected field's column
    FormatUse{1981, "%ld%s%s%ld%s%ld"}, // elements in series: node number, node name, type, number, type, number
    FormatUse{1982, "%d%d"}, // critical pipes, all open: nodes below their minimum, nodes without pressure
    FormatUse{1983, "%d%d"}, // rules loop: fired rules, pass
    FormatUse{1984, "%s"}, // flow-unit question: main file
    FormatUse{1986, "%s"}, // pump record dialog: head unit
    FormatUse{1987, "%s%d"}, // height interpolation: plane height outside the corners
    FormatUse{1990, "%s%ld"}, // storage node with tanks: type name, node number
    FormatUse{1991, "%s"}, // shape named like a built-in shape: name
    FormatUse{1993, "%s%s%s"}, // calculated field named like a column: name, text, file
    FormatUse{1996, "%d%d"}, // rules loop: fired rules, last pass
    FormatUse{1997, "%s"}, // no configuration file of a medium: medium name
    FormatUse{1998, "%s"}, // definitions file: all or only the selected configuration: its name
    FormatUse{1999, "%s"}, // visible inactive layers: their names
    FormatUse{2100, "%s%c"}, // balancing
    FormatUse{2102, "%s"}, // consumption profiles and values
    FormatUse{2105, "%s"}, // balancing
    FormatUse{2110, "%ld"}, // balancing
    FormatUse{2111, "%s"}, // pump-type catalogue cannot be opened: path
    FormatUse{2112, "%d%s"}, // unknown pump type: pump number, type
    FormatUse{2114, "%d"}, // calculation progress
    FormatUse{2115, "%ld%ld%ld%s%ld%s%g%g%s"}, // calculation progress
    FormatUse{2117, "%s"}, // title of the run's message window: network name
    FormatUse{2119, "%s%s"}, // rules loop: time, network
    FormatUse{2122, "%s"}, // deleting an error file of a calculation: path
    FormatUse{2123, "%s%s%d%d%d%d%d%d"}, // calculation run: time, network, kind flags
    FormatUse{2126, "%s"}, // calculation aborted: time of day
    FormatUse{2127, "%s"}, // calculation ended: time of day
    FormatUse{2134, "%d"}, // paste: element type not prepared
    FormatUse{2135, "%s%s%d%d"}, // paste: object sizes of a manager
    FormatUse{2138, "%d%d%s"}, // paste progress: position, count, type
    FormatUse{2143, "%s%s"}, // network comparison title: open network, other network
    FormatUse{2144, "%s"}, // network comparison report: its path
    FormatUse{2145, "%d"}, // network comparison status: total records
    FormatUse{2146, "%s%s"}, // network comparison report: open network, other network
    FormatUse{2147, "%s"}, // network comparison: type name
    FormatUse{2148, "%s"}, // network comparison: type whose table is missing
    FormatUse{2149, "%d%d%d%d"}, // network comparison: records and fields of both tables
    FormatUse{2150, "%d"}, // network comparison: field whose types differ
    FormatUse{2151, "%s%d%f"}, // network comparison progress: type, records, largest difference
    FormatUse{2152, "%d"}, // network comparison: differing deletion marks
    FormatUse{2153, "%s%d%s%s%s%d%f"}, // network comparison: numeric field's differences
    FormatUse{2154, "%s%d%s%d"}, // network comparison: text field's differences
    FormatUse{2155, "%d"}, // network comparison: differing records
    FormatUse{2159, "%s"}, // table closed for a while: path
    FormatUse{2160, "%s"}, // table reopened: path
    FormatUse{2161, "%s"}, // table not opened: memory status
    FormatUse{2164, "%s"}, // write-back progress: path
    FormatUse{2166, "%s%ld%d"}, // table opened: path, records, fields
    FormatUse{2169, "%d%s"}, // field number too high: number, file
    FormatUse{2170, "%s"}, // list dialog, delete question: the line text
    FormatUse{2171, "%s"}, // report line filter: element type without table
    FormatUse{2180, "%s"}, // table not opened: path
    FormatUse{2181, "%s%d"}, // text too large for a window: path, size in KB
    FormatUse{2199, "%lf"}, // title block: plot scale
    FormatUse{2200, "%s%ld"}, // closing a type's table: type, records
    FormatUse{2201, "%s"}, // deleting an index file: path
    FormatUse{2202, "%s"}, // object search: type
    FormatUse{2206, "%d%d%s"}, // report progress: line, lines, line text
    FormatUse{2207, "%s"}, // table opened directly, given up for another use: path
    FormatUse{2209, "%s%s"}, // replacement text refused: text, reason
    FormatUse{2211, "%s"}, // saved views: the stored configuration
    FormatUse{2216, "%s%s"}, // file error: message, path
    FormatUse{2217, "%s%s"}, // file error in the trace file: message, path
    FormatUse{2220, "%s"}, // no write access: path
    FormatUse{2237, "%ld"}, // marking objects: records searched
    FormatUse{2238, "%s"}, // marking objects: type name
    FormatUse{2244, "%ld"}, // writing the tables: records
    FormatUse{2251, "%s"}, // record search, measured values, file dialogs
    FormatUse{2256, "%s"}, // overwrite question: path
    FormatUse{2259, "%s"}, // picture series title: first sheet
    FormatUse{2261, "%s"}, // show a hidden project: title
    FormatUse{2269, "%s"}, // not a graphic file: path
    FormatUse{2273, "%s"}, // reorganisation status window: network name
    FormatUse{2276, "%s"}, // reorganisation progress, parallel numbers: type
    FormatUse{2278, "%s"}, // reorganisation progress, reading a type: type
    FormatUse{2279, "%s%d%d%d"}, // duplicate node name: name, first node, record twice
    FormatUse{2290, "%s"}, // updating a network's tables: network name
    FormatUse{2296, "%s"}, // not a configuration file: path
    FormatUse{2297, "%s"}, // newer object and field definitions: path
    FormatUse{2299, "%s"}, // packing a table: file
    FormatUse{2309, "%s"}, // link results taken over: element type
    FormatUse{2333, "%d"}, // bend conversion: nodes and pipes
    FormatUse{2334, "%d"}, // bend conversion: curve points
    FormatUse{2335, "%d"}, // parallel pipes: curve points
    FormatUse{2336, "%s"}, // table missing, create it: type
    FormatUse{2337, "%s"}, // table cannot be created: type
    FormatUse{2340, "%s"}, // optimisation status window: network
    FormatUse{2343, "%s"}, // recent network no longer exists: path
    FormatUse{2345, "%s"}, // reorganisation progress, objects on links: link type
    FormatUse{2347, "%s"}, // elements prepared for the calculation: element type
    FormatUse{2349, "%d%d"}, // crashed instance's trace file not saved: two result codes
    FormatUse{2353, "%s"}, // configuration of an outdated format: path
    FormatUse{2356, "%ld"}, // calculation progress
    FormatUse{2357, "%ld%ld%ld%s%s"}, // calculation progress
    FormatUse{2359, "%s"}, // edit menu: copy title, object word
    FormatUse{2360, "%s"}, // edit menu: paste title, object word
    FormatUse{2361, "%s"}, // edit menu: delete title, object word
    FormatUse{2362, "%s"}, // edit menu: cut title, object word
    FormatUse{2369, "%s%d"}, // height interpolation progress: target type, failures
    FormatUse{2403, "%d%s"}, // import/export error: code, its text
    FormatUse{2412, "%s%d"}, // height interpolation: supporting points too close
    FormatUse{2416, "%s"}, // table file cannot be created: path
    FormatUse{2417, "%s"}, // table structure written: path
    FormatUse{2440, "%s%s%s%d"}, // field cannot be simulated: path, field, source file, line
    FormatUse{2443, "%s"}, // list dialog, duplicate of an existing name: the name
    FormatUse{2467, "%d%s"}, // exchange transfer progress: line, element type
    FormatUse{2468, "%s"}, // exchange transfer progress: table being transferred
    FormatUse{2472, "%s"}, // exchange network being opened: file name
    FormatUse{2480, "%d%d%f%f%d%d%s%d%d%d"}, // picture information: sizes, memory, format, resolution, depth
    FormatUse{2488, "%s"}, // internal element table not ready: type
    FormatUse{2490, "%s"}, // exchange append failed: path
    FormatUse{2497, "%s"}, // changed text, save question: path
    FormatUse{2507, "%s"}, // consumption distribution
    FormatUse{2508, "%d%s"}, // consumption distribution
    FormatUse{2510, "%s"}, // balancing
    FormatUse{2511, "%s"}, // balancing
    FormatUse{2524, "%s"}, // deleting the DXF objects' graphic file: path
    FormatUse{2528, "%s"}, // legend window: the edit item of a style: its name
    FormatUse{2531, "%s"}, // copy options: node field missing
    FormatUse{2535, "%s%s"}, // field missing in a table: field, path
    FormatUse{2537, "%s%d%s"}, // group member without its group object: type, object, identifier
    FormatUse{2538, "%s%d"}, // last member of a group object deleted: type, object
    FormatUse{2539, "%s%d%d"}, // too many fields: file, count, limit
    FormatUse{2540, "%d%d"}, // copy: too many element types, limit
    FormatUse{2541, "%s%d%d"}, // too many fields: file, count, limit
    FormatUse{2542, "%s%s%s%d"}, // not a number field: field, path, source file, line
    FormatUse{2543, "%s%s%s%d"}, // number field cached as text: field, path, source file, line
    FormatUse{2544, "%s"}, // cross reference without element type: type name
    FormatUse{2548, "%d%d%s"}, // import fields without match: count, field count, source
    FormatUse{2549, "%d%d%s"}, // import keys already held: count, record count, source
    FormatUse{2557, "%s%s"}, // network log of an import: data file, configuration
    FormatUse{2558, "%s"}, // command-line import: unknown configuration
    FormatUse{2560, "%s"}, // command-line import: missing data file
    FormatUse{2561, "%s"}, // command-line import without network: data file
    FormatUse{2573, "%s%d%s"}, // drop: type, number, target
    FormatUse{2574, "%s%s"}, // meter onto house: house, meter
    FormatUse{2575, "%s%s"}, // drop assignment: target, assigned object
    FormatUse{2577, "%s"}, // delete question: object
    FormatUse{2587, "%s"}, // report line: unknown element type tag
    FormatUse{2588, "%s"}, // report line: table not open
    FormatUse{2591, "%s"}, // table editor context menu: search in a field
    FormatUse{2592, "%s"}, // table editor context menu: group by a field
    FormatUse{2593, "%s"}, // table editor context menu: filter by a field
    FormatUse{2594, "%s"}, // replace in a protected field: field
    FormatUse{2604, "%s%d%s"}, // field title used twice: title, line, name
    FormatUse{2607, "%s"}, // name already used: name
    FormatUse{2608, "%s"}, // directory not reachable: name
    FormatUse{2609, "%s"}, // directory missing: path
    FormatUse{2610, "%s"}, // directory cannot be created: path
    FormatUse{2611, "%s"}, // menu: assign to a GIS object: its description
    FormatUse{2614, "%s"}, // object without ZOLVEX ID: object
    FormatUse{2615, "%s"}, // no ID name can be formed: object
    FormatUse{2618, "%s%d%s%d%d"}, // link target missing: type, object, identifier, target type and number
    FormatUse{2619, "%s"}, // house and meter results: manager in progress
    FormatUse{2620, "%d"}, // house and meter results: meters not renewed
    FormatUse{2622, "%s"}, // pump and tank curve export progress: catalogue title
    FormatUse{2623, "%s"}, // exchange table being prepared: name
    FormatUse{2624, "%s%s"}, // exchange table not opened: type name, source
    FormatUse{2625, "%s"}, // ODBC data source of the last login asked again: name
    FormatUse{2626, "%s"}, // bad string record: context
    FormatUse{2628, "%g"}, // node dialog: heat quantity to clear
    FormatUse{2637, "%s%s"}, // no master table of a type in a medium: type, medium
    FormatUse{2639, "%d"}, // hydrants moved from the pipe valves: count
    FormatUse{2640, "%d"}, // heat exchangers moved from the pipes: count
    FormatUse{2641, "%d"}, // drawing objects written to their table: count
    FormatUse{2642, "%s"}, // user master table written: path
    FormatUse{2646, "%s"}, // older installation found: directory
    FormatUse{2649, "%d"}, // program data take-over failed: result
    FormatUse{2651, "%s"}, // reading an old master structure: path
    FormatUse{2653, "%s"}, // invalid network directory
    FormatUse{2655, "%s%s%d"}, // water-quality program missing: path, source file, line
    FormatUse{2657, "%s"}, // house pipe released on a supply pipe: the pipe
    FormatUse{2659, "%d%s%d"}, // catalogue record missing: record, path, count
    FormatUse{2663, "%s%s"}, // definitions report title: program name, version
    FormatUse{2664, "%d%s"}, // definitions report: definition number, name
    FormatUse{2665, "%s"}, // definitions report: ID tag
    FormatUse{2666, "%s"}, // definitions report: master file
    FormatUse{2667, "%c%s"}, // definitions report: file letter, extension
    FormatUse{2672, "%s"}, // object definition without type: tag
    FormatUse{2673, "%s"}, // not an object and field definitions file: path
    FormatUse{2674, "%s"}, // object and field definitions in progress: reading or writing
    FormatUse{2679, "%s"}, // re-create a table with a changed structure: path
    FormatUse{2682, "%s"}, // unknown element type name: name
    FormatUse{2683, "%s"}, // checking the groups of a type: type name
    FormatUse{2684, "%s"}, // element type not found (status bar): ID tag
    FormatUse{2690, "%s"}, // chart without definition: chart title
    FormatUse{2691, "%s"}, // parameter table without a record: path
    FormatUse{2692, "%c%c"}, // new network's template of another medium: template's, chosen
    FormatUse{2694, "%s"}, // dependants not deleted: object
    FormatUse{2695, "%s"}, // picture series: sheet number that cannot be counted on
    FormatUse{2696, "%d"}, // picture files missing after opening: count
    FormatUse{2708, "%s"}, // scenario file: reading or writing
    FormatUse{2709, "%s"}, // damaged scenario file: path
    FormatUse{2710, "%s"}, // scenarios of unloaded objects: type
    FormatUse{2711, "%s%s"}, // scenario block: type, reading or writing
    FormatUse{2712, "%s"}, // scenario block failed: type
    FormatUse{2713, "%s"}, // unknown type in a binary file: tag
    FormatUse{2714, "%s"}, // reorganisation deletes the scenes file: path
    FormatUse{2715, "%s"}, // reorganisation progress, client references: type
    FormatUse{2718, "%s"}, // reorganisation progress, links of a type: type
    FormatUse{2719, "%s%d%s%s%s"}, // orphan question: type, record, key, field part, type
    FormatUse{2720, "%s"}, // orphans deleted, network log: type
    FormatUse{2722, "%s%d"}, // reorganisation: no id: type, number
    FormatUse{2723, "%d"}, // node interpolation progress: nodes placed
    FormatUse{2724, "%d"}, // nodes interpolated: count
    FormatUse{2736, "%s"}, // second profile point on a node: node
    FormatUse{2739, "%s%s%g"}, // profile field zero: object, field, value
    FormatUse{2742, "%s"}, // network of the command line not opened: name
    FormatUse{2745, "%s"}, // network files of the command line not usable: path
    FormatUse{2748, "%s%d%s%d"}, // invalid stored reference: type, object, target type, old number
    FormatUse{2750, "%s%ld"}, // ground not above invert: type name, node number
    FormatUse{2755, "%s"}, // outside program directory missing: path
    FormatUse{2756, "%s"}, // batch file missing: path
    FormatUse{2757, "%s%d%s%s"}, // field of a reference missing: type, number, field, reference
    FormatUse{2758, "%s"}, // link target without table: type
    FormatUse{2759, "%s%d%s"}, // reference to a missing object: type, number, reference
    FormatUse{2761, "%s%s"}, // tank switch, unknown tank: name, object
    FormatUse{2762, "%s"}, // time navigator: no results stored for the time
    FormatUse{2765, "%s"}, // loading master structures: medium name
    FormatUse{2766, "%s%ld"}, // adapting a table's structure: path, record count
    FormatUse{2767, "%s"}, // return network: no objects of a type
    FormatUse{2768, "%d"}, // consumption distribution
    FormatUse{2769, "%d"}, // spatial distribution: houses without node
    FormatUse{2770, "%d"}, // meters by address: not found
    FormatUse{2771, "%d%d"}, // spatial distribution: meters without house
    FormatUse{2772, "%d%d%f"}, // spatial distribution: houses without node, radius
    FormatUse{2773, "%d%d"}, // spatial distribution: meters without node
    FormatUse{2774, "%s"}, // house key: object without a street number
    FormatUse{2775, "%d%s"}, // consumption distribution
    FormatUse{2778, "%d"}, // consumption distribution
    FormatUse{2780, "%s"}, // no objects of a type: type
    FormatUse{2781, "%d"}, // house-connection pipes: houses
    FormatUse{2783, "%d"}, // house-connection pipes: created
    FormatUse{2784, "%d%d"}, // house-connection pipes: created, not found
    FormatUse{2785, "%ld"}, // pipe-data update: objects to treat
    FormatUse{2786, "%ld%s"}, // pipe-data update: reversed, type
    FormatUse{2787, "%ld%s"}, // pipe-data update: taken from the catalogue, type
    FormatUse{2788, "%ld%s%s"}, // pipe-data update: missing, type, first key
    FormatUse{2795, "%s"}, // balancing, node with an inflow of its own: name
    FormatUse{2796, "%d"}, // chart that cannot be drawn: result code
    FormatUse{2798, "%s"}, // list dialog, entries with nested lists deleted: list name
    FormatUse{2799, "%s"}, // list entries of the same name kept: list name
    FormatUse{2800, "%d"}, // layer title of an old layer: layer number
    FormatUse{2802, "%d"}, // unknown import/export error: code
    FormatUse{2807, "%s"}, // record search, measured values, file dialogs
    FormatUse{2808, "%s%s"}, // dBASE exchange column missing: name, path
    FormatUse{2811, "%s%c%s%s"}, // medium details: name, letter, key, extension
    FormatUse{2815, "%c%lf"}, // search grid too large: axis letter, extent
    FormatUse{2817, "%s%s"}, // link text: start and end node
    FormatUse{2818, "%d"}, // unknown element type code in a stored list: code
    FormatUse{2819, "%s"}, // field not cacheable for the calculation: field
    FormatUse{2834, "%s%s%s"}, // number does not fit its field: number, field, file
    FormatUse{2838, "%s"}, // catalogue entry not unique: name
    FormatUse{2839, "%s"}, // consumption distribution
    FormatUse{2840, "%s%s"}, // import key field missing: field, source
    FormatUse{2841, "%ld%s%s"}, // import question: record count, source, target
    FormatUse{2842, "%ld"}, // records appended from a dBASE file: count
    FormatUse{2843, "%s"}, // chosen field taken over a cross reference: field
    FormatUse{2844, "%s"}, // chosen field is calculated: field
    FormatUse{2858, "%d"}, // meters without house: count
    FormatUse{2860, "%s%s"}, // partner lacks a required field: column title, type
    FormatUse{2861, "%s"}, // storm-water data check heading: network name
    FormatUse{2863, "%d"}, // meters by address: meters
    FormatUse{2864, "%d"}, // meters by address: houses built
    FormatUse{2865, "%d%d%d"}, // meters by address: houses built, without key, not found
    FormatUse{2866, "%s%d"}, // multiple edit: the entry's name taken by another record: name, record
    FormatUse{2868, "%d%d"}, // diameter optimisation: marked pipes, chosen pipe types
    FormatUse{2869, "%s"}, // pipe type without its optimisation value: type name
    FormatUse{2872, "%d%s"}, // nodes flagged by the thermal balancing: count, type
    FormatUse{2874, "%d%d"}, // return network: return nodes, exchangers
    FormatUse{2875, "%s%d"}, // return network: type, links copied
    FormatUse{2877, "%d%d"}, // sub-network entry: number, object count
    FormatUse{2882, "%f"}, // report summary: profile values at the network's start time
    FormatUse{2891, "%s"}, // menu: tool on the current object: name
    FormatUse{2892, "%s"}, // disconnected node: name
    FormatUse{2895, "%d"}, // picture series confirmation: number of files
    FormatUse{2896, "%d"}, // free link ends: count
    FormatUse{2899, "%s%d%d"}, // free-end progress: link type, created, connected
    FormatUse{2900, "%d"}, // free ends without coordinates: count
    FormatUse{2901, "%d%s%s"}, // imported pipe turned round: record, start, end
    FormatUse{2906, "%s"}, // references report: the object
    FormatUse{2908, "%s"}, // status window: remaining time
    FormatUse{2916, "%s%s"}, // contour lines progress: level, unit
    FormatUse{2921, "%s"}, // type hidden at this scale: name stem
    FormatUse{2923, "%s"}, // cadastral sheet unknown: name
    FormatUse{2925, "%s%d"}, // street search: name, distinct names
    FormatUse{2930, "%d"}, // meters by address: meter not found
    FormatUse{2931, "%d%s%d"}, // meters by address: meter, node, pipe
    FormatUse{2932, "%d%d%s%d"}, // meters by address: meter, house, node, pipe
    FormatUse{2933, "%d%d"}, // meters by address: meter, house
    FormatUse{2934, "%d"}, // meters by address: house numbers filled in
    FormatUse{2935, "%d%s%f"}, // spatial distribution: house at nearest node
    FormatUse{2936, "%d"}, // spatial distribution: house without node
    FormatUse{2937, "%d%s%s"}, // consumption distribution
    FormatUse{2938, "%d%d%s"}, // spatial distribution: meter at house
    FormatUse{2939, "%d%d%d%d"}, // meters by address: assigned, meters, without key, not found
    FormatUse{2947, "%s%ld%s"}, // outfall with several links: type name, node number, node name
    FormatUse{2949, "%d"}, // fire flow: hydrants without diameter
    FormatUse{2952, "%d"}, // consumption distribution
    FormatUse{2954, "%s"}, // consumption distribution
    FormatUse{2955, "%d"}, // consumption distribution
    FormatUse{2956, "%d"}, // consumption distribution
    FormatUse{2957, "%d%d%d"}, // consumption distribution
    FormatUse{2961, "%s%s"}, // network inserted: mode, source path
    FormatUse{2962, "%s"}, // reading the field definitions: path
    FormatUse{2971, "%s%ld%s"}, // node without height: type, number, name
    FormatUse{2973, "%s"}, // design rain missing from its catalogue: name
    FormatUse{2980, "%s%s"}, // object refused at a node: type name, node
    FormatUse{2984, "%s%d"}, // house key: type name, record number
    FormatUse{2991, "%s"}, // transient gas card file: profile name cut
    FormatUse{2993, "%s"}, // consumption distribution
    FormatUse{2994, "%s%s%s"}, // transient gas card file: two profiles, their cut name
    FormatUse{2995, "%d%d"}, // transient gas card file: node count, the most it numbers
    FormatUse{3001, "%s%s"}, // configuration of a newer program version: path, version
    FormatUse{3005, "%d%s%d"}, // duplicate ids: count, first object's type and number
    FormatUse{3006, "%s%s%d%s%d"}, // duplicate ZOLVEX ID: identifier, type and object, type and object keeping it
    FormatUse{3008, "%d"}, // zip archive failed: code
    FormatUse{3009, "%s"}, // zip archive being made: archive name
    FormatUse{3010, "%s"}, // zip temporary files deleted: network
    FormatUse{3011, "%s"}, // zip archive copied: target directory
    FormatUse{3012, "%d"}, // zip request not made: code
    FormatUse{3013, "%s"}, // zip backup status: network
    FormatUse{3014, "%s%s"}, // object in an unknown consumption area: object, area
    FormatUse{3022, "%d"}, // electrical results: loaded nodes without a result
    FormatUse{3026, "%s"}, // node-dependent object: the object it hangs on
    FormatUse{3027, "%s"}, // command-line export: unknown configuration
    FormatUse{3029, "%s"}, // command-line export: invalid file, empty text
    FormatUse{3030, "%d%s"}, // nodes without height: count, type
    FormatUse{3037, "%s%s%s%s"}, // pipe across layers or pressure classes: start node, end node, type name, type names
    FormatUse{3038, "%s"}, // no key field for the search: type
    FormatUse{3039, "%s"}, // network reduction: the type reduced
    FormatUse{3040, "%d%s%s%d"}, // network reduction progress: count, type, sub-pass, pass
    FormatUse{3041, "%d"}, // balancing
    FormatUse{3042, "%d%d%s"}, // fire flow: hydrants that cannot deliver
    FormatUse{3043, "%s%ld%s%s"}, // type excluded at a node: type name, number, node, type on the node
    FormatUse{3066, "%s"}, // contour lines: field name
    FormatUse{3075, "%s%s"}, // shortest path: no path between two nodes
    FormatUse{3080, "%s"}, // table editor tooltip: the table a double click opens
    FormatUse{3081, "%s"}, // table editor tooltip: the table a double click shows
    FormatUse{3086, "%s"}, // invalid time: text
    FormatUse{3091, "%s"}, // EPANET export file dialog: program name
    FormatUse{3092, "%s"}, // shapefile and MapInfo export file dialog: program name
    FormatUse{3095, "%ld"}, // shapefile export: records of the network
    FormatUse{3096, "%s"}, // object of option Z not found: its ZOLVEX-ID
    FormatUse{3098, "%s"}, // program cannot be started: command line
    FormatUse{3099, "%s"}, // network optimiser not configured: program name
    FormatUse{3100, "%s"}, // optimiser exchange table unreadable: element type
    FormatUse{3102, "%s%d%s"}, // loop link: type, record, id
    FormatUse{3104, "%d%d%d%d"}, // paste summary: overwritten, inserted, deleted, changed end nodes
    FormatUse{3105, "%s%s%s"}, // paste log: identifier, pasted type, existing object
    FormatUse{3110, "%ld"}, // many result records: count
    FormatUse{3112, "%d%s"}, // run summary: new records, direction text
    FormatUse{3115, "%d"}, // run summary: changed records
    FormatUse{3116, "%d%s"}, // nodes with heat or flow and no heat exchanger: count, type
    FormatUse{3118, "%s%d"}, // house number and suffix differ: type name, record number
    FormatUse{3119, "%s"}, // invalid directory: path
    FormatUse{3124, "%s%d%s%s"}, // catalogue update misses: table, count, element type, first key
    FormatUse{3129, "%s"}, // dynamic configurations of a newer version: path
    FormatUse{3130, "%s"}, // dynamic configurations progress: reading or writing
    FormatUse{3131, "%s"}, // network configuration file question: path
    FormatUse{3134, "%ld"}, // text window loading: line count
    FormatUse{3135, "%d%s%f"}, // spatial distribution: meter in its pressure zone
    FormatUse{3141, "%s%s"}, // consumption profiles and values
    FormatUse{3145, "%s"}, // simulation step in the trace: time
    FormatUse{3147, "%s"}, // consumption profiles and values
    FormatUse{3148, "%d%s%d%f"}, // spatial distribution: house at pipe
    FormatUse{3149, "%s%s"}, // consumption profiles and values
    FormatUse{3150, "%s"}, // balancing
    FormatUse{3151, "%ld%ld%ld"}, // balancing
    FormatUse{3153, "%s%ld"}, // balancing
    FormatUse{3154, "%s%ld"}, // balancing
    FormatUse{3155, "%s%ld"}, // balancing
    FormatUse{3157, "%s%ld"}, // balancing
    FormatUse{3158, "%s%ld"}, // balancing
    FormatUse{3159, "%s"}, // balancing
    FormatUse{3160, "%ld%lf%s"}, // balancing
    FormatUse{3161, "%ld%lf%s"}, // balancing
    FormatUse{3162, "%ld%lf%s"}, // balancing
    FormatUse{3163, "%s%d%s%d%d"}, // link target carries another identifier: type, object, identifier, target type and number
    FormatUse{3167, "%d%d%d%d"}, // preflight summary: overwritten, inserted, deleted, changed end nodes
    FormatUse{3169, "%s%ld%s"}, // paste log: type, number, name
    FormatUse{3170, "%s%ld%s"}, // paste log: type, number, name
    FormatUse{3171, "%s%ld%s"}, // paste log: type, number, name
    FormatUse{3172, "%s%s"}, // paste log: type, identifier
    FormatUse{3173, "%s%ld%s"}, // paste log: type, number, name
    FormatUse{3174, "%s%ld%s"}, // paste log: type, number, name
    FormatUse{3175, "%d"}, // paste summary: identifier conflicts
    FormatUse{3176, "%s%ld%s%s%s%s%s%s"}, // paste log: type, number, identifier, end nodes, pasted end nodes, outcome
    FormatUse{3178, "%s"}, // run: data file path
    FormatUse{3179, "%s"}, // run: network path
    FormatUse{3180, "%s%s"}, // run: direction, configuration
    FormatUse{3181, "%s%d%s%s"}, // exchange record written: type, record, new or changed, record text
    FormatUse{3186, "%ld%ld%s%s%s%s"}, // routing report row: feed and consumer numbers, names, extra cells
    FormatUse{3188, "%s"}, // routing protocol: network path
    FormatUse{3189, "%s%s"}, // routing report header: extra column twice
    FormatUse{3190, "%s%s"}, // routing report header: extra column twice
    FormatUse{3191, "%s%s"}, // routing report header: extra column twice
    FormatUse{3192, "%s"}, // routing report progress: consumer node
    FormatUse{3193, "%s"}, // result window, the file shown: path
    FormatUse{3198, "%lf%s%ld"}, // balancing
    FormatUse{3199, "%lf%lf%lf%s%lf"}, // balancing
    FormatUse{3201, "%s%ld%s"}, // paste log: type, number, name
    FormatUse{3207, "%s%s"}, // watch folder directory invalid: directory, entry
    FormatUse{3210, "%s"}, // watch folder checked: directory
    FormatUse{3211, "%s%s"}, // watch folder definition missing: definition, entry
    FormatUse{3212, "%d%s"}, // watch folders idle: processed count, dots
    FormatUse{3213, "%s"}, // watch folder file not deleted: path
    FormatUse{3214, "%s%s"}, // watch folder import: file, network
    FormatUse{3215, "%s%s%d"}, // watch folder export: network, file, try
    FormatUse{3217, "%s%s"}, // paste log head: mode, source path
    FormatUse{3218, "%ld"}, // balancing
    FormatUse{3222, "%d"}, // quality column title: number
    FormatUse{3223, "%d"}, // quality input column title: number
    FormatUse{3224, "%d%s"}, // links between different heights: count, type
    FormatUse{3225, "%s"}, // pipe-data update log record: message
    FormatUse{3226, "%s"}, // network log of a replace: description
    FormatUse{3228, "%s%s"}, // exchange record passed over: reason, record text
    FormatUse{3235, "%s"}, // invalid date-time: text
    FormatUse{3237, "%s"}, // watch folder network taken over: path
    FormatUse{3239, "%s"}, // watch folder network arrived: path
    FormatUse{3242, "%s"}, // deleting a type's table: name stem
    FormatUse{3243, "%ld"}, // replace end: refused writes
    FormatUse{3244, "%s%d"}, // archive scan: presorted folder, files read
    FormatUse{3245, "%s%d"}, // archive scan: step file, files read
    FormatUse{3246, "%ld%ld"}, // calculation progress
    FormatUse{3247, "%s"}, // watch folder not complete after waiting: directory
    FormatUse{3248, "%s"}, // previous set file still there: path
    FormatUse{3249, "%d"}, // result archive not written: error
    FormatUse{3250, "%s"}, // waiting for a file to vanish: path
    FormatUse{3251, "%s"}, // waiting for a watch folder to be complete: directory
    FormatUse{3257, "%d"}, // batch job done: steps done
    FormatUse{3258, "%s%s%s"}, // watch folder calculation-log entry: file, entry, result
    FormatUse{3259, "%ld"}, // watch folder import result: records
    FormatUse{3260, "%s%ld"}, // deleting old records: type, record count
    FormatUse{3261, "%s%s%s%d%d"}, // duplicate local ID: field, table, ID, first and second object
    FormatUse{3262, "%s%s%s"}, // no new local ID from the pattern: pattern, field, type
    FormatUse{3263, "%s"}, // paste question: element type
    FormatUse{3264, "%s%ld%s%g%s%g%g%s"}, // pump outside its range: type, number, field, value, unit, low, high, unit
    FormatUse{3265, "%s%d"}, // assignment to pipes: progress of a type, count
    FormatUse{3266, "%d%s%s%d%d%s%s"}, // house assignment: ends, types, created, free, types
    FormatUse{3268, "%d"}, // consumption distribution
    FormatUse{3272, "%s%s"}, // configuration summary: created on, by
    FormatUse{3273, "%s%s"}, // configuration summary: changed on, by
    FormatUse{3275, "%s"}, // batch job missing: name
    FormatUse{3276, "%d%d%s%s"}, // assignment to pipes: nodes inserted, joined, node and pipe types
    FormatUse{3284, "%s"}, // clear dangling end names: type
    FormatUse{3285, "%s%d%s"}, // reorganisation deleted an object: type, record, name or key
    FormatUse{3286, "%s%d%s"}, // end name without node: type, record, name
    FormatUse{3287, "%s%d%s"}, // object on a link found no link: type, record, key
    FormatUse{3288, "%s%d%s%s"}, // dangling client reference: type, record, id, field part
    FormatUse{3289, "%s%d"}, // reorganisation: id made: type, number
    FormatUse{3290, "%s%d%s%s%d"}, // reorganisation: duplicate id: type, number, id, other type, other number
    FormatUse{3291, "%d"}, // elements of deleted projects deleted: count
    FormatUse{3292, "%d"}, // reorganisation summary: loops deleted
    FormatUse{3293, "%d"}, // reorganisation summary: duplicate nodes deleted
    FormatUse{3294, "%d"}, // reorganisation summary: dangling end names
    FormatUse{3296, "%d"}, // reorganisation summary: dangling client ids
    FormatUse{3299, "%d"}, // reorganisation summary: end names cleared
    FormatUse{3300, "%d"}, // reorganisation summary: ids created
    FormatUse{3301, "%d"}, // reorganisation summary: duplicate ids
    FormatUse{3302, "%d"}, // reorganisation summary: free ends connected
    FormatUse{3303, "%d"}, // reorganisation summary: nodes created for free ends
    FormatUse{3305, "%d"}, // reorganisation summary: records packed away
    FormatUse{3307, "%s"}, // reorganisation log head: network name
    FormatUse{3308, "%d%s%d"}, // shapefile import: unknown shape type, file, record
    FormatUse{3309, "%s%s"}, // paste from another medium: both media
    FormatUse{3314, "%s"}, // network copied to the archive: name
    FormatUse{3315, "%s"}, // archive column narrower than the table's: column
    FormatUse{3316, "%s%s"}, // archive master lacks a column: column, table
    FormatUse{3318, "%d"}, // recent view without a named object: number
    FormatUse{3319, "%s"}, // no archive day folder: date
    FormatUse{3334, "%s"}, // archive column of another type than the table's: column
    FormatUse{3335, "%s"}, // undo menu entry: step title
    FormatUse{3336, "%s"}, // redo menu entry: step title
    FormatUse{3337, "%s"}, // table editor: undo title of a changed field
    FormatUse{3340, "%s"}, // mode name of a titled input menu entry: title
    FormatUse{3345, "%s"}, // table editor context menu: record to delete
    FormatUse{3346, "%s"}, // table editor context menu: record to restore
    FormatUse{3347, "%ld"}, // table editor context menu: record number
    FormatUse{3348, "%s%ld"}, // table editor context menu: type, record number
    FormatUse{3349, "%s%ld"}, // tank with impossible levels: type, number
    FormatUse{3350, "%s%ld"}, // link between different heights: type, number
    FormatUse{3354, "%s%g%s%ld%g%g"}, // limit violated: field, value, element type, number, minimum, maximum
    FormatUse{3357, "%s"}, // table editor context menu: field name
    FormatUse{3359, "%s"}, // configuration import refused: directory
    FormatUse{3360, "%s"}, // older configuration found: directory
    FormatUse{3362, "%s"}, // configuration import without ZOLVEX.INI: directory
    FormatUse{3363, "%s"}, // configuration replaced: directory
    FormatUse{3365, "%s"}, // undo progress: step title
    FormatUse{3366, "%s"}, // redo progress: step title
    FormatUse{3369, "%s"}, // trap connection: trap type
    FormatUse{3372, "%ld%lf%s"}, // balancing
    FormatUse{3374, "%ld%g%s%g%s"}, // changed negative inflow: node, before, unit, after, unit
    FormatUse{3375, "%s%ld%g%s"}, // withdrawal at an isolated node: element type, number, flow, flow unit
    FormatUse{3379, "%s"}, // consumption profiles and values
    FormatUse{3380, "%s%s"}, // consumption profiles and values
    FormatUse{3381, "%lf%s"}, // balancing
    FormatUse{3383, "%s"}, // node renaming: the node
    FormatUse{3384, "%d"}, // object search: elements marked
    FormatUse{3387, "%s"}, // parallel copy: pipe type
    FormatUse{3388, "%s%ld%lf%s%lf%lf%lf"}, // pipe crown above ground: type name, pipe number, invert, column title, height, profile height, ground
    FormatUse{3390, "%d"}, // rain runoff of the drain areas: node number
    FormatUse{3393, "%d"}, // switch at the nearer end: end number
    FormatUse{3394, "%d%s"}, // reorganisation: records packed away: count, type
    FormatUse{3399, "%s"}, // directory status text: path
    FormatUse{3401, "%s"}, // undo or redo refused: element type
    FormatUse{3404, "%d"}, // elements of deleted projects cleared or moved: count
    FormatUse{3407, "%s"}, // undo title of a dropped object: description
    FormatUse{3408, "%d%s"}, // text exchange: comment line passed over, line number and line
    FormatUse{3411, "%s"}, // copy onto itself: path
    FormatUse{3412, "%s"}, // menu command of a run in the user-action protocol: its text
    FormatUse{3414, "%s"}, // status e-mail subject, run ended: run kind
    FormatUse{3419, "%s"}, // protocol texts
    FormatUse{3421, "%d%s"}, // network reduction result: count, type
    FormatUse{3422, "%d%s"}, // network reduction result with bends: count, type
    FormatUse{3423, "%s"}, // status e-mail subject, run result: run kind
    FormatUse{3424, "%d"}, // status e-mail not sent: mail result
    FormatUse{3425, "%s"}, // start dialog: the refused e-mail address
    FormatUse{3428, "%d%s"}, // watch folder status e-mail: processed count, network status
    FormatUse{3429, "%d"}, // picture relocation: relocated
    FormatUse{3430, "%d"}, // picture relocation: not found
    FormatUse{3433, "%d"}, // picture relocation dialog, invalid directory: count
    FormatUse{3434, "%d%d"}, // picture relocation dialog: count, missing
    FormatUse{3436, "%d"}, // picture relocation row: missing
    FormatUse{3439, "%d"}, // network reduction: pass number
    FormatUse{3440, "%d%s"}, // flagged objects: count, type
    FormatUse{3441, "%s%d%s%d%d%s"}, // duplicate catalogue names: title, count, first name, value, record, path
    FormatUse{3442, "%s%ld%lf%lf%lf%lf"}, // weir below end invert: type name, weir number, start invert, height, sum, end invert
    FormatUse{3445, "%s%s"}, // exchange record progress: type, source
    FormatUse{3446, "%s"}, // exchange record progress: source name
    FormatUse{3451, "%d"}, // connection rules broken: count
    FormatUse{3452, "%s%s"}, // configuration not read: path, copy of the last good one
    FormatUse{3454, "%s"}, // remove the link of a label: the link
    FormatUse{3455, "%s%s%c"}, // cache type does not suit the field: field, path, type letter
    FormatUse{3456, "%s"}, // link target without a field to choose: type
    FormatUse{3457, "%s"}, // where the damaged configuration file is kept
    FormatUse{3466, "%s%s"}, // node without ground height: the node, the end node with one
    FormatUse{3467, "%d"}, // reorganisation summary: unsuitable client kinds
    FormatUse{3468, "%s%d%s%s"}, // pipe-dependent record naming a parent its type cannot have: type, object, parent type, id
    FormatUse{3481, "%d%s"}, // spatial distribution: house by house pipes
    FormatUse{3484, "%s%s"}, // exchange field missing: reference, type
    FormatUse{3485, "%s"}, // old-format term: its text
    FormatUse{3486, "%s"}, // old-format term: its text
    FormatUse{3487, "%s"}, // old-format reference: its text
    FormatUse{3488, "%s"}, // old-format reference: its text
    FormatUse{3489, "%s"}, // old-format reference: element type
    FormatUse{3490, "%s"}, // old-format reference: its text
    FormatUse{3491, "%s%s"}, // rule check: rule, reason
    FormatUse{3492, "%s%s"}, // EPANET rule target without attribute: type, field
    FormatUse{3496, "%lf%s%ld"}, // balancing
    FormatUse{3497, "%d"}, // trap insertion: nodes inserted
    FormatUse{3498, "%s%d%s%d"}, // last invalid reference reported: type, object, target type, old number
    FormatUse{3500, "%d"}, // largest draw of the nodes
    FormatUse{3501, "%d"}, // largest draw of the nodes
    FormatUse{3505, "%d%s%s%d"}, // assignment to pipes: attached, pipe type, object type, without pipe
    FormatUse{3506, "%s%s"}, // ODBC source table missing: table, element type
    FormatUse{3507, "%s%s%s"}, // ODBC column missing: column, element type, table
    FormatUse{3508, "%s"}, // node without a name: type
    FormatUse{3509, "%s%d%s"}, // MapInfo import: unknown object: file, line number, line
    FormatUse{3510, "%s"}, // picture being rotated: file name
    FormatUse{3511, "%s"}, // picture file read or written: file name
    FormatUse{3512, "%f"}, // assignment protocol: distance in metres
    FormatUse{3513, "%d"}, // protocol texts
    FormatUse{3517, "%s"}, // picture being processed: file name
    FormatUse{3520, "%ld%ld"}, // record search, measured values, file dialogs
    FormatUse{3522, "%s"}, // picture being converted to grey: file name
    FormatUse{3524, "%s%d"}, // event checks: target type, number
    FormatUse{3525, "%d"}, // events with notes: count
    FormatUse{3529, "%s%d%lf%s"}, // height interpolation: type, number, height, supporting points
    FormatUse{3530, "%s%d"}, // height interpolation: type, number
    FormatUse{3531, "%s"}, // second pass: fields too narrow
    FormatUse{3533, "%d%d"}, // drawing pictures: picture, pictures shown
    FormatUse{3536, "%s"}, // value distribution window: element type
    FormatUse{3538, "%d%s"}, // value distribution: zero values, field
    FormatUse{3541, "%s%s%s"}, // record-count placeholder of an unknown type: type, field, text
    FormatUse{3542, "%s"}, // table editor context menu: field to distribute
    FormatUse{3543, "%d"}, // node check: node count
    FormatUse{3544, "%d%d%d"}, // node check progress: position, total, errors
    FormatUse{3545, "%d"}, // node check: errors
    FormatUse{3546, "%s"}, // record search, measured values, file dialogs
    FormatUse{3551, "%d"}, // invert levels: nodes
    FormatUse{3552, "%d"}, // invert levels: changes
    FormatUse{3553, "%d%d"}, // invert levels: changes, missing
    FormatUse{3554, "%s%d%s"}, // invert levels: type, number, field
    FormatUse{3555, "%s%d"}, // invert levels: type, number
    FormatUse{3557, "%d%d"}, // picture relocation: directories kept, missing pictures
    FormatUse{3558, "%s"}, // balancing
    FormatUse{3561, "%s%d"}, // event checks: target type, number
    FormatUse{3563, "%d%d"}, // network-parameter pages: page, pages
    FormatUse{3566, "%f%f%ld%f%f"}, // consumption profiles and values
    FormatUse{3568, "%s"}, // a third switch on a cable: the cable
    FormatUse{3572, "%d%d"}, // balancing
    FormatUse{3576, "%d"}, // layer migration: record count
    FormatUse{3582, "%s%s%s"}, // program information: memory status, picture memory, all pictures
    FormatUse{3583, "%d"}, // elements on deleted or orphaned projects: count
    FormatUse{3584, "%s%s"}, // parallel copy: field, type
    FormatUse{3587, "%s"}, // objects marked by the table filter: count
    FormatUse{3588, "%s%s%f"}, // node too near: node, other object, tolerance
    FormatUse{3589, "%s"}, // record search, measured values, file dialogs
    FormatUse{3590, "%s"}, // objects hidden by the sub-network filter: count
    FormatUse{3591, "%s"}, // records of unloaded element types: count
    FormatUse{3592, "%s"}, // objects hidden at the scale: count
    FormatUse{3594, "%s"}, // hidden picture layers: count
    FormatUse{3595, "%s"}, // layer migration: element type
    FormatUse{3596, "%s"}, // no configuration there: path
    FormatUse{3602, "%ld%s"}, // insert a network: records, path
    FormatUse{3604, "%d%s%d%d%s%s%s"}, // pipes of a node differ: node number, node, pipes, column, values
    FormatUse{3605, "%s%s%d%d"}, // shapefile import: bytes left: file, second file, shapes read, skipped
    FormatUse{3606, "%s"}, // node reduction: missing match field
    FormatUse{3608, "%s%s"}, // rule check: rule, reason
    FormatUse{3610, "%s%d%s%d"}, // node reduction: protected object and referencing object
    FormatUse{3611, "%s%d"}, // node reduction: node kept
    FormatUse{3613, "%s%d%s%d"}, // node reduction: links not merged
    FormatUse{3614, "%s%d%s%d"}, // node reduction: removed link and node
    FormatUse{3615, "%s%d"}, // bend reduction: removed bend
    FormatUse{3617, "%d"}, // coordinate system that does not exist: its number
    FormatUse{3618, "%d"}, // geographic network to UTM: the zone
    FormatUse{3619, "%d%d"}, // geographic view over two UTM zones: both zones
    FormatUse{3621, "%d%d"}, // catalogue list with a filter: shown entries, record count
    FormatUse{3623, "%s"}, // catalogue dialog without backup: table path
    FormatUse{3624, "%s%s"}, // catalogue restore failed: backup, table
    FormatUse{3625, "%d"}, // simulation, steps with limit violations: count
    FormatUse{3628, "%s%d%f%s%s%d%f%f%s%s%s"}, // house check failed
    FormatUse{3629, "%s%d%f%s%s%d%f%s%s"}, // house check met
    FormatUse{3630, "%s%d%d"}, // house check: calculation failed
    FormatUse{3631, "%s%ld"}, // rules pass: rule type and number
    FormatUse{3632, "%s%d%d"}, // event step: type, number, seconds
    FormatUse{3633, "%s"}, // file locked by another program: path
    FormatUse{3640, "%s%d"}, // house check: no node
    FormatUse{3641, "%s"}, // unknown tank type: the type
    FormatUse{3642, "%s"}, // event dialog: field unit
    FormatUse{3643, "%s%d%s%d"}, // house without node: type, number, meter type, number
    FormatUse{3644, "%s%s"}, // copy the configuration: current and new directory
    FormatUse{3645, "%s%s"}, // switch the configuration: new and current directory
    FormatUse{3650, "%d%d%s"}, // pipe routes: count, first number, longest length
    FormatUse{3651, "%d"}, // pipe walk: current route number
    FormatUse{3652, "%d"}, // route renumbering: routes counted so far
    FormatUse{3656, "%d"}, // link reversal: selected links
    FormatUse{3657, "%d"}, // link reversal: reversed
    FormatUse{3658, "%d"}, // link reversal: failed
    FormatUse{3662, "%s%s%d"}, // flap type without curve: type, object name, number
    FormatUse{3663, "%s%d"}, // tank above HMAX: type, number
    FormatUse{3664, "%s%d"}, // tank below 0: type, number
    FormatUse{3665, "%s%d"}, // node reduction: parallels would result at node
    FormatUse{3667, "%s"}, // shortest paths: on-pipe objects not loaded
    FormatUse{3671, "%d%s%s%s"}, // parallel copy: pipes, layer three times
    FormatUse{3672, "%d"}, // layer properties: objects on the layer
    FormatUse{3673, "%s"}, // layer properties: the default element type
    FormatUse{3674, "%s"}, // fire-flow dialog: all objects of the type
    FormatUse{3675, "%s"}, // fire-flow dialog: the selected objects of the type
    FormatUse{3676, "%d%s%d"}, // house check progress
    FormatUse{3678, "%s%d"}, // node reduction: deleted parallel link
    FormatUse{3681, "%s%s"}, // configuration directory in use: directory, holder
    FormatUse{3685, "%s%s%s"}, // bend onto node: end text, link, node
    FormatUse{3686, "%s%s"}, // consumption profiles and values
    FormatUse{3687, "%ld"}, // balancing
    FormatUse{3689, "%s%d%s%d"}, // assignment protocol: object, target
    FormatUse{3691, "%f%s%d"}, // flow-threshold line: value, flow unit, entry number
    FormatUse{3692, "%s%d%s"}, // event dialog: event, number, target type
    FormatUse{3693, "%ld%s%s%f%s%s%f%s"}, // largest draw of the nodes
    FormatUse{3694, "%f%f"}, // house check: pressure limit
    FormatUse{3695, "%f%d%d%s%f"}, // fire-flow check: limit, low nodes, lowest node number and name, its pressure
    FormatUse{3697, "%d"}, // elements on orphaned projects: count
    FormatUse{3699, "%s%ld"}, // consumption profiles and values
    FormatUse{3700, "%f"}, // balancing: a value scaled by its area's factor
    FormatUse{3701, "%s%d"}, // record search, measured values, file dialogs
    FormatUse{3702, "%ld%s%ld"}, // balancing
    FormatUse{3703, "%ld%s%s"}, // balancing
    FormatUse{3704, "%f%f%d%f"}, // consumption profiles and values
    FormatUse{3705, "%f%f"}, // consumption profiles and values
    FormatUse{3706, "%s%f"}, // consumption profiles and values
    FormatUse{3707, "%ld%s"}, // nodes without a fixed pressure: count, first names
    FormatUse{3708, "%ld%s"}, // drawing nodes without a pipe: count, first names
    FormatUse{3709, "%ld%s"}, // nodes below vacuum: count, first names
    FormatUse{3712, "%s"}, // value too large for its column: object, field, value
    FormatUse{3714, "%lf%ld%lf"}, // consumption distribution
    FormatUse{3719, "%f"}, // consumption profiles and values
    FormatUse{3720, "%f%s%ld%f"}, // consumption profiles and values
    FormatUse{3721, "%ld%lf%ld%lf"}, // consumption distribution
    FormatUse{3722, "%s%d%ld"}, // consumption distribution
    FormatUse{3723, "%s%d%ld"}, // consumption distribution
    FormatUse{3724, "%s"}, // field-list editor: the selected field
    FormatUse{3728, "%s"}, // field-list editor: the selected field's unit
    FormatUse{3731, "%ld%s"}, // balancing
    FormatUse{3732, "%d%d"}, // record search, measured values, file dialogs
    FormatUse{3733, "%ld"}, // balancing
    FormatUse{3736, "%d"}, // watch folder auto-start countdown: seconds
    FormatUse{3738, "%ld%ld%s"}, // archive rows taken over: record, count, table
    FormatUse{3740, "%ld%ld"}, // balancing
    FormatUse{3742, "%s"}, // not a user access list file: path
    FormatUse{3743, "%s"}, // user access list progress: reading or writing
    FormatUse{3748, "%s%ld%s"}, // paste log: type, number, name
    FormatUse{3749, "%s"}, // network main file not dBASE: path
    FormatUse{3759, "%s%d"}, // node flagged by the thermal balancing: type, number
    FormatUse{3760, "%s%d"}, // node with heat or flow and no heat exchanger: type, number
    FormatUse{3761, "%ld%lf%s%s"}, // balancing
    FormatUse{3763, "%s%d"}, // unknown layer of an object: object, number
    FormatUse{3765, "%s%s"}, // assignment to pipes: node joined with a pipe end node
    FormatUse{3766, "%s%s"}, // house assignment: pipe split, new part
    FormatUse{3767, "%s%d"}, // assignment protocol: object without pipe
    FormatUse{3768, "%s%d"}, // assignment protocol: new object
    FormatUse{3769, "%s%d%s%d"}, // assignment protocol: object, pipe
    FormatUse{3772, "%s"}, // meters by address: network
    FormatUse{3773, "%s"}, // consumption distribution
    FormatUse{3774, "%s"}, // spatial distribution: network
    FormatUse{3775, "%s"}, // assignment to pipes: protocol heading, network name
    FormatUse{3776, "%s"}, // network log: network opened
    FormatUse{3777, "%s"}, // title of the network note file: network name
    FormatUse{3778, "%s"}, // record search, measured values, file dialogs
    FormatUse{3779, "%d%s%s%s%d"}, // node created for a free end: node, name, end, link type, record
    FormatUse{3782, "%d%s%s%s%d"}, // free end connected: node, name, end, link type, record
    FormatUse{3783, "%s%d"}, // free end without coordinates: link type, record
    FormatUse{3786, "%ld%s"}, // largest draw of the nodes
    FormatUse{3787, "%f%s"}, // largest draw of the nodes
    FormatUse{3788, "%ld%s%f%f"}, // largest draw of the nodes
    FormatUse{3790, "%ld%s%f"}, // largest draw of the nodes
    FormatUse{3793, "%s%d%f%s"}, // largest draw of the nodes
    FormatUse{3794, "%d"}, // largest draw of the nodes
    FormatUse{3795, "%ld%s%f%s"}, // largest draw of the nodes
    FormatUse{3797, "%ld%s"}, // flow paths: start node number and name
    FormatUse{3798, "%s%d%d%f%f"}, // pipe classes: indent, count, limit, length, share
    FormatUse{3799, "%s%d%d%f%f"}, // pipe classes: indent, count, limit, length, share
    FormatUse{3800, "%s%d%f%f"}, // pipe classes: indent, count, length, cost
    FormatUse{3801, "%s%s%f%s%f"}, // flow paths: indent, path, flow, unit, share
    FormatUse{3802, "%f%s"}, // flow paths: start flow and unit
    FormatUse{3803, "%s"}, // flow paths: feed node name
    FormatUse{3805, "%s"}, // flow paths: feed node name
    FormatUse{3806, "%f"}, // pipe classes: cost
    FormatUse{3807, "%d"}, // largest draw of the nodes
    FormatUse{3808, "%s%f%s"}, // largest draw of the nodes
    FormatUse{3810, "%f%s"}, // largest draw of the nodes
    FormatUse{3812, "%s"}, // show-object button of messages: object reference
    FormatUse{3814, "%ld"}, // kernel status line: iteration limit reached
    FormatUse{3815, "%ld"}, // kernel status line: too many switchings, the limit
    FormatUse{3816, "%d%d%d"}, // consumption distribution
    FormatUse{3817, "%ld"}, // kernel status line: new sub-network formation
    FormatUse{3822, "%d%d%s%d%d"}, // layer status: boundary errors twice, calculation state, nodes, sub-networks
    FormatUse{3823, "%d%d%f%s%d"}, // unsupplied nodes
    FormatUse{3824, "%s"}, // counting the uses of a catalogue key: element type
    FormatUse{3825, "%s%d"}, // catalogue entry in use: key, element count
    FormatUse{3826, "%d"}, // house assignment: house nodes converted
    FormatUse{3827, "%s"}, // SDF import: the catalogue tables of the file
    FormatUse{3828, "%f%d"}, // fire-water sizing stops at the largest type: its diameter, pipes breaking a limit
    FormatUse{3831, "%d"}, // layer status: calculation error number
    FormatUse{3832, "%d%s"}, // layer window drop: object count, layer title
    FormatUse{3833, "%s%s%s"}, // house node replaced: node, target, node
    FormatUse{3834, "%s%s"}, // pipe between supply and return: start node, end node
    FormatUse{3835, "%d"}, // house check: trials
    FormatUse{3836, "%s"}, // old-format reference: its text
    FormatUse{3838, "%d"}, // house connections repaired while reading: count
    FormatUse{3839, "%s%d%s"}, // circular relation: type, object, path
    FormatUse{3841, "%s"}, // profile record dialog: validity text
    FormatUse{3844, "%s%s"}, // profile family check: weekday prefix, overlapping days
    FormatUse{3845, "%s%s"}, // profile family check: weekday prefix, days not covered
    FormatUse{3846, "%s"}, // profile family check: kinds of day without dates twice
    FormatUse{3847, "%s"}, // profile family check: kinds of day without an undated record
    FormatUse{3851, "%s"}, // consumption profiles and values
    FormatUse{3852, "%s"}, // gas load profiles being loaded: weekday name
    FormatUse{3855, "%d%s"}, // consumption distribution
    FormatUse{3856, "%s%s%g%s"}, // transformer voltage question: field, transformer, value, unit
    FormatUse{3857, "%s%s%s%s"}, // transformer correction factor question: transformer, field, value, unit
    FormatUse{3858, "%s"}, // transformer rated voltages question: transformer
    FormatUse{3860, "%s%s"}, // simulation title: start, end
    FormatUse{3861, "%s%d"}, // protocol texts
    FormatUse{3865, "%s"}, // object of a PID word unknown or deleted: its ID
    FormatUse{3868, "%d%s"}, // multiple drop: count, target
    FormatUse{3869, "%d"}, // paste question: object count
    FormatUse{3871, "%s%ld%s"}, // paste log: type, number, identifier
    FormatUse{3873, "%d"}, // measuring points without value: count
    FormatUse{3882, "%s"}, // chart panel: wide-panel arrows
    FormatUse{3883, "%d%d"}, // chart panel: line number, count
    FormatUse{3885, "%d%s"}, // deleting a chart line: number, field
    FormatUse{3895, "%s"}, // time chart pick: element type
    FormatUse{3896, "%s"}, // time chart without points: object or type
    FormatUse{3898, "%s"}, // assignment to pipes: bend sorting, pipe type
    FormatUse{3907, "%s"}, // directory not reachable: path
    FormatUse{3908, "%s%s"}, // directory not reachable, mount point missing: path, mount point
    FormatUse{3910, "%s%d%s%s"}, // imported identifier replaced: type, record, old, new
    FormatUse{3911, "%s%s"}, // setting invalid: name, value
    FormatUse{3914, "%d"}, // export of the selection: selected objects
    FormatUse{3917, "%s%s"}, // time chart title from archive data: first and last date
    FormatUse{3918, "%s%g%s"}, // network parameter out of range: field, value, unit
    FormatUse{3920, "%s"}, // edit menu: select-all title, object word
    FormatUse{3924, "%s%s%s%s%s"}, // target set: object, target, field, value, unit
    FormatUse{3927, "%s%s"}, // rule target: rule, field
    FormatUse{3928, "%s%s"}, // rule target: rule, target name
    FormatUse{3931, "%s%s%s%ld%s%ld"}, // target set twice: field, target, first and second setter
    FormatUse{3933, "%s"}, // configuration not replaced: directory
    FormatUse{3935, "%s"}, // balancing
    FormatUse{3936, "%s%d"}, // house and meter results: meter not renewed, type and number
    FormatUse{3991, "%s"}, // profile chart title: network
    FormatUse{3992, "%s%s"}, // time chart title: network, type
    FormatUse{3994, "%s"}, // time chart without marked objects: type
    FormatUse{3995, "%s"}, // chart definition without a line of the window type
    FormatUse{5010, "%d%s"}, // consumption distribution
    FormatUse{5011, "%d%s"}, // consumption distribution
    FormatUse{5012, "%d%s"}, // consumption distribution
    FormatUse{5013, "%s%d"}, // consumption distribution
    FormatUse{5014, "%s%ld"}, // collected messages, first object: type, number
    FormatUse{5015, "%d"}, // limit violations: count
    FormatUse{5016, "%d%s"}, // faulty objects: count, type
    FormatUse{5017, "%d%s"}, // fixed nodes without object: count, type
    FormatUse{5018, "%d%g%s"}, // calculation summary: sub-networks, total flow, flow unit
    FormatUse{5019, "%ld"}, // balancing
    FormatUse{5020, "%ld"}, // balancing
    FormatUse{5021, "%d"}, // measuring points without target: count
    FormatUse{5022, "%d"}, // measuring points, target off: count
    FormatUse{5023, "%d"}, // measuring points not applied: count
    FormatUse{5024, "%d"}, // measuring points without name: count
    FormatUse{5025, "%d%s"}, // rules applied: count, type name
    FormatUse{5026, "%s%d%s%d"}, // tank switch: tank type, number, object type, number
    FormatUse{5027, "%s"}, // old-format reference: its text
    FormatUse{5028, "%ld%ld"}, // kernel status line: same sub-network again, call count and sub-network
    FormatUse{5029, "%s%d%s%d%s%d"}, // chain of a pipe holding an object of another manager: object, pipe, other object
    FormatUse{5030, "%d"}, // duplicate nodes deleted: count
    FormatUse{5031, "%d"}, // unresolved references: count
    FormatUse{5032, "%d"}, // loops deleted: count
    FormatUse{5033, "%d"}, // unsuitable references: count
    FormatUse{5035, "%s%d%s"}, // unsuitable client kind question: type, record, client type
    FormatUse{6201, "%s"}, // fault-node line of the short-circuit target: node name
    FormatUse{6202, "%s"}, // fault-node line of the short-circuit target: node name
    FormatUse{7790, "%s%d%s"}, // consumption distribution
    FormatUse{8011, "%ld"}, // balancing
    FormatUse{8018, "%s"}, // balancing
    FormatUse{8019, "%s"}, // balancing
    FormatUse{8021, "%s"}, // definitions report: short tag
    FormatUse{8022, "%d"}, // definitions report: object count
    FormatUse{8023, "%s%c"}, // table menu entry: type name, file letter
    FormatUse{9641, "%s"}, // project table not read whole and not saved: path
    FormatUse{9642, "%s%ld"}, // table not written at close: path, records
    FormatUse{9643, "%s%s"}, // damaged file kept: path, copy
    FormatUse{9644, "%s"}, // damaged file not kept: path
    FormatUse{9645, "%s"}, // tables not compacted: names
    FormatUse{9646, "%d"}, // heat-exchanger move stopped: pipes moved
    FormatUse{15479, "%g%g%g"}, // regulator opens, calculation-log entry: PV, PS, outlet flow
};

} // namespace

std::span<const FormatUse> FormatUses()
{
    return kFormatUses;
}

} // namespace res
