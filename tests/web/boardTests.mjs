// The world board from the page, against a real zelbydog-board on SQLite: a
// scripted game played on the page, sent, ranked with the score the headless
// runner gives the same recording, and watched to a canvas that equals the
// headless screenshot; a run the board refuses shows its reason; a page
// without a board shows no panel and asks for no ticket.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';

import { startBoard } from './boardService.mjs';
import { chaseScript } from './chaseScript.mjs';
import { assert, canvasRgb, firstDifference, pressUntil, runHeadless, sourceDir, startPlaying, watchedPage } from './support.mjs';
import { copyGameFiles } from './gameFiles.mjs';

// The best game that ended out of energy, as --games counts it: {score, startFrame}.
function headlessBestGame(native, recording) {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'zelbydog-games-'));
  try {
    copyGameFiles(native, scratch);
    fs.writeFileSync(path.join(scratch, 'run.txt'), recording);
    const games = JSON.parse(execFileSync(path.join(native, 'zelbydog-headless'),
      ['--data', scratch, '--input', path.join(scratch, 'run.txt'), '--games', '-']).toString()).games;
    const ended = games.filter((g) => g.end === 'energy').sort((a, b) => b.score - a.score);
    return ended.length ? ended[0] : null;
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

async function api(board, method, route, body) {
  const response = await fetch(new URL(`api/v1/${route}`, board.url), {
    method, headers: body ? { 'Content-Type': 'application/json' } : {}, body: body ? JSON.stringify(body) : undefined,
  });
  const text = await response.text();
  return { status: response.status, text, body: /json/.test(response.headers.get('content-type') || '') ? JSON.parse(text) : null };
}

// Sends the game the page offers, with the keyboard only, and waits for the
// board's verdict on the page: with the name filed in the game, or typed into
// the field when the game filed none.
async function sendFromThePage(page, { filed, typed }) {
  await page.waitForSelector('#board-name', { timeout: 90000 });
  if (filed) await page.waitForFunction((n) => document.getElementById('board-name').value === n, filed, { timeout: 90000 });
  const before = await page.evaluate(() => zdBoard.recorded);
  await page.focus('#board-name');
  if (typed) {
    await page.keyboard.press('Control+A');
    await page.keyboard.type(typed);
  }
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => /rank \d+|Not ranked|Not sent/.test(document.getElementById('board-send-status').textContent),
    null, { timeout: 60000, polling: 200 });
  const after = await page.evaluate(() => zdBoard.recorded);
  assert(after.startsWith(before), 'keys typed in the name field reached the game');
  return page.evaluate(() => ({
    said: document.getElementById('board-send-status').textContent,
    runs: JSON.parse(localStorage.getItem('zelbydog-board-runs') || '[]'),
  }));
}

