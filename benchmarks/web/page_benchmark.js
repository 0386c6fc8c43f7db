// Figures of the browser program in headless Chromium on this machine:
//
//   node benchmarks/web/page_benchmark.js [PAGE [PELKO.COM]]
//
// PAGE defaults to build/web/pelkocfg.html, PELKO.COM to out/sample/PELKO.COM
// (scripts/make-sample writes one). Prints the page's size; the median time
// from navigation to the first frame (the page opened, given the file as
// soon as it can take one, and the first screen drawn); the median time from
// a key's event to its frame; the DOM updates per screen update (mutation
// observer callbacks per key); and the timers, animation frames and script
// time of the page while the program waits. Figures, not a test: nothing
// here passes or fails.
"use strict";
const fs = require("fs");
const path = require("path");
const root = path.resolve(__dirname, "../..");
const { withChromium, run } = require(path.join(root, "tests/web/browser/chromium"));

const pageFile = path.resolve(process.argv[2] || path.join(root, "build/web/pelkocfg.html"));
const sampleFile = path.resolve(process.argv[3] || path.join(root, "out/sample/PELKO.COM"));
const LOADS = 30, KEYS = 400, WAIT_MS = 2000;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length % 2 ? sorted[(sorted.length - 1) / 2]
                           : (sorted[sorted.length / 2 - 1] + sorted[sorted.length / 2]) / 2;
};

// Before the page's own script: counts of the browser's timers, and the
// time of every mutation of the screen, grouped by observer callback.
function instrument(sample) {
  window.figures = { timers: 0, frames: 0, idles: 0, callbacks: [], keys: [] };
  for (const name of ["setTimeout", "setInterval"]) {
    const original = window[name];
    window[name] = function (...args) { ++window.figures.timers; return original.apply(this, args); };
  }
  const raf = window.requestAnimationFrame;
  window.requestAnimationFrame = function (...args) { ++window.figures.frames; return raf.apply(this, args); };
  if (window.requestIdleCallback) {
    const idle = window.requestIdleCallback;
    window.requestIdleCallback = function (...args) { ++window.figures.idles; return idle.apply(this, args); };
  }
  document.addEventListener("keydown", (e) => window.figures.keys.push(e.timeStamp), true);
  document.addEventListener("DOMContentLoaded", () => {
    const screen = document.getElementById("screen");
    new MutationObserver(() => window.figures.callbacks.push(performance.now()))
      .observe(screen, { subtree: true, childList: true, characterData: true, attributes: true });
    if (sample) window.pelkocfg.start({ file: sample });
  });
}

async function main() {
  const sample = Array.from(fs.readFileSync(sampleFile));
  await withChromium(async (browser) => {
    const url = "file://" + pageFile;
    const firstFrames = [];
    for (let i = 0; i < LOADS; ++i) {
      const page = await browser.newPage();
      await page.setViewport({ width: 1000, height: 640 });
      await page.evaluateOnNewDocument(instrument, sample);
      await page.goto(url, { waitUntil: "load" });
      await page.evaluate(() => window.pelkocfg.whenIdle());
      // The screen's spans are made at load; the first frame is the first
      // callback after the program drew.
      firstFrames.push(await page.evaluate(() => window.figures.callbacks[window.figures.callbacks.length - 1]));
      await page.close();
    }

    const page = await browser.newPage();
    await page.setViewport({ width: 1000, height: 640 });
    await page.evaluateOnNewDocument(instrument, sample);
    await page.goto(url, { waitUntil: "load" });
    await page.evaluate(() => window.pelkocfg.whenIdle());
    await page.keyboard.press("m");
    await page.evaluate(() => window.pelkocfg.whenIdle());
    const before = await page.evaluate(() => ({ callbacks: window.figures.callbacks.length,
                                                 updates: window.pelkocfg.state().updates }));
    const keyTimes = [];
    for (let i = 0; i < KEYS; ++i) {
      const seen = await page.evaluate(() => window.figures.callbacks.length);
      await page.keyboard.press(i % 2 ? "ArrowUp" : "ArrowDown");
      await page.evaluate(() => window.pelkocfg.whenIdle());
      keyTimes.push(await page.evaluate((n) => {
        const f = window.figures;
        return f.callbacks.length > n ? f.callbacks[f.callbacks.length - 1] - f.keys[f.keys.length - 1] : NaN;
      }, seen));
    }
    const after = await page.evaluate(() => ({ callbacks: window.figures.callbacks.length,
                                                updates: window.pelkocfg.state().updates }));

    // The wait: nothing scheduled, no script running.
    const session = await page.target().createCDPSession();
    await session.send("Performance.enable");
    const metric = async (name) => (await session.send("Performance.getMetrics")).metrics
      .find((m) => m.name === name).value;
    const counts = await page.evaluate(() => ({ ...window.figures, callbacks: 0, keys: 0 }));
    const scriptBefore = await metric("ScriptDuration"), taskBefore = await metric("TaskDuration");
    await new Promise((resolve) => setTimeout(resolve, WAIT_MS));
    const scriptAfter = await metric("ScriptDuration"), taskAfter = await metric("TaskDuration");
    const countsAfter = await page.evaluate(() => ({ ...window.figures, callbacks: 0, keys: 0 }));

    const html = fs.statSync(pageFile).size;
    const valid = keyTimes.filter((t) => !Number.isNaN(t));
    console.log(`page: ${pageFile}`);
    console.log(`size of pelkocfg.html:                 ${html} bytes`);
    console.log(`navigation to first frame, median:     ${median(firstFrames).toFixed(1)} ms ` +
                `(${LOADS} loads, ${Math.min(...firstFrames).toFixed(1)}-${Math.max(...firstFrames).toFixed(1)})`);
    console.log(`key to its frame, median:              ${median(valid).toFixed(3)} ms ` +
                `(${valid.length} of ${KEYS} keys drew)`);
    console.log(`DOM updates per screen update:         ${((after.callbacks - before.callbacks) /
                                                           (after.updates - before.updates)).toFixed(2)} ` +
                `(${after.callbacks - before.callbacks} observer callbacks, ${after.updates - before.updates} updates)`);
    console.log(`while waiting ${WAIT_MS} ms: timers ${countsAfter.timers - counts.timers}, animation frames ` +
                `${countsAfter.frames - counts.frames}, idle callbacks ${countsAfter.idles - counts.idles}, ` +
                `script ${((scriptAfter - scriptBefore) * 1000).toFixed(2)} ms, ` +
                `tasks ${((taskAfter - taskBefore) * 1000).toFixed(2)} ms`);
  });
}

run(main);
