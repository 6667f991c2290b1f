#!/usr/bin/env python3
"""Floods a board on loopback, from many loopback addresses, and says what a
fresh client meanwhile waits. Used by bench/boardFloods.sh.

  boardFlood.py slow PORT ADDRESSES PER-ADDRESS SECONDS
      PER-ADDRESS connections from each of ADDRESSES addresses that send
      their request heads a byte a second, reconnecting when cut
  boardFlood.py bodies PORT CONNECTIONS SECONDS
      CONNECTIONS connections (one address each) that declare 4 MiB bodies,
      send 1 MiB and hold
  boardFlood.py runs PORT SEED TICKET...
      from one address per ticket, the longest runs (126-byte bodies) on it
      until the board says no; prints how many it took and refused
Prints one line: what was held and the fresh client's waits (ms).
"""
import json
import socket
import statistics
import sys
import time


def connect(port, source):
    s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    s.setblocking(True)
    s.bind((source, 0))
    s.settimeout(2)
    s.connect(('127.0.0.1', port))
    s.setblocking(False)
    return s


def address(i):
    return '127.0.%d.%d' % (2 + i // 250, 1 + i % 250)


def fresh_wait(port):
    """ms for a new client to get GET /api/v1/ answered (None: no answer in 10 s)."""
    began = time.monotonic()
    try:
        s = socket.create_connection(('127.0.0.1', port), timeout=10)
        s.sendall(b'GET /api/v1/ HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n')
        data = s.recv(100)
        s.close()
        if not data.startswith(b'HTTP/1.1 200'):
            return None
    except OSError:
        return None
    return (time.monotonic() - began) * 1000


def waits_summary(waits):
    answered = [w for w in waits if w is not None]
    if not answered:
        return 'a fresh client got no answer (%d tries)' % len(waits)
    return 'a fresh client waited median %.1f ms, worst %.1f ms, %d of %d answered' % (
        statistics.median(answered), max(answered), len(answered), len(waits))


def slow(port, addresses, per_address, seconds):
    head = b'GET /api/v1/ HTTP/1.1\r\nHost: x\r\nX-Slow: ' + b'a' * 10000
    conns = {}  # (address, slot) -> (socket, bytes sent)
    refused = 0
    waits = []
    end = time.monotonic() + seconds
    next_byte = 0
    while time.monotonic() < end:
        for a in range(addresses):
            for slot in range(per_address):
                if (a, slot) in conns:
                    continue
                try:
                    conns[(a, slot)] = (connect(port, address(a)), 0)
                except OSError:
                    refused += 1
        if time.monotonic() >= next_byte:
            for key, (s, sent) in list(conns.items()):
                try:
                    if s.send(head[sent:sent + 1]) <= 0:
                        raise OSError
                    conns[key] = (s, sent + 1)
                except OSError:
                    s.close()
                    del conns[key]
            next_byte = time.monotonic() + 1
        waits.append(fresh_wait(port))
        time.sleep(0.2)
    for s, _ in conns.values():
        s.close()
    print('slow heads, %d addresses x %d connections trickling for %d s (%d connects refused); %s'
          % (addresses, per_address, seconds, refused, waits_summary(waits)))


def bodies(port, count, seconds):
    head = (b'POST /api/v1/runs HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n'
            b'Content-Length: 4194304\r\n\r\n')
    piece = b' ' * (1 << 20)
    conns = []
    busy = 0
    for i in range(count):
        try:
            s = connect(port, address(i))
            s.setblocking(True)
            s.sendall(head)
            s.settimeout(0.05)
            try:
                if s.recv(100).startswith(b'HTTP/1.1 503'):
                    busy += 1
                    s.close()
                    continue
            except socket.timeout:
                pass
            s.settimeout(5)
            s.sendall(piece)
            conns.append(s)
        except OSError:
            busy += 1
    waits = []
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        waits.append(fresh_wait(port))
        time.sleep(0.2)
    print('big bodies, %d connections declaring 4 MiB and sending 1 MiB: %d held, %d answered 503; %s'
          % (count, len(conns), busy, waits_summary(waits)))
    sys.stdout.flush()
    # Held until the caller has read the board's memory.
    if len(sys.argv) > 5:
        time.sleep(float(sys.argv[5]))
    for s in conns:
        s.close()


def runs(port, seed, tickets):
    taken = 0
    refused = 0
    for a in range(len(tickets)):
        for n in range(50):
            body = json.dumps({'ticket': tickets[a], 'name': 'Flood',
                               'recording': 'version 2\nrules 1\nseed %s\nframes 464516\n# %d\n'
                               % (seed, n)}).encode()
            s = connect(port, address(a))
            s.setblocking(True)
            s.settimeout(10)
            s.sendall(b'POST /api/v1/runs HTTP/1.1\r\nHost: x\r\nConnection: close\r\n'
                      b'Content-Type: application/json\r\nContent-Length: %d\r\n\r\n' % len(body) + body)
            status = s.recv(100)[9:12]
            s.close()
            if status == b'202':
                taken += 1
            else:
                refused += 1
                break
    print('%d %d' % (taken, refused))


if __name__ == '__main__':
    what, port = sys.argv[1], int(sys.argv[2])
    if what == 'slow':
        slow(port, int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5]))
    elif what == 'bodies':
        bodies(port, int(sys.argv[3]), int(sys.argv[4]))
    elif what == 'runs':
        runs(port, sys.argv[3], sys.argv[4:])
