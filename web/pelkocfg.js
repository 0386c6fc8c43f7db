// The page's side of the browser program: it runs the WebAssembly module
// (the core, the front end and the page's host), draws its 80x25 screen as
// text, turns the browser's keys, pastes, presses and wheel into the host's
// input queue, and holds the user's PELKO.COM. The module waits for input in
// one place, which Asyncify turns into a wait of the page: between events
// nothing runs, no timer and no polling.
"use strict";
(() => {
  const COLUMNS = 80, ROWS = 25, CELLS = COLUMNS * ROWS;
  const ASYNCIFY_REWINDING = 2;
  // The PC's 16 colours by ANSI number, as cell_look gives them.
  const PALETTE = ["#000000", "#aa0000", "#00aa00", "#aa5500", "#0000aa", "#aa00aa", "#00aaaa", "#aaaaaa",
                   "#555555", "#ff5555", "#55ff55", "#ffff55", "#5555ff", "#ff55ff", "#55ffff", "#ffffff"];
  const LOOK_BLINK = 1 << 8, LOOK_UNDERLINE = 1 << 9, LOOK_REVERSE = 1 << 10, LOOK_HIDDEN = 1 << 11,
        LOOK_BOLD = 1 << 12;
  const MOUSE_KINDS = { driver: 0, none: 1, "not-found": 2 };
  // The program's exit codes, as the page tells them.
  const OUTCOMES = {
    1: "PELKO.COM could not be opened: there is none, or it may not be written.",
    2: "PELKO.COM could not be read or written, or it is not a Pelko file.",
    3: "This PELKO.COM is of another version.",
    100: "Invalid option.",
  };

  const bytes = Uint8Array.from(atob(document.getElementById("module").textContent), (c) => c.charCodeAt(0));
  const compiled = WebAssembly.compile(bytes);
  const screen = document.getElementById("screen");
  const typing = document.getElementById("typing");
  const start = document.getElementById("start");
  const outcome = document.getElementById("outcome");
  const fileInput = document.getElementById("file");
  const desk = document.getElementById("desk");
  const encoder = new TextEncoder();
  const drawn = document.createElement("style");  // the drawn glyphs, for the screen's size
  document.head.appendChild(drawn);

  // The cells as last drawn: what the page shows, changed only where the
  // screen changed, in one pass per update.
  const spans = [];
  const shownChar = new Int16Array(CELLS).fill(-1);
  const shownAttr = new Int16Array(CELLS).fill(-1);
  let shownMono = -1, shownCursor = -1;
  // From the module, once: code page 437 by its own table, the lines,
  // blocks and shades the page draws itself, and how each attribute looks
  // in colour and in mode 7.
  let glyphs = null, drawings = null, drawnClass = null;
  const looks = [new Array(256), new Array(256)];
  let updates = 0;

  function learn(exports) {
    glyphs = Array.from({ length: 256 }, (_, c) => String.fromCodePoint(exports.glyph_of(c)));
    drawings = Array.from({ length: 256 }, (_, c) => exports.glyph_drawing(c));
    drawnClass = drawings.map((d, c) => (d ? "g" + c.toString(16) : null));
    for (const mono of [0, 1]) {
      for (let a = 0; a < 256; ++a) {
        const look = exports.cell_look(a, mono);
        let fg = mono ? (look & LOOK_BOLD ? 15 : 7) : look & 15, bg = mono ? 0 : (look >> 4) & 15;
        if (mono && look & LOOK_REVERSE) [fg, bg] = [0, 7];
        if (look & LOOK_HIDDEN) fg = bg;
        looks[mono][a] = { fg: PALETTE[fg], bg: PALETTE[bg], blink: (look & LOOK_BLINK) !== 0,
                           underline: (look & LOOK_UNDERLINE) !== 0 };
      }
    }
  }

  function buildScreen() {
    const rows = document.createDocumentFragment();
    for (let row = 0; row < ROWS; ++row) {
      const line = document.createElement("div");
      for (let column = 0; column < COLUMNS; ++column) {
        const span = document.createElement("span");
        span.textContent = " ";
        line.appendChild(span);
        spans.push(span);
      }
      rows.appendChild(line);
    }
    screen.appendChild(rows);
  }

  function styleCell(span, look) {
    span.style.color = look.fg;
    span.style.setProperty("--ink", look.fg);
    span.style.backgroundColor = look.bg;
    span.classList.toggle("blink", look.blink);
    span.style.textDecoration = look.underline ? "underline" : "";
  }

  // Draws what changed since the last update.
  function draw(run) {
    const memory = new Uint8Array(run.memory.buffer);
    const cells = run.exports.video_cells();
    const mono = run.exports.video_monochrome();
    const cursor = run.exports.video_cursor_cell();
    const allStyles = mono !== shownMono;
    shownMono = mono;
    let changed = false;
    for (let i = 0; i < CELLS; ++i) {
      const c = memory[cells + 2 * i], a = memory[cells + 2 * i + 1];
      if (c !== shownChar[i]) {
        spans[i].textContent = glyphs[c];
        const before = shownChar[i] < 0 ? null : drawnClass[shownChar[i]];
        if (before !== drawnClass[c]) {
          if (before) spans[i].classList.remove(before, "drawn");
          if (drawnClass[c]) spans[i].classList.add(drawnClass[c], "drawn");
        }
        shownChar[i] = c;
        changed = true;
      }
      if (a !== shownAttr[i] || allStyles) {
        styleCell(spans[i], looks[mono][a]);
        shownAttr[i] = a;
        changed = true;
      }
    }
    if (cursor !== shownCursor) {
      if (shownCursor >= 0 && shownCursor < CELLS) spans[shownCursor].classList.remove("cursor");
      if (cursor >= 0 && cursor < CELLS) spans[cursor].classList.add("cursor");
      shownCursor = cursor;
      changed = true;
    }
    if (changed) ++updates;
  }

  // A cell of the screen's font at a size, laid out apart from the screen
  // (so that its 2000 cells are not laid out again): its advance and its
  // line's height in whole pixels.
  const probe = document.createElement("div");
  probe.id = "probe";
  probe.appendChild(document.createElement("span")).textContent = "M";
  document.body.appendChild(probe);
  function measureCell(size) {
    probe.style.fontSize = size + "px";
    const row = probe.getBoundingClientRect(), box = probe.firstChild.getBoundingClientRect();
    return { width: box.width, height: Math.ceil(Math.max(row.height, box.height)) };
  }

  // The lines, blocks and shades of code page 437 as rectangles of the
  // cell's ink, so that they fill their cells and join in any font and size:
  // each arm of a line from the cell's edge to its middle (a double one two
  // bars), each bar reaching as far as the arms across it need.
  const ARM_UP = 0, ARM_DOWN = 2, ARM_LEFT = 4, ARM_RIGHT = 6, BLOCK_SHIFT = 8;
  const BLOCKS = { 1: [0, 0, 1, 1], 2: [0, 0.5, 1, 0.5], 3: [0, 0, 0.5, 1], 4: [0.5, 0, 0.5, 1], 5: [0, 0, 1, 0.5] };
  const SHADES = { 6: 0.25, 7: 0.5, 8: 0.75 };

  function drawnRule(drawing, width, height) {
    const block = drawing >> BLOCK_SHIFT;
    if (SHADES[block]) return { rects: [], shade: SHADES[block] };
    if (BLOCKS[block]) {
      const [x, y, w, h] = BLOCKS[block];
      return { rects: [[x * width, y * height, w * width, h * height]] };
    }
    const weight = (arm) => (drawing >> arm) & 3;
    const up = weight(ARM_UP), down = weight(ARM_DOWN), left = weight(ARM_LEFT), right = weight(ARM_RIGHT);
    const t = Math.max(1, Math.round(width * 0.12)), d = Math.max(t + 1, Math.round(width * 0.2));
    const cx = Math.round(width / 2), cy = Math.round(height / 2);
    // How far past the middle a bar of an arm reaches, by the arms across it
    // on its own side (same) and the other (other).
    const reach = (w, same, other) => {
      if (w === 2) return same === 2 ? -(d - t / 2) : other === 2 ? d + t / 2 : t / 2;
      return same === 2 && other === 2 ? -(d - t / 2) : same === 2 || other === 2 ? d + t / 2 : t / 2;
    };
    const rects = [];
    const sides = (w) => (w === 2 ? [-1, 1] : [0]);
    for (const [w, axisX, toEnd] of [[right, true, true], [left, true, false], [down, false, true], [up, false, false]]) {
      if (!w) continue;
      for (const side of sides(w)) {
        // The arms across: up and down for a horizontal arm, left and right for a vertical one.
        const before = axisX ? up : left, after = axisX ? down : right;
        const same = side < 0 ? before : side > 0 ? after : before, other = side < 0 ? after : side > 0 ? before : after;
        const r = w === 2 ? reach(2, same, other) : reach(1, before, after);
        const middle = axisX ? cx : cy, across = (axisX ? cy : cx) + side * d - t / 2;
        const start = toEnd ? middle - r : 0, end = toEnd ? (axisX ? width : height) : middle + r;
        rects.push(axisX ? [start, across, end - start, t] : [across, start, t, end - start]);
      }
    }
    return { rects };
  }

  function drawnSheet(width, height) {
    const rules = [];
    drawings.forEach((drawing, code) => {
      if (!drawing) return;
      const { rects, shade } = drawnRule(drawing, width, height);
      const selector = "#screen span." + drawnClass[code];
      if (shade) {
        rules.push(selector + "::before { content: \"\"; position: absolute; inset: 0; background: var(--ink); " +
                   "opacity: " + shade + "; }");
        return;
      }
      const px = (n) => n.toFixed(2) + "px";
      rules.push(selector + " { background-image: " + rects.map(() => "linear-gradient(var(--ink), var(--ink))")
        .join(", ") + "; background-size: " + rects.map((r) => px(r[2]) + " " + px(r[3])).join(", ") +
        "; background-position: " + rects.map((r) => px(r[0]) + " " + px(r[1])).join(", ") + "; }");
    });
    return rules.join("\n");
  }

  // The screen as large as the window lets it be; rows as high as the font
  // lays them out, so that no letter is cut, and each cell's box the whole
  // of its row.
  let cellSize = null;
  function fit() {
    const unit = measureCell(100);
    let size = Math.max(4, Math.floor(100 * Math.min(window.innerWidth / (COLUMNS * unit.width),
                                                     window.innerHeight / (ROWS * unit.height))));
    // Cells rounded to whole pixels must still fit.
    while (size > 4 && (COLUMNS * Math.round(unit.width * size / 100) > window.innerWidth ||
                        ROWS * Math.ceil(unit.height * size / 100) > window.innerHeight)) --size;
    // Whole pixels for every cell, and the screen on a whole pixel: the
    // drawn lines then meet exactly from cell to cell.
    const cell = measureCell(size);
    cell.width = Math.round(cell.width);
    screen.style.fontSize = size + "px";
    screen.style.setProperty("--cell", cell.width + "px");
    screen.style.setProperty("--row", cell.height + "px");
    screen.style.left = Math.max(0, Math.floor((window.innerWidth - COLUMNS * cell.width) / 2)) + "px";
    screen.style.top = Math.max(0, Math.floor((window.innerHeight - ROWS * cell.height) / 2)) + "px";
    cellSize = cell;
    if (drawings) drawn.textContent = drawnSheet(cell.width, cell.height);
  }

  // The file the user gave: its bytes, the handle to write it back through
  // where the browser lends one, and what the program wrote.
  function fileOf(bytes, name, handle, readOnly) {
    return { bytes, name, handle, readOnly, saves: 0, first: Infinity, end: 0 };
  }

  function download(file) {
    const url = URL.createObjectURL(new Blob([file.bytes], { type: "application/octet-stream" }));
    const link = document.createElement("a");
    link.href = url;
    link.download = "PELKO.COM";
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 0);
  }

  // In place: only the bytes the program wrote, at their offset.
  async function giveBack(file) {
    try {
      if (file.handle) {
        if ((await file.handle.requestPermission({ mode: "readwrite" })) !== "granted") return 0;
        const out = await file.handle.createWritable({ keepExistingData: true });
        await out.write({ type: "write", position: file.first, data: file.bytes.slice(file.first, file.end) });
        await out.close();
      } else {
        download(file);
      }
      ++file.saves;
      file.first = Infinity;
      file.end = 0;
      return 1;
    } catch (error) {
      return 0;
    }
  }

  // One run of the program on one file, in a fresh instance of the module:
  // its statics are the program's state.
  class Run {
    constructor(module, file, options) {
      this.file = file;
      this.console = "";
      this.code = null;
      this.waiting = null;  // the wait's promise while the module sleeps
      this.resume = null;
      this.idle = [];
      this.keysTaken = false;
      const imports = {
        env: {
          page_wait_input: () => this.wait(() => {
            draw(this);
            for (const done of this.idle.splice(0)) done(this.state());
            return new Promise((resolve) => { this.resume = resolve; });
          }),
          page_file_saved: () => this.wait(() => giveBack(this.file).then((ok) => {
            if (ok) this.keysTaken = false;
            return ok;
          })),
          page_file_size: () => (this.file ? this.file.bytes.length : -1),
          page_file_read: (offset, to, count) => {
            new Uint8Array(this.memory.buffer, to, count).set(this.file.bytes.subarray(offset, offset + count));
          },
          page_file_write: (offset, from, count) => {
            this.file.bytes.set(new Uint8Array(this.memory.buffer, from, count), offset);
            this.file.first = Math.min(this.file.first, offset);
            this.file.end = Math.max(this.file.end, offset + count);
          },
          page_console: (text, length) => {
            for (const c of new Uint8Array(this.memory.buffer, text, length)) this.console += glyphs[c];
          },
          page_exit: (code) => { this.code = code; },
        },
      };
      this.instance = new WebAssembly.Instance(module, imports);
      this.exports = this.instance.exports;
      this.memory = this.exports.memory;
      this.room = this.exports.wait_room();
      if (!glyphs) {
        learn(this.exports);
        drawn.textContent = drawnSheet(cellSize.width, cellSize.height);
      }
      this.exports.video_start(options.machineMode ?? -1);
      this.exports.mouse_start(MOUSE_KINDS[options.mouse ?? "driver"]);
      this.exports.files_start(file && file.readOnly ? 1 : 0);
      const words = encoder.encode((options.arguments ?? "").slice(0, 120));
      new Uint8Array(this.memory.buffer, this.exports.program_arguments(), words.length + 1).set([...words, 0]);
      this.startMode = options.startMode ?? -1;
    }

    // An import that waits: the first call unwinds the module's stack and
    // leaves the promise; the call again on rewinding gives its value.
    wait(begin) {
      if (this.exports.asyncify_get_state() === ASYNCIFY_REWINDING) {
        this.exports.asyncify_stop_rewind();
        const value = this.value;
        this.value = undefined;
        return value;
      }
      this.waiting = begin();
      this.exports.asyncify_start_unwind(this.room);
      return 0;
    }

    async run() {
      // A machine set to another mode just before the program starts.
      if (this.startMode >= 0) {
        new Uint8Array(this.memory.buffer)[this.exports.video_registers()] = this.startMode;
      }
      for (;;) {
        try {
          this.exports.program_start();
        } catch (error) {
          if (this.code === null) throw error;
        }
        if (this.code !== null) break;
        this.exports.asyncify_stop_unwind();
        this.value = await this.waiting;
        this.waiting = null;
        this.exports.asyncify_start_rewind(this.room);
      }
      draw(this);
      for (const done of this.idle.splice(0)) done(this.state());
      return this.code;
    }

    // Wakes the waiting program after input was queued.
    wake() {
      const resume = this.resume;
      this.resume = null;
      if (resume) resume(0);
    }

    ended() { return this.code !== null; }

    state() {
      const memory = new Uint8Array(this.memory.buffer);
      const cells = this.exports.video_cells(), registers = this.exports.video_registers();
      return {
        ended: this.ended(),
        code: this.code,
        screen: Array.from(memory.subarray(cells, cells + 2 * CELLS)),
        mode: memory[registers],
        cursorRow: memory[registers + 1],
        cursorColumn: memory[registers + 2],
        cursorShape: memory[registers + 4] | (memory[registers + 5] << 8),
        console: this.console,
        file: this.file ? Array.from(this.file.bytes) : null,
        saves: this.file ? this.file.saves : 0,
        updates,
      };
    }

    nextIdle() { return new Promise((resolve) => { this.idle.push(resolve); }); }
  }

  let current = null;

  function running() { return current !== null && !current.ended(); }

  function say(text) {
    outcome.textContent = text;
    start.hidden = false;
    document.getElementById("pick").focus();
  }

  function ending(run) {
    const code = run.code;
    const saved = run.file && run.file.saves > 0;
    let text = code === 0 ? (saved ? "PELKO.COM saved." : "Ended without saving.")
                          : (OUTCOMES[code] ?? "Ended with code " + code + ".");
    if (saved && !run.file.handle) text += " Your browser has downloaded the new PELKO.COM: put it in place of the old one.";
    if (run.console) text += " " + run.console.trim();
    say(text);
  }

  async function begin(file, options = {}) {
    if (running()) return null;
    const module = await compiled;
    current = new Run(module, file, options);
    start.hidden = true;
    screen.hidden = false;
    screen.focus();
    typing.focus();
    const run = current;
    const first = run.nextIdle();
    run.run().then(() => ending(run), (error) => say("The program failed: " + error));
    return first;
  }

  // Queues input, then lets the program take it.
  function queue(push) {
    if (!running()) return false;
    const taken = push(current.exports);
    if (taken) current.keysTaken = true;
    current.wake();
    return taken;
  }

  async function openFile(file, handle) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    return begin(fileOf(bytes, file.name, handle ?? null, false));
  }

  // Keys. The page's own paste keys (Ctrl+V, Shift+Insert) paste; a key the
  // program takes does nothing else in the browser.
  const NAMED = ["ArrowUp", "ArrowDown", "ArrowRight", "ArrowLeft", "Home", "End", "Insert", "Delete", "PageUp",
                 "PageDown", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "Tab",
                 "Enter", "Escape", "Backspace"];
  const MOD_SHIFT = 1, MOD_ALT = 2, MOD_CTRL = 4;

  // The PC key code of a browser key event, or 0 when the program takes none.
  function keyCode(exports, event) {
    const altGraph = event.getModifierState && event.getModifierState("AltGraph");
    const modifiers = (event.shiftKey ? MOD_SHIFT : 0) | (event.altKey && !altGraph ? MOD_ALT : 0) |
                      (event.ctrlKey && !altGraph ? MOD_CTRL : 0);
    if (event.metaKey) return 0;
    const named = NAMED.indexOf(event.key);
    if (named >= 0) {
      if (event.key === "Insert" && modifiers === MOD_SHIFT) return 0;
      return exports.key_named(named, modifiers);
    }
    const characters = [...event.key];
    if (characters.length !== 1) return 0;  // Dead, Process, Shift and the like
    let character = characters[0].codePointAt(0);
    if ((modifiers & (MOD_CTRL | MOD_ALT)) !== 0) {
      if (modifiers === MOD_CTRL && (character | 0x20) === 0x76) return 0;  // Ctrl+V pastes
      // Ctrl and Alt go with the key's place on a US keyboard where the layout's own character is none of it.
      const place = /^Key([A-Z])$/.exec(event.code) || /^Digit([0-9])$/.exec(event.code);
      if (character > 0x7e && place) character = place[1].toLowerCase().codePointAt(0);
    }
    return exports.key_typed(character, modifiers);
  }

  function onKey(event) {
    if (!running() || event.isComposing || event.keyCode === 229) return;
    const code = keyCode(current.exports, event);
    if (code === 0) return;
    event.preventDefault();
    queue((exports) => exports.input_key(code));
  }

  // Text the keyboard composed (é, ü through a dead key or an input method).
  function onInput(event) {
    const text = event.data ?? typing.value;
    typing.value = "";
    if (!running() || !text || event.isComposing) return;
    queue((exports) => {
      let taken = false;
      for (const c of text) {
        const code = exports.key_typed(c.codePointAt(0), 0);
        if (code !== 0) taken = exports.input_key(code) || taken;
      }
      return taken;
    });
  }

  function onCompositionEnd(event) {
    typing.value = "";
    onInput({ data: event.data, isComposing: false });
  }

  // A paste types into an open field; the host drops it anywhere else.
  function onPaste(event) {
    if (!running()) return;
    event.preventDefault();
    const text = event.clipboardData ? event.clipboardData.getData("text/plain") : "";
    queue((exports) => {
      let taken = false;
      for (const c of text) {
        const code = exports.key_pasted(c.codePointAt(0));
        if (code !== 0) taken = exports.input_pasted_key(code) || taken;
      }
      return taken;
    });
  }

  // The mouse: a press of the left button on a cell; Shift with it selects text.
  function cellAt(event) {
    const box = screen.getBoundingClientRect();
    const column = Math.floor((event.clientX - box.left) / (box.width / COLUMNS)) + 1;
    const row = Math.floor((event.clientY - box.top) / (box.height / ROWS)) + 1;
    return row >= 1 && row <= ROWS && column >= 1 && column <= COLUMNS ? { row, column } : null;
  }

  function onPress(event) {
    typing.focus({ preventScroll: true });
    if (!running() || event.button !== 0 || event.shiftKey) return;
    const cell = cellAt(event);
    event.preventDefault();
    if (cell) queue((exports) => exports.input_press(cell.row, cell.column));
    typing.focus({ preventScroll: true });
  }

  // One notch for each 50 pixels, 3 lines or page the wheel turns, downwards positive.
  let wheelRest = 0;
  function onWheel(event) {
    if (!running()) return;
    event.preventDefault();
    const step = event.deltaMode === 0 ? 50 : event.deltaMode === 1 ? 3 : 1;
    wheelRest += event.deltaY / step;
    const notches = Math.trunc(wheelRest);
    if (notches === 0) return;
    wheelRest -= notches;
    queue((exports) => exports.input_wheel(Math.max(-127, Math.min(127, notches))));
  }

  // Files: picked (through the browser's file picker, which lends a handle
  // to write back through where it can) or dropped.
  async function pick() {
    if (window.showOpenFilePicker) {
      try {
        const [handle] = await window.showOpenFilePicker({ multiple: false });
        return openFile(await handle.getFile(), handle);
      } catch (error) {
        if (error && error.name === "AbortError") return null;
      }
    }
    fileInput.value = "";
    fileInput.click();
    return null;
  }

  async function onDrop(event) {
    event.preventDefault();
    desk.classList.remove("dropping");
    if (running()) return;
    // The drop's data can be read only while the event is handled: both asked for at once.
    const item = event.dataTransfer.items && event.dataTransfer.items[0];
    const file = event.dataTransfer.files[0];
    const asking = item && item.getAsFileSystemHandle ? item.getAsFileSystemHandle() : null;
    let handle = null;
    try {
      handle = asking ? await asking : null;
    } catch (error) {
      handle = null;
    }
    if (handle && handle.kind === "file") return openFile(await handle.getFile(), handle);
    if (file) return openFile(file, null);
    return begin(null);
  }

  buildScreen();
  fit();
  window.addEventListener("resize", fit);
  document.addEventListener("keydown", onKey);
  typing.addEventListener("input", onInput);
  typing.addEventListener("compositionend", onCompositionEnd);
  document.addEventListener("paste", onPaste);
  screen.addEventListener("mousedown", onPress);
  screen.addEventListener("wheel", onWheel, { passive: false });
  document.getElementById("pick").addEventListener("click", pick);
  fileInput.addEventListener("change", () => { if (fileInput.files[0]) openFile(fileInput.files[0], null); });
  desk.addEventListener("dragover", (event) => {
    event.preventDefault();
    desk.classList.add("dropping");
  });
  desk.addEventListener("dragleave", () => desk.classList.remove("dropping"));
  desk.addEventListener("drop", onDrop);
  // Leaving with changes not yet saved asks first.
  window.addEventListener("beforeunload", (event) => {
    if (running() && current.keysTaken) event.preventDefault();
  });
  say("");

  // For the page's tests and for scripts: start a run on given bytes, queue
  // PC key codes and the mouse's acts, and read back what the program left.
  window.pelkocfg = {
    start(options = {}) {
      const file = options.file ? fileOf(Uint8Array.from(options.file), "PELKO.COM", null, !!options.readOnly) : null;
      return begin(file, options);
    },
    // acts: [{key}, {press: [row, column]}, {wheel: notches}]; resolves at the next wait or the end.
    input(acts) {
      if (!running()) return Promise.resolve(current ? current.state() : null);
      const idle = current.nextIdle();
      for (const act of acts) {
        if (act.key !== undefined) current.exports.input_key(act.key);
        else if (act.press) current.exports.input_press(act.press[0], act.press[1]);
        else if (act.wheel !== undefined) current.exports.input_wheel(act.wheel);
      }
      if (acts.length > 0) current.keysTaken = true;
      current.wake();
      return idle;
    },
    // Resolves once the program waits with nothing queued, or has ended.
    whenIdle() {
      if (running() && !(current.resume && current.exports.input_pending() === 0)) return current.nextIdle();
      return Promise.resolve(current ? current.state() : null);
    },
    state() { return current ? current.state() : null; },
    keyCode(event) { return current ? keyCode(current.exports, event) : 0; },
  };
})();
