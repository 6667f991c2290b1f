// Screenshots of the page as a board serves it, at the sizes players use, at
// the menu and at a game over with the offer to send it: for looking at, not
// for comparing. node pageShots.mjs --web build-web/site --native build --out DIR
import fs from 'node:fs';
import path from 'node:path';

import { startBoard } from './boardService.mjs';
import { findChromium, launchChromium, sourceDir } from './support.mjs';

export const screens = [
  { name: 'phone-360x740', viewport: { width: 360, height: 740 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
  { name: 'tablet-768x1024', viewport: { width: 768, height: 1024 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true },
  { name: 'phone-740x360', viewport: { width: 740, height: 360 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
  { name: 'desktop-1366x768', viewport: { width: 1366, height: 768 }, deviceScaleFactor: 1 },
];

// The recorded lost game (113 points, lost at frame 706), stopped on its table.
export const gameOverFrames = 760;

export function addGameOverScript(board) {
  const lines = fs.readFileSync(path.join(sourceDir, 'tests/replays/gameOverNameEntry.txt'), 'utf8').split('\n');
  board.addScript('lost.txt', lines);
}

const post = async (board, route, body) => (await fetch(new URL(`api/v1/${route}`, board.url),
  { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body) })).json();

// A few runs of the recorded lost game, each a little longer than the last.
async function fillTables(board) {
  const lines = fs.readFileSync(path.join(sourceDir, 'tests/replays/gameOverNameEntry.txt'), 'utf8').split('\n')
    .filter((line) => !/^\d+ /.test(line) || parseInt(line, 10) < gameOverFrames);
  const names = ['Rex', 'Ada Lovely', 'Bo', 'Kip', 'Zed'];
  const ids = [];
  for (const [i, name] of names.entries()) {
    const ticket = await post(board, 'tickets', {});
    const recording = `version 2\nrules ${ticket.rules}\n${lines.join('\n')}\nframes ${gameOverFrames + i}\n`;
    ids.push((await post(board, 'runs', { ticket: ticket.ticket, name, recording, game: 7 })).id);
  }
  for (let waited = 0; waited < 30000; waited += 200) {
    const runs = await Promise.all(ids.map(async (id) => (await fetch(new URL(`api/v1/runs/${id}`, board.url))).json()));
    if (runs.every((run) => run.status !== 'pending')) return;
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
}

async function main() {
  const args = process.argv.slice(2), option = (n, d) => (args.includes(`--${n}`) ? args[args.indexOf(`--${n}`) + 1] : d);
  const options = { web: path.resolve(option('web', 'build-web/site')), native: path.resolve(option('native', 'build')) };
  const out = path.resolve(option('out', '/tmp/zelbydog-page-shots'));
  fs.mkdirSync(out, { recursive: true });
  // Tickets deal the recorded game's seed, and runs need not take real time,
  // so the tables can hold a few runs of it.
  const board = await startBoard({ ...options, boardArguments: ['--ticket-seeds', '31', '--real-time-scale', '0'] });
  const browser = await launchChromium(findChromium());
  try {
    addGameOverScript(board);
    await fillTables(board);
    const ticket = await (await fetch(new URL('api/v1/tickets', board.url), { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: '{}' })).json();
    for (const screen of screens) {
      const { name, ...device } = screen;
      const context = await browser.newContext(device);
      const page = await context.newPage();
      await page.goto(board.url);
      await page.waitForFunction(() => window.zelbydog.framesRun > 60);
      await page.screenshot({ path: path.join(out, `${name}-menu.png`) });
      await page.goto(`${board.url}?script=scripts/lost.txt&ticket=${ticket.ticket}&frames=${gameOverFrames}`);
      await page.waitForFunction(() => window.zelbydog.finished, null, { timeout: 60000 });
      await page.waitForTimeout(300);
      await page.screenshot({ path: path.join(out, `${name}-game-over.png`) });
      // Below the game, the panel is a scroll away.
      if (await page.evaluate(() => document.body.classList.contains('board-below'))) {
        await page.evaluate(() => document.getElementById('board').scrollIntoView({ block: 'end' }));
        await page.screenshot({ path: path.join(out, `${name}-game-over-panel.png`) });
      }
      await context.close();
    }
  } finally {
    await browser.close();
    await board.stop();
  }
  console.log(`screenshots in ${out}`);
}

if (process.argv[1] && path.resolve(process.argv[1]) === path.resolve(new URL(import.meta.url).pathname)) await main();
