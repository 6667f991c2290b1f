// Touch controls on a phone-sized touch screen: below the picture, thumb
// sized, and taps and holds (two fingers at once too) that move the dog
// exactly as the same keys do headless.
import { assert, canvasRgb, firstDifference, runHeadless, waitForFinish, watchedPage } from './support.mjs';

const phone = { viewport: { width: 360, height: 740 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

function overlaps(a, b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

async function centreOf(page, key) {
  const box = await page.locator(`#touch [data-key=${key}]`).boundingBox();
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

async function controlsBelowThePicture({ browser, url }) {
  const context = await browser.newContext(phone);
  const page = await watchedPage(context);
  await page.goto(url);
  await page.waitForFunction(() => window.zelbydog.ready);
  const picture = await page.locator('#screen').boundingBox();
  const failures = [];
  for (const key of ['Up', 'Down', 'Left', 'Right', 'ButtonA', 'ButtonB', 'Start']) {
    const box = await page.locator(`#touch [data-key=${key}]`).boundingBox();
    if (!box) failures.push(`${key} is not shown`);
    else if (overlaps(box, picture) || box.y < picture.y + picture.height) failures.push(`${key} is not below the picture`);
    else if (Math.min(box.width, box.height) < 44) failures.push(`${key} is ${box.width} x ${box.height}, too small for a thumb`);
  }
  await context.close();
  assert(failures.length === 0, failures.join('\n'));
}

async function touchesMoveTheDog({ browser, url, options }) {
  const context = await browser.newContext(phone);
  const page = await watchedPage(context);
  const cdp = await context.newCDPSession(page);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  const frames = 260;
  try {
    await page.goto(`${url}?seed=9&frames=${frames}`);
    await page.waitForFunction(() => window.zelbydog.framesRun >= 5);
    const start = await centreOf(page, 'Start'), right = await centreOf(page, 'Right'), down = await centreOf(page, 'Down');
    // Two taps of Start, as long as a finger's: the menu, the level select, the game.
    for (let tap = 0; tap < 2; ++tap) {
      await touch('touchStart', [{ ...start, id: 1 }]);
      await page.waitForTimeout(120);
      await touch('touchEnd', []);
      await page.waitForTimeout(400);
    }
    const tapsOnly = await page.evaluate(() => window.zelbydog.played.length);
    // Hold Right, then add a second finger on Down, then lift both.
    await touch('touchStart', [{ ...right, id: 1 }]);
    await page.waitForTimeout(700);
    await touch('touchStart', [{ ...right, id: 1 }, { ...down, id: 2 }]);
    await page.waitForTimeout(700);
    await touch('touchEnd', [{ ...down, id: 2 }]);
    await page.waitForTimeout(300);
    await touch('touchEnd', []);
    assert(await waitForFinish(page) === frames, 'the page did not run its frames');
    const played = await page.evaluate(() => window.zelbydog.played);
    const expected = ['down Start', 'up Start', 'down Start', 'up Start', 'down Right', 'down Down', 'up Down', 'up Right'];
    const seen = played.map((line) => line.replace(/^\d+ /, ''));
    assert(JSON.stringify(seen) === JSON.stringify(expected), `keys sent: ${seen.join(', ')}`);
    const headless = runHeadless(options.native, { seed: 9, frames, played });
    const difference = firstDifference(await canvasRgb(page), headless.rgb);
    assert(difference === null, `the touched game differs from its headless replay: ${difference}`);
    const still = runHeadless(options.native, { seed: 9, frames, played: played.slice(0, tapsOnly) });
    assert(headless.state.screen === 'Play', `the game is on ${headless.state.screen}`);
    const moved = ['dogX', 'dogY'].some((f) => headless.state.play[f] !== still.state.play[f]);
    assert(moved, `the dog did not move: at ${headless.state.play.dogX}, ${headless.state.play.dogY}`);
    assert(page.problems.length === 0, page.problems.join('\n'));
  } finally {
    await context.close();
  }
}

export default [
  { name: 'touch controls show below the picture, thumb-sized, on a touch phone', run: controlsBelowThePicture },
  { name: 'touch taps and holds (two fingers) move the dog as the same keys do headless', run: touchesMoveTheDog },
];
