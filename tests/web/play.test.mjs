// The browser build played as a person plays it on a phone: Debian's chromium at 390 x 844
// with touch, the page served by web/serve.mjs from a free port, real touch events, the
// service worker, localStorage and the page's quillmark events.
//
//   node --test tests/web/play.test.mjs      (SKYSTACK_WEB_SITE: the site, default build-web/site)
//
// One browser for all. The first group's cases run in order on one page, each continuing
// the player's story of the last; every other case has a fresh browser profile of its own.
import assert from 'node:assert/strict';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { serve } from '../../web/serve.mjs';
import { launchChromium, phoneContext, serveSite } from './browser.mjs';
import { Finger, ROOT, boardOf, playSwipe, shippedLevelFile, solutionOf, state, viewShown,
         waitForReady, waitForState, wayIntoDeadEnd } from './game.mjs';

const site = process.env.SKYSTACK_WEB_SITE || join(ROOT, 'build-web', 'site');
const screenshots = process.env.SKYSTACK_WEB_SCREENSHOTS || join(ROOT, 'build-web', 'screenshots');

// Every quillmark event the page raises, kept in the page across reloads of the same tab.
function recordAnalytics() {
  window.__quillmark = [];
  window.addEventListener('quillmark', (event) => window.__quillmark.push(event.detail));
}
const analytics = (page) => page.evaluate(() => window.__quillmark);

// Counts the sounds Web Audio starts and the vibrations asked for.
function countSounds() {
  window.__sounds = 0;
  window.__vibrations = 0;
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    window.__sounds++;
    return start.apply(this, args);
  };
  navigator.vibrate = () => { window.__vibrations++; return true; };
}
const sounds = (page) => page.evaluate(() => ({ played: window.__sounds, vibrations: window.__vibrations }));

// Opens the game, taps its start view and returns the state once the level plays.
async function openAndStart(page, finger) {
  await page.goto(server.url);
  await waitForReady(page);
  const s = await viewShown(page, 'TapToStartView');
  await finger.tapButton(s.buttons.find((b) => b.view === 'TapToStartView'));
  return viewShown(page, 'InGameView');
}

let server, browser;
before(async () => {
  server = await serveSite(site);
  browser = await launchChromium();
  mkdirSync(screenshots, { recursive: true });
});
after(async () => {
  await browser?.close();
  await server?.close();
});

