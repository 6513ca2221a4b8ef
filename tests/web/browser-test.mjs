// The browser build in headless Chromium, as a phone shows it (390x844 CSS pixels, twice as
// many device pixels, touch): the page loads, the lobby draws, a tap on BATTLE starts a
// battle that the bot plays in the page to its end, and after a reload the save in the
// browser's storage holds what the desktop build keeps after the same battle.
//
// Usage: node browser-test.mjs [BUILD_DIR]   (default ../../build/web)
//   CHROMIUM: the browser to drive (default: chromium on PATH)
//   GUNWAKE_WEB_SHOTS: a folder for the lobby and battle screenshots
//   GUNWAKE_WEB_DPR: the phone's device pixel ratio (default 2)
//   GUNWAKE_NATIVE: the desktop build, whose bank after the same kind of battle says
//     whether the browser's must hold money (default ../../build/release/gunwake)
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const buildDir = path.resolve(process.argv[2] || path.join(here, '../../build/web'));
const shots = process.env.GUNWAKE_WEB_SHOTS || '';
const nativeGame = process.env.GUNWAKE_NATIVE || path.join(here, '../../build/release/gunwake');
// Device pixels per CSS pixel of the emulated phone (the page caps what it draws at 2).
const dpr = Number(process.env.GUNWAKE_WEB_DPR || 2);

let passed = 0;
let failed = 0;
function check(ok, what, detail = '') {
  if (ok) {
    passed++;
    console.log(`ok: ${what}`);
  } else {
    failed++;
    console.log(`FAILED: ${what}${detail ? ` (${detail})` : ''}`);
  }
}

// --- a static server on the loopback address, for the page and its files ---
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };
function serve(root) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '');
    const file = path.join(root, name || 'gunwake.html');
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// --- just enough PNG decoding to look at a screenshot's pixels (8-bit RGB or RGBA) ---
function decodePng(buffer) {
  let offset = 8;
  let width = 0, height = 0, channels = 0;
  const idat = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('ascii', offset + 4, offset + 8);
    const data = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[data[9]];
      if (data[8] !== 8 || !channels || data[12] !== 0) throw new Error('unsupported PNG');
    } else if (type === 'IDAT') {
      idat.push(data);
    }
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = v & 255;
    }
  }
  return { width, height, channels, pixels };
}

// The share of the picture in its most common colour, and how many colours it has.
function colourSpread(png) {
  const counts = new Map();
  const { pixels, channels } = png;
  for (let i = 0; i < pixels.length; i += channels * 7) {  // every 7th pixel is plenty
    const key = (pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2];
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  let top = 0, total = 0;
  for (const n of counts.values()) {
    top = Math.max(top, n);
    total += n;
  }
  return { colours: counts.size, topShare: top / total };
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const file = path.join(dir, name);
      if (fs.existsSync(file)) return file;
    }
  }
  throw new Error('no chromium on PATH; set CHROMIUM');
}

// The desktop build's bank after one bot battle on a fresh save: the browser's must match
// it in kind (money banked, or none while the game banks none).
function nativeBank() {
  if (!fs.existsSync(nativeGame)) return null;
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'gunwake-bank-'));
  try {
    execFileSync(nativeGame, ['--headless', '--autoplay', '--seed', '7', '--data-dir', dir],
                 { stdio: ['ignore', 'ignore', 'ignore'] });
    const file = path.join(dir, 'dat.sm');
    if (!fs.existsSync(file)) return 0;
    const record = JSON.parse(execFileSync(nativeGame, ['save', 'show', file], { encoding: 'utf8' }));
    return record.money ?? 0;
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// The page hidden (another tab, the phone locked) pauses the battle as a minimised window
// does: while hidden the picture stands still; shown again, the battle goes on. Headless
// Chromium keeps drawing a page it is told is hidden, so the still picture is the game's.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true,
                                                         get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}
async function checkHiddenPauses(page) {
  await setHidden(page, true);
  await new Promise((r) => setTimeout(r, 500));
  const a = await page.screenshot({ type: 'png' });
  await new Promise((r) => setTimeout(r, 1500));
  const b = await page.screenshot({ type: 'png' });
  await setHidden(page, false);
  await new Promise((r) => setTimeout(r, 1500));
  const c = await page.screenshot({ type: 'png' });
  check(Buffer.compare(a, b) === 0 && Buffer.compare(b, c) !== 0,
        'a hidden page pauses the battle and a shown one resumes it',
        `still while hidden: ${Buffer.compare(a, b) === 0}, moving again: ${Buffer.compare(b, c) !== 0}`);
}

