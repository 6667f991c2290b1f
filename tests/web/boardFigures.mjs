// ./dev board-page-figures: how long a 10-minute run takes from Send on the
// page to its rank on the page, against a real zelbydog-board on SQLite.
// The run is a real game: level 1, the dog standing still until the spiders
// have spent its energy, on a seed (found here) where that takes about ten
// minutes; the board deals that seed and asks no real time of it, and the
// page sends that recording as its session.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { startBoard } from './boardService.mjs';
import { findChromium, launchChromium, readArguments } from './support.mjs';
import { copyGameFiles } from './gameFiles.mjs';

const options = readArguments(process.argv.slice(2));
const tenMinutes = Math.round(600000 / 31);
const standStill = ['2 down Start', '3 up Start', '6 down Start', '7 up Start'];
const repeats = 5;

// The first seed from 1 on whose standing-still game ends within 3% of ten minutes.
function tenMinuteGame() {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'zelbydog-figures-'));
  try {
    copyGameFiles(options.native, scratch);
    fs.writeFileSync(path.join(scratch, 'still.txt'), standStill.join('\n') + '\n');
    for (let seed = 1; seed < 500; ++seed) {
      fs.rmSync(path.join(scratch, 'Graph/highscore.dat'), { force: true });
      const games = JSON.parse(execFileSync(path.join(options.native, 'zelbydog-headless'), ['--data', scratch, '--seed', String(seed),
        '--input', path.join(scratch, 'still.txt'), '--frames', String(Math.round(tenMinutes * 1.03)), '--games', '-']).toString()).games;
      const lost = games.find((g) => g.end === 'energy');
      if (lost && Math.abs(lost.endFrame - tenMinutes) <= tenMinutes * 0.03) return { seed, lost };
    }
    throw new Error('no seed below 500 gives a ten-minute game');
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

const game = tenMinuteGame();
const board = await startBoard({ ...options, boardArguments: ['--real-time-scale', '0', '--runs-per-minute', '0',
  '--ticket-seeds', Array(repeats).fill(game.seed).join(',')] });
const browser = await launchChromium(findChromium());
const timings = [];
try {
  for (let i = 0; i < repeats; ++i) {
    // Each send a run of its own: the session ran a frame longer each time.
    const frames = game.lost.endFrame + 30 + i;
    const page = await (await browser.newContext()).newPage();
    await page.goto(board.url);
    await page.waitForFunction(() => window.zelbydog.ready && zdBoard.ticket);
    const ms = await page.evaluate(({ lines, seed, frames, score }) => {
      const recording = `version 2\nrules ${zdBoard.rules}\nseed ${seed}\n${lines.join('\n')}\nframes ${frames}\n`;
      zdBoard.recording = () => recording;
      zdBoard.gameEnded(score, 1, frames - 30);
      document.getElementById('board-name').value = 'Figures';
      return new Promise((resolve) => {
        const status = document.getElementById('board-send-status');
        let began = 0;
        new MutationObserver(() => {
          if (/rank \d+|Not/.test(status.textContent)) resolve([performance.now() - began, status.textContent]);
        }).observe(status, { childList: true, characterData: true, subtree: true });
        began = performance.now();
        document.querySelector('#board-offer form').requestSubmit();
      });
    }, { lines: standStill, seed: game.seed, frames, score: game.lost.score });
    if (!/rank \d+/.test(ms[1])) throw new Error(`the board did not rank the run: ${ms[1]}`);
    timings.push(ms[0]);
    await page.context().close();
  }
} finally {
  await browser.close();
  await board.stop();
}

timings.sort((a, b) => a - b);
console.log(`board-page-figures: a ${(game.lost.endFrame * 31 / 60000).toFixed(1)}-minute run (seed ${game.seed}, ` +
  `${game.lost.endFrame + 30} frames, score ${game.lost.score}), Send to rank on the page, ${repeats} runs: ` +
  `median ${timings[Math.floor(repeats / 2)].toFixed(0)} ms, fastest ${timings[0].toFixed(0)} ms, slowest ${timings[repeats - 1].toFixed(0)} ms`);
