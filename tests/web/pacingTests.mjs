// The game's pace on an emulated clock: frame turns come from timers, not
// from the display, so every refresh rate gives the desktop's frame times;
// each picture reaches the canvas at the next animation frame; a hidden or
// paused page runs no frames, and P, M and leaving the window work as on the
// desktop.
import { assert, canvasRgb, watchedPage } from './support.mjs';

// Stands in for the page's clock, timers and display refresh once started:
// time moves only in run(ms), firing timers and animation frames in order.
const emulatedClock = () => {
  const real = {
    now: performance.now.bind(performance), setTimeout: window.setTimeout.bind(window),
    clearTimeout: window.clearTimeout.bind(window), frame: window.requestAnimationFrame.bind(window),
    cancelFrame: window.cancelAnimationFrame.bind(window),
  };
  const firstId = 1e9;
  const clock = { on: false, time: 0, hidden: false, refreshMs: 0, nextRefresh: 0, timers: new Map(), nextId: firstId,
    frames: [], frameLog: [], shownLog: [], realTimers: new Map(), realFrames: new Map() };
  performance.now = () => (clock.on ? clock.time : real.now());
  window.setTimeout = (fn, ms = 0, ...args) => {
    if (!clock.on) {
      const id = real.setTimeout(() => { clock.realTimers.delete(id); fn(...args); }, ms);
      clock.realTimers.set(id, { at: real.now() + ms, fn: () => fn(...args) });
      return id;
    }
    const id = clock.nextId++;
    clock.timers.set(id, { at: clock.time + Math.max(0, ms), fn: () => fn(...args) });
    return id;
  };
  window.clearTimeout = (id) => {
    if (id >= firstId) clock.timers.delete(id);
    clock.realTimers.delete(id);
    real.clearTimeout(id);
  };
  window.requestAnimationFrame = (fn) => {
    if (clock.on) return clock.frames.push(fn);
    const id = real.frame((t) => { clock.realFrames.delete(id); fn(t); });
    clock.realFrames.set(id, fn);
    return id;
  };
  Object.defineProperty(Document.prototype, 'hidden', { get: () => clock.hidden });
  Object.defineProperty(Document.prototype, 'visibilityState', { get: () => (clock.hidden ? 'hidden' : 'visible') });
  const note = () => {
    const z = window.zelbydog;
    if (z.framesRun !== clock.lastFrames) clock.frameLog.push([clock.time, z.framesRun]);
    if (z.picturesShown !== clock.lastShown) clock.shownLog.push(clock.time);
    clock.lastFrames = z.framesRun;
    clock.lastShown = z.picturesShown;
  };
  // Timers and animation frames already asked for move onto the emulated clock.
  clock.start = (hz) => {
    if (!clock.on) {
      clock.time = Math.ceil(real.now());
      for (const [id, timer] of clock.realTimers) {
        real.clearTimeout(id);
        clock.timers.set(id + firstId, { at: clock.time + Math.max(0, timer.at - real.now()), fn: timer.fn });
      }
      clock.realTimers.clear();
      for (const [id, fn] of clock.realFrames) {
        real.cancelFrame(id);
        clock.frames.push(fn);
      }
      clock.realFrames.clear();
    }
    clock.on = true;
    clock.refreshMs = 1000 / hz;
    clock.nextRefresh = clock.time + clock.refreshMs;
    clock.frameLog = [];
    clock.shownLog = [];
    clock.lastFrames = window.zelbydog.framesRun;
    clock.lastShown = window.zelbydog.picturesShown;
  };
  clock.run = (ms) => {
    const end = clock.time + ms;
    for (;;) {
      let next = null;
      for (const [id, timer] of clock.timers) if (next === null || timer.at < clock.timers.get(next).at) next = id;
      const timerAt = next === null ? Infinity : clock.timers.get(next).at;
      const at = Math.min(timerAt, clock.nextRefresh);
      if (at > end) break;
      clock.time = at;
      if (timerAt <= clock.nextRefresh) {
        const { fn } = clock.timers.get(next);
        clock.timers.delete(next);
        fn();
      } else {
        clock.nextRefresh += clock.refreshMs;
        if (!clock.hidden) clock.frames.splice(0).forEach((fn) => fn(clock.time));
      }
      note();
    }
    clock.time = end;
  };
  // On to the refresh that shows the last frame's picture.
  clock.runUntilShown = () => {
    while (clock.frameLog.length > 0 && !(clock.shownLog.length > 0 &&
           clock.shownLog[clock.shownLog.length - 1] >= clock.frameLog[clock.frameLog.length - 1][0])) {
      clock.run(clock.nextRefresh - clock.time);
    }
  };
  clock.setHidden = (hidden) => {
    clock.hidden = hidden;
    document.dispatchEvent(new Event('visibilitychange'));
    note();
  };
  window.emulatedClock = clock;
};

