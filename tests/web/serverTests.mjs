// The dev server itself: it serves what is inside its folders and nothing
// beside them.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

import { startServer } from '../../tools/webServer/server.mjs';
import { stopServer } from './support.mjs';

// The status of a request sent exactly as written (fetch would tidy the path).
function statusOf(port, rawPath) {
  return new Promise((resolve, reject) => {
    http.get({ host: '127.0.0.1', port, path: rawPath }, (response) => {
      response.resume();
      resolve(response.statusCode);
    }).on('error', reject);
  });
}

// The headers of a request.
function headersOf(port, rawPath) {
  return new Promise((resolve, reject) => {
    http.get({ host: '127.0.0.1', port, path: rawPath }, (response) => {
      response.resume();
      resolve(response.headers);
    }).on('error', reject);
  });
}

export default [
  {
    name: 'the served page is cross-origin isolated, so its clock is fine-grained',
    async run({ browser, url }) {
      const port = new URL(url).port;
      for (const file of ['/', '/zelbydog.wasm', '/sw.js', '/missing.txt']) {
        const headers = await headersOf(port, file);
        assert.equal(headers['cross-origin-opener-policy'], 'same-origin', file);
        assert.equal(headers['cross-origin-embedder-policy'], 'require-corp', file);
      }
      const context = await browser.newContext();
      try {
        const page = await context.newPage();
        await page.goto(url);
        await page.waitForFunction(() => window.zelbydog.framesRun >= 1);
        const seen = await page.evaluate(() => {
          // The smallest step of the clock over many readings.
          let step = Infinity;
          for (let i = 0, last = performance.now(); i < 200000 && step > 0.005; ++i) {
            const now = performance.now();
            if (now > last) step = Math.min(step, now - last);
            last = now;
          }
          return { isolated: window.crossOriginIsolated, step };
        });
        assert.ok(seen.isolated, 'window.crossOriginIsolated is false');
        assert.ok(seen.step <= 0.02, `performance.now() moves in steps of ${seen.step} ms`);
      } finally {
        await context.close();
      }
    },
  },
  {
    name: 'the dev server keeps out of sibling folders that share its folder\'s name',
    async run() {
      const root = fs.mkdtempSync(path.join(os.tmpdir(), 'zelbydog-server-'));
      try {
        fs.mkdirSync(path.join(root, 'site'));
        fs.mkdirSync(path.join(root, 'site-secret'));
        fs.writeFileSync(path.join(root, 'site', 'index.html'), 'page');
        fs.writeFileSync(path.join(root, 'site-secret', 'key.txt'), 'secret');
        const { server, port } = await startServer([['/', path.join(root, 'site')]], 8176 + 300);
        try {
          assert.equal(await statusOf(port, '/index.html'), 200);
          for (const sneaky of ['/..%2fsite-secret/key.txt', '/%2e%2e%2fsite-secret%2fkey.txt', '/..%2f..%2fetc%2fpasswd']) {
            assert.equal(await statusOf(port, sneaky), 404, sneaky);
          }
        } finally {
          await stopServer(server);
        }
      } finally {
        fs.rmSync(root, { recursive: true, force: true });
      }
    },
  },
];
