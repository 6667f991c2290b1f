// The high-score file out of the browser and back: exported as it is kept
// (the same 200 bytes as highscore.dat on the desktop), imported only when it
// is such a table, and then the game starts again with it. A file that is not
// one is refused and the table stays as it was.
var zdScores = {
  entries: 10,
  entryBytes: 20,
  nameBytes: 12,
  largestScore: 32767,

  path: function () { return zdStorage.folder + '/highscore.dat'; },

  // Why `bytes` is not a table the game wrote, or null when it is one.
  problemOf: function (bytes) {
    if (bytes.length !== this.entries * this.entryBytes) return 'it is ' + bytes.length + ' bytes, not 200';
    var view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength), previous = Infinity;
    for (var i = 0; i < this.entries; ++i) {
      var at = i * this.entryBytes;
      for (var c = 0; c < this.nameBytes && bytes[at + c] !== 0; ++c) {
        if (bytes[at + c] < 32 || bytes[at + c] > 126) return 'name ' + (i + 1) + ' is not plain text';
      }
      var score = view.getInt32(at + this.nameBytes, true);
      if (score < 0 || score > this.largestScore) return 'score ' + (i + 1) + ' is ' + score;
      if (score > previous) return 'score ' + (i + 1) + ' is above the one before it';
      previous = score;
    }
    return null;
  },

  exportTable: function () {
    var bytes = null;
    try { bytes = FS.readFile(this.path()); } catch (e) { /* none yet */ }
    if (!bytes || bytes.length !== this.entries * this.entryBytes) {
      zdPage.showNotice('No high-score table has been saved yet.');
      return;
    }
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = 'highscore.dat';
    link.click();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
  },

  // The table a script names on its "scores" line, or null.
  tableOfScript: function (text) {
    var line = /^scores\s+([0-9a-fA-F]{400})\s*$/m.exec(text);
    if (!line) return null;
    var table = new Uint8Array(this.entries * this.entryBytes);
    for (var i = 0; i < table.length; ++i) table[i] = parseInt(line[1].substr(2 * i, 2), 16);
    return table;
  },

  importTable: function (file) {
    var self = this;
    // By its size first: a large file is never read.
    if (file.size !== this.entries * this.entryBytes) {
      zdPage.showNotice(file.name + ' is not a high-score table (it is ' + file.size +
                        ' bytes, not 200): the table is as it was.');
      return;
    }
    file.arrayBuffer().then(function (buffer) {
      var bytes = new Uint8Array(buffer), problem = self.problemOf(bytes);
      if (problem) {
        zdPage.showNotice(file.name + ' is not a high-score table (' + problem + '): the table is as it was.');
        return;
      }
      FS.writeFile(self.path(), bytes);
      zdStorage.flush(function (kept) {
        if (kept) location.reload();  // the game starts again with the table
      });
    }).catch(function (error) {
      zdPage.showNotice(file.name + ' could not be read (' + error.message + '): the table is as it was.');
    });
  },

  attach: function () {
    var self = this, picker = document.getElementById('import-file');
    document.getElementById('export').addEventListener('click', function () { self.exportTable(); });
    document.getElementById('import').addEventListener('click', function () {
      if (zdStorage.scratch || !window.zelbydog.ready) return;
      picker.value = '';
      picker.click();
    });
    picker.addEventListener('change', function () {
      if (picker.files.length > 0) self.importTable(picker.files[0]);
    });
  },
};
