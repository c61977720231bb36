// The level editor (editor.html) as a designer uses it: a board drawn with real touches on a
// phone, checked while it is drawn against what `skystack check --json` says of the same
// level file, its solution and its way into a dead end stepped through on the board, played
// in the game from its link; a level file imported and exported; a check that a new edit
// cuts short; the editor's bytes kept out of the game's first visit, and the editor offline.
//
//   node --test tests/web/editor.test.mjs   (SKYSTACK_WEB_SITE: the site, default build-web/site)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { serve } from '../../web/serve.mjs';
import { launchChromium, phoneContext } from './browser.mjs';
import { CONTENT, Finger, ROOT, playSwipe, viewShown, waitForReady } from './game.mjs';

const require = createRequire(import.meta.url);
const site = process.env.SKYSTACK_WEB_SITE || join(ROOT, 'build-web', 'site');
const screenshots = process.env.SKYSTACK_WEB_SCREENSHOTS || join(ROOT, 'build-web', 'screenshots');
const binary = process.env.SKYSTACK_BINARY || join(ROOT, 'build', 'skystack');
const EDITOR_FILES = ['editor.html', 'editor.js', 'editor-module.js', 'editor-worker.js', 'skystack-editor.js', 'skystack-editor.wasm'];

// What `run(file)` answers of a level written to a file of its own.
function onLevelFile(level, run) {
  const folder = mkdtempSync(join(tmpdir(), 'skystack-editor-'));
  try {
    const file = join(folder, 'level.json');
    writeFileSync(file, typeof level === 'string' ? level : JSON.stringify(level));
    return run(file);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// What `skystack check --json` says of a level.
const checkCommand = (level) => onLevelFile(level, (file) => {
  // Exit status 1 is a level that fails the check, which is what some of these are.
  try {
    return JSON.parse(execFileSync(binary, ['check', '--json', file], { encoding: 'utf8' }))[0];
  } catch (error) {
    if (error.status !== 1) throw error;
    return JSON.parse(error.stdout)[0];
  }
});

// The link that `skystack link` gives a level for the page at `base`.
const linkCommand = (level, base) => onLevelFile(level, (file) =>
  execFileSync(binary, ['link', file, '--base', base], { encoding: 'utf8' }).trim().split('\n').at(-1));

// The board the editor shows, as rows of cell tokens, read from its cells.
const shownBoard = (page) => page.evaluate(() => {
  const board = document.getElementById('board');
  const columns = Number(getComputedStyle(board).getPropertyValue('--columns'));
  const tokens = [...board.children].map((cell) => {
    if (cell.classList.contains('rock')) return '#';
    const floors = [...cell.querySelectorAll('.floor')].map((floor) => floor.textContent);
    return floors.length ? floors.join('+') : '.';
  });
  return Array.from({ length: tokens.length / columns }, (_, r) => tokens.slice(r * columns, (r + 1) * columns));
});
const text = (page, id) => page.locator('#' + id).innerText();
const editorCall = (page, fn, arg) => page.evaluate(([f, a]) => window.skystack.editor[f](a), [fn, arg]);

async function openEditor(page) {
  await page.goto(server.url + 'editor.html');
  await page.evaluate(() => window.skystack.editor.ready);
}

// Taps the middle of an element, as a finger does: a moment after the last touch, which the
// browser would otherwise take for the first half of a double tap and click nothing.
async function tapOn(page, finger, selector) {
  await page.waitForTimeout(500);
  await page.locator(selector).scrollIntoViewIfNeeded();
  const box = await page.locator(selector).boundingBox();
  assert.ok(box, `${selector} is on the page`);
  await finger.tap(box.x + box.width / 2, box.y + box.height / 2);
}
async function cellCentre(page, row, column) {
  await page.locator('#board').scrollIntoViewIfNeeded();
  const box = await page.locator(`#board .cell[data-row="${row}"][data-column="${column}"]`).boundingBox();
  return [box.x + box.width / 2, box.y + box.height / 2];
}
async function tapCell(page, finger, row, column) {
  await finger.tap(...(await cellCentre(page, row, column)));
}
// One stroke from one cell's middle to another's.
async function dragCells(page, finger, [r0, c0], [r1, c1]) {
  const [x0, y0] = await cellCentre(page, r0, c0);
  const [x1, y1] = await cellCentre(page, r1, c1);
  await finger.stroke(x0, y0, x1 - x0, y1 - y0, 12);
}

let server, browser;
const served = [];
before(async () => {
  if (!existsSync(join(site, 'editor.html'))) {
    throw new Error(`${site} holds no build of the level editor: run "make web-build" first`);
  }
  server = await serve(site, 0, { onResponse: (r) => served.push(r.path) });
  browser = await launchChromium();
  mkdirSync(screenshots, { recursive: true });
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// A rock, a tower and a level-2 building; par 3, and dead ends two swipes away.
const KNOWN = {
  palette: { b: '#2A52B0', r: '#CE3B2A' },
  grid: [['r1', '.', 'b1', '.'], ['#', '.', '.', '.'], ['b1', '.', '.', 'r2+b1']],
};

describe('a board drawn by touch on a phone', () => {
  let context, page, finger, expected;
  const problems = [];
  before(async () => {
    context = await phoneContext(browser, { serviceWorkers: 'block' });
    page = await context.newPage();
    page.on('pageerror', (error) => problems.push(error.message));
    finger = await Finger.on(page);
    expected = checkCommand({ ...KNOWN, grid: KNOWN.grid.map((row) => row.join(' ')) });
    assert.equal(expected.deadEnds > 0 && expected.canEnd, true, 'the known board can end and has dead ends');
  });
  after(() => context?.close());

  test('drawn with taps and drags, it shows the par and the dead ends that skystack check finds', async () => {
    await openEditor(page);
    await page.fill('#columns', '4');
    await page.locator('#columns').dispatchEvent('change');
    await page.fill('#rows', '3');
    await page.locator('#rows').dispatchEvent('change');
    // Cleared row by row, a drag a row: one stroke is one change to undo.
    await tapOn(page, finger, 'label[for="tool-empty"]');
    for (const row of [2, 1, 0]) await dragCells(page, finger, [row, 0], [row, 3]);
    assert.deepEqual(await shownBoard(page), [['.', '.', '.', '.'], ['.', '.', '.', '.'], ['.', '.', '.', '.']]);
    assert.match((await editorCall(page, 'check')).error, /the level has no building/);
    assert.match(await text(page, 'check-status'), /^Not checked: this level: "grid": the level has no building/);
    await tapOn(page, finger, '#undo');
    assert.deepEqual((await shownBoard(page))[0], ['r1', '.', '.', '.'], 'the undo brings the top row back whole');
    await dragCells(page, finger, [0, 0], [0, 3]);

    await tapOn(page, finger, 'label[for="tool-rock"]');
    await tapCell(page, finger, 1, 0);
    await tapOn(page, finger, 'label[for="tool-building"]');
    await tapOn(page, finger, 'label[for="colour-r"]');
    await tapCell(page, finger, 0, 0);
    await tapOn(page, finger, 'label[for="colour-b"]');
    await tapCell(page, finger, 0, 2);
    await tapCell(page, finger, 2, 0);
    await tapOn(page, finger, 'label[for="colour-r"]');
    await tapOn(page, finger, '#level-up');
    await tapCell(page, finger, 2, 3);
    await tapOn(page, finger, 'label[for="tool-floor"]');
    await tapOn(page, finger, '#level-down');
    await tapOn(page, finger, 'label[for="colour-b"]');
    await tapCell(page, finger, 2, 3);
    assert.deepEqual(await shownBoard(page), KNOWN.grid);
    assert.deepEqual((await editorCall(page, 'level')).grid, ['r1 . b1 .', '# . . .', 'b1 . . r2+b1']);

    const found = await editorCall(page, 'check');
    for (const key of ['canEnd', 'par', 'deadEnds', 'positions', 'wayIntoDeadEnd']) {
      assert.equal(found[key], expected[key], key);
    }
    assert.equal(found.solution, expected.shortestEnding);
    assert.match(await text(page, 'par'), new RegExp(`^${expected.par}, for example ${[...expected.shortestEnding].join(' ')}$`));
    assert.match(await text(page, 'dead-ends'),
                 new RegExp(`^${expected.deadEnds} positions .*the shortest way into one is ${[...expected.wayIntoDeadEnd].join(' ')} `));
    assert.match(await text(page, 'positions'), new RegExp(`^${expected.positions} positions searched, ${expected.endings} of them`));
    assert.match(await text(page, 'problems'), new RegExp(`${expected.deadEnds} dead ends`), 'the dead ends fail the check');
    await page.screenshot({ path: join(screenshots, 'editor-phone.png') });
  });

  test('its solution, stepped through, ends the board; its way into a dead end leads to the dead end check shows', async () => {
    await tapOn(page, finger, '#show-solution');
    const start = await shownBoard(page);
    assert.deepEqual(start, KNOWN.grid, 'the way starts from the board as drawn');
    for (let i = 0; i < expected.par; i++) await tapOn(page, finger, '#step-next');
    assert.match(await text(page, 'playback-label'), new RegExp(`after swipe ${expected.par} of ${expected.par}`));
    const end = await shownBoard(page);
    const free = end.flat().filter((t) => t !== '.' && t !== '#').map((t) => t[0]);
    assert.equal(new Set(free).size, free.length, `no two free buildings share a colour: ${JSON.stringify(end)}`);
    assert.equal(await page.locator('#step-next').isDisabled(), true, 'the last swipe is the last step');
    await tapOn(page, finger, '#step-first');
    assert.deepEqual(await shownBoard(page), start);
    await tapOn(page, finger, '#playback-done');

    await tapOn(page, finger, '#show-dead-end');
    for (let i = 0; i < expected.wayIntoDeadEnd.length; i++) await tapOn(page, finger, '#step-next');
    assert.deepEqual((await shownBoard(page)).map((row) => row.join(' ')), expected.deadEnd);
    // The board stays as drawn while a way is shown: a tap on it paints nothing.
    await tapCell(page, finger, 0, 1);
    await tapOn(page, finger, '#playback-done');
    assert.deepEqual(await shownBoard(page), KNOWN.grid);
  });

  test('with its par and solution recorded and its dead ends called intended, its file passes skystack check', async () => {
    await tapOn(page, finger, '#record');
    await tapOn(page, finger, 'label[for="dead-ends-intended"]');
    const level = await editorCall(page, 'level');
    assert.deepEqual([level.par, level.solution, level.deadEnds], [expected.par, [...expected.shortestEnding].join(' '), 'intended']);
    const found = await editorCall(page, 'check');
    assert.deepEqual(found.problems, []);
    assert.match(await text(page, 'check-status'), /passes skystack check/);
    const file = await page.locator('#export-text').inputValue();
    const checked = checkCommand(file);
    assert.deepEqual([checked.ok, checked.problems], [true, []], file);
  });

  test('its link opens it again in the editor; Play opens the link in the game, which plays it to the win', async () => {
    const link = await editorCall(page, 'link');
    assert.equal(link, linkCommand(await editorCall(page, 'level'), server.url + 'index.html'), 'the link skystack link gives');
    await tapOn(page, finger, '#link');
    assert.equal(await page.locator('#link-text').inputValue(), link);
    // In a fresh browser, whose editor would start from its own first board.
    const other = await phoneContext(browser, { serviceWorkers: 'block' });
    try {
      const elsewhere = await other.newPage();
      await elsewhere.goto(link.replace('/index.html#', '/editor.html#'));
      await elsewhere.evaluate(() => window.skystack.editor.ready);
      assert.deepEqual(await editorCall(elsewhere, 'level'), await editorCall(page, 'level'));
      assert.equal(new URL(elsewhere.url()).hash, '', 'the address no longer holds a board that the edits leave behind');
    } finally {
      await other.close();
    }
    await tapOn(page, finger, '#play');
    await page.waitForURL(link);
    await waitForReady(page);
    const startView = await viewShown(page, 'TapToStartView');
    await finger.tapButton(startView.buttons.find((b) => b.view === 'TapToStartView'));
    const playing = await viewShown(page, 'InGameView');
    const cells = (list) => JSON.stringify(list.sort());
    const inGame = playing.buildings.map((b) => [b.cell.join(','), b.floors.map((f) => f.color + f.level).join('+')]);
    const drawn = KNOWN.grid.flatMap((row, r) => row.flatMap((token, c) => (token === '.' || token === '#' ? [] : [[`${r},${c}`, token]])));
    assert.equal(playing.board, 'link', 'a board from a link, not a level of the list');
    assert.equal(cells(inGame), cells(drawn), 'the game plays the board drawn');
    for (const letter of expected.shortestEnding) await playSwipe(page, finger, letter);
    await viewShown(page, 'WinView');
    assert.deepEqual(problems, [], 'no script error on the page');
  });
});

describe('level files in and out, on a desktop', () => {
  test('a shipped level pasted in comes out as the same level; a bad paste or file names the place; Ctrl+Z, the keys and the mouse', async () => {
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, serviceWorkers: 'block' });
    try {
      const page = await context.newPage();
      await openEditor(page);
      const before = await editorCall(page, 'level');
      const file = join(CONTENT, 'levels', '15-thin-ice.json');
      const original = readFileSync(file, 'utf8');
      await page.fill('#import-text', original);
      await page.click('#load');
      assert.equal(await text(page, 'file-message'), '');
      const exported = await page.locator('#export-text').inputValue();
      assert.deepEqual(JSON.parse(exported), JSON.parse(original), 'the same keys and values');
      const gridLines = (t) => t.slice(t.indexOf('"grid"'), t.indexOf(']', t.indexOf('"grid"')));
      assert.equal(gridLines(exported), gridLines(original), 'the grid lined up as the file has it');
      const found = await editorCall(page, 'check');
      const expected = checkCommand(original);
      assert.deepEqual([found.par, found.deadEnds, found.positions, found.ok], [expected.par, expected.deadEnds, expected.positions, true]);
      assert.match(await text(page, 'notes'), /its dead ends are intended/);
      await page.locator('#check').scrollIntoViewIfNeeded();
      await page.screenshot({ path: join(screenshots, 'editor-desktop.png') });

      const bad = original.replace('"s1 .  s1 .  ."', '"s1 .  x1 .  ."');
      await page.fill('#import-text', bad);
      await page.click('#load');
      assert.equal(await text(page, 'file-message'),
                   'the pasted level: grid row 3, column 3 ("x1"): the palette has no letter "x"');
      await page.setInputFiles('#open-file', { name: 'broken.json', mimeType: 'application/json', buffer: Buffer.from('{"grid": ["r1"],') });
      await page.waitForFunction(() => document.getElementById('file-message').textContent.startsWith('broken.json: '));
      assert.match(await text(page, 'file-message'), /^broken\.json: not valid JSON at line 1, column 17/);
      assert.deepEqual(JSON.parse(await page.locator('#export-text').inputValue()), JSON.parse(original), 'a bad file changes nothing');
      await assert.rejects(editorCall(page, 'load', '{"palette": {}, "grid": [".", ". ."]}'), /the level: grid row 2: the row has 2 cells but row 1 has 1/);

      await page.locator('#board .cell').first().focus();
      await page.keyboard.press('Control+z');
      assert.deepEqual(await editorCall(page, 'level'), before, 'Ctrl+Z takes the load back');
      // The keys paint too: Enter puts a rock on the cell in focus.
      await page.keyboard.press('o');
      await page.keyboard.press('ArrowRight');
      await page.keyboard.press('Enter');
      assert.equal((await editorCall(page, 'level')).grid[0].split(' ')[1], '#');
      // And the mouse: a drag along the last row paints every cell it crosses, in one change.
      await page.click('label[for="tool-empty"]');
      const rows = (await editorCall(page, 'level')).grid.length;
      const [x0, y0] = await cellCentre(page, rows - 1, 0);
      const [x1] = await cellCentre(page, rows - 1, 4);
      await page.mouse.move(x0, y0);
      await page.mouse.down();
      await page.mouse.move(x1, y0, { steps: 10 });
      await page.mouse.up();
      assert.equal((await editorCall(page, 'level')).grid.at(-1), '. . . . .');
      await page.click('#undo');
      assert.notEqual((await editorCall(page, 'level')).grid.at(-1), '. . . . .');
    } finally {
      await context.close();
    }
  });
});

describe('checks that run long', () => {
  test('an edit while a long check runs ends it: the page keeps its frames, and the answer is the new board\'s', async () => {
    const context = await phoneContext(browser, { serviceWorkers: 'block' });
    try {
      const page = await context.newPage();
      await page.addInitScript(() => {
        window.__ended = 0;
        const terminate = Worker.prototype.terminate;
        Worker.prototype.terminate = function () { window.__ended++; return terminate.call(this); };
      });
      await openEditor(page);
      // Seven colours on a 10x10 board: two million positions and more, seconds of search.
      const slow = JSON.parse(readFileSync(join(ROOT, 'tests', 'data', 'editor-slow.json'), 'utf8'));
      await editorCall(page, 'load', slow);
      await page.waitForFunction(() => /positions so far/.test(document.getElementById('check-progress').textContent),
                                 null, { timeout: 20000 });
      const frames = await page.evaluate(() => new Promise((resolve) => {
        let count = 0;
        const start = performance.now();
        const tick = () => (performance.now() - start < 500 ? (count++, requestAnimationFrame(tick)) : resolve(count));
        requestAnimationFrame(tick);
      }));
      assert.ok(frames >= 5, `the page runs frames while the worker searches: ${frames} in half a second`);
      const ended = await page.evaluate(() => window.__ended);
      await editorCall(page, 'load', { ...KNOWN, grid: KNOWN.grid.map((row) => row.join(' ')) });
      const found = await editorCall(page, 'check');
      assert.equal(await page.evaluate(() => window.__ended), ended + 1, 'the long check was ended');
      assert.equal(found.positions, checkCommand({ ...KNOWN, grid: KNOWN.grid.map((row) => row.join(' ')) }).positions);
      // The large board's answer, had it come, would stand for a board that is gone.
      await page.waitForTimeout(500);
      assert.match(await text(page, 'positions'), new RegExp(`^${found.positions} positions`));
    } finally {
      await context.close();
    }
  });
});

describe('bytes and offline', () => {
  // Run in the page: whether the service worker's cache holds the editor's module.
  const editorInCache = async () => {
    const cache = await caches.open((await caches.keys())[0]);
    return (await cache.match('skystack-editor.wasm')) !== undefined;
  };
  // The game's first visit in a fresh profile, from the empty list of what was served to
  // the service worker's control of the page.
  async function firstVisit(page) {
    served.length = 0;
    await page.goto(server.url);
    await waitForReady(page);
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) {
        await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r, { once: true }));
      }
    });
  }

  test('the game\'s first visit fetches nothing of the editor; the editor, once opened, works offline', async () => {
    const context = await phoneContext(browser);
    try {
      const page = await context.newPage();
      await firstVisit(page);
      const fetched = served.map((path) => path.replace(/^\//, ''));
      assert.ok(fetched.includes('skystack.wasm'), `the game was fetched: ${fetched}`);
      assert.deepEqual(fetched.filter((name) => EDITOR_FILES.includes(name)), [], 'nothing of the editor');

      await openEditor(page);
      const drawn = await editorCall(page, 'check');
      assert.equal(drawn.canEnd, true);
      await page.waitForFunction(editorInCache);
      await context.setOffline(true);
      try {
        await openEditor(page);
        await editorCall(page, 'load', { ...KNOWN, grid: KNOWN.grid.map((row) => row.join(' ')) });
        const offline = await editorCall(page, 'check');
        assert.equal(offline.par, 3, `checked offline, in a worker of its own: ${JSON.stringify(offline)}`);
        await page.goto(server.url);
        await waitForReady(page);
        await viewShown(page, 'TapToStartView');
      } finally {
        await context.setOffline(false);
      }
    } finally {
      await context.close();
    }
  });

  test('the Daily button fetches the editor\'s module; a second visit keeps it, and Daily plays offline', async () => {
    const context = await phoneContext(browser);
    const editorFetched = () => served.map((path) => path.replace(/^\//, '')).filter((name) => EDITOR_FILES.includes(name));
    try {
      const page = await context.newPage();
      await firstVisit(page);
      assert.deepEqual(editorFetched(), [], 'a first visit fetches nothing of the editor');
      // Daily: the maker comes only now, and the board plays.
      await page.keyboard.press('t');
      let s = await viewShown(page, 'InGameView');
      assert.equal(s.board, 'daily');
      assert.ok(editorFetched().includes('skystack-editor.wasm'), `fetched for Daily: ${editorFetched()}`);

      // A second visit of a fresh profile keeps the maker once idle, without a tap.
      await page.evaluate(async () => {
        const cache = await caches.open((await caches.keys())[0]);
        for (const request of await cache.keys()) {
          if (/editor/.test(request.url)) await cache.delete(request);
        }
      });
      assert.equal(await page.evaluate(editorInCache), false);
      await page.reload();
      await waitForReady(page);
      await page.waitForFunction(editorInCache, null, { timeout: 20000 });
      await context.setOffline(true);
      try {
        await page.reload();
        await waitForReady(page);
        await page.keyboard.press('t');
        s = await viewShown(page, 'InGameView');
        assert.equal(s.board, 'daily', 'the daily board is made offline');
      } finally {
        await context.setOffline(false);
      }
    } finally {
      await context.close();
    }
  });

  test('an editor opened before the game, in a fresh browser, works offline after that one visit', async () => {
    const context = await phoneContext(browser);
    try {
      const page = await context.newPage();
      await openEditor(page);
      await page.evaluate(() => navigator.serviceWorker.ready);
      assert.ok(await page.evaluate(editorInCache), 'the worker installed with the editor');
      await context.setOffline(true);
      try {
        await page.reload();
        await page.evaluate(() => window.skystack.editor.ready);
        const offline = await editorCall(page, 'check');
        assert.equal(offline.canEnd, true, JSON.stringify(offline));
      } finally {
        await context.setOffline(false);
      }
    } finally {
      await context.close();
    }
  });

  test('axe-core finds nothing on the editor, at a phone\'s size and a desktop\'s', async () => {
    for (const options of [{}, { viewport: { width: 1280, height: 800 }, isMobile: false, hasTouch: false, deviceScaleFactor: 1 }]) {
      const context = await phoneContext(browser, { serviceWorkers: 'block', ...options });
      try {
        const page = await context.newPage();
        await openEditor(page);
        await editorCall(page, 'check');
        await page.addScriptTag({ path: require.resolve('axe-core/axe.min.js') });
        const result = await page.evaluate(() => window.axe.run(document));
        const violations = result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
        assert.deepEqual(violations, []);
        const overflow = await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
        assert.equal(overflow, 0, 'nothing wider than the screen');
      } finally {
        await context.close();
      }
    }
  });
});
