"""FTP server that fails the way real ones do during a save.

Serves ROOT to user "user" / "secret", starting in /pub, on 127.0.0.1 at a free port; prints
"PORT <n>" once it listens. --no-rename-over refuses RNTO onto a name that exists (as many
servers on other systems do); --drop-at N closes both connections once an upload has received
N bytes; --fail-rnto K makes the K-th RNTO of the run fail (repeatable); --mute-rnto K carries the
K-th RNTO out but never answers it (a reply lost to a cut connection); --log FILE records every
command received.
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
    ap.add_argument("--no-rename-over", action="store_true")
    ap.add_argument("--drop-at", type=int, default=0)
    ap.add_argument("--fail-rnto", type=int, action="append", default=[])
    ap.add_argument("--mute-rnto", type=int, action="append", default=[])
    ap.add_argument("--log")
    args = ap.parse_args()
    rnto_seen = [0]

    authorizer = DummyAuthorizer()
    authorizer.add_user("user", "secret", os.path.realpath(args.root), perm="elradfmwMT")

    class Dtp(DTPHandler):
        def handle_read(self):
            if args.drop_at and self.receive:
                # Take no more than the chosen byte, then break both connections off.
                self.ac_in_buffer_size = max(1, min(65536, args.drop_at - self.tot_bytes_received))
            super().handle_read()
            if args.drop_at and self.receive and self.tot_bytes_received >= args.drop_at:
                if self.file_obj:
                    self.file_obj.flush()
                cmd = self.cmd_channel
                self.close()
                cmd.close()

        handle_read_event = handle_read

    class Handler(FTPHandler):
        dtp_handler = Dtp

        def on_login(self, username):
            self.fs.cwd = "/pub"

        def pre_process_command(self, line, cmd, arg):
            if args.log:
                with open(args.log, "a") as f:
                    f.write(line + "\n")
            if cmd == "RNTO":
                rnto_seen[0] += 1
                if rnto_seen[0] in args.fail_rnto:
                    self.respond("553 Rename failed.")
                    return
                target = self.fs.ftp2fs(self.fs.ftpnorm(arg))
                if args.no_rename_over and os.path.exists(target):
                    self.respond("553 Cannot rename over an existing file.")
                    return
                if rnto_seen[0] in args.mute_rnto and self._rnfr:
                    os.rename(self._rnfr, target)
                    self._rnfr = None
                    return
            return super().pre_process_command(line, cmd, arg)

    Handler.authorizer = authorizer
    Handler.banner = "fragile peer ready"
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
