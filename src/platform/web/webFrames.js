// When frame turns run: a timer for the time the game asks for, never an
// animation frame, so the game's pace is the same on every display. A turn
// that falls due while the page is hidden or paused waits until it is shown
// and going again, and then runs at once: one late frame, as the phone did.
var zdFrames = {
  timer: null,
  waiting: false,  // a turn fell due that could not run

  // Deviation [web-hidden-tab]: a hidden page runs no frames.
  canRun: function () { return !document.hidden && !zdPause.paused; },

  turn: function () {
    this.timer = null;
    if (!this.canRun()) {
      this.waiting = true;
      return;
    }
    zdGamepads.poll();
    Module._zdFrameTurn();
  },

  schedule: function (ms) {
    var self = this;
    if (this.timer !== null) clearTimeout(this.timer);
    this.timer = setTimeout(function () { self.turn(); }, ms);
  },

  // The page is shown again, or the pause ended.
  resume: function () {
    if (!this.waiting || !this.canRun()) return;
    this.waiting = false;
    this.turn();
  },

  stop: function () {
    if (this.timer !== null) clearTimeout(this.timer);
    this.timer = null;
    this.waiting = false;
  },
};
