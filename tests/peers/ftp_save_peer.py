"""FTP server for the save tests.

Serves ROOT to user "user" / "secret", starting in /pub, on 127.0.0.1 at a free port; prints
"PORT <n>" once it listens. --drop-stor-after N closes both connections once an upload has
sent N bytes; --no-rename refuses RNFR/RNTO; --log FILE records every command received.
Names travel as the bytes the file system holds, whether or not they are UTF-8.
"""
import argparse
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", required=True)
    ap.add_argument("--drop-stor-after", type=int, default=0)
    ap.add_argument("--no-rename", action="store_true")
    ap.add_argument("--log")
    args = ap.parse_args()

    authorizer = DummyAuthorizer()
    authorizer.add_user("user", "secret", os.path.realpath(args.root), perm="elradfmwMT")

    class Dtp(DTPHandler):
        def handle_read(self):
            super().handle_read()
            if args.drop_stor_after and self.tot_bytes_received >= args.drop_stor_after:
                cmd = self.cmd_channel
                self.close()
                cmd.close()

        # the base class aliases the read event to its own handler
        handle_read_event = handle_read

    class Handler(FTPHandler):
        dtp_handler = Dtp

        def on_login(self, username):
            self.fs.cwd = "/pub"

        def push(self, s):
            # Replies name paths too (CWD, PWD): their bytes go out as they came in.
            super(FTPHandler, self).push(s.encode("utf8", self.unicode_errors))

        def pre_process_command(self, line, cmd, arg):
            if args.log:
                with open(args.log, "a", errors="surrogateescape") as f:
                    f.write(line + "\n")
            if args.no_rename and cmd in ("RNFR", "RNTO"):
                self.respond("502 Rename not allowed.")
                return
            return super().pre_process_command(line, cmd, arg)

    Handler.authorizer = authorizer
    Handler.unicode_errors = "surrogateescape"
    Handler.banner = "save peer ready"
    server = FTPServer(("127.0.0.1", 0), Handler)
    print("PORT %d" % server.socket.getsockname()[1], flush=True)
    try:
        server.serve_forever(handle_exit=True)
    finally:
        server.close_all()


if __name__ == "__main__":
    import logging
    logging.basicConfig(level=logging.ERROR, stream=sys.stderr)
    main()
