"""SMTP sink for the mail benchmark: as little work per byte as a server can do.

Listens on 127.0.0.1 at a free port and prints "PORT <n>" once it listens. It answers every
command with success, counts each message's bytes without keeping them, and after each message
rewrites STATS with "<messages> <bytes of the last message> <CPU seconds used so far>", so that
the benchmark can show the sink's own share of the time.
"""
import argparse
import asyncio
import os
import time

END = b"\r\n.\r\n"


class Sink(asyncio.Protocol):
    def __init__(self, stats, counter):
        self.stats = stats
        self.counter = counter
        self.buffer = b""
        self.data = False
        self.size = 0
        self.tail = b""

    def connection_made(self, transport):
        self.transport = transport
        transport.write(b"220 sink ready\r\n")

    def data_received(self, chunk):
        if self.data:
            self.receive_data(chunk)
            return
        self.buffer += chunk
        while not self.data and b"\r\n" in self.buffer:
            line, self.buffer = self.buffer.split(b"\r\n", 1)
            self.command(line)
        if self.data and self.buffer:
            rest, self.buffer = self.buffer, b""
            self.receive_data(rest)

    def command(self, line):
        verb = line[:4].upper()
        if verb == b"EHLO":
            self.transport.write(b"250-sink\r\n250-8BITMIME\r\n250 SIZE 1073741824\r\n")
        elif verb == b"DATA":
            self.data = True
            self.size = 0
            self.tail = b"\r\n"
            self.transport.write(b"354 go on\r\n")
        elif verb == b"QUIT":
            self.transport.write(b"221 bye\r\n")
            self.transport.close()
        else:
            self.transport.write(b"250 OK\r\n")

    def receive_data(self, chunk):
        # Only the seam between chunks and the chunk's end can hold the end mark.
        seam = self.tail + chunk[:4]
        at = seam.find(END)
        if at >= 0:
            end = at + len(END) - len(self.tail)
        else:
            at = chunk.find(END)
            end = at + len(END) if at >= 0 else -1
        if end < 0:
            self.size += len(chunk)
            self.tail = (self.tail + chunk)[-4:]
            return
        self.size += end
        self.data = False
        self.counter[0] += 1
        with open(self.stats + ".tmp", "w") as f:
            f.write("%d %d %.6f\n" % (self.counter[0], self.size, time.process_time()))
        os.replace(self.stats + ".tmp", self.stats)
        self.transport.write(b"250 accepted\r\n")
        rest = chunk[end:]
        if rest:
            self.data_received(rest)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--stats", required=True)
    args = ap.parse_args()
    counter = [0]
    loop = asyncio.new_event_loop()
    server = loop.run_until_complete(
        loop.create_server(lambda: Sink(args.stats, counter), "127.0.0.1", 0))
    print("PORT %d" % server.sockets[0].getsockname()[1], flush=True)
    loop.run_forever()


if __name__ == "__main__":
    main()
