// The board's tables: all time, this week, and the runs sent from this browser.
var zdBoardTables = {
  view: null,

  build: function () {
    var e = zdBoardPanel.element, self = this;
    var tabs = e('div', { class: 'board-tabs', role: 'group', 'aria-label': 'Which runs' }, [
      e('button', { type: 'button', 'data-view': 'all', 'aria-pressed': 'true', text: 'All time' }),
      e('button', { type: 'button', 'data-view': 'week', 'aria-pressed': 'false', text: 'This week' }),
      e('button', { type: 'button', 'data-view': 'mine', 'aria-pressed': 'false', text: 'Your runs' }),
    ]);
    var tables = e('details', { id: 'board-tables' }, [
      e('summary', { text: 'World board' }),
      tabs,
      e('p', { id: 'board-table-status', class: 'board-status', role: 'status' }),
      e('ol', { id: 'board-table', class: 'board-table' }),
    ]);
    tables.addEventListener('toggle', function () { if (tables.open) self.show(self.view || 'all'); });
    tabs.addEventListener('click', function (event) {
      var button = event.target.closest('button[data-view]');
      if (button) self.show(button.dataset.view);
    });
    return tables;
  },

  show: function (view) {
    this.view = view;
    var buttons = document.querySelectorAll('#board-tables [data-view]');
    for (var i = 0; i < buttons.length; ++i) {
      buttons[i].setAttribute('aria-pressed', buttons[i].dataset.view === view ? 'true' : 'false');
    }
    var self = this, list = document.getElementById('board-table');
    var say = function (m) { zdBoardPanel.say('board-table-status', m); };
    say('Loading...');
    var loaded = view === 'mine' ? this.loadOwnRuns() : this.loadBoard(view);
    loaded.then(function (runs) {
      if (self.view !== view) return;
      list.textContent = '';
      runs.forEach(function (run) { list.appendChild(self.row(run)); });
      say(runs.length ? '' : view === 'mine' ? 'You have sent no runs from this browser.' : 'No runs yet.');
    }).catch(function (error) {
      if (self.view === view) say('The world board cannot be shown: ' + error.message + '.');
    });
  },

  loadBoard: function (period) {
    return zdBoardRequests.request('GET', 'board?period=' + period + '&limit=20&offset=0').then(function (answer) {
      if (answer.status !== 200 || !answer.body || !Array.isArray(answer.body.runs)) {
        throw new Error(zdBoardRequests.reasonOf(answer));
      }
      return answer.body.runs;
    });
  },

  // The latest of the player's runs, each as the board sees it now.
  loadOwnRuns: function () {
    return Promise.all(zdBoardSending.ownRuns().slice(0, 20).map(function (own) {
      return zdBoardRequests.request('GET', 'runs/' + encodeURIComponent(own.id)).then(function (answer) {
        var run = answer.status === 200 && answer.body ? answer.body : {};
        return { id: own.id, name: run.name || own.name, score: run.score, level: run.level, rank: run.rank,
                 status: run.status || 'unknown', reason: run.reason, date: run.verified || run.sent };
      });
    }));
  },

  row: function (run) {
    var e = zdBoardPanel.element;
    var what = run.status === 'pending' ? 'verifying'
      : run.status === 'rejected' ? 'not ranked: ' + (run.reason || 'refused')
      : run.status === 'unknown' ? 'not known to this board'
      : run.score + ' (level ' + run.level + ')';
    var when = run.date ? new Date(run.date) : null;
    if (when && !isNaN(when.getTime())) what += ', ' + when.toLocaleDateString(undefined, { day: 'numeric', month: 'short' });
    var rank = run.rank !== undefined && run.rank !== null ? String(run.rank) : '-';
    var watchable = run.status === undefined || run.status === 'accepted';
    return e('li', {}, [
      e('span', { class: 'board-rank', text: rank }),
      e('span', { class: 'board-name', text: run.name }),
      e('span', { class: 'board-score', text: what }),
      watchable ? e('a', { href: '?run=' + encodeURIComponent(run.id), target: '_blank', rel: 'noopener',
        'aria-label': 'Watch ' + run.name + '\'s run (opens a new tab)', text: 'Watch' }) : null,
    ]);
  },
};
