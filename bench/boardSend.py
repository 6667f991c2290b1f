#!/usr/bin/env python3
"""Sends runs to a world board as many players would, on keep-alive
connections from addresses of their own (127.0.0.10 and on), each run on a
ticket of its own and made a recording of its own by a comment, and times
them to their verdicts. The same command line and figures line as
zelbydog-board-load, which board-bench takes instead where it is built:

  boardSend.py --url http://127.0.0.1:PORT --recording FILE --runs N
               [--connections C] [--game F] [--seconds S]

Prints: runs N accepted A other O unanswered U seconds S runs-per-second R
median-ms M p99-ms P. Exit status 1 when a run was not accepted."""
import argparse
import http.client
import json
import threading
import time
import urllib.parse


def figures(arguments):
    url = urllib.parse.urlparse(arguments.url)
    recording = open(arguments.recording, encoding='utf-8').read()
    deadline = time.monotonic() + arguments.seconds
    results, lock = [], threading.Lock()

    def player(index, numbers):
        connection = http.client.HTTPConnection(url.hostname, url.port, timeout=30,
                                                source_address=(f'127.0.0.{10 + index}', 0))

        def ask(method, path, body=None):
            for _ in range(3):  # the board may close a kept-alive connection
                try:
                    headers = {'Content-Type': 'application/json'} if body is not None else {}
                    connection.request(method, path, body=body, headers=headers)
                    reply = connection.getresponse()
                    return reply.status, reply.read()
                except (http.client.HTTPException, OSError):
                    connection.close()
            return 0, b''

        sent = []
        for number in numbers:
            status, body = ask('POST', '/api/v1/tickets', b'')
            if status != 200:
                continue
            run = {'ticket': json.loads(body)['ticket'], 'name': 'Bench',
                   'recording': f'{recording}# copy {number}\n'}
            if arguments.game is not None:
                run['game'] = arguments.game
            began = time.monotonic()
            status, body = ask('POST', '/api/v1/runs', json.dumps(run).encode())
            if status == 202:
                sent.append((json.loads(body)['id'], began))
        for run_id, began in sent:
            state = 'pending'
            while state == 'pending' and time.monotonic() < deadline:
                status, body = ask('GET', f'/api/v1/runs/{run_id}')
                state = json.loads(body)['status'] if status == 200 else 'unanswered'
                if state == 'pending':
                    time.sleep(0.005)
            with lock:
                results.append((state, began, time.monotonic()))
        connection.close()

    numbers = list(range(arguments.runs))
    threads = [threading.Thread(target=player, args=(i, numbers[i::arguments.connections]))
               for i in range(arguments.connections)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    accepted = sum(1 for r in results if r[0] == 'accepted')
    decided = [r for r in results if r[0] not in ('pending', 'unanswered')]
    lost = arguments.runs - len(decided)
    span = max(r[2] for r in decided) - min(r[1] for r in decided) if decided else 0
    waits = sorted((r[2] - r[1]) * 1000 for r in decided) or [0]
    at = lambda share: waits[min(len(waits) - 1, int(share * len(waits)))]
    print(f'runs {arguments.runs} accepted {accepted} other {len(decided) - accepted} '
          f'unanswered {lost} seconds {span:.3f} runs-per-second '
          f'{len(decided) / span if span else 0:.2f} median-ms {at(0.5):.0f} p99-ms {at(0.99):.0f}')
    return 0 if accepted == arguments.runs else 1


if __name__ == '__main__':
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--url', required=True)
    parser.add_argument('--recording', required=True)
    parser.add_argument('--runs', type=int, default=100)
    parser.add_argument('--connections', type=int, default=16)
    parser.add_argument('--game', type=int)
    parser.add_argument('--seconds', type=int, default=600)
    raise SystemExit(figures(parser.parse_args()))
