// The page's life: hidden pages run no frames, the service worker keeps the
// game playable offline, and a second tab waits for the first.
import { assert, serveBuild, stopServer, watchedPage } from './support.mjs';

// Headless Chromium keeps every page visible, so the test stands in for the
// browser's page-visibility state and its change event.
const visibilitySwitch = () => {
  let hidden = false;
  Object.defineProperty(Document.prototype, 'hidden', { get: () => hidden });
  Object.defineProperty(Document.prototype, 'visibilityState', { get: () => (hidden ? 'hidden' : 'visible') });
  window.setPageHidden = (value) => {
    hidden = value;
    document.dispatchEvent(new Event('visibilitychange'));
  };
};

async function hiddenPageRunsNoFrames({ browser, url }) {
  const context = await browser.newContext();
  await context.addInitScript(visibilitySwitch);
  const page = await watchedPage(context);
  try {
    await page.goto(url);
    await page.waitForFunction(() => window.zelbydog.framesRun >= 5);
    const before = await page.evaluate(() => { window.setPageHidden(true); return window.zelbydog.framesRun; });
    await page.waitForTimeout(1000);
    const hidden = await page.evaluate(() => window.zelbydog.framesRun);
    assert(hidden === before, `${hidden - before} frames ran while the page was hidden`);
    await page.evaluate(() => window.setPageHidden(false));
    await page.waitForFunction((n) => window.zelbydog.framesRun >= n + 5, hidden, { timeout: 3000 });
    assert(page.problems.length === 0, page.problems.join('\n'));
  } finally {
    await context.close();
  }
}

// A server of its own, stopped after the first visit.
async function playsOffline({ browser, options }) {
  const { server, url } = await serveBuild(options.web);
  const context = await browser.newContext();
  const page = await watchedPage(context);
  try {
    await page.goto(url);
    await page.waitForFunction(() => window.zelbydog.ready);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(async () => {
      const names = await caches.keys();
      return names.length === 1 && (await (await caches.open(names[0])).keys()).length >= 9;
    }, null, { timeout: 10000, polling: 200 });
    await stopServer(server);
    await page.reload();
    await page.waitForFunction(() => window.zelbydog.framesRun >= 10, null, { timeout: 10000 });
  } finally {
    await context.close();
    server.listening && await stopServer(server);
  }
}

async function secondTabWaits({ browser, url }) {
  const context = await browser.newContext();
  try {
    const first = await watchedPage(context);
    await first.goto(url);
    await first.waitForFunction(() => window.zelbydog.ready);
    const second = await watchedPage(context);
    await second.goto(url);
    await second.waitForSelector('#waiting:not([hidden])', { timeout: 5000 });
    const waiting = await second.evaluate(() => [document.getElementById('waiting').textContent, window.zelbydog.ready]);
    assert(/already open/.test(waiting[0]) && !waiting[1], `the second tab: ${waiting}`);
    // A save made in the first tab while the second waits reaches the second.
    await first.evaluate(() => {
      FS.writeFile('/zelbydog-save/highscore.dat', new Uint8Array(200).fill(7));
      zdStorage.flush();
    });
    await first.waitForFunction(() => window.zelbydog.savesKept >= 1);
    await first.close();
    await second.waitForFunction(() => window.zelbydog.framesRun >= 5, null, { timeout: 5000 });
    const table = await second.evaluate(() => Array.from(FS.readFile('/zelbydog-save/highscore.dat')));
    assert(table.length === 200 && table.every((b) => b === 7), 'the second tab did not read the first one\'s save');
    assert(await second.locator('#waiting').isHidden(), 'the message stays after the first tab closed');
    assert(second.problems.length === 0 && first.problems.length === 0, [...first.problems, ...second.problems].join('\n'));
  } finally {
    await context.close();
  }
}

// Saves while a flush runs wait for it and share one more flush; the last
// table written is the one kept.
async function overlappingFlushesMerge({ browser, url }) {
  const context = await browser.newContext();
  const page = await watchedPage(context);
  try {
    await page.goto(url);
    await page.waitForFunction(() => window.zelbydog.ready);
    await page.evaluate(() => {
      for (let i = 1; i <= 4; ++i) {
        FS.writeFile('/zelbydog-save/highscore.dat', new Uint8Array(200).fill(i));
        zdStorage.flush();
      }
    });
    await page.waitForFunction(() => window.zelbydog.savesKept >= 2);
    await page.waitForTimeout(300);
    assert(await page.evaluate(() => window.zelbydog.savesKept) === 2, 'four overlapping saves did not make two flushes');
    await page.reload();
    await page.waitForFunction(() => window.zelbydog.ready);
    const kept = await page.evaluate(() => Array.from(FS.readFile('/zelbydog-save/highscore.dat')));
    assert(kept.every((b) => b === 4), `after a reload the file holds ${kept.slice(0, 4)}...`);
  } finally {
    await context.close();
  }
}

export default [
  { name: 'saves overlapping a flush are merged into one more flush; the last one is kept', run: overlappingFlushesMerge },
  { name: 'a hidden page runs no frames, and goes on when shown again', run: hiddenPageRunsNoFrames },
  { name: 'the service worker serves the game offline after a first load', run: playsOffline },
  { name: 'a second tab says the game is open elsewhere, and starts when the first closes', run: secondTabWaits },
];
