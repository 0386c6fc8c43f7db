// The browser program in headless Chromium, for the page's tests.
//
//   node run_page.js PAGE CASES OUT
//
// PAGE is build/web/pelkocfg.html, opened from file:// in a fresh tab for
// each case; CASES a JSON list written by the test; OUT a directory where
// each case leaves OUT/NAME/: screen.bin (the 4000 bytes of the shown
// buffer), state.txt (lines of "name value": ended or still waiting, exit
// code, cursor, files saved, whether leaving would ask), rows.txt and colours.txt (the texts and
// colours the page shows), requests.txt (every request it made),
// outcome.txt (what it said at the end), errors.txt, file.bin (the file the
// page holds), and PELKO.COM when the browser downloaded one. A case is driven one of these ways:
//   "api":    started on the bytes through window.pelkocfg, input queued as PC codes
//   "events": the same start, then real key, mouse and wheel events
//   "drop":   the file dropped on the page, then real events
//   "pick":   the file given to the page's file input, then real events
//   "keys":   a table of key presses, each giving its PC code and whether
//             the browser's own action was stopped
//   "paste":  pastes ({paste: text} among the acts) and composed text
//             ({compose: text}) among real events
//   "touch":  as "api", the last act alone watched: which cells of the page
//             it touched, in how many DOM updates, against the cells that changed
//   "handle": dropped with a handle to write back through, as Chromium
//             lends one ("permission": granted or denied), then real events;
//             its writes go to handle.txt, its bytes to handle.bin
// "synthetic" lists key events a US keyboard cannot make (other layouts,
// AltGr): the code of each goes to synthetic.txt. "frames" lists window
// sizes at which the screen's longest vertical and horizontal frame lines
// are photographed: each pixel row (column) of them without ink is a gap;
// and the glyphs of code page 437 whose ink would reach past their row.
// A case with "then" runs a second one in the same tab after the first ended.
"use strict";
const fs = require("fs");
const path = require("path");
const os = require("os");
const { withChromium, run } = require("./chromium");
const png = require("./png");

const [pageFile, casesFile, outDir] = process.argv.slice(2);
if (!outDir) {
  process.stderr.write("usage: node run_page.js PAGE CASES OUT\n");
  process.exit(2);
}
const DOWNLOAD_MS = 5000;
const pageUrl = "file://" + path.resolve(pageFile);

// PC key codes that a key of a US keyboard gives, as puppeteer names the key.
const NAMED = {
  0x011b: "Escape", 0x1c0d: "Enter", 0x0e08: "Backspace", 0x0f09: "Tab", 0x4800: "ArrowUp", 0x5000: "ArrowDown",
  0x4b00: "ArrowLeft", 0x4d00: "ArrowRight", 0x4700: "Home", 0x4f00: "End", 0x4900: "PageUp", 0x5100: "PageDown",
  0x5200: "Insert", 0x5300: "Delete", 0x3b00: "F1", 0x3c00: "F2", 0x3d00: "F3", 0x3e00: "F4", 0x3f00: "F5",
  0x4000: "F6", 0x4100: "F7", 0x4200: "F8", 0x4300: "F9", 0x4400: "F10",
};

async function cellCentre(page, row, column) {
  return page.evaluate((r, c) => {
    const box = document.getElementById("screen").getBoundingClientRect();
    return { x: box.left + (c - 0.5) * box.width / 80, y: box.top + (r - 0.5) * box.height / 25 };
  }, row, column);
}

