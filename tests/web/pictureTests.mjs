// The canvas equals the headless runner's screenshot of the same last frame,
// with the same seed and input script; and a filed name outlives a reload.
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
// (same browser profile) the table still holds it.
async function lostGameAndReload({ browser, url, options }) {
  const context = await browser.newContext();
  const page = await watchedPage(context);
  try {
    const lost = await pageMatchesHeadless(page, url,
      { name: 'a lost game', script: 'replays/gameOverNameEntry.txt', frames: 960 }, options.native);
    await page.waitForFunction(() => window.zelbydog.savesKept >= 1, null, { timeout: 10000 });
    const filed = path.join(sourceDir, 'tests/replays/gameOverNameEntry.highscore.dat');
    assert(lost.highScores && lost.highScores.equals(fs.readFileSync(filed)),
      'the headless run filed another table than the recorded one');
    await pageMatchesHeadless(page, url, { script: 'web/scripts/openHighScores.txt', frames: 30 },
      options.native, filed);
    assert(page.problems.length === 0, page.problems.join('\n'));
  } finally {
    await context.close();
  }
}

// The recorded lost game up to its name entry; then the name is typed on the
// keyboard and Enter files it.
async function typedName({ browser, url }) {
  const recorded = fs.readFileSync(path.join(sourceDir, 'tests/replays/gameOverNameEntry.txt'), 'utf8');
  const untilLost = recorded.split('\n').filter((line) => !/^\d+ /.test(line) || parseInt(line, 10) < 706);
  fs.writeFileSync(path.join(scratchScripts, 'untilLost.txt'), untilLost.join('\n'));
  const context = await browser.newContext();
  const page = await watchedPage(context);
  try {
    await page.goto(`${url}?script=/scripts/scratch/untilLost.txt`);
    await page.waitForFunction(() => window.zelbydog.framesRun >= 740, null, { timeout: 60000 });
    await page.keyboard.type('Bo 7', { delay: 80 });
    await page.keyboard.press('Backspace', { delay: 80 });
    await page.keyboard.press('Enter', { delay: 80 });
    await page.waitForFunction(() => window.zelbydog.savesKept >= 1, null, { timeout: 10000 });
    const table = Buffer.from(await page.evaluate(() => Array.from(FS.readFile(zdStorage.folder + '/highscore.dat'))));
    const names = Array.from({ length: 10 }, (_, i) => table.toString('latin1', i * 20, i * 20 + 12).replace(/\0.*$/, ''));
    assert(names.includes('Bo '), `the table holds ${JSON.stringify(names)}`);
    assert(page.problems.length === 0, page.problems.join('\n'));
  } finally {
    await context.close();
  }
}

export default [
  { name: 'a name typed on the keyboard (with a Backspace) is filed', run: typedName, slow: true },
  ...cases.map(pictureTest),
  { name: 'a lost game with a name entry equals headless, and the name survives a reload', run: lostGameAndReload, slow: true },
];
