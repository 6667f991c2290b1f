// The world board, when a board serves the page: a ticket before the game
// starts (its seed is the game's), the offer to send a game that ended with a
// score, the board's tables, and watching a run (?run=ID). Everything here
// lives beside the picture: nothing it does reaches a frame, except that a
// watched run plays its recording the way ?script= plays a script.
var zdBoard = {
  api: 'api/v1/',
  rules: null,        // the board's rules version, once it answered
  ticket: null,       // the ticket this session's games are sent with
  watching: null,     // the run being watched
  offered: null,      // {score, level, frame} of the last game that ended with a score
  recorded: '',       // the session's recording, as the game wrote it
  nameEdited: false,  // the player changed the name the game filed
  runsKey: 'zelbydog-board-runs',
  nameKey: 'zelbydog-board-name',
  // 1 to 10 characters of the game's own keyboard, with no space at either end.
  nameCharacters: /^(?! )[0-9A-Za-z!@#$%^&*().,\x20]{1,10}$/,

  // --- talking to the board ---

  // {status, body, retryAfter}; status 0 when the request did not get through.
  request: function (method, path, body, timeoutMs) {
    var controller = window.AbortController ? new AbortController() : null;
    var timer = controller ? setTimeout(function () { controller.abort(); }, timeoutMs || 10000) : 0;
    var init = { method: method, headers: { Accept: 'application/json' }, cache: 'no-store' };
    if (controller) init.signal = controller.signal;
    if (body !== undefined) {
      init.headers['Content-Type'] = 'application/json';
      init.body = JSON.stringify(body);
    }
    return fetch(this.api + path, init).then(function (response) {
      var retryAfter = Number(response.headers.get('Retry-After')) || 0;
      return response.text().then(function (text) {
        var parsed = null;
        try { parsed = JSON.parse(text); } catch (e) { /* not JSON: not a board's answer */ }
        return { status: response.status, body: parsed, text: text, retryAfter: retryAfter };
      });
    }).catch(function () {
      return { status: 0, body: null, text: '', retryAfter: 0 };
    }).finally(function () { clearTimeout(timer); });
  },

  // What a refusal says, for the player.
  reasonOf: function (answer) {
    if (answer.body && typeof answer.body.reason === 'string') return answer.body.reason;
    if (answer.status === 0) return 'the world board could not be reached';
    return 'the world board answered ' + answer.status;
  },

  // Tries again after Retry-After while the board is busy (429, 503).
  requestPatiently: function (method, path, body, onWait, tries) {
    var self = this;
    return this.request(method, path, body).then(function (answer) {
      if ((answer.status !== 429 && answer.status !== 503) || (tries || 0) >= 5) return answer;
      var seconds = Math.min(Math.max(answer.retryAfter, 1), 30);
      if (onWait) onWait(seconds);
      return new Promise(function (resolve) { setTimeout(resolve, seconds * 1000); }).then(function () {
        return self.requestPatiently(method, path, body, onWait, (tries || 0) + 1);
      });
    });
  },

  // --- before the game starts ---

  // Runs in the page's pre-run step: watching, or a ticket when a board
  // serves the page. `args` is the game's command line, still to be read.
  prepare: function (query, args) {
    if (query.has('run')) return this.prepareWatch(query.get('run'), args);
    // Seeds and scripts chosen by the address are not a board's to rank,
    // unless the address brings its own ticket.
    var ownSeed = query.has('seed') || query.has('script');
    if (ownSeed && !query.has('ticket')) return;
    if (navigator.onLine === false) return;
    var self = this;
    addRunDependency('zd-board');
    this.findBoard().then(function (found) {
      if (!found) return null;
      if (query.has('ticket')) {
        self.ticket = { ticket: query.get('ticket') };
        return null;
      }
      return self.takeTicket(args);
    }).finally(function () {
      removeRunDependency('zd-board');
    });
  },

  findBoard: function () {
    var self = this;
    return this.request('GET', '', undefined, 4000).then(function (answer) {
      if (answer.status !== 200 || !answer.body || typeof answer.body.rules !== 'number') return false;
      self.rules = answer.body.rules;
      self.showPanel();
      return true;
    });
  },

  // Without a ticket the game starts as it always has, and says why it
  // cannot be sent.
  takeTicket: function (args) {
    var self = this;
    return this.request('POST', 'tickets', {}, 4000).then(function (answer) {
      var ticket = answer.body;
      if (answer.status !== 200 && answer.status !== 201) {
        self.noTicketReason = self.reasonOf(answer);
        return;
      }
      if (!ticket || typeof ticket.ticket !== 'string' || typeof ticket.seed !== 'number') {
        self.noTicketReason = 'the world board gave no ticket';
        return;
      }
      self.ticket = ticket;
      args.push('--seed', String(ticket.seed >>> 0));
    });
  },

  // The run's recording becomes the input script, played to its last frame.
  prepareWatch: function (id, args) {
    var self = this;
    this.watching = { id: id };
    addRunDependency('zd-board');
    Promise.all([
      this.request('GET', 'runs/' + encodeURIComponent(id) + '/recording', undefined, 20000),
      this.request('GET', 'runs/' + encodeURIComponent(id)),
    ]).then(function (answers) {
      var recording = answers[0], run = answers[1];
      if (recording.status !== 200) {
        zdPage.showProblem('This run cannot be watched: ' + self.reasonOf(recording) + '.');
        return;
      }
      var frames = /^frames\s+(\d+)\s*$/m.exec(recording.text);
      FS.writeFile(zdPage.scriptPath, recording.text);
      self.placeStartingTable(recording.text);
      args.push('--input', zdPage.scriptPath);
      if (frames) args.push('--frames', frames[1]);
      self.watching.frames = frames ? Number(frames[1]) : null;
      self.watching.run = run.status === 200 ? run.body : null;
      self.showWatch();
      removeRunDependency('zd-board');
    });
  },

  // The table the session started from, where the watched game reads its
  // scores (a folder in memory): the screens after a game over follow it.
  placeStartingTable: function (recording) {
    var line = /^scores\s+([0-9a-fA-F]{400})\s*$/m.exec(recording);
    if (!line) return;
    var table = new Uint8Array(200);
    for (var i = 0; i < 200; ++i) table[i] = parseInt(line[1].substr(2 * i, 2), 16);
    FS.writeFile(zdStorage.folder + '/highscore.dat', table);
  },

  // A watched run keeps its table in memory only and takes no keys.
  keepsScores: function () { return !this.watching; },
  takesKeys: function () { return !this.watching; },

  // --- the panel ---

  element: function (tag, attributes, children) {
    var node = document.createElement(tag);
    for (var name in attributes || {}) {
      if (name === 'text') node.textContent = attributes[name];
      else node.setAttribute(name, attributes[name]);
    }
    (children || []).forEach(function (child) { if (child) node.appendChild(child); });
    return node;
  },

  panel: function () { return document.getElementById('board'); },

  showPanel: function () {
    var panel = this.panel();
    if (!panel || panel.dataset.built) return;
    panel.dataset.built = '1';
    document.body.classList.add('board');
    var e = this.element.bind(this), self = this;
    panel.appendChild(e('div', { id: 'board-offer', hidden: '' }));
    panel.appendChild(e('div', { id: 'board-watch', hidden: '' }));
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
    panel.appendChild(tables);
    tables.addEventListener('toggle', function () { if (tables.open) self.showTable(self.view || 'all'); });
    tabs.addEventListener('click', function (event) {
      var button = event.target.closest('button[data-view]');
      if (button) self.showTable(button.dataset.view);
    });
    panel.hidden = false;
  },

  // --- sending a game ---

  // The game left play for its table with `score`.
  gameEnded: function (score, level, frame) {
    if (this.watching || this.rules === null) return;
    this.offered = { score: score, level: level, frame: frame };
    var offer = document.getElementById('board-offer');
    var e = this.element.bind(this), self = this;
    offer.textContent = '';
    offer.setAttribute('aria-label', 'Send this game');
    offer.setAttribute('role', 'region');
    if (!this.ticket) {
      offer.appendChild(e('p', { class: 'board-status', role: 'status',
        text: 'This game cannot go to the world board: ' + (this.noTicketReason || 'it started without a ticket') + '.' }));
      offer.hidden = false;
      return;
    }
    var name = e('input', { id: 'board-name', type: 'text', maxlength: '10', autocomplete: 'nickname',
      spellcheck: 'false', 'aria-describedby': 'board-send-status' });
    name.value = !this.nameEdited && this.filedName ? this.filedName : this.lastName();
    name.addEventListener('input', function () { self.nameEdited = true; });
    var form = e('form', { class: 'board-send' }, [
      e('label', { for: 'board-name', text: 'Name' }), name,
      e('button', { type: 'submit', text: 'Send score ' + score + ' to the world board' }),
    ]);
    form.addEventListener('submit', function (event) {
      event.preventDefault();
      self.send(name.value);
    });
    offer.appendChild(form);
    offer.appendChild(e('p', { id: 'board-send-status', class: 'board-status', role: 'status' }));
    offer.hidden = false;
    // Filled once shown, so a screen reader says it.
    var status = offer.querySelector('#board-send-status');
    setTimeout(function () {
      if (!status.textContent) status.textContent = 'Your game ended with ' + score + ': it can go to the world board.';
    }, 0);
  },

  // The name the player filed on the game's own keyboard.
  nameFiled: function (name) {
    this.filedName = name.trim();
    var field = document.getElementById('board-name');
    if (field && !this.nameEdited) field.value = name;
  },

  lastName: function () {
    try { return localStorage.getItem(this.nameKey) || ''; } catch (e) { return ''; }
  },

  say: function (id, message) {
    var status = document.getElementById(id);
    if (status) status.textContent = message;
  },

  send: function (name) {
    // This game's own line: a later game's offer gets a line of its own.
    var status = document.getElementById('board-send-status');
    var say = function (m) { status.textContent = m; }, self = this;
    if (!this.nameCharacters.test(name) || / $/.test(name)) {
      say('A name has 1 to 10 characters from the game\'s keyboard (letters, digits, . , ! @ # $ % ^ & * ( ) ' +
          'and spaces between them).');
      return;
    }
    var button = status.parentNode.querySelector('form button');
    button.disabled = true;
    try { localStorage.setItem(this.nameKey, name); } catch (e) { /* not kept */ }
    var body = { ticket: this.ticket.ticket, name: name, recording: this.recording() };
    say('Sending...');
    this.requestPatiently('POST', 'runs', body, function (seconds) {
      say('The world board is busy; trying again in ' + seconds + ' s.');
    }).then(function (answer) {
      if (answer.status !== 202 || !answer.body || answer.body.id === undefined) {
        say('Not sent: ' + self.reasonOf(answer) + '.');
        button.disabled = false;
        return;
      }
      self.remember(String(answer.body.id), name);
      button.textContent = 'Sent';
      say('Verifying...');
      self.follow(String(answer.body.id), say);
    });
  },

  // The game's own lines: the header first, then each frame's keys and characters.
  record: function (lines) { this.recorded += lines; },

  // The session so far, to the last frame run.
  recording: function () {
    return this.recorded + 'frames ' + window.zelbydog.framesRun + '\n';
  },

  // Asks until the run is verified, a little less often as time goes by.
  follow: function (id, say, waited) {
    var self = this;
    waited = waited || 0;
    this.request('GET', 'runs/' + encodeURIComponent(id)).then(function (answer) {
      var run = answer.body;
      if (answer.status === 200 && run && run.status === 'accepted') {
        say('On the world board: rank ' + run.rank + ' with ' + run.score + ' (level ' + run.level + ').');
        window.zelbydog.boardRuns = (window.zelbydog.boardRuns || []).concat([run]);
        return;
      }
      if (answer.status === 200 && run && run.status === 'rejected') {
        say('Not ranked: ' + (run.reason || 'the world board refused it') + '.');
        return;
      }
      if (waited > 180000) {
        say('Still verifying; Your runs shows it once it is done.');
        return;
      }
      var pause = waited < 5000 ? 250 : 2000;
      setTimeout(function () { self.follow(id, say, waited + pause); }, pause);
    });
  },

  // The ids of the player's runs, newest first.
  ownRuns: function () {
    try {
      var runs = JSON.parse(localStorage.getItem(this.runsKey) || '[]');
      return Array.isArray(runs) ? runs : [];
    } catch (e) {
      return [];
    }
  },

  remember: function (id, name) {
    var runs = this.ownRuns().filter(function (run) { return run.id !== id; });
    runs.unshift({ id: id, name: name });
    try { localStorage.setItem(this.runsKey, JSON.stringify(runs.slice(0, 50))); } catch (e) { /* not kept */ }
  },

  // --- the tables ---

  showTable: function (view) {
    this.view = view;
    var buttons = document.querySelectorAll('#board-tables [data-view]');
    for (var i = 0; i < buttons.length; ++i) {
      buttons[i].setAttribute('aria-pressed', buttons[i].dataset.view === view ? 'true' : 'false');
    }
    var self = this, list = document.getElementById('board-table');
    var say = function (m) { self.say('board-table-status', m); };
    say('Loading...');
    var loaded = view === 'mine' ? this.loadOwnRuns() : this.request('GET', 'board?period=' + view + '&limit=20&offset=0')
      .then(function (answer) {
        if (answer.status !== 200 || !answer.body || !Array.isArray(answer.body.runs)) throw new Error(self.reasonOf(answer));
        return answer.body.runs;
      });
    loaded.then(function (runs) {
      if (self.view !== view) return;
      list.textContent = '';
      runs.forEach(function (run) { list.appendChild(self.tableRow(run)); });
      say(runs.length ? '' : view === 'mine' ? 'You have sent no runs from this browser.' : 'No runs yet.');
    }).catch(function (error) {
      if (self.view === view) say('The world board cannot be shown: ' + error.message + '.');
    });
  },

  // The latest of the player's runs, each as the board sees it now.
  loadOwnRuns: function () {
    var self = this;
    return Promise.all(this.ownRuns().slice(0, 20).map(function (own) {
      return self.request('GET', 'runs/' + encodeURIComponent(own.id)).then(function (answer) {
        var run = answer.status === 200 && answer.body ? answer.body : {};
        return { id: own.id, name: run.name || own.name, score: run.score, level: run.level, rank: run.rank,
                 status: run.status || 'unknown', reason: run.reason, date: run.verified || run.sent };
      });
    }));
  },

  tableRow: function (run) {
    var e = this.element.bind(this);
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

  // --- watching ---

  showWatch: function () {
    this.showPanel();
    document.body.classList.add('watching');
    var watch = document.getElementById('board-watch'), e = this.element.bind(this), self = this;
    var run = this.watching.run;
    var title = run && run.name !== undefined ? 'Watching ' + run.name + (run.score !== undefined ? ': ' + run.score : '')
      : 'Watching run ' + this.watching.id;
    var speeds = e('div', { class: 'board-speeds', role: 'group', 'aria-label': 'Speed' });
    [['Pause', 0], ['1x', 1], ['2x', 2], ['4x', 4]].forEach(function (choice) {
      var button = e('button', { type: 'button', 'data-speed': String(choice[1]),
        'aria-pressed': choice[1] === 1 ? 'true' : 'false', text: choice[0] });
      button.addEventListener('click', function () { self.setSpeed(choice[1]); });
      speeds.appendChild(button);
    });
    watch.appendChild(e('p', { class: 'board-title', text: title }));
    watch.appendChild(speeds);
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
    var state = window.zelbydog, total = this.watching.frames;
    var text = 'Frame ' + state.framesRun + (total ? ' of ' + total : '');
    if (state.finished) text += ': the run has ended';
    this.say('board-frame', text);
  },
};
