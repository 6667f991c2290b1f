// The browser edition's tests, in Debian's Chromium: node run.mjs --web
// build-web/site --native build. Prints one line a test, then "N passed, N failed".
import fs from 'node:fs';

import { findChromium, launchChromium, readArguments, scratchScripts, serveBuild, stopServer } from './support.mjs';
import boardTests from './boardTests.mjs';
import gamepadTests from './gamepadTests.mjs';
import hardeningTests from './hardeningTests.mjs';
import lifecycleTests from './lifecycleTests.mjs';
import pacingTests from './pacingTests.mjs';
import pageFaultTests from './pageFaultTests.mjs';
import pageTests from './pageTests.mjs';
import pictureTests from './pictureTests.mjs';
import scoreFileTests from './scoreFileTests.mjs';
import serverTests from './serverTests.mjs';
import siteTests from './siteTests.mjs';
import soundTests from './soundTests.mjs';
import touchTests from './touchTests.mjs';
import updateTests from './updateTests.mjs';

const options = readArguments(process.argv.slice(2));
const chromiumPath = findChromium();
if (!chromiumPath) {
  console.log('SKIPPED: the browser tests need Debian\'s chromium on PATH (apt-get install chromium)');
  process.exit(0);
}

// Slow tests first, so they overlap the rest; a few at once, each in its own
// browser context (its own window and storage).
const tests = [...boardTests, ...pictureTests, ...touchTests, ...soundTests, ...lifecycleTests, ...hardeningTests, ...pageFaultTests, ...pageTests,
  ...pacingTests, ...gamepadTests, ...scoreFileTests,
  ...serverTests, ...siteTests,
  ...updateTests]
  .filter((t) => t.name.includes(options.only))
  .sort((a, b) => (b.slow ? 1 : 0) - (a.slow ? 1 : 0));
const browser = await launchChromium(chromiumPath);
const { server, url } = await serveBuild(options.web);
let passed = 0, failed = 0, next = 0;

async function worker() {
  while (next < tests.length) {
    const test = tests[next++];
    const began = Date.now();
    try {
      await test.run({ browser, url, options });
      ++passed;
      console.log(`ok    ${test.name} (${((Date.now() - began) / 1000).toFixed(1)} s)`);
    } catch (error) {
      ++failed;
      console.log(`FAIL  ${test.name}\n      ${String(error.stack || error).split('\n').join('\n      ')}`);
    }
  }
}

await Promise.all(Array.from({ length: 4 }, worker));
await browser.close();
await stopServer(server);
fs.rmSync(scratchScripts, { recursive: true, force: true });
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
