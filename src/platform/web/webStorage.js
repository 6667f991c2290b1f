// The saved folder: IndexedDB under the virtual file system, read before the
// game starts and flushed after every save. A flush asked for while one runs
// is merged into one more flush after it.
var zdStorage = {
  folder: '/zelbydog-save',
  persistent: false,
  scratch: false,
  flushing: false,
  flushAgain: false,
  unsavedShown: false,
  keepAsked: false,

  mount: function () {
    FS.mkdir(this.folder);
    var self = this;
    try {
      FS.mount(IDBFS, {}, this.folder);
    } catch (e) {
      return;  // the folder stays in memory; a save says so
    }
    addRunDependency('zd-saved-folder');
    FS.syncfs(true, function (error) {
      self.persistent = !error;
      removeRunDependency('zd-saved-folder');
    });
  },

  // A folder in memory that nothing flushes and no notice is about.
  useScratch: function () {
    FS.mkdir(this.folder);
    this.scratch = true;
  },

  flush: function () {
    if (this.scratch) return;
    if (!this.persistent) {
      this.reportUnsaved();
      return;
    }
    if (this.flushing) {
      this.flushAgain = true;
      return;
    }
    this.flushing = true;
    var self = this;
    this.askToKeep();
    // Deviation [web-scores]: the scores live in the site's storage, flushed after each save.
    FS.syncfs(false, function (error) {
      self.flushing = false;
      if (error) self.reportUnsaved();
      else window.zelbydog.savesKept++;
      if (self.flushAgain) {
        self.flushAgain = false;
        self.flush();
      }
    });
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
