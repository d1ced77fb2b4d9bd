// The web page's speed in headless Chromium (docs/performance.md): the time
// from the page starting to load to the game's first frame, and the frame
// rate in level 1 while the hand is dragged, with the game's own frame time
// over the drag (the F3 readout's figures). Prints figures; asserts nothing.
//   node bench/web/page_timing.mjs [SITE]     (default build-web/site)
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, launch, waitForLog } from '../../tests/web/browser.mjs';

const repo = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const site = process.argv[2] || join(repo, 'build-web', 'site');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const server = await serve(site);
const browser = await launch();
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 450, height: 800, isMobile: true, hasTouch: true });
  const firsts = [];
  for (let run = 0; run < 3; run++) {
    // A cold start each time: no service worker, nothing cached.
    const context = await browser.createBrowserContext();
    const p = await context.newPage();
    await p.setViewport({ width: 450, height: 800, isMobile: true, hasTouch: true });
    await p.goto(server.url);
    await p.waitForFunction(() => document.body.dataset.firstFrameMs, { timeout: 30000 });
    firsts.push(Number(await p.evaluate(() => document.body.dataset.firstFrameMs)));
    await context.close();
  }
  await page.goto(server.url);
  await waitForLog(page, 'LoadingScene: loading the start menu', 30000);
  await sleep(800);
  await page.touchscreen.tap(225, 405);
  await page.waitForFunction(() => Module._wrapline_active_scene() === 3, { timeout: 5000 });
  await sleep(500);
  // Frames the browser gave the game in 3 s of dragging the hand about.
  const counting = page.evaluate(() => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    const tick = (now) => { frames++; if (now - start < 3000) requestAnimationFrame(tick); else resolve(frames * 1000 / (now - start)); };
    requestAnimationFrame(tick);
  }));
  const stats = () => page.evaluate(() => JSON.parse(Module.ccall('wrapline_frame_stats', 'string', [], [])));
  const before = await stats();
  await page.touchscreen.touchStart(225, 585);
  for (let i = 0; i < 60; i++) { await page.touchscreen.touchMove(225 + 80 * Math.sin(i / 6), 585 - 4 * i); await sleep(40); }
  await page.touchscreen.touchEnd();
  const fps = await counting;
  const after = await stats();
  // The drag's own frames: the run's totals after it less those before it.
  const frames = after.frames - before.frames;
  const meanOf = (key) => (after[key] * after.frames - before[key] * before.frames) / frames;
  firsts.sort((a, b) => a - b);
  console.log(`first frame: ${firsts.join(', ')} ms after the page started loading (median ${firsts[1]} ms)`);
  console.log(`level 1 while dragging: ${fps.toFixed(1)} frames a second`);
  console.log(`level 1 frame time while dragging: mean ${meanOf('wall_mean_ms').toFixed(2)} ms over ${frames} frames, ` +
              `99th percentile of the last ${after.recent_frames} frames ${after.wall_p99_ms.toFixed(2)} ms`);
} finally {
  await browser.close();
  await server.close();
}