describe('a first visit, a win, a return visit and offline play', () => {
  let context, page, finger;
  const problems = [];
  before(async () => {
    context = await phoneContext(browser);
    page = await context.newPage();
    page.on('pageerror', (error) => problems.push(error.message));
    await page.addInitScript(recordAnalytics);
    await page.addInitScript(countSounds);
    finger = await Finger.on(page);
  });
  after(() => context?.close());

  test('the page loads and shows the start view of the first level', async () => {
    await page.goto(server.url);
    await waitForReady(page);
    const s = await viewShown(page, 'TapToStartView');
    assert.equal(s.level, 1);
    assert.ok(s.buttons.some((b) => b.view === 'TapToStartView'), 'the start view has a button');
    assert.equal(await page.locator('#loading').evaluate((e) => getComputedStyle(e).opacity === '0' ||
                                                         e.classList.contains('gone')), true);
    await page.screenshot({ path: join(screenshots, 'web-start-view.png') });
  });

  test("a tap on the start button's rectangle starts the level", async () => {
    const s = await state(page);
    await finger.tapButton(s.buttons.find((b) => b.view === 'TapToStartView'));
    const playing = await viewShown(page, 'InGameView');
    assert.ok(playing.buildings.length > 0, 'the board knows its buildings once the level starts');
    assert.deepEqual(await analytics(page), [{ call: 'gameStarted', level: '0' }]);
  });

  test('the recorded solution, swiped with real touches, wins the first level', async () => {
    const swipes = solutionOf(shippedLevelFile(0));
    const start = await state(page);
    const first = await playSwipe(page, finger, swipes[0]);
    assert.notEqual(boardOf(first), boardOf(start), 'the first swipe moves the board');
    const scored = await waitForState(page, (s) => s.score !== start.score, 'the score to change');
    assert.notEqual(scored.score, start.score);
    for (const letter of swipes.slice(1)) await playSwipe(page, finger, letter);
    const won = await viewShown(page, 'WinView');
    assert.equal(won.level, 1);
    assert.equal(won.swipes, swipes.length);
    assert.equal(won.par, 1);
    assert.equal(won.stars, 3, 'at par: three stars');
    assert.equal(won.best, swipes.length);
    const heard = await sounds(page);
    assert.ok(heard.played >= 2, `the tap and the landing are heard: ${JSON.stringify(heard)}`);
    assert.ok(heard.vibrations >= 1, 'the landing vibrates the phone');
    const calls = await analytics(page);
    assert.deepEqual(calls.at(-1), { call: 'gameFinished', levelComplete: true, score: 0, level: '0' });
  });

  test('an idle page draws no frames', async () => {
    await waitForState(page, (s) => !s.moving, 'rest');
    // The win view's count-ups, notices and confetti (about five seconds) end first.
    const frames = () => page.evaluate(() => window.skystack.stats().animationFrames);
    const deadline = Date.now() + 15000;
    for (let last = -1, now = await frames(); now !== last; last = now, now = await frames()) {
      assert.ok(Date.now() < deadline, 'the page falls asleep once the win view is still');
      await page.waitForTimeout(500);
    }
    const before = await page.evaluate(() => window.skystack.stats());
    await page.waitForTimeout(1000);
    const later = await page.evaluate(() => window.skystack.stats());
    assert.equal(later.animationFrames, before.animationFrames, 'no animation frame ran');
    assert.equal(later.framesDrawn, before.framesDrawn);
  });

  test('a reload finds the level number stored and starts the next level', async () => {
    assert.equal(await page.evaluate(() => localStorage.getItem('Brevant_CurrentLevel')), '1');
    assert.equal(await page.evaluate(() => localStorage.getItem('Skystack_Best_01-first-steps')), '1',
                 'the best is kept beside the level number');
    await page.reload();
    await waitForReady(page);
    const s = await viewShown(page, 'TapToStartView');
    assert.equal(s.level, 2);
  });

  test('the page can be installed: its manifest and service worker satisfy the browser', async () => {
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) {
        await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r, { once: true }));
      }
    });
    const cdp = await context.newCDPSession(page);
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, [], 'the manifest parses cleanly');
    const parsed = JSON.parse(manifest.data);
    assert.equal(parsed.display, 'standalone');
    assert.equal(parsed.id, './');
    assert.deepEqual(parsed.screenshots.map((s) => s.form_factor), ['narrow', 'wide']);
    // The icons are kept from the second visit on (this page has been reloaded), once idle.
    await page.waitForFunction(async () => {
      const cache = await caches.open((await caches.keys())[0]);
      const icons = ['icons/icon-192.png', 'icons/icon-512.png', 'icons/icon-maskable-512.png'];
      return (await Promise.all(icons.map((icon) => cache.match(icon)))).every((hit) => hit !== undefined);
    }, null, { timeout: 20000 }).catch(() => assert.fail('every icon is there offline'));
    assert.equal(parsed.orientation, 'any', 'an installed game turns with the phone');
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    // A test's browser profile is an incognito one, where nothing installs; that aside,
    // nothing of the page may keep the browser from offering to install it.
    const errors = installabilityErrors.map((e) => e.errorId).filter((id) => id !== 'in-incognito');
    assert.deepEqual(errors, []);
  });

  test('offline, a reload still loads the game from the service worker and plays', async () => {
    await context.setOffline(true);
    try {
      await page.reload();
      await waitForReady(page);
      const s = await viewShown(page, 'TapToStartView');
      assert.equal(s.level, 2);
      await finger.tapButton(s.buttons.find((b) => b.view === 'TapToStartView'));
      await viewShown(page, 'InGameView');
      // The second level played to the win offline; a picture once a tower stands.
      let pictured = false;
      for (const letter of solutionOf(shippedLevelFile(1))) {
        const moved = await playSwipe(page, finger, letter);
        if (!pictured && moved.buildings.some((b) => b.floors.length > 1)) {
          pictured = true;
          await page.screenshot({ path: join(screenshots, 'web-in-game.png') });
        }
      }
      assert.ok(pictured, 'a tower stood on the way to the win');
      const won = await viewShown(page, 'WinView');
      assert.equal(won.level, 2);
    } finally {
      await context.setOffline(false);
    }
    assert.deepEqual(problems, [], 'no script error on the page');
  });
});

