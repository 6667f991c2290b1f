// The service worker and new builds: a first visit fetches each file once,
// and a new build reaches a returning player behind hosting that lets the
// browser keep old copies (max-age, or only a Last-Modified date), announced
// on the page and taken with its button or at the next start.
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { assert, pressUntil, serveBuild, startPlaying, stopServer, watchedPage } from './support.mjs';

const listed = /\['\.\/([^']*)', '([0-9a-f]{64})'\]/g;

// The files the service worker lists, as their server paths ('/' for the page).
function listedFiles(dir) {
  return [...fs.readFileSync(path.join(dir, 'sw.js'), 'utf8').matchAll(listed)].map((m) => '/' + m[1]);
}

// A copy of the build's served files, dated a day back as files on a real
// host are (a browser may then keep a Last-Modified file for hours).
function copyBuild(webDir) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zelbydog-web-build-'));
  const dayAgo = new Date(Date.now() - 24 * 3600 * 1000);
  // api/v1/ is where a plain host says there is no world board.
  const served = [...listedFiles(webDir).map((p) => (p === '/' ? 'index.html' : p.slice(1))), 'sw.js', 'api/v1/index.html'];
  for (const file of served) {
    fs.mkdirSync(path.dirname(path.join(dir, file)), { recursive: true });
    fs.copyFileSync(path.join(webDir, file), path.join(dir, file));
    fs.utimesSync(path.join(dir, file), dayAgo, dayAgo);
  }
  return dir;
}

const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');

// The next build: a page that says so, and a service worker that knows it.
function publishNextBuild(dir) {
  const page = path.join(dir, 'index.html'), worker = path.join(dir, 'sw.js');
  const before = fs.readFileSync(page);
  const after = Buffer.from(before.toString('utf8').replace('<head>', '<head>\n<meta name="build" content="next">'));
  fs.writeFileSync(page, after);
  fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8')
    .replace(sha256(before), sha256(after))
    .replace(/const CACHE = 'zelbydog-([0-9a-f]+)'/, "const CACHE = 'zelbydog-$1next'"));
}

const isNextBuild = (page) => page.evaluate(() => document.querySelector('meta[name=build]') !== null);

async function waitUntilCached(page, files) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(async (count) => {
    const names = await caches.keys();
    return names.length === 1 && (await (await caches.open(names[0])).keys()).length === count;
  }, files + 1, { timeout: 60000, polling: 200 });  // the page is kept under two addresses
}

// The player closes the game and starts it again. The waiting worker takes
// over once the browser has let go of the last page, which a busy machine may
// do a moment after the page closed: a start that still met the old build is
// closed and made again, until half a minute has passed (on two busy cores
// the browser may take seconds to let go).
const letGoMs = 30000;
async function nextStart(context, page, url) {
  await page.close();
  const closed = Date.now();
  for (let attempt = 1; ; ++attempt) {
    await new Promise((resolve) => setTimeout(resolve, 250 * attempt));
    page = await watchedPage(context);
    await page.goto(url);
    await page.waitForFunction(() => window.zelbydog.ready);
    if (Date.now() - closed > letGoMs || await isNextBuild(page)) return page;
    await page.close();
  }
}

// A reload would lose the game: during one the notice only says the update
// will be offered, and nothing reloads; back at the menu the button is there.
async function offeredOnlyBetweenGames(page) {
  const notice = () => page.evaluate(() => [document.getElementById('notice-text').textContent,
    document.getElementById('notice-action').hidden]);
  await page.evaluate(() => { window.sameDocument = true; });
  await startPlaying(page);
  const inGame = await notice();
  await page.waitForFunction((n) => window.zelbydog.framesRun > n, await page.evaluate(() => window.zelbydog.framesRun + 30));
  const stayed = await page.evaluate(() => window.sameDocument === true && !document.querySelector('meta[name=build]'));
  await pressUntil(page, 'Escape', 'Menu');
  const atMenu = await notice();
  assert(/offered after this game/.test(inGame[0]) && inGame[1] && stayed,
    `in a game the notice said ${JSON.stringify(inGame)}; the page ${stayed ? 'stayed' : 'reloaded'}`);
  assert(atMenu[0] === 'A new version is ready.' && !atMenu[1], `back at the menu: ${JSON.stringify(atMenu)}`);
}

async function updateArrives({ browser, options }, { caching, take, betweenGames }) {
  const dir = copyBuild(options.web);
  const files = listedFiles(dir);
  const downloads = {};
  const onResponse = (p, status) => { if (status === 200) downloads[p] = (downloads[p] || 0) + 1; };
  const { server, url } = await serveBuild(dir, { caching, onResponse });
  const context = await browser.newContext();
  try {
    let page = await watchedPage(context);
    await page.goto(url);
    await page.waitForFunction(() => window.zelbydog.ready);
    await waitUntilCached(page, files.length);
    const twice = files.filter((f) => downloads[f] !== 1).map((f) => `${f} ${downloads[f] || 0} times`);
    assert(twice.length === 0, `the first visit downloaded ${twice.join(', ')}`);

    publishNextBuild(dir);
    await page.reload();
    await page.waitForFunction(() => window.zelbydog.ready);
    // The new build is fetched whole before it is offered: on two busy cores, a while.
    await page.waitForSelector('#notice-action:not([hidden])', { timeout: 60000 });
    const notice = await page.evaluate(() => [document.getElementById('notice-text').textContent,
      document.getElementById('notice-action').textContent]);
    assert(notice[0] === 'A new version is ready.' && notice[1] === 'Update', `the notice: ${notice}`);
    assert(!await isNextBuild(page), 'the new build took over by itself while the old one played');
    if (betweenGames) await offeredOnlyBetweenGames(page);

    if (take === 'button') {
      await Promise.all([page.waitForEvent('load'), page.click('#notice-action')]);
    } else {
      page = await nextStart(context, page, url);
    }
    await page.waitForFunction(() => window.zelbydog.ready);
    assert(await isNextBuild(page), `after the ${take} the page is still the old build`);
    const names = await page.evaluate(() => caches.keys());
    assert(names.length === 1 && names[0].endsWith('next'), `caches after the update: ${names}`);
    assert(page.problems.length === 0, page.problems.join('\n'));
  } finally {
    await context.close();
    await stopServer(server);
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

const cases = [
  { caching: 'no-cache', take: 'button', betweenGames: true },
  { caching: 'max-age', take: 'button' },
  { caching: 'max-age', take: 'next start' },
  { caching: 'last-modified', take: 'button' },
  { caching: 'last-modified', take: 'next start' },
];

export default cases.map((c) => ({
  name: `behind a ${c.caching} server the first visit fetches each file once, and a new build is taken at the ${c.take}` +
    (c.betweenGames ? ', offered only between games' : ''),
  run: (context) => updateArrives(context, c),
}));
