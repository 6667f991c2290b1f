// Lighthouse on the served build, phone and desktop presets, for ./dev
// web-figures: the four category scores, and what kept any below 100, on the
// page as the dev server serves it and as zelbydog-board does (compressed
// copies, its headers; the board of --native, default build/). Runs
// only where the lighthouse package is installed (tests/web's optional
// dependency: npm ci installs it, ./dev test leaves it out).
import fs from 'node:fs';
import path from 'node:path';

import { startBoard } from './boardService.mjs';
import { readArguments, findChromium, serveBuild, stopServer } from './support.mjs';

let lighthouse, chromeLauncher;
try {
  ({ default: lighthouse } = await import('lighthouse'));
  chromeLauncher = await import('chrome-launcher');
} catch {
  console.log('lighthouse: SKIPPED (the lighthouse package is not installed in tests/web: npm ci there installs it)');
  process.exit(0);
}

const options = readArguments(process.argv.slice(2));
const { server, url } = await serveBuild(options.web);
const board = fs.existsSync(path.join(options.native, 'zelbydog-board')) ? await startBoard(options) : null;
const servers = [{ name: 'dev server', url }, ...(board ? [{ name: 'board', url: board.url }] : [])];
const categories = ['performance', 'accessibility', 'best-practices', 'seo'];
const presets = [
  { name: 'phone', config: undefined },
  { name: 'desktop', config: (await import('lighthouse/core/config/desktop-config.js')).default },
];

let failed = false;
for (const { name: served, url: page } of servers) for (const preset of presets) {
  // A fresh profile each time: a first visit, nothing cached.
  const chrome = await chromeLauncher.launch({
    chromePath: findChromium(),
    chromeFlags: ['--headless=new', '--no-sandbox', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--disable-quic', '--no-first-run'],
  });
  try {
    const result = await lighthouse(page, { port: chrome.port, output: 'json', logLevel: 'error', onlyCategories: categories },
      preset.config);
    const lhr = result.lhr;
    const scores = categories.map((c) => `${c} ${Math.round(100 * lhr.categories[c].score)}`);
    console.log(`lighthouse ${lhr.lighthouseVersion}, ${served}, ${preset.name}: ${scores.join(', ')}`);
    for (const c of categories) {
      for (const ref of lhr.categories[c].auditRefs) {
        const audit = lhr.audits[ref.id];
        if (ref.weight > 0 && audit.score !== null && audit.score < 1) {
          console.log(`  ${c}: ${audit.id} ${audit.score} ${audit.displayValue || ''}`);
        }
      }
    }
    const m = (id) => lhr.audits[id].displayValue;
    console.log(`  FCP ${m('first-contentful-paint')}, LCP ${m('largest-contentful-paint')}, TBT ${m('total-blocking-time')}, ` +
      `CLS ${m('cumulative-layout-shift')}, SI ${m('speed-index')}`);
  } catch (error) {
    failed = true;
    console.log(`lighthouse, ${served}, ${preset.name}: FAILED ${error.message}`);
  } finally {
    await chrome.kill();
  }
}
await stopServer(server);
if (board) await board.stop();
process.exit(failed ? 1 : 0);
