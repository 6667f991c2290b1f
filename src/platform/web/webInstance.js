// One tab at a time per browser profile: the game starts only while this tab
// holds the lock. A second tab says why it waits, and starts when the first
// one closes. `then` runs once the lock is held, before the game starts (the
// saved folder is read only then, so a waiting tab sees the first one's saves).
var zdInstance = {
  lockName: 'zelbydog-game',

  claim: function (then) {
    if (!navigator.locks) return then();  // no locks here (an old browser): every tab plays
    var name = this.lockName;
    var play = function () {
      zdPage.hideWaiting();
      then();
      removeRunDependency('zd-instance');
      return new Promise(function () {});  // held for as long as the tab lives
    };
    addRunDependency('zd-instance');
    var played = false;
    var playOnce = function () {
      if (played) return new Promise(function () {});
      played = true;
      return play();
    };
    // Where the browser refuses the lock (storage refused to a cross-origin
    // frame), the tab plays without it, as where there are no locks.
    var unguarded = function (error) {
      if (played) return;
      zdPage.showNotice('This page cannot see whether the game is open in another tab (' +
                        (error && error.name ? error.name : error) + '): it plays here all the same.');
      playOnce();
    };
    // Deviation [web-one-tab]: one tab plays; the others wait for the lock.
    try {
      navigator.locks.request(name, { ifAvailable: true }, function (lock) {
        if (lock) return playOnce();
        zdPage.showWaiting('Zelby-Dog is already open in another tab or window of this browser. ' +
                           'Close it to play here.');
        navigator.locks.request(name, playOnce).catch(unguarded);
      }).catch(unguarded);
    } catch (error) {
      unguarded(error);
    }
  },
};
