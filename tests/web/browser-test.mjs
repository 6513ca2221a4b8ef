// The browser build in headless Chromium, as a phone shows it (390x844 CSS pixels, twice as
// many device pixels, touch): the page loads, the lobby draws, a tap on BATTLE starts a
// battle that the bot plays in the page to its end, and after a reload the save in the
// browser's storage holds the bank the battle paid.
//
// The battle runs fast-forwarded (the game's --fast-forward: N fixed frames per animation
// frame, only the last drawn), so the few minutes of game time a bot battle lasts take
// seconds; the game is the one a player would see frame by frame.
//
// Usage: node browser-test.mjs [BUILD_DIR]   (default ../../build/web)
//   CHROMIUM: the browser to drive (default: chromium on PATH)
//   GUNWAKE_WEB_SHOTS: a folder for the lobby and battle screenshots
//   GUNWAKE_WEB_DPR: the phone's device pixel ratio (default 2)
//   GUNWAKE_WEB_FAST: frames per animation frame in the bot's battle (default 60; 1 plays
//     it at the speed a player sees)
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { checkBuild, colourSpread, decodePng, jsonLines, launch, open, phonePage, serve, sleep,
         waitFor } from './page.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const buildDir = path.resolve(process.argv[2] || path.join(here, '../../build/web'));
const shots = process.env.GUNWAKE_WEB_SHOTS || '';
// Device pixels per CSS pixel of the emulated phone (the page caps what it draws at 2).
const dpr = Number(process.env.GUNWAKE_WEB_DPR || 2);
const fast = Number(process.env.GUNWAKE_WEB_FAST || 60);

let passed = 0;
let failed = 0;
function check(ok, what, detail = '') {
  if (ok) {
    passed++;
    console.log(`ok: ${what}${detail ? ` (${detail})` : ''}`);
  } else {
    failed++;
    console.log(`FAILED: ${what}${detail ? ` (${detail})` : ''}`);
  }
}
const seconds = (since) => ((Date.now() - since) / 1000).toFixed(1);

// The page hidden (another tab, the phone locked) pauses the battle as a minimised window
// does: while hidden the picture stands still; shown again, the pause panel waits for the
// player, whose Esc resumes the battle. Headless Chromium keeps drawing a page it is told is
// hidden, so the still picture is the game's.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true,
                                                         get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}
// `ended()` tells whether the bot's battle has ended: an end reached after the resume shows
// the battle moved again as surely as two different pictures do (a fast-forwarded battle can
// end between the two), while one that ended before the page was hidden leaves nothing to
// check.
async function checkHiddenPauses(page, ended) {
  if (ended()) {
    check(false, 'a hidden page pauses the battle, and Esc on the pause panel resumes it',
          'the battle ended before the page was hidden (lower GUNWAKE_WEB_FAST)');
    return;
  }
  await setHidden(page, true);
  await sleep(500);
  const a = await page.screenshot({ type: 'png' });
  await sleep(1000);
  const b = await page.screenshot({ type: 'png' });
  await setHidden(page, false);
  await sleep(500);
  await page.keyboard.press('Escape');
  await sleep(1000);
  const c = await page.screenshot({ type: 'png' });
  await sleep(500);
  const d = await page.screenshot({ type: 'png' });
  const moving = Buffer.compare(c, d) !== 0 || ended();
  check(Buffer.compare(a, b) === 0 && moving,
        'a hidden page pauses the battle, and Esc on the pause panel resumes it',
        `still while hidden: ${Buffer.compare(a, b) === 0}, moving again: ${moving}`);
}

