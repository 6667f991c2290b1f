// Gamepads through the Gamepad API, read once per frame turn and mapped as on
// the desktop: the d-pad and the left stick move, south is Start, west A, east
// B, north C, Start is Start, Back is B, Guide pauses and goes on. A game key
// goes down with the first button or stick direction (of any pad) that holds
// it and up when none does, so a pad pulled out lets go of what it held. Only
// pads the browser maps to the standard layout are read.
var zdGamepads = {
  // Standard-layout button -> game key (zdInput.names order).
  keyOfButton: { 0: 7, 1: 5, 2: 4, 3: 6, 8: 5, 9: 7, 12: 0, 13: 1, 14: 2, 15: 3 },
  guideButton: 16,
  // The stick counts as pushed beyond half way and let go inside 0.3 of the
  // way, so a stick resting near the threshold does not chatter.
  stickPress: 0.5,
  stickLetGo: 0.3,
  held: [false, false, false, false, false, false, false, false],
  sticks: {},       // pad index -> [x, y], each -1, 0 or +1
  guideWasDown: {}, // pad index -> Guide was down at the last read

  stickDirection: function (held, value) {
    if (value >= this.stickPress) return 1;
    if (value <= -this.stickPress) return -1;
    if (held > 0 && value > this.stickLetGo) return 1;
    if (held < 0 && value < -this.stickLetGo) return -1;
    return 0;
  },

  // The game keys this pad holds now, into `wanted`; true when its Guide
  // button has just gone down.
  read: function (pad, wanted) {
    for (var button in this.keyOfButton) {
      if (pad.buttons[button] && pad.buttons[button].pressed) wanted[this.keyOfButton[button]] = true;
    }
    var stick = this.sticks[pad.index] || [0, 0];
    stick = [this.stickDirection(stick[0], pad.axes[0] || 0), this.stickDirection(stick[1], pad.axes[1] || 0)];
    this.sticks[pad.index] = stick;
    if (stick[0] !== 0) wanted[stick[0] < 0 ? 2 : 3] = true;
    if (stick[1] !== 0) wanted[stick[1] < 0 ? 0 : 1] = true;
    var guide = !!(pad.buttons[this.guideButton] && pad.buttons[this.guideButton].pressed);
    var pressed = guide && !this.guideWasDown[pad.index];
    this.guideWasDown[pad.index] = guide;
    return pressed;
  },

  padsOffSaid: false,

  // The game keys the pads hold now, into `wanted`; true when a Guide button
  // has just gone down.
  readAll: function (wanted) {
    var pads = navigator.getGamepads() || [], seen = {}, guide = false;
    for (var i = 0; i < pads.length; ++i) {
      var pad = pads[i];
      if (!pad || !pad.connected || pad.mapping !== 'standard') continue;
      seen[pad.index] = true;
      if (this.read(pad, wanted)) guide = true;
    }
    for (var index in this.sticks) {
      if (!seen[index]) {
        delete this.sticks[index];
        delete this.guideWasDown[index];
      }
    }
    return guide;
  },

  // A read that fails (a host's policy forbids pads, a pad without buttons,
  // a getter that throws) counts as no pads, so the frame turn after it runs.
  poll: function () {
    if (!navigator.getGamepads) return;
    var wanted = [false, false, false, false, false, false, false, false], guide = false;
    try {
      guide = this.readAll(wanted);
    } catch (error) {
      if (!this.padsOffSaid) console.warn('Gamepads are off: reading them failed (' + error + ').');
      this.padsOffSaid = true;
      wanted = [false, false, false, false, false, false, false, false];
      this.sticks = {};
      this.guideWasDown = {};
      guide = false;
    }
    for (var key = 0; key < wanted.length; ++key) {
      if (wanted[key] === this.held[key]) continue;
      this.held[key] = wanted[key];
      zdInput.post(wanted[key], key);
    }
    if (guide) zdPause.toggle();  // last: going on runs a frame turn, which reads the pads again
  },
};
