// The picture fills the room it has, portrait, centred and never cropped:
// whole steps of device pixels where they fit, otherwise the largest size that
// fits (the style sheet has already given it the largest size that fits).
// Touch controls sit below it on touch screens only (the style sheet's
// choice), and the page's own buttons.
var zdLayout = {
  // Whenever the stage's room changes (the window, full screen, the world
  // board's panel, the messages), not only when the window does.
  fit: function () {
    var stage = document.getElementById('stage'), canvas = document.getElementById('screen');
    var ratio = window.devicePixelRatio || 1;
    var room = Math.min(stage.clientWidth * ratio / 176, stage.clientHeight * ratio / 220);
    var scale = room >= 1 ? Math.floor(room) : room;
    canvas.style.width = (176 * scale / ratio) + 'px';
    canvas.style.height = (220 * scale / ratio) + 'px';
  },

  toggleFullscreen: function () {
    if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
    else document.documentElement.requestFullscreen().catch(function () {});
  },

  setMuted: function (muted) {
    zdAudio.setMuted(muted);
    // Pressed while the sound is on: the button's name is "Sound".
    document.getElementById('mute').setAttribute('aria-pressed', muted ? 'false' : 'true');
    document.getElementById('mute-state').textContent = muted ? ': off' : ': on';
    try { localStorage.setItem('zelbydog-muted', muted ? '1' : '0'); } catch (e) { /* not kept */ }
  },

  // A button clicked with the mouse gives the focus back, so the next Enter
  // or Space goes to the game; one reached with Tab keeps it.
  giveFocusBack: function (event) {
    if (event.detail > 0 && event.currentTarget.blur) event.currentTarget.blur();
  },

  // The game keys go by position: the legend names them as this keyboard
  // labels those keys (Z is W on AZERTY, Y on QWERTZ) where the browser says.
  labelKeys: function () {
    if (!navigator.keyboard || !navigator.keyboard.getLayoutMap) return;
    navigator.keyboard.getLayoutMap().then(function (layout) {
      var label = function (code, usual) {
        var key = layout.get(code);
        return key && key.trim() ? key.toUpperCase() : usual;
      };
      document.getElementById('legend').textContent = 'Arrows move \u00b7 Enter/Space: Start \u00b7 ' +
        label('KeyZ', 'Z') + ': A (map) \u00b7 ' + label('KeyX', 'X') + '/Esc: B (back) \u00b7 P: pause \u00b7 M: sound';
    }).catch(function () { /* the usual labels stay */ });
  },

  attach: function () {
    var self = this;
    this.labelKeys();
    var buttons = document.querySelectorAll('#bar button, #bar summary, #messages button');
    for (var i = 0; i < buttons.length; ++i) buttons[i].addEventListener('click', this.giveFocusBack);
    var muted = false;
    try { muted = localStorage.getItem('zelbydog-muted') === '1'; } catch (e) { /* not kept */ }
    this.setMuted(muted);
    document.getElementById('mute').addEventListener('click', function () { self.setMuted(!zdAudio.muted); });
    var full = document.getElementById('fullscreen');
    if (!document.fullscreenEnabled) full.hidden = true;
    full.addEventListener('click', function () { self.toggleFullscreen(); });
    var stage = document.getElementById('stage');
    if (window.ResizeObserver) new ResizeObserver(function () { self.fit(); }).observe(stage);
    window.addEventListener('resize', function () { self.fit(); });
    document.addEventListener('fullscreenchange', function () { self.fit(); });
    this.fit();
    this.keysBackToGame(stage);
  },

  // Focus left in a field or button of the page keeps the game's keys from
  // the game: a click or tap on the picture, or Escape, gives them back.
  keysBackToGame: function (stage) {
    var canvas = document.getElementById('screen');
    var focusGame = function () { canvas.focus({ preventScroll: true }); };
    stage.addEventListener('pointerdown', focusGame);
    document.addEventListener('keydown', function (event) {
      if (event.key === 'Escape' && event.target instanceof Element && event.target !== canvas &&
          event.target.closest('#board')) {
        event.preventDefault();
        focusGame();
      }
    });
  },
};
