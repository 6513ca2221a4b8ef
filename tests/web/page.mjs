// What the page tests share: a static server for the build, headless Chromium with the
// flags that give it WebGL 2 on the CPU, waits on the page's state that outlast a reload,
// and just enough PNG decoding to look at a screenshot's pixels.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };

// The build folder on the loopback address; resolves to the server (its port is free).
export function serve(root) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '');
    const file = path.join(root, name || 'gunwake.html');
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                         'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

export function checkBuild(buildDir) {
  for (const f of ['gunwake.html', 'gunwake.js', 'gunwake.wasm', 'gunwake.data']) {
    if (!fs.existsSync(path.join(buildDir, f))) throw new Error(`missing ${buildDir}/${f}: build it first`);
  }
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

// Headless Chromium with a profile of its own (so IndexedDB starts empty), WebGL 2 through
// SwiftShader, and no throttling of a page that is told it is hidden. close() removes the
// profile too.
export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'gunwake-chromium-'));
  const args = ['--headless=new', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--disable-quic',
                '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
                '--disable-backgrounding-occluded-windows'];
  // Chromium refuses to start as root with its sandbox; our users are not root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true,
                                           userDataDir: profile, args, protocolTimeout: 120000 });
  const close = async () => {
    await browser.close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// A page as a phone shows it, whose console lines (and errors) gather in `log`, across
// every load of the page.
export async function phonePage(browser, { width = 390, height = 844, dpr = 2, touch = true } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: dpr, isMobile: touch, hasTouch: touch });
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push(`page error: ${e.message}`));
  return { page, log };
}

// Errors that only mean the page is between two documents (a reload, an exit that ends
// the run): the next try asks the new document.
function betweenDocuments(e) {
  return /detached Frame|Execution context was destroyed|Cannot find context|context with specified id|Inspected target navigated/i
    .test(String(e && e.message));
}

// Polls `fn` in the page until it returns something truthy; a reload or navigation in
// between is waited out, never an error. Unlike page.waitForFunction, nothing is left
// waiting in a document that goes away.
export async function waitFor(page, what, fn, { timeout = 60000, arg } = {}) {
  const end = Date.now() + timeout;
  let last = '';
  while (Date.now() < end) {
    try {
      const value = await page.evaluate(fn, arg);
      if (value) return value;
    } catch (e) {
      if (!betweenDocuments(e)) throw e;
      last = ` (last: ${e.message})`;
    }
    await sleep(200);
  }
  throw new Error(`timed out after ${timeout} ms waiting for ${what}${last}`);
}

// Loads the page with the game's flags and waits until the game runs (or has run and
// exited, for a command that prints and ends).
export async function open(page, base, args = '') {
  const url = args ? `${base}?args=${encodeURIComponent(args)}` : base;
  for (let attempt = 1; ; attempt++) {
    try {
      await page.goto(url, { waitUntil: 'load', timeout: 60000 });
      break;
    } catch (e) {
      if (attempt >= 3 || !betweenDocuments(e)) throw e;
    }
  }
  await waitFor(page, 'the game to start',
                () => window.Module && (Module.calledRun || Module.gunwakeExit !== undefined));
}

// The JSON lines the game printed (the bot's report, the frame times), parsed.
export function jsonLines(log) {
  const out = [];
  for (const line of log) {
    if (!line.startsWith('{')) continue;
    try {
      out.push(JSON.parse(line));
    } catch {
      // a line of a multi-line record, or text that only looks like JSON
    }
  }
  return out;
}

export function decodePng(buffer) {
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
export function colourSpread(png) {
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
