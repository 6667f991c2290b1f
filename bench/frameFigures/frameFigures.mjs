// ./dev frame-figures [ROUNDS]: every frame of every replay of tests/replays,
// each timed against a copy of a frame's 77,440 bytes made just before it
// (zelbydog-headless --frame-times), ROUNDS runs of each (default 21),
// interleaved. Each frame's figure is its median over the rounds; then a line
// per kind of frame and the worst frame of each replay. The work the game does
// in the waits between frames, as the desktop and the page spend them
// (--work-between-frames; kinds "between frames: ..."), is timed the same way
// and shown apart: no player waits on it.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { copyGameFiles } from '../../tests/web/gameFiles.mjs';

const [buildDir, roundsText] = process.argv.slice(2);
const rounds = Number(roundsText || 21);
const replayDir = path.join(path.dirname(new URL(import.meta.url).pathname), '../../tests/replays');
const replays = fs.readdirSync(replayDir).filter((n) => n.endsWith('.txt')).sort();
const headless = path.join(buildDir, 'zelbydog-headless');

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const quantile = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];

// One run: per frame, its kind, the frame / copy ratio and its page faults.
function runOnce(replay) {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'zelbydog-frames-'));
  try {
    copyGameFiles(buildDir, scratch);
    const times = path.join(scratch, 'frames.tsv');
    execFileSync(headless, ['--data', scratch, '--input', path.join(replayDir, replay),
      '--frame-times', times, '--work-between-frames'], { stdio: ['ignore', 'ignore', 'inherit'] });
    return fs.readFileSync(times, 'utf8').trim().split('\n').map((line) => {
      const [frame, kind, frameNs, copyNs, faults] = line.split('\t');
      return { frame: Number(frame), kind, ratio: Number(frameNs) / Number(copyNs),
        copyNs: Number(copyNs), faults: Number(faults) };
    });
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

// runs[replay][round] = frames; the order of the replays turns each round.
const runs = Object.fromEntries(replays.map((r) => [r, []]));
for (let round = 0; round < rounds; ++round) {
  for (let i = 0; i < replays.length; ++i) {
    const replay = replays[(i + round) % replays.length];
    runs[replay].push(runOnce(replay));
  }
}

const frames = [];  // one per frame of each replay: medians over the rounds
const copies = [];
for (const replay of replays) {
  const first = runs[replay][0];
  first.forEach((f, i) => {
    const rounds = runs[replay].map((run) => run[i]);
    copies.push(...rounds.map((r) => r.copyNs));
    frames.push({ replay: replay.replace(/\.txt$/, ''), frame: f.frame, kind: f.kind,
      ratio: median(rounds.map((r) => r.ratio)), faults: median(rounds.map((r) => r.faults)) });
  });
}

const fixed = (x) => x.toFixed(2).padStart(7);
console.log(`frame figures: ${replays.length} replays, ${rounds} interleaved rounds, ` +
  `${frames.length} frames; each frame as a ratio to a 77,440-byte copy made just before it ` +
  `(median copy ${Math.round(median(copies))} ns)`);
console.log('kind                            frames  median     p99   worst  worst at                 faults');
const betweenFrames = (kind) => kind.startsWith('between frames');
const allKinds = [...new Set(frames.map((f) => f.kind))].sort();
const kinds = [...allKinds.filter((k) => !betweenFrames(k)), ...allKinds.filter(betweenFrames)];
for (const kind of kinds) {
  if (kind === kinds.find(betweenFrames)) console.log('(not frames: the waits between them)');
  const ofKind = frames.filter((f) => f.kind === kind);
  const sorted = ofKind.map((f) => f.ratio).sort((a, b) => a - b);
  const worst = ofKind.reduce((a, b) => (b.ratio > a.ratio ? b : a));
  const faults = ofKind.reduce((sum, f) => sum + f.faults, 0);
  console.log(`${kind.padEnd(30)} ${String(ofKind.length).padStart(7)} ${fixed(median(sorted))} ` +
    `${fixed(quantile(sorted, 0.99))} ${fixed(worst.ratio)}  ` +
    `${`${worst.replay}:${worst.frame}`.padEnd(24)} ${String(faults).padStart(6)}`);
}
console.log('\nworst frame of each replay');
for (const replay of replays.map((r) => r.replace(/\.txt$/, ''))) {
  const worst = frames.filter((f) => f.replay === replay && !betweenFrames(f.kind))
    .reduce((a, b) => (b.ratio > a.ratio ? b : a));
  console.log(`${replay.padEnd(20)} frame ${String(worst.frame).padStart(5)} ${fixed(worst.ratio)}  ${worst.kind}`);
}
