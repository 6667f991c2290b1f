// The board's tables: all time, this week, the runs sent from this browser,
// and after a send the runs around the player's. The player's own runs are
// marked in every view.
var zdBoardTables = {
  view: null,
  aroundId: null,  // the run the "around" view is about

  build: function () {
    var e = zdBoardPanel.element, self = this;
    var tabs = e('div', { class: 'board-tabs', role: 'group', 'aria-label': 'Which runs' }, [
      e('button', { type: 'button', 'data-view': 'all', 'aria-pressed': 'true', text: 'All time' }),
      e('button', { type: 'button', 'data-view': 'week', 'aria-pressed': 'false', text: 'This week' }),
      e('button', { type: 'button', 'data-view': 'mine', 'aria-pressed': 'false', text: 'Your runs' }),
    ]);
    var heading = function (text, cls) { return e('th', { scope: 'col', class: cls || '', text: text }); };
    var table = e('table', { id: 'board-table', class: 'board-table' }, [
      e('thead', {}, [e('tr', {}, [heading('#', 'board-rank'), heading('Name'), heading('Score', 'board-number'),
        heading('Level', 'board-number'), heading('Date'), e('th', { scope: 'col' }, [
          e('span', { class: 'visually-hidden', text: 'Watch' })])])]),
      e('tbody', {}),
    ]);
    var tables = e('div', { id: 'board-tables' }, [
      tabs,
      e('p', { id: 'board-table-status', class: 'board-status', role: 'status' }),
      table,
    ]);
    tabs.addEventListener('click', function (event) {
      var button = event.target.closest('button[data-view]');
      if (button) self.show(button.dataset.view);
    });
    return tables;
  },

  // `view`: all, week, mine, or around (the runs about `aroundId`).
  show: function (view) {
    this.view = view;
    var buttons = document.querySelectorAll('#board-tables [data-view]');
    for (var i = 0; i < buttons.length; ++i) {
      buttons[i].setAttribute('aria-pressed', buttons[i].dataset.view === view ? 'true' : 'false');
    }
    var self = this, rows = document.querySelector('#board-table tbody');
    var say = function (m) { zdBoardPanel.say('board-table-status', m); };
    say('Loading...');
    var loaded = view === 'mine' ? this.loadOwnRuns()
      : view === 'around' ? this.loadBoard('board/around/' + encodeURIComponent(this.aroundId) + '?period=all')
      : this.loadBoard('board?period=' + view + '&limit=20&offset=0');
    loaded.then(function (runs) {
      if (self.view !== view) return;
      var own = {};
      zdBoardSending.ownRuns().forEach(function (run) { own[run.id] = true; });
      rows.textContent = '';
      document.getElementById('board-table').hidden = runs.length === 0;
      runs.forEach(function (run) { rows.appendChild(self.row(run, own[String(run.id)] === true)); });
      say(runs.length ? '' : view === 'mine' ? 'You have sent no runs from this browser.' : 'No runs yet.');
      if (view === 'around') {
        var mine = rows.querySelector('.board-own');
        if (mine) mine.scrollIntoView({ block: 'nearest' });
      }
    }).catch(function (error) {
      if (self.view === view) say('The world board cannot be shown: ' + error.message + '.');
    });
  },

  // Offline the tables wait, and are asked for once the browser is back online.
  showWhenOnline: function (view) {
    var self = this;
    if (navigator.onLine !== false) {
      this.show(view);
      return;
    }
    zdBoardPanel.say('board-table-status', 'The tables show when you are back online.');
    window.addEventListener('online', function () { self.show(self.view || view); }, { once: true });
  },

  showAround: function (id) {
    this.aroundId = id;
    this.show('around');
  },

  loadBoard: function (path) {
    return zdBoardRequests.request('GET', path).then(function (answer) {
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

  shortDate: function (text) {
    var when = text ? new Date(text) : null;
    return when && !isNaN(when.getTime()) ? when.toLocaleDateString(undefined, { day: 'numeric', month: 'short' }) : '';
  },

  row: function (run, own) {
    var e = zdBoardPanel.element;
    var ranked = run.status === undefined || run.status === 'accepted';
    var score = ranked ? String(run.score)
      : run.status === 'pending' ? 'verifying' : run.status === 'rejected' ? 'not ranked' : 'unknown';
    var scoreCell = e('td', { class: ranked ? 'board-number' : 'board-verdict', colspan: ranked ? '1' : '2', text: score });
    if (run.status === 'rejected' && run.reason) scoreCell.title = run.reason;
    var name = e('td', { class: 'board-name', text: run.name }, [
      own ? e('span', { class: 'visually-hidden', text: ' (yours)' }) : null]);
    return e('tr', { class: own ? 'board-own' : '' }, [
      e('td', { class: 'board-rank', text: run.rank !== undefined && run.rank !== null ? String(run.rank) : '-' }),
      name,
      scoreCell,
      ranked ? e('td', { class: 'board-number', text: String(run.level) }) : null,
      e('td', { class: 'board-date', text: this.shortDate(run.date) }),
      e('td', {}, [ranked ? this.watchLink(run) : null]),
    ]);
  },

  // Says whose run and what score, for the player who cannot see the row.
  watchLink: function (run) {
    return zdBoardPanel.element('a', { href: '?run=' + encodeURIComponent(run.id), target: '_blank', rel: 'noopener',
      class: 'board-watch-link', text: 'Watch',
      'aria-label': 'Watch ' + run.name + '\'s run of ' + run.score + ' (opens a new tab)' });
  },
};
