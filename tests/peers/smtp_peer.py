"""SMTP server for the network tests.

Listens on 127.0.0.1 at a free port and prints "PORT <n>" once it listens. Every message it
accepts is written to OUTDIR as msg-<n>.json (envelope sender, recipients, data in base64, and
the subject, To, body and the parts of a multipart message as a mail reader decodes them); every connection adds a line to
OUTDIR/connections, and every byte received after TLS is taken off (the commands and the data)
is appended to OUTDIR/received.

With --cert and --key it offers STARTTLS (or, with --implicit-tls, speaks TLS from the first
byte); --auth USER:PASSWORD then takes mail only after that log-in over TLS.
"""
import argparse
import asyncio
import base64
import email
import email.policy
import json
import os
import ssl

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--outdir", required=True)
    ap.add_argument("--refuse-rcpt", action="append", default=[],
                    help="recipient address answered with 550")
    ap.add_argument("--cert", help="PEM certificate chain for TLS")
    ap.add_argument("--key", help="PEM key of the certificate")
    ap.add_argument("--implicit-tls", action="store_true", help="TLS from the first byte")
    ap.add_argument("--no-starttls", action="store_true",
                    help="with --cert: do not offer STARTTLS (a clear server)")
    ap.add_argument("--auth", help="USER:PASSWORD required before MAIL")
    ap.add_argument("--no-8bitmime", action="store_true", help="do not offer 8BITMIME")
    args = ap.parse_args()
    os.makedirs(args.outdir, exist_ok=True)
    count = [0]

    context = None
    if args.cert:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.cert, args.key)

    class Handler:
        async def handle_EHLO(self, server, session, envelope, hostname, responses):
            session.host_name = hostname
            if args.no_8bitmime:
                responses = [r for r in responses if r != "250-8BITMIME"]
            return responses

        async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
            if address in args.refuse_rcpt:
                return "550 5.1.1 Recipient refused"
            envelope.rcpt_tos.append(address)
            return "250 OK"

        async def handle_DATA(self, server, session, envelope):
            count[0] += 1
            data = envelope.original_content or b""
            parsed = email.message_from_bytes(data, policy=email.policy.default)
            record = {
                "from": envelope.mail_from,
                "rcpt": envelope.rcpt_tos,
                "data": base64.b64encode(data).decode("ascii"),
                "subject": str(parsed["subject"] or ""),
                "to": str(parsed["to"] or ""),
                "body": base64.b64encode(parsed.get_payload(decode=True) or b"").decode("ascii"),
                "type": parsed.get_content_type(),
                "parts": [{"type": part.get_content_type(),
                           "charset": part.get_content_charset() or "",
                           "body": base64.b64encode(part.get_payload(decode=True) or b"")
                           .decode("ascii")}
                          for part in parsed.iter_parts()] if parsed.is_multipart() else [],
                "tls": session.ssl is not None or args.implicit_tls,
                "login": (session.auth_data.decode("utf-8", "replace")
                          if session.authenticated and isinstance(session.auth_data, bytes)
                          else ""),
            }
            path = os.path.join(args.outdir, "msg-%d.json" % count[0])
            with open(path + ".tmp", "w") as f:
                json.dump(record, f)
            os.replace(path + ".tmp", path)
            return "250 Message accepted"

    def authenticator(server, session, envelope, mechanism, auth_data):
        user, _, password = args.auth.partition(":")
        ok = (isinstance(auth_data, LoginPassword) and auth_data.login == user.encode()
              and auth_data.password == password.encode())
        return AuthResult(success=ok, handled=False, auth_data=auth_data.login if ok else None)

    received = open(os.path.join(args.outdir, "received"), "ab", buffering=0)

    class Server(SMTP):
        def connection_made(self, transport):
            if self.transport is None:
                with open(os.path.join(args.outdir, "connections"), "a") as f:
                    f.write("connection\n")
            super().connection_made(transport)

        def data_received(self, data):
            received.write(data)
            super().data_received(data)

    handler = Handler()
    options = dict(data_size_limit=64 * 1024 * 1024, decode_data=False)
    if context is not None and not args.implicit_tls and not args.no_starttls:
        options.update(tls_context=context, require_starttls=True)
    if args.auth:
        options.update(auth_required=True, auth_require_tls=True, authenticator=authenticator)
    if args.auth and args.implicit_tls:
        # The server cannot tell that its socket is already TLS.
        options.update(auth_require_tls=False)
    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    server = loop.run_until_complete(loop.create_server(
        lambda: Server(handler, **options), "127.0.0.1", 0,
        ssl=context if args.implicit_tls else None))
    print("PORT %d" % server.sockets[0].getsockname()[1], flush=True)
    try:
        loop.run_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
