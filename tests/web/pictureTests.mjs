// The canvas equals the headless runner's screenshot of the same last frame,
// with the same seed and input script; and a filed name outlives a reload.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

import {
  assert, canvasRgb, firstDifference, runHeadless, scratchScripts, sourceDir, waitForFinish, watchedPage,
} from './support.mjs';

// `script` is relative to tests/, served under /scripts/.
const cases = [
  { name: 'the menu', seed: 5, frames: 40 },
  { name: 'level select to play', script: 'web/scripts/selectToPlay.txt', frames: 70 },
  { name: 'the front-end tour', script: 'replays/frontEndTour.txt', frames: 130 },
];

function pageAddress(url, { seed, script, frames }) {
  const query = new URLSearchParams();
  if (seed !== undefined) query.set('seed', seed);
  if (script) query.set('script', '/scripts/' + script.replace(/^web\/scripts\//, 'web/'));
  query.set('frames', frames);
  return `${url}?${query}`;
}

async function pageMatchesHeadless(page, url, options, nativeDir, highScoreFile) {
  await page.goto(pageAddress(url, options));
  const framesRun = await waitForFinish(page);
  assert(framesRun === options.frames, `the page ran ${framesRun} frames, not ${options.frames}`);
  const headless = runHeadless(nativeDir, { ...options, highScoreFile });
  const difference = firstDifference(await canvasRgb(page), headless.rgb);
  assert(difference === null, `frame ${options.frames - 1}: ${difference}`);
  return headless;
}

function pictureTest(c) {
  return {
    name: `canvas equals the headless screenshot: ${c.name}`,
    run: async ({ browser, url, options }) => {
      const context = await browser.newContext();
      const page = await watchedPage(context);
      try {
        await pageMatchesHeadless(page, url, c, options.native);
        assert(page.problems.length === 0, page.problems.join('\n'));
      } finally {
        await context.close();
      }
    },
  };
}

// The recorded game the spiders win ends with "Rex" filed; after a reload
// (same browser profile) the table still holds it, and the session's
// recording starts from it.
async function lostGameAndReload({ browser, url, options }) {
  const context = await browser.newContext();
  const page = await watchedPage(context);
  try {
    const lost = await pageMatchesHeadless(page, url,
      { name: 'a lost game', script: 'replays/lostEarly.txt', frames: 541 }, options.native);
    await page.waitForFunction(() => window.zelbydog.savesKept >= 1, null, { timeout: 10000 });
    const filed = path.join(sourceDir, 'tests/replays/lostEarly.highscore.dat');
    assert(lost.highScores && lost.highScores.equals(fs.readFileSync(filed)),
      'the headless run filed another table than the recorded one');
    await pageMatchesHeadless(page, url, { script: 'web/scripts/openHighScores.txt', frames: 30 },
      options.native, filed);
    // The page's recording names the table it started from, so it replays
    // to the same table without being handed the file.
    const recording = (await page.evaluate(() => zdBoard.recording())).trimEnd().split('\n');
    const replayed = runHeadless(options.native, { played: recording, frames: 30 });
    const difference = firstDifference(await canvasRgb(page), replayed.rgb);
    assert(difference === null, `the page's recording replays to another table: ${difference}`);
    assert(page.problems.length === 0, page.problems.join('\n'));
  } finally {
    await context.close();
  }
}

// The recorded lost game up to its name entry; then the name is typed on the
// keyboard and Enter files it. The page's own recording of the session, typed
// characters and all, replays headless to the same last picture.
async function typedName({ browser, url, options }) {
  const recorded = fs.readFileSync(path.join(sourceDir, 'tests/replays/lostEarly.txt'), 'utf8');
  const untilLost = recorded.split('\n').filter((line) => !/^\d+ /.test(line) || parseInt(line, 10) < 359);
  fs.writeFileSync(path.join(scratchScripts, 'untilLost.txt'), untilLost.join('\n'));
  const context = await browser.newContext();
  const page = await watchedPage(context);
  try {
    await page.goto(`${url}?script=/scripts/scratch/untilLost.txt&frames=600`);
    await page.waitForFunction(() => window.zelbydog.framesRun >= 393, null, { timeout: 60000 });
    await page.keyboard.type('Bo 7', { delay: 80 });
    await page.keyboard.press('Backspace', { delay: 80 });
    await page.keyboard.press('Enter', { delay: 80 });
    await page.waitForFunction(() => window.zelbydog.savesKept >= 1, null, { timeout: 10000 });
    const table = Buffer.from(await page.evaluate(() => Array.from(FS.readFile(zdStorage.folder + '/highscore.dat'))));
    const names = Array.from({ length: 10 }, (_, i) => table.toString('latin1', i * 20, i * 20 + 12).replace(/\0.*$/, ''));
    assert(names.includes('Bo '), `the table holds ${JSON.stringify(names)}`);
    await waitForFinish(page);
    const recording = (await page.evaluate(() => zdBoard.recording())).trimEnd().split('\n');
    const typed = recording.filter((line) => / char /.test(line)).map((line) => line.split(' ')[2]);
    assert(typed.join(',') === 'B,o,space,7,delete' && recording.at(-1) === 'frames 600',
      `the recording typed ${typed} and ends with ${recording.at(-1)}`);
    const headless = runHeadless(options.native, { played: recording, frames: 600 });
    const difference = firstDifference(await canvasRgb(page), headless.rgb);
    assert(difference === null, `the page's recording replays to another picture: ${difference}`);
    assert(page.problems.length === 0, page.problems.join('\n'));
  } finally {
    await context.close();
  }
}

// The pages' pictures hold only some colours: every one is widened by the
// build's own widening, beside the site (webBuild.cmake), under node.
function everyColour({ options }) {
  const check = spawnSync(process.execPath, [path.join(options.web, '..', 'canvas_pixels_check.js')], { encoding: 'utf8' });
  assert(check.status === 0, `the canvas widens colours otherwise than the picture files: ${check.stdout}${check.stderr}`);
}

export default [
  { name: 'a name typed on the keyboard (with a Backspace) is filed', run: typedName, slow: true },
  { name: 'every one of the 65,536 colours widens on the canvas as in the picture files', run: everyColour },
  ...cases.map(pictureTest),
  { name: 'a lost game with a name entry equals headless, and the name survives a reload', run: lostGameAndReload, slow: true },
];
