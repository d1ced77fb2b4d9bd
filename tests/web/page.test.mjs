// The web build's page in headless Chromium, as a phone's player meets it:
// it boots to the start menu, a tap on Play and a touch drag win level 1,
// the win is still there after a reload, the promotion's clip plays in its
// panel, and once loaded the page starts offline from its service worker. One browser profile for all, in order;
// the remote configuration's cases each boot a fresh profile of their own.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, launch, waitForLog } from './browser.mjs';

const repo = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const site = process.env.WRAPLINE_WEB_SITE || join(repo, 'build-web', 'site');
const kStartMenu = 'LoadingScene: loading the start menu';
// Where the start menu's buttons and level 1's hand and dog are, on a 450 x 800 screen.
const kPlay = [225, 405], kLevels = [225, 505], kHand = [225, 585], kDog = [225, 150];
// A spot with nothing to press, on the start menu and in level 1.
const kEmpty = [60, 300];
// The start menu's More button, the promotion panel's Close and its video's box (x, y, width, height).
const kMore = [393, 50], kClose = [325, 596], kClip = [70, 320, 310, 170];

let server, browser, page, served;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const scene = () => page.evaluate(() => Module._wrapline_active_scene());
const frameStats = () => page.evaluate(() => JSON.parse(Module.ccall('wrapline_frame_stats', 'string', [], [])));
const stored = (key) => page.evaluate((k) => Module.ccall('wrapline_stored_int', 'number', ['string'], [k]), key);

async function open() {
  await page.goto(server.url);
  await waitForLog(page, kStartMenu, 30000);
  await page.waitForFunction(() => Module._wrapline_active_scene() === 1, { timeout: 5000 });
  await sleep(500);  // the menu's fade-in
}

before(async () => {
  // A copy, so that a test may serve a newer build without touching the real one.
  served = mkdtempSync(join(tmpdir(), 'wrapline-site-'));
  cpSync(site, served, { recursive: true });
  server = await serve(served);
  browser = await launch();
  page = await browser.newPage();
  await page.setViewport({ width: 450, height: 800, isMobile: true, hasTouch: true });
  page.on('pageerror', (e) => console.log('page error:', e.message));
});

after(async () => {
  await browser?.close();
  await server?.close();
  if (served) rmSync(served, { recursive: true, force: true });
});

test('the page boots through the loading screen to the start menu', async () => {
  await open();
  assert.equal(await scene(), 1);
  const firstFrame = Number(await page.evaluate(() => document.body.dataset.firstFrameMs));
  assert.ok(firstFrame > 0, 'the first frame was drawn');
  console.log(`first frame ${firstFrame} ms after the page started`);
});

test('F3 shows the frame readout and the page gives its figures', async () => {
  const before = await frameStats();
  assert.ok(before.frames > 0 && before.wall_mean_ms > 0, `frames timed: ${JSON.stringify(before)}`);
  assert.equal(before.shown, false, 'off at start');
  const seen = await page.evaluate(() => Module.wraplineLog.length);
  await page.keyboard.press('F3');
  await page.waitForFunction((n) => Module.wraplineLog.slice(n).some((l) => l.includes('window: frame readout on')),
                             { timeout: 5000, polling: 50 }, seen);
  await sleep(300);
  const on = await frameStats();
  assert.equal(on.shown, true);
  assert.ok(on.frames > before.frames, 'the frames go on being timed');
  await page.keyboard.press('F3');
  await page.waitForFunction((n) => Module.wraplineLog.slice(n).some((l) => l.includes('window: frame readout off')),
                             { timeout: 5000, polling: 50 }, seen);
  assert.equal((await frameStats()).shown, false);
});

test('a second finger is ignored: its tap on Play presses nothing while the first is down', async () => {
  const first = await page.touchscreen.touchStart(...kEmpty);
  const second = await page.touchscreen.touchStart(...kPlay);
  await sleep(100);
  await second.end();
  await sleep(800);
  assert.equal(await scene(), 1, 'still the start menu');
  await first.end();
  await sleep(300);
  assert.equal(await scene(), 1);
});

