// Keys become the game's key messages (the touch controls' go through here too). Keys go by
// event.code, as on the desktop: arrows move, Enter and Space are Start,
// Z is A, X and Escape are B, C is C.
var zdInput = {
  // The game keys, in the order of the backend's key codes.
  names: ['Up', 'Down', 'Left', 'Right', 'ButtonA', 'ButtonB', 'ButtonC', 'Start'],
  keyOfCode: {
    ArrowUp: 0, ArrowDown: 1, ArrowLeft: 2, ArrowRight: 3,
    KeyZ: 4, KeyX: 5, Escape: 5, KeyC: 6, Enter: 7, NumpadEnter: 7, Space: 7,
  },
  keysDown: {},  // event.code -> the game key it went down as (-1: it typed)
  textEntry: false,

  // What is played is recorded in the input-script format, with the frame
  // that first sees each event, so a game played here replays headless.
  // While paused only releases go through, so nothing pressed then acts afterwards.
  post: function (down, key) {
    zdAudio.unlock();
    if (!window.zelbydog.ready || window.zelbydog.finished || !zdBoard.takesKeys()) return;
    if (down && zdPause.paused) return;
    Module._zdPageKey(down ? 1 : 0, key);
    window.zelbydog.played.push((window.zelbydog.framesRun + 1) + (down ? ' down ' : ' up ') + this.names[key]);
  },

  type: function (code) {
    zdAudio.unlock();
    if (window.zelbydog.ready && !window.zelbydog.finished && zdBoard.takesKeys()) Module._zdPageCharacter(code);
  },

  setTextEntry: function (on) { this.textEntry = on; },

  // On the name screen, as on the desktop: Enter files the name (A), Tab types
  // the highlighted key (Start), keys that type characters type them (-1).
  typingKey: function (event) {
    if (event.code === 'Enter' || event.code === 'NumpadEnter') return 4;
    if (event.code === 'Tab') return 7;
    if (event.key.length === 1) return event.key >= ' ' && event.key <= '~' ? -1 : undefined;
    return this.keyOfCode[event.code];
  },

  // A key comes up as what it went down as, whatever changed meanwhile.
  onKey: function (event, down) {
    if (event.ctrlKey || event.metaKey || event.altKey) return;  // the browser's own shortcuts
    var key;
    // Page controls keep Enter and Space; the world board's fields and buttons keep every key.
    if (down && (this.isPageControl(event) || (event.target instanceof Element && event.target.closest('#board')))) return;
    if (down && this.isWindowKey(event)) return;
    if (!down) {
      if (!(event.code in this.keysDown)) return;
      event.preventDefault();
      key = this.keysDown[event.code];
      delete this.keysDown[event.code];
      if (key >= 0) this.post(false, key);
      return;
    }
    if (this.textEntry && event.code === 'Backspace') {
      event.preventDefault();
      this.type(8);
      return;
    }
    key = event.repeat && event.code in this.keysDown ? this.keysDown[event.code]
        : this.textEntry ? this.typingKey(event) : this.keyOfCode[event.code];
    if (key === undefined) return;
    event.preventDefault();
    if (zdPause.paused) return;  // nor its release: the game never saw it go down
    this.keysDown[event.code] = key;
    if (key < 0) this.type(event.key.charCodeAt(0));
    else this.post(true, key);
  },

  releaseAll: function () {
    for (var code in this.keysDown) if (this.keysDown[code] >= 0) this.post(false, this.keysDown[code]);
    this.keysDown = {};
  },

  // P and M belong to the window (they type on the name screen): pause, sound.
  isWindowKey: function (event) {
    if (this.textEntry) return false;
    var key = event.key.toLowerCase();
    if (key !== 'p' && key !== 'm') return false;
    event.preventDefault();
    zdAudio.unlock();
    if (event.repeat) return true;
    if (key === 'p') zdPause.toggle();
    else zdLayout.setMuted(!zdAudio.muted);
    return true;
  },

  // Enter and Space on a focused page control (a button, the pause setting)
  // work that control and never reach the game.
  isPageControl: function (event) {
    var target = event.target;
    return (event.code === 'Enter' || event.code === 'NumpadEnter' || event.code === 'Space') &&
           target instanceof Element && target.closest('button, summary, input, label, a') !== null;
  },

  attach: function () {
    var self = this;
    window.addEventListener('keydown', function (event) { self.onKey(event, true); });
    window.addEventListener('keyup', function (event) { self.onKey(event, false); });
    window.addEventListener('blur', function () { self.releaseAll(); });
    document.addEventListener('pointerdown', function () { zdAudio.unlock(); });
  },
};
