"""Scripted SFTP server for the network tests (asyncssh).

Serves ROOT (as "/") on 127.0.0.1 at a free port and prints "PORT <n>" once it listens. Log-on
is by password only; every password offered is appended to --record ("password <user>
<password>"), so a test can tell whether one reached the server. --stop-after N closes the
connection once an upload has received N bytes.
"""
import argparse
import asyncio
import os
import sys

import asyncssh


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", required=True)
    ap.add_argument("--host-key", required=True, help="private host key (OpenSSH form)")
    ap.add_argument("--user", default="user")
    ap.add_argument("--password", default="secret")
    ap.add_argument("--record", required=True)
    ap.add_argument("--stop-after", type=int, default=0)
    args = ap.parse_args()

    def record(line):
        with open(args.record, "a") as f:
            f.write(line + "\n")

    class Server(asyncssh.SSHServer):
        def connection_made(self, conn):
            record("connection")

        def begin_auth(self, username):
            return True

        def password_auth_supported(self):
            return True

        def validate_password(self, username, password):
            record("password %s %s" % (username, password))
            return username == args.user and password == args.password

    class Sftp(asyncssh.SFTPServer):
        def __init__(self, chan):
            super().__init__(chan, chroot=os.path.realpath(args.root))
            self._received = 0

        def write(self, file_obj, offset, data):
            self._received += len(data)
            if args.stop_after and self._received >= args.stop_after:
                record("stopped")
                self.channel.get_connection().abort()
                return
            return super().write(file_obj, offset, data)

    async def start():
        server = await asyncssh.create_server(
            Server, "127.0.0.1", 0, server_host_keys=[args.host_key], sftp_factory=Sftp)
        port = server.sockets[0].getsockname()[1]
        print("PORT %d" % port, flush=True)
        await server.wait_closed()

    try:
        asyncio.run(start())
    except (KeyboardInterrupt, asyncio.CancelledError):
        pass


if __name__ == "__main__":
    sys.exit(main())
