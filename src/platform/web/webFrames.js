// When frame turns run: at the time the game asks for, never earlier, so the
// game's pace is the same on every display. Chromium holds the page's timers
// back for about 120 ms after a finger touches the screen, so once the touch
// controls are first touched three alarms ring for each turn, whichever comes
// first: the page's own timer, a worker's timer (its message is not held
// back), and the display's next frame (after a finger lifts, Chromium holds
// every other task until that frame). A turn that falls due while the page is
// hidden or paused waits until it is shown and going again, and then runs at
// once: one late frame, as the phone did.
var zdFrames = {
  timer: null,
  due: null,       // performance.now() when the asked-for turn falls due
  waiting: false,  // a turn fell due that could not run
  worker: null,
  displayFrame: 0,  // an animation frame asked for
  // A worker's timer may ring a little before the page's clock says the time
  // has come; the game itself waits for the rest.
  earlyMs: 2,

  // Deviation [web-hidden-tab]: a hidden page runs no frames.
  canRun: function () { return !document.hidden && !zdPause.paused; },

  turn: function () {
    if (this.timer !== null) clearTimeout(this.timer);
    this.timer = null;
    this.due = null;
    if (!this.canRun()) {
      this.waiting = true;
      return;
    }
    zdGamepads.poll();
    Module._zdFrameTurn();
    zdTouch.frameRan();
  },

  // The worker's alarm: only a turn that is due runs, so an alarm of a turn
  // asked for again, or one ringing against a clock of the tests' own, does nothing.
  alarm: function () {
    if (this.due !== null && performance.now() >= this.due - this.earlyMs) this.turn();
  },

  startWorker: function () {
    if (this.worker || !window.Worker || !window.Blob || !window.URL || !URL.createObjectURL) return;
    var self = this;
    var code = 'var t = null; onmessage = function (e) { clearTimeout(t);' +
      ' if (e.data >= 0) t = setTimeout(function () { postMessage(0); }, e.data); };';
    try {
      this.worker = new Worker(URL.createObjectURL(new Blob([code], { type: 'text/javascript' })));
      this.worker.onmessage = function () { self.alarm(); };
    } catch (e) {
      this.worker = null;  // the page's timer alone
      return;
    }
    // The turn already asked for, which this very touch may hold back.
    if (this.due === null) return;
    this.worker.postMessage(Math.max(0, this.due - performance.now()));
    this.watchDisplay();
  },

  schedule: function (ms) {
    var self = this;
    if (this.timer !== null) clearTimeout(this.timer);
    this.due = performance.now() + ms;
    this.timer = setTimeout(function () { self.turn(); }, ms);
    if (!this.worker) return;
    this.worker.postMessage(ms);
    this.watchDisplay();
  },

  // Each display frame until the turn has run.
  watchDisplay: function () {
    if (this.displayFrame) return;
    var self = this;
    this.displayFrame = requestAnimationFrame(function () {
      self.displayFrame = 0;
      if (self.due === null) return;
      self.alarm();
      if (self.due !== null) self.watchDisplay();
    });
  },

  // The page is shown again, or the pause ended.
  resume: function () {
    if (!this.waiting || !this.canRun()) return;
    this.waiting = false;
    this.turn();
  },

  stop: function () {
    if (this.timer !== null) clearTimeout(this.timer);
    if (this.worker) this.worker.postMessage(-1);
    this.timer = null;
    this.due = null;
    this.waiting = false;
  },
};
