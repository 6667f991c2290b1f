// An input script that loses a game quickly for any seed: level 1, the dog
// walks the shortest way to the nearest spider again and again until its
// energy is gone, then types a name and files it. Each step is planned on the
// state the headless runner reaches with the script so far.
import { execFile } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { copyGameFiles } from './gameFiles.mjs';

const kCell = 20;
const kStepFrames = 11;  // a step takes 10 frames; the next key goes in after it
const moves = [['Up', 0, -1], ['Down', 0, 1], ['Left', -1, 0], ['Right', 1, 0]];

function walkable(maze, x, y) {
  const row = maze[y];
  return row !== undefined && (row[x] === '0' || row[x] === '5');  // floor, or a niche dug out
}

// The first move on a shortest way from the dog to a cell next to a spider, or null.
function firstMove(state) {
  const maze = state.maze, start = [Math.round(state.play.dogX / kCell), Math.round(state.play.dogY / kCell)];
  const targets = new Set(state.spiders.filter((s) => s.active)
    .map((s) => `${Math.round(s.x / kCell)},${Math.round(s.y / kCell)}`));
  const seen = new Map([[start.join(','), null]]);
  const queue = [start];
  while (queue.length > 0) {
    const [x, y] = queue.shift();
    const key = `${x},${y}`;
    if (targets.has(key) && key !== start.join(',')) {
      let at = key;
      while (seen.get(at) && seen.get(at).from !== start.join(',')) at = seen.get(at).from;
      return seen.get(at) ? seen.get(at).move : null;
    }
    for (const [name, dx, dy] of moves) {
      const next = `${x + dx},${y + dy}`;
      if (seen.has(next) || !walkable(maze, x + dx, y + dy)) continue;
      seen.set(next, { from: key, move: name });
      queue.push([x + dx, y + dy]);
    }
  }
  return null;
}

// The state after `frames` frames of `lines` on a scratch copy of the game's files.
async function stateAfter(headless, dataDir, seed, lines, frames) {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'zelbydog-chase-'));
  try {
    copyGameFiles(dataDir, scratch);
    fs.writeFileSync(path.join(scratch, 'script.txt'), lines.join('\n') + '\n');
    // Not a synchronous call: the other tests' pages go on meanwhile.
    await promisify(execFile)(headless, ['--data', scratch, '--seed', String(seed), '--input', path.join(scratch, 'script.txt'),
      '--frames', String(frames), '--state', `${frames - 1}:${scratch}/state.json`]);
    return JSON.parse(fs.readFileSync(path.join(scratch, 'state.json'), 'utf8'));
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

// {lines, lostAt, filedAt}: the script (no seed line), the frame whose
// presentation leaves play, and the frame from which the table shows.
export async function chaseScript({ headless, dataDir, seed, name = 'Rex', limit = 6000 }) {
  const lines = ['2 down Start', '3 up Start', '6 down Start', '7 up Start'];
  let frame = 9, state;
  for (;;) {
    if (frame > limit) throw new Error(`seed ${seed}: the dog was still alive at frame ${limit}`);
    state = await stateAfter(headless, dataDir, seed, lines, frame);
    if (state.screen !== 'Play') break;
    // A fight goes on by itself, a step ends within a few frames; with no
    // spider to walk to, the dog waits for one to come.
    if (state.play.fightTicks !== 0 || state.play.moving) {
      frame += state.play.fightTicks !== 0 ? 6 : 1;
      continue;
    }
    const move = firstMove(state);
    if (!move) {
      frame += kStepFrames;
      continue;
    }
    lines.push(`${frame} down ${move}`, `${frame + 1} up ${move}`);
    frame += kStepFrames;
  }
  const lostAt = frame - 1;
  if (state.screen === 'NewHighScore') {
    frame += 5;
    for (const c of name) lines.push(`${frame++} char ${c}`);
    lines.push(`${frame + 2} down ButtonA`, `${frame + 3} up ButtonA`);
    frame += 4;
  }
  return { lines, lostAt, filedAt: frame, enteredTable: state.screen === 'NewHighScore' };
}
