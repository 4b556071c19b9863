"""A local SMTP server (aiosmtpd) that keeps what it receives, for the tests
of the mail sending.

Usage: smtp_sink.py DIR

Listens on 127.0.0.1 at a free port and writes that port to DIR/port once
it accepts connections. Message n is kept as DIR/n.eml (the data as
received) with its envelope recipients, one a line, in DIR/n.rcpt. Ends
when DIR/stop appears or DIR is gone, or after two minutes.
"""
import os
import socket
import sys
import time

from aiosmtpd.controller import Controller


class Keep:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.folder, str(self.count))
        with open(base + ".rcpt", "w") as f:
            f.write("\n".join(envelope.rcpt_tos) + "\n")
        with open(base + ".tmp", "wb") as f:
            f.write(envelope.original_content or envelope.content)
        os.rename(base + ".tmp", base + ".eml")
        return "250 OK"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def main():
    folder = sys.argv[1]
    controller = Controller(Keep(folder), hostname="127.0.0.1", port=free_port())
    controller.start()
    with open(os.path.join(folder, "port.tmp"), "w") as f:
        f.write(str(controller.port))
    os.rename(os.path.join(folder, "port.tmp"), os.path.join(folder, "port"))
    end = time.monotonic() + 120
    stop = os.path.join(folder, "stop")
    while time.monotonic() < end and os.path.isdir(folder) and not os.path.exists(stop):
        time.sleep(0.05)
    controller.stop()


main()
