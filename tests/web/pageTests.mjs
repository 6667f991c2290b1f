// The page itself: a clean load, what shows with and without touch, and the
// picture's size for the room it has.
import { assert, watchedPage } from './support.mjs';

async function loadsCleanly({ browser, url }) {
  const context = await browser.newContext();
  const page = await watchedPage(context);
  await page.goto(url);
  await page.waitForFunction(() => window.zelbydog.framesRun >= 10);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForTimeout(500);  // the service worker's own requests
  const shown = await page.evaluate(() => ({
    legend: getComputedStyle(document.getElementById('legend')).display !== 'none',
    touch: getComputedStyle(document.getElementById('touch')).display !== 'none',
    noscript: document.querySelectorAll('noscript').length,
    buttons: ['mute', 'fullscreen'].every((id) => document.getElementById(id)),
    external: [...document.querySelectorAll('[src], [href]')]
      .map((e) => e.getAttribute('src') || e.getAttribute('href')).filter((a) => /^[a-z]+:\/\//i.test(a)),
  }));
  await context.close();
  assert(page.problems.length === 0, page.problems.join('\n'));
  assert(shown.legend && !shown.touch, `without touch: legend ${shown.legend}, touch controls ${shown.touch}`);
  assert(shown.noscript === 1 && shown.buttons, 'the noscript message or a button is missing');
  assert(shown.external.length === 0, `external resources: ${shown.external}`);
}

// Whole steps of device pixels where the room allows, otherwise the largest
// size that fits; never cropped, centred in the room.
const viewports = [
  { name: 'a desktop window', width: 1280, height: 720, scale: 1, touch: false, whole: true },
  { name: 'a small window', width: 160, height: 300, scale: 1, touch: false, whole: false },
  { name: 'a phone at 1.75 device pixels', width: 412, height: 823, scale: 1.75, touch: true, whole: true },
  { name: 'a phone held upright', width: 360, height: 740, scale: 3, touch: true, whole: true },
  { name: 'a phone on its side', width: 740, height: 360, scale: 3, touch: true, whole: true },
];

async function fitsTheRoom({ browser, url }) {
  const failures = [];
  for (const v of viewports) {
    const context = await browser.newContext({
      viewport: { width: v.width, height: v.height }, deviceScaleFactor: v.scale, hasTouch: v.touch, isMobile: v.touch,
    });
    const page = await watchedPage(context);
    await page.goto(url);
    await page.waitForFunction(() => window.zelbydog.ready);
    const box = await page.locator('#screen').boundingBox();
    const stage = await page.locator('#stage').boundingBox();
    await context.close();
    const steps = box.width * v.scale / 176;
    const inside = box.x >= stage.x - 0.5 && box.y >= stage.y - 0.5 &&
      box.x + box.width <= stage.x + stage.width + 0.5 && box.y + box.height <= stage.y + stage.height + 0.5;
    const centred = Math.abs((box.x - stage.x) - (stage.x + stage.width - box.x - box.width)) <= 1 &&
      Math.abs((box.y - stage.y) - (stage.y + stage.height - box.y - box.height)) <= 1;
    const portrait = Math.abs(box.width / box.height - 176 / 220) < 0.01;
    const whole = Math.abs(steps - Math.round(steps)) < 0.01;
    const larger = Math.min(stage.width * v.scale / 176, stage.height * v.scale / 220) >= Math.round(steps) + 1;
    if (!inside || !centred || !portrait || whole !== v.whole || (whole && larger)) {
      failures.push(`${v.name}: picture ${JSON.stringify(box)} in room ${JSON.stringify(stage)} (${steps.toFixed(2)} device steps)`);
    }
  }
  assert(failures.length === 0, failures.join('\n'));
}

// What the address asks for and cannot be had is said on the page, and
// nothing runs.
const badAddresses = [
  { query: '?seed=dog', says: /does not know: --seed dog/ },
  { query: '?script=/scripts/web/none.txt', says: /could not be loaded \(404/ },
];

async function badAddressesAreReported({ browser, url }) {
  const failures = [];
  for (const bad of badAddresses) {
    const context = await browser.newContext();
    const page = await watchedPage(context);
    await page.goto(url + bad.query);
    await page.waitForSelector('#problem:not([hidden])', { timeout: 5000 }).catch(() => {});
    await page.waitForTimeout(300);
    const [text, frames] = await page.evaluate(() => [document.getElementById('problem').textContent, window.zelbydog.framesRun]);
    await context.close();
    if (!bad.says.test(text) || frames !== 0) failures.push(`${bad.query}: "${text}", ${frames} frames`);
    const unexpected = page.problems.filter((p) => !/404/.test(p));
    if (unexpected.length) failures.push(`${bad.query}: ${unexpected.join('; ')}`);
  }
  assert(failures.length === 0, failures.join('\n'));
}

// The legend names the keys at Z's and X's places as the layout labels them.
const layouts = [
  { name: 'no layout map', map: null, says: 'Z: A (map) \u00b7 X/Esc: B' },
  { name: 'QWERTY', map: { KeyZ: 'z', KeyX: 'x' }, says: 'Z: A (map) \u00b7 X/Esc: B' },
  { name: 'AZERTY', map: { KeyZ: 'w', KeyX: 'x' }, says: 'W: A (map) \u00b7 X/Esc: B' },
  { name: 'QWERTZ', map: { KeyZ: 'y', KeyX: 'x' }, says: 'Y: A (map) \u00b7 X/Esc: B' },
  { name: 'a layout without Z\'s key', map: { KeyX: '\u0447' }, says: 'Z: A (map) \u00b7 \u0427/Esc: B' },
];

async function legendFollowsTheLayout({ browser, url }) {
  const failures = [];
  for (const layout of layouts) {
    const context = await browser.newContext();
    await context.addInitScript((map) => {
      Object.defineProperty(Navigator.prototype, 'keyboard', {
        get: () => (map ? { getLayoutMap: () => Promise.resolve(new Map(Object.entries(map))) } : undefined),
      });
    }, layout.map);
    const page = await watchedPage(context);
    await page.goto(url);
    await page.waitForFunction(() => window.zelbydog.ready);
    const legend = await page.locator('#legend').textContent();
    await context.close();
    if (!legend.includes(layout.says)) failures.push(`${layout.name}: "${legend}"`);
  }
  assert(failures.length === 0, failures.join('\n'));
}

// After EXIT the last picture stays, with a button that starts the game afresh.
async function playAgainAfterExit({ browser, url }) {
  const context = await browser.newContext();
  const page = await watchedPage(context);
  try {
    await page.goto(url + '?script=/scripts/web/exitFromMenu.txt');
    await page.waitForFunction(() => window.zelbydog.finished, null, { timeout: 20000 });
    const notice = await page.evaluate(() => [document.getElementById('notice-text').textContent,
      document.getElementById('notice-action').textContent]);
    assert(notice.join(' / ') === 'The game has ended. / Play again', `after EXIT: ${notice.join(' / ')}`);
    await Promise.all([page.waitForEvent('load'), page.click('#notice-action')]);
    await page.waitForFunction(() => window.zelbydog.ready && window.zelbydog.framesRun >= 1);
    const fresh = await page.evaluate(() => [window.zelbydog.finished, document.getElementById('notice').hidden]);
    assert(fresh.join() === 'false,true', `after Play again: finished ${fresh[0]}, notice hidden ${fresh[1]}`);
    assert(page.problems.length === 0, page.problems.join('\n'));
  } finally {
    await context.close();
  }
}

// Nothing on the page moves while it loads (the picture's size comes from
// the style sheet, before any script), nor when a message shows.
async function pageDoesNotJump({ browser, url }) {
  const failures = [];
  for (const v of viewports) {
    const context = await browser.newContext({
      viewport: { width: v.width, height: v.height }, deviceScaleFactor: v.scale, hasTouch: v.touch, isMobile: v.touch,
    });
    await context.addInitScript(() => {
      window.shifts = [];
      new PerformanceObserver((list) => list.getEntries().forEach((e) => window.shifts.push(e.value)))
        .observe({ type: 'layout-shift', buffered: true });
    });
    const page = await watchedPage(context);
    await page.goto(url);
    await page.waitForFunction(() => window.zelbydog.framesRun >= 10);
    const before = await page.locator('#screen').boundingBox();
    await page.evaluate(() => {
      zdPage.showWaiting('A message that waits.');
      zdPage.showProblem('A problem.');
      zdPage.showNotice('A notice with a button.', 'Press');
    });
    const after = await page.locator('#screen').boundingBox();
    const shifts = await page.evaluate(() => window.shifts);
    await context.close();
    if (shifts.length > 0) failures.push(`${v.name}: layout shifts ${shifts.map((x) => x.toFixed(4))}`);
    if (JSON.stringify(before) !== JSON.stringify(after)) failures.push(`${v.name}: messages moved the picture`);
  }
  assert(failures.length === 0, failures.join('\n'));
}

// The manifest lets an installed game turn with the phone, names itself, and
// shows screenshots that are there at the size it says, large enough for
// install dialogs (320 px a side at least), narrow and wide.
async function manifestHolds({ browser, url }) {
  const context = await browser.newContext();
  const page = await context.newPage();
  try {
    const manifest = await (await page.request.get(url + 'manifest.webmanifest')).json();
    assert(manifest.id && !('orientation' in manifest), `id ${manifest.id}, orientation ${manifest.orientation}`);
    assert(manifest.screenshots.length >= 2, `${manifest.screenshots.length} screenshots`);
    for (const shot of manifest.screenshots) {
      const png = await (await page.request.get(url + shot.src)).body();
      const size = `${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`;
      assert(size === shot.sizes, `${shot.src} is ${size}, the manifest says ${shot.sizes}`);
      const [width, height] = size.split('x').map(Number);
      assert(Math.min(width, height) >= 320 && (shot.form_factor === 'wide') === (width > height),
        `${shot.src} is ${size}, ${shot.form_factor}`);
    }
    const shapes = new Set(manifest.screenshots.map((shot) => shot.form_factor));
    assert(shapes.has('narrow') && shapes.has('wide'), `form factors: ${[...shapes]}`);
  } finally {
    await context.close();
  }
}

export default [
  { name: 'the manifest has an id, no orientation lock, and narrow and wide screenshots of the sizes it names', run: manifestHolds },
  { name: 'the page does not move while it loads, nor when messages show', run: pageDoesNotJump },
  { name: 'the key legend names the keys as the keyboard layout labels them', run: legendFollowsTheLayout },
  { name: 'after EXIT a Play again button starts the game afresh', run: playAgainAfterExit },
  { name: 'an address option the game cannot use is reported on the page', run: badAddressesAreReported },
  { name: 'the page loads with no console or page error and no failed request', run: loadsCleanly },
  { name: 'the picture fits its room: whole steps where they fit, portrait, centred, never cropped', run: fitsTheRoom },
];
