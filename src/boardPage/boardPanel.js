// The world board's panel beside the picture: built once a board answers,
// with a place for the offer to send a game, one for a watched run, and the
// tables.
var zdBoardPanel = {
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
    var panel = this.panel();
    if (!panel || panel.dataset.built) return;
    panel.dataset.built = '1';
    document.body.classList.add('board');
    var e = this.element;
    panel.appendChild(e('div', { id: 'board-offer', hidden: '' }));
    panel.appendChild(e('div', { id: 'board-watch', hidden: '' }));
    panel.appendChild(zdBoardTables.build());
    panel.hidden = false;
  },
};
