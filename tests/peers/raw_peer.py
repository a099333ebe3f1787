"""A misbehaving server for the network tests: listens on 127.0.0.1 at a free port, prints
"PORT <n>", and treats every connection by MODE:
  garbage   answers every line (and the greeting) with bytes that are no protocol reply
  close     closes each connection at once
  silent    accepts and never sends anything
"""
import argparse
import socket
import threading


def serve(conn, mode):
    try:
        if mode == "close":
            return
        if mode == "silent":
            while conn.recv(4096):
                pass
            return
        conn.sendall(b"\x00\xffgarbage\x01 reply\r\n")
        while True:
            data = conn.recv(4096)
            if not data:
                return
            conn.sendall(b"?? \xfe\xfd nonsense\r\n")
    except OSError:
        pass
    finally:
        conn.close()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--mode", choices=["garbage", "close", "silent"], required=True)
    args = ap.parse_args()
    sock = socket.socket()
    sock.bind(("127.0.0.1", 0))
    sock.listen(16)
    print("PORT %d" % sock.getsockname()[1], flush=True)
    while True:
        conn, _ = sock.accept()
        threading.Thread(target=serve, args=(conn, args.mode), daemon=True).start()


if __name__ == "__main__":
    try:
        main()
    except KeyboardInterrupt:
        pass
