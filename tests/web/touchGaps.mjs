// Frame gaps around touches on a phone: what a finger does to the game's pace.
// Taps of Start (40 ms and 120 ms), and slides round the d-pad, through CDP touch
// events; the longest gap between frame turns from just before each touch to
// a while after it, the same over as long a quiet while before each touch
// (the machine's own pace, whatever its load), and whether each short tap
// reached a frame.
const windowMs = 300;

export async function touchGaps(page, cdp) {
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  await page.evaluate(() => {
    window.turnTimes = [];
    const publish = zdPage.publish.bind(zdPage);
    zdPage.publish = (...args) => { window.turnTimes.push(performance.now()); publish(...args); };
  });
  const box = async (selector) => page.locator(selector).boundingBox();
  const start = await box('#touch [data-key=Start]'), pad = await box('#dpad');
  const startPoint = { x: start.x + start.width / 2, y: start.y + start.height / 2 };
  const padPoint = (angle) => ({ x: pad.x + pad.width / 2 + 0.35 * pad.width * Math.cos(angle * Math.PI / 180),
    y: pad.y + pad.height / 2 - 0.35 * pad.width * Math.sin(angle * Math.PI / 180) });
  const marks = [], quietMarks = [];
  // A quiet while, then the touch's mark.
  const mark = async () => {
    quietMarks.push(await page.evaluate(() => performance.now()));
    await page.waitForTimeout(windowMs + 40);
    marks.push(await page.evaluate(() => performance.now()));
  };
  const taps = [];
  for (const ms of [40, 40, 40, 120, 120, 120]) {
    const before = await page.evaluate(() => window.zelbydog.played.length);
    await mark();
    await touch('touchStart', [{ ...startPoint, id: 1 }]);
    await page.waitForTimeout(ms);
    await touch('touchEnd', []);
    await page.waitForTimeout(300);
    const lines = await page.evaluate((n) => window.zelbydog.played.slice(n), before);
    const down = lines.find((l) => / down Start$/.test(l)), up = lines.find((l) => / up Start$/.test(l));
    taps.push({ ms, seen: !!down && !!up && parseInt(up, 10) > parseInt(down, 10) });
  }
  for (let slide = 0; slide < 4; ++slide) {
    await mark();
    await touch('touchStart', [{ ...padPoint(0), id: 1 }]);
    for (const angle of [30, 60, 90, 120, 150, 180]) {
      await page.waitForTimeout(30);
      await touch('touchMove', [{ ...padPoint(angle), id: 1 }]);
    }
    await touch('touchEnd', []);
    await page.waitForTimeout(300);
  }
  const times = await page.evaluate(() => window.turnTimes);
  // The longest gap from a touch to 300 ms after it.
  const longestGap = (at) => {
    const around = times.filter((t) => t >= at - 40 && t <= at + windowMs);
    return Math.max(...around.slice(1).map((t, i) => t - around[i]));
  };
  return { gaps: marks.map(longestGap), quietGaps: quietMarks.map(longestGap), taps };
}