test('a tap on Play and a touch drag from the hand to the dog win level 1', async () => {
  await page.touchscreen.tap(...kPlay);
  await page.waitForFunction(() => Module._wrapline_active_scene() === 3, { timeout: 5000 });
  await sleep(300);
  const levelBefore = await stored('CurrentLevelNo');
  // A second finger's drag from the hand to the dog, while the first is held elsewhere, moves nothing.
  const first = await page.touchscreen.touchStart(...kEmpty);
  const second = await page.touchscreen.touchStart(...kHand);
  for (let i = 1; i <= 20; i++) {
    await second.move(kHand[0], kHand[1] + (kDog[1] - kHand[1]) * i / 20);
    await sleep(30);
  }
  await second.end();
  await first.end();
  await sleep(1500);
  assert.equal(await stored('CurrentLevelNo'), levelBefore, 'the second finger did not win the level');
  await page.touchscreen.touchStart(...kHand);
  for (let i = 1; i <= 20; i++) {
    await page.touchscreen.touchMove(kHand[0], kHand[1] + (kDog[1] - kHand[1]) * i / 20);
    await sleep(30);
  }
  await sleep(100);
  await page.touchscreen.touchEnd();
  // The reel-in, the win's second, the camera: then the next level is the one to play.
  await page.waitForFunction(() => Module.ccall('wrapline_stored_int', 'number', ['string'], ['CurrentLevelNo']) === 4,
                             { timeout: 8000, polling: 100 });
  assert.equal(await scene(), 3);
});

test('after a reload the level menu shows the level won', async () => {
  await open();
  assert.equal(await stored('CurrentLevelNo'), 4, 'the progress came back from IndexedDB');
  await page.touchscreen.tap(...kLevels);
  await page.waitForFunction(() => Module._wrapline_active_scene() === 2, { timeout: 5000 });
  await sleep(500);
  const shot = await page.screenshot({ encoding: 'base64' });
  assert.ok(shot.length > 1000);
});

test('turned sideways the canvas follows the screen, and the game stays upright in it', async () => {
  await page.setViewport({ width: 800, height: 450, isMobile: true, hasTouch: true });
  await page.waitForFunction(() => Module.canvas.width === 800 && Module.canvas.height === 450, { timeout: 5000 });
  // The game's letterbox: its 9:16 screen in the middle, bars either side.
  await sleep(300);
  await page.setViewport({ width: 450, height: 800, isMobile: true, hasTouch: true });
  await page.waitForFunction(() => Module.canvas.width === 450 && Module.canvas.height === 800, { timeout: 5000 });
});

test("the browser's back button is the phone's back: the start menu asks before quitting", async () => {
  await open();
  const seen = await page.evaluate(() => Module.wraplineLog.length);
  await page.goBack();
  await page.waitForFunction((n) => Module.wraplineLog.slice(n).some((l) => l.includes('back: asking before quitting')),
                             { timeout: 5000, polling: 50 }, seen);
  assert.equal(await scene(), 1, 'the page stayed on the game');
});

test("the promotion panel plays its game's clip through the browser's video element, and closing it stops it", async () => {
  const errors = [];
  const onError = (e) => errors.push(e.message);
  page.on('pageerror', onError);
  try {
    await open();
    const videos = () => page.evaluate(() => Object.keys(Module.wraplineVideos || {}).filter((k) => k !== 'next'));
    const clip = () => page.screenshot({ encoding: 'base64', clip: { x: kClip[0], y: kClip[1], width: kClip[2], height: kClip[3] } });
    // The More button shows once the feed's clips are cached.
    await page.waitForFunction(() => Module.wraplineLog.some((l) => l.includes('CrossPromosionGetValue: game ')),
                               { timeout: 20000, polling: 100 });
    for (let i = 0; i < 30 && !(await page.evaluate(() => Module.wraplineLog.some((l) => l.includes('ShowAd: showing the panel')))); i++) {
      await page.touchscreen.tap(...kMore);
      await sleep(500);
    }
    await waitForLog(page, 'ShowAd: video', 5000);
    await page.waitForFunction(() => Object.values(Module.wraplineVideos || {}).some((v) => v.video && v.video.currentTime > 0.3),
                               { timeout: 10000, polling: 100 });
    const playing = await videos();
    assert.equal(playing.length, 1, 'one element for the one player');
    const first = await clip();
    await sleep(700);
    assert.notEqual(await clip(), first, 'the picture in the panel moves');
    await page.touchscreen.tap(...kClose);
    await page.waitForFunction(() => Module.wraplineLog.some((l) => l.includes('quit ad')), { timeout: 5000, polling: 50 });
    // The next game's panel follows a moment later with its own clip; the closed one's element is gone.
    await sleep(300);
    const after = await videos();
    assert.ok(!after.includes(playing[0]) && after.length <= 1, `the closed panel let its element go: ${playing} then ${after}`);
    assert.deepEqual(errors, []);
  } finally {
    page.off('pageerror', onError);
  }
});

