// The calculators' core in the page: the same C++ core as the window's,
// compiled to WebAssembly (tovan-core.mjs and tovan-core.wasm), behind
// plain JavaScript objects. The module has one entry point that answers in
// JSON; this file makes the calls and parses the answers, so that the page
// sees objects and never the module itself.
//
// Every method but loadCore is synchronous: the page awaits loadCore once
// and then calls the calculators as the window's handlers do.

/**
 * A section of the window, as the table of sections has it.
 * @typedef {"V"|"VR"|"P"|"PR"|"C"|"CR"|"Row"} SectionId
 */

/**
 * @typedef {object} Section
 * @property {SectionId} id
 * @property {string} name    tovan-count's name of the section ("V", …, "row")
 * @property {string} title   the title of its warning ("Vm,n", "Binomi de Newton")
 * @property {{m: boolean, parts: boolean, n: boolean}} reads
 *   which operands its request reads (in the order m, parts, n)
 */

/**
 * The texts of a section's input boxes. A section reads only its own (see
 * Section.reads); the others may be left out.
 * @typedef {object} OperandTexts
 * @property {string} [m]
 * @property {string} [n]
 * @property {string[]} [parts]  PR's lines; left out, the parts list that
 *   this core keeps (see PartsList) is read, as the window reads its box
 */

/**
 * A warning, in the section's words.
 * @typedef {object} Warning
 * @property {string} title    the dialog's title, e.g. "Cm,n"
 * @property {string} message  its text; a line break is "\n"
 */

/**
 * What a press of "=" (or "Ok>") leaves.
 * @typedef {object} Press
 * @property {boolean} ok          no warning
 * @property {string} shown        the result box's text: the new count, or
 *   after a warning the earlier text (empty if it never showed one), as in the window
 * @property {string} exact        the exact value of the shown count ("" when none)
 * @property {"None"|"Operands"|"IntegerStep"|"DoubleRange"} cause
 *   what refused the request ("None" when ok)
 * @property {Warning|null} warning  the section's warning, or null when ok
 * @property {boolean} rowListed   Row only: the list was emptied and listed
 *   anew (after a warning part way, its lines stop short); false for the
 *   other sections
 */

/**
 * A line of the binomial row's list.
 * @typedef {object} RowLine
 * @property {number} index   i of C(n,i)
 * @property {string} text    the line as the window's list shows it (index,
 *   alignment blanks, count)
 * @property {string} count   the coefficient's text as the line shows it
 * @property {string} exact   its exact value ("" when none)
 */

/**
 * What the window "Càlcul" shows of a count, without its arrangements.
 * @typedef {object} Calculation
 * @property {string[]} lines  the working, then (for a count that counts
 *   arrangements) a blank line and the heading of the arrangements, or the
 *   line that says how many there are and that they are not listed
 * @property {string|null} arrangementsTotal  how many arrangements (exact,
 *   in decimal digits), or null where none are counted (a row without a line)
 * @property {boolean} arrangementsListed  whether the window lists them
 *   (at most 10000): then arrangements() gives their lines, page by page
 */

/**
 * The parts list of PR and its edit field, as this core keeps them.
 * @typedef {object} PartsList
 * @property {string[]} lines      the parts as typed
 * @property {string} editText     the edit field's text
 * @property {number} editIndex    the picked line, -1 for none
 * @property {{kind: "Added"|"Replaced"|"Removed"|"Emptied", part: string}|null} change
 *   what the call changed in the lines (for the live region), or null
 * @property {{kind: "RemovePart"|"EmptyList", part: string}|null} question
 *   a question to ask with Yes and No before the call can go on ("part":
 *   the line to remove); the page words it, asks, and calls
 *   answer(yes). While a question waits, nothing has changed.
 */