// Played on the page with a ticket from the board, sent, ranked with the
// headless runner's score, listed with Watch, and watched at 4x to the same
// last picture as headless.
async function playSendAndWatch({ browser, options }) {
  const board = await startBoard(options);
  const context = await browser.newContext({ permissions: ['clipboard-read', 'clipboard-write'] });
  try {
    const ticket = (await api(board, 'POST', 'tickets', {})).body;
    const plan = await chaseScript({ headless: path.join(options.native, 'zelbydog-headless'), dataDir: options.native, seed: ticket.seed });
    board.addScript('chase.txt', plan.lines);
    const page = await watchedPage(context);
    const bodies = [];
    page.on('request', (r) => { if (r.method() === 'POST' && r.url().endsWith('/api/v1/runs')) bodies.push(r.postDataJSON()); });
    await page.goto(`${board.url}?script=scripts/chase.txt&seed=${ticket.seed}&ticket=${ticket.ticket}`);
    const sent = await sendFromThePage(page, { filed: 'Rex' });
    const shown = /rank (\d+) with (\d+)/.exec(sent.said);
    assert(shown, `the page says: ${sent.said}`);
    const id = sent.runs[0].id;
    const run = (await api(board, 'GET', `runs/${id}`)).body;
    const recording = (await api(board, 'GET', `runs/${id}/recording`)).text;
    const best = headlessBestGame(options.native, recording), replayed = best.score;
    // The run names the game offered by its first frame, as --games counts it.
    assert(bodies.length === 1 && bodies[0].game === best.startFrame,
      `the page sent game ${bodies.map((b) => b.game)}; --games starts it at ${best.startFrame}`);
    // Then the board shows the runs around it, the player's own marked, and
    // a link to it can be shared (copied, where the browser has no sharing).
    await page.waitForFunction((want) => {
      const own = document.querySelector('#board-table tr.board-own a');
      return own && own.getAttribute('href') === want;
    }, `?run=${id}`, { timeout: 10000 });
    await page.click('#board-offer .board-share');
    await page.waitForFunction(() => /Link copied/.test(document.querySelector('#board-offer .board-share-line').textContent));
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    assert(copied === `${board.url}?run=${id}`, `the link copied: ${copied}`);
    assert(run.status === 'accepted' && run.score === replayed && Number(shown[2]) === replayed && run.name === 'Rex',
      `the board ranked ${JSON.stringify(run)}, the page showed "${sent.said}", headless --games gives ${replayed}`);

    // Each view lists it first, with Watch: all time, this week, and the
    // runs sent from this browser.
    const listings = [];
    for (const view of ['week', 'mine', 'all']) {
      await page.click(`#board-tables [data-view=${view}]`);
      await page.waitForFunction((want) => {
        const first = document.querySelector('#board-table tbody tr');
        return first && first.querySelector('a') && first.querySelector('a').getAttribute('href') === want &&
          document.getElementById('board-table-status').textContent === '';
      }, `?run=${id}`, { timeout: 10000 }).catch(() => {});
      listings.push(await page.evaluate(() => {
        const first = document.querySelector('#board-table tbody tr');
        return first ? `${first.className} ${first.textContent} -> ${first.querySelector('a') && first.querySelector('a').getAttribute('href')}` : 'nothing';
      }));
    }
    assert(listings.every((l) => l.startsWith('board-own ') && l.endsWith(`-> ?run=${id}`) && l.includes('Rex') &&
      l.includes(String(replayed))),
      `the views list: ${listings.join(' | ')}`);
    const listed = `?run=${id}`;
    // The player's table as a plain visit reads it (a scripted game keeps its own).
    const storedTable = () => Array.from(FS.readFile('/zelbydog-save/highscore.dat'));
    await page.close();
    const plain = await watchedPage(context);
    await plain.goto(board.url);
    await plain.waitForFunction(() => window.zelbydog.ready);
    const tableBefore = await plain.evaluate(storedTable);
    await plain.close();

    const watch = await watchedPage(context);
    await watch.goto(`${board.url}${listed}`);
    await watch.waitForFunction(() => window.zelbydog.ready);
    // Whose run, what score, and a way back to a game of one's own.
    const watchPage = await watch.evaluate(() => [document.querySelector('#board-watch .board-title').textContent,
      document.querySelector('#board-watch .board-play').getAttribute('href'),
      !!document.querySelector('#board-watch .board-share')]);
    assert(watchPage[0] === `Watching Rex's run of ${replayed}` && watchPage[1] === './' && watchPage[2],
      `the watch page: ${watchPage}`);
    await watch.click('#board-watch [data-speed="4"]');
    await watch.waitForFunction(() => window.zelbydog.finished, null, { timeout: 60000, polling: 100 });
    const frames = Number(/^frames (\d+)$/m.exec(recording)[1]);
    const watched = await watch.evaluate(() => [window.zelbydog.framesRun, document.getElementById('board-frame').textContent]);
    await watch.waitForFunction(() => /ended/.test(document.getElementById('board-frame').textContent));
    const headless = runHeadless(options.native, { played: recording.trimEnd().split('\n'), frames });
    const difference = firstDifference(await canvasRgb(watch), headless.rgb);
    assert(watched[0] === frames && difference === null, `watched ${watched[0]} of ${frames} frames: ${difference}`);
    await watch.close();
    // The watched game filed its name in a table of its own: the player's
    // stored one is as it was. Opened plainly, the page takes a ticket of its
    // own and deals that ticket's seed.
    const again = await watchedPage(context);
    await again.goto(board.url);
    await again.waitForFunction(() => window.zelbydog.ready);
    const tableAfter = await again.evaluate(storedTable);
    assert(JSON.stringify(tableAfter) === JSON.stringify(tableBefore), 'watching changed the player\'s stored table');
    const dealt = await again.evaluate(() => [zdBoard.ticket && zdBoard.ticket.seed, /^seed (\d+)$/m.exec(zdBoard.recording())[1]]);
    assert(typeof dealt[0] === 'number' && String(dealt[0]) === dealt[1] && dealt[0] !== ticket.seed,
      `the page's own ticket has seed ${dealt[0]}; its game deals ${dealt[1]}`);
    const problems = [...page.problems, ...watch.problems, ...again.problems];
    assert(problems.length === 0, problems.join('\n'));
  } finally {
    await context.close();
    await board.stop();
  }
}

