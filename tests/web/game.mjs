// Playing the browser build from a test or a benchmark: the page's automation state, real
// touches through the DevTools protocol, and the shipped content.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const CONTENT = join(ROOT, 'content');

// The game's state, as the desktop's --automation prints it.
export async function state(page) {
  return page.evaluate(() => window.skystack.state());
}

// Waits for window.skystack.ready. The page reloads itself when the browser restores a lost
// WebGL context, or when a new build takes over before the first tap: the wait then goes on
// in the new document.
export async function waitForReady(page) {
  for (let attempt = 0; ; attempt++) {
    try {
      return await page.evaluate(() => window.skystack.ready);
    } catch (error) {
      if (attempt >= 3 || !/context was destroyed|navigat/i.test(error.message)) throw error;
      await page.waitForLoadState('load');
    }
  }
}

// Polls state() until `accept(state)` holds; fails with the last state seen.
export async function waitForState(page, accept, what, timeoutMs = 20000) {
  const deadline = Date.now() + timeoutMs;
  let last = null;
  while (Date.now() < deadline) {
    last = await state(page);
    if (last && accept(last)) return last;
    await page.waitForTimeout(50);
  }
  throw new Error(`timed out waiting for ${what}; the last state was ${JSON.stringify(last)}`);
}

export const viewShown = (page, view) =>
  waitForState(page, (s) => s.view === view && !s.moving, `the ${view}`);

// Real touches: the DevTools protocol's Input.dispatchTouchEvent, as a finger on a phone
// screen gives them (touchstart, touchmove..., touchend), in CSS pixels.
export class Finger {
  constructor(cdp) { this.cdp = cdp; }
  static async on(page) { return new Finger(await page.context().newCDPSession(page)); }
  touch(type, points) { return this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points }); }

  async tap(x, y) {
    await this.touch('touchStart', [{ x, y, id: 1 }]);
    await this.touch('touchEnd', []);
  }
  // A stroke of `steps` moves from (x, y) by (dx, dy).
  async stroke(x, y, dx, dy, steps = 6) {
    await this.touch('touchStart', [{ x, y, id: 1 }]);
    for (let i = 1; i <= steps; i++) {
      await this.touch('touchMove', [{ x: x + (dx * i) / steps, y: y + (dy * i) / steps, id: 1 }]);
    }
    await this.touch('touchEnd', []);
  }
  // A swipe from the middle of the screen; letters as `skystack solve` writes them.
  async swipe(page, letter, length = 160) {
    const { width, height } = page.viewportSize();
    const [dx, dy] = { R: [length, 0], L: [-length, 0], U: [0, -length], D: [0, length] }[letter];
    await this.stroke(width / 2, height / 2, dx, dy);
  }
  async tapButton(button) {
    await this.tap(button.x + button.width / 2, button.y + button.height / 2);
  }
}

// The board as comparable text.
export const boardOf = (s) => JSON.stringify(s.buildings);

// Swipes until the move has played and the board rests again.
export async function playSwipe(page, finger, letter) {
  const before = await waitForState(page, (s) => !s.moving, 'the board to rest');
  await finger.swipe(page, letter);
  return waitForState(page, (s) => !s.moving && boardOf(s) !== boardOf(before),
                      `the board to change after the swipe ${letter}`);
}

// The level file of the n-th level (0-based) of the boot scene's list.
export function shippedLevelFile(index) {
  const boot = JSON.parse(readFileSync(join(CONTENT, 'scenes', 'Boot.json'), 'utf8'));
  const manager = boot.objects[0].children.find((c) => c.components.some((k) => k.type === 'LevelManager'));
  const configs = manager.components.find((k) => k.type === 'LevelManager').levelsConfigs;
  const asset = JSON.parse(readFileSync(join(CONTENT, 'assets', configs[index].asset + '.json'), 'utf8'));
  return join(CONTENT, asset.gridPrefab.template + '.json');
}

// The swipes that win a level: its file's recorded `solution` when there is one, else the
// first of `skystack solve` ($SKYSTACK_BINARY, or build/skystack).
export function solutionOf(levelFile) {
  const level = JSON.parse(readFileSync(levelFile, 'utf8'));
  const recorded = Array.isArray(level.solution) ? level.solution.join('') : level.solution;
  if (typeof recorded === 'string' && recorded.trim()) return [...recorded.replace(/[\s,]/g, '')];
  const binary = process.env.SKYSTACK_BINARY || join(ROOT, 'build', 'skystack');
  const solved = JSON.parse(execFileSync(binary, ['solve', levelFile], { encoding: 'utf8' }));
  if (!solved.solved) throw new Error(`skystack solve finds no solution for ${levelFile}`);
  return [...solved.solutions[0].swipes.replace(/[\s,]/g, '')];
}

// The shortest way into a dead end of a level, as `skystack check` finds it: ['U', 'R'].
export function wayIntoDeadEnd(levelFile) {
  const binary = process.env.SKYSTACK_BINARY || join(ROOT, 'build', 'skystack');
  const [checked] = JSON.parse(execFileSync(binary, ['check', '--json', levelFile], { encoding: 'utf8' }));
  if (!checked.wayIntoDeadEnd) throw new Error(`${levelFile} has no dead end`);
  return [...checked.wayIntoDeadEnd.replace(/[\s,]/g, '')];
}
