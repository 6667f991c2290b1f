// The page around the game: the module's set-up, the address's test options
// (?seed=N, ?script=FILE, ?frames=N, and for the world board ?run=ID and
// ?ticket=T), window.zelbydog, and the messages the page shows. Runs last of
// the page's scripts.
window.zelbydog = {
  framesRun: 0,
  ready: false,     // start-up has finished and frames run
  finished: false,  // no more frames will run
  frameMs: 0,       // time spent in frame turns
  presentMs: 0,     // canvas work at animation frames: widening the picture and putting it on the canvas
  widenMs: 0,       // of which widening RGB565 to RGBA
  picturesShown: 0, // pictures put on the canvas
  played: [],       // the keys played, as input-script lines
  savesKept: 0,     // saves made persistent
  screen: '',       // the name of the screen the game shows
  playing: false,   // a game is being played (a level, or its end)
};

var zdPage = {
  query: new URLSearchParams(location.search),
  scriptPath: '/zelbydog-input.txt',

  text: function (id, message) {
    var element = document.getElementById(id);
    element.textContent = message;
    element.hidden = false;
  },
  showProblem: function (message) { this.text('problem', message); },
  // A notice may offer one thing to do, as a button beside it.
  showNotice: function (message, action, onAction) {
    var button = document.getElementById('notice-action');
    document.getElementById('notice-text').textContent = message;
    document.getElementById('notice').hidden = false;
    button.hidden = !action;
    button.textContent = action || '';
    button.onclick = onAction || null;
  },
  showWaiting: function (message) { this.text('waiting', message); },
  hideNotice: function () { document.getElementById('notice').hidden = true; },

  // Said to screen readers, politely, as it changes.
  announce: function (message) {
    var region = document.getElementById('announce');
    // The same words again are said again only if the region changes first.
    if (region.textContent === message) region.textContent = '';
    region.textContent = message;
  },

  // By ScreenId.
  screenNames: ['Playing', 'High scores', 'Menu', 'New high score: type your name', 'Help', 'Level select',
                'Level complete'],
  screenShown: function (screen) {
    var state = window.zelbydog, name = this.screenNames[screen] || '';
    state.screen = name;
    state.playing = screen === 0 || screen === 6;
    if (!zdBoard.watching) this.announce(name);
    zdUpdates.playingChanged();
    zdBoard.sayWhetherRanked();
  },
  hideWaiting: function () { document.getElementById('waiting').hidden = true; },

  publish: function (framesRun, ready, finished, frameMs) {
    var state = window.zelbydog;
    state.framesRun = framesRun;
    state.ready = ready;
    state.frameMs = frameMs;
    if (finished && !state.finished) {
      zdDisplay.show();
      if (!this.query.has('frames') && !zdBoard.watching) {
        // A fresh start, the splash and all, as a new launch would be.
        this.showNotice('The game has ended.', 'Play again', function () { location.reload(); });
      }
    }
    state.finished = finished;
  },

  // The address's options become the host's command line.
  // An option's value as the host will read it: a NUL (%00) would end the
  // C string early, so it reaches the host as a character it refuses.
  option: function (name) { return this.query.get(name).replace(/\0/g, '\uFFFD'); },

  arguments: function () {
    var args = [];
    if (this.query.has('seed')) args.push('--seed', this.option('seed'));
    if (this.query.has('frames')) args.push('--frames', this.option('frames'));
    if (this.query.has('timedemo')) args.push('--timedemo', '1');
    if (this.query.has('script')) args.push('--input', this.scriptPath);
    return args;
  },

  // A test option, so only a file of this site: a path, never an address
  // (another site's, a data: URL), which a crafted link could play. The
  // address it names, or null.
  scriptAddress: function (name) {
    if (/^[a-z][a-z0-9+.-]*:/i.test(name) || /^[\\/][\\/]/.test(name) || name.indexOf('\\') >= 0) return null;
    var address = new URL(name, location.href);
    return address.origin === location.origin ? address.href : null;
  },

  // The input script is fetched before the game starts.
  fetchScript: function () {
    if (!this.query.has('script')) return;
    var self = this, name = this.query.get('script');
    addRunDependency('zd-script');
    var address = this.scriptAddress(name);
    if (!address) {
      this.showProblem('The input script ' + name + ' is not a file of this site.');
      return;
    }
    fetch(address, { redirect: 'error' }).then(function (response) {
      if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
      return response.text();
    }).then(function (text) {
      FS.writeFile(self.scriptPath, text);
      // A script that names its starting table plays over it, in memory, as
      // the headless runner and a watched run do.
      var table = zdScores.tableOfScript(text);
      self.openStorage(table !== null);
      if (table) FS.writeFile(zdStorage.folder + '/highscore.dat', table);
      removeRunDependency('zd-script');
    }).catch(function (error) {
      self.showProblem('The input script ' + name + ' could not be loaded (' + error.message + ').');
    });
  },

  // A watched run, or a script that names its table, leaves the player's
  // scores, and the tab that plays, alone.
  openStorage: function (inMemory) {
    if (zdBoard.keepsScores() && !inMemory) zdInstance.claim(function () { zdStorage.mount(); });
    else zdStorage.useScratch();
  },

  // A page shown again goes on where it was; one late frame follows at once.
  watchVisibility: function () {
    document.addEventListener('visibilitychange', function () {
      if (document.hidden) {
        zdAudio.stop();
        return;
      }
      if (Module._zdPagePaint && window.zelbydog.ready) Module._zdPagePaint();
      zdFrames.resume();
    });
  },

  start: function () {
    zdAudio.prepare();
    zdLayout.attach();
    zdInput.attach();
    zdTouch.attach();
    zdPause.attach();
    zdScores.attach();
    this.watchVisibility();
    zdUpdates.watch();
  },
};

// The file packager has put its own start-up steps into Module already.
Module['arguments'] = zdPage.arguments();
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  zdBoard.prepare(zdPage.query, Module['arguments']);
  // A script's storage is chosen once it is in (fetchScript).
  if (zdPage.query.has('script')) zdPage.fetchScript();
  else zdPage.openStorage(false);
});
Module['print'] = function (text) { console.log(text); };
Module['printErr'] = function (text) { console.warn(text); };
Module['onAbort'] = function () {
  zdPage.showProblem('The game stopped with an error. Reload the page to start again.');
};

if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', function () { zdPage.start(); });
else zdPage.start();
