// The page against a browser that refuses what it asks for: pads that cannot
// be read, locks and storage refused to a frame of another site, an import
// far too large; and a script that names its table.
import fs from 'node:fs';
import path from 'node:path';

import { assert, canvasRgb, firstDifference, pixelDifferences, runHeadless, scratchScripts, sourceDir, waitForFinish, watchedPage } from './support.mjs';

const highScores = { script: 'web/scripts/openHighScores.txt', frames: 30 };
const highScoresAddress = '?script=/scripts/web/openHighScores.txt&frames=30';

async function withPage(browser, initScript, work) {
  const context = await browser.newContext();
  if (initScript) await context.addInitScript(initScript);
  const page = await watchedPage(context);
  const warnings = [];
  page.on('console', (message) => { if (message.type() === 'warning') warnings.push(message.text()); });
  page.warnings = warnings;
  try {
    await work(page);
  } finally {
    await context.close();
  }
}

// Pads that cannot be read count as none: the frames run on, and the
// console says once why the pads are off.
const unreadablePads = [
  ['a policy forbids pads', () => Object.defineProperty(Navigator.prototype, 'getGamepads', {
    value: () => { throw new DOMException('gamepad is not allowed', 'SecurityError'); } })],
  ['a pad without buttons or axes', () => Object.defineProperty(Navigator.prototype, 'getGamepads', {
    value: () => [{ index: 0, connected: true, mapping: 'standard' }] })],
];

async function unreadablePadsLeaveTheFramesRunning({ browser, url }) {
  for (const [what, initScript] of unreadablePads) {
    await withPage(browser, initScript, async (page) => {
      await page.goto(url + highScoresAddress);
      const frames = await waitForFinish(page, 30000);
      assert(frames === 30, `${what}: the page ran ${frames} frames`);
      const said = page.warnings.filter((text) => /Gamepads are off/.test(text));
      assert(said.length === 1, `${what}: said ${said.length} times`);
    });
  }
}

// A frame of another site where the browser refuses the lock: the game plays
// without it, and says so.
async function refusedLockPlaysUnguarded({ browser, url }) {
  const refuse = () => Object.defineProperty(LockManager.prototype, 'request', {
    value: () => Promise.reject(new DOMException('storage is refused here', 'SecurityError')) });
  await withPage(browser, refuse, async (page) => {
    await page.goto(url + highScoresAddress);
    assert(await waitForFinish(page, 30000) === 30, 'the game did not run');
    const notice = await page.locator('#notice-text').textContent();
    assert(/cannot see whether the game is open in another tab/.test(notice), `the notice: ${notice}`);
  });
}

// Storage refused from the start: the notice, and "UNSAVED" on the table.
async function refusedStorageShowsUnsaved({ browser, url, options }) {
  const refuse = () => { IDBFactory.prototype.open = () => { throw new DOMException('refused', 'SecurityError'); }; };
  await withPage(browser, refuse, async (page) => {
    await page.goto(url + highScoresAddress);
    await waitForFinish(page, 30000);
    const notice = await page.locator('#notice-text').textContent();
    assert(/did not let the game keep its scores/.test(notice), `the notice: ${notice}`);
    const moved = pixelDifferences(await canvasRgb(page), runHeadless(options.native, highScores).rgb);
    assert(moved.length > 50, 'the table does not say it is unsaved');
    assert(moved.every(([x, y]) => x >= 8 && x < 72 && y >= 201 && y < 217), `pixels moved elsewhere: ${moved[0]}`);
  });
}

// The table a script names is the one its game plays over, as headless.
async function scriptPlaysOverItsTable({ browser, url, options }) {
  const table = Buffer.alloc(200);
  table.write('Ace', 0, 'latin1');
  table.writeInt32LE(9000, 12);
  const script = fs.readFileSync(path.join(sourceDir, 'tests/web/scripts/openHighScores.txt'), 'utf8')
    .replace('seed 1\n', `seed 1\nscores ${table.toString('hex').toUpperCase()}\n`);
  fs.writeFileSync(path.join(scratchScripts, 'namedTable.txt'), script);
  await withPage(browser, null, async (page) => {
    await page.goto(url + '?script=/scripts/scratch/namedTable.txt&frames=30');
    await waitForFinish(page, 30000);
    const expected = runHeadless(options.native, { script: path.relative(path.join(sourceDir, 'tests'),
      path.join(scratchScripts, 'namedTable.txt')), frames: 30 }).rgb;
    const difference = firstDifference(await canvasRgb(page), expected);
    assert(difference === null, `the canvas differs from headless: ${difference}`);
    assert(page.problems.length === 0, page.problems.join('\n'));
  });
}

