// The page against storage that fails and addresses that mislead: a lost save
// is said and shown, the next one is tried, the test options take only what
// tests need, and a scripted game never touches the player's scores.
import fs from 'node:fs';
import path from 'node:path';

import { assert, canvasRgb, pixelDifferences, runHeadless, scratchScripts, waitForFinish, watchedPage } from './support.mjs';

const lostGame = { script: 'replays/gameOverNameEntry.txt', frames: 960 };
const lostGameAddress = '?script=/scripts/replays/gameOverNameEntry.txt&frames=960';

// Every write transaction of the page aborts while window.abortWrites is
// set, as with a full quota.
function abortWrites() {
  window.abortWrites = true;
  const open = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function (stores, mode, ...rest) {
    const transaction = open.call(this, stores, mode, ...rest);
    if (mode === 'readwrite' && window.abortWrites) Promise.resolve().then(() => transaction.abort());
    return transaction;
  };
}

async function abortedSave({ browser, url, options }) {
  const context = await browser.newContext();
  await context.addInitScript(abortWrites);
  const page = await watchedPage(context);
  try {
    await page.goto(url + lostGameAddress);
    await waitForFinish(page);
    await page.waitForSelector('#notice:not([hidden])', { timeout: 30000 });
    const notice = await page.locator('#notice-text').textContent();
    assert(/did not let the game keep its scores/.test(notice), `the notice: ${notice}`);
    // The table's picture is the one a save that worked shows, with "UNSAVED" beside "OK".
    const moved = pixelDifferences(await canvasRgb(page), runHeadless(options.native, lostGame).rgb);
    assert(moved.length > 50, 'the table does not say it is unsaved');
    assert(moved.every(([x, y]) => x >= 8 && x < 72 && y >= 201 && y < 217), `pixels moved elsewhere: ${moved[0]}`);
    // The failed flush let go: the next save is tried, and kept.
    const kept = await page.evaluate(() => {
      window.abortWrites = false;
      FS.writeFile(zdStorage.folder + '/highscore.dat', new Uint8Array(200).fill(3));
      zdStorage.flush();
      return new Promise((resolve) => {
        const wait = () => (window.zelbydog.savesKept >= 1 ? resolve(zdStorage.flushing) : setTimeout(wait, 50));
        wait();
      });
    });
    assert(kept === false, 'the next save was not kept');
  } finally {
    await context.close();
  }
}

// A folder stored where the high-score file goes is taken away, and the
// game's save is kept as ever.
async function folderAtTheScorePath({ browser, url }) {
  const context = await browser.newContext();
  const page = await watchedPage(context);
  try {
    await page.goto(url + '?script=/scripts/web/openHighScores.txt&frames=2');
    await waitForFinish(page);
    await page.evaluate(() => {
      FS.unlink(zdStorage.folder + '/highscore.dat');
      FS.mkdir(zdStorage.folder + '/highscore.dat');
      zdStorage.flush();
    });
    await page.waitForFunction(() => window.zelbydog.savesKept >= 1);
    await page.goto(url + lostGameAddress);
    await waitForFinish(page);
    await page.waitForFunction(() => window.zelbydog.savesKept >= 1, null, { timeout: 10000 });
    const size = await page.evaluate(() => FS.stat(zdStorage.folder + '/highscore.dat').size);
    assert(size === 200, `the high-score file holds ${size} bytes`);
    assert(await page.locator('#notice').isHidden(), 'a notice shows');
    assert(page.problems.length === 0, page.problems.join('\n'));
  } finally {
    await context.close();
  }
}

// What the address names that the game must not take: nothing runs, and the
// page says why.
const refusedAddresses = [
  { query: '?script=' + encodeURIComponent('data:text/plain,0 down Start'), says: /not a file of this site/ },
  { query: '?script=//127.0.0.2/scripts/web/openHighScores.txt', says: /not a file of this site/ },
  { query: '?script=http://localhost/x.txt', says: /not a file of this site/ },
  { query: '?seed=-1', says: /does not know: --seed -1/ },
  { query: '?seed=99999999999', says: /does not know: --seed 99999999999/ },
  { query: '?frames=-4294967295', says: /does not know: --frames -4294967295/ },
];

async function refusedOptions({ browser, url }) {
  const context = await browser.newContext();
  try {
    for (const { query, says } of refusedAddresses) {
      const page = await watchedPage(context);
      await page.goto(url + query);
      await page.waitForSelector('#problem:not([hidden])', { timeout: 20000 });
      const problem = await page.locator('#problem').textContent();
      assert(says.test(problem), `${query}: ${problem}`);
      assert(!(await page.evaluate(() => window.zelbydog.ready)), `${query}: the game ran`);
      await page.close();
    }
  } finally {
    await context.close();
  }
}

// A scripted game files its name in a folder of its own; the player's table,
// read by a plain visit afterwards, never has it.
async function scriptedGameKeepsApart({ browser, url }) {
  const context = await browser.newContext();
  const page = await watchedPage(context);
  try {
    await page.goto(url + lostGameAddress);
    await waitForFinish(page);
    await page.waitForFunction(() => window.zelbydog.savesKept >= 1, null, { timeout: 10000 });
    await page.goto(url);
    await page.waitForFunction(() => window.zelbydog.ready);
    const player = await page.evaluate(() => [zdStorage.folder, Array.from(FS.readFile(zdStorage.folder + '/highscore.dat'))]);
    assert(player[0] === '/zelbydog-save', `a plain visit uses ${player[0]}`);
    const names = Buffer.from(player[1]).toString('latin1');
    assert(!names.includes('Rex'), 'the scripted game\'s name reached the player\'s table');
    assert(page.problems.length === 0, page.problems.join('\n'));
  } finally {
    await context.close();
  }
}

// A long recording plays: its script is larger than the memory the page
// starts with.
async function longScript({ browser, url }) {
  const lines = ['version 1', 'seed 7'];
  for (let frame = 0, size = 0; size < 4 << 20; frame += 2) {
    lines.push(`${frame} down ButtonC`, `${frame + 1} up ButtonC`);
    size += lines[lines.length - 1].length + lines[lines.length - 2].length + 2;
  }
  fs.writeFileSync(path.join(scratchScripts, 'long.txt'), lines.join('\n') + '\n');
  const context = await browser.newContext();
  const page = await watchedPage(context);
  try {
    await page.goto(url + '?script=/scripts/scratch/long.txt&frames=20');
    const frames = await waitForFinish(page);
    assert(frames === 20, `the page ran ${frames} frames`);
    assert(await page.locator('#problem').isHidden(), await page.locator('#problem').textContent());
    assert(page.problems.length === 0, page.problems.join('\n'));
  } finally {
    await context.close();
  }
}

export default [
  { name: 'an aborted save shows its notice and "UNSAVED", and the next save is kept', run: abortedSave, slow: true },
  { name: 'a folder where the high-score file goes is replaced', run: folderAtTheScorePath, slow: true },
  { name: 'the address\'s options take only this site\'s files and the headless runner\'s numbers', run: refusedOptions },
  { name: 'a scripted game never writes the player\'s scores', run: scriptedGameKeepsApart, slow: true },
  { name: 'a script of 4 MB plays', run: longScript },
];
