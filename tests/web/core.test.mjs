// web/core.js over the built module (tovan-core.mjs and .wasm), under
// Node's own test runner: what the page gets from each call.
//   node --test tests/web/core.test.mjs   (TOVAN_MODULE_DIR: the module's folder,
//   build-web/module by default)
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { test } from "node:test";
import { fileURLToPath, pathToFileURL } from "node:url";

import { loadCore } from "../../web/core.js";

// The web preset's module, unless TOVAN_MODULE_DIR names another.
const moduleDir =
  process.env.TOVAN_MODULE_DIR ?? fileURLToPath(new URL("../../build-web/module", import.meta.url));

async function freshCore() {
  const folder = pathToFileURL(moduleDir + "/");
  const factory = (await import(new URL("tovan-core.mjs", folder).href)).default;
  return loadCore(folder, { factory, wasmBinary: readFileSync(new URL("tovan-core.wasm", folder)) });
}

test("the version and the table of sections", async () => {
  const core = await freshCore();
  assert.equal(core.version(), "1.0.0");
  assert.deepEqual(
    core.sections().map(({ id, name, title, reads }) => [id, name, title, reads.m, reads.parts, reads.n]),
    [
      ["V", "V", "Vm,n", true, false, true],
      ["VR", "VR", "VRm,n", true, false, true],
      ["P", "P", "Pn", false, false, true],
      ["PR", "PR", "PRm,n1..nk", true, true, false],
      ["C", "C", "Cm,n", true, false, true],
      ["CR", "CR", "CRm,n", true, false, true],
      ["Row", "row", "Binomi de Newton", false, false, true],
    ],
  );
});

test("a press of each section shows its count and its exact value", async () => {
  const core = await freshCore();
  const cases = [
    ["V", { m: "5", n: "2" }, " 20", "20"],
    ["VR", { m: "3", n: "4" }, " 81", "81"],
    ["P", { n: "5" }, " 120", "120"],
    ["PR", { m: "4", parts: ["2", "2"] }, " 6", "6"],
    ["C", { m: "5", n: "2" }, " 10", "10"],
    ["CR", { m: "3", n: "2" }, " 6", "6"],
    // The whole count below 1E+15, not the double's rounding.
    ["C", { m: "83", n: "71" }, " 96851050941060", "96851050941060"],
    ["VR", { m: "10", n: "15" }, " 1E+15", "1000000000000000"],
    ["P", { n: "170" }, " 7.25741561530799E+306", null],
  ];
  for (const [id, texts, shown, exact] of cases) {
    const press = core.press(id, texts);
    assert.equal(press.ok, true, `${id} ${JSON.stringify(texts)}`);
    assert.equal(press.cause, "None");
    assert.equal(press.warning, null);
    assert.equal(press.shown, shown);
    if (exact) assert.equal(press.exact, exact);
    else assert.equal(press.exact.length, 307); // 170! has 307 digits
    assert.equal(press.rowListed, false);
  }
});

test("a warning leaves the box's earlier text, with its cause and the section's words", async () => {
  const core = await freshCore();
  assert.equal(core.press("P", { n: "5" }).shown, " 120");
  const cases = [
    ["P", { n: "171" }, "DoubleRange", "Pn", "n ha de ser un enter positiu", " 120", "120"],
    ["P", { n: "x" }, "Operands", "Pn", "n ha de ser un enter positiu", " 120", "120"],
    ["V", { m: "3", n: "5" }, "Operands", "Vm,n", "m i n han de ser enters positius\n i m>n", "", ""],
    ["V", { m: "32767", n: "1" }, "IntegerStep", "Vm,n", "m i n han de ser enters positius\n i m>n", "", ""],
    ["PR", { m: "5", parts: ["2", "2"] }, "Operands", "PRm,n1..nk",
      "m,n1..nk han de ser enters positius\n i  n1+..+nk = m", "", ""],
    ["Row", { n: "-1" }, "Operands", "Binomi de Newton", "n ha de ser un enter positiu", "", ""],
  ];
  for (const [id, texts, cause, title, message, shown, exact] of cases) {
    const press = core.press(id, texts);
    assert.equal(press.ok, false, `${id} ${JSON.stringify(texts)}`);
    assert.equal(press.cause, cause);
    assert.deepEqual(press.warning, { title, message });
    assert.equal(press.shown, shown);
    assert.equal(press.exact, exact);
  }
  assert.throws(() => core.press("X", { n: "1" }), TypeError);
});

