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
  watching: null,       // the run being watched
  recorded: '',         // the session's recording, as the game wrote it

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
    return zdBoardRequests.request('GET', '', undefined, 4000).then(function (answer) {
      if (answer.status !== 200 || !answer.body || typeof answer.body.rules !== 'number') return false;
      self.rules = answer.body.rules;
      zdBoardPanel.show();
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
      args.push('--seed', String(ticket.seed >>> 0));
    });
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

  // The game left play for its table with `score`.
  gameEnded: function (score, level, frame) {
    if (this.watching || this.rules === null) return;
    zdBoardSending.offer(score, level, frame);
  },

  // The name the player filed on the game's own keyboard.
  nameFiled: function (name) { zdBoardSending.nameFiled(name); },
};
