// Boards that travel, in the browser build on a phone (docs/board-links.md): a link opened in
// the page plays its board to the win while the stored progress stays as it was, Share copies
// the board's link, a code that is no board's is said and the game starts as usual, and the
// daily board is the one `skystack daily` writes, made in the page.
//
//   node --test tests/web/links.test.mjs    (SKYSTACK_WEB_SITE: the site, default build-web/site;
//                                           SKYSTACK_BINARY: the program, default build/skystack)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { launchChromium, phoneContext, serveSite } from './browser.mjs';
import { CONTENT, Finger, ROOT, playSwipe, shippedLevelFile, solutionOf, state, viewShown,
         waitForReady, waitForState } from './game.mjs';

const site = process.env.SKYSTACK_WEB_SITE || join(ROOT, 'build-web', 'site');
const binary = process.env.SKYSTACK_BINARY || join(ROOT, 'build', 'skystack');
const screenshots = process.env.SKYSTACK_WEB_SCREENSHOTS || join(ROOT, 'build-web', 'screenshots');
const skystack = (...args) => execFileSync(binary, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });

// A player on the fifth level, with a score and a best of the list's kept.
const PROGRESS = {
  Brevant_CurrentLevel: '4',
  Brevant_TotalScore: '1234',
  'Skystack_Best_05-a-rock-in-the-road': '3',
};
function storeProgress(progress) {
  if (localStorage.getItem('Brevant_CurrentLevel') !== null) return;
  for (const [key, value] of Object.entries(progress)) localStorage.setItem(key, value);
}
const storedProgress = (page) => page.evaluate(() => Object.fromEntries(
  Object.keys(localStorage).filter((k) => /^(Brevant_|Skystack_Best_)/.test(k)).map((k) => [k, localStorage.getItem(k)])));

// The notice's lines on the canvas, joined.
const noticeText = (s) => s.texts.filter((t) => /^Line\d$/.test(t.name)).map((t) => t.text).join(' ');
const textOf = (s, view, name) => s.texts.find((t) => t.view === view && t.name === name)?.text;
const labelOf = (s, buttonName) => {
  const b = s.buttons.find((x) => x.name === buttonName);
  return s.texts.find((t) => t.name === 'Label' && t.x >= b.x && t.x + t.width <= b.x + b.width + 1 &&
                             t.y >= b.y && t.y + t.height <= b.y + b.height + 1)?.text;
};