/**
 * The calculators, loaded.
 * @typedef {object} Core
 * @property {() => string} version  the program's version, "1.0.0"
 * @property {() => Section[]} sections  every section, in the window's order
 * @property {(id: SectionId, texts: OperandTexts) => Press} press
 *   a press of the section's "=" ("Ok>" for "Row"); the calculators' state
 *   (OperandM, OperandN, Parts, what each box shows) is kept across presses
 *   as in the window
 * @property {(id: SectionId, boxText: string, now: OperandTexts) => boolean} showsCurrent
 *   whether the box (its text boxText; for "Row" pass "") still shows the
 *   count of the operands its boxes hold now: "Mostra el càlcul…" and
 *   "Copia el valor exacte" are offered only then
 * @property {(id: SectionId, texts: OperandTexts) => ({ok: boolean, exact: string, cause: string, warning: Warning|null})|null} exactCount
 *   the exact count of the operands with every digit, past the double
 *   range too (as tovan-count --exact: P 32767 has 133730 digits), without
 *   a press: the calculators' state stays as it is; a refused operand gives
 *   the section's warning (cause "Operands"); null for "Row"
 * @property {() => number} rowLength  how many lines the row's list holds
 * @property {() => number|null} rowHeightTwips  the list's height in twips
 *   as the latest "Ok>" sized it (room for min(n+1, 6) lines, as the
 *   window's list), or null while the design's height holds
 * @property {(first: number, count: number) => RowLine[]} rowLines
 *   the list's lines first … first+count-1 (fewer at the end)
 * @property {(exact: boolean, positions?: number[]) => string} rowTable
 *   the listed lines (those at positions, or all) as a tab-separated table,
 *   with the counts shown or the exact ones, as the window copies it
 * @property {() => boolean} rowHasExactCounts  every listed line has its exact value
 * @property {(id: SectionId, boxText: string, now: OperandTexts, rowLine?: number) => Calculation|null} calculation
 *   the working of the count the box shows (for "Row", of line rowLine of
 *   the row), or null when the box no longer shows the current count
 * @property {(id: SectionId, boxText: string, now: OperandTexts, first: number, count: number, rowLine?: number) => string[]} arrangements
 *   the numbered arrangement lines first+1 … first+count ("1. ab") of that
 *   count, in dictionary order; [] when none or not current. A page costs
 *   time in proportion to count when it begins at or after the previous
 *   page's end for the same count, and to first + count otherwise (a jump
 *   to the 10,000,000th of P 12: about 0.1 s); never the whole list; count
 *   is at most 100000
 * @property {(id: SectionId, boxText: string, now: OperandTexts, rowLine?: number) => string|null} calculationText
 *   the whole text of "Càlcul" (working and, when listed, every
 *   arrangement), one line per line ending in "\n": what is copied,
 *   printed and saved; null when not current
 * @property {() => PartsList} parts  the parts list as it stands
 * @property {(index: number) => PartsList} pick
 *   the user picked line index of the list (-1: none); its text goes to
 *   the edit field, as the window's combo box does
 * @property {(editText: string) => PartsList} enter
 *   Enter in the parts box with the edit field's text: a new last line,
 *   or the picked line replaced; an empty (or blank) field adds nothing
 * @property {(editText: string) => PartsList} edited
 *   the user changed the edit field's text (each keystroke, not the
 *   page's own setting of it): emptied on a picked line, it returns the
 *   question RemovePart
 * @property {() => PartsList} emptyList
 *   "Buida la llista": returns the question EmptyList (nothing when the
 *   list is already empty)
 * @property {(yes: boolean) => PartsList} answer
 *   the answer to the question that the latest call returned; the
 *   operation then goes on as the window's does after its message box
 */

/**
 * Loads the core from baseUrl (the folder, ending in "/", that holds
 * tovan-core.mjs and tovan-core.wasm; by default this file's own folder).
 * Rejects when the module cannot be loaded.
 *
 * A page without files beside it (the single HTML file) passes what it
 * holds inline: options.factory, the default export of tovan-core.mjs, and
 * options.wasmBinary, the bytes of tovan-core.wasm; nothing is fetched then.
 * @param {string|URL} [baseUrl]
 * @param {{factory?: Function, wasmBinary?: ArrayBuffer|Uint8Array}} [options]
 * @returns {Promise<Core>}
 */