// A recorded game sent with a ticket whose seed it does not have: the board
// refuses it and the page says why.
async function refusalShowsItsReason({ browser, options }) {
  const board = await startBoard(options);
  const context = await browser.newContext();
  try {
    const ticket = (await api(board, 'POST', 'tickets', {})).body;
    const script = fs.readFileSync(path.join(sourceDir, 'tests/replays/gameOverNameEntry.txt'), 'utf8').split('\n');
    board.addScript('lost.txt', script);
    const page = await watchedPage(context);
    // The board's database fails twice (503 with Retry-After), then the run
    // goes through to the real board: the page waited, said so, and sent it again.
    let failures = 2;
    await page.route('**/api/v1/runs', (route) => (route.request().method() === 'POST' && failures-- > 0
      ? route.fulfill({ status: 503, headers: { 'Retry-After': '1', 'Content-Type': 'application/json' },
        body: JSON.stringify({ error: 'database', reason: 'the database is not answering' }) })
      : route.continue()));
    await page.goto(`${board.url}?script=scripts/lost.txt&ticket=${ticket.ticket}`);
    await page.waitForSelector('#board-name', { timeout: 90000 });
    await page.evaluate(() => {
      window.saidWhileSending = [];
      new MutationObserver(() => window.saidWhileSending.push(document.getElementById('board-send-status').textContent))
        .observe(document.getElementById('board-offer'), { subtree: true, childList: true, characterData: true });
    });
    const sent = await sendFromThePage(page, { typed: 'Rex' });
    assert(/^Not ranked: .*seed/.test(sent.said), `the page says: ${sent.said}`);
    const said = await page.evaluate(() => window.saidWhileSending);
    assert(failures < 0 && said.some((s) => /cannot store runs just now; your run waits here/.test(s)),
      `while the board could not store it the page said: ${[...new Set(said)].join(' | ')}`);
    const problems = page.problems.filter((p) => !/^HTTP 503: .*\/api\/v1\/runs$|^console: .* status of 503/.test(p));
    assert(problems.length === 0, problems.join('\n'));
  } finally {
    await context.close();
    await board.stop();
  }
}

