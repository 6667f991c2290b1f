// The service worker, and the new builds it brings. A new build is fetched
// while this one plays and waits; the page says it is ready, and the player
// takes it with the button (a reload) or at the next start. A reload would
// lose the game being played: the button is offered only between games.
var zdUpdates = {
  taking: false,
  waiting: null,  // the worker of a new build, until it is taken

  offer: function (worker) {
    this.waiting = worker;
    this.playingChanged();
  },

  playingChanged: function () {
    var self = this, worker = this.waiting;
    if (!worker || this.taking) return;
    if (window.zelbydog.playing) {
      zdPage.showNotice('A new version is ready: it is offered after this game.');
      return;
    }
    zdPage.showNotice('A new version is ready.', 'Update', function () {
      self.taking = true;
      worker.postMessage('take-over');
    });
  },

  // A worker that has finished installing while another one serves this page
  // is a new build.
  watchInstall: function (worker) {
    var self = this;
    worker.addEventListener('statechange', function () {
      if (worker.state === 'installed' && navigator.serviceWorker.controller) self.offer(worker);
    });
  },

  watch: function () {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
    var self = this;
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      if (self.taking) location.reload();
    });
    // The worker's own script is always asked of the server, never of the HTTP cache.
    navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).then(function (registration) {
      if (registration.waiting && navigator.serviceWorker.controller) self.offer(registration.waiting);
      if (registration.installing) self.watchInstall(registration.installing);
      registration.addEventListener('updatefound', function () { self.watchInstall(registration.installing); });
    }).catch(function () { /* played online only */ });
  },
};
