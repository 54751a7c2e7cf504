// The page in headless Chromium (Debian's, driven by playwright-core): it loads and shows the
// consent dialog, a tap on ACCEPT leads through the splash to the main menu, a click claims the
// daily reward, and after a reload the coins are still there; the main menu and a Road level
// are drawn (their screenshots are not blank), and the browser's back button acts as the game's
// back key. Prints the time from page load to the first frame of the consent dialog.
// Usage: node browser_test.mjs BUILD_DIR SOURCE_DIR   (SITECREW_NPM: where playwright-core is)
import {spawn, execFileSync} from "node:child_process";
import {createRequire} from "node:module";
import {mkdtempSync, mkdirSync, readFileSync, writeFileSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";

const [buildDir, sourceDir] = process.argv.slice(2);
const require = createRequire(join(process.env.SITECREW_NPM, "package.json"));
const {chromium} = require("playwright-core");

const W = 800, H = 600;  // the page's viewport, device pixel ratio 1: the game's screen
const work = mkdtempSync(join(tmpdir(), "sitecrew-web-"));
const shots = join(buildDir, "screenshots");
mkdirSync(shots, {recursive: true});
const failures = [];
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures.push(what);
}

// Where UI objects are on a W x H screen, from the same build's headless runner in node: the
// centres of their rects in page coordinates (y down), by path, after `seconds` from `scene`.
// Screens lay out below the ad banner, so a screen the page reaches with the ads running is
// measured the same way: reached from the splash, which starts them.
function centresOf(scene, paths, extra = [], seconds = 1) {
  const device = join(work, "device.json");
  writeFileSync(device, JSON.stringify({screenWidth: W, screenHeight: H}));
  const dump = join(work, "dump.json");
  const watch = paths.flatMap((p) => ["--watch", p]);
  try {
    execFileSync("node", ["--no-experimental-fetch", join(buildDir, "src/tools/sitecrew_node.js"),
      "--headless", "--content", join(sourceDir, "content"), "--data-dir", join(work, "data-" + scene),
      "--device", device, "--scene", scene, "--seconds", String(seconds), "--dump", dump, ...watch, ...extra],
      {stdio: "pipe"});
  } catch (e) {
    throw new Error(`the node runner failed on ${scene}: ${String(e.stdout).slice(-400)} ${String(e.stderr).slice(-400)}`);
  }
  const watched = JSON.parse(readFileSync(dump, "utf8")).watched;
  const centres = {};
  for (const path of paths) {
    const w = watched[path];
    const rt = w.exists && w.components.find((c) => c.type === "RectTransform");
    if (!rt || !rt.state.screenRect) throw new Error(`no screen rect for ${path} in ${scene}`);
    const [x, y, width, height] = rt.state.screenRect;
    centres[path] = {x: x + width / 2, y: H - (y + height / 2)};
  }
  return centres;
}

// How much a screenshot varies: the share of pixels that differ from the most common colour.
async function busyShare(page, png) {
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = "data:image/png;base64," + b64;
    await img.decode();
    const c = document.createElement("canvas");
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const counts = new Map();
    for (let i = 0; i < d.length; i += 4) {
      const k = (d[i] >> 3) << 10 | (d[i + 1] >> 3) << 5 | (d[i + 2] >> 3);
      counts.set(k, (counts.get(k) || 0) + 1);
    }
    return 1 - Math.max(...counts.values()) / (d.length / 4);
  }, png.toString("base64"));
}

// The colour of a screenshot's pixel, [r, g, b].
async function pixelAt(page, png, x, y) {
  return page.evaluate(async ([b64, x, y]) => {
    const img = new Image();
    img.src = "data:image/png;base64," + b64;
    await img.decode();
    const c = document.createElement("canvas");
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    return Array.from(g.getImageData(Math.round(x), Math.round(y), 1, 1).data.slice(0, 3));
  }, [png.toString("base64"), x, y]);
}
const isGreen = ([r, g, b]) => g > r + 40 && g > b + 20;

async function shoot(page, name) {
  const png = await page.screenshot({path: join(shots, name + ".png")});
  const share = await busyShare(page, png);
  check(share > 0.05, `${name}: not blank (${(100 * share).toFixed(0)}% of the pixels away from the main colour)`);
  return png;
}

