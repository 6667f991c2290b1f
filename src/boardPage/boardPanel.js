// The world board's panel: built once a board answers (or, offline, once a
// board has served this page before), open, saying what it is. It stands
// beside the picture where the window has room for it there, and otherwise
// below the game, a scroll away: never over the picture, and never moving it.
var zdBoardPanel = {
  width: 336,     // the panel's column with its margin, beside the picture
  beside: false,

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

  say: function (id, message) {
    var status = document.getElementById(id);
    if (status) status.textContent = message;
  },

  show: function () {
    var panel = this.panel(), self = this;
    if (!panel || panel.dataset.built) return;
    panel.dataset.built = '1';
    var e = this.element;
    panel.appendChild(e('h2', { id: 'board-heading', text: 'World board' }));
    panel.appendChild(e('p', { class: 'board-about', text: 'Every score here was replayed by the server.' }));
    // This session's games: whether they can be ranked, then the offer to send one.
    panel.appendChild(e('div', { id: 'board-offer', role: 'region', 'aria-label': 'Your game' }, [
      e('p', { id: 'board-session', class: 'board-status', role: 'status' }),
    ]));
    panel.appendChild(e('p', { id: 'board-best', class: 'board-status' }));
    panel.appendChild(e('div', { id: 'board-watch', hidden: '' }));
    panel.appendChild(zdBoardTables.build());
    this.showBest();
    this.place();
    window.addEventListener('resize', function () { self.place(); });
    panel.hidden = false;
    zdBoardTables.showWhenOnline('all');
  },

  // Beside when the picture, the buttons above it and the legend below all
  // leave the panel's width free at the right.
  place: function () {
    var right = document.getElementById('screen').getBoundingClientRect().right;
    var buttons = document.querySelectorAll('#bar > *');
    for (var i = 0; i < buttons.length; ++i) right = Math.max(right, buttons[i].getBoundingClientRect().right);
    var legend = document.getElementById('legend');
    if (legend.offsetParent !== null) {
      var text = document.createRange();
      text.selectNodeContents(legend);
      right = Math.max(right, text.getBoundingClientRect().right);
    }
    this.beside = window.innerWidth - right >= this.width && window.innerHeight >= 420;
    document.body.classList.toggle('board-beside', this.beside);
    document.body.classList.toggle('board-below', !this.beside);
  },

  // A line the player sees where the game is, when the panel is a scroll away.
  pointTo: function (message, action) {
    if (this.beside) return;
    var self = this;
    zdPage.showNotice(message, action, function () {
      self.panel().scrollIntoView({ behavior: 'smooth', block: 'start' });
      var field = document.getElementById('board-name');
      if (field) field.focus({ preventScroll: true });
      zdPage.hideNotice();
    });
  },

  // The best score played in this browser, kept beside the board.
  bestKey: 'zelbydog-best',
  best: function () {
    try {
      var best = JSON.parse(localStorage.getItem(this.bestKey) || 'null');
      return best && typeof best.score === 'number' ? best : null;
    } catch (e) {
      return null;
    }
  },

  gamePlayed: function (score, level) {
    var best = this.best();
    if (best && best.score >= score) return;
    try {
      localStorage.setItem(this.bestKey, JSON.stringify({ score: score, level: level, date: new Date().toISOString() }));
    } catch (e) { /* not kept */ }
    this.showBest();
  },

  showBest: function () {
    var best = this.best();
    this.say('board-best', best ? 'Your best in this browser: ' + best.score + ' (level ' + best.level + ')' : '');
  },
};
