// What the browser tests share: Chromium, a server for the build, the
// headless runner for the pictures the page must match, and canvas reads.
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

import { readPng } from '../../tools/pictures/png.mjs';
import { startServer } from '../../tools/webServer/server.mjs';
import { copyGameFiles } from './gameFiles.mjs';

export const sourceDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

// --web build-web/site --native build
export function readArguments(argv) {
  const options = { web: 'build-web/site', native: 'build', only: '' };
  for (let i = 0; i < argv.length; i += 2) {
    const name = argv[i].replace(/^--/, '');
    if (!(name in options) || i + 1 >= argv.length) {
      throw new Error(`usage: node run.mjs [--web DIR] [--native DIR] [--only TEXT] (bad: ${argv[i]})`);
    }
    options[name] = path.resolve(argv[i + 1]);
    if (name === 'only') options.only = argv[i + 1];
  }
  return options;
}

// Debian's Chromium, found on PATH.
export function findChromium() {
  const found = spawnSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' });
  return found.status === 0 ? found.stdout.trim() : null;
}

export function launchChromium(executablePath, extraArgs = []) {
  return chromium.launch({
    executablePath,
    args: ['--no-sandbox', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--disable-quic', '--no-first-run', ...extraArgs],
  });
}

// Scripts that tests write for themselves, served under /scripts/scratch/.
export const scratchScripts = fs.mkdtempSync(path.join(os.tmpdir(), 'zelbydog-web-scripts-'));

// The build at /, and the input scripts the tests play at /scripts/;
// serverOptions as for startServer (caching, onResponse).
export function serveBuild(webDir, serverOptions = {}) {
  return startServer([
    ['/', webDir],
    ['/scripts/replays/', path.join(sourceDir, 'tests/replays')],
    ['/scripts/web/', path.join(sourceDir, 'tests/web/scripts')],
    ['/scripts/scratch/', scratchScripts],
  ], 8176 + 200, serverOptions);
}

export function stopServer(server) {
  server.closeAllConnections();
  return new Promise((resolve) => server.close(resolve));
}

// A page that records every console error, page error, failed request and
// HTTP error, for a test to check there were none.
export async function watchedPage(context) {
  const page = await context.newPage();
  const problems = [];
  page.on('console', (message) => { if (message.type() === 'error') problems.push(`console: ${message.text()}`); });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('requestfailed', (request) => problems.push(`failed: ${request.url()} ${request.failure()?.errorText}`));
  page.on('response', (response) => { if (response.status() >= 400) problems.push(`HTTP ${response.status()}: ${response.url()}`); });
  page.problems = problems;
  return page;
}

// Holds a key down until the game shows `screen` (a press and release
// between two frames may go unseen, as on the phone).
export async function pressUntil(page, key, screen) {
  await page.keyboard.down(key);
  await page.waitForFunction((s) => window.zelbydog.screen === s, screen);
  await page.keyboard.up(key);
}

// From the menu into a level.
export async function startPlaying(page) {
  for (const screen of ['Level select', 'Playing']) await pressUntil(page, 'Enter', screen);
}

// Resolves once the page has run `frames` frame functions and stopped.
export async function waitForFinish(page, timeout = 90000) {
  await page.waitForFunction(() => window.zelbydog && window.zelbydog.finished, null, { timeout, polling: 100 });
  return page.evaluate(() => window.zelbydog.framesRun);
}

// The canvas as 176 x 220 RGB bytes.
export async function canvasRgb(page) {
  const rgba = Buffer.from(await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 8192) text += String.fromCharCode.apply(null, data.subarray(i, i + 8192));
    return btoa(text);
  }), 'base64');
  const rgb = Buffer.alloc(176 * 220 * 3);
  for (let i = 0; i < 176 * 220; ++i) rgba.copy(rgb, i * 3, i * 4, i * 4 + 3);
  return rgb;
}

// An 8-bit RGB, non-interlaced PNG as the headless runner writes it.
export { readPng };

// Where two pictures differ, or null when they are equal.
// Pixels of two RGB pictures that differ, as [x, y].
export function pixelDifferences(a, b) {
  const found = [];
  for (let i = 0; i < 176 * 220; ++i) {
    if (a[i * 3] !== b[i * 3] || a[i * 3 + 1] !== b[i * 3 + 1] || a[i * 3 + 2] !== b[i * 3 + 2]) {
      found.push([i % 176, Math.floor(i / 176)]);
    }
  }
  return found;
}

export function firstDifference(actual, expected) {
  let count = 0, first = -1;
  for (let i = 0; i < 176 * 220; ++i) {
    if (actual.compare(expected, i * 3, i * 3 + 3, i * 3, i * 3 + 3) !== 0) {
      if (first < 0) first = i;
      ++count;
    }
  }
  if (count === 0) return null;
  const at = first * 3;
  return `${count} pixels differ; the first at (${first % 176}, ${Math.floor(first / 176)}): ` +
    `page ${[...actual.subarray(at, at + 3)]}, headless ${[...expected.subarray(at, at + 3)]}`;
}

// The headless runner on a scratch copy of the game's files, optionally with a
// high-score file to start from: the screenshot of the last of `frames`
// frames, and the state after it.
export function runHeadless(nativeDir, { seed, script, frames, played, highScoreFile }) {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'zelbydog-web-'));
  try {
    copyGameFiles(nativeDir, scratch);
    if (highScoreFile) fs.copyFileSync(highScoreFile, path.join(scratch, 'Graph/highscore.dat'));
    const args = ['--data', scratch, '--frames', String(frames),
      '--screenshot', `${frames - 1}:${scratch}/shot.png`, '--state', `${frames - 1}:${scratch}/state.json`];
    if (seed !== undefined) args.push('--seed', String(seed));
    if (played) {
      fs.writeFileSync(path.join(scratch, 'played.txt'), played.join('\n') + '\n');
      args.push('--input', path.join(scratch, 'played.txt'));
    } else if (script) {
      args.push('--input', path.join(sourceDir, 'tests', script));
    }
    execFileSync(path.join(nativeDir, 'zelbydog-headless'), args, { stdio: ['ignore', 'ignore', 'inherit'] });
    return {
      rgb: readPng(path.join(scratch, 'shot.png')).rgb,
      state: JSON.parse(fs.readFileSync(path.join(scratch, 'state.json'), 'utf8')),
      highScores: fs.existsSync(path.join(scratch, 'Graph/highscore.dat'))
        ? fs.readFileSync(path.join(scratch, 'Graph/highscore.dat')) : null,
    };
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

export function assert(condition, message) {
  if (!condition) throw new Error(message);
}