// An import is refused by its size before a byte of it is read.
async function importRefusedBySizeFirst({ browser, url }) {
  const counting = () => {
    window.bytesRead = 0;
    const read = Blob.prototype.arrayBuffer;
    Blob.prototype.arrayBuffer = function () { window.bytesRead += this.size; return read.call(this); };
  };
  await withPage(browser, counting, async (page) => {
    await page.goto(url + highScoresAddress);
    await waitForFinish(page, 30000);
    await page.setInputFiles('#import-file', { name: 'big.dat', mimeType: 'application/octet-stream', buffer: Buffer.alloc(4 << 20) });
    await page.waitForSelector('#notice:not([hidden])', { timeout: 10000 });
    const notice = await page.locator('#notice-text').textContent();
    assert(/big\.dat is not a high-score table \(it is 4194304 bytes, not 200\)/.test(notice), `the notice: ${notice}`);
    assert(await page.evaluate(() => window.bytesRead) === 0, 'the file was read');
  });
}

// While window.holdWrites is set, a write transaction of the page is kept
// open (as a stalled disk keeps it) until window.releaseHeld() aborts it.
function holdWrites() {
  window.holdWrites = false;
  window.held = [];
  window.releaseHeld = () => window.held.splice(0).forEach((transaction) => transaction.abort());
  const open = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function (stores, mode, ...rest) {
    const transaction = open.call(this, stores, mode, ...rest);
    if (mode === 'readwrite' && window.holdWrites) {
      window.held.push(transaction);
      const store = transaction.objectStore(transaction.objectStoreNames[0]);
      const busy = () => { if (window.held.includes(transaction)) store.count().onsuccess = busy; };
      busy();
    }
    return transaction;
  };
}

// A flush that stalls past its patience is lost; the flush after it is kept
// and counted, even when the stalled one's transaction aborts meanwhile.
async function stalledFlushLeavesTheNextAlone({ browser, url }) {
  await withPage(browser, holdWrites, async (page) => {
    await page.goto(url + highScoresAddress);
    await waitForFinish(page, 30000);
    const counted = await page.evaluate(async () => {
      const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
      const until = async (test) => { for (let i = 0; i < 200 && !test(); ++i) await pause(25); return test(); };
      zdStorage.flushPatienceMs = 300;
      const before = window.zelbydog.savesKept;
      window.holdWrites = true;
      FS.writeFile(zdStorage.folder + '/highscore.dat', new Uint8Array(200).fill(1));
      zdStorage.flush();
      if (!(await until(() => window.held.length > 0 && !zdStorage.flushing))) return 'the first flush never stalled and ended';
      window.holdWrites = false;
      FS.writeFile(zdStorage.folder + '/highscore.dat', new Uint8Array(200).fill(2));
      zdStorage.flush();
      window.releaseHeld();
      await until(() => !zdStorage.flushing);
      return window.zelbydog.savesKept - before;
    });
    assert(counted === 1, `the flush after the stalled one: ${counted}`);
  });
}

export default [
  { name: 'pads that cannot be read leave the frames running', run: unreadablePadsLeaveTheFramesRunning },
  { name: 'a refused lock plays without it, with a notice', run: refusedLockPlaysUnguarded },
  { name: 'storage refused at the start shows "UNSAVED" on the table', run: refusedStorageShowsUnsaved },
  { name: 'a script plays over the table it names', run: scriptPlaysOverItsTable },
  { name: 'an import is refused by its size before it is read', run: importRefusedBySizeFirst },
  { name: 'a stalled flush that aborts late leaves the next flush alone', run: stalledFlushLeavesTheNextAlone },
];
