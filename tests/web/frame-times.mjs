// Frame times of a battle in headless Chromium (WebGL 2 on SwiftShader, the CPU): the bot
// plays seed 1 at fixed game time (--fast-forward 1, so every build draws the same frames),
// a crowd of N mobs joins two seconds into the battle, and the game's --frame-times line
// gives the median and 95th percentile of the shown frames from then on.
//
// Usage: node frame-times.mjs [BUILD_DIR] [WxH[@DPR] ...] [--crowd N ...] [--frames N]
//   defaults: ../../build/web, 390x844 and 1280x720 at 1 device pixel per CSS pixel,
//   crowds of 60 and 600, 700 frames (the lobby's hundred, then the battle).
// Prints one JSON line per run: {"build":"web","size":..,"crowd":..,"frameTimes":{..}}
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { checkBuild, jsonLines, launch, open, phonePage, serve, sleep } from './page.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
let buildDir = path.join(here, '../../build/web');
const sizes = [];
const crowds = [];
let frames = 700;
const argv = process.argv.slice(2);
for (let i = 0; i < argv.length; i++) {
  if (argv[i] === '--crowd') crowds.push(Number(argv[++i]));
  else if (argv[i] === '--frames') frames = Number(argv[++i]);
  else if (/^\d+x\d+(@\d+(\.\d+)?)?$/.test(argv[i])) sizes.push(argv[i]);
  else buildDir = path.resolve(argv[i]);
}
if (!sizes.length) sizes.push('390x844', '1280x720');
if (!crowds.length) crowds.push(60, 600);

async function main() {
  checkBuild(buildDir);
  const server = await serve(buildDir);
  const base = `http://127.0.0.1:${server.address().port}/gunwake.html`;
  const { browser, close } = await launch();
  try {
    for (const size of sizes) {
      const [, w, h, d] = size.match(/^(\d+)x(\d+)(?:@([\d.]+))?$/);
      for (const crowd of crowds) {
        const { page, log } = await phonePage(browser, { width: Number(w), height: Number(h),
                                                         dpr: Number(d || 1), touch: false });
        await open(page, base, `--autoplay --seed 1 --fast-forward 1 --crowd ${crowd} ` +
                               `--crowd-at 120 --frame-times --frames ${frames}`);
        const deadline = Date.now() + 15 * 60 * 1000;
        let line;
        while (!(line = jsonLines(log).find((r) => r.frameTimes)) && Date.now() < deadline &&
               !log.some((l) => /^page error|abort/i.test(l))) {
          await sleep(500);
        }
        if (!line) throw new Error(`no frame times for ${size}, crowd ${crowd}: ${log.slice(-3).join(' | ')}`);
        console.log(JSON.stringify({ build: 'web', size, crowd, ...line }));
        await page.close();
      }
    }
  } finally {
    await close();
    server.close();
  }
}

main().catch((e) => {
  console.log(`FAILED: ${e.stack || e}`);
  process.exit(1);
});
