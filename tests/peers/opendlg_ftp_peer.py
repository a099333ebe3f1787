"""FTP server that answers every directory listing with the lines of a file.

Serves ROOT to user "user" / "secret", starting in /pub, on 127.0.0.1 at a free port, and
prints "PORT <n>" once it listens. LIST sends the bytes of LISTING as they are (each line ended
by CR LF), so a test can offer names a real file system cannot hold; everything else, RETR
included, works on ROOT as usual (paths cannot leave it).
"""
import argparse
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", required=True)
    ap.add_argument("--listing", required=True)
    args = ap.parse_args()

    authorizer = DummyAuthorizer()
    authorizer.add_user("user", "secret", os.path.realpath(args.root), perm="elradfmwMT")

    class Handler(FTPHandler):
        def on_login(self, username):
            self.fs.cwd = "/pub"

        def ftp_LIST(self, path):
            with open(args.listing, "rb") as f:
                lines = [l.rstrip(b"\r\n") for l in f.read().split(b"\n") if l.strip()]
            data = b"".join(l + b"\r\n" for l in lines)
            self.push_dtp_data(data, isproducer=False, cmd="LIST")
            return path

    Handler.authorizer = authorizer
    Handler.banner = "listing peer ready"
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
