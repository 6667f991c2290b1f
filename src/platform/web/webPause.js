// Pausing, as on the desktop: P pauses and goes on, and leaving the window
// pauses until it has the focus again (a setting of the page, on by default).
// No frame runs meanwhile; the game shows its last picture dimmed, "PAUSED".
var zdPause = {
  byPlayer: false,
  byFocus: false,
  onFocusLoss: true,
  paused: false,
  padTimer: null,   // while paused, the pads are still read for Guide
  settingKey: 'zelbydog-pause-on-focus-loss',

  update: function () {
    var state = window.zelbydog;
    var wanted = (this.byPlayer || this.byFocus) && state.ready && !state.finished;
    if (wanted === this.paused) return;
    this.paused = wanted;
    if (wanted) {
      zdAudio.stop();
      Module._zdHostShowPaused();
      this.padTimer = setInterval(function () { zdGamepads.poll(); }, 100);
    } else {
      clearInterval(this.padTimer);
      this.padTimer = null;
      zdFrames.resume();
    }
  },

  toggle: function () {
    this.byPlayer = !this.byPlayer;
    this.update();
  },

  setFocused: function (focused) {
    this.byFocus = !focused && this.onFocusLoss;
    this.update();
  },

  attach: function () {
    var self = this, box = document.getElementById('pause-on-blur');
    try { this.onFocusLoss = localStorage.getItem(this.settingKey) !== '0'; } catch (e) { /* the default */ }
    box.checked = this.onFocusLoss;
    box.addEventListener('change', function () {
      self.onFocusLoss = box.checked;
      try { localStorage.setItem(self.settingKey, box.checked ? '1' : '0'); } catch (e) { /* not kept */ }
    });
    window.addEventListener('blur', function () { self.setFocused(false); });
    window.addEventListener('focus', function () { self.setFocused(true); });
  },
};