test("whether a box still shows the count of the operands its boxes hold", async () => {
  const core = await freshCore();
  core.press("C", { m: "5", n: "2" });
  // Another section's request overwrites the shared operands, not C's box.
  core.press("V", { m: "7", n: "3" });
  assert.equal(core.showsCurrent("C", " 10", { m: "5", n: "2" }), true);
  assert.equal(core.showsCurrent("C", " 10", { m: " 5", n: "2\n" }), true);
  assert.equal(core.showsCurrent("C", " 10", { m: "6", n: "2" }), false);
  assert.equal(core.showsCurrent("C", " 11", { m: "5", n: "2" }), false);
  assert.equal(core.showsCurrent("P", "", { n: "5" }), false);
  assert.equal(core.calculation("C", " 10", { m: "6", n: "2" }), null);
  assert.equal(core.calculationText("C", " 11", { m: "5", n: "2" }), null);
  assert.deepEqual(core.arrangements("C", " 10", { m: "6", n: "2" }, 0, 5), []);
});

test("the binomial row, its lines and its tables", async () => {
  const core = await freshCore();
  assert.equal(core.rowHeightTwips(), null);
  const press = core.press("Row", { n: "4" });
  assert.equal(press.ok, true);
  // Five lines of 225 twips.
  assert.equal(core.rowHeightTwips(), 1125);
  assert.equal(press.rowListed, true);
  assert.equal(core.rowLength(), 5);
  assert.deepEqual(core.rowLines(1, 2), [
    { index: 1, text: " 1       4", count: "4", exact: "4" },
    { index: 2, text: " 2       6", count: "6", exact: "6" },
  ]);
  assert.deepEqual(core.rowLines(4, 10).map((line) => line.index), [4]);
  assert.equal(core.rowTable(false), "0\t1\n1\t4\n2\t6\n3\t4\n4\t1\n");
  assert.equal(core.rowTable(true, [3, 4]), "3\t4\n4\t1\n");
  assert.equal(core.rowHasExactCounts(), true);
  // A refused operand leaves the list as it was.
  assert.equal(core.press("Row", { n: "abc" }).rowListed, false);
  assert.equal(core.rowLength(), 5);
  // Row 1030 fails part way: its lines stop short, each with its exact count.
  const partWay = core.press("Row", { n: "1030" });
  assert.equal(partWay.cause, "DoubleRange");
  assert.equal(partWay.rowListed, true);
  assert.ok(core.rowLength() > 0 && core.rowLength() < 1031, String(core.rowLength()));
  assert.equal(core.rowLines(1, 1)[0].exact, "1030");
  assert.equal(core.showsCurrent("Row", "", { n: "1030" }), false);
  // The row of 170 is whole; that of 1000 stops where the falling product
  // 1000·999···897 of its line 104 passes 1.8E+308.
  assert.equal(core.press("Row", { n: "170" }).ok, true);
  assert.equal(core.rowLength(), 171);
  assert.equal(core.rowHeightTwips(), 6 * 225);
  // The index, six blanks, then the count with its own leading blank.
  assert.equal(core.rowLines(170, 1)[0].text, " 170       1");
  assert.equal(core.showsCurrent("Row", "", { n: "170" }), true);
  assert.equal(core.press("Row", { n: "1000" }).cause, "DoubleRange");
  assert.equal(core.rowLength(), 104);
});