// Mean frames a second and the longest gap between frames, from [time, frame] lines.
function pace(log) {
  const gaps = log.slice(1).map(([t], i) => t - log[i][0]);
  const frames = log[log.length - 1][1] - log[0][1];
  return { rate: 1000 * frames / (log[log.length - 1][0] - log[0][0]), longest: Math.max(...gaps) };
}

const refreshRates = [50, 60, 75, 90, 100, 120, 144, 165, 240];
const desktopRate = 1000 / 31;

async function samePaceOnEveryDisplay({ browser, url }) {
  const context = await browser.newContext();
  await context.addInitScript(emulatedClock);
  const page = await watchedPage(context);
  const failures = [];
  try {
    await page.goto(url);
    await page.waitForFunction(() => window.zelbydog.ready);
    for (const hz of refreshRates) {
      const { frameLog, shownLog, refreshMs } = await page.evaluate((rate) => {
        const clock = window.emulatedClock;
        clock.start(rate);
        clock.run(200);  // settles from the previous rate
        clock.start(rate);
        clock.run(5000);
        clock.runUntilShown();
        return { frameLog: clock.frameLog, shownLog: clock.shownLog, refreshMs: clock.refreshMs };
      }, hz);
      const { rate, longest } = pace(frameLog);
      if (Math.abs(rate - desktopRate) > desktopRate * 0.02 || longest > 40) {
        failures.push(`${hz} Hz: ${rate.toFixed(2)} frames a second, gaps up to ${longest.toFixed(1)} ms`);
      }
      // Each picture is on the canvas by the end of the refresh after its frame.
      const late = frameLog.filter(([t]) => !shownLog.some((s) => s >= t && s <= t + refreshMs + 1e-6));
      if (late.length > 0) failures.push(`${hz} Hz: ${late.length} pictures waited past the next refresh`);
    }
    // Hidden for a second: no frame; shown again: one late frame at once, then the pace.
    const hidden = await page.evaluate(() => {
      const clock = window.emulatedClock;
      clock.start(60);
      clock.run(100);
      clock.setHidden(true);
      const before = window.zelbydog.framesRun;
      clock.run(1000);
      const during = window.zelbydog.framesRun - before;
      const shownAt = clock.time;
      clock.setHidden(false);
      clock.run(1000);
      const after = clock.frameLog.filter(([t]) => t >= shownAt);
      return { during, firstAfter: after[0][0] - shownAt, after };
    });
    if (hidden.during !== 0) failures.push(`${hidden.during} frames ran while the page was hidden`);
    if (hidden.firstAfter > 0) failures.push(`the first frame came ${hidden.firstAfter} ms after the page was shown`);
    const { rate, longest } = pace(hidden.after);
    if (longest > 40 || Math.abs(rate - desktopRate) > desktopRate * 0.02) {
      failures.push(`after the page was shown: ${rate.toFixed(2)} frames a second, gaps up to ${longest} ms`);
    }
    assert(page.problems.length === 0, page.problems.join('\n'));
  } finally {
    await context.close();
  }
  assert(failures.length === 0, failures.join('\n'));
}

// The picture while paused: the last one at half brightness (as RGB565
// halves it), with "PAUSED" in white in a box across the middle.
function isPausedPicture(paused, last) {
  const expand = (v, bits) => (v << (8 - bits)) | (v >> (2 * bits - 8));
  let labelInk = 0;
  for (let i = 0; i < 176 * 220; ++i) {
    const x = i % 176, y = Math.floor(i / 176), at = i * 3;
    const v = ((last[at] >> 3) << 11) | ((last[at + 1] >> 2) << 5) | (last[at + 2] >> 3);
    const d = (v >> 1) & 0x7BEF;
    const dimmed = [expand(d >> 11, 5), expand((d >> 5) & 63, 6), expand(d & 31, 5)];
    const inLabel = x >= 35 && x < 142 && y >= 99 && y < 122;
    const same = dimmed.every((c, k) => paused[at + k] === c);
    if (inLabel && paused[at] === 255 && paused[at + 1] === 255 && paused[at + 2] === 255) ++labelInk;
    else if (!same && !(inLabel && paused.subarray(at, at + 3).every((c) => c === 0))) return `pixel (${x}, ${y}) is not dimmed`;
  }
  return labelInk > 100 ? null : `only ${labelInk} white pixels in the label`;
}

