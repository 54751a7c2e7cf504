// Serves the browser build on 127.0.0.1: the page (browser/index.html) and the module the web preset
// builds (sitecrew.js, .wasm, .data), gzipped as a web host would send them.
// Usage: node browser/serve.mjs BUILD_DIR [PORT]   (port 0 picks a free one; the address is printed)
import {createServer} from "node:http";
import {readFileSync, statSync} from "node:fs";
import {gzipSync} from "node:zlib";
import {join, extname, dirname} from "node:path";
import {fileURLToPath} from "node:url";

const pageDir = dirname(fileURLToPath(import.meta.url));
const buildDir = process.argv[2];
const port = Number(process.argv[3] ?? 8765);
if (!buildDir) {
  console.error("usage: node browser/serve.mjs BUILD_DIR [PORT]");
  process.exit(2);
}
const types = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".mjs": "text/javascript",
               ".wasm": "application/wasm", ".data": "application/octet-stream", ".png": "image/png"};
const zipped = new Map();  // path -> {mtime, body}

function find(path) {
  if (path === "/" || path === "/index.html") return join(pageDir, "index.html");
  if (!/^\/sitecrew\.(js|wasm|data)$/.test(path)) return null;
  return join(buildDir, "src/tools", path);
}

function compressed(file, stat) {
  let entry = zipped.get(file);
  if (!entry || entry.mtime !== stat.mtimeMs) {
    entry = {mtime: stat.mtimeMs, body: gzipSync(readFileSync(file), {level: 9})};
    zipped.set(file, entry);
  }
  return entry;
}

const server = createServer((req, res) => {
  const path = new URL(req.url, "http://localhost").pathname;
  const file = find(path);
  let stat;
  try { stat = file && statSync(file); } catch { stat = null; }
  if (!stat) {
    res.writeHead(404, {"content-type": "text/plain"});
    res.end("not found\n");
    return;
  }
  const entry = compressed(file, stat);
  res.writeHead(200, {"content-type": types[extname(file)] ?? "application/octet-stream",
                      "content-encoding": "gzip", "content-length": entry.body.length,
                      "cache-control": "no-cache"});
  res.end(entry.body);
});
// Compressed before the first request, as a host would keep them.
for (const path of ["/", "/sitecrew.js", "/sitecrew.wasm", "/sitecrew.data"]) {
  const file = find(path);
  try { compressed(file, statSync(file)); } catch { /* not built yet: 404 until it is */ }
}
server.listen(port, "127.0.0.1", () => {
  console.log(`sitecrew: the game is at http://127.0.0.1:${server.address().port}/`);
});