describe('where the browser falls short', () => {
  test('a first visit in a fresh browser reaches the start view, every time of several', async () => {
    // A fresh browser's GPU process may lose the context while the game is made: each start
    // must come through all the same.
    for (let visit = 1; visit <= 6; visit++) {
      const fresh = await launchChromium();
      try {
        const page = await (await phoneContext(fresh, { serviceWorkers: 'block' })).newPage();
        await page.goto(server.url);
        await waitForReady(page);
        await viewShown(page, 'TapToStartView');
        assert.equal(await page.locator('#message').isVisible(), false, `visit ${visit}`);
      } finally {
        await fresh.close();
      }
    }
  });

  test('without WebGL2 the page says so instead of staying blank', async () => {
    const context = await phoneContext(browser, { serviceWorkers: 'block' });
    try {
      const page = await context.newPage();
      await page.addInitScript(() => {
        const getContext = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
          return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
        };
      });
      await page.goto(server.url);
      const message = page.locator('#message');
      await message.waitFor({ state: 'visible' });
      assert.match(await message.innerText(), /WebGL 2/);
    } finally {
      await context.close();
    }
  });

  test("a slow move's scene is drawn at fewer pixels, the canvas keeps its size, and the frame at rest is sharp", async () => {
    const context = await phoneContext(browser, { serviceWorkers: 'block' });
    try {
      const page = await context.newPage();
      await page.addInitScript(() => localStorage.setItem('Skystack_PixelRatio', '1'));
      const finger = await Finger.on(page);
      const playing = await openAndStart(page, finger);
      assert.equal(await page.evaluate(() => localStorage.getItem('Skystack_PixelRatio')), null,
                   "an earlier build's stored ratio is let go");
      const buffer = () => page.evaluate(() => {
        const canvas = document.getElementById('game');
        return [canvas.width, canvas.height, Math.round(canvas.clientWidth * Math.min(devicePixelRatio, 2))];
      });
      const [width, height, expected] = await buffer();
      assert.equal(width, expected, 'the drawing buffer at the pixel ratio, at most 2');
      await page.evaluate(() => window.skystack.fixSceneScale(0.5));
      const scales = [];
      const watch = setInterval(() => {
        page.evaluate(() => window.skystack.stats().lastSceneScale).then((s) => scales.push(s), () => {});
      }, 10);
      let moved;
      try {
        moved = await playSwipe(page, finger, solutionOf(shippedLevelFile(0))[0]);
      } finally {
        clearInterval(watch);
      }
      assert.notEqual(boardOf(moved), boardOf(playing));
      assert.ok(scales.includes(0.5), `frames of the move were drawn at half of each side: ${scales}`);
      // At rest once the page asks for no frame any more (the notice and the dust are gone).
      let stats = await page.evaluate(() => window.skystack.stats());
      for (let before = -1; stats.animationFrames !== before;) {
        before = stats.animationFrames;
        await page.waitForTimeout(300);
        stats = await page.evaluate(() => window.skystack.stats());
      }
      assert.equal(stats.sceneScale, 0.5, 'the share held for moves');
      assert.equal(stats.lastSceneScale, 1, 'the picture at rest is drawn at full size');
      assert.deepEqual(await buffer(), [width, height, expected], 'the drawing buffer kept its size');
    } finally {
      await context.close();
    }
  });

  test('with storage refused the game warns and still plays', async () => {
    const context = await phoneContext(browser, { serviceWorkers: 'block' });
    try {
      const page = await context.newPage();
      const warnings = [];
      page.on('console', (m) => { if (m.type() === 'warning') warnings.push(m.text()); });
      await page.addInitScript(() => {
        const refuse = () => { throw new DOMException('quota exceeded', 'QuotaExceededError'); };
        Storage.prototype.setItem = refuse;
        Storage.prototype.getItem = refuse;
      });
      const finger = await Finger.on(page);
      const playing = await openAndStart(page, finger);
      const moved = await playSwipe(page, finger, solutionOf(shippedLevelFile(0))[0]);
      assert.notEqual(boardOf(moved), boardOf(playing));
      await waitForState(page, (s) => s.view === 'WinView', 'the win, which cannot be saved');
      assert.ok(warnings.some((w) => w.includes('cannot read what it saved in this browser')),
                `a warning names the store: ${warnings}`);
      // The player sees it too, in the canvas's notice, a problem at a time (the store could
      // not be read; then, at the win, not written) until a tap on OK.
      const noticed = await waitForState(page, (s) => s.buttons.some((b) => b.name === 'NoticeOk'),
                                         'the notice');
      assert.match(noticed.texts.map((t) => t.text).join(' '), /cannot read what it saved in this browser/);
      const noticeOf = (s) => (s.buttons.some((b) => b.name === 'NoticeOk') ? s.texts.map((t) => t.text).join(' ') : '');
      let said = '';
      for (let shown = noticed, taps = 0; noticeOf(shown); taps++) {
        assert.ok(taps < 3, 'a notice a problem, not one a read');
        said += noticeOf(shown) + ' ';
        await finger.tapButton(shown.buttons.find((b) => b.name === 'NoticeOk'));
        // The same text never shows twice in a row: a change means the tap was taken.
        shown = await waitForState(page, (s) => noticeOf(s) !== noticeOf(shown) && !s.moving, 'the next notice or none');
      }
      assert.match(said, /cannot save in this browser .*forgotten when the page closes/, 'the win was not kept, and it says so');
    } finally {
      await context.close();
    }
  });

  test('a stored level the page cannot read is kept aside, said on screen, and the game starts at level 1', async () => {
    const context = await phoneContext(browser, { serviceWorkers: 'block' });
    try {
      const page = await context.newPage();
      await page.addInitScript(() => {
        if (!sessionStorage.getItem('seeded')) localStorage.setItem('Brevant_CurrentLevel', '5.5');
        sessionStorage.setItem('seeded', '1');
      });
      await page.goto(server.url);
      await waitForReady(page);
      const noticed = await waitForState(page, (s) => s.buttons.some((b) => b.name === 'NoticeOk'),
                                         'the notice');
      assert.equal(noticed.level, 1);
      assert.match(noticed.texts.map((t) => t.text).join(' '),
                   /could not be read .*so it starts afresh; the old value is kept as "Brevant_CurrentLevel.unreadable"/);
      assert.equal(await page.evaluate(() => localStorage.getItem('Brevant_CurrentLevel.unreadable')), '5.5');
      const finger = await Finger.on(page);
      await finger.tapButton(noticed.buttons.find((b) => b.name === 'NoticeOk'));
      await waitForState(page, (s) => !s.buttons.some((b) => b.name === 'NoticeOk'), 'the notice gone');
    } finally {
      await context.close();
    }
  });

  test('a second finger resting on the screen never turns the first finger\'s swipe', async () => {
    const context = await phoneContext(browser, { serviceWorkers: 'block' });
    try {
      const page = await context.newPage();
      const finger = await Finger.on(page);
      const playing = await openAndStart(page, finger);
      // The first finger goes down in the middle, a thumb rests to its right, and the first
      // strokes 160 px right: measured from the thumb it would be no swipe at all.
      const [x, y] = [195, 420];
      await finger.touch('touchStart', [{ x, y, id: 1 }]);
      await finger.touch('touchStart', [{ x, y, id: 1 }, { x: x + 170, y, id: 2 }]);
      await finger.touch('touchMove', [{ x: x + 160, y, id: 1 }, { x: x + 170, y, id: 2 }]);
      await finger.touch('touchEnd', [{ x: x + 160, y, id: 1 }]);  // the points that lift
      const moved = await waitForState(page, (t) => !t.moving && boardOf(t) !== boardOf(playing),
                                       'the board to move right');
      // "First steps": the right swipe stacks the two red buildings in the last column.
      assert.ok(moved.buildings.some((b) => b.floors.length === 2 && b.cell[1] === 2), boardOf(moved));
      await finger.touch('touchEnd', []);
    } finally {
      await context.close();
    }
  });
});