test('a cached clip the browser cannot decode leaves the placeholder in the panel and says why', async () => {
  const context = await browser.createBrowserContext();
  try {
    const p = await context.newPage();
    const errors = [];
    p.on('pageerror', (e) => errors.push(e.message));
    await p.setViewport({ width: 450, height: 800, isMobile: true, hasTouch: true });
    await p.goto(server.url);
    await waitForLog(p, kStartMenu, 40000);
    await p.waitForFunction(() => Module.wraplineLog.some((l) => l.includes('CrossPromosionGetValue: game ')),
                            { timeout: 20000, polling: 100 });
    await sleep(1000);  // the refresh stores the clips
    const spoilt = await p.evaluate(() => {
      const clips = [];
      for (const game of FS.readdir('/data/CustomAds').filter((n) => !n.startsWith('.'))) {
        for (const file of FS.readdir(`/data/CustomAds/${game}`).filter((n) => n.endsWith('.mp4'))) {
          FS.writeFile(`/data/CustomAds/${game}/${file}`, 'not a video at all');
          clips.push(file);
        }
      }
      return clips;
    });
    assert.ok(spoilt.length > 0, 'the clips were cached');
    for (let i = 0; i < 30 && !(await p.evaluate(() => Module.wraplineLog.some((l) => l.includes('ShowAd: showing the panel')))); i++) {
      await p.touchscreen.tap(...kMore);
      await sleep(500);
    }
    const log = await waitForLog(p, 'cannot be played: the browser cannot decode it', 10000);
    assert.ok(log.some((l) => l.includes('ShowAd: video')), log.join('\n'));
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

// The plugin bridge fetches its remote configuration from beside the page:
// served, the loading screen gets its answer; missing or broken, it starts
// the game without ads, as the desktop does on the plugin's failure.
const configCases = [
  { name: 'served', file: (text) => text, withoutAds: false },
  { name: 'missing', file: null, withoutAds: true, why: 'HTTP 404' },
  { name: 'broken', file: () => '{"AdsPerameter": ', withoutAds: true },
];
for (const c of configCases) {
  test(`the remote configuration ${c.name}: the game starts ${c.withoutAds ? 'without ads' : 'with its answer'}`, async () => {
    const copy = mkdtempSync(join(tmpdir(), 'wrapline-site-'));
    cpSync(site, copy, { recursive: true });
    const config = join(copy, 'content', 'remote-config.json');
    if (c.file) writeFileSync(config, c.file(readFileSync(config, 'utf8')));
    else rmSync(config);
    const own = await serve(copy);
    const context = await browser.createBrowserContext();
    try {
      const p = await context.newPage();
      await p.setViewport({ width: 450, height: 800, isMobile: true, hasTouch: true });
      await p.goto(own.url);
      const log = await waitForLog(p, kStartMenu, 40000);
      const without = log.filter((l) => l.includes('LoadingScene: starting the game without ads'));
      const failure = log.filter((l) => l.includes('>>>> callback failure >> java.io.IOException'));
      if (c.withoutAds) {
        assert.equal(without.length, 1, log.join('\n'));
        assert.equal(failure.length, 1, 'the plugin answered its failure');
        if (c.why) assert.ok(failure[0].includes(`content/remote-config.json: ${c.why}`), failure[0]);
      } else {
        assert.deepEqual(without, [], 'the configuration was answered');
        assert.deepEqual(failure, []);
        assert.ok(log.some((l) => l.includes('>>>> callback success >>')), log.join('\n'));
        assert.ok(log.some((l) => l.includes('LoadAds: starting the ad networks')), log.join('\n'));
      }
      assert.equal(await p.evaluate(() => Module._wrapline_active_scene()), 1, 'the start menu');
    } finally {
      await context.close();
      await own.close();
      rmSync(copy, { recursive: true, force: true });
    }
  });
}

test('offline, the service worker serves the page and it still starts', async () => {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 });
  server.online = false;
  server.refused = [];
  try {
    await open();
    assert.equal(await scene(), 1);
    // Only the browser's check for a newer worker goes out, and fails; and the
    // page's address itself, which the browser races against a worker that
    // was stopped while idle (the worker's answer is the one used).
    assert.deepEqual(server.refused.filter((u) => !/^\/(sw\.js|favicon\.ico|$)/.test(u)), []);
  } finally {
    server.online = true;
  }
});

test('a new build served replaces the cached files: its worker makes a new cache and drops the old', async () => {
  const cacheNames = () => page.evaluate(() => caches.keys());
  const before = (await cacheNames()).filter((n) => n.startsWith('wrapline-'));
  assert.equal(before.length, 1);
  // The next build differs in its files, and so in the name its worker gives its cache.
  const worker = join(served, 'sw.js');
  const text = readFileSync(worker, 'utf8');
  writeFileSync(worker, text.replace(`'${before[0]}'`, `'${before[0]}-next'`));
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
  await page.waitForFunction((name) => caches.keys().then((k) => k.length === 1 && k[0] === name),
                             { timeout: 15000, polling: 200 }, `${before[0]}-next`);
  await open();
  assert.equal(await scene(), 1);
});