const server = spawn("node", [join(sourceDir, "browser/serve.mjs"), buildDir, "0"],
                     {stdio: ["ignore", "pipe", "inherit"]});
const base = await new Promise((resolve, reject) => {
  server.stdout.on("data", (d) => {
    const m = String(d).match(/http:\/\/127\.0\.0\.1:\d+\//);
    if (m) resolve(m[0]);
  });
  server.on("exit", () => reject(new Error("the server did not start")));
});

const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required"];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
const browser = await chromium.launch({executablePath: "/usr/bin/chromium", args});
let status = 0;
try {
  const accept = centresOf("Consent", ["Canvas/Consent/Dialog/Window/Yes Button"])[
      "Canvas/Consent/Dialog/Window/Yes Button"];
  const menu = centresOf("SplashScreen", ["Daily Rewards/Panel/Window/Claim Button", "Canvas/Exit Button",
                                          "Canvas/Exit Dialogue/Window/Yes Button"], [], 10);
  const context = await browser.newContext({viewport: {width: W, height: H}, hasTouch: true, deviceScaleFactor: 1});
  const page = await context.newPage();
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  page.on("pageerror", (e) => lines.push("page error: " + e.message));
  const sawLine = (text, timeout = 60000) => page.waitForFunction(() => true).then(async () => {
    const until = Date.now() + timeout;
    while (Date.now() < until) {
      if (lines.some((l) => l.includes(text))) return true;
      await page.waitForTimeout(100);
    }
    return false;
  });
  const coins = () => page.evaluate(() => {
    try { return JSON.parse(Module.FS.readFile("/saves/SavedGame.json", {encoding: "utf8"})).Coins; }
    catch (e) { return null; }
  });

  // The game's own trace says when the app-open ad (shown a few seconds into the main menu) has
  // gone again, so the claim is not tapped on an ad.
  const traced = (pattern) => page.evaluate((p) => {
    try { return new RegExp(p).test(Module.FS.readFile("/tmp/trace.jsonl", {encoding: "utf8"})); }
    catch (e) { return false; }
  }, pattern);
  await page.goto(base + "?trace=/tmp/trace.jsonl");
  await page.waitForFunction(() => window.sitecrewFirstFrame, null, {timeout: 120000});
  const firstFrame = await page.evaluate(() => window.sitecrewFirstFrame);
  check(await sawLine("[scene] Consent"), "the consent dialog shows first");
  console.log(`page load to the consent dialog's first frame: ${(firstFrame / 1000).toFixed(2)} s`);
  await page.waitForTimeout(500);
  await shoot(page, "consent");

  await page.touchscreen.tap(accept.x, accept.y);
  check(await sawLine("[scene] SplashScreen"), "a tap on ACCEPT goes on to the splash");
  check(await sawLine("[scene] MainMenu"), "the splash goes on to the main menu");
  const audio = await page.evaluate(() => {
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    return ctx ? ctx.state : "none";
  });
  console.log(`sound: ${audio}`);

  await page.waitForTimeout(2000);
  await shoot(page, "main_menu");  // with the daily rewards over it
  for (let i = 0; i < 300 && !(await traced('"format":"appOpen".*"op":"dismissed"')); ++i)
    await page.waitForTimeout(100);
  const before = await coins();
  const claim = menu["Daily Rewards/Panel/Window/Claim Button"];
  // Held a little: at a software renderer's frame rate a quick click could go down and up
  // within one frame.
  await page.mouse.click(claim.x, claim.y, {delay: 200});
  let after = before;
  for (let i = 0; i < 50 && after === before; ++i) {
    await page.waitForTimeout(100);
    after = await coins();
  }
  check(before !== null && after > before, `the daily reward adds coins (${before} -> ${after})`);

  await page.waitForFunction(() => window.sitecrewPersisted > 0, null, {timeout: 10000}).catch(() => {});
  lines.length = 0;
  await page.reload();
  await page.waitForFunction(() => window.sitecrewFirstFrame, null, {timeout: 120000});
  check(await sawLine("[scene] MainMenu"), "after a reload the game goes straight to the main menu");
  const kept = await coins();
  check(kept === after, `the coins are kept across the reload (${kept})`);

  lines.length = 0;
  // Storage that cannot be read when the page starts is never written over: a page whose first
  // look into IndexedDB fails starts a new game, and the save kept there stays as it was.
  await page.goto("about:blank");  // one game at a time on the store
  const blocked = await context.newPage();
  await blocked.addInitScript(() => {
    const open = indexedDB.open.bind(indexedDB);
    let first = true;
    indexedDB.open = (...a) => {
      if (first) {
        first = false;
        throw new DOMException("blocked by the test", "UnknownError");
      }
      return open(...a);
    };
  });
  const blockedLines = [];
  blocked.on("console", (m) => blockedLines.push(m.text()));
  await blocked.goto(base);
  await blocked.waitForFunction(() => window.sitecrewFirstFrame, null, {timeout: 120000});
  await blocked.waitForTimeout(1000);
  await blocked.touchscreen.tap(accept.x, accept.y);
  for (let i = 0; i < 100 && !blockedLines.some((l) => l.includes("[scene] MainMenu")); ++i)
    await blocked.waitForTimeout(100);
  check(blockedLines.some((l) => l.includes("New Game Creation")), "an unreadable store starts a new game");
  await blocked.waitForTimeout(1500);
  await blocked.close();
  lines.length = 0;
  await page.goto(base + "?trace=/tmp/trace.jsonl");
  await page.waitForFunction(() => window.sitecrewFirstFrame, null, {timeout: 120000});
  check(await sawLine("[scene] MainMenu") && (await coins()) === after,
        "the saved coins outlive a page that could not read them");

  // EXIT and its YES end the run: the page hears the exit code and says the game has closed.
  for (let i = 0; i < 300 && !(await traced('"format":"appOpen".*"op":"dismissed"')); ++i)
    await page.waitForTimeout(100);
  const exit = menu["Canvas/Exit Button"];
  const yes = menu["Canvas/Exit Dialogue/Window/Yes Button"];
  await page.mouse.click(exit.x, exit.y, {delay: 200});
  await page.waitForTimeout(1000);
  await page.mouse.click(yes.x, yes.y, {delay: 200});
  const ended = await page.waitForFunction(() => window.sitecrewExitCode !== undefined, null,
                                           {timeout: 10000}).then(() => true, () => false);
  check(ended && (await page.evaluate(() => window.sitecrewExitCode)) === 0 &&
        /closed/.test(await page.textContent("#status")), "EXIT ends the run and the page says so");

  const road = ["--mode", "RoadMode", "--level", "1"];
  const ok = centresOf("GamePlay", ["Canvas/Instruction Panel/OK Button"], road)[
      "Canvas/Instruction Panel/OK Button"];
  await page.goto(base + "?mode=RoadMode&level=1&scene=GamePlay");
  await page.waitForFunction(() => window.sitecrewFirstFrame, null, {timeout: 120000});
  check(await sawLine("[scene] GamePlay"), "a Road level loads");
  await page.waitForTimeout(3000);
  const shown = await shoot(page, "road_01");
  // The browser's back button is the game's back key: it closes the instruction panel (its
  // green OK button goes) and the page stays.
  const address = page.url();
  check(isGreen(await pixelAt(page, shown, ok.x, ok.y)), "the instruction panel's OK button shows");
  await page.goBack();
  await page.waitForTimeout(1500);
  const closed = await page.screenshot({path: join(shots, "road_01_after_back.png")});
  check(!isGreen(await pixelAt(page, closed, ok.x, ok.y)) && page.url() === address,
        "the back button closes the instruction panel and the page stays");
  const errors = lines.filter((l) => /page error|\[error\]|OpenGL/.test(l));
  check(errors.length === 0, "no errors on the page" + (errors.length ? ": " + errors.join(" | ") : ""));
} catch (e) {
  console.log("FAIL " + (e.stack || e));
  status = 1;
} finally {
  await browser.close();
  server.kill();
  rmSync(work, {recursive: true, force: true});
}
if (failures.length) status = 1;
if (failures.length === 0 && status) failures.push("the run");
console.log(status ? `${failures.length} check(s) failed` : "browser test passed");
process.exit(status);