describe('never stuck: the in-game buttons and a dead end, by touch', () => {
  test('hint, undo and retry by touch; a dead end on each level that means them shows the lose view, whose buttons undo and try again', async () => {
    const context = await phoneContext(browser, { serviceWorkers: 'block' });
    try {
      const page = await context.newPage();
      await page.addInitScript(recordAnalytics);
      // "Thin ice", the fifteenth level, where a swipe right first is a dead end.
      await page.addInitScript(() => {
        if (!localStorage.getItem('Brevant_CurrentLevel')) localStorage.setItem('Brevant_CurrentLevel', '14');
      });
      const finger = await Finger.on(page);
      const start = await openAndStart(page, finger);
      assert.equal(start.level, 15);
      const button = (s, name) => s.buttons.find((b) => b.name === name);
      assert.equal(button(start, 'UndoButton').disabled, true, 'nothing to undo yet');
      for (const name of ['UndoButton', 'HintButton', 'RetryButton']) {
        const b = button(start, name);
        assert.ok(b.width >= 44 && b.height >= 44, `${name} is at least 44 CSS px: ${JSON.stringify(b)}`);
      }

      await finger.tapButton(button(start, 'HintButton'));
      await waitForState(page, (s) => s.hint === 'U', 'the hint: up first');

      await playSwipe(page, finger, 'U');
      const afterUp = await waitForState(page, (s) => !s.moving && !button(s, 'UndoButton').disabled, 'undo to take taps');
      await finger.tapButton(button(afterUp, 'UndoButton'));
      await waitForState(page, (s) => !s.moving && boardOf(s) === boardOf(start), 'the undo');

      await playSwipe(page, finger, 'R');
      const dead = await viewShown(page, 'LoseView');
      assert.equal(dead.level, 15, 'the level still runs');
      await page.screenshot({ path: join(screenshots, 'web-dead-end.png') });
      await finger.tapButton(button(dead, 'UndoButton'));
      await waitForState(page, (s) => s.view === 'InGameView' && !s.moving && boardOf(s) === boardOf(start),
                         'the undo from the dead end');

      await playSwipe(page, finger, 'R');
      const again = await viewShown(page, 'LoseView');
      await finger.tapButton(button(again, 'TryAgainButton'));
      await waitForState(page, (s) => s.view === 'InGameView' && !s.moving && boardOf(s) === boardOf(start),
                         'the level played again');

      const moved = await playSwipe(page, finger, 'U');
      await finger.tapButton(button(moved, 'RetryButton'));
      await waitForState(page, (s) => s.view === 'InGameView' && !s.moving && boardOf(s) === boardOf(start),
                         'the retry button');
      const custom = (await analytics(page)).filter((c) => c.call === 'customEvent').map((c) => c.name);
      assert.deepEqual(custom, ['guiClick:undo:14', 'guiClick:undo:14', 'guiClick:retry:14', 'guiClick:retry:14']);

      // The other levels that mean their dead ends, reached with N (skip).
      for (const [number, file] of [[19, '19-knife-edge.json'], [24, '24-house-of-cards.json'], [29, '29-last-light.json']]) {
        for (let level = (await viewShown(page, 'InGameView')).level; level < number;) {
          await page.keyboard.press('n');
          level = (await waitForState(page, (s) => s.level === level + 1 && s.view === 'InGameView' && !s.moving,
                                      `level ${level + 1}`)).level;
        }
        const first = await viewShown(page, 'InGameView');
        const way = wayIntoDeadEnd(join(ROOT, 'content', 'levels', file));
        let beforeLast = first;
        for (const letter of way.slice(0, -1)) beforeLast = await playSwipe(page, finger, letter);
        await finger.swipe(page, way.at(-1));
        const deadEnd = await waitForState(page, (s) => s.view === 'LoseView' && !s.moving, `the dead end of ${file}`);
        assert.equal(deadEnd.level, number);
        await finger.tapButton(button(deadEnd, 'UndoButton'));
        await waitForState(page, (s) => s.view === 'InGameView' && !s.moving && boardOf(s) === boardOf(beforeLast),
                           `the undo on ${file}`);
        await finger.swipe(page, way.at(-1));
        const again = await waitForState(page, (s) => s.view === 'LoseView' && !s.moving, `the dead end of ${file} again`);
        await finger.tapButton(button(again, 'TryAgainButton'));
        await waitForState(page, (s) => s.view === 'InGameView' && !s.moving && boardOf(s) === boardOf(first),
                           `${file} again from its start`);
      }
      // Stuck for good: the lose view's last button skips to the next level.
      const way = wayIntoDeadEnd(join(ROOT, 'content', 'levels', '29-last-light.json'));
      for (const letter of way.slice(0, -1)) await playSwipe(page, finger, letter);
      await finger.swipe(page, way.at(-1));
      const stuck = await waitForState(page, (s) => s.view === 'LoseView' && !s.moving, 'the dead end of level 29');
      await finger.tapButton(button(stuck, 'SkipButton'));
      await waitForState(page, (s) => s.level === 30 && s.view === 'InGameView', 'the skip to level 30');
    } finally {
      await context.close();
    }
  });
});

