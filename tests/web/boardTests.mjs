// The world board from the page: a page without a board shows no panel and
// asks for no ticket.
import { assert, watchedPage } from './support.mjs';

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

export default [
  { name: 'world board: without a board the page shows no panel and takes no ticket', run: noBoardNoPanel },
];
