// A real zelbydog-board for a test: SQLite in a scratch folder, serving a
// scratch copy of the staged site (plus the scripts the test plays, under
// scripts/) on 127.0.0.1 at a port it finds free. Everything goes when it stops.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

// The staged site, whole, with a folder for the scripts a test plays.
function copySite(site, to) {
  fs.cpSync(site, to, { recursive: true });
  fs.mkdirSync(path.join(to, 'scripts'), { recursive: true });
}

// The board picks a free port itself and says which on its first line.
function launch(options, scratch) {
  const board = spawn(path.join(options.native, 'zelbydog-board'), [
    '--listen', '127.0.0.1:0', '--database', path.join(scratch, 'board.sqlite'), '--quiet',
    '--web', path.join(scratch, 'web'), '--headless', path.join(options.native, 'zelbydog-headless'),
    '--game-data', options.native, ...(options.boardArguments || []),
  ], { stdio: ['ignore', 'pipe', 'pipe'] });
  return new Promise((resolve, reject) => {
    let said = '', log = '';
    const timer = setTimeout(() => fail('did not say where it listens within 10 s'), 10000);
    const fail = (why) => {
      clearTimeout(timer);
      board.kill('SIGKILL');
      reject(new Error(`zelbydog-board ${why}: ${log}`));
    };
    board.stderr.on('data', (chunk) => { log += chunk; });
    board.on('exit', (code) => fail(`ended with ${code}`));
    board.stdout.on('data', (chunk) => {
      said += chunk;
      const found = /serving (http:\/\/127\.0\.0\.1:\d+\/)/.exec(said);
      if (!found) return;
      clearTimeout(timer);
      board.removeAllListeners('exit');
      resolve({ process: board, url: found[1] });
    });
  });
}

function sleep(ms) { return new Promise((resolve) => setTimeout(resolve, ms)); }

export async function startBoard(options) {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'zelbydog-board-test-'));
  copySite(options.web, path.join(scratch, 'web'));
  let running;
  try {
    running = await launch(options, scratch);
  } catch (error) {
    fs.rmSync(scratch, { recursive: true, force: true });
    throw error;
  }
  return {
    url: running.url,
    addScript(name, lines) {
      fs.writeFileSync(path.join(scratch, 'web', 'scripts', name), lines.join('\n') + '\n');
    },
    async stop() {
      const ended = new Promise((resolve) => running.process.once('exit', resolve));
      running.process.kill('SIGTERM');
      await Promise.race([ended, sleep(5000)]);
      if (running.process.exitCode === null) running.process.kill('SIGKILL');
      fs.rmSync(scratch, { recursive: true, force: true });
    },
  };
}