// Opened offline, a page a board served before shows its panel, with the
// player's best, and says plainly, before any game, that games played now
// cannot be ranked.
async function offlineSaysWhy({ browser, options }) {
  const board = await startBoard(options);
  const context = await browser.newContext();
  try {
    const page = await watchedPage(context);
    await page.addInitScript(() => localStorage.setItem('zelbydog-best', JSON.stringify({ score: 2453, level: 2 })));
    const session = () => page.evaluate(() => document.getElementById('board-session').textContent);
    await page.goto(board.url);
    await page.waitForFunction(() => window.zelbydog.ready && document.getElementById('board-session').textContent);
    const online = await session();
    await page.evaluate(() => navigator.serviceWorker.ready);
    await context.setOffline(true);
    await page.reload();
    await page.waitForFunction(() => window.zelbydog.ready && document.getElementById('board-session'));
    const offline = await session();
    const best = await page.evaluate(() => document.getElementById('board-best').textContent);
    assert(best === 'Your best in this browser: 2453 (level 2)', `beside the board: "${best}"`);
    assert(/^Games you play now can go to the world board/.test(online) &&
      /cannot go to the world board: you are offline/.test(offline), `online: "${online}"; offline: "${offline}"`);
    assert(page.problems.length === 0, page.problems.join('\n'));
  } finally {
    await context.close();
    await board.stop();
  }
}

// A ticket that runs out (the board's tickets last 40 s here, the last 5 s
// of them its end) is said in the panel as its end nears and once it has
// come, before any game, whether the device's clock is right or a day off
// either way, as the board's clock has it. Its new ticket, a fresh start, is
// offered only between games: during one the notice only says it will be.
// The page records each thing the panel and the notice said, with whether a
// game was being played, paused, then; the order is checked from that record,
// so a slow machine changes only when each came, never what was seen.
const ticketSeconds = 40;

// Every change of the panel's line or the notice, from the page's first.
function recordWhatThePanelSays(offset) {
  const now = Date.now.bind(Date);
  Date.now = () => now() + offset;
  localStorage.setItem('zelbydog-pause-on-focus-loss', '0');
  window.panelSaid = [];
  const text = (id) => document.getElementById(id)?.textContent || '';
  const shown = (id) => document.getElementById(id) && !document.getElementById(id).hidden;
  new MutationObserver(() => {
    const said = {
      session: text('board-session'), notice: shown('notice') ? text('notice-text') : '',
      action: shown('notice-action') ? text('notice-action') : '',
      inGame: !!(window.zelbydog && window.zelbydog.playing), paused: typeof zdPause !== 'undefined' && zdPause.paused,
    };
    const last = window.panelSaid[window.panelSaid.length - 1];
    if (said.session && (!last || ['session', 'notice', 'action'].some((k) => said[k] !== last[k]))) window.panelSaid.push(said);
  }).observe(document, { subtree: true, childList: true, characterData: true, attributes: true, attributeFilter: ['hidden'] });
}

// The first thing said that matches, with the things said before it.
function firstSaid(lines, test) {
  const at = lines.findIndex(test);
  return { said: at < 0 ? null : lines[at], before: at < 0 ? lines : lines.slice(0, at) };
}

