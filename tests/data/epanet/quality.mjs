// Runs the hydraulics and the water quality of a network with epanet-js and
// prints "T <seconds> <node id> <quality>" for every node at every
// reporting time (the quality kind and the times come from the .inp file).
// Usage: node quality.mjs <file.inp>
import { Project, Workspace, NodeProperty, CountType } from "epanet-js";
import fs from "fs";

const ws = new Workspace();
await ws.loadModule();
const model = new Project(ws);
ws.writeFile("net.inp", fs.readFileSync(process.argv[2]));
model.open("net.inp", "report.rpt", "out.bin");
model.solveH();
model.openQ();
model.initQ(0);
const nodes = model.getCount(CountType.NodeCount);
let step = 0;
do {
    const t = model.runQ();
    for (let i = 1; i <= nodes; ++i)
        console.log("T", t, model.getNodeId(i), model.getNodeValue(i, NodeProperty.Quality).toPrecision(12));
    step = model.nextQ();
} while (step > 0);
model.closeQ();
model.close();
