"""SMTP server for the network tests.

Listens on 127.0.0.1 at a free port and prints "PORT <n>" once it listens. Every message it
accepts is written to OUTDIR as msg-<n>.json (envelope sender, recipients, data in base64);
every connection adds a line to OUTDIR/connections.
"""
import argparse
import asyncio
import base64
import json
import os

from aiosmtpd.smtp import SMTP


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--outdir", required=True)
    ap.add_argument("--refuse-rcpt", action="append", default=[],
                    help="recipient address answered with 550")
    args = ap.parse_args()
    os.makedirs(args.outdir, exist_ok=True)
    count = [0]

    class Handler:
        async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
            if address in args.refuse_rcpt:
                return "550 5.1.1 Recipient refused"
            envelope.rcpt_tos.append(address)
            return "250 OK"

        async def handle_DATA(self, server, session, envelope):
            count[0] += 1
            record = {
                "from": envelope.mail_from,
                "rcpt": envelope.rcpt_tos,
                "data": base64.b64encode(envelope.original_content or b"").decode("ascii"),
            }
            path = os.path.join(args.outdir, "msg-%d.json" % count[0])
            with open(path + ".tmp", "w") as f:
                json.dump(record, f)
            os.replace(path + ".tmp", path)
            return "250 Message accepted"

    class Server(SMTP):
        def connection_made(self, transport):
            with open(os.path.join(args.outdir, "connections"), "a") as f:
                f.write("connection\n")
            super().connection_made(transport)

    handler = Handler()
    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    server = loop.run_until_complete(loop.create_server(
        lambda: Server(handler, data_size_limit=64 * 1024 * 1024, decode_data=False),
        "127.0.0.1", 0))
    print("PORT %d" % server.sockets[0].getsockname()[1], flush=True)
    try:
        loop.run_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
