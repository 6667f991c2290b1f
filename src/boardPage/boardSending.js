// Sending a game that ended with a score: the offer with the name to send it
// under, the run's verdict as the board decides it, and the runs this browser
// has sent.
var zdBoardSending = {
  offered: null,      // {score, level, frame} of the last game that ended with a score
  filedName: '',      // the name filed on the game's keyboard
  nameEdited: false,  // the player changed the name the game filed
  runsKey: 'zelbydog-board-runs',
  nameKey: 'zelbydog-board-name',
  // 1 to 10 characters of the game's own keyboard, with no space at either end.
  nameCharacters: /^(?! )[0-9A-Za-z!@#$%^&*().,\x20]{1,10}$/,

  // The game left play for its table with `score`.
  offer: function (score, level, frame) {
    this.offered = { score: score, level: level, frame: frame };
    var offer = document.getElementById('board-offer');
    var e = zdBoardPanel.element, self = this;
    offer.textContent = '';
    offer.setAttribute('aria-label', 'Send this game');
    offer.setAttribute('role', 'region');
    if (!zdBoard.ticket) {
      offer.appendChild(e('p', { class: 'board-status', role: 'status',
        text: 'This game cannot go to the world board: ' + (zdBoard.noTicketReason || 'it started without a ticket') + '.' }));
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

  nameFiled: function (name) {
    this.filedName = name.trim();
    var field = document.getElementById('board-name');
    if (field && !this.nameEdited) field.value = name;
  },

  lastName: function () {
    try { return localStorage.getItem(this.nameKey) || ''; } catch (e) { return ''; }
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
    var body = { ticket: zdBoard.ticket.ticket, name: name, recording: zdBoard.recording() };
    say('Sending...');
    zdBoardRequests.requestPatiently('POST', 'runs', body, function (seconds) {
      say('The world board is busy; trying again in ' + seconds + ' s.');
    }).then(function (answer) {
      if (answer.status !== 202 || !answer.body || answer.body.id === undefined) {
        say('Not sent: ' + zdBoardRequests.reasonOf(answer) + '.');
        button.disabled = false;
        return;
      }
      self.remember(String(answer.body.id), name);
      button.textContent = 'Sent';
      say('Verifying...');
      self.follow(String(answer.body.id), say);
    });
  },

  // Asks until the run is verified, a little less often as time goes by.
  follow: function (id, say, waited) {
    var self = this;
    waited = waited || 0;
    zdBoardRequests.request('GET', 'runs/' + encodeURIComponent(id)).then(function (answer) {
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
};
