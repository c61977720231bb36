// The browser build's figures, in Debian's headless chromium with SwiftShader at 390 x 844:
//
//   1. bytes a first visit transfers, sent as they are and sent gzipped (and brotli), file
//      by file, with what the service worker's install adds;
//   2. time from navigation to the start view, side by side in the same run with a plain
//      page that draws one element (cold: a new browser profile each time; warm: a second
//      visit, from the service worker);
//   3. frames per second during each first move on the largest shipped level, the busiest
//      reported, with the main-thread time per frame;
//   4. frames drawn while idle.
//
//   node bench/web-figures.mjs [SITE]       (default build-web/site; `make web-build` first)
//
// Prints a table and, last, one JSON line with every figure.
import { copyFileSync, readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';

import { serve } from '../web/serve.mjs';
import { launchChromium, phoneContext } from '../tests/web/browser.mjs';
import { CONTENT, Finger, ROOT, boardOf, viewShown, waitForReady, waitForState } from '../tests/web/game.mjs';

const site = process.argv[2] || join(ROOT, 'build-web', 'site');
copyFileSync(join(ROOT, 'bench', 'plain.html'), join(site, 'plain.html'));
const RUNS = 5;
const kb = (n) => (n / 1024).toFixed(1);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const percentile = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * p))];
const figures = {};
const browser = await launchChromium();

// ---- 1. Bytes of a first visit.
async function firstVisitBytes(encodings) {
  const sent = [];
  const server = await serve(site, 0, { encodings, onResponse: (r) => sent.push(r) });
  const context = await phoneContext(browser);
  const page = await context.newPage();
  await page.goto(server.url);
  await waitForReady(page);
  await viewShown(page, 'TapToStartView');
  const pageBytes = sent.reduce((n, r) => n + r.bytes, 0);
  const pageFiles = sent.length;
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForTimeout(1500);  // the worker's install requests, and any icon fetches
  const total = sent.reduce((n, r) => n + r.bytes, 0);
  await context.close();
  await server.close();
  return { pageBytes, pageFiles, totalBytes: total, worker: sent.slice(pageFiles), files: sent };
}
const plainBytes = await firstVisitBytes([]);
const gzipBytes = await firstVisitBytes(['gzip']);
const brotliBytes = await firstVisitBytes(['br']);
console.log('1. A first visit: bodies the server sent, by file (revalidations answered 304 cost none)');
console.log('   file                         as is      gzip    brotli');
const firstBody = (visit, path) => visit.files.find((r) => r.path === path && r.status === 200)?.bytes ?? 0;
for (const path of [...new Set(plainBytes.files.map((r) => r.path))]) {
  console.log(`   ${path.padEnd(26)} ${kb(firstBody(plainBytes, path)).padStart(8)} ` +
              `${kb(firstBody(gzipBytes, path)).padStart(9)} ${kb(firstBody(brotliBytes, path)).padStart(9)} KB`);
}
console.log(`   until the start view:      ${kb(plainBytes.pageBytes).padStart(8)} ${kb(gzipBytes.pageBytes).padStart(9)} ${kb(brotliBytes.pageBytes).padStart(9)} KB`);
console.log(`   with the worker's install: ${kb(plainBytes.totalBytes).padStart(8)} ${kb(gzipBytes.totalBytes).padStart(9)} ${kb(brotliBytes.totalBytes).padStart(9)} KB ` +
            `(${gzipBytes.files.filter((r) => r.status === 304).length} of ${gzipBytes.files.length} requests were the worker's revalidations, answered 304)`);
figures.firstVisitKB = { plain: +kb(plainBytes.totalBytes), gzip: +kb(gzipBytes.totalBytes), brotli: +kb(brotliBytes.totalBytes),
                         untilStartViewGzip: +kb(gzipBytes.pageBytes) };

