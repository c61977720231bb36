// The page for everyone, checked by the third-party checkers the web uses: axe-core on the
// start, in-game, win and lose views, and Lighthouse's accessibility audits on the same
// four (a navigation for the start view, snapshots for the others), on Debian's chromium
// at a phone's size. Also what they cannot see: the loading cover leaves the page's
// accessibility tree, and a live region says each view, the level, a win and a dead end.
//
//   node --test tests/web/accessibility.test.mjs   (SKYSTACK_WEB_SITE: the site, default build-web/site)
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { navigation, snapshot } from 'lighthouse';
import puppeteer from 'puppeteer-core';

import { CHROMIUM_ARGS, chromiumPath, launchChromium, phoneContext, serveSite } from './browser.mjs';
import { Finger, ROOT, state, viewShown, waitForReady, waitForState } from './game.mjs';

const require = createRequire(import.meta.url);
const site = process.env.SKYSTACK_WEB_SITE || join(ROOT, 'build-web', 'site');
const axePath = require.resolve('axe-core/axe.min.js');

let server;
before(async () => {
  server = await serveSite(site);
});
after(() => server?.close());

// axe-core's violations on the page as it stands, as "rule: where" lines.
async function axeViolations(page) {
  await page.addScriptTag({ path: axePath });
  const result = await page.evaluate(() => window.axe.run(document));
  return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}

const announced = (page) => page.locator('#announce').innerText();

describe('axe-core and what a screen reader hears', () => {
  let browser;
  before(async () => { browser = await launchChromium(); });
  after(() => browser?.close());

  test('the start, in-game and win views: no violations, the cover gone, each view said', async () => {
    const context = await phoneContext(browser, { serviceWorkers: 'block' });
    try {
      const page = await context.newPage();
      const finger = await Finger.on(page);
      await page.goto(server.url);
      await waitForReady(page);
      const start = await viewShown(page, 'TapToStartView');
      await page.waitForFunction(() => getComputedStyle(document.getElementById('loading')).visibility === 'hidden');
      assert.deepEqual(await axeViolations(page), [], 'the start view');
      assert.match(await announced(page), /Level 1, First steps\. Tap to start\./);
      const tree = await page.accessibility.snapshot();
      assert.ok(!JSON.stringify(tree).includes('Loading the game'), 'the loading cover left the tree');

      await finger.tapButton(start.buttons.find((b) => b.view === 'TapToStartView'));
      await viewShown(page, 'InGameView');
      await page.waitForFunction(() => /par 1/.test(document.getElementById('announce').innerText));
      assert.deepEqual(await axeViolations(page), [], 'the in-game view');

      await finger.swipe(page, 'R');  // "First steps" is won in one swipe
      await viewShown(page, 'WinView');
      await page.waitForFunction(() => /Level complete/.test(document.getElementById('announce').innerText));
      assert.match(await announced(page), /Level complete in 1 swipe, par 1: 3 stars\./);
      assert.deepEqual(await axeViolations(page), [], 'the win view');
    } finally {
      await context.close();
    }
  });

  test('a dead end: no violations on the lose view, and it is said', async () => {
    const context = await phoneContext(browser, { serviceWorkers: 'block' });
    try {
      const page = await context.newPage();
      await page.addInitScript(() => localStorage.setItem('Brevant_CurrentLevel', '14'));
      const finger = await Finger.on(page);
      await page.goto(server.url);
      await waitForReady(page);
      const start = await viewShown(page, 'TapToStartView');
      await finger.tapButton(start.buttons.find((b) => b.view === 'TapToStartView'));
      await viewShown(page, 'InGameView');
      await finger.swipe(page, 'R');  // "Thin ice": right first can never end
      await viewShown(page, 'LoseView');
      await page.waitForFunction(() => /Dead end/.test(document.getElementById('announce').innerText));
      assert.deepEqual(await axeViolations(page), [], 'the lose view');
    } finally {
      await context.close();
    }
  });
});

describe('Lighthouse', () => {
  let browser;
  before(async () => {
    const args = [...CHROMIUM_ARGS, '--window-size=390,844'];
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args });
  });
  after(() => browser?.close());

  const settings = {
    onlyCategories: ['accessibility'],
    formFactor: 'mobile',
    screenEmulation: { mobile: true, width: 390, height: 844, deviceScaleFactor: 2, disabled: false },
  };
  const config = { extends: 'lighthouse:default', settings };
  const failures = (lhr) => Object.values(lhr.audits)
    .filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode !== 'notApplicable' &&
                   a.scoreDisplayMode !== 'informative' && a.scoreDisplayMode !== 'manual')
    .map((a) => a.id);
  const score = (lhr) => Math.round(lhr.categories.accessibility.score * 100);
  const view = (page) => page.evaluate(() => window.skystack.state()?.view);
  const until = async (page, wanted) => {
    const deadline = Date.now() + 20000;
    while ((await view(page)) !== wanted) {
      assert.ok(Date.now() < deadline, `the ${wanted}`);
      await new Promise((r) => setTimeout(r, 100));
    }
  };

  test('scores accessibility 100 on the start, in-game, win and lose views', async () => {
    const page = await browser.newPage();
    const started = await navigation(page, server.url, { config });
    await page.evaluate(() => window.skystack.ready);
    assert.deepEqual(failures(started.lhr), [], 'the start view');
    assert.equal(score(started.lhr), 100);

    await until(page, 'TapToStartView');
    await page.focus('#game');
    await page.keyboard.press('Enter');
    await until(page, 'InGameView');
    const playing = await snapshot(page, { config });
    assert.deepEqual(failures(playing.lhr), [], 'the in-game view');
    assert.equal(score(playing.lhr), 100);

    await page.keyboard.press('ArrowRight');
    await until(page, 'WinView');
    const won = await snapshot(page, { config });
    assert.deepEqual(failures(won.lhr), [], 'the win view');
    assert.equal(score(won.lhr), 100);

    await page.evaluate(() => { localStorage.setItem('Brevant_CurrentLevel', '14'); location.reload(); });
    await page.waitForFunction(() => window.skystack && window.skystack.state()?.view === 'TapToStartView', { timeout: 20000 });
    await page.keyboard.press('Enter');
    await until(page, 'InGameView');
    await page.keyboard.press('ArrowRight');
    await until(page, 'LoseView');
    const dead = await snapshot(page, { config });
    assert.deepEqual(failures(dead.lhr), [], 'the lose view');
    assert.equal(score(dead.lhr), 100);
    await page.close();
  });
});