// One act as a user makes it.
async function actForReal(page, act) {
  if (act.key !== undefined) {
    const named = NAMED[act.key];
    if (named) return page.keyboard.press(named);
    return page.keyboard.press(String.fromCharCode(act.key & 0xff));
  }
  if (act.press) {
    const at = await cellCentre(page, act.press[0], act.press[1]);
    return page.mouse.click(at.x, at.y);
  }
  if (act.wheel !== undefined) {
    const at = await cellCentre(page, 13, 40);
    await page.mouse.move(at.x, at.y);
    return page.mouse.wheel({ deltaY: 50 * act.wheel });
  }
  if (act.paste !== undefined) {
    return page.evaluate((text) => {
      const data = new DataTransfer();
      data.setData("text/plain", text);
      document.getElementById("typing").dispatchEvent(
        new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
    }, act.paste);
  }
  if (act.compose !== undefined) return page.keyboard.sendCharacter(act.compose);
  throw new Error("no such act: " + JSON.stringify(act));
}

// What the page shows: each row's text, and each cell's colours as "RRGGBB/RRGGBB".
function shown(page) {
  return page.evaluate(() => {
    const hex = (colour) => (/^#[0-9a-f]{6}$/i.test(colour.trim()) ? colour.trim().slice(1).toUpperCase()
      : (colour.match(/\d+/g) || []).slice(0, 3).map((n) => Number(n).toString(16).padStart(2, "0")).join("")
        .toUpperCase());
    const rows = [...document.getElementById("screen").children];
    return {
      text: rows.map((row) => row.textContent),
      colours: rows.map((row) => [...row.children].map((cell) => {
        // A line, block or shade the page draws shows in its ink.
        const style = getComputedStyle(cell);
        const ink = cell.classList.contains("drawn") ? style.getPropertyValue("--ink") : style.color;
        return hex(ink) + "/" + hex(style.backgroundColor);
      }).join(" ")),
      startShown: !document.getElementById("start").hidden,
      outcome: document.getElementById("outcome").textContent,
    };
  });
}

// The longest runs of vertical and horizontal frame lines on the screen, as
// page rectangles, and the glyphs whose ink reaches outside their row.
function frameRuns(page) {
  return page.evaluate(() => {
    const screen = window.pelkocfg.state().screen;
    const rows = [...document.getElementById("screen").children];
    const glyph = (r, c) => screen[2 * (r * 80 + c)];
    const vertical = [0xb3, 0xba], horizontal = [0xc4, 0xcd];
    let best = { length: 0 }, bestH = { length: 0 };
    for (let c = 0; c < 80; ++c) {
      for (let r = 0, run = 0; r < 25; ++r) {
        run = vertical.includes(glyph(r, c)) ? run + 1 : 0;
        if (run > best.length) best = { length: run, column: c, first: r - run + 1, last: r };
      }
    }
    for (let r = 0; r < 25; ++r) {
      for (let c = 0, run = 0; c < 80; ++c) {
        run = horizontal.includes(glyph(r, c)) ? run + 1 : 0;
        if (run > bestH.length) bestH = { length: run, row: r, first: c - run + 1, last: c };
      }
    }
    const box = (e) => e.getBoundingClientRect();
    const cell = (r, c) => rows[r].children[c];
    const v = best.length === 0 ? null : {
      length: best.length, background: getComputedStyle(cell(best.first, best.column)).backgroundColor,
      x: box(cell(best.first, best.column)).left, width: box(cell(best.first, best.column)).width,
      y: box(rows[best.first]).top, height: box(rows[best.last]).bottom - box(rows[best.first]).top };
    const h = bestH.length === 0 ? null : {
      length: bestH.length, background: getComputedStyle(cell(bestH.row, bestH.first)).backgroundColor,
      x: box(cell(bestH.row, bestH.first)).left, width: box(cell(bestH.row, bestH.last)).right -
        box(cell(bestH.row, bestH.first)).left, y: box(rows[bestH.row]).top, height: box(rows[bestH.row]).height };
    // Letters: the ink of each glyph on the screen, by the font's own
    // measures, against its row (line-height normal: the font's ascent and
    // descent, and half of any leading above).
    const style = getComputedStyle(document.getElementById("screen"));
    const pen = document.createElement("canvas").getContext("2d");
    pen.font = style.fontSize + " " + style.fontFamily;
    const row = box(rows[0]).height;
    const clippedGlyphs = [];
    const seen = new Set();
    for (const span of document.querySelectorAll("#screen span")) {
      const text = span.textContent;
      if (seen.has(text) || span.classList.contains("drawn") || text.trim() === "") continue;
      seen.add(text);
      const m = pen.measureText(text);
      const baseline = (row - m.fontBoundingBoxAscent - m.fontBoundingBoxDescent) / 2 + m.fontBoundingBoxAscent;
      if (baseline - m.actualBoundingBoxAscent < -0.5 || baseline + m.actualBoundingBoxDescent > row + 0.5) {
        clippedGlyphs.push(text);
      }
    }
    const clipped = clippedGlyphs.join("");
    const letters = seen.size;
    const whole = box(document.getElementById("screen"));
    return { v, h, row, clipped, letters, screen: [whole.left, whole.top, whole.right, whole.bottom] };
  });
}

// The pixel rows of a vertical strip (columns of a horizontal one) that
// hold no ink: nothing but the cells' background. The strip's outer pixel
// at each end is left out, where a line may meet what is beside it.
async function gaps(page, strip, across) {
  const clip = { x: Math.ceil(strip.x), y: Math.ceil(strip.y), width: Math.floor(strip.x + strip.width) -
                 Math.ceil(strip.x), height: Math.floor(strip.y + strip.height) - Math.ceil(strip.y) };
  const image = png.decode(Buffer.from(await page.screenshot({ clip, type: "png" })));
  const background = (strip.background.match(/\d+/g) || []).slice(0, 3).map(Number);
  const ink = (x, y) => image.pixel(x, y).some((v, i) => Math.abs(v - background[i]) > 48);
  const along = across ? image.width : image.height, side = across ? image.height : image.width;
  let count = 0;
  for (let i = 1; i < along - 1; ++i) {
    let any = false;
    for (let j = 0; j < side && !any; ++j) any = across ? ink(i, j) : ink(j, i);
    if (!any) ++count;
  }
  return count;
}

// Lines of "name value" the test reads back, and whole texts beside them.
function writeResult(dir, result) {
  const lines = [];
  for (const [name, value] of Object.entries(result.values)) lines.push(name + " " + value);
  fs.writeFileSync(path.join(dir, "state.txt"), lines.join("\n") + "\n");
  for (const [name, text] of Object.entries(result.texts)) fs.writeFileSync(path.join(dir, name + ".txt"), text);
}

async function giveFile(page, c, how) {
  const bytes = c.file ? fs.readFileSync(c.file) : null;
  if (how === "pick") {
    const tmp = fs.mkdtempSync(path.join(os.tmpdir(), "pelko-pick-"));
    const file = path.join(tmp, "PELKO.COM");
    fs.writeFileSync(file, bytes);
    await (await page.$("#file")).uploadFile(file);
    return;
  }
  // A drop as the browser makes one, with the file in its data.
  await page.evaluate((data) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([Uint8Array.from(data)], "PELKO.COM"));
    const desk = document.getElementById("desk");
    desk.dispatchEvent(new DragEvent("dragover", { dataTransfer: transfer, bubbles: true, cancelable: true }));
    desk.dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, Array.from(bytes));
}

