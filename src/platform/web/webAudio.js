// Sound through WebAudio. Each clip is decoded once; sound starts when the
// audio is first unlocked by a key, click or touch (browsers allow no sound
// before); a new clip cuts off the one playing.
var zdAudio = {
  clips: [],         // {bytes, buffer}: the bytes held, then the decoded clip
  context: null,
  output: null,      // the gain that mutes
  playing: null,
  waitingClip: -1,   // asked for while still being decoded
  muted: false,
  unlocked: false,   // a key, click or touch has let sound start

  // A clip cut at its capacity announces more samples than it holds: tell
  // the decoder only of the whole samples that are there.
  heldWav: function (bytes) {
    var view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    var tag = function (at) { return String.fromCharCode(bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]); };
    if (bytes.length < 12 || tag(0) !== 'RIFF' || tag(8) !== 'WAVE') return bytes;
    var blockAlign = 1;
    for (var at = 12; at + 8 <= bytes.length;) {
      var size = view.getUint32(at + 4, true);
      if (tag(at) === 'fmt ' && at + 22 <= bytes.length) blockAlign = Math.max(1, view.getUint16(at + 20, true));
      if (tag(at) === 'data') {
        var room = bytes.length - (at + 8);
        if (size > room) size = room - (room % blockAlign);
        view.setUint32(at + 4, size, true);
        view.setUint32(4, at + size, true);
        return bytes.subarray(0, at + 8 + size);
      }
      at += 8 + size + (size & 1);
    }
    return bytes;
  },

  register: function (bytes) {
    this.clips.push({ bytes: this.heldWav(bytes), buffer: null });
    var id = this.clips.length - 1;
    if (this.context) this.decode(id);
    return id;
  },

  decode: function (id) {
    var clip = this.clips[id], self = this;
    // The decoder takes the buffer it is given away: give it a copy.
    this.context.decodeAudioData(clip.bytes.slice().buffer).then(function (buffer) {
      if (self.clips[id] !== clip) return;
      clip.buffer = buffer;
      if (self.waitingClip === id) self.play(id);
    }, function () { /* a clip the browser cannot decode stays silent */ });
  },

  // Making the context takes the page about 30 ms: done while the game's
  // files load, it never holds back the frame after the first touch. It stays
  // suspended until unlocked.
  prepare: function () {
    var AudioContext = window.AudioContext || window.webkitAudioContext;
    if (this.context || !AudioContext) return;
    this.context = new AudioContext();
    this.output = this.context.createGain();
    this.output.gain.value = this.muted ? 0 : 1;
    this.output.connect(this.context.destination);
    for (var id = 0; id < this.clips.length; ++id) this.decode(id);
  },

  unlock: function () {
    this.prepare();
    this.unlocked = true;
    // Deviation [web-sound-unlock]: sound starts with the first key, click or touch.
    if (this.context && this.context.state === 'suspended') this.context.resume().catch(function () {});
  },

  play: function (id) {
    this.stop();
    var clip = this.clips[id];
    // Nothing waits in a suspended context to sound all at once when unlocked.
    if (!clip || !this.context || !this.unlocked) return;
    if (!clip.buffer) {
      this.waitingClip = id;
      return;
    }
    var source = this.context.createBufferSource();
    source.buffer = clip.buffer;
    source.connect(this.output);
    source.start();
    this.playing = source;
  },

  stop: function () {
    this.waitingClip = -1;
    if (!this.playing) return;
    try { this.playing.stop(); } catch (e) { /* it had ended already */ }
    this.playing = null;
  },

  release: function () {
    this.stop();
    this.clips = [];
  },

  setMuted: function (muted) {
    this.muted = muted;
    if (this.output) this.output.gain.value = muted ? 0 : 1;
  },
};
