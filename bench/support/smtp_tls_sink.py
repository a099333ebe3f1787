"""The mail benchmark's sink with STARTTLS and a log-in: the same counting as smtp_sink.py, after
a TLS handshake under --cert/--key and an AUTH that any credentials pass."""
import argparse
import asyncio
import ssl

import smtp_sink


class Pending:
    """Holds what is written while the handshake runs."""

    def __init__(self):
        self.out = []

    def write(self, data):
        self.out.append(data)


class TlsSink(smtp_sink.Sink):
    def __init__(self, stats, counter, context):
        super().__init__(stats, counter)
        self.context = context
        self.tls = False
        self.auth_continues = False

    def command(self, line):
        if self.auth_continues:
            self.auth_continues = False
            self.transport.write(b"235 accepted\r\n")
            return
        verb = line[:4].upper()
        if verb == b"EHLO":
            offer = b"250-AUTH PLAIN LOGIN\r\n" if self.tls else b"250-STARTTLS\r\n"
            self.transport.write(b"250-sink\r\n250-8BITMIME\r\n" + offer +
                                 b"250 SIZE 1073741824\r\n")
        elif line.upper() == b"STARTTLS":
            self.transport.write(b"220 go ahead\r\n")
            # The client's handshake must wait in the socket until TLS takes the transport,
            # and answers to what arrives over TLS before start_tls returns wait for it.
            self.transport.pause_reading()
            clear, self.transport = self.transport, Pending()
            self.tls = True
            asyncio.ensure_future(self.upgrade(clear))
        elif verb == b"AUTH":
            if len(line.split()) > 2:
                self.transport.write(b"235 accepted\r\n")
            else:
                self.auth_continues = True
                self.transport.write(b"334 \r\n")
        else:
            super().command(line)

    async def upgrade(self, clear):
        loop = asyncio.get_running_loop()
        secure = await loop.start_tls(clear, self, self.context, server_side=True)
        pending, self.transport = self.transport, secure
        for data in pending.out:
            secure.write(data)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--stats", required=True)
    ap.add_argument("--cert", required=True)
    ap.add_argument("--key", required=True)
    args = ap.parse_args()
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(args.cert, args.key)
    counter = [0]
    loop = asyncio.new_event_loop()
    server = loop.run_until_complete(loop.create_server(
        lambda: TlsSink(args.stats, counter, context), "127.0.0.1", 0))
    print("PORT %d" % server.sockets[0].getsockname()[1], flush=True)
    loop.run_forever()


if __name__ == "__main__":
    main()