test("the working and the arrangements in pages", async () => {
  const core = await freshCore();
  const shown = core.press("C", { m: "5", n: "2" }).shown;
  assert.deepEqual(core.calculation("C", shown, { m: "5", n: "2" }), {
    lines: [
      "C5,2 = 5! / (2!·3!) = 5·4 / 2! = 20 / 2 = 10",
      "",
      "Les 10 agrupacions, en l'ordre del diccionari:",
    ],
    arrangementsTotal: "10",
    arrangementsListed: true,
  });
  assert.deepEqual(core.arrangements("C", shown, { m: "5", n: "2" }, 0, 3), [
    "1. {a, b}",
    "2. {a, c}",
    "3. {a, d}",
  ]);
  assert.deepEqual(core.arrangements("C", shown, { m: "5", n: "2" }, 8, 5), ["9. {c, e}", "10. {d, e}"]);
  const text = core.calculationText("C", shown, { m: "5", n: "2" });
  assert.ok(text.startsWith("C5,2 = 5! / (2!·3!) = 5·4 / 2! = 20 / 2 = 10\n\nLes 10 agrupacions"), text);
  assert.ok(text.endsWith("\n9. {c, e}\n10. {d, e}\n"), text);
  assert.equal(text.split("\n").length, 3 + 10 + 1);

  // P 12: counted, not listed by the window; a page of them all the same.
  const p12 = core.press("P", { n: "12" }).shown;
  assert.equal(p12, " 479001600");
  const calculation = core.calculation("P", p12, { n: "12" });
  assert.equal(calculation.arrangementsTotal, "479001600");
  assert.equal(calculation.arrangementsListed, false);
  assert.equal(
    calculation.lines.at(-1),
    "Hi ha 479001600 agrupacions: com que en passen de 10000, no es llisten.",
  );
  assert.deepEqual(core.arrangements("P", p12, { n: "12" }, 0, 2), ["1. abcdefghijkl", "2. abcdefghijlk"]);
  // The next page goes on; one before it, or of another count, starts again.
  assert.deepEqual(core.arrangements("P", p12, { n: "12" }, 2, 1), ["3. abcdefghikjl"]);
  assert.deepEqual(core.arrangements("C", shown, { m: "5", n: "2" }, 9, 1), ["10. {d, e}"]);
  assert.deepEqual(core.arrangements("P", p12, { n: "12" }, 1, 1), ["2. abcdefghijlk"]);
  assert.equal(core.calculationText("P", p12, { n: "12" }).split("\n").length, calculation.lines.length + 1);

  // A line of the row: its working and its choices.
  core.press("Row", { n: "4" });
  const line = core.calculation("Row", "", { n: "4" }, 2);
  assert.equal(line.lines[0], "(a+b)⁴ = a⁴ + 4a³b + 6a²b² + 4ab³ + b⁴");
  assert.equal(line.arrangementsTotal, "6");
  assert.deepEqual(core.arrangements("Row", "", { n: "4" }, 5, 10, 2), ["6. {3, 4}: a a b b → a²b²"]);
  assert.equal(core.calculation("Row", "", { n: "4" }).arrangementsTotal, null);
});

test("every digit of a count, without a press", async () => {
  const core = await freshCore();
  core.press("P", { n: "5" });
  const exact = core.exactCount("P", { n: "32767" });
  assert.equal(exact.ok, true);
  assert.equal(exact.exact.length, 133730);
  // 32767! ends in 6553 + 1310 + 262 + 52 + 10 + 2 = 8189 zeros.
  assert.match(exact.exact, /[1-9]0{8189}$/);
  assert.deepEqual(core.exactCount("C", { m: "1000", n: "0" }), {
    exact: "",
    ok: false,
    cause: "Operands",
    warning: { title: "Cm,n", message: "m i n han de ser enters positius\n i m>n" },
  });
  assert.equal(core.exactCount("PR", { m: "4", parts: ["2", "2"] }).exact, "6");
  assert.equal(core.exactCount("Row", { n: "4" }), null);
  // The calculators stay as they were.
  assert.equal(core.showsCurrent("P", " 120", { n: "5" }), true);
});

