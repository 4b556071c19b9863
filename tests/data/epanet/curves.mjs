// Opens a network with epanet-js and prints "C id x y" for every point of
// every curve; the exit code is EPANET's error code when the file is refused.
// Usage: node curves.mjs <file.inp>
import { Project, Workspace, CountType } from "epanet-js";
import fs from "fs";

const ws = new Workspace();
await ws.loadModule();
const model = new Project(ws);
ws.writeFile("net.inp", fs.readFileSync(process.argv[2]));
try {
    model.open("net.inp", "report.rpt", "out.bin");
} catch (e) {
    console.log("E", String(e.message || e));
    process.exit(1);
}
const curves = model.getCount(CountType.CurveCount);
for (let i = 1; i <= curves; ++i) {
    const id = model.getCurveId(i);
    const n = model.getCurveLenth ? model.getCurveLenth(i) : model.getCurveLen(i);
    for (let p = 1; p <= n; ++p) {
        const v = model.getCurveValue(i, p);
        console.log("C", id, v.x.toPrecision(12), v.y.toPrecision(12));
    }
}
model.close();