describe('a phone turned, and a new build deployed', () => {
  test('turning the phone lays the views out for the new screen', async () => {
    const context = await phoneContext(browser, { serviceWorkers: 'block' });
    try {
      const page = await context.newPage();
      await page.goto(server.url);
      await waitForReady(page);
      const portrait = await viewShown(page, 'TapToStartView');
      await page.setViewportSize({ width: 844, height: 390 });
      const fits = (s) => s.buttons.length > 0 &&
        s.buttons.every((b) => b.x >= 0 && b.y >= 0 && b.x + b.width <= 844 && b.y + b.height <= 390);
      const landscape = await waitForState(page, (s) => fits(s) && !s.moving, 'the views to fit the landscape screen');
      assert.notDeepEqual(landscape.buttons, portrait.buttons);
      await page.waitForTimeout(800);  // the camera's glide to the new framing
      await page.screenshot({ path: join(screenshots, 'web-landscape.png') });
    } finally {
      await context.close();
    }
  });

  test('the next visit after a deployment runs the new build and drops the old cache', async () => {
    const folder = mkdtempSync(join(tmpdir(), 'skystack-site-'));
    const deployed = await serve(folder, 0);
    const context = await phoneContext(browser);
    try {
      cpSync(site, folder, { recursive: true });
      const page = await context.newPage();
      await page.goto(deployed.url);
      await waitForReady(page);
      await page.evaluate(() => navigator.serviceWorker.ready);
      const oldCaches = await page.evaluate(() => caches.keys());
      assert.equal(oldCaches.length, 1);

      // A new build: another page text and another version, as web/build-site.mjs makes it.
      const page2 = readFileSync(join(folder, 'index.html'), 'utf8').replace('<title>Skystack</title>', '<title>Skystack 2</title>');
      writeFileSync(join(folder, 'index.html'), page2);
      rmSync(join(folder, 'index.html.gz'));
      rmSync(join(folder, 'index.html.br'));
      const worker = readFileSync(join(folder, 'sw.js'), 'utf8').replace(/const VERSION = "[0-9a-f]+"/, 'const VERSION = "0000000000000002"');
      writeFileSync(join(folder, 'sw.js'), worker);
      rmSync(join(folder, 'sw.js.gz'));
      rmSync(join(folder, 'sw.js.br'));

      // The old worker serves this visit and the browser finds the new one, which takes over
      // (the page, not yet touched, reloads itself then) and drops the old cache.
      await page.reload();
      const deadline = Date.now() + 20000;
      let keys = [];
      while (Date.now() < deadline && keys.join() !== 'skystack-0000000000000002') {
        keys = await page.evaluate(() => caches.keys()).catch(() => []);  // a reload may cut in
        await new Promise((r) => setTimeout(r, 100));
      }
      assert.deepEqual(keys, ['skystack-0000000000000002'], 'the new worker took over');
      await page.reload();
      await waitForReady(page);
      assert.equal(await page.title(), 'Skystack 2');
      assert.deepEqual(await page.evaluate(() => caches.keys()), ['skystack-0000000000000002']);
    } finally {
      await context.close();
      await deployed.close();
      rmSync(folder, { recursive: true, force: true });
    }
  });
});

