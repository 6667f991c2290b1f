// Gamepads through a scripted navigator.getGamepads: buttons and the stick
// become the desktop's keys, several pads share a key, a pad pulled out lets
// go, and Guide pauses and goes on.
import { assert, watchedPage } from './support.mjs';

const scriptedPads = () => {
  const pad = (index) => ({ index, connected: true, mapping: 'standard', axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) });
  window.pads = [pad(0), pad(1)];
  window.setButton = (index, button, pressed) => { window.pads[index].buttons[button] = { pressed, value: pressed ? 1 : 0 }; };
  window.setAxes = (index, x, y) => { window.pads[index].axes = [x, y, 0, 0]; };
  window.unplug = (index) => { window.pads[index] = null; };
  window.plug = (index) => { window.pads[index] = pad(index); };
  Object.defineProperty(Navigator.prototype, 'getGamepads', { value: () => window.pads });
};

// Each step changes the pads, waits a few frame turns, and names the key
// lines it sends (none: []).
const steps = [
  ['south goes down', 'setButton(0, 0, true)', ['down Start']],
  ['and up', 'setButton(0, 0, false)', ['up Start']],
  ['the stick inside the dead zone', 'setAxes(0, 0.25, -0.2)', []],
  ['the stick left', 'setAxes(0, -0.8, 0)', ['down Left']],
  ['eased back, not yet let go', 'setAxes(0, -0.4, 0)', []],
  ['let go', 'setAxes(0, -0.1, 0)', ['up Left']],
  ['d-pad up and the stick up together', 'setButton(0, 12, true); setAxes(0, 0, -0.9)', ['down Up']],
  ['the d-pad lets go, the stick holds', 'setButton(0, 12, false)', []],
  ['the stick lets go', 'setAxes(0, 0, 0)', ['up Up']],
  ['west on both pads', 'setButton(0, 2, true); setButton(1, 2, true)', ['down ButtonA']],
  ['the first pad pulled out', 'unplug(0)', []],
  ['the second lets go', 'setButton(1, 2, false)', ['up ButtonA']],
  ['east held, then pulled out', 'setButton(1, 1, true)', ['down ButtonB']],
  ['pulled out while held', 'unplug(1)', ['up ButtonB']],
  ['plugged in again: Back, Start and north', 'plug(0); setButton(0, 8, true); setButton(0, 9, true); setButton(0, 3, true)',
    ['down ButtonB', 'down ButtonC', 'down Start']],
  ['all let go', 'plug(0)', ['up ButtonB', 'up ButtonC', 'up Start']],
];

async function padsPlayAsOnTheDesktop({ browser, url }) {
  const context = await browser.newContext();
  await context.addInitScript(scriptedPads);
  const page = await watchedPage(context);
  const failures = [];
  try {
    await page.goto(`${url}?seed=4`);
    await page.waitForFunction(() => window.zelbydog.ready);
    for (const [name, change, keys] of steps) {
      const before = await page.evaluate((code) => {
        const n = window.zelbydog.played.length;
        new Function(code)();
        return [n, window.zelbydog.framesRun];
      }, change);
      await page.waitForFunction((f) => window.zelbydog.framesRun >= f + 3, before[1]);
      const sent = (await page.evaluate((n) => window.zelbydog.played.slice(n), before[0])).map((l) => l.replace(/^\d+ /, ''));
      if (JSON.stringify(sent.sort()) !== JSON.stringify([...keys].sort())) failures.push(`${name}: ${sent.join(', ')}`);
    }
    // Guide pauses (no frames), and goes on.
    await page.evaluate(() => { setButton(0, 16, true); });
    await page.waitForFunction(() => zdPause.paused);
    const held = await page.evaluate(() => window.zelbydog.framesRun);
    await page.evaluate(() => { setButton(0, 16, false); });
    await page.waitForTimeout(300);
    const stillHeld = await page.evaluate(() => window.zelbydog.framesRun);
    await page.evaluate(() => { setButton(0, 16, true); });
    await page.waitForFunction(() => !zdPause.paused, null, { timeout: 2000 });
    await page.waitForFunction((f) => window.zelbydog.framesRun >= f + 3, stillHeld);
    if (stillHeld !== held) failures.push(`${stillHeld - held} frames ran while Guide had paused the game`);
    assert(page.problems.length === 0, page.problems.join('\n'));
  } finally {
    await context.close();
  }
  assert(failures.length === 0, failures.join('\n'));
}

export default [
  { name: 'gamepads: buttons, stick with its dead zone, two pads, unplugging, and Guide as on the desktop', run: padsPlayAsOnTheDesktop },
];