// How the game is paused and let go on, and whether it should pause at all.
const pauses = [
  { name: 'P, then P again', pause: (page) => page.keyboard.press('p'), resume: (page) => page.keyboard.press('p'), pauses: true },
  { name: 'leaving the window, then coming back',
    pause: (page) => page.evaluate(() => window.dispatchEvent(new Event('blur'))),
    resume: (page) => page.evaluate(() => window.dispatchEvent(new Event('focus'))), pauses: true },
  { name: 'leaving the window with the setting off', setting: false,
    pause: (page) => page.evaluate(() => window.dispatchEvent(new Event('blur'))),
    resume: (page) => page.evaluate(() => window.dispatchEvent(new Event('focus'))), pauses: false },
];

async function pausesAsOnTheDesktop({ browser, url }) {
  const failures = [];
  for (const p of pauses) {
    const context = await browser.newContext();
    await context.addInitScript(emulatedClock);
    const page = await watchedPage(context);
    try {
      await page.goto(url);
      await page.waitForFunction(() => window.zelbydog.ready);
      if (p.setting === false) {
        await page.click('#more summary');
        await page.click('#pause-on-blur');
      }
      await page.evaluate(() => {
        window.emulatedClock.start(60);
        window.emulatedClock.run(500);
        window.emulatedClock.runUntilShown();
      });
      const last = await canvasRgb(page);
      await p.pause(page);
      await page.keyboard.press('ArrowDown');  // pressed while paused: never reaches the game
      const during = await page.evaluate(() => {
        const before = window.zelbydog.framesRun;
        window.emulatedClock.run(1000);
        return window.zelbydog.framesRun - before;
      });
      const picture = isPausedPicture(await canvasRgb(page), last);
      await p.resume(page);
      const after = await page.evaluate(() => {
        const before = window.zelbydog.framesRun;
        window.emulatedClock.run(1000);
        return [window.zelbydog.framesRun - before, window.zelbydog.played.length];
      });
      if (p.pauses && (during !== 0 || picture !== null || after[1] !== 0 || after[0] < 30)) {
        failures.push(`${p.name}: ${during} frames while paused, ${picture || 'paused picture'}, ` +
          `${after[1]} keys played, ${after[0]} frames after`);
      }
      if (!p.pauses && (during < 30 || after[1] !== 2)) failures.push(`${p.name}: ${during} frames, ${after[1]} keys played`);
      assert(page.problems.length === 0, page.problems.join('\n'));
    } finally {
      await context.close();
    }
  }
  assert(failures.length === 0, failures.join('\n'));
}

async function mKeyMutes({ browser, url }) {
  const context = await browser.newContext();
  const page = await watchedPage(context);
  try {
    await page.goto(url);
    await page.waitForFunction(() => window.zelbydog.ready);
    const states = [];
    for (let i = 0; i < 2; ++i) {
      await page.keyboard.press('m');
      states.push(await page.evaluate(() => [zdAudio.muted, document.getElementById('mute').getAttribute('aria-pressed')].join()));
    }
    // The button is "Sound", pressed while the sound is on.
    assert(states.join(' ') === 'true,false false,true', `M twice: ${states.join(' ')}`);
    assert(await page.evaluate(() => window.zelbydog.played.length) === 0, 'M reached the game');
  } finally {
    await context.close();
  }
}

export default [
  { name: 'the game keeps the desktop\'s pace at 50 to 240 Hz; a hidden page runs no frames', run: samePaceOnEveryDisplay },
  { name: 'P and leaving the window pause with the dimmed picture; keys pressed meanwhile do nothing', run: pausesAsOnTheDesktop },
  { name: 'M turns the sound off and on', run: mKeyMutes },
];
