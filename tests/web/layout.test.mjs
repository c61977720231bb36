// The page laid out for any shape of screen, from a 21:9 phone held upright to one turned on
// its side and a wide desktop window: on the start view, in game with the hint's line shown,
// on the win view and on the lose view of the largest boards, at nine sizes each, no text or
// button covers another or a building, and none is cut at the screen's edge. The sizes are
// set on one page, one after the other, as a phone turns or a window is resized. The
// desktop window, under an Xvfb of its own, is resized the same way.
//
//   node --test tests/web/layout.test.mjs   (SKYSTACK_WEB_SITE: the site, default build-web/site;
//                                           SKYSTACK_BINARY: the program, default build/skystack)
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { launchChromium, phoneContext, serveSite } from './browser.mjs';
import { Finger, ROOT, playSwipe, state, viewShown, waitForReady, waitForState } from './game.mjs';
import { layoutFaults } from './layout.mjs';
import { Window } from './window.mjs';

const site = process.env.SKYSTACK_WEB_SITE || join(ROOT, 'build-web', 'site');
const pictures = process.env.SKYSTACK_LAYOUT_PICTURES;  // a folder: a screenshot of each case

// 21:9, 19.5:9 and 16:9 phones upright, a 3:4 tablet, desktop windows, and phones turned.
const SIZES = [
  [360, 840], [390, 844], [412, 732], [600, 800],
  [1280, 800], [1280, 720], [910, 500], [844, 390], [840, 360],
];

let server, browser;
before(async () => {
  server = await serveSite(site);
  browser = await launchChromium();
  if (pictures) mkdirSync(pictures, { recursive: true });
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// What the layout is made of, to know when it has stopped moving.
const placed = (s) => JSON.stringify([s.views, s.buttons, s.texts, s.buildingBoxes]);

// Waits until the views have come in and the camera has glided to its new framing, in a
// window of `size` (a state taken before the resize was laid out does not count).
async function settled(page, view, size) {
  let last = '';
  for (let i = 0; i < 80; i++) {
    const s = await state(page);
    const now = placed(s);
    const laidOut = !size || (s.window?.width === size.width && s.window?.height === size.height);
    const resting = laidOut && s.view === view && !s.moving && s.views.every((v) => v.state === 'Visible');
    if (resting && now === last) return s;
    last = resting ? now : '';
    await page.waitForTimeout(200);
  }
  throw new Error(`the ${view} did not come to rest: ${placed(await state(page))}`);
}

// Opens the game on the level at `index` (0-based) of the list.
async function openAt(context, index) {
  await context.addInitScript((level) => {
    if (!localStorage.getItem('Brevant_CurrentLevel')) localStorage.setItem('Brevant_CurrentLevel', level);
  }, String(index));
  const page = await context.newPage();
  await page.goto(server.url);
  await waitForReady(page);
  await viewShown(page, 'TapToStartView');
  return page;
}

// At every size: `arrange` (after the resize) and then the layout's check.
async function everySize(page, name, view, arrange = async () => {}) {
  const faults = [];
  for (const [width, height] of SIZES) {
    await page.setViewportSize({ width, height });
    await settled(page, view, { width, height });
    const s = await arrange();
    const shown = s ?? await state(page);
    if (pictures) await page.screenshot({ path: join(pictures, `${name}-${width}x${height}.png`) });
    assert.ok(shown.texts.length > 0, `${width}x${height}: the automation state lists the texts`);
    faults.push(...layoutFaults(shown, { width, height }).map((f) => `${width}x${height} ${name}: ${f}`));
  }
  assert.deepEqual(faults, []);
}

describe('every view at nine sizes', () => {
  test('the start view and the game, with the hint\'s line, on the largest board', async () => {
    const context = await phoneContext(browser, { serviceWorkers: 'block' });
    try {
      const page = await openAt(context, 29);
      await everySize(page, 'start', 'TapToStartView');
      const finger = await Finger.on(page);
      const start = await state(page);
      await finger.tapButton(start.buttons.find((b) => b.view === 'TapToStartView'));
      await viewShown(page, 'InGameView');
      await everySize(page, 'game', 'InGameView', async () => {
        await page.keyboard.press('h');
        return waitForState(page, (s) => s.hint !== null && s.texts.some((t) => t.name === 'HintMessage'),
                            'the hint\'s line');
      });
    } finally {
      await context.close();
    }
  });

  test('the win view and the lose view', async () => {
    const context = await phoneContext(browser, { serviceWorkers: 'block' });
    try {
      // "Thin ice": a swipe right first is a dead end.
      const page = await openAt(context, 14);
      const finger = await Finger.on(page);
      const start = await state(page);
      await finger.tapButton(start.buttons.find((b) => b.view === 'TapToStartView'));
      await viewShown(page, 'InGameView');
      await playSwipe(page, finger, 'R');
      await viewShown(page, 'LoseView');
      await everySize(page, 'lose', 'LoseView');
    } finally {
      await context.close();
    }
    const won = await phoneContext(browser, { serviceWorkers: 'block' });
    try {
      // "First steps", won with one swipe right.
      const page = await openAt(won, 0);
      const finger = await Finger.on(page);
      const start = await state(page);
      await finger.tapButton(start.buttons.find((b) => b.view === 'TapToStartView'));
      await viewShown(page, 'InGameView');
      await finger.swipe(page, 'R');
      await viewShown(page, 'WinView');
      await everySize(page, 'win', 'WinView');
    } finally {
      await won.close();
    }
  });
});

describe('the desktop window, resized', () => {
  test('the start view and the game at the window sizes that overlapped, and back to portrait', async () => {
    const window = await Window.open({ level: 29 });
    try {
      const faults = [];
      const check = async (view, [width, height]) => {
        const s = await window.settled((t) => t.view === view && !t.moving &&
                                       t.views.every((v) => v.state === 'Visible'), `the ${view}`);
        faults.push(...layoutFaults(s, { width, height }).map((f) => `window ${width}x${height} ${view}: ${f}`));
      };
      const sizes = [[910, 500], [1280, 720], [1280, 800], [540, 960]];
      for (const size of sizes) {
        window.resize(...size);
        await check('TapToStartView', size);
      }
      window.key('Return');
      for (const size of sizes) {
        window.resize(...size);
        await check('InGameView', size);
      }
      assert.deepEqual(faults, []);
    } finally {
      window.close();
    }
  });
});
