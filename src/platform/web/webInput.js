// Keys and touch buttons become the game's key messages. Keys go by
// event.code, as on the desktop: arrows move, Enter and Space are Start,
// Z is A, X and Escape are B, C is C.
var zdInput = {
  // The game keys, in the order of the backend's key codes.
  names: ['Up', 'Down', 'Left', 'Right', 'ButtonA', 'ButtonB', 'ButtonC', 'Start'],
  keyOfCode: {
    ArrowUp: 0, ArrowDown: 1, ArrowLeft: 2, ArrowRight: 3,
    KeyZ: 4, KeyX: 5, Escape: 5, KeyC: 6, Enter: 7, NumpadEnter: 7, Space: 7,
  },
  keysDown: {},  // event.code -> game key, for letting go when the page loses focus

  // What is played is recorded in the input-script format, with the frame
  // that first sees each event, so a game played here replays headless.
  post: function (down, key) {
    zdAudio.unlock();
    if (!window.zelbydog.ready || window.zelbydog.finished) return;
    Module._zdPageKey(down ? 1 : 0, key);
    window.zelbydog.played.push((window.zelbydog.framesRun + 1) + (down ? ' down ' : ' up ') + this.names[key]);
  },

  onKey: function (event, down) {
    if (event.ctrlKey || event.metaKey || event.altKey) return;  // the browser's own shortcuts
    var key = this.keyOfCode[event.code];
    if (key === undefined) return;
    event.preventDefault();
    if (down) this.keysDown[event.code] = key;
    else delete this.keysDown[event.code];
    this.post(down, key);
  },

  releaseAll: function () {
    for (var code in this.keysDown) this.post(false, this.keysDown[code]);
    this.keysDown = {};
  },

  // A button sends its key down with the first finger on it and up when the
  // last one leaves; several buttons may be held at once.
  attachButton: function (button) {
    var key = this.names.indexOf(button.dataset.key), fingers = new Set(), self = this;
    var press = function (event) {
      event.preventDefault();
      if (fingers.size === 0) self.post(true, key);
      fingers.add(event.pointerId);
      button.classList.add('held');
    };
    var lift = function (event) {
      if (!fingers.delete(event.pointerId) || fingers.size > 0) return;
      button.classList.remove('held');
      self.post(false, key);
    };
    button.addEventListener('pointerdown', press);
    button.addEventListener('pointerup', lift);
    button.addEventListener('pointercancel', lift);
    button.addEventListener('lostpointercapture', lift);
    button.addEventListener('contextmenu', function (event) { event.preventDefault(); });
  },

  attach: function () {
    var self = this;
    window.addEventListener('keydown', function (event) { self.onKey(event, true); });
    window.addEventListener('keyup', function (event) { self.onKey(event, false); });
    window.addEventListener('blur', function () { self.releaseAll(); });
    document.addEventListener('pointerdown', function () { zdAudio.unlock(); });
    var buttons = document.querySelectorAll('#touch [data-key]');
    for (var i = 0; i < buttons.length; ++i) this.attachButton(buttons[i]);
  },
};
