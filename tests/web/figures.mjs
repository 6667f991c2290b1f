// The browser edition's figures (./dev web-figures): what a first visit
// transfers (gzipped), the time from navigation to the first menu frame, the
// frame cost in wasm against the native headless --timedemo on the same
// script, and the page's main-thread CPU while the menu runs.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import { findChromium, launchChromium, readArguments, serveBuild, sourceDir, stopServer } from './support.mjs';

const options = readArguments(process.argv.slice(2));
const browser = await launchChromium(findChromium());
const { server, url } = await serveBuild(options.web);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Bytes on the wire (gzip where the server gives it), split into the page's
// own requests and the service worker's copies for its cache.
async function firstVisit() {
  const context = await browser.newContext();
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  let bytes = 0;
  cdp.on('Network.loadingFinished', (event) => { bytes += event.encodedDataLength; });
  const began = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.zelbydog.framesRun >= 1, null, { polling: 'raf' });
  const firstFrameMs = Date.now() - began;
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForTimeout(1000);
  await context.close();
  return { bytes, firstFrameMs };
}

// The wasm frame turns of a recorded game, and the native ones on the same
// script, both timed around the same call.
async function frameCost(script, frames) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(`${url}?script=/scripts/replays/${script}&frames=${frames}`);
  await page.waitForFunction(() => window.zelbydog.finished, null, { timeout: 120000 });
  const [wasm, canvas] = await page.evaluate(() => [window.zelbydog.frameMs, window.zelbydog.presentMs]
    .map((ms) => ms * 1000 / window.zelbydog.framesRun));
  await context.close();
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'zelbydog-figures-'));
  for (const folder of ['Graph', 'Sound']) fs.cpSync(path.join(options.native, folder), path.join(data, folder), { recursive: true });
  fs.rmSync(path.join(data, 'Graph/highscore.dat'), { force: true });
  const output = execFileSync(path.join(options.native, 'zelbydog-headless'),
    ['--data', data, '--input', path.join(sourceDir, 'tests/replays', script), '--frames', String(frames), '--timedemo'],
    { encoding: 'utf8' });
  fs.rmSync(data, { recursive: true, force: true });
  const native = Number(/([\d.]+) us per frame/.exec(output)[1]);
  return { wasm, canvas, native };
}

// Main-thread busy time over ten seconds of the menu.
async function menuCpu() {
  const context = await browser.newContext();
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  await page.goto(url);
  await page.waitForFunction(() => window.zelbydog.framesRun >= 30);
  const busy = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const before = await busy();
  await page.waitForTimeout(10000);
  const after = await busy();
  await context.close();
  return (after.TaskDuration - before.TaskDuration) / (after.Timestamp - before.Timestamp);
}

const visits = [];
for (let i = 0; i < 5; ++i) visits.push(await firstVisit());
const files = ['index.html', 'page.css', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'sw.js',
  'zelbydog.js', 'zelbydog.wasm', 'zelbydog.data'];
const gzipped = files.reduce((sum, f) => sum + zlib.gzipSync(fs.readFileSync(path.join(options.web, f)), { level: 9 }).length, 0);
console.log(`first visit: ${(median(visits.map((v) => v.bytes)) / 1024).toFixed(1)} KiB on the wire for the page's own requests (gzip); ` +
  `every file once, gzipped: ${(gzipped / 1024).toFixed(1)} KiB (the service worker fetches its copies once more)`);
console.log(`navigation to the first menu frame: ${median(visits.map((v) => v.firstFrameMs))} ms (median of 5, headless Chromium)`);
const cost = await frameCost('levelOneToTwo.txt', 600);
console.log(`frame turn: wasm ${cost.wasm.toFixed(1)} us (of which ${cost.canvas.toFixed(1)} us to the canvas), ` +
  `native ${cost.native.toFixed(1)} us: ratio ${(cost.wasm / cost.native).toFixed(2)}, ` +
  `${((cost.wasm - cost.canvas) / cost.native).toFixed(2)} without the canvas (levelOneToTwo.txt, 600 frames)`);
console.log(`menu CPU: ${(100 * await menuCpu()).toFixed(1)} % of one core (main thread, 10 s)`);
await browser.close();
await stopServer(server);
