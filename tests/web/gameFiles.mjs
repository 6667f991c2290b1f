// The game's own files of a native build: its pictures, fonts and sounds,
// never the player's (the score file, the screenshots folder beside it).
import fs from 'node:fs';
import path from 'node:path';

const gameFiles = [['Graph', /\.(tga|fnt)$/], ['Sound', /\.wav$/]];

export function copyGameFiles(nativeDir, to) {
  for (const [folder, pattern] of gameFiles) {
    fs.mkdirSync(path.join(to, folder), { recursive: true });
    for (const name of fs.readdirSync(path.join(nativeDir, folder))) {
      const from = path.join(nativeDir, folder, name);
      if (pattern.test(name) && fs.lstatSync(from).isFile()) fs.copyFileSync(from, path.join(to, folder, name));
    }
  }
}
