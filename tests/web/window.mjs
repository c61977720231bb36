// The desktop window as a test drives it: its own Xvfb server, `skystack play --window
// --automation` on it, the automation lines read as they come, and xdotool for keys and
// for resizing the window as a person drags its corner.
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';

import { ROOT } from './game.mjs';

const binary = process.env.SKYSTACK_BINARY || join(ROOT, 'build', 'skystack');

export class Window {
  static async open({ level = 0, size = '540x960' } = {}) {
    const w = new Window();
    w.folder = mkdtempSync(join(tmpdir(), 'skystack-window-'));
    writeFileSync(join(w.folder, 'progress.json'), JSON.stringify({ Brevant_CurrentLevel: level }));
    w.xvfb = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1600x1200x24', '-nolisten', 'tcp'],
                   { stdio: ['ignore', 'pipe', 'ignore'] });
    const number = await new Promise((resolve, reject) => {
      w.xvfb.once('error', () => reject(new Error('Xvfb did not start (scripts/install-deps.sh installs it)')));
      createInterface({ input: w.xvfb.stdout }).once('line', resolve);
    });
    w.env = { ...process.env, DISPLAY: `:${number.trim()}`, SDL_AUDIODRIVER: 'dummy' };
    w.game = spawn(binary, ['play', '--window', '--automation', '--size', size,
                            '--store', join(w.folder, 'progress.json')],
                   { env: w.env, stdio: ['ignore', 'pipe', 'pipe'] });
    w.stderr = '';
    w.game.stderr.on('data', (d) => { w.stderr += d; });
    w.last = null;
    w.lastAt = 0;
    w.actedAt = -1;
    createInterface({ input: w.game.stdout }).on('line', (line) => {
      w.last = JSON.parse(line);
      w.lastAt = Date.now();
    });
    return w;
  }

  // Waits for a line after the last key or resize, until the last line satisfies `accept`
  // and no line has come for `quietMs`: the window has stopped changing.
  async settled(accept, what, quietMs = 1500, timeoutMs = 60000) {
    const deadline = Date.now() + timeoutMs;
    while (Date.now() < deadline) {
      if (this.game.exitCode !== null) break;
      const quiet = Date.now() - this.lastAt >= quietMs;
      if (this.last && this.lastAt > this.actedAt && accept(this.last) && quiet) return this.last;
      await new Promise((r) => setTimeout(r, 100));
    }
    throw new Error(`the window did not come to rest on ${what}; its last state: ` +
                    `${JSON.stringify(this.last)}; its stderr: ${this.stderr}`);
  }

  xdotool(...args) {
    return execFileSync('xdotool', args, { env: this.env, encoding: 'utf8' }).trim();
  }
  id() {
    this.windowId ??= this.xdotool('search', '--sync', '--name', '^Skystack$').split('\n')[0];
    return this.windowId;
  }
  key(name) {
    this.actedAt = Date.now();
    this.xdotool('windowfocus', '--sync', this.id(), 'key', '--window', this.id(), name);
  }
  resize(width, height) {
    this.actedAt = Date.now();
    this.xdotool('windowsize', '--sync', this.id(), String(width), String(height));
  }

  close() {
    this.game?.kill();
    this.xvfb?.kill();
    rmSync(this.folder, { recursive: true, force: true });
  }
}