async function waitStarted(page) {
  await page.waitForFunction(() => window.pelkocfg.state() !== null);
  return page.evaluate(() => window.pelkocfg.whenIdle());
}

async function runOne(page, c) {
  const how = c.how;
  const real = how !== "api";
  const options = { file: c.file ? Array.from(fs.readFileSync(c.file)) : null, readOnly: c.readOnly,
                    machineMode: c.machineMode, startMode: c.startMode, mouse: c.mouse, arguments: c.arguments };
  if (how === "handle") {
    await page.evaluate((permission, data) => {
      const disk = Uint8Array.from(data);
      window.handleWrites = [];
      window.handleBytes = () => Array.from(disk);
      const handle = {
        kind: "file",
        name: "PELKO.COM",
        getFile: async () => new File([disk], "PELKO.COM"),
        requestPermission: async () => permission,
        createWritable: async (options) => {
          if (!options || !options.keepExistingData) throw new Error("the file would be emptied");
          const pending = [];
          return {
            write: async (w) => { pending.push(w); },
            close: async () => {
              for (const w of pending) {
                const bytes = new Uint8Array(w.data.buffer ? w.data : await new Blob([w.data]).arrayBuffer());
                disk.set(bytes, w.position);
                window.handleWrites.push(w.position + " " + bytes.length);
              }
            },
          };
        },
      };
      DataTransferItem.prototype.getAsFileSystemHandle = async function () { return handle; };
    }, c.permission, Array.from(fs.readFileSync(c.file)));
  }
  if (how === "drop" || how === "pick" || how === "handle") {
    await giveFile(page, c, how === "handle" ? "drop" : how);
    await waitStarted(page);
  } else {
    await page.evaluate((o) => window.pelkocfg.start(o), options);
  }
  if (how === "keys") {
    return page.evaluate(() => window.pelkocfg.state());
  }
  if (how === "touch") {
    await page.evaluate((acts) => window.pelkocfg.input(acts), c.acts.slice(0, -1));
    return page.evaluate(async (last) => {
      const before = window.pelkocfg.state().screen;
      const spans = [...document.querySelectorAll("#screen span")];
      const touched = new Set();
      let updates = 0;
      new MutationObserver((records) => {
        ++updates;
        for (const r of records) touched.add(r.target.nodeType === Node.TEXT_NODE ? r.target.parentNode : r.target);
      }).observe(document.getElementById("screen"), { subtree: true, childList: true, characterData: true,
                                                      attributes: true });
      const state = await window.pelkocfg.input([last]);
      let changed = 0;
      for (let i = 0; i < 2000; ++i) {
        if (before[2 * i] !== state.screen[2 * i] || before[2 * i + 1] !== state.screen[2 * i + 1]) ++changed;
      }
      state.touch = { touched: spans.filter((span) => touched.has(span)).length, others: touched.size, changed,
                      updates };
      return state;
    }, c.acts[c.acts.length - 1]);
  }
  if (!real) {
    await page.evaluate((acts) => window.pelkocfg.input(acts), c.acts);
  } else {
    for (const act of c.acts) {
      await actForReal(page, act);
    }
  }
  return page.evaluate(() => window.pelkocfg.whenIdle());
}

