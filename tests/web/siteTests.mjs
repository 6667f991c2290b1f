// The staged site: every file the page, its manifest and its service worker
// name is served by the board byte for byte, and the folder holds nothing
// else, so no file of the build (its cache, its paths, its libraries) is ever
// a request away.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';

import { startBoard } from './boardService.mjs';

// What the page itself names: its links and scripts, and the manifest's pictures.
function namedByThePage(site) {
  const page = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  const named = [...page.matchAll(/(?:src|href)="([^"#?:]+)"/g)].map((m) => m[1]);
  const manifest = JSON.parse(fs.readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
  for (const picture of [...manifest.icons, ...manifest.screenshots]) named.push(picture.src);
  return named.map((name) => name.replace(/^\.\//, ''));
}

// The service worker's list, the page under './'.
function listedByTheWorker(site) {
  const worker = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
  return [...worker.matchAll(/\['\.\/([^']*)', '[0-9a-f]{64}'\]/g)].map((m) => m[1] || 'index.html');
}

function filesIn(folder, prefix = '') {
  return fs.readdirSync(folder, { withFileTypes: true }).flatMap((entry) => (entry.isDirectory()
    ? filesIn(path.join(folder, entry.name), `${prefix}${entry.name}/`)
    : [`${prefix}${entry.name}`]));
}

// What a build folder holds beside the site (and what a plain copy of it leaked).
const buildFiles = ['/CMakeCache.txt', '/build.ninja', '/compile_commands.json', '/libzd_core.a',
  '/cmake_install.cmake', '/CMakeFiles/', '/staging/Graph/font.tga', '/staging.stamp', '/site/index.html'];

export default [
  {
    name: 'the site holds exactly the files the page names, and the board serves each of them',
    async run({ url, options }) {
      const site = options.web;
      const listed = listedByTheWorker(site);
      for (const name of namedByThePage(site)) assert.ok(listed.includes(name), `the service worker misses ${name}`);
      // api/v1/ is where a plain host says there is no board.
      const expected = [...listed, 'sw.js', 'api/v1/index.html'].sort();
      assert.deepEqual(filesIn(site).filter((f) => !/\.(gz|br)$/.test(f)).sort(), expected);

      const board = await startBoard(options);
      try {
        for (const name of [...listed, 'sw.js']) {
          const response = await fetch(new URL(name, board.url));
          assert.equal(response.status, 200, name);
          assert.ok(Buffer.from(await response.arrayBuffer()).equals(fs.readFileSync(path.join(site, name))), name);
        }
        for (const server of [board.url, url]) {
          for (const name of buildFiles) {
            const response = await fetch(new URL(name, server));
            await response.arrayBuffer();
            assert.equal(response.status, 404, `${server} ${name}`);
          }
        }
      } finally {
        await board.stop();
      }
    },
  },
];