async function expiredTicketSaysWhy({ browser, options }) {
  const board = await startBoard({ ...options, boardArguments: ['--ticket-seconds', String(ticketSeconds)] });
  const devices = [{ clock: 'right', offsetMs: 0 }, { clock: 'a day ahead', offsetMs: 86400000 },
    { clock: 'a day behind', offsetMs: -86400000 }];
  const oneDevice = async ({ clock, offsetMs }) => {
    const context = await browser.newContext();
    try {
      const page = await watchedPage(context);
      await page.addInitScript(recordWhatThePanelSays, offsetMs);
      const panelSaid = () => page.evaluate(() => window.panelSaid);
      const untilSaid = (pattern) => page.waitForFunction((p) => window.panelSaid.some((s) => new RegExp(p).test(s.session)),
        pattern.source, { timeout: (ticketSeconds + 60) * 1000 });
      await page.goto(board.url);
      await page.waitForFunction(() => window.zelbydog.ready && window.zelbydog.framesRun > 5, null, { timeout: 60000 });
      const fresh = await page.evaluate(() => zdBoard.ticket && zdBoard.ticket.ticket);
      // Into a game, paused there (only P pauses here: pages of other tests
      // beside it may take the window's focus) so it cannot end while the ticket runs out.
      await startPlaying(page);
      await page.keyboard.press('KeyP');
      await page.waitForFunction(() => zdPause.paused);
      const pausedAfter = (await panelSaid()).length;
      await untilSaid(/ticket has run out/);
      await page.keyboard.press('KeyP');
      await pressUntil(page, 'Escape', 'Menu');
      const lines = await panelSaid();
      const seen = `${clock} clock: ${lines.map((s) => JSON.stringify(s)).join('\n  ')}`;
      const ending = firstSaid(lines, (s) => /runs out in a minute/.test(s.session));
      const runOut = firstSaid(lines, (s) => /ticket has run out/.test(s.session));
      const atMenu = lines[lines.length - 1];
      assert(ending.said, `the panel never said the ticket's end was near; ${seen}`);
      assert(ending.before.length >= pausedAfter, `the ticket's end came before the game was paused; ${seen}`);
      assert(ending.before.some((s) => /^Games you play now can go to the world board/.test(s.session) && s.notice === '') &&
        ending.before.every((s) => /^Asking the world board for a ticket|^Games you play now can go/.test(s.session)),
      `before the ticket's end: ${seen}`);
      assert(ending.said.paused && /a game that ends later cannot go/.test(ending.said.session) &&
        /runs out in a minute: a new one is offered after this game/.test(ending.said.notice) && ending.said.action === '',
      `in a game near the ticket's end: ${seen}`);
      assert(runOut.said && runOut.said.paused && /cannot go to the world board: this page's ticket has run out/.test(runOut.said.session) &&
        /offered after this game/.test(runOut.said.notice) && runOut.said.action === '', `in a game once it ran out: ${seen}`);
      assert(!atMenu.inGame && /ticket has run out/.test(atMenu.session) && atMenu.action === 'New ticket', `at the menu: ${seen}`);
      await Promise.all([page.waitForEvent('load'), page.click('#notice-action')]);
      await untilSaid(/^Games you play now can go/);
      const renewed = await page.evaluate(() => zdBoard.ticket && zdBoard.ticket.ticket);
      assert(renewed && fresh && renewed !== fresh, `${clock} clock, after "New ticket" the ticket is ${renewed}, before ${fresh}`);
      assert(page.problems.length === 0, page.problems.join('\n'));
    } finally {
      await context.close();
    }
  };
  try {
    await Promise.all(devices.map(oneDevice));
  } finally {
    await board.stop();
  }
}