// Each press of the table: the codes the page's mapping gave, and whether
// its default action was stopped.
async function keyTable(page, rows) {
  await page.evaluate(() => {
    window.seen = [];
    document.addEventListener("keydown", (e) => {
      if (!["Shift", "Control", "Alt"].includes(e.key)) window.seen.push([window.pelkocfg.keyCode(e), 0]);
    }, true);
    window.addEventListener("keydown", (e) => {
      if (!["Shift", "Control", "Alt"].includes(e.key)) window.seen[window.seen.length - 1][1] = e.defaultPrevented;
    });
  });
  for (const row of rows) {
    for (const m of row.modifiers) await page.keyboard.down(m);
    await page.keyboard.press(row.key);
    for (const m of [...row.modifiers].reverse()) await page.keyboard.up(m);
  }
  return page.evaluate(() => window.seen);
}

async function waitDownload(dir, saves) {
  if (saves === 0) return;
  const started = Date.now();
  while (Date.now() - started < DOWNLOAD_MS) {
    const names = fs.readdirSync(dir);
    if (names.includes("PELKO.COM") && !names.some((n) => n.endsWith(".crdownload"))) return;
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

async function main() {
  const cases = JSON.parse(fs.readFileSync(casesFile, "utf8"));
  await withChromium(async (browser) => {
    const session = await browser.target().createCDPSession();
    for (const c of cases) {
      const dir = path.join(outDir, c.name);
      fs.mkdirSync(dir, { recursive: true });
      await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: dir });
      const page = await browser.newPage();
      await page.setViewport({ width: 1000, height: 640 });
      const requests = [];
      const errors = [];
      page.on("request", (r) => requests.push(r.url()));
      page.on("pageerror", (e) => errors.push(e.message));
      page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
      await page.goto(pageUrl, { waitUntil: "load" });
      const values = {};
      const texts = {};
      let state = await runOne(page, c);
      if (c.how === "keys") {
        texts.keys = (await keyTable(page, c.table)).map(([code, stopped]) => code + " " + (stopped ? 1 : 0))
          .join("\n") + "\n";
      }
      if (c.then) {
        // The page offers another file once the first run has ended.
        const first = await shown(page);
        values.first_ended = state.ended ? 1 : 0;
        values.first_code = state.code ?? -1;
        values.first_start_shown = first.startShown ? 1 : 0;
        texts.first_outcome = first.outcome;
        state = await runOne(page, { ...c.then, how: c.then.how || c.how });
      }
      await waitDownload(dir, c.how === "handle" ? 0 : state.saves);
      if (state.touch) {
        values.touched = state.touch.touched;
        values.touched_nodes = state.touch.others;
        values.changed = state.touch.changed;
        values.dom_updates = state.touch.updates;
      }
      if (c.how === "handle") {
        texts.handle = (await page.evaluate(() => window.handleWrites)).map((w) => w + "\n").join("");
        fs.writeFileSync(path.join(dir, "handle.bin"), Buffer.from(await page.evaluate(() => window.handleBytes())));
      }
      if (c.synthetic) {
        texts.synthetic = (await page.evaluate((events) => events.map((init) =>
          window.pelkocfg.keyCode(new KeyboardEvent("keydown", init))), c.synthetic)).join("\n") + "\n";
      }
      const view = await shown(page);
      values.ended = state.ended ? 1 : 0;
      values.code = state.code ?? -1;
      values.mode = state.mode;
      values.cursor_row = state.cursorRow;
      values.cursor_column = state.cursorColumn;
      values.cursor_shape = state.cursorShape;
      values.saves = state.saves;
      values.start_shown = view.startShown ? 1 : 0;
      // Whether leaving now would ask first.
      values.asks_before_leaving = await page.evaluate(() => {
        const leaving = new Event("beforeunload", { cancelable: true });
        window.dispatchEvent(leaving);
        return leaving.defaultPrevented ? 1 : 0;
      });
      texts.rows = view.text.join("\n") + "\n";
      texts.colours = view.colours.join("\n") + "\n";
      texts.outcome = view.outcome;
      texts.requests = requests.join("\n") + (requests.length ? "\n" : "");
      texts.errors = errors.join("\n") + (errors.length ? "\n" : "");
      for (const [width, height] of c.frames || []) {
        await page.setViewport({ width, height });
        await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
        const runs = await frameRuns(page);
        const size = width + "x" + height;
        values["letters_" + size] = runs.letters;
        [values["screen_left_" + size], values["screen_top_" + size], values["screen_right_" + size],
         values["screen_bottom_" + size]] = runs.screen.map(Math.round);
        texts["clipped_" + size] = runs.clipped;
        for (const [name, strip, across] of [["vertical", runs.v, false], ["horizontal", runs.h, true]]) {
          if (!strip) continue;
          values[name + "_run_" + size] = strip.length;
          values[name + "_gaps_" + size] = await gaps(page, strip, across);
        }
      }
      writeResult(dir, { values, texts });
      fs.writeFileSync(path.join(dir, "screen.bin"), Buffer.from(state.screen));
      if (state.file) fs.writeFileSync(path.join(dir, "file.bin"), Buffer.from(state.file));
      await page.close();
    }
  });
}

run(main);
