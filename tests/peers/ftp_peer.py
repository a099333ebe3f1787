"""FTP server for the network tests.

Serves ROOT to one user on 127.0.0.1 at a free port and prints "PORT <n>" once it listens.
Files whose names start with "stall" answer RETR with 150 and then send nothing; files whose
names start with "drop" answer 150 and then close the control connection. Other behaviour is
chosen by the options (--rate makes every data connection slow, both ways). Names travel as the
bytes the file system holds, whether or not they are UTF-8.
"""
import argparse
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", required=True)
    ap.add_argument("--user", default="user")
    ap.add_argument("--password", default="secret")
    ap.add_argument("--login-dir", default="/", help="virtual directory the user starts in")
    ap.add_argument("--refuse-dir", action="append", default=[],
                    help="base name of a directory whose CWD is refused")
    ap.add_argument("--huge-line", type=int, default=0,
                    help="LIST answers one line of this many bytes")
    ap.add_argument("--refuse-login", action="store_true")
    ap.add_argument("--latin1-login", action="store_true",
                    help="the user name and password are expected in Latin-1 bytes")
    ap.add_argument("--no-mdtm", action="store_true",
                    help="MDTM is not implemented, as on servers that cannot tell a file's time")
    ap.add_argument("--refuse-mlsd", action="store_true",
                    help="FEAT offers MLST, but MLSD is answered 500, as on servers that say more "
                         "than they do")
    ap.add_argument("--connections", help="file to which each control connection adds a line")
    ap.add_argument("--rate", type=int, default=0,
                    help="bytes per second each data connection carries, both ways")
    args = ap.parse_args()

    if args.latin1_login:
        # As the commands are decoded: bytes that are not UTF-8 as surrogate escapes.
        def latin1(s):
            return s.encode("latin-1").decode("utf8", "surrogateescape")
        args.user, args.password = latin1(args.user), latin1(args.password)
    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, os.path.realpath(args.root), perm="elradfmwMT")

    class Handler(FTPHandler):
        def on_connect(self):
            if args.connections:
                with open(args.connections, "a") as f:
                    f.write("connection\n")

        def on_login(self, username):
            if args.login_dir != "/":
                self.fs.cwd = args.login_dir

        def push(self, s):
            # Replies name paths too (CWD, PWD): their bytes go out as they came in.
            super(FTPHandler, self).push(s.encode("utf8", self.unicode_errors))

        def ftp_PASS(self, line):
            if args.refuse_login:
                self.respond("530 Log-on refused.")
                return
            return super().ftp_PASS(line)

        def ftp_MDTM(self, path):
            if args.no_mdtm:
                self.respond("502 Command not implemented.")
                return
            return super().ftp_MDTM(path)

        def ftp_CWD(self, path):
            if os.path.basename(path.rstrip("/")) in args.refuse_dir:
                self.respond("550 Permission denied.")
                return
            return super().ftp_CWD(path)

        def ftp_LIST(self, path):
            if args.huge_line:
                self.push_dtp_data(b"-" * args.huge_line + b"\r\n", isproducer=False, cmd="LIST")
                return path
            return super().ftp_LIST(path)

        def ftp_MLSD(self, path):
            if args.refuse_mlsd:
                self.respond("500 Command not understood.")
                return
            return super().ftp_MLSD(path)

        def ftp_RETR(self, file):
            name = os.path.basename(file)
            if name.startswith("stall"):
                self.respond("150 File status okay. About to open data connection.")
                return
            if name.startswith("drop"):
                self.respond("150 File status okay. About to open data connection.")
                self.close()
                return
            return super().ftp_RETR(file)

    if args.rate:
        class Slow(ThrottledDTPHandler):
            read_limit = args.rate
            write_limit = args.rate
            # small pieces, so the bytes arrive steadily rather than in bursts
            ac_in_buffer_size = 1024
            ac_out_buffer_size = 1024

        Handler.dtp_handler = Slow

    Handler.authorizer = authorizer
    Handler.unicode_errors = "surrogateescape"
    Handler.banner = "test peer ready"
    Handler.passive_ports = None
    server = FTPServer(("127.0.0.1", 0), Handler)
    server.max_cons = 64
    print("PORT %d" % server.socket.getsockname()[1], flush=True)
    try:
        server.serve_forever(handle_exit=True)
    finally:
        server.close_all()


if __name__ == "__main__":
    import logging
    logging.basicConfig(level=logging.ERROR, stream=sys.stderr)
    main()
