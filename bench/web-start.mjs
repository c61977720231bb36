// How quickly the browser build starts, beside the smallest emscripten WebGL2 page
// (bench/web/clear.cpp, built by the web preset into build-web/bench-site), in Debian's
// headless chromium with SwiftShader at 390 x 844 (devicePixelRatio 3, drawn at 2):
//
//   1. navigation to the first frame drawn, and to the first swipe accepted (the start view's
//      button tapped as soon as it shows, a swipe right as soon as the level shows, until the
//      board moves), cold (a new browser profile each run), the two pages in turn, N runs;
//      and, in N more runs of each without a tap, to the first frame shown: the third
//      animation frame after it was drawn, which the browser holds back until that frame is
//      on the screen (the GPU process takes one frame ahead at most);
//   2. the bytes of a first visit, gzip and brotli, with the service worker's install;
//   3. Lighthouse's mobile performance score and total blocking time (simulated throttling),
//      3 runs of each page in turn;
//   4. frames a second while the busiest first move of the largest level plays at pixel
//      ratio 2, beside the clear page's at the same size, and beside a page that also draws
//      one flat triangle over its whole canvas each frame (bench/web/fill.cpp): what a frame
//      that paints every pixel pays, the least any picture can.
//
//   node bench/web-start.mjs [--runs N] [--lighthouse-runs N] [--no-lighthouse] [SITE [BENCH_SITE]]
//
// Prints a table and, last, one JSON line with every figure.
import { spawn } from 'node:child_process';
import { readFileSync, readdirSync, writeFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { brotliCompressSync, gzipSync } from 'node:zlib';

import { serve } from '../web/serve.mjs';
import { CHROMIUM_ARGS, chromiumPath, launchChromium, phoneContext } from '../tests/web/browser.mjs';
import { CONTENT, Finger, ROOT, boardOf, viewShown, waitForReady, waitForState } from '../tests/web/game.mjs';

const args = process.argv.slice(2);
function option(name, fallback) {
  const at = args.indexOf(name);
  return at >= 0 ? Number(args.splice(at, 2)[1]) : fallback;
}
const RUNS = option('--runs', 7);
const LIGHTHOUSE_RUNS = option('--lighthouse-runs', 3);
const noLighthouse = args.includes('--no-lighthouse');
const positional = args.filter((a) => !a.startsWith('--'));
const site = positional[0] || join(ROOT, 'build-web', 'site');
const benchSite = positional[1] || join(ROOT, 'build-web', 'bench-site');

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const kb = (n) => +(n / 1024).toFixed(1);
const figures = {};

// The clear page is served as the game is: precompressed beside each file.
for (const name of readdirSync(benchSite).filter((f) => /\.(html|js|wasm)$/.test(f))) {
  const bytes = readFileSync(join(benchSite, name));
  writeFileSync(join(benchSite, name + '.gz'), gzipSync(bytes, { level: 9 }));
  writeFileSync(join(benchSite, name + '.br'), brotliCompressSync(bytes));
}

const sent = [];
const gameServer = await serve(site, 0, { onResponse: (r) => sent.push(r) });
const clearServer = await serve(benchSite, 0);
const clearUrl = clearServer.url + 'clear.html';
const browser = await launchChromium();

// ---- 1. Navigation to the first frame and to the first swipe accepted.
// In the game's page: tap the start view's button (Enter) once it is drawn, swipe right once
// the level plays, and note when the board first moves. Times from navigation start.
function playAsSoonAsDrawn() {
  window.__start = {};
  const step = () => {
    const drawn = performance.getEntriesByName('skystack-start-view-drawn')[0];
    if (!drawn || !window.skystack) return requestAnimationFrame(step);
    window.__start.firstFrame ??= drawn.startTime;
    const s = window.skystack.state();
    const key = (name) => window.dispatchEvent(new KeyboardEvent('keydown', { key: name }));
    if (s?.view !== 'InGameView') {
      key('Enter');  // a player taps the start button as soon as it shows
      window.__start.startTapped ??= performance.now();
    } else {
      window.__start.inGameView ??= performance.now();
      if (s.moving && window.__start.swipeSent) {
        window.__start.swipeAccepted = performance.now();
        return;
      }
      if (!s.moving) {
        key('ArrowRight');
        window.__start.swipeSent ??= performance.now();
      }
    }
    requestAnimationFrame(step);
  };
  requestAnimationFrame(step);
}

async function coldGame() {
  const context = await phoneContext(browser);
  const page = await context.newPage();
  await page.addInitScript(playAsSoonAsDrawn);
  await page.goto(gameServer.url);
  await page.waitForFunction(() => window.__start?.swipeAccepted, null, { timeout: 60000 });
  const t = await page.evaluate(() => ({
    ...window.__start,
    marks: Object.fromEntries(performance.getEntriesByType('mark').filter((m) => m.name.startsWith('skystack-'))
      .map((m) => [m.name.slice('skystack-'.length), m.startTime])),
    startup: window.skystack.stats().startup,
    longestTask: window.__longestTask ?? null,
  }));
  await context.close();
  return t;
}
async function coldClear() {
  const context = await phoneContext(browser);
  const page = await context.newPage();
  await page.goto(clearUrl);
  await page.waitForFunction(() => performance.getEntriesByName('clear-first-frame').length > 0, null,
                             { polling: 'raf', timeout: 60000 });
  const firstFrame = await page.evaluate(() => performance.getEntriesByName('clear-first-frame')[0].startTime);
  await context.close();
  return firstFrame;
}

const cold = { clear: [], firstFrame: [], firstSwipe: [], runs: [] };
await coldClear();  // the browser's own first start (its GPU process) is paid by neither page
await coldGame();
for (let i = 0; i < RUNS; i++) {
  cold.clear.push(await coldClear());
  const t = await coldGame();
  cold.firstFrame.push(t.firstFrame);
  cold.firstSwipe.push(t.swipeAccepted);
  cold.runs.push(t);
}
// The first frame shown: the time of the third animation frame after the mark.
function watchShown(mark) {
  const after = [];
  const step = () => {
    const drawn = performance.getEntriesByName(mark)[0];
    if (drawn && after.push(performance.now()) === 3) {
      window.__shown = { drawn: drawn.startTime, shown: after[2] };
      return;
    }
    requestAnimationFrame(step);
  };
  requestAnimationFrame(step);
}
async function coldShown(url, mark) {
  const context = await phoneContext(browser);
  const page = await context.newPage();
  await page.addInitScript(watchShown, mark);
  await page.goto(url);
  await page.waitForFunction(() => window.__shown, null, { timeout: 60000 });
  const t = await page.evaluate(() => window.__shown);
  await context.close();
  return t;
}
const shown = { clear: [], game: [] };
for (let i = 0; i < RUNS; i++) {
  shown.clear.push(await coldShown(clearUrl, 'clear-first-frame'));
  shown.game.push(await coldShown(gameServer.url, 'skystack-start-view-drawn'));
}

const clearMs = median(cold.clear);
const clearShownMs = median(shown.clear.map((t) => t.shown));
const gameShownMs = median(shown.game.map((t) => t.shown));
const ratio = (x) => +(x / clearMs).toFixed(2);
figures.startMs = {
  clearFirstFrame: +clearMs.toFixed(0),
  gameFirstFrame: +median(cold.firstFrame).toFixed(0),
  gameFirstSwipe: +median(cold.firstSwipe).toFixed(0),
  firstFrameRatio: ratio(median(cold.firstFrame)),
  firstSwipeRatio: ratio(median(cold.firstSwipe)),
  clearFirstShown: +clearShownMs.toFixed(0),
  gameFirstShown: +gameShownMs.toFixed(0),
  firstShownRatio: +(gameShownMs / clearShownMs).toFixed(2),
};
const markNames = [...new Set(cold.runs.flatMap((t) => Object.keys(t.marks)))];
// Where the way to the first swipe goes: the start view drawn, the tap, the level shown.
figures.firstSwipeSplitMs = {
  startViewToTap: +median(cold.runs.map((t) => t.startTapped - t.firstFrame)).toFixed(0),
  tapToLevelShown: +median(cold.runs.map((t) => t.inGameView - t.startTapped)).toFixed(0),
  levelShownToSwipeAccepted: +median(cold.runs.map((t) => t.swipeAccepted - t.inGameView)).toFixed(0),
};
figures.gameMarksMs = Object.fromEntries(markNames.map((n) => [n, +median(cold.runs.map((t) => t.marks[n] ?? NaN)).toFixed(0)]));
figures.gameStartupMs = Object.fromEntries(Object.keys(cold.runs[0].startup ?? {}).map(
  (n) => [n, +median(cold.runs.map((t) => t.startup[n])).toFixed(1)]));

// ---- 2. The bytes of a first visit, with the service worker's install.
async function firstVisitBytes(encodings) {
  const counted = [];
  const server = await serve(site, 0, { encodings, onResponse: (r) => counted.push(r) });
  const context = await phoneContext(browser);
  const page = await context.newPage();
  await page.goto(server.url);
  await waitForReady(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForTimeout(1500);  // the worker's install requests, and any icon fetches
  await context.close();
  await server.close();
  const byPath = {};
  for (const r of counted) byPath[r.path] = (byPath[r.path] ?? 0) + r.bytes;
  return { total: counted.reduce((n, r) => n + r.bytes, 0), byPath };
}
async function clearBytes(encodings) {
  const counted = [];
  const server = await serve(benchSite, 0, { encodings, onResponse: (r) => counted.push(r) });
  const context = await phoneContext(browser);
  const page = await context.newPage();
  await page.goto(server.url + 'clear.html');
  await page.waitForFunction(() => performance.getEntriesByName('clear-first-frame').length > 0, null, { polling: 'raf' });
  await context.close();
  await server.close();
  return counted.reduce((n, r) => n + r.bytes, 0);
}
const gz = await firstVisitBytes(['gzip']);
const br = await firstVisitBytes(['br']);
figures.firstVisitKB = {
  gzip: kb(gz.total), brotli: kb(br.total), clearGzip: kb(await clearBytes(['gzip'])), clearBrotli: kb(await clearBytes(['br'])),
  byFileGzip: Object.fromEntries(Object.entries(gz.byPath).map(([p, n]) => [p, kb(n)])),
};

// ---- 3. Lighthouse, mobile, simulated throttling, with Debian's chromium.
function lighthouse(url) {
  const out = mkdtempSync(join(tmpdir(), 'skystack-lighthouse-'));
  // The flags the page tests run chromium with: WebGL through ANGLE on SwiftShader, and a
  // compositor on the GPU, as a phone has. With --use-gl=swiftshader this chromium composites
  // in software, reading every WebGL frame back while the page's main thread waits (a
  // stall no phone shows), and Lighthouse counts that wait as the page's.
  const flags = ['--headless=new', ...CHROMIUM_ARGS, ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])];
  const cli = join(ROOT, 'node_modules', 'lighthouse', 'cli', 'index.js');
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [cli, url, '--only-categories=performance', '--form-factor=mobile',
                                           '--throttling-method=simulate', '--output=json',
                                           `--output-path=${join(out, 'report.json')}`, '--quiet',
                                           `--chrome-flags=${flags.join(' ')}`],
                        { env: { ...process.env, CHROME_PATH: chromiumPath() }, stdio: ['ignore', 'ignore', 'inherit'] });
    child.on('error', reject);
    child.on('exit', (code) => {
      try {
        if (code !== 0) throw new Error(`lighthouse exited with ${code}`);
        const report = JSON.parse(readFileSync(join(out, 'report.json'), 'utf8'));
        const audit = (id) => report.audits[id]?.numericValue;
        const score = report.categories.performance.score;
        resolve({ score: score === null ? null : Math.round(score * 100), tbt: audit('total-blocking-time'),
                  fcp: audit('first-contentful-paint'), tti: audit('interactive'), lcp: audit('largest-contentful-paint') });
      } catch (error) {
        reject(error);
      } finally {
        rmSync(out, { recursive: true, force: true });
      }
    });
  });
}
if (!noLighthouse) {
  const game = [], clear = [];
  for (let i = 0; i < LIGHTHOUSE_RUNS; i++) {
    clear.push(await lighthouse(clearUrl));
    game.push(await lighthouse(gameServer.url));
  }
  // A page that paints no text or image has no first contentful paint, and so no score.
  const pick = (runs, key) => {
    const values = runs.map((r) => r[key]).filter(Number.isFinite);
    return values.length ? +median(values).toFixed(0) : null;
  };
  figures.lighthouse = Object.fromEntries([['game', game], ['clear', clear]].map(([name, runs]) => [name, {
    score: pick(runs, 'score'), tbtMs: pick(runs, 'tbt'), fcpMs: pick(runs, 'fcp'), ttiMs: pick(runs, 'tti'),
    scores: runs.map((r) => r.score), tbts: runs.map((r) => (Number.isFinite(r.tbt) ? Math.round(r.tbt) : null)),
  }]));
}

