// Debian's chromium driven by playwright-core, as the browser tests and benchmarks use it:
// never a browser that Playwright downloads, software WebGL (SwiftShader), nothing that
// reaches the network, and a phone's screen.
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { chromium, devices } from 'playwright-core';

import { serve } from '../../web/serve.mjs';

// The built site served on a free port; a clear error when it has not been built.
export async function serveSite(site) {
  if (!existsSync(join(site, 'index.html'))) {
    throw new Error(`${site} holds no build of the browser version: run "make web-build" first`);
  }
  return serve(site, 0);
}

// The chromium found on PATH, or $SKYSTACK_CHROMIUM.
export function chromiumPath() {
  const candidates = [process.env.SKYSTACK_CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser'];
  for (const path of candidates) if (path && existsSync(path)) return path;
  throw new Error('chromium is missing: run scripts/install-deps.sh (or set SKYSTACK_CHROMIUM)');
}

// WebGL on SwiftShader, chromium's software rasteriser, through ANGLE: this chromium takes
// the older --use-gl=swiftshader too, but then now and then loses a new browser's first
// WebGL context.
export const CHROMIUM_ARGS = [
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--no-first-run', '--no-default-browser-check', '--disable-default-apps',
  '--disable-domain-reliability', '--metrics-recording-only',
];

export async function launchChromium() {
  const args = [...CHROMIUM_ARGS];
  if (process.getuid?.() === 0) args.push('--no-sandbox');  // chromium refuses its sandbox as root
  return chromium.launch({ executablePath: chromiumPath(), headless: true, args });
}

// A phone in portrait: 390 x 844 CSS pixels, touch, a mobile browser.
export const PHONE = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  hasTouch: true,
  isMobile: true,
  userAgent: devices['iPhone 13']?.userAgent,
};

export async function phoneContext(browser, options = {}) {
  return browser.newContext({ ...PHONE, serviceWorkers: 'allow', ...options });
}
