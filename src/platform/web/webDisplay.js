// The canvas: RGB565 pixels become RGBA through one table of all 65,536
// values, into one ImageData kept for the whole run, put on the canvas at the
// next animation frame (the latest picture, should two come before it).
var zdDisplay = {
  context: null,
  image: null,
  rgba: null,
  table: null,
  pending: false,  // a picture waits for the next animation frame

  // Each channel widened by repeating its high bits, as the headless
  // screenshots do, so the canvas and a screenshot agree pixel for pixel.
  makeTable: function () {
    var table = new Uint32Array(65536);
    for (var pixel = 0; pixel < 65536; ++pixel) {
      var r5 = (pixel >> 11) & 31, g6 = (pixel >> 5) & 63, b5 = pixel & 31;
      var r = (r5 << 3) | (r5 >> 2), g = (g6 << 2) | (g6 >> 4), b = (b5 << 3) | (b5 >> 2);
      // ImageData bytes are R, G, B, A; the view is little-endian.
      table[pixel] = (0xFF000000 | (b << 16) | (g << 8) | r) >>> 0;
    }
    return table;
  },

  open: function () {
    var canvas = document.getElementById('screen');
    if (!canvas || !canvas.getContext) return false;
    this.context = canvas.getContext('2d', { alpha: false });
    if (!this.context) return false;
    this.image = this.context.createImageData(176, 220);
    this.rgba = new Uint32Array(this.image.data.buffer);
    if (!this.table) this.table = this.makeTable();
    return true;
  },

  present: function (heap, first) {
    if (!this.image) return;
    var began = performance.now(), rgba = this.rgba, table = this.table, self = this;
    for (var i = 0; i < 38720; ++i) rgba[i] = table[heap[first + i]];
    window.zelbydog.presentMs += performance.now() - began;
    if (this.pending) return;
    this.pending = true;
    requestAnimationFrame(function () { self.show(); });
  },

  // Also called when the game stops, so its last picture is on the canvas at once.
  show: function () {
    if (!this.pending) return;
    this.pending = false;
    var began = performance.now();
    this.context.putImageData(this.image, 0, 0);
    window.zelbydog.presentMs += performance.now() - began;
    window.zelbydog.picturesShown++;
  },
};