// ---- 2. Navigation to the start view, beside a plain page.
const server = await serve(site, 0);
async function timeGame(context, untilOffline = false) {
  const page = await context.newPage();
  await page.goto(server.url);
  await waitForReady(page);
  await page.waitForFunction(() => window.skystack.state()?.view === 'TapToStartView', null, { polling: 'raf' });
  const t = await page.evaluate(() => ({
    steps: Object.fromEntries(['module', 'started', 'ready', 'start-view-drawn'].map(
      (n) => [n, performance.getEntriesByName('skystack-' + n)[0]?.startTime])),
    startup: window.skystack.stats().startup,
    drawn: performance.getEntriesByName('skystack-start-view-drawn')[0]?.startTime,
    ready: performance.getEntriesByName('skystack-ready')[0]?.startTime,
    visible: performance.now(),
  }));
  if (untilOffline) await page.evaluate(() => navigator.serviceWorker.ready);
  await page.close();
  return t;
}
async function timePlain(context) {
  const page = await context.newPage();
  await page.goto(server.url + 'plain.html');
  const fcp = await page.evaluate(() => new Promise((resolve) => {
    new PerformanceObserver((list) => {
      const entry = list.getEntries().find((e) => e.name === 'first-contentful-paint');
      if (entry) resolve(entry.startTime);
    }).observe({ type: 'paint', buffered: true });
  }));
  await page.close();
  return fcp;
}
const cold = { game: [], ready: [], visible: [], plain: [], steps: [] };
const warm = { game: [], visible: [], plain: [] };
for (let i = 0; i < RUNS; i++) {
  const context = await phoneContext(browser);
  cold.plain.push(await timePlain(context));
  const t = await timeGame(context, true);
  cold.game.push(t.drawn); cold.ready.push(t.ready); cold.visible.push(t.visible);
  cold.steps.push(t);
  warm.plain.push(await timePlain(context));
  const w = await timeGame(context);  // the second visit: from the worker's cache
  warm.game.push(w.drawn); warm.visible.push(w.visible);
  await context.close();
}
const ms = (x) => `${x.toFixed(0)} ms`;
console.log(`\n2. Navigation to the start view (median of ${RUNS}; the plain page: its first paint)`);
console.log(`   first visit:  start view drawn ${ms(median(cold.game))} (level ready ${ms(median(cold.ready))}, ` +
            `fully slid in ${ms(median(cold.visible))}); plain page ${ms(median(cold.plain))}`);
console.log(`   second visit: start view drawn ${ms(median(warm.game))} (fully slid in ${ms(median(warm.visible))}); ` +
            `plain page ${ms(median(warm.plain))}`);
const step = (name) => median(cold.steps.map((t) => t.steps[name]));
console.log(`   first visit's steps: module compiled and content loaded ${ms(step('module'))}, ` +
            `game made ${ms(step('started'))}, first level ready ${ms(step('ready'))}`);
const part = (name) => ms(median(cold.steps.map((t) => t.startup[name])));
console.log(`   making the game: session ${part('session')}, renderer ${part('renderer')} (font atlas ` +
            `${part('fontOpen')}, GPU set-up ${part('gpuSetup')}), boot scene ${part('bootScene')}`);
figures.startViewMs = { coldDrawn: median(cold.game), coldVisible: median(cold.visible), coldPlain: median(cold.plain),
                        warmDrawn: median(warm.game), warmVisible: median(warm.visible), warmPlain: median(warm.plain) };