export async function loadCore(baseUrl = new URL("./", import.meta.url), options = {}) {
  const base = new URL(String(baseUrl), import.meta.url);
  const factory =
    options.factory ?? (await import(new URL("tovan-core.mjs", base).href)).default;
  const module = await factory(
    options.wasmBinary
      ? { wasmBinary: options.wasmBinary }
      : { locateFile: (file) => new URL(file, base).href },
  );
  return makeCore(module);
}

// A warning's message breaks its lines with a lone carriage return, as the
// window's message box does.
function lines(text) {
  return text.replace(/\r\n?/g, "\n");
}

function withLines(answer) {
  if (answer?.warning) answer.warning.message = lines(answer.warning.message);
  return answer;
}

function makeCore(module) {
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();

  // One call into the module: the operation's name and its arguments as
  // texts, each followed by a zero byte; the answer is JSON.
  function call(...fields) {
    // A zero byte typed into a box would end its field: it stands as U+FFFD.
    const bytes = encoder.encode(
      fields.map((field) => String(field).replaceAll("\0", "\uFFFD") + "\0").join(""),
    );
    const input = module._malloc(Math.max(bytes.length, 1));
    try {
      // The memory may have grown since the last call: its view is taken anew.
      module.HEAPU8.set(bytes, input);
      const output = module._tovan_call(input, bytes.length);
      const size = module._tovan_answer_size();
      const answer = JSON.parse(decoder.decode(module.HEAPU8.subarray(output, output + size)));
      if (answer && typeof answer === "object" && "error" in answer) throw new Error(answer.error);
      return answer;
    } finally {
      module._free(input);
    }
  }

  const sections = call("sections");
  const ids = new Set(sections.map((section) => section.id));

  function checked(id) {
    if (!ids.has(id)) throw new TypeError(`no section ${JSON.stringify(id)}`);
    return id;
  }

  // The texts of the boxes as the call's last arguments: m, n, and the
  // page's parts, or, without them, the session's own list.
  function texts(now) {
    const own = Array.isArray(now?.parts);
    return [now?.m ?? "", now?.n ?? "", own ? 1 : 0, ...(own ? now.parts : [])];
  }

  function rowLineOf(rowLine) {
    return Number.isInteger(rowLine) && rowLine >= 0 ? rowLine : -1;
  }

  return {
    version: () => call("version"),

    sections: () => structuredClone(sections),

    press: (id, now) => withLines(call("press", checked(id), ...texts(now))),

    showsCurrent: (id, boxText, now) =>
      call("showsCurrent", checked(id), boxText, ...texts(now)),

    exactCount: (id, now) => withLines(call("exactCount", checked(id), ...texts(now))),

    rowLength: () => call("rowLength"),

    rowHeightTwips() {
      const height = call("rowHeightTwips");
      return height < 0 ? null : height;
    },

    rowLines: (first, count) => call("rowLines", first | 0, count | 0),

    rowTable: (exact, positions = []) =>
      call("rowTable", exact ? 1 : 0, ...positions.map((position) => position | 0)),

    rowHasExactCounts: () => call("rowHasExactCounts"),

    calculation: (id, boxText, now, rowLine) =>
      call("calculation", checked(id), boxText, rowLineOf(rowLine), ...texts(now)),

    arrangements: (id, boxText, now, first, count, rowLine) =>
      call(
        "arrangements",
        checked(id),
        boxText,
        rowLineOf(rowLine),
        Math.max(0, Math.min(Math.floor(Number(first) || 0), Number.MAX_SAFE_INTEGER)),
        Math.max(0, Math.min(count | 0, 100000)),
        ...texts(now),
      ),

    calculationText: (id, boxText, now, rowLine) =>
      call("calculationText", checked(id), boxText, rowLineOf(rowLine), ...texts(now)),

    parts: () => call("parts"),
    pick: (index) => call("pick", Number.isInteger(index) ? index : -1),
    enter: (editText) => call("enter", editText),
    edited: (editText) => call("edited", editText),
    emptyList: () => call("emptyList"),
    answer: (yes) => call("answer", yes ? 1 : 0),
  };
}
