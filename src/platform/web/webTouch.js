// The touch controls. A game key goes down with the first finger that holds
// it and up when the last one lets go, so several fingers may hold keys at once.
var zdTouch = {
  // Inside this share of the d-pad's width from its centre a finger holds no
  // direction.
  deadZone: 0.15,
  holders: [0, 0, 0, 0, 0, 0, 0, 0],  // by game key
  pressedAt: [0, 0, 0, 0, 0, 0, 0, 0],  // frames run when each key went down
  releasing: [false, false, false, false, false, false, false, false],

  hold: function (key, element) {
    element.classList.add('held');
    if (this.holders[key]++ !== 0) return;
    // Lifted and touched again before a frame saw it: still down for the game.
    if (this.releasing[key]) {
      this.releasing[key] = false;
      return;
    }
    this.pressedAt[key] = window.zelbydog.framesRun;
    zdInput.post(true, key);
  },

  // Deviation [web-touch-tap]: a tap shorter than a frame still reaches the
  // game: a lifted finger's key goes up only once a frame has seen it down. A thumb that slides on to
  // another direction lets go `atOnce`. Keys of a keyboard keep the game's own rule.
  letGo: function (key, element, atOnce) {
    if (--this.holders[key] !== 0) return;
    element.classList.remove('held');
    if (atOnce || window.zelbydog.framesRun > this.pressedAt[key]) zdInput.post(false, key);
    else this.releasing[key] = true;
  },

  // After each frame turn.
  frameRan: function () {
    for (var key = 0; key < this.releasing.length; ++key) {
      if (this.releasing[key] && window.zelbydog.framesRun > this.pressedAt[key]) {
        this.releasing[key] = false;
        zdInput.post(false, key);
      }
    }
  },

  // The d-pad is one zone: each finger holds the direction of its angle from
  // the centre, so a thumb sliding from one direction to the next lets go of
  // the first as it takes the second.
  directionAt: function (pad, event) {
    var box = pad.getBoundingClientRect();
    var dx = event.clientX - (box.left + box.width / 2), dy = event.clientY - (box.top + box.height / 2);
    if (Math.sqrt(dx * dx + dy * dy) < box.width * this.deadZone) return -1;
    if (Math.abs(dx) > Math.abs(dy)) return dx < 0 ? 2 : 3;
    return dy < 0 ? 0 : 1;
  },

  attachPad: function (pad) {
    var self = this, fingers = {}, arrows = {};
    var spans = pad.querySelectorAll('[data-direction]');
    for (var i = 0; i < spans.length; ++i) arrows[zdInput.names.indexOf(spans[i].dataset.direction)] = spans[i];
    // direction: -1 in the dead zone, null once the finger has gone.
    var follow = function (id, direction) {
      var before = id in fingers ? fingers[id] : -1;
      if (direction === before) return;
      if (before >= 0) self.letGo(before, arrows[before], direction !== null);
      if (direction === null) {
        delete fingers[id];
        return;
      }
      if (direction >= 0) self.hold(direction, arrows[direction]);
      fingers[id] = direction;
    };
    pad.addEventListener('pointerdown', function (event) {
      event.preventDefault();
      pad.setPointerCapture(event.pointerId);
      follow(event.pointerId, self.directionAt(pad, event));
    });
    pad.addEventListener('pointermove', function (event) {
      if (event.pointerId in fingers) follow(event.pointerId, self.directionAt(pad, event));
    });
    var lift = function (event) { if (event.pointerId in fingers) follow(event.pointerId, null); };
    pad.addEventListener('pointerup', lift);
    pad.addEventListener('pointercancel', lift);
    pad.addEventListener('lostpointercapture', lift);
  },

  attachButton: function (button) {
    var key = zdInput.names.indexOf(button.dataset.key), fingers = new Set(), self = this;
    button.addEventListener('pointerdown', function (event) {
      event.preventDefault();
      if (!fingers.has(event.pointerId)) self.hold(key, button);
      fingers.add(event.pointerId);
    });
    var lift = function (event) { if (fingers.delete(event.pointerId)) self.letGo(key, button); };
    button.addEventListener('pointerup', lift);
    button.addEventListener('pointercancel', lift);
    button.addEventListener('lostpointercapture', lift);
  },

  attach: function () {
    var touch = document.getElementById('touch');
    touch.addEventListener('contextmenu', function (event) { event.preventDefault(); });
    zdFrames.startWorkerWhereFingersPlay();
    touch.addEventListener('pointerdown', function () { zdFrames.startWorker(); }, { capture: true });
    this.attachPad(document.getElementById('dpad'));
    var buttons = touch.querySelectorAll('[data-key]');
    for (var i = 0; i < buttons.length; ++i) this.attachButton(buttons[i]);
  },
};