// ---- 3. The busiest move on the largest level.
const levels = readdirSync(join(CONTENT, 'levels')).filter((f) => f.endsWith('.json')).sort();
const boot = JSON.parse(readFileSync(join(CONTENT, 'scenes', 'Boot.json'), 'utf8'));
const configs = boot.objects[0].children.flatMap((c) => c.components).find((k) => k.type === 'LevelManager').levelsConfigs;
const sizes = configs.map((c, index) => {
  const asset = JSON.parse(readFileSync(join(CONTENT, 'assets', c.asset + '.json'), 'utf8'));
  const level = JSON.parse(readFileSync(join(CONTENT, asset.gridPrefab.template + '.json'), 'utf8'));
  return { index, name: level.name, cells: level.grid.length * level.grid[0].trim().split(/\s+/).length };
});
const largest = sizes.reduce((a, b) => (b.cells > a.cells ? b : a));
const moves = [];
// Each first move on a fresh page, the drawing buffer held at the full pixel ratio (2) and at
// 1; at 2 the scene's share of the pixels follows the frames, as it does for a player.
for (const ratio of [2, 1]) for (const letter of ['R', 'L', 'U', 'D']) {
  const context = await phoneContext(browser, { serviceWorkers: 'block' });
  const page = await context.newPage();
  await page.addInitScript((level) => localStorage.setItem('Brevant_CurrentLevel', String(level)),
                           largest.index);
  const finger = await Finger.on(page);
  await page.goto(server.url);
  await waitForReady(page);
  await page.evaluate((r) => window.skystack.fixPixelRatio(r), ratio);
  const s = await viewShown(page, 'TapToStartView');
  await finger.tapButton(s.buttons[0]);
  const before = await viewShown(page, 'InGameView');
  await page.waitForTimeout(300);
  const s0 = await page.evaluate(() => window.skystack.stats());
  await finger.swipe(page, letter);
  const after = await waitForState(page, (t) => !t.moving && boardOf(t) !== boardOf(before),
                                   `the board to change after ${letter}`);
  // The move is over once no frame is asked for any more (notices, count-ups, dust).
  let s1 = await page.evaluate(() => window.skystack.stats());
  for (;;) {
    await page.waitForTimeout(300);
    const s2 = await page.evaluate(() => window.skystack.stats());
    if (s2.animationFrames === s1.animationFrames) break;
    s1 = s2;
  }
  const times = s1.frameTimes.slice(s0.frameTimes.length);
  const frameMs = s1.frameMilliseconds.slice(s0.frameMilliseconds.length);
  const seconds = (times.at(-1) - times[0]) / 1000;
  const drawn = s1.framesDrawn - s0.framesDrawn;
  // While the picture changes, frames are drawn one after the other: the rate a player sees.
  const drawnAt = s1.drawnTimes.slice(s0.drawnTimes.length);
  const gaps = drawnAt.slice(1).map((t, i) => t - drawnAt[i]).filter((g) => g < 250);
  const drawingFps = gaps.length ? 1000 / median(gaps) : 0;
  moves.push({ ratio, letter, changed: boardOf(after) !== boardOf(before), frames: times.length, drawn, seconds,
               drawingFps, sceneScale: s1.sceneScale,
               fps: (times.length - 1) / seconds,
               meanMs: frameMs.reduce((a, b) => a + b, 0) / Math.max(1, frameMs.length),
               p95Ms: percentile(frameMs, 0.95) ?? 0 });
  await context.close();
}
console.log(`\n3. The first moves on the largest level, "${largest.name}" (${largest.cells} cells), SwiftShader, 390x844, devicePixelRatio 3`);
for (const m of moves) {
  console.log(`   ${m.letter} at pixel ratio ${m.ratio}: ${m.frames} frames (${m.drawn} drawn) in ${m.seconds.toFixed(2)} s = ` +
              `${m.fps.toFixed(1)} fps, ${m.drawingFps.toFixed(1)} fps while drawing (the scene's share after it ${m.sceneScale.toFixed(2)}); main thread ${m.meanMs.toFixed(1)} ms a frame (95th percentile ${m.p95Ms.toFixed(1)} ms)`);
}
const busiestAt = (ratio) => moves.filter((m) => m.ratio === ratio).reduce((a, b) => (b.frames > a.frames ? b : a));
const busiest = busiestAt(1);
console.log(`   the busiest move, ${busiest.letter}: ${busiestAt(2).drawingFps.toFixed(1)} fps while drawing at ` +
            `pixel ratio 2, ${busiest.drawingFps.toFixed(1)} at 1`);
figures.busiestMove = { ratio2: busiestAt(2), ratio1: busiest };

// ---- 4. Idle.
{
  const context = await phoneContext(browser, { serviceWorkers: 'block' });
  const page = await context.newPage();
  await page.goto(server.url);
  await waitForReady(page);
  await viewShown(page, 'TapToStartView');
  await page.waitForTimeout(500);
  const a = await page.evaluate(() => window.skystack.stats());
  await page.waitForTimeout(3000);
  const b = await page.evaluate(() => window.skystack.stats());
  console.log(`\n4. Idle on the start view for 3 s: ${b.framesDrawn - a.framesDrawn} frames drawn, ` +
              `${b.animationFrames - a.animationFrames} animation frames run`);
  figures.idle = { framesDrawn: b.framesDrawn - a.framesDrawn, animationFrames: b.animationFrames - a.animationFrames };
  await context.close();
}

await server.close();
await browser.close();
console.log(JSON.stringify(figures));