// On a phone, the name filed on the game's own keyboard fills the panel's
// field; screen readers hear the screens and the score; Escape in the panel,
// and a tap on the picture, give the game its keys back.
async function phonePanelFollowsTheGame({ browser, options }) {
  const board = await startBoard(options);
  const context = await browser.newContext({ viewport: { width: 360, height: 740 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  try {
    const ticket = (await api(board, 'POST', 'tickets', {})).body;
    board.addScript('lost.txt', fs.readFileSync(path.join(sourceDir, 'tests/replays/gameOverNameEntry.txt'), 'utf8').split('\n'));
    const page = await watchedPage(context);
    // Each thing said to the live region (frames run back to back here, so
    // several come in one task).
    await page.addInitScript(() => {
      window.heard = [];
      let page;
      Object.defineProperty(window, 'zdPage', {
        get: () => page,
        set: (value) => {
          const announce = value.announce.bind(value);
          value.announce = (message) => { window.heard.push(message); announce(message); };
          page = value;
        },
      });
    });
    await page.goto(`${board.url}?script=scripts/lost.txt&ticket=${ticket.ticket}&timedemo`);
    await page.waitForFunction(() => window.zelbydog.screen === 'High scores' && document.getElementById('board-name'),
      null, { timeout: 60000 });
    const field = await page.evaluate(() => document.getElementById('board-name').value);
    const heard = [...new Set(await page.evaluate(() => window.heard))];
    assert(field === 'Rex', `the panel's field holds "${field}"`);
    for (const said of ['Playing', 'Game over: your score is 113.', 'New high score: type your name', 'High scores']) {
      assert(heard.includes(said), `screen readers heard: ${heard.join(' | ')}`);
    }
    const focused = () => page.evaluate(() => document.activeElement && document.activeElement.id);
    await page.focus('#board-name');
    await page.keyboard.press('Escape');
    const afterEscape = await focused();
    await page.focus('#board-name');
    await page.tap('#screen');
    const afterTap = await focused();
    assert(afterEscape === 'screen' && afterTap === 'screen', `focus after Escape: ${afterEscape}, after a tap: ${afterTap}`);
    assert(page.problems.length === 0, page.problems.join('\n'));
  } finally {
    await context.close();
    await board.stop();
  }
}

// Served without a board, the page takes no ticket and shows no panel.
async function noBoardNoPanel({ browser, url }) {
  const context = await browser.newContext();
  const page = await watchedPage(context);
  const asked = [];
  page.on('request', (request) => { if (request.url().includes('/api/v1/')) asked.push(`${request.method()} ${request.url()}`); });
  await page.goto(url);
  await page.waitForFunction(() => window.zelbydog.framesRun >= 5);
  const seen = await page.evaluate(() => [document.getElementById('board').hidden, zdBoard.ticket, zdBoard.rules]);
  await context.close();
  assert(seen[0] === true && seen[1] === null && seen[2] === null, `panel hidden, ticket, rules: ${JSON.stringify(seen)}`);
  assert(asked.length === 1 && asked[0].startsWith('GET '), `asked: ${asked}`);
  assert(page.problems.length === 0, page.problems.join('\n'));
}

// Sends the input-script `lines` (of seed 31, which the board must deal)
// through the API and waits until the board has ranked it.
async function rankedRun(board, name, lines) {
  const ticket = (await api(board, 'POST', 'tickets', {})).body;
  const recording = `version 2\nrules ${ticket.rules}\n${lines.join('\n')}\n`;
  const sent = await api(board, 'POST', 'runs', { ticket: ticket.ticket, name, recording });
  assert(sent.status === 202, `the board answered ${sent.status} ${sent.text}`);
  let run;
  for (let waited = 0; waited < 30000; waited += 100) {
    run = (await api(board, 'GET', `runs/${sent.body.id}`)).body;
    if (run.status !== 'pending') break;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  assert(run.status === 'accepted', `the run: ${JSON.stringify(run)}`);
  return { id: sent.body.id, recording };
}

// On a phone every target of the panel, and the notice's button, is at least
// 44 x 44 px, and every field's text at least 16 px, so that phones do not
// zoom: at a game over (the views' buttons, a Watch link, the name field and
// Send) and watching a run (its speeds, Play and Share).
async function panelTargetsFitAThumb({ browser, options }) {
  const board = await startBoard({ ...options, boardArguments: ['--ticket-seeds', '31', '--real-time-scale', '0'] });
  const context = await browser.newContext({ viewport: { width: 360, height: 740 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  const lost = fs.readFileSync(path.join(sourceDir, 'tests/replays/gameOverNameEntry.txt'), 'utf8').split('\n');
  const targets = (page) => page.evaluate(() => [...document.querySelectorAll('#board button, #board a, #board input, #notice button')]
    .filter((target) => target.getClientRects().length > 0)
    .map((target) => {
      const box = target.getBoundingClientRect();
      return { target: target.id || target.dataset.view || target.dataset.speed || target.textContent.trim(),
        width: box.width, height: box.height, text: parseFloat(getComputedStyle(target).fontSize), field: target.tagName === 'INPUT' };
    }));
  try {
    const { id } = await rankedRun(board, 'Ace', lost);
    board.addScript('lost.txt', lost);
    const ticket = (await api(board, 'POST', 'tickets', {})).body;
    const page = await watchedPage(context);
    await page.goto(`${board.url}?script=scripts/lost.txt&ticket=${ticket.ticket}&timedemo`);
    await page.waitForSelector('#board-name', { timeout: 60000 });
    await page.waitForSelector('#board-table .board-watch-link');
    const watch = await watchedPage(context);
    await watch.goto(`${board.url}?run=${id}`);
    await watch.waitForSelector('#board-watch .board-share');
    const measured = [...await targets(page), ...await targets(watch)];
    const names = measured.map((m) => m.target);
    for (const wanted of ['all', 'week', 'mine', 'Watch', 'board-name', 'Send score 113', 'notice-action', '0', '4', 'Play a game of your own', 'Share']) {
      assert(names.includes(wanted), `no ${wanted} among the targets: ${names.join(', ')}`);
    }
    const small = measured.filter((m) => m.width < 44 || m.height < 44 || (m.field && m.text < 16));
    assert(small.length === 0, `too small for a thumb: ${JSON.stringify(small)}`);
    assert(page.problems.length === 0 && watch.problems.length === 0, [...page.problems, ...watch.problems].join('\n'));
  } finally {
    await context.close();
    await board.stop();
  }
}

// A run recorded from a table of the player's own (the score does not beat
// its tenth entry, so the game goes straight to the table), sent through the
// API and watched: the page starts it from the table its recording names, so
// the table it shows is that one, as headless shows it.
async function watchedRunStartsFromItsTable({ browser, options }) {
  const board = await startBoard({ ...options, boardArguments: ['--ticket-seeds', '31', '--real-time-scale', '0'] });
  const context = await browser.newContext();
  try {
    const table = Buffer.alloc(200);
    for (let i = 0; i < 10; ++i) {
      table.write(`Ace ${i}`, i * 20, 'latin1');
      table.writeInt32LE(1000 - 50 * i, i * 20 + 12);
    }
    // The recorded lost game (113 points, lost at frame 706) while its table shows.
    const frames = 760;
    const lines = fs.readFileSync(path.join(sourceDir, 'tests/replays/gameOverNameEntry.txt'), 'utf8').split('\n')
      .filter((line) => !/^\d+ /.test(line) || parseInt(line, 10) < frames)
      .concat([`scores ${table.toString('hex')}`, `frames ${frames}`]);
    const { id, recording } = await rankedRun(board, 'Ace', lines);
    const watch = await watchedPage(context);
    await watch.goto(`${board.url}?run=${id}`);
    await watch.waitForFunction(() => window.zelbydog.ready);
    await watch.click('#board-watch [data-speed="4"]');
    await watch.waitForFunction(() => window.zelbydog.finished, null, { timeout: 60000, polling: 100 });
    const headless = runHeadless(options.native, { played: recording.trimEnd().split('\n'), frames });
    const difference = firstDifference(await canvasRgb(watch), headless.rgb);
    assert(difference === null, `the watched table differs from headless: ${difference}`);
    assert(watch.problems.length === 0, watch.problems.join('\n'));
  } finally {
    await context.close();
    await board.stop();
  }
}

export default [
  { name: 'world board: a game played on the page is ranked with the headless score and watched to the same picture', run: playSendAndWatch, slow: true },
  { name: 'world board: a run the board cannot store yet is sent again, and one it refuses shows its reason', run: refusalShowsItsReason, slow: true },
  { name: 'world board: a watched run starts from the table its recording names', run: watchedRunStartsFromItsTable },
  { name: 'world board: offline, a page a board served before says its games cannot be ranked', run: offlineSaysWhy },
  { name: 'world board: a ticket\'s end is said before the game by the board\'s clock; a new one only between games', run: expiredTicketSaysWhy, slow: true },
  { name: 'world board: on a phone the filed name fills the panel, screens are announced, Escape and a tap give keys back', run: phonePanelFollowsTheGame },
  { name: 'world board: without a board the page shows no panel and takes no ticket', run: noBoardNoPanel },
  { name: 'world board: on a phone every target of the panel is at least 44 px, and its field\'s text 16 px', run: panelTargetsFitAThumb },
];
