// The canvas: the module widens each picture to RGBA bytes in its own memory
// (webDisplay.cpp), and one ImageData lies over them, put on the canvas at the
// next animation frame (the latest picture, should two come before it). The
// ImageData is made again only if the module's memory grew (a new buffer).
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

  present: function (buffer, address, widenMs) {
    if (!this.context) return;
    var self = this;
    window.zelbydog.presentMs += widenMs;
    window.zelbydog.widenMs += widenMs;
    this.address = address;
    this.lieOver(buffer, address);
    if (this.pending) return;
    this.pending = true;
    requestAnimationFrame(function () { self.show(); });
  },

  // Also called when the game stops, so its last picture is on the canvas at once.
  show: function () {
    if (!this.pending) return;
    this.pending = false;
    var began = performance.now();
    // The memory may have grown since the picture was made.
    this.lieOver(HEAPU8.buffer, this.address);
    this.context.putImageData(this.image, 0, 0);
    window.zelbydog.presentMs += performance.now() - began;
    window.zelbydog.picturesShown++;
  },
};
