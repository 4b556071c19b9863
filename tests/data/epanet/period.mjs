// Runs the hydraulics of a network over its period with epanet-js and
// prints "T <seconds> <node id> <head> <pressure>" for every node at every
// hydraulic time (the units of the .inp file).
// Usage: node period.mjs <file.inp>
import { Project, Workspace, NodeProperty, CountType, InitHydOption } from "epanet-js";
import fs from "fs";

const ws = new Workspace();
await ws.loadModule();
const model = new Project(ws);
ws.writeFile("net.inp", fs.readFileSync(process.argv[2]));
model.open("net.inp", "report.rpt", "out.bin");
model.openH();
model.initH(InitHydOption.NoSave);
const nodes = model.getCount(CountType.NodeCount);
let step = 0;
do {
    const t = model.runH();
    for (let i = 1; i <= nodes; ++i)
        console.log("T", t, model.getNodeId(i), model.getNodeValue(i, NodeProperty.Head).toPrecision(12),
                    model.getNodeValue(i, NodeProperty.Pressure).toPrecision(12));
    step = model.nextH();
} while (step > 0);
model.closeH();
model.close();
