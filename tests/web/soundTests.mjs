// Sound through WebAudio: a menu move plays the click, seen by wrapping the
// start of every buffer source; the mute button silences the output.
import fs from 'node:fs';
import path from 'node:path';

import { assert, watchedPage } from './support.mjs';

// Each clip's length in seconds, from its WAV header.
function wavSeconds(file) {
  const bytes = fs.readFileSync(file);
  let rate = 0, blockAlign = 1;
  for (let at = 12; at + 8 <= bytes.length;) {
    const tag = bytes.toString('latin1', at, at + 4), size = bytes.readUInt32LE(at + 4);
    if (tag === 'fmt ') { rate = bytes.readUInt32LE(at + 12); blockAlign = bytes.readUInt16LE(at + 20); }
    if (tag === 'data') return Math.min(size, bytes.length - at - 8) / blockAlign / rate;
    at += 8 + size + (size & 1);
  }
  return 0;
}

const recordPlays = () => {
  window.soundsStarted = [];
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    window.soundsStarted.push({ seconds: this.buffer.duration, state: this.context.state });
    return start.apply(this, args);
  };
};

async function menuMoveClicks({ browser, url, options }) {
  const clips = Object.fromEntries(['Bark', 'Click', 'Dogdie', 'stole'].map((name) =>
    [name, wavSeconds(path.join(options.native, 'Sound', `${name}.wav`))]));
  const context = await browser.newContext();
  await context.addInitScript(recordPlays);
  const page = await watchedPage(context);
  try {
    await page.goto(url);
    await page.waitForFunction(() => window.zelbydog.framesRun >= 5);
    await page.keyboard.down('ArrowDown');
    await page.waitForTimeout(100);
    await page.keyboard.up('ArrowDown');
    await page.waitForFunction(() => window.soundsStarted.length >= 1, null, { timeout: 5000 });
    const [played] = await page.evaluate(() => window.soundsStarted);
    const nearest = Object.entries(clips).sort((a, b) =>
      Math.abs(a[1] - played.seconds) - Math.abs(b[1] - played.seconds))[0][0];
    assert(nearest === 'Click', `the menu move played a clip of ${played.seconds} s, nearest ${nearest} (${JSON.stringify(clips)})`);
    assert(played.state === 'running', `the audio was ${played.state} when the click played`);
    await page.click('#mute');
    const muted = await page.evaluate(() => [zdAudio.output.gain.value, document.getElementById('mute').getAttribute('aria-pressed')]);
    assert(muted[0] === 0 && muted[1] === 'false', `muting left the gain at ${muted[0]}, Sound pressed ${muted[1]}`);
    assert(page.problems.length === 0, page.problems.join('\n'));
  } finally {
    await context.close();
  }
}

export default [
  { name: 'a menu move plays the click through WebAudio; mute silences it', run: menuMoveClicks },
];
