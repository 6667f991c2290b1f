// When frame turns run: at the time the game asks for, never earlier, so the
// game's pace is the same on every display. Chromium holds the page's timers
// back for about 120 ms after a finger touches the screen, and after a finger
// lifts it holds every other task until the display's next frame. So where
// fingers may play, two alarms ring for each turn, whichever comes first: the
// page's own timer, and a worker's timer whose message comes on a broadcast
// channel of this page's own, the one kind of task a touch holds back neither
// before nor after (a worker's plain message waits too). A turn that falls
// due while the page is hidden or paused waits until it is shown and going
// again, and then runs at once: one late frame, as the phone did.
var zdFrames = {
  timer: null,
  due: null,       // performance.now() when the asked-for turn falls due
  waiting: false,  // a turn fell due that could not run
  worker: null,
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

  // On a device with a touch screen from the start, so that the first touch
  // finds the worker ready; elsewhere at the first touch of the controls.
  startWorkerWhereFingersPlay: function () {
    if (window.matchMedia && matchMedia('(any-pointer: coarse)').matches) this.startWorker();
  },

  startWorker: function () {
    if (this.worker || !window.Worker || !window.Blob || !window.URL || !URL.createObjectURL) return;
    var self = this, channel = null;
    // A name of this page's alone: other tabs of the game have workers of their own.
    var name = 'zelbydog-frames-' + Math.random().toString(36).slice(2) + Date.now().toString(36);
    try {
      if (window.BroadcastChannel) {
        channel = new BroadcastChannel(name);
        channel.onmessage = function () { self.alarm(); };
      }
      var code = 'var t = null, c = ' + (channel ? 'new BroadcastChannel(' + JSON.stringify(name) + ')' : 'null') +
        '; onmessage = function (e) { clearTimeout(t); if (e.data >= 0) t = setTimeout(function () {' +
        ' if (c) c.postMessage(0); else postMessage(0); }, e.data); };';
      this.worker = new Worker(URL.createObjectURL(new Blob([code], { type: 'text/javascript' })));
      this.worker.onmessage = function () { self.alarm(); };
    } catch (e) {
      if (channel) channel.close();
      this.worker = null;  // the page's timer alone
      return;
    }
    // The turn already asked for, which this very touch may hold back.
    if (this.due !== null) this.worker.postMessage(Math.max(0, this.due - performance.now()));
  },

  schedule: function (ms) {
    var self = this;
    if (this.timer !== null) clearTimeout(this.timer);
    this.due = performance.now() + ms;
    this.timer = setTimeout(function () { self.turn(); }, ms);
    if (this.worker) this.worker.postMessage(ms);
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
