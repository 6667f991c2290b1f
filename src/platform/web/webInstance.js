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
    // Deviation [web-one-tab]: one tab plays; the others wait for the lock.
    navigator.locks.request(name, { ifAvailable: true }, function (lock) {
      if (lock) return play();
      zdPage.showWaiting('Zelby-Dog is already open in another tab or window of this browser. ' +
                         'Close it to play here.');
      navigator.locks.request(name, play);
    });
  },
};
