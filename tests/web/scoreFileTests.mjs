// The high-score file out of the browser and back in: a table the game wrote
// is imported, shown and exported byte for byte; anything else is refused
// with the reason, and the table kept is untouched.
import fs from 'node:fs';
import path from 'node:path';

import { assert, canvasRgb, firstDifference, runHeadless, sourceDir, waitForFinish, watchedPage } from './support.mjs';

const tableFile = path.join(sourceDir, 'tests/replays/gameOverNameEntry.highscore.dat');
const highScores = { script: 'web/scripts/openHighScores.txt', frames: 40 };
const address = (url) => `${url}?script=/scripts/web/openHighScores.txt&frames=${highScores.frames}`;

// Bad files made from the good one, each with the reason the page gives.
function badFiles(good) {
  const withScore = (entry, score) => { const b = Buffer.from(good); b.writeInt32LE(score, entry * 20 + 12); return b; };
  const withNameByte = (entry, byte) => { const b = Buffer.from(good); b[entry * 20] = byte; return b; };
  return [
    { name: 'empty', bytes: Buffer.alloc(0), says: 'it is 0 bytes, not 200' },
    { name: 'one byte short', bytes: good.subarray(0, 199), says: 'it is 199 bytes, not 200' },
    { name: 'one byte over', bytes: Buffer.concat([good, Buffer.from([0])]), says: 'it is 201 bytes, not 200' },
    { name: 'a score above the largest', bytes: withScore(0, 32768), says: 'score 1 is 32768' },
    { name: 'a negative score', bytes: withScore(9, -1), says: 'score 10 is -1' },
    { name: 'scores out of order', bytes: withScore(5, good.readInt32LE(12) + 1), says: 'score 6 is above the one before it' },
    { name: 'a control character in a name', bytes: withNameByte(3, 7), says: 'name 4 is not plain text' },
  ];
}

async function importAndExport({ browser, url, options }) {
  const good = fs.readFileSync(tableFile);
  const context = await browser.newContext({ acceptDownloads: true });
  const page = await watchedPage(context);
  const failures = [];
  try {
    await page.goto(address(url));
    await waitForFinish(page);
    const saved = () => page.evaluate(() => { try { return Array.from(FS.readFile(zdStorage.folder + '/highscore.dat')); } catch (e) { return null; } });
    const before = await saved();
    for (const bad of badFiles(good)) {
      await page.setInputFiles('#import-file', { name: `${bad.name}.dat`, mimeType: 'application/octet-stream', buffer: bad.bytes });
      await page.waitForFunction((name) => document.getElementById('notice-text').textContent.startsWith(name), `${bad.name}.dat`);
      const notice = await page.locator('#notice-text').textContent();
      if (notice !== `${bad.name}.dat is not a high-score table (${bad.says}): the table is as it was.`) failures.push(`${bad.name}: "${notice}"`);
      if (JSON.stringify(await saved()) !== JSON.stringify(before)) failures.push(`${bad.name}: the kept table changed`);
    }
    // The good one: the game starts again and shows it, as headless does.
    await Promise.all([page.waitForEvent('load'),
      page.setInputFiles('#import-file', { name: 'highscore.dat', mimeType: 'application/octet-stream', buffer: good })]);
    await waitForFinish(page);
    const headless = runHeadless(options.native, { ...highScores, highScoreFile: tableFile });
    const difference = firstDifference(await canvasRgb(page), headless.rgb);
    if (difference) failures.push(`the imported table's screen: ${difference}`);
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#more summary').then(() => page.click('#export'))]);
    const exported = fs.readFileSync(await download.path());
    if (!exported.equals(good)) failures.push(`the export is not the imported file (${exported.length} bytes)`);
    assert(page.problems.length === 0, page.problems.join('\n'));
  } finally {
    await context.close();
  }
  assert(failures.length === 0, failures.join('\n'));
}

export default [
  { name: 'a high-score file is imported and exported byte for byte; a bad one is refused and the table kept', run: importAndExport },
];
