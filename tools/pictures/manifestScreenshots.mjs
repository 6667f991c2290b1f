// node manifestScreenshots.mjs MENU.png PLAY.png OUT_FOLDER
// The install manifest's screenshots, from two of the game's own headless
// screenshots (176 x 220), each pixel made a square of pixels: both pictures
// narrow, and one wide, side by side on the page's ground. Install dialogs
// take screenshots of at least 320 pixels a side.
import path from 'node:path';

import { readPng, writePng } from './png.mjs';

const scale = 2, ground = [0x1d, 0x1a, 0x2b], margin = 48;

function scaled({ width, height, rgb }) {
  const out = { width: width * scale, height: height * scale, rgb: Buffer.alloc(width * height * scale * scale * 3) };
  for (let y = 0; y < out.height; ++y) {
    for (let x = 0; x < out.width; ++x) {
      rgb.copy(out.rgb, (y * out.width + x) * 3, ((y / scale | 0) * width + (x / scale | 0)) * 3,
        ((y / scale | 0) * width + (x / scale | 0)) * 3 + 3);
    }
  }
  return out;
}

// The pictures in a row, `margin` apart and from the edges, on the ground.
function sideBySide(pictures) {
  const height = pictures[0].height + 2 * margin;
  const width = pictures.reduce((sum, p) => sum + p.width + margin, margin);
  const out = { width, height, rgb: Buffer.alloc(width * height * 3) };
  for (let i = 0; i < width * height; ++i) out.rgb.set(ground, i * 3);
  let left = margin;
  for (const p of pictures) {
    for (let y = 0; y < p.height; ++y) p.rgb.copy(out.rgb, ((y + margin) * width + left) * 3, y * p.width * 3, (y + 1) * p.width * 3);
    left += p.width + margin;
  }
  return out;
}

const [menuFile, playFile, outDir] = process.argv.slice(2);
if (!outDir) {
  console.error('usage: node manifestScreenshots.mjs MENU.png PLAY.png OUT_FOLDER');
  process.exit(2);
}
const menu = scaled(readPng(menuFile)), play = scaled(readPng(playFile));
writePng(path.join(outDir, 'screenshot-menu.png'), menu);
writePng(path.join(outDir, 'screenshot-play.png'), play);
writePng(path.join(outDir, 'screenshot-wide.png'), sideBySide([menu, play]));
