// Sending a game that ended with a score: the offer with the name to send it
// under, patience while the board cannot store it yet, the run's verdict as
// the board decides it, sharing a ranked run, and the runs this browser has sent.
var zdBoardSending = {
  offered: null,      // {score, level, game}: the game offered last
  filedName: '',      // the name filed on the game's keyboard
  nameEdited: false,  // the player changed the name the game filed
  runsKey: 'zelbydog-board-runs',
  nameKey: 'zelbydog-board-name',
  // 1 to 10 characters of the game's own keyboard, with no space at either end.
  nameCharacters: /^(?! )[0-9A-Za-z!@#$%^&*().,\x20]{1,10}$/,
  // Waits between tries of a run the board has not stored, and between asking
  // for a pending run's verdict: growing to a cap.
  sendWaitMs: { first: 1000, most: 60000 },
  followWaitMs: { first: 250, most: 5000, giveUp: 600000 },

  // The game left play for its table with `score`; `game` is its first frame
  // of play in the session, which names it to the board.
  offer: function (score, level, game) {
    this.offered = { score: score, level: level, game: game };
    var offer = document.getElementById('board-offer');
    var e = zdBoardPanel.element, self = this, offered = this.offered;
    offer.textContent = '';
    var why = zdBoard.whyNotRanked();
    if (why) {
      offer.appendChild(e('p', { class: 'board-status', role: 'status',
        text: 'Your score of ' + score + ' cannot go to the world board: ' + why + '.' }));
      return;
    }
    var name = e('input', { id: 'board-name', type: 'text', maxlength: '10', autocomplete: 'off',
      autocapitalize: 'off', spellcheck: 'false', enterkeyhint: 'send', 'aria-describedby': 'board-send-status' });
    name.value = !this.nameEdited && this.filedName ? this.filedName : this.lastName();
    name.addEventListener('input', function () { self.nameEdited = true; });
    var form = e('form', { class: 'board-send' }, [
      e('label', { for: 'board-name', text: 'Name' }), name,
      e('button', { type: 'submit', text: 'Send score ' + score }),
    ]);
    form.addEventListener('submit', function (event) {
      event.preventDefault();
      self.send(name.value, offered, form);
    });
    offer.appendChild(form);
    offer.appendChild(e('p', { id: 'board-send-status', class: 'board-status', role: 'status' }));
    zdBoardPanel.pointTo('Send ' + score + ' to the world board?', 'Send');
    // Filled once shown, so a screen reader says it.
    var status = offer.querySelector('#board-send-status');
    setTimeout(function () {
      if (!status.textContent) status.textContent = 'Your game ended with ' + score + ': send it to the world board.';
    }, 0);
  },

  // The name as the game filed it fills the field, unless the player typed one.
  nameFiled: function (name) {
    this.filedName = name.trim();
    var field = document.getElementById('board-name');
    if (field && !this.nameEdited) field.value = this.filedName;
  },

  lastName: function () {
    try { return localStorage.getItem(this.nameKey) || ''; } catch (e) { return ''; }
  },

  send: function (name, offered, form) {
    // This game's own line: a later game's offer gets a line of its own.
    var status = document.getElementById('board-send-status');
    var say = function (m) { status.textContent = m; }, self = this;
    if (!this.nameCharacters.test(name) || / $/.test(name)) {
      say('A name has 1 to 10 characters from the game\'s keyboard (letters, digits, . , ! @ # $ % ^ & * ( ) ' +
          'and spaces between them).');
      return;
    }
    var why = zdBoard.whyNotRanked();
    if (why) {
      say('Not sent: ' + why + '.');
      return;
    }
    var button = form.querySelector('button');
    button.disabled = true;
    try { localStorage.setItem(this.nameKey, name); } catch (e) { /* not kept */ }
    var body = { ticket: zdBoard.ticket.ticket, name: name, recording: zdBoard.recording(), game: offered.game };
    say('Sending...');
    this.sendUntilStored(body, say, this.sendWaitMs.first).then(function (answer) {
      if (answer.status !== 202 || !answer.body || answer.body.id === undefined) {
        say('Not sent: ' + zdBoardRequests.reasonOf(answer) + '.');
        button.disabled = false;
        return;
      }
      self.remember(String(answer.body.id), name);
      button.textContent = 'Sent';
      say('Verifying...');
      self.follow(String(answer.body.id), say, 0, self.followWaitMs.first);
    });
  },

  // A run the board could not store yet (busy, its database failing, or out
  // of reach) is sent again, after Retry-After when it says, until it is
  // stored or refused; the player is told it is waiting.
  sendUntilStored: function (body, say, waitMs) {
    var self = this;
    return zdBoardRequests.request('POST', 'runs', body).then(function (answer) {
      if (answer.status !== 0 && answer.status !== 429 && answer.status !== 503) return answer;
      var ms = Math.min(Math.max(answer.retryAfter * 1000, waitMs), self.sendWaitMs.most);
      say((answer.status === 0 ? 'The world board cannot be reached' : 'The world board cannot store runs just now') +
          '; your run waits here and is sent again in ' + Math.round(ms / 1000) + ' s.');
      return new Promise(function (resolve) { setTimeout(resolve, ms); }).then(function () {
        return self.sendUntilStored(body, say, Math.min(waitMs * 2, self.sendWaitMs.most));
      });
    });
  },

  // Asks until the run is decided, less often as time goes by (and no sooner
  // than a busy board asks), and stops once it is.
  follow: function (id, say, waited, waitMs) {
    var self = this, limits = this.followWaitMs;
    zdBoardRequests.request('GET', 'runs/' + encodeURIComponent(id)).then(function (answer) {
      var run = answer.body;
      if (answer.status === 200 && run && run.status === 'accepted') {
        self.ranked(run, say);
        return;
      }
      if (answer.status === 200 && run && run.status === 'rejected') {
        say('Not ranked: ' + (run.reason || 'the world board refused it') + '.');
        return;
      }
      // The board's own fault, not the game's: its keeper may queue it again.
      if (answer.status === 200 && run && run.status === 'board-error') {
        say('Not ranked yet: the world board could not replay this run itself; its keeper may try it again.');
        return;
      }
      if (answer.status === 404) {
        say('Not ranked: the world board no longer knows this run.');
        return;
      }
      if (waited >= limits.giveUp) {
        say('Still verifying; Your runs shows it once it is done.');
        return;
      }
      var ms = Math.min(Math.max(answer.retryAfter * 1000, waitMs), limits.most);
      setTimeout(function () { self.follow(id, say, waited + ms, Math.min(waitMs * 1.5, limits.most)); }, ms);
    });
  },

  ranked: function (run, say) {
    var week = typeof run.weekRank === 'number' ? '; ' + run.weekRank + ' this week' : '';
    say('On the world board: rank ' + run.rank + ' with ' + run.score + ' (level ' + run.level + ')' + week + '.');
    window.zelbydog.boardRuns = (window.zelbydog.boardRuns || []).concat([run]);
    var status = document.getElementById('board-send-status');
    if (status) status.parentNode.insertBefore(this.shareButton(run), status.nextSibling);
    zdBoardTables.showAround(String(run.id));
  },

  // The Web Share API where there is one, otherwise the link is copied.
  shareButton: function (run) {
    var e = zdBoardPanel.element;
    var address = new URL('?run=' + encodeURIComponent(run.id), location.href).href;
    var text = run.score === undefined ? 'A run of Zelby-Dog on the world board.'
      : run.name + ' scored ' + run.score + ' in Zelby-Dog' + (run.rank ? ', rank ' + run.rank + ' on the world board.' : '.');
    var said = e('span', { class: 'board-status', role: 'status' });
    var button = e('button', { type: 'button', class: 'board-share', text: 'Share' });
    button.addEventListener('click', function () {
      if (navigator.share) {
        navigator.share({ title: 'Zelby-Dog', text: text, url: address }).catch(function () { /* not shared */ });
        return;
      }
      var copied = navigator.clipboard && navigator.clipboard.writeText ? navigator.clipboard.writeText(address)
        : Promise.reject(new Error('no clipboard'));
      copied.then(function () { said.textContent = 'Link copied.'; },
        function () { said.textContent = 'Copy this link: ' + address; });
    });
    return e('div', { class: 'board-share-line' }, [button, said]);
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
