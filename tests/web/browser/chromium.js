// Debian's chromium, headless, for the page's tests and its benchmark: a
// fresh profile each time, none of the browser's own network traffic, and
// the sandbox off only where it cannot run (as root).
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");

const CHROMIUM = process.env.PELKO_CHROMIUM || "/usr/bin/chromium";

// Runs body(browser), then closes the browser and drops its profile.
async function withChromium(body) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "pelko-chromium-"));
  const args = ["--headless=new", "--disable-background-networking", "--disable-component-update",
                "--disable-default-apps", "--disable-sync", "--no-first-run", "--metrics-recording-only",
                "--disable-features=Translate,MediaRouter,OptimizationHints", "--user-data-dir=" + profile];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, args, defaultViewport: null,
                                           ignoreDefaultArgs: ["--enable-automation"] });
  try {
    return await body(browser);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// A script's main: a failure is printed and ends node with 1.
function run(main) {
  main().catch((error) => {
    process.stderr.write(String((error && error.stack) || error) + "\n");
    process.exit(1);
  });
}

module.exports = { withChromium, run };
