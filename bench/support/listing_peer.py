"""FTP server for the listing benchmarks.

Serves one user ("user", "secret") on 127.0.0.1 at a free port and prints "PORT <n>" once it
listens. Every LIST answers the bytes of the file LISTING, read once at start, in one piece;
every MLSD the same entries in the machine form.
"""
import argparse
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def machine_form(listing):
    """The long listing's entries as MLSD lines: kind, size and name (the name is what follows
    the eighth field)."""
    out = []
    for line in listing.split(b"\r\n"):
        fields = line.split(None, 8)
        if len(fields) < 9:
            continue
        kind = b"dir" if line.startswith(b"d") else b"file"
        out.append(b"type=%s;size=%s;modify=20190303091500; %s" % (kind, fields[4], fields[8]))
    return b"".join(l + b"\r\n" for l in out)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", required=True)
    ap.add_argument("--listing", required=True)
    args = ap.parse_args()
    with open(args.listing, "rb") as f:
        listing = f.read()
    machine = machine_form(listing)

    authorizer = DummyAuthorizer()
    authorizer.add_user("user", "secret", os.path.realpath(args.root), perm="elr")

    class Handler(FTPHandler):
        def ftp_LIST(self, path):
            self.push_dtp_data(listing, isproducer=False, cmd="LIST")
            return path

        def ftp_MLSD(self, path):
            self.push_dtp_data(machine, isproducer=False, cmd="MLSD")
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
