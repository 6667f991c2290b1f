// Watching a run (?run=ID): its recording becomes the input script, played
// to its last frame from the table it names, at the speed the player picks.
var zdBoardWatch = {
  run: null,  // {id, frames, run}: the run being watched

  // Runs in the page's pre-run step; `args` is the game's command line.
  prepare: function (id, args) {
    var self = this;
    this.run = { id: id };
    addRunDependency('zd-board');
    Promise.all([
      zdBoardRequests.request('GET', 'runs/' + encodeURIComponent(id) + '/recording', undefined, 20000),
      zdBoardRequests.request('GET', 'runs/' + encodeURIComponent(id)),
    ]).then(function (answers) {
      var recording = answers[0], run = answers[1];
      if (recording.status !== 200) {
        zdPage.showProblem('This run cannot be watched: ' + zdBoardRequests.reasonOf(recording) + '.');
        return;
      }
      var frames = /^frames\s+(\d+)\s*$/m.exec(recording.text);
      FS.writeFile(zdPage.scriptPath, recording.text);
      self.placeStartingTable(recording.text);
      args.push('--input', zdPage.scriptPath);
      if (frames) args.push('--frames', frames[1]);
      self.run.frames = frames ? Number(frames[1]) : null;
      self.run.run = run.status === 200 ? run.body : null;
      self.show();
      removeRunDependency('zd-board');
    });
  },

  // The table the session started from, where the watched game reads its
  // scores (a folder in memory): the screens after a game over follow it.
  placeStartingTable: function (recording) {
    var table = zdScores.tableOfScript(recording);
    if (table) FS.writeFile(zdStorage.folder + '/highscore.dat', table);
  },

  show: function () {
    zdBoardPanel.show();
    document.body.classList.add('watching');
    var watch = document.getElementById('board-watch'), e = zdBoardPanel.element, self = this;
    var run = this.run.run;
    document.getElementById('board-offer').hidden = true;
    var title = run && run.name !== undefined ? 'Watching ' + run.name + '\'s run' + (run.score !== undefined ? ' of ' + run.score : '')
      : 'Watching run ' + this.run.id;
    var speeds = e('div', { class: 'board-speeds', role: 'group', 'aria-label': 'Speed' });
    [['Pause', 0], ['1x', 1], ['2x', 2], ['4x', 4]].forEach(function (choice) {
      var button = e('button', { type: 'button', 'data-speed': String(choice[1]),
        'aria-pressed': choice[1] === 1 ? 'true' : 'false', text: choice[0] });
      button.addEventListener('click', function () { self.setSpeed(choice[1]); });
      speeds.appendChild(button);
    });
    watch.appendChild(e('p', { class: 'board-title', text: title }));
    watch.appendChild(speeds);
    watch.appendChild(e('div', { class: 'board-watch-links' }, [
      e('a', { href: './', class: 'board-play', text: 'Play a game of your own' }),
      zdBoardSending.shareButton(run || { id: this.run.id }),
    ]));
    watch.appendChild(e('p', { id: 'board-frame', class: 'board-status', 'aria-live': 'off' }));
    watch.hidden = false;
    setInterval(function () { self.showFrame(); }, 250);
  },

  setSpeed: function (speed) {
    if (Module._zdPageSetSpeed) Module._zdPageSetSpeed(speed);
    var buttons = document.querySelectorAll('#board-watch [data-speed]');
    for (var i = 0; i < buttons.length; ++i) {
      buttons[i].setAttribute('aria-pressed', Number(buttons[i].dataset.speed) === speed ? 'true' : 'false');
    }
  },

  showFrame: function () {
    var state = window.zelbydog, total = this.run.frames;
    var text = 'Frame ' + state.framesRun + (total ? ' of ' + total : '');
    if (state.finished) text += ': the run has ended';
    zdBoardPanel.say('board-frame', text);
  },
};
