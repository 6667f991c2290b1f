// The canvas: at the next animation frame after a picture came (the latest,
// should two come before it) the module widens display memory to RGBA bytes
// in its own memory (webDisplay.cpp), and one ImageData lying over them is put
// on the canvas. The ImageData is made again only if the module's memory grew
// (a new buffer).
var zdDisplay = {
  context: null,
  image: null,
  pending: false,  // a picture waits for the next animation frame

  open: function () {
    var canvas = document.getElementById('screen');
    if (!canvas || !canvas.getContext) return false;
    this.context = canvas.getContext('2d', { alpha: false });
    return !!this.context;
  },

  // Over the pixels at `address` in `buffer`, the module's memory now.
  lieOver: function (buffer, address) {
    if (!this.image || this.image.data.buffer !== buffer || this.image.data.byteOffset !== address) {
      this.image = new ImageData(new Uint8ClampedArray(buffer, address, 176 * 220 * 4), 176, 220);
    }
  },

  present: function () {
    if (!this.context || this.pending) return;
    var self = this;
    this.pending = true;
    requestAnimationFrame(function () { self.show(); });
  },

  // Also called when the game stops, so its last picture is on the canvas at once.
  show: function () {
    if (!this.pending) return;
    this.pending = false;
    var state = window.zelbydog, began = performance.now();
    var address = Module._zdWidenPicture();
    var widened = performance.now();
    this.lieOver(HEAPU8.buffer, address);
    this.context.putImageData(this.image, 0, 0);
    state.widenMs += widened - began;
    state.presentMs += performance.now() - began;
    state.picturesShown++;
  },
};
