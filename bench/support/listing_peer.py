"""FTP server for the listing benchmarks.

Serves one user ("user", "secret") on 127.0.0.1 at a free port and prints "PORT <n>" once it
listens. Every LIST answers the bytes of the file LISTING, read once at start, in one piece.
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
    with open(args.listing, "rb") as f:
        listing = f.read()

    authorizer = DummyAuthorizer()
    authorizer.add_user("user", "secret", os.path.realpath(args.root), perm="elr")

    class Handler(FTPHandler):
        def ftp_LIST(self, path):
            self.push_dtp_data(listing, isproducer=False, cmd="LIST")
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
