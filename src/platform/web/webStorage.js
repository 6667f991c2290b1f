// The saved folder: IndexedDB under the virtual file system, read before the
// game starts and flushed after every save. A flush asked for while one runs
// is merged into one more flush after it. A game an address's input script
// drives keeps its scores in a folder of its own (webBackend.h).
var zdStorage = {
  scriptFolder: '/zelbydog-script-save',
  folder: new URLSearchParams(location.search).has('script') ? '/zelbydog-script-save' : '/zelbydog-save',
  persistent: false,
  scratch: false,
  flushing: false,
  flushAgain: false,
  unsavedShown: false,
  // A flush that has not ended by then has failed: the storage layer never
  // calls back for a transaction the browser aborted (a full quota).
  flushPatienceMs: 15000,
  endFlush: null,     // ends the running flush, once; null when none runs
  keepAsked: false,
  waitingForFlush: [],  // callbacks of flush(then) for the next flush to start

  mount: function () {
    FS.mkdir(this.folder);
    var self = this;
    try {
      FS.mount(IDBFS, {}, this.folder);
    } catch (e) {
      this.reportLost();  // the folder stays in memory
      return;
    }
    addRunDependency('zd-saved-folder');
    FS.syncfs(true, function (error) {
      self.persistent = !error;
      if (error) self.reportLost();  // said, and UNSAVED on the table, from the start
      self.watchDatabase();
      removeRunDependency('zd-saved-folder');
    });
  },

  // A transaction the browser aborts (a full quota) never calls the storage
  // layer back: each write transaction made during a flush ends that flush,
  // and only that one, when it aborts or fails.
  watchDatabase: function () {
    var db = IDBFS.dbs && IDBFS.dbs[this.folder];
    if (!db || db.zdWatched) return;
    db.zdWatched = true;
    var self = this, open = db.transaction;
    db.transaction = function () {
      var transaction = open.apply(db, arguments), end = self.endFlush;
      if (end) {
        var failed = function (event) { end(transaction.error || event.target.error || new Error(event.type)); };
        transaction.addEventListener('abort', failed);
        transaction.addEventListener('error', failed);
      }
      return transaction;
    };
  },

  // A folder in memory that nothing flushes and no notice is about.
  useScratch: function () {
    FS.mkdir(this.folder);
    this.scratch = true;
  },

  // `then(kept)`, if given, once a flush that holds what is written now is over.
  flush: function (then) {
    if (this.scratch) return;
    if (!this.persistent) {
      this.reportLost();
      if (then) then(false);
      return;
    }
    if (then) this.waitingForFlush.push(then);
    if (this.flushing) {
      this.flushAgain = true;
      return;
    }
    this.flushing = true;
    var self = this, answered = this.waitingForFlush.splice(0);
    this.askToKeep();
    var timer = setTimeout(function () { end(new Error('the storage did not answer')); }, this.flushPatienceMs);
    function end(error) {
      if (self.endFlush !== end) return;
      clearTimeout(timer);
      self.endFlush = null;
      self.flushing = false;
      if (error) {
        self.reportLost();
      } else {
        window.zelbydog.savesKept++;
        if (Module._zdPageSaveKept) Module._zdPageSaveKept();
      }
      answered.forEach(function (then) { then(!error); });
      if (self.flushAgain) {
        self.flushAgain = false;
        self.flush();
      }
    }
    this.endFlush = end;
    // Deviation [web-scores]: the scores live in the site's storage, flushed after each save.
    try {
      FS.syncfs(false, function (error) { end(error); });
    } catch (error) {
      end(error);
    }
  },

  // The file was written but not kept: the game shows "UNSAVED" as for any
  // failed save, and the player hears why.
  reportLost: function () {
    if (Module._zdPageSaveLost) Module._zdPageSaveLost();
    this.reportUnsaved();
  },

  reportInTheWay: function (path) {
    zdPage.showNotice('The scores cannot be kept: this site\'s storage holds a folder at ' + path +
                      ', where the high-score file belongs.');
  },

  // The browser may drop a site's storage when space runs low, unless asked
  // to keep it: asked at the first save, when there is something to keep.
  askToKeep: function () {
    if (this.keepAsked || !navigator.storage || !navigator.storage.persist) return;
    this.keepAsked = true;
    navigator.storage.persist().catch(function () { /* kept while there is room */ });
  },

  reportUnsaved: function () {
    if (this.unsavedShown) return;
    this.unsavedShown = true;
    zdPage.showNotice('This browser did not let the game keep its scores: ' +
                      'the table lasts only until this page is closed.');
  },
};