async function main() {
  for (const f of ['gunwake.html', 'gunwake.js', 'gunwake.wasm', 'gunwake.data']) {
    if (!fs.existsSync(path.join(buildDir, f))) throw new Error(`missing ${buildDir}/${f}: build it first`);
  }
  if (shots) fs.mkdirSync(shots, { recursive: true });
  const server = await serve(buildDir);
  const base = `http://127.0.0.1:${server.address().port}/gunwake.html`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'gunwake-chromium-'));
  const args = ['--headless=new', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--disable-quic',
                '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                // A hidden headless page still gets its frames: the game runs, not idles.
                '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
                '--disable-backgrounding-occluded-windows'];
  // Chromium refuses to start as root with its sandbox; our users are not root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true,
                                           userDataDir: profile, args });
  const log = [];
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: dpr, isMobile: true,
                             hasTouch: true });
    page.on('console', (m) => log.push(m.text()));
    page.on('pageerror', (e) => log.push(`page error: ${e.message}`));

    // 1. The lobby.
    const started = Date.now();
    await page.goto(`${base}?args=--autoplay-in-lobby`, { waitUntil: 'load' });
    await page.waitForFunction(() => window.Module && Module.calledRun, { timeout: 60000 });
    check(true, `the page loads and the game starts (${Date.now() - started} ms)`);
    await new Promise((r) => setTimeout(r, 1500));  // the lobby's first frames and fade-in
    const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    const drawn = Math.min(dpr, 2);
    check(size[0] === 390 * drawn && size[1] === 844 * drawn,
          `the canvas fills the screen at ${drawn} device pixels per CSS pixel`, `${size[0]}x${size[1]}`);
    const lobbyShot = await page.screenshot({ type: 'png' });
    if (shots) fs.writeFileSync(path.join(shots, 'lobby-390x844.png'), lobbyShot);
    const lobby = colourSpread(decodePng(lobbyShot));
    check(lobby.colours > 20 && lobby.topShare < 0.99, 'the lobby draws (not a blank screen)',
          `${lobby.colours} colours, ${(lobby.topShare * 100).toFixed(0)}% one colour`);

    // 2. A tap on BATTLE (the lobby's primary button, low in the middle of the screen).
    await page.touchscreen.tap(195, 844 * 0.80);
    const battleStart = Date.now();
    // The bot prints its JSON line when the battle is over; the battle runs in real time
    // at the page's frame rate, so it takes minutes.
    let report = null;
    let battleShotTaken = false;
    const deadline = Date.now() + 15 * 60 * 1000;
    while (Date.now() < deadline) {
      report = log.map((l) => { try { return JSON.parse(l); } catch { return null; } })
        .find((r) => r && r.hash);
      if (report) break;
      if (!battleShotTaken && Date.now() - battleStart > 20000) {
        const battleShot = await page.screenshot({ type: 'png' });
        if (shots) fs.writeFileSync(path.join(shots, 'battle-390x844.png'), battleShot);
        const battle = colourSpread(decodePng(battleShot));
        check(battle.colours > 20 && battle.topShare < 0.9 &&
              Buffer.compare(battleShot, lobbyShot) !== 0,
              'the tap started a battle that draws', `${battle.colours} colours`);
        battleShotTaken = true;
        await checkHiddenPauses(page);
      }
      await new Promise((r) => setTimeout(r, 1000));
    }
    check(report !== null, 'the bot played the battle in the page to its end',
          report ? `${report.result} after ${report.frames} frames, ${report.kills} kills, ` +
                   `${((Date.now() - battleStart) / 1000).toFixed(0)} s` : 'no report');
    if (report) {
      console.log(`web: ${JSON.stringify(report)}`);
      console.log(`web: frames ${report.frames} in ${report.wallSeconds} s: ` +
                  `${(1000 * report.wallSeconds / report.frames).toFixed(2)} ms a frame`);
    }
    // The save reaches IndexedDB when its flush ends.
    await page.waitForFunction(() => Module.gunwakeStorage && !Module.gunwakeStorage.busy,
                               { timeout: 10000 }).catch(() => {});

    // 3. A reload reads the save back from the browser's storage.
    log.length = 0;
    await page.goto(`${base}?args=save%20show`, { waitUntil: 'load' });
    await page.waitForFunction(() => window.Module && Module.gunwakeExit !== undefined,
                               { timeout: 60000 }).catch(() => {});
    // `save show` prints the record as indented JSON, one console line per text line.
    const text = log.join('\n');
    let record;
    try {
      record = JSON.parse(text.slice(text.indexOf('{'), text.lastIndexOf('}') + 1));
    } catch {
      record = undefined;
    }
    check(record !== undefined, 'after a reload the stored save is there and reads back',
          record ? `money ${record.money}` : log.slice(-5).join(' | '));
    const expected = nativeBank();
    if (record && expected !== null) {
      check(expected > 0 ? record.money > 0 : record.money === 0,
            'the bank in the stored save is what the desktop keeps after a battle',
            `browser ${record.money}, desktop ${expected}`);
    }

    // 4. A damaged stored save is set aside, as on the desktop, and the game starts anew.
    await page.goto(base, { waitUntil: 'load' });
    await page.waitForFunction(() => window.Module && Module.calledRun, { timeout: 60000 });
    await page.evaluate(() => new Promise((resolve, reject) => {
      FS.writeFile('/gunwake-save/dat.sm', 'not a save at all');
      FS.syncfs(false, (err) => (err ? reject(err) : resolve()));
    }));
    await page.goto(base, { waitUntil: 'load' });
    await page.waitForFunction(() => window.Module && Module.calledRun, { timeout: 60000 });
    await new Promise((r) => setTimeout(r, 1500));
    await page.reload({ waitUntil: 'load' });  // what was set aside reached IndexedDB
    await page.waitForFunction(() => window.Module && Module.calledRun, { timeout: 60000 });
    const names = await page.evaluate(() => FS.readdir('/gunwake-save'));
    check(names.some((n) => n.startsWith('dat.sm.damaged-')),
          'a damaged stored save is set aside and stays aside after a reload', names.join(' '));
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
    const errors = log.filter((l) => /page error|abort|exception/i.test(l));
    if (errors.length) console.log(errors.slice(0, 5).join('\n'));
  }
  console.log(`browser: ${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.log(`FAILED: ${e.stack || e}`);
  console.log(`browser: ${passed} passed, ${failed + 1} failed`);
  process.exit(1);
});
