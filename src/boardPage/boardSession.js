// The world board, when a board serves the page: what the rest of the page
// asks of it. A ticket before the game starts (its seed is the game's), the
// session's recording, the offer of each game that ended with a score, and
// watching a run (?run=ID). Everything here lives beside the picture: nothing
// it does reaches a frame, except that a watched run plays its recording the
// way ?script= plays a script.
var zdBoard = {
  rules: null,          // the board's rules version, once it answered
  ticket: null,         // the ticket this session's games are sent with
  noTicketReason: '',   // why there is none, when the board gave none
  asking: false,        // the board is being asked for a ticket
  boardClockAheadMs: 0, // how far the board's clock was ahead of the device's
  watching: null,       // the run being watched
  recorded: '',         // the session's recording, as the game wrote it
  scripted: false,      // the address chose the game (?seed=, ?script=)
  seenKey: 'zelbydog-board-seen',  // a board has served this page before

  // Runs in the page's pre-run step: watching, or a ticket when a board
  // serves the page. `args` is the game's command line, still to be read.
  prepare: function (query, args) {
    if (query.has('run')) {
      zdBoardWatch.prepare(query.get('run'), args);
      this.watching = zdBoardWatch.run;
      return;
    }
    // Seeds and scripts chosen by the address are not a board's to rank,
    // unless the address brings its own ticket.
    this.scripted = query.has('seed') || query.has('script');
    if (this.scripted && !query.has('ticket')) return;
    var self = this;
    window.addEventListener('online', function () { self.sayWhetherRanked(); });
    window.addEventListener('offline', function () { self.sayWhetherRanked(); });
    if (navigator.onLine === false) {
      this.noTicketReason = 'you are offline';
      if (this.seenBefore()) this.showPanel();
      return;
    }
    addRunDependency('zd-board');
    this.asking = true;
    this.findBoard().then(function (found) {
      if (!found) {
        if (self.seenBefore()) {
          self.noTicketReason = 'the world board cannot be reached';
          self.showPanel();
        }
        return null;
      }
      if (query.has('ticket')) {
        self.ticket = { ticket: query.get('ticket') };
        return null;
      }
      return self.takeTicket(args);
    }).finally(function () {
      self.asking = false;
      self.sayWhetherRanked();
      removeRunDependency('zd-board');
    });
  },

  seenBefore: function () {
    try { return localStorage.getItem(this.seenKey) === '1'; } catch (e) { return false; }
  },

  showPanel: function () {
    zdBoardPanel.show();
    this.sayWhetherRanked();
  },

  findBoard: function () {
    var self = this;
    return zdBoardRequests.request('GET', '', undefined, 4000).then(function (answer) {
      if (answer.status !== 200 || !answer.body || typeof answer.body.rules !== 'number') return false;
      self.rules = answer.body.rules;
      try { localStorage.setItem(self.seenKey, '1'); } catch (e) { /* not kept */ }
      self.showPanel();
      return true;
    });
  },

  // Without a ticket the game starts as it always has, and says why it
  // cannot be sent.
  takeTicket: function (args) {
    var self = this;
    return zdBoardRequests.request('POST', 'tickets', {}, 4000).then(function (answer) {
      var ticket = answer.body;
      if (answer.status !== 200 && answer.status !== 201) {
        self.noTicketReason = zdBoardRequests.reasonOf(answer);
        return;
      }
      if (!ticket || typeof ticket.ticket !== 'string' || typeof ticket.seed !== 'number') {
        self.noTicketReason = 'the world board gave no ticket';
        return;
      }
      self.ticket = ticket;
      // The board's clock, not the device's, says when the ticket runs out:
      // a device set a day wrong would otherwise never warn, or always.
      var issued = Date.parse(ticket.issued);
      self.boardClockAheadMs = isNaN(issued) ? 0 : issued - Date.now();
      args.push('--seed', String(ticket.seed >>> 0));
      self.watchExpiry();
    });
  },

  // Milliseconds the ticket has left, or null when it does not say.
  ticketLeftMs: function () {
    var expires = this.ticket && this.ticket.expires ? Date.parse(this.ticket.expires) : NaN;
    return isNaN(expires) ? null : expires - (Date.now() + this.boardClockAheadMs);
  },

  // In the last eighth of its life (three hours of a day) the panel says the
  // ticket is running out, so that a player can take a new one before a long game.
  endingShare: 1 / 8,
  endingMs: function () {
    var life = Date.parse(this.ticket.expires) - Date.parse(this.ticket.issued);
    return isNaN(life) ? 0 : life * this.endingShare;
  },

  // Whole minutes left, at least one, as the panel says them.
  minutesLeft: function (ms) {
    var minutes = Math.max(1, Math.ceil(ms / 60000));
    return minutes === 1 ? 'a minute' : minutes + ' minutes';
  },

  // A ticket lasts a day, and a session's seed is its ticket's: games played
  // after it has run out need a new one, which only a fresh start deals. The
  // panel says so as the ticket's end nears, and again once it has come.
  watchExpiry: function () {
    var left = this.ticketLeftMs(), self = this;
    if (left === null) return;
    [left - this.endingMs(), left + 1000].forEach(function (ms) {
      setTimeout(function () { self.sayWhetherRanked(); }, Math.min(Math.max(ms, 0), 2147483647));
    });
  },

  // The time left when the ticket's end is near, or null.
  endingIn: function () {
    var left = this.ticketLeftMs();
    return this.ticket && left !== null && left > 0 && left <= this.endingMs() ? left : null;
  },

  // Why a game played now could not be ranked, or null when it could.
  whyNotRanked: function () {
    if (!this.ticket) return this.noTicketReason || 'this game was not dealt by the world board';
    var left = this.ticketLeftMs();
    if (left !== null && left <= 0) return 'this page\'s ticket has run out (a ticket lasts a day)';
    return null;
  },

  // The panel's line about this session's games, before any game ends.
  sayWhetherRanked: function () {
    if (this.watching || !document.getElementById('board-session')) return;
    if (this.asking) {
      zdBoardPanel.say('board-session', 'Asking the world board for a ticket...');
      return;
    }
    var why = this.whyNotRanked(), offline = navigator.onLine === false, ending = this.endingIn(), line;
    if (why) line = 'Games played now cannot go to the world board: ' + why + '.';
    else if (offline) line = 'You are offline: a game\'s score can be sent once you are back online.';
    else if (ending !== null) {
      line = 'This page\'s ticket runs out in ' + this.minutesLeft(ending) + ': a game that ends later cannot go ' +
        'to the world board.';
    } else line = 'Games you play now can go to the world board.';
    if ((why || ending !== null) && this.ticket) line += ' Start again between games for a new ticket.';
    zdBoardPanel.say('board-session', line);
    if (why && this.ticket) this.offerNewTicket('has run out');
    else if (ending !== null) this.offerNewTicket('runs out in ' + this.minutesLeft(ending));
  },

  // A new ticket is a fresh start, which would lose the game being played:
  // offered only between games.
  offerNewTicket: function (state) {
    var said = 'This page\'s ticket for the world board ' + state;
    if (window.zelbydog.playing) {
      zdPage.showNotice(said + ': a new one is offered after this game.');
      return;
    }
    zdPage.showNotice(said + '.', 'New ticket', function () { location.reload(); });
  },

  // A watched run keeps its table in memory only and takes no keys.
  keepsScores: function () { return !this.watching; },
  takesKeys: function () { return !this.watching; },

  // The game's own lines: the header first, then each frame's keys and characters.
  record: function (lines) { this.recorded += lines; },

  // The session so far, to the last frame run.
  recording: function () {
    return this.recorded + 'frames ' + window.zelbydog.framesRun + '\n';
  },

  // A game left play for its table with `score`; `firstFrame` names it.
  gameEnded: function (score, level, firstFrame) {
    if (this.watching) return;
    zdPage.announce('Game over: your score is ' + score + '.');
    if (!this.scripted) zdBoardPanel.gamePlayed(score, level);
    if (!document.getElementById('board-offer')) return;
    zdBoardSending.offer(score, level, firstFrame);
  },

  // The name the player filed on the game's own keyboard.
  nameFiled: function (name) { zdBoardSending.nameFiled(name); },
};
