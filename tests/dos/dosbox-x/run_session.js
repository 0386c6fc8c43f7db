// One headless session of the WebAssembly DOSBox-X under node.
//
//   node run_session.js DRIVE CONFIG SECONDS RESULT
//
// DRIVE is a directory of the host, copied in as the emulator's current
// directory (the configuration mounts it as C:); a file there with no write
// bit is read-only inside too. The session has ended once the DOS side has
// written END.TXT there, or after SECONDS. Either way every file is copied
// back into DRIVE, and only then is RESULT written: "ended" or "time limit".
// A run that leaves no RESULT is a crash of the emulator itself.
"use strict";
const fs = require("fs");
const path = require("path");

const [drive, configFile, secondsText, resultFile] = process.argv.slice(2);
if (!resultFile) {
  process.stderr.write("usage: node run_session.js DRIVE CONFIG SECONDS RESULT\n");
  process.exit(2);
}
const END_FILE = "END.TXT";
const POLL_MS = 50;
// Where the emulator keeps the files it is given, and its own under .jsdos.
const HOME = "/home/web_user";

require("emulators");
const emulators = globalThis.emulators;
emulators.pathPrefix = path.dirname(require.resolve("emulators")) + "/";

// Files and directories below dir, parents first.
function hostTree(dir, prefix = "") {
  const files = [];
  for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
    const relative = prefix + entry.name;
    const full = path.join(dir, entry.name);
    const node = { relative, full, directory: entry.isDirectory(), mode: fs.statSync(full).mode & 0o777 };
    files.push(node);
    if (node.directory) files.push(...hostTree(full, relative + "/"));
  }
  return files;
}

function emulatorFiles(FS, dir, prefix = "") {
  const files = [];
  for (const name of FS.readdir(dir)) {
    if (name === "." || name === ".." || (prefix === "" && name === ".jsdos")) continue;
    const full = dir + "/" + name;
    if (FS.isDir(FS.stat(full).mode)) files.push(...emulatorFiles(FS, full, prefix + name + "/"));
    else files.push({ relative: prefix + name, full });
  }
  return files;
}

function copyBack(FS, root) {
  const inside = emulatorFiles(FS, root);
  const names = new Set(inside.map((f) => f.relative));
  for (const f of hostTree(drive)) if (!f.directory && !names.has(f.relative)) fs.unlinkSync(f.full);
  for (const f of inside) {
    const target = path.join(drive, f.relative);
    fs.mkdirSync(path.dirname(target), { recursive: true });
    fs.chmodSync(path.dirname(target), 0o755);
    if (fs.existsSync(target)) fs.chmodSync(target, 0o644);
    fs.writeFileSync(target, FS.readFile(f.full));
  }
}

(async () => {
  const tree = hostTree(drive);
  const files = tree.filter((f) => !f.directory);
  const readOnly = files.filter((f) => (f.mode & 0o222) === 0).map((f) => f.relative);
  let module = null;
  // The files reach the emulator's file system before it starts to run:
  // that is the moment to add the directories the files did not bring and
  // to take the write bits away.
  const backend = emulators.backend.bind(emulators);
  emulators.backend = (init, transport, options) => {
    module = transport.module;
    const send = transport.sendMessageToServer.bind(transport);
    transport.sendMessageToServer = (name, props, transfer) => {
      if (name === "wc-run") {
        for (const f of tree) if (f.directory) module.FS.mkdirTree(HOME + "/" + f.relative);
        for (const name of readOnly) module.FS.chmod(HOME + "/" + name, 0o444);
        module.FS.ignorePermissions = false;  // which the embedding turns on
      }
      return send(name, props, transfer);
    };
    return backend(init, transport, options);
  };

  const init = [{ dosboxConf: fs.readFileSync(configFile, "utf8"), jsdosConf: { version: "8" } }];
  // A copy of each: the emulator is handed the whole buffer under the
  // bytes, and node keeps small files in a shared pool.
  for (const f of files) init.push({ path: f.relative, contents: new Uint8Array(fs.readFileSync(f.full)) });
  const ci = await emulators.dosboxXNode(init);
  ci.events().onStdout((text) => process.stdout.write(text));

  const FS = module.FS;
  const root = HOME;
  const deadline = Date.now() + Number(secondsText) * 1000;
  const ended = () => FS.analyzePath(root + "/" + END_FILE).exists;
  const poll = setInterval(() => {
    const done = ended();
    if (!done && Date.now() < deadline) return;
    clearInterval(poll);
    copyBack(FS, root);
    fs.writeFileSync(resultFile, done ? "ended\n" : "time limit\n");
    process.exit(0);
  }, POLL_MS);
})();