describe('other ways in and out', () => {
  test('a tap on the sound button mutes the game, and another brings the sound back', async () => {
    const context = await phoneContext(browser, { serviceWorkers: 'block' });
    try {
      const page = await context.newPage();
      const finger = await Finger.on(page);
      const playing = await openAndStart(page, finger);
      assert.equal(playing.muted, false);
      const tapSoundButton = async () => {
        const box = await page.locator('#mute').boundingBox();
        await finger.tap(box.x + box.width / 2, box.y + box.height / 2);
      };
      await tapSoundButton();
      await waitForState(page, (s) => s.muted === true, 'a tap to mute');
      assert.equal(await page.locator('#mute').getAttribute('aria-pressed'), 'true');
      assert.equal(await page.evaluate(() => localStorage.getItem('Skystack_Muted')), '1');
      await tapSoundButton();
      await waitForState(page, (s) => s.muted === false, 'a second tap to bring the sound back');
      assert.equal(await page.locator('#mute').getAttribute('aria-label'), 'Sound on');
    } finally {
      await context.close();
    }
  });

  test('on a desktop browser the keys play: Enter taps, M mutes, the arrows swipe, H hints, U and Backspace undo', async () => {
    const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, serviceWorkers: 'block' });
    try {
      const page = await context.newPage();
      await page.addInitScript(countSounds);
      await page.goto(server.url);
      await waitForReady(page);
      await viewShown(page, 'TapToStartView');
      await page.keyboard.press('Enter');
      const playing = await viewShown(page, 'InGameView');
      assert.equal(playing.muted, false);
      await page.keyboard.press('m');
      assert.equal((await state(page)).muted, true, 'M mutes');
      assert.equal(await page.evaluate(() => localStorage.getItem('Skystack_Muted')), '1');
      await page.keyboard.press('h');
      await waitForState(page, (t) => t.hint === 'R', 'H to show a hint');
      await page.keyboard.press('ArrowUp');
      await waitForState(page, (t) => !t.moving && boardOf(t) !== boardOf(playing), 'the swipe up');
      await page.keyboard.press('u');
      await waitForState(page, (t) => !t.moving && boardOf(t) === boardOf(playing), 'U to undo it');
      await page.keyboard.press('ArrowDown');
      await waitForState(page, (t) => !t.moving && boardOf(t) !== boardOf(playing), 'the swipe down');
      await page.keyboard.press('Backspace');
      await waitForState(page, (t) => !t.moving && boardOf(t) === boardOf(playing), 'Backspace to undo it');
      const heard = await sounds(page);
      await page.keyboard.press('ArrowRight');
      const moved = await waitForState(page, (t) => !t.moving && boardOf(t) !== boardOf(playing), 'the board to move right');
      assert.ok(moved.buildings.some((b) => b.floors.length === 2 && b.cell[1] === 2), boardOf(moved));
      await page.waitForTimeout(300);
      assert.deepEqual(await sounds(page), heard, 'the landing is neither heard nor felt while muted');
      await page.reload();
      await waitForReady(page);
      assert.equal((await state(page)).muted, true, 'the next visit starts muted');
    } finally {
      await context.close();
    }
  });

  test('two tabs of the game on one store: both wins count, and the tab left behind says so', async () => {
    const context = await phoneContext(browser, { serviceWorkers: 'block' });
    try {
      const [behind, ahead] = [await context.newPage(), await context.newPage()];
      const [behindFinger, aheadFinger] = [await Finger.on(behind), await Finger.on(ahead)];
      const win = solutionOf(shippedLevelFile(0));
      // A tab behind another runs no frames: each is brought to the front to be played.
      await behind.goto(server.url);
      await waitForReady(behind);
      await viewShown(behind, 'TapToStartView');  // it stands at level 1 ...
      await ahead.bringToFront();
      await openAndStart(ahead, aheadFinger);      // ... while the other tab passes level 1
      for (const letter of win) await playSwipe(ahead, aheadFinger, letter);
      await viewShown(ahead, 'WinView');
      await behind.bringToFront();
      const started = await viewShown(behind, 'TapToStartView');
      await behindFinger.tapButton(started.buttons.find((b) => b.view === 'TapToStartView'));
      await viewShown(behind, 'InGameView');
      for (const letter of win) await playSwipe(behind, behindFinger, letter);
      const noticed = await waitForState(behind, (s) => s.buttons.some((b) => b.name === 'NoticeOk'),
                                         'the notice');
      const said = noticed.texts.map((t) => t.text).join(' ');
      assert.match(said, /moved your progress on: you play on from level 3/);
      assert.equal(await behind.evaluate(() => localStorage.getItem('Brevant_CurrentLevel')), '2');
    } finally {
      await context.close();
    }
  });

  test('a context lost in play is waited out: the board comes back as it stood, and plays on', async () => {
    const context = await phoneContext(browser, { serviceWorkers: 'block' });
    try {
      const page = await context.newPage();
      const finger = await Finger.on(page);
      const solution = solutionOf(shippedLevelFile(1));
      await page.addInitScript(() => { sessionStorage.setItem('visit', String(Number(sessionStorage.getItem('visit') || 0) + 1)); });
      await page.addInitScript(() => localStorage.setItem('Brevant_CurrentLevel', '1'));
      await openAndStart(page, finger);
      const moved = await playSwipe(page, finger, solution[0]);
      await page.evaluate(() => {
        window.__lose = document.getElementById('game').getContext('webgl2').getExtension('WEBGL_lose_context');
        window.__lose.loseContext();
      });
      await page.waitForFunction(() => !document.getElementById('loading').classList.contains('gone'));
      assert.match(await page.locator('#loading').innerText(), /One moment/);
      await page.evaluate(() => window.__lose.restoreContext());
      const back = await waitForState(page, (s) => s.view === 'InGameView', 'the game again');
      await page.waitForFunction(() => document.getElementById('loading').classList.contains('gone'));
      assert.equal(await page.evaluate(() => sessionStorage.getItem('visit')), '1', 'the page did not reload');
      assert.equal(boardOf(back), boardOf(moved));
      assert.equal(back.swipes, moved.swipes);
      // It draws again: the next swipe moves the board on the restored context.
      const drawnBefore = (await page.evaluate(() => window.skystack.stats())).framesDrawn;
      const next = await playSwipe(page, finger, solution[1]);
      assert.notEqual(boardOf(next), boardOf(back));
      assert.ok((await page.evaluate(() => window.skystack.stats())).framesDrawn > drawnBefore);
      assert.equal(await page.locator('#message').isVisible(), false);
    } finally {
      await context.close();
    }
  });

  test('a context lost while the game is being made, and never restored, is waited out: the page starts again by itself', async () => {
    const context = await phoneContext(browser, { serviceWorkers: 'block' });
    try {
      const page = await context.newPage();
      // The first visit loses the context at its first shader, as a browser under strain may.
      await page.addInitScript(() => {
        if (sessionStorage.getItem('lost-once')) return;
        const compile = WebGL2RenderingContext.prototype.compileShader;
        WebGL2RenderingContext.prototype.compileShader = function (shader) {
          if (!sessionStorage.getItem('lost-once')) {
            sessionStorage.setItem('lost-once', '1');
            this.getExtension('WEBGL_lose_context').loseContext();
          }
          return compile.call(this, shader);
        };
      });
      const failures = [];
      page.on('console', (m) => { if (/could not start/.test(m.text())) failures.push(m.text()); });
      await page.goto(server.url);
      await page.waitForEvent('load');  // the page's own second start
      await waitForReady(page);
      await viewShown(page, 'TapToStartView');
      assert.equal(await page.locator('#message').isVisible(), false);
      assert.deepEqual(failures, []);
    } finally {
      await context.close();
    }
  });
});
