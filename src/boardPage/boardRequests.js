// Talking to the world board: one request with a time limit, the reason a
// refusal gives, and patience while the board is busy.
var zdBoardRequests = {
  api: 'api/v1/',

  // {status, body, text, retryAfter}; status 0 when the request did not get through.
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
};