async function main() {
  checkBuild(buildDir);
  if (shots) fs.mkdirSync(shots, { recursive: true });
  const server = await serve(buildDir);
  const base = `http://127.0.0.1:${server.address().port}/gunwake.html`;
  const { browser, close } = await launch();
  let log = [];
  try {
    const phone = await phonePage(browser, { dpr });
    const page = phone.page;
    log = phone.log;

    // 1. The lobby.
    let started = Date.now();
    await open(page, base, `--autoplay-in-lobby --fast-forward ${fast}`);
    check(true, 'the page loads and the game starts', `${seconds(started)} s`);
    await sleep(1500);  // the lobby's first frames and fade-in
    const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    const drawn = Math.min(dpr, 2);
    check(size[0] === 390 * drawn && size[1] === 844 * drawn,
          `the canvas fills the screen at ${drawn} device pixels per CSS pixel`, `${size[0]}x${size[1]}`);
    const lobbyShot = await page.screenshot({ type: 'png' });
    if (shots) fs.writeFileSync(path.join(shots, 'lobby-390x844.png'), lobbyShot);
    const lobby = colourSpread(decodePng(lobbyShot));
    check(lobby.colours > 20 && lobby.topShare < 0.99, 'the lobby draws (not a blank screen)',
          `${lobby.colours} colours, ${(lobby.topShare * 100).toFixed(0)}% one colour`);

    // 2. A tap on BATTLE (the lobby's primary button, low in the middle of the screen); the
    // bot plays the battle it starts and prints its JSON line when it is back in the lobby.
    started = Date.now();
    await page.touchscreen.tap(195, 844 * 0.80);
    await sleep(1500);
    const battleShot = await page.screenshot({ type: 'png' });
    if (shots) fs.writeFileSync(path.join(shots, 'battle-390x844.png'), battleShot);
    const battle = colourSpread(decodePng(battleShot));
    check(battle.colours > 20 && battle.topShare < 0.9 && Buffer.compare(battleShot, lobbyShot) !== 0,
          'the tap started a battle that draws', `${battle.colours} colours`);
    await checkHiddenPauses(page, () => jsonLines(log).some((r) => r.hash));
    const deadline = Date.now() + 10 * 60 * 1000;
    let report;
    const crashed = () => log.some((l) => /^page error|abort/i.test(l));
    while (!(report = jsonLines(log).find((r) => r.hash)) && Date.now() < deadline && !crashed()) {
      await sleep(250);
    }
    check(report !== undefined, 'the bot played the battle in the page to its end',
          report ? `${report.result} after ${report.frames} frames, ${report.kills} kills, ` +
                   `${report.money} banked, ${seconds(started)} s` : 'no report');
    if (report) {
      console.log(`web: ${JSON.stringify(report)}`);
    }
    // The save reaches IndexedDB when its last flush ends.
    await waitFor(page, 'the save to reach the browser\'s storage',
                  () => Module.gunwakeStorage && Module.gunwakeStorage.flushes > 0 &&
                        !Module.gunwakeStorage.busy, { timeout: 20000 });
    const saveBytes = () => page.evaluate(() => {
      try {
        return btoa(String.fromCharCode(...FS.readFile('/gunwake-save/dat.sm')));
      } catch {
        return null;
      }
    });
    const written = await saveBytes();

    // 3. A reload reads the save back from the browser's storage.
    log.length = 0;
    await open(page, base, 'save show');
    await waitFor(page, '`save show` to end', () => Module.gunwakeExit !== undefined);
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
    const reread = await saveBytes();
    check(written !== null && reread === written,
          'the save the game wrote is the one the browser gives back after a reload',
          `${written ? Math.round(written.length * 3 / 4) : 0} bytes written, ` +
          `${reread === written ? 'the same' : 'different'} after the reload`);
    if (record && report) {
      // The end panel banks what the battle collected, and a won battle's reward on top
      // (coins the magnet still brings in behind the end panel are not banked).
      const screens = JSON.parse(fs.readFileSync(path.join(here, '../../content/screens.json'), 'utf8'));
      const win = report.result === 'complete' ? screens.end.winReward : 0;
      check(record.money > 0 && record.money >= report.money && record.money <= report.money + win,
            'the bank in the stored save is what the battle paid (from an empty bank)',
            `stored ${record.money}, collected ${report.money}, win reward ${win}`);
    }

    // 4. A damaged stored save is set aside, as on the desktop, and the game starts anew.
    await open(page, base);
    await page.evaluate(() => new Promise((resolve, reject) => {
      FS.writeFile('/gunwake-save/dat.sm', 'not a save at all');
      FS.syncfs(false, (err) => (err ? reject(err) : resolve()));
    }));
    await open(page, base);
    await sleep(1500);
    await open(page, base);  // what was set aside reached IndexedDB
    const names = await waitFor(page, 'the save folder', () => FS.readdir('/gunwake-save'));
    check(names.some((n) => n.startsWith('dat.sm.damaged-')),
          'a damaged stored save is set aside and stays aside after a reload', names.join(' '));
  } finally {
    await close();
    server.close();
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
