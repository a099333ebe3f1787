"""FTP-over-TLS server for the network tests (pyftpdlib's TLS handler).

Serves ROOT to one user on 127.0.0.1 at a free port and prints "PORT <n>" once it listens.
TLS is required for log-on and data. --implicit speaks TLS from the first byte (no AUTH);
--no-tls offers no TLS at all. Every command line received is appended to --record, so a
test can tell that no password reached the server.
"""
import argparse
import os

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer
from OpenSSL import SSL


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", required=True)
    ap.add_argument("--cert", help="PEM file with certificate and key")
    ap.add_argument("--user", default="user")
    ap.add_argument("--password", default="secret")
    ap.add_argument("--record", required=True)
    ap.add_argument("--implicit", action="store_true")
    ap.add_argument("--no-tls", action="store_true")
    args = ap.parse_args()

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, os.path.realpath(args.root), perm="elradfmwMT")

    base = FTPHandler if args.no_tls else TLS_FTPHandler

    class Handler(base):
        def pre_process_command(self, line, cmd, arg):
            with open(args.record, "a") as f:
                f.write(line + "\n")
            return super().pre_process_command(line, cmd, arg)

        def handle(self):
            if args.implicit:
                # The handshake comes first; the greeting waits in the buffer until it is done.
                self.secure_connection(self.ssl_context)
                self._pbsz = True
            return super().handle()

    if not args.no_tls:
        ctx = SSL.Context(SSL.TLS_SERVER_METHOD)
        ctx.use_certificate_chain_file(args.cert)
        ctx.use_privatekey_file(args.cert)
        ctx.set_options(TLS_FTPHandler.ssl_options)
        # Clients resume the control connection's session on the data connection; a server
        # without a session id context fails that handshake.
        ctx.set_session_id(b"vanto-test-peer")
        Handler.ssl_context = ctx
        Handler.tls_control_required = True
        Handler.tls_data_required = True
    Handler.authorizer = authorizer
    Handler.banner = "tls test peer ready"
    server = FTPServer(("127.0.0.1", 0), Handler)
    server.max_cons = 64
    print("PORT %d" % server.socket.getsockname()[1], flush=True)
    try:
        server.serve_forever(handle_exit=True)
    finally:
        server.close_all()


if __name__ == "__main__":
    main()