let server, browser, scratch;
before(async () => {
  server = await serveSite(site);
  browser = await launchChromium();
  mkdirSync(screenshots, { recursive: true });
  scratch = mkdtempSync(join(tmpdir(), 'skystack-links-'));
});
after(async () => {
  await browser?.close();
  await server?.close();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

describe('boards that travel', () => {
  test('a link opened in the page plays its board to the win, Share copies its link, and the progress stays', async () => {
    const context = await phoneContext(browser, { serviceWorkers: 'block' });
    try {
      await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.url });
      await context.addInitScript(storeProgress, PROGRESS);
      const summit = join(CONTENT, 'levels', '30-summit.json');
      const [code, link] = skystack('link', summit, '--base', server.url).trim().split('\n');
      assert.equal(link, `${server.url}#b=${code}`);
      assert.ok(code.length <= 200, `a 7x7 board's code fits in 200 characters: ${code.length}`);

      const page = await context.newPage();
      await page.goto(link);
      await waitForReady(page);
      let s = await viewShown(page, 'TapToStartView');
      assert.equal(s.board, 'link');
      assert.equal(s.levelName, 'Summit');
      assert.equal(s.par, 12);
      assert.equal(await page.evaluate(() => location.hash), '', 'the address forgets the board once read');

      const finger = await Finger.on(page);
      await finger.tapButton(s.buttons.find((b) => b.name === 'StartButton'));
      s = await viewShown(page, 'InGameView');
      assert.equal(textOf(s, 'InGameView', 'LevelTitle'), 'Shared board \u00b7 Summit');
      for (const letter of solutionOf(summit)) await playSwipe(page, finger, letter);
      s = await viewShown(page, 'WinView');
      assert.equal(s.stars, 3);
      assert.equal(s.board, 'link');
      assert.equal(textOf(s, 'WinView', 'Title'), 'Board complete!');
      assert.deepEqual(await storedProgress(page), PROGRESS, 'a board outside the list writes no progress');

      // Share: no share sheet in this browser, so the clipboard, and the button says so.
      await finger.tapButton(s.buttons.find((b) => b.name === 'ShareButton'));
      s = await waitForState(page, (x) => labelOf(x, 'ShareButton') === 'Link copied', 'the Share button\'s note');
      assert.equal(await page.evaluate(() => navigator.clipboard.readText()), link);
      await waitForState(page, (x) => !x.moving && x.views.every((v) => v.state === 'Visible'), 'the win view at rest');
      await page.screenshot({ path: join(screenshots, 'web-shared-win.png') });
      await waitForState(page, (x) => labelOf(x, 'ShareButton') === 'Share', 'the note to pass');

      // On to the player's own level, which counts as ever.
      await finger.tapButton(s.buttons.find((b) => b.name === 'NextLevelButton'));
      s = await viewShown(page, 'InGameView');
      assert.equal(s.board, 'list');
      assert.equal(s.level, 5);
      assert.equal(s.levelName, 'A rock in the road');
      assert.deepEqual(await storedProgress(page), PROGRESS);
    } finally {
      await context.close();
    }
  });

  test('the system share sheet gets the link where the browser has one', async () => {
    const context = await phoneContext(browser, { serviceWorkers: 'block' });
    try {
      await context.addInitScript(() => {
        window.__shared = [];
        navigator.share = async (data) => { window.__shared.push(data); };
      });
      const page = await context.newPage();
      await page.goto(server.url);
      await waitForReady(page);
      const finger = await Finger.on(page);
      let s = await viewShown(page, 'TapToStartView');
      await finger.tapButton(s.buttons.find((b) => b.name === 'StartButton'));
      await viewShown(page, 'InGameView');
      for (const letter of solutionOf(shippedLevelFile(0))) await playSwipe(page, finger, letter);
      await viewShown(page, 'WinView');
      await page.keyboard.press('l');  // the key shares as the button does
      const shared = await page.waitForFunction(() => window.__shared.length > 0 && window.__shared);
      const [data] = await shared.jsonValue();
      const [code] = skystack('link', shippedLevelFile(0)).trim().split('\n');
      assert.equal(data.url, `${server.url}#b=${code}`);
      s = await state(page);
      assert.equal(labelOf(s, 'ShareButton'), 'Share', 'the sheet is its own confirmation');
    } finally {
      await context.close();
    }
  });

  test('a code that is no board\'s is said in the notice, and the game starts as usual', async () => {
    const [code] = skystack('link', join(CONTENT, 'levels', '30-summit.json')).trim().split('\n');
    const cases = [
      [code.slice(0, 30), /breaks off after character 30/],
      [`7${code.slice(1)}`, /version 7, made by a newer Skystack/],
      [`${code.slice(0, 20)}*${code.slice(21)}`, /at character 21: "\*" is not a character of a board's code/],
    ];
    for (const [bad, says] of cases) {
      const context = await phoneContext(browser, { serviceWorkers: 'block' });
      try {
        await context.addInitScript(storeProgress, PROGRESS);
        const page = await context.newPage();
        const problems = [];
        page.on('pageerror', (error) => problems.push(error.message));
        await page.goto(`${server.url}#b=${bad}`);
        await waitForReady(page);
        const noticed = await waitForState(page, (s) => s.buttons.some((b) => b.name === 'NoticeOk'), 'the notice');
        assert.match(noticeText(noticed), says);
        assert.match(noticeText(noticed), /goes on with your levels/);
        await page.keyboard.press('Escape');
        let s = await waitForState(page, (x) => !x.buttons.some((b) => b.name === 'NoticeOk'), 'the notice to close');
        assert.equal(s.board, 'list');
        assert.equal(s.level, 5);
        const finger = await Finger.on(page);
        await finger.tapButton(s.buttons.find((b) => b.name === 'StartButton'));
        s = await viewShown(page, 'InGameView');
        assert.equal(s.levelName, 'A rock in the road');
        assert.deepEqual(problems, []);
      } finally {
        await context.close();
      }
    }
  });

  test('the daily board is the one skystack daily writes, and the Daily button plays today\'s', async (t) => {
    const context = await phoneContext(browser, { serviceWorkers: 'block' });
    try {
      await context.addInitScript(storeProgress, PROGRESS);
      const page = await context.newPage();
      await page.goto(server.url);
      await waitForReady(page);
      // A week, Monday to Sunday: the page makes each board itself, as the desktop does.
      const made = [];
      for (let day = 21; day <= 27; day++) {
        const date = `2026-12-${day}`;
        const inPage = await page.evaluate((d) => window.skystack.dailyLevel(d), date);
        assert.deepEqual(inPage.level, JSON.parse(skystack('daily', '--date', date)), date);
        made.push(`${date} ${Math.round(inPage.milliseconds)} ms`);
      }
      t.diagnostic(`the daily boards made in the page: ${made.join(', ')}`);

      const finger = await Finger.on(page);
      let s = await viewShown(page, 'TapToStartView');
      const today = await page.evaluate(() => new Date().toISOString().slice(0, 10));
      await finger.tapButton(s.buttons.find((b) => b.name === 'DailyButton'));
      s = await viewShown(page, 'InGameView');
      assert.equal(s.board, 'daily');
      assert.equal(s.levelName, `Daily ${today}`);
      const file = join(scratch, `daily-${today}.json`);
      skystack('daily', '--date', today, '--out', file);
      const native = JSON.parse(skystack('sim', file));
      assert.deepEqual(s.buildings, native.buildings, 'the board the desktop makes for today');
      assert.equal(s.par, native.par);
      for (const letter of solutionOf(file)) await playSwipe(page, finger, letter);
      s = await viewShown(page, 'WinView');
      assert.deepEqual(await storedProgress(page), { ...PROGRESS, [`Skystack_Best_daily-${today}`]: String(native.par) });
      // The key plays it again.
      await page.keyboard.press('t');
      s = await viewShown(page, 'InGameView');
      assert.equal(s.board, 'daily');
      assert.equal(s.swipes, 0);
    } finally {
      await context.close();
    }
  });
});