test("the parts list: Enter, picking, the questions and their answers", async () => {
  const core = await freshCore();
  assert.deepEqual(core.parts(), { lines: [], editText: "", editIndex: -1, change: null, question: null });
  assert.deepEqual(core.enter("  "), { lines: [], editText: "  ", editIndex: -1, change: null, question: null });
  assert.deepEqual(core.enter("2").change, { kind: "Added", part: "2" });
  assert.deepEqual(core.enter('a"b\\c').lines, ["2", 'a"b\\c']);
  // A zero byte cannot end the line early.
  assert.deepEqual(core.enter("x\0y").lines, ["2", 'a"b\\c', "x\uFFFDy"]);
  core.pick(2);
  core.edited("");
  core.answer(true);
  // Picking a line puts its text in the field; Enter replaces it.
  assert.deepEqual(core.pick(1), { lines: ["2", 'a"b\\c'], editText: 'a"b\\c', editIndex: 1, change: null, question: null });
  assert.deepEqual(core.enter("3"), {
    lines: ["2", "3"],
    editText: "",
    editIndex: -1,
    change: { kind: "Replaced", part: "3" },
    question: null,
  });
  // PR reads the list when the page gives no parts of its own.
  assert.equal(core.press("PR", { m: "5" }).shown, " 10");
  // Emptying a picked line's field asks; No keeps the line.
  core.pick(0);
  const asked = core.edited("");
  assert.deepEqual(asked.question, { kind: "RemovePart", part: "2" });
  assert.deepEqual(asked.lines, ["2", "3"]);
  assert.deepEqual(core.answer(false), { lines: ["2", "3"], editText: "", editIndex: -1, change: null, question: null });
  // Yes removes it.
  core.pick(0);
  assert.equal(core.edited("").question.kind, "RemovePart");
  assert.deepEqual(core.answer(true), { lines: ["3"], editText: "", editIndex: -1, change: { kind: "Removed", part: "2" }, question: null });
  // A field typed into without a picked line asks nothing.
  assert.equal(core.edited("").question, null);
  // Emptying the list asks; an answer with no question waiting does nothing.
  assert.deepEqual(core.emptyList().question, { kind: "EmptyList", part: "" });
  assert.deepEqual(core.answer(true), { lines: [], editText: "", editIndex: -1, change: { kind: "Emptied", part: "" }, question: null });
  assert.deepEqual(core.answer(true).lines, []);
  assert.equal(core.emptyList().question, null);
  // PR's count kept its parts: the box shows it while the list holds them.
  assert.equal(core.showsCurrent("PR", " 10", { m: "5" }), false);
  assert.equal(core.showsCurrent("PR", " 10", { m: "5", parts: ["2", "3"] }), true);
});

// The page's Content-Security-Policy forbids eval: neither the module nor
// core.js may make code from strings (embind would).
test("the core loads and answers where code cannot be made from strings", () => {
  const script = `
    import { readFileSync } from "node:fs";
    import { loadCore } from ${JSON.stringify(new URL("../../web/core.js", import.meta.url).href)};
    let blocked = false;
    try { new Function("return 1"); } catch { blocked = true; }
    const folder = ${JSON.stringify(pathToFileURL(moduleDir + "/").href)};
    const factory = (await import(folder + "tovan-core.mjs")).default;
    const core = await loadCore(folder, { factory, wasmBinary: readFileSync(new URL("tovan-core.wasm", folder)) });
    console.log(JSON.stringify([blocked, core.press("C", { m: "52", n: "5" }).shown]));`;
  const output = execFileSync(
    process.execPath,
    ["--disallow-code-generation-from-strings", "--input-type=module", "-e", script],
    { encoding: "utf8" },
  );
  assert.deepEqual(JSON.parse(output), [true, " 2598960"]);
});
