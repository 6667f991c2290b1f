// The browser edition's figures (./dev web-figures): what a first visit
// transfers (gzipped), the time from navigation to the first menu frame, the
// frame cost in wasm against the native headless --timedemo on the same
// script (both back to back, on a first and a returning visit; the paced wasm
// figure besides), and the CPU while the menu runs, on the page's main thread
// and for all the browser's processes.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import { findChromium, launchChromium, readArguments, serveBuild, sourceDir, stopServer } from './support.mjs';
import { copyGameFiles } from './gameFiles.mjs';
import { touchGaps } from './touchGaps.mjs';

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

// The wasm frame turns of a recorded game in the page, timed around the frames:
// paced as played, or back to back (?timedemo) as the native runner's
// --timedemo runs them. A first visit runs much of them in the engine's first,
// quick compile of the module, tiering up only the busiest functions as it
// goes; a returning visit (the page played once before in the same browser)
// starts from the optimised code the browser cached, as a returning player's
// does. The picture is widened and put on the canvas at animation frames,
// apart from the turns. Also whether the page's clock was fine-grained
// (cross-origin isolation).
async function wasmFrameCost(script, frames, { backToBack, returning }) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const visit = async (count) => {
    await page.goto(`${url}?script=/scripts/replays/${script}&frames=${count}${backToBack ? '&timedemo' : ''}`);
    await page.waitForFunction(() => window.zelbydog.finished, null, { timeout: 120000 });
  };
  if (returning) {
    await visit(4000);
    // The browser caches the optimised code once no function has tiered up for 2 s.
    await page.waitForTimeout(3000);
  }
  await visit(frames);
  const cost = await page.evaluate(() => ({
    frame: window.zelbydog.frameMs * 1000 / window.zelbydog.framesRun,
    widen: window.zelbydog.widenMs * 1000 / window.zelbydog.picturesShown,
    canvas: window.zelbydog.presentMs * 1000 / window.zelbydog.picturesShown,
    isolated: window.crossOriginIsolated,
  }));
  await context.close();
  return cost;
}

// The native frame turns of the same script, back to back.
function nativeFrameCost(script, frames) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'zelbydog-figures-'));
  try {
    copyGameFiles(options.native, data);
    const output = execFileSync(path.join(options.native, 'zelbydog-headless'),
      ['--data', data, '--input', path.join(sourceDir, 'tests/replays', script), '--frames', String(frames), '--timedemo'],
      { encoding: 'utf8' });
    return Number(/([\d.]+) us per frame/.exec(output)[1]);
  } finally {
    fs.rmSync(data, { recursive: true, force: true });
  }
}

// CPU seconds so far of every process below this one: all of the browser's
// (its renderers, GPU and utility processes too).
const clockTicks = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }));
function browserCpuSeconds() {
  const children = new Map();
  const ticks = new Map();
  for (const entry of fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    let stat;
    try { stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8'); } catch { continue; }  // gone meanwhile
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    const parent = Number(fields[1]);
    if (!children.has(parent)) children.set(parent, []);
    children.get(parent).push(Number(entry));
    ticks.set(Number(entry), Number(fields[11]) + Number(fields[12]));
  }
  let total = 0;
  const waiting = [...(children.get(process.pid) || [])];
  while (waiting.length > 0) {
    const pid = waiting.pop();
    total += ticks.get(pid) || 0;
    waiting.push(...(children.get(pid) || []));
  }
  return total / clockTicks;
}

// Over ten seconds of the menu: the page's main thread busy (Chromium's own
// count) and the CPU of all the browser's processes, as shares of one core.
async function menuCpu() {
  const context = await browser.newContext();
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  await page.goto(url);
  await page.waitForFunction(() => window.zelbydog.framesRun >= 30);
  const busy = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const before = await busy();
  const cpuBefore = browserCpuSeconds();
  await page.waitForTimeout(10000);
  const after = await busy();
  const cpuAfter = browserCpuSeconds();
  await context.close();
  const seconds = after.Timestamp - before.Timestamp;
  return { mainThread: (after.TaskDuration - before.TaskDuration) / seconds, allProcesses: (cpuAfter - cpuBefore) / seconds };
}

const visits = [];
for (let i = 0; i < 5; ++i) visits.push(await firstVisit());
const files = ['index.html', 'page.css', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'sw.js',
  'zelbydog.js', 'zelbydog.wasm', 'zelbydog.data'];
const gzipped = files.reduce((sum, f) => sum + zlib.gzipSync(fs.readFileSync(path.join(options.web, f)), { level: 9 }).length, 0);
console.log(`first visit: ${(median(visits.map((v) => v.bytes)) / 1024).toFixed(1)} KiB on the wire for the page's own requests (gzip); ` +
  `every file once, gzipped: ${(gzipped / 1024).toFixed(1)} KiB (the service worker fetches its copies once more)`);
console.log(`navigation to the first menu frame: ${median(visits.map((v) => v.firstFrameMs))} ms (median of 5, headless Chromium)`);
const script = 'levelOneToTwo.txt', frames = 600;
// Interleaved rounds, each figure their median, so a busy moment of the
// machine does not land on one side alone.
const rounds = { native: [], firstVisit: [], returning: [] };
for (let round = 0; round < 5; ++round) {
  rounds.native.push(nativeFrameCost(script, frames));
  rounds.firstVisit.push((await wasmFrameCost(script, frames, { backToBack: true })).frame);
  rounds.returning.push((await wasmFrameCost(script, frames, { backToBack: true, returning: true })).frame);
}
const native = median(rounds.native);
const paced = await wasmFrameCost(script, frames, {});
// Like for like: the native runner widens no picture for a display, and the
// page widens its pictures outside the frame turns.
const ratio = (wasm) => `${wasm.toFixed(1)} us, ${(wasm / native).toFixed(2)}x`;
console.log(`game frame, back to back (${script}, ${frames} frames): native ${native.toFixed(1)} us; ` +
  `wasm on a first visit ${ratio(median(rounds.firstVisit))}, on a returning visit ${ratio(median(rounds.returning))} ` +
  '(medians of 5 interleaved rounds)');
console.log(`frame turn, paced as played: wasm ${paced.frame.toFixed(1)} us; canvas work ${paced.canvas.toFixed(1)} us ` +
  `a picture shown, of which widening it ${paced.widen.toFixed(1)} us; ` +
  `the page's clock ${paced.isolated ? 'fine-grained (cross-origin isolated)' : 'COARSE: the page is not cross-origin isolated'}`);
// Frame gaps around touches on a phone: taps and slides through CDP.
{
  const context = await browser.newContext({ viewport: { width: 360, height: 740 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await page.goto(url);
  await page.waitForFunction(() => window.zelbydog.ready && window.zelbydog.framesRun > 30);
  const { gaps, taps } = await touchGaps(page, cdp);
  await context.close();
  const sorted = [...gaps].sort((a, b) => a - b);
  console.log(`frame gaps around touches (6 taps, 4 slides; frames are 31-32 ms apart): median ${median(gaps).toFixed(1)} ms, ` +
    `longest ${sorted[sorted.length - 1].toFixed(1)} ms; ${taps.filter((t) => t.seen).length} of ${taps.length} taps ` +
    `(40 ms and 120 ms) reached a frame`);
}
const cpu = await menuCpu();
console.log(`menu CPU: ${(100 * cpu.mainThread).toFixed(1)} % of one core on the page's main thread, ` +
  `${(100 * cpu.allProcesses).toFixed(1)} % for all the browser's processes (10 s)`);
await browser.close();
await stopServer(server);