// ---- 4. Frames: the busiest first move of the largest level at pixel ratio 2, beside the
// clear page's frames at the same size.
const levels = (() => {
  const boot = JSON.parse(readFileSync(join(CONTENT, 'scenes', 'Boot.json'), 'utf8'));
  const configs = boot.objects[0].children.flatMap((c) => c.components).find((k) => k.type === 'LevelManager').levelsConfigs;
  return configs.map((c, index) => {
    const asset = JSON.parse(readFileSync(join(CONTENT, 'assets', c.asset + '.json'), 'utf8'));
    const level = JSON.parse(readFileSync(join(CONTENT, asset.gridPrefab.template + '.json'), 'utf8'));
    return { index, name: level.name, cells: level.grid.length * level.grid[0].trim().split(/\s+/).length };
  });
})();
const largest = levels.reduce((a, b) => (b.cells > a.cells ? b : a));
async function moveFrames(letter) {
  const context = await phoneContext(browser, { serviceWorkers: 'block' });
  const page = await context.newPage();
  await page.addInitScript((level) => localStorage.setItem('Brevant_CurrentLevel', String(level)), largest.index);
  const finger = await Finger.on(page);
  await page.goto(gameServer.url);
  await waitForReady(page);
  const s = await viewShown(page, 'TapToStartView');
  await finger.tapButton(s.buttons[0]);
  const before = await viewShown(page, 'InGameView');
  await page.waitForTimeout(300);
  const s0 = await page.evaluate(() => window.skystack.stats());
  await finger.swipe(page, letter);
  await waitForState(page, (t) => !t.moving && boardOf(t) !== boardOf(before), `the board to change after ${letter}`);
  let s1 = await page.evaluate(() => window.skystack.stats());
  for (;;) {  // over once no frame is asked for any more (notices, count-ups, dust)
    await page.waitForTimeout(300);
    const s2 = await page.evaluate(() => window.skystack.stats());
    if (s2.animationFrames === s1.animationFrames) break;
    s1 = s2;
  }
  const drawnAt = s1.drawnTimes.slice(s0.drawnTimes.length);
  const gaps = drawnAt.slice(1).map((t, i) => t - drawnAt[i]).filter((g) => g < 250);
  await context.close();
  return { letter, frames: drawnAt.length, fps: gaps.length ? +(1000 / median(gaps)).toFixed(1) : 0,
           sceneScale: s1.sceneScale };
}
async function pageFrames(url = clearUrl) {
  const context = await phoneContext(browser);
  const page = await context.newPage();
  await page.goto(url);
  const fps = await page.evaluate(() => new Promise((resolve) => {
    const times = [];
    const step = (now) => {
      times.push(now);
      if (times.length < 120) return requestAnimationFrame(step);
      const gaps = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
      resolve(1000 / gaps[Math.floor(gaps.length / 2)]);
    };
    requestAnimationFrame(step);
  }));
  await context.close();
  return +fps.toFixed(1);
}
const moves = [];
for (const letter of ['R', 'L', 'U', 'D']) moves.push(await moveFrames(letter));
const busiest = moves.reduce((a, b) => (b.frames > a.frames ? b : a));
figures.frames = { level: largest.name, busiestMove: busiest.letter, gameFps: busiest.fps,
                   sceneScaleAfter: busiest.sceneScale, clearFps: await pageFrames(),
                   fillFps: await pageFrames(clearServer.url + 'fill.html'), moves };

