"""HTTP server for the network tests.

Serves ROOT on 127.0.0.1 at a free port and prints "PORT <n>" once it listens. Besides files:
  /status/<code>      answers with that status
  /redirect/<path>    302 to /<path>
  /slow/<n>           a body of n lines, one every 0.2 s
  /stall              the headers and one line, then nothing
  /echo               the request line and headers as the body
  /endless            a body without a length that never ends
"""
import argparse
import functools
import http.server
import time


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def send_body(self, code, body, ctype="text/plain"):
        self.send_response(code)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path = self.path
        if path.startswith("/status/"):
            code = int(path[len("/status/"):])
            return self.send_body(code, b"status %d\n" % code)
        if path.startswith("/redirect/"):
            self.send_response(302)
            self.send_header("Location", "/" + path[len("/redirect/"):])
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if path.startswith("/slow/"):
            n = int(path[len("/slow/"):])
            lines = [b"line %d\n" % i for i in range(n)]
            self.send_response(200)
            self.send_header("Content-Length", str(sum(len(l) for l in lines)))
            self.end_headers()
            for line in lines:
                self.wfile.write(line)
                self.wfile.flush()
                time.sleep(0.2)
            return
        if path == "/stall":
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            self.wfile.write(b"first line\n")
            self.wfile.flush()
            time.sleep(3600)
            return
        if path == "/endless":
            self.send_response(200)
            self.send_header("Content-Type", "text/html")
            self.end_headers()
            chunk = b"<p>more</p>\n" * 5000
            try:
                while True:
                    self.wfile.write(chunk)
            except OSError:
                return
        if path.split("?")[0] == "/echo":
            head = self.requestline + "\r\n" + str(self.headers)
            return self.send_body(200, head.encode("latin-1"))
        return super().do_GET()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", required=True)
    args = ap.parse_args()
    handler = functools.partial(Handler, directory=args.root)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    server.daemon_threads = True
    print("PORT %d" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
