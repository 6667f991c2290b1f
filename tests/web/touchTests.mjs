// Touch controls on a phone-sized touch screen: below the picture, thumb
// sized, away from the page's buttons, and taps, holds (two fingers at once
// too) and slides round the d-pad that move the dog exactly as the same keys
// do headless.
import { assert, canvasRgb, firstDifference, runHeadless, waitForFinish, watchedPage } from './support.mjs';
import { touchGaps } from './touchGaps.mjs';

const phone = { viewport: { width: 360, height: 740 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

function overlaps(a, b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

async function centreOf(page, key) {
  const box = await page.locator(`#touch [data-key=${key}]`).boundingBox();
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

// A point on the d-pad: `angle` degrees anticlockwise from Right, `reach` of
// the way from the centre to the edge.
async function padPoint(page, angle, reach = 0.7) {
  const box = await page.locator('#dpad').boundingBox();
  const r = reach * box.width / 2, a = angle * Math.PI / 180;
  return { x: box.x + box.width / 2 + r * Math.cos(a), y: box.y + box.height / 2 - r * Math.sin(a) };
}

const gap = (a, b) => Math.max(a.x - (b.x + b.width), b.x - (a.x + a.width), a.y - (b.y + b.height), b.y - (a.y + a.height));

async function controlsBelowThePicture({ browser, url }) {
  const context = await browser.newContext(phone);
  const page = await watchedPage(context);
  await page.goto(url);
  await page.waitForFunction(() => window.zelbydog.ready);
  const picture = await page.locator('#screen').boundingBox();
  const failures = [];
  const controls = ['#dpad', ...['ButtonA', 'ButtonB', 'Start'].map((key) => `#touch [data-key=${key}]`)];
  for (const selector of controls) {
    const box = await page.locator(selector).boundingBox();
    if (!box) failures.push(`${selector} is not shown`);
    else if (overlaps(box, picture) || box.y < picture.y + picture.height) failures.push(`${selector} is not below the picture`);
    else if (Math.min(box.width, box.height) < 44) failures.push(`${selector} is ${box.width} x ${box.height}, too small for a thumb`);
  }
  // The page's buttons: 44 px targets, and a thumb's width from every touch control.
  const pad = await page.locator('#touch').boundingBox();
  for (const button of await page.locator('#bar button:visible, #bar summary').all()) {
    const box = await button.boundingBox(), name = await button.textContent();
    if (Math.min(box.width, box.height) < 44) failures.push(`"${name}" is ${box.width} x ${box.height}`);
    if (gap(box, pad) < 44) failures.push(`"${name}" is ${gap(box, pad)} px from the touch controls`);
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
    const start = await centreOf(page, 'Start'), right = await padPoint(page, 0), down = await padPoint(page, -90);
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

// One finger's path over the d-pad, as [angle, reach] points, and the keys it
// sends, the last ones as it lifts.
const slides = [
  { name: 'Right to Up', path: [[0, 0.7], [90, 0.7]], keys: ['down Right', 'up Right', 'down Up', 'up Up'] },
  { name: 'round the pad', path: [[0, 0.7], [50, 0.7], [140, 0.7], [230, 0.7], [320, 0.7]],
    keys: ['down Right', 'up Right', 'down Up', 'up Up', 'down Left', 'up Left', 'down Down', 'up Down', 'down Right', 'up Right'] },
  { name: 'through the dead zone', path: [[0, 0.7], [0, 0.1], [180, 0.7]],
    keys: ['down Right', 'up Right', 'down Left', 'up Left'] },
  { name: 'out past the edge', path: [[90, 0.7], [90, 1.8]], keys: ['down Up', 'up Up'] },
  { name: 'a touch in the dead zone', path: [[45, 0.05]], keys: [] },
  { name: 'small moves within one direction', path: [[-10, 0.5], [10, 0.9], [30, 0.6]], keys: ['down Right', 'up Right'] },
];

async function slidesFollowTheThumb({ browser, url }) {
  const context = await browser.newContext(phone);
  const page = await watchedPage(context);
  const cdp = await context.newCDPSession(page);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  const failures = [];
  try {
    await page.goto(url);
    await page.waitForFunction(() => window.zelbydog.ready);
    for (const slide of slides) {
      const before = await page.evaluate(() => window.zelbydog.played.length);
      for (const [i, [angle, reach]] of slide.path.entries()) {
        await touch(i === 0 ? 'touchStart' : 'touchMove', [{ ...await padPoint(page, angle, reach), id: 1 }]);
      }
      await touch('touchEnd', []);
      // A lifted finger's key goes up once a frame has seen it down.
      const lifted = await page.evaluate(() => window.zelbydog.framesRun);
      await page.waitForFunction((n) => window.zelbydog.framesRun > n, lifted, { timeout: 5000 });
      const seen = (await page.evaluate((n) => window.zelbydog.played.slice(n), before)).map((l) => l.replace(/^\d+ /, ''));
      if (JSON.stringify(seen) !== JSON.stringify(slide.keys)) failures.push(`${slide.name}: ${seen.join(', ')}`);
    }
    const held = await page.locator('#dpad .held').count();
    if (held !== 0) failures.push(`${held} arrows still look held`);
    assert(page.problems.length === 0, page.problems.join('\n'));
  } finally {
    await context.close();
  }
  assert(failures.length === 0, failures.join('\n'));
}

// A finger holds no frame back, and a tap shorter than a frame still reaches
// the game. A held-back turn waits about 120 ms after every touch (./dev
// web-figures reports the gaps; frames are 31-32 ms apart): the touches' gaps,
// as a rule, are within half a frame of the longest of the quiet whiles
// between them, so a busy machine, which slows both, cannot fail it.
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const halfFrameMs = 16;

async function touchesHoldNoFrameBack({ browser, url }) {
  const context = await browser.newContext(phone);
  const page = await watchedPage(context);
  const cdp = await context.newCDPSession(page);
  try {
    await page.goto(url);
    await page.waitForFunction(() => window.zelbydog.ready && window.zelbydog.framesRun > 30);
    const { gaps, quietGaps, taps } = await touchGaps(page, cdp);
    const lost = taps.filter((t) => !t.seen);
    assert(lost.length === 0, `taps no frame saw: ${lost.map((t) => `${t.ms} ms`).join(', ')}`);
    const shown = (list) => list.map((g) => g.toFixed(1)).join(', ');
    assert(median(gaps) < Math.max(...quietGaps) + halfFrameMs,
      `frame gaps around touches: ${shown(gaps)} ms; in the quiet whiles: ${shown(quietGaps)} ms`);
    assert(page.problems.length === 0, page.problems.join('\n'));
  } finally {
    await context.close();
  }
}

export default [
  { name: 'touches hold no frame back, and a 40 ms tap reaches the game', run: touchesHoldNoFrameBack },
  { name: 'a thumb sliding round the d-pad lets go of one direction as it takes the next', run: slidesFollowTheThumb },
  { name: 'touch controls show below the picture, thumb-sized, on a touch phone', run: controlsBelowThePicture },
  { name: 'touch taps and holds (two fingers) move the dog as the same keys do headless', run: touchesMoveTheDog },
];