await browser.close();
await gameServer.close();
await clearServer.close();

// ---- The table.
const row = (what, game, clear, r = '') => console.log(`${what.padEnd(34)} ${String(game).padStart(10)} ${String(clear).padStart(10)} ${String(r).padStart(7)}`);
console.log(`Skystack's start beside the clear WebGL2 page (cold, median of ${RUNS}; 390x844, SwiftShader)`);
row('', 'game', 'clear', 'ratio');
row('navigation to first frame (ms)', figures.startMs.gameFirstFrame, figures.startMs.clearFirstFrame, figures.startMs.firstFrameRatio);
row('navigation to first frame shown (ms)', figures.startMs.gameFirstShown, figures.startMs.clearFirstShown, figures.startMs.firstShownRatio);
row('navigation to first swipe (ms)', figures.startMs.gameFirstSwipe, figures.startMs.clearFirstFrame, figures.startMs.firstSwipeRatio);
row('first visit, gzip (KB)', figures.firstVisitKB.gzip, figures.firstVisitKB.clearGzip);
row('first visit, brotli (KB)', figures.firstVisitKB.brotli, figures.firstVisitKB.clearBrotli);
if (figures.lighthouse) {
  row(`Lighthouse mobile score (med. of ${LIGHTHOUSE_RUNS})`, figures.lighthouse.game.score, figures.lighthouse.clear.score);
  row('Lighthouse total blocking time (ms)', figures.lighthouse.game.tbtMs, figures.lighthouse.clear.tbtMs);
}
row(`fps, busiest move (${busiest.letter}) at ratio 2`, figures.frames.gameFps, figures.frames.clearFps);
row('fps, one flat layer over the canvas', '', figures.frames.fillFps);
console.log(`to the first swipe (ms): start view drawn to the tap ${figures.firstSwipeSplitMs.startViewToTap}, ` +
            `the tap to the level shown ${figures.firstSwipeSplitMs.tapToLevelShown}, ` +
            `the level shown to the swipe taken ${figures.firstSwipeSplitMs.levelShownToSwipeAccepted}`);
console.log(`the game's marks (ms): ${Object.entries(figures.gameMarksMs).map(([n, t]) => `${n} ${t}`).join(', ')}`);
console.log(`the game's start-up steps (ms): ${Object.entries(figures.gameStartupMs).map(([n, t]) => `${n} ${t}`).join(', ')}`);
console.log(JSON.stringify(figures));
